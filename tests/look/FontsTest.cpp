/*
 * Checks which typeface, height and letter spacing the look's lettering, heading and data fonts
 * come out with, and that stock components pick up the same lettering face. The expected faces are
 * compared by typeface pointer, so a test passes only when the one shared lettering typeface comes
 * back and not a lookalike. Headings depend on the skin and on a followed box, so those tests
 * choose the skin before asking for a font. The later tests cover the lifetime of the default
 * look, the embedded font data and the text measuring helpers.
 */
#include "Painting.h"

#include "look/FontCompat.h"
#include "look/LookAndFeel.h"

#include <BinaryData.h>

namespace varo::orvata
{
namespace
{

class FontsTest : public testing::LookTest {};

// Asks the resolved typeface for its name, not the font, so a silent fallback to another face
// shows up here.
juce::String faceOf (const juce::Font& f)
{
    return f.getTypefacePtr()->getName();
}

TEST_F (FontsTest, FontIsTheLetteringFaceAtLeast14High)
{
    struct Case { float asked, height; };
    // Three sizes lie below the floor and come back as 14, one sits exactly on it, and 20 passes
    // through unchanged.
    for (const auto& c : { Case { 10.0f, 14.0f }, Case { 12.5f, 14.0f }, Case { 13.5f, 14.0f }, Case { 14.0f, 14.0f }, Case { 20.0f, 20.0f } })
    {
        const auto f = LookAndFeel::font (c.asked);
        EXPECT_FLOAT_EQ (f.getHeight(), c.height) << c.asked;
        EXPECT_FLOAT_EQ (f.getExtraKerningFactor(), 0.06f);
        EXPECT_EQ (f.getTypefacePtr(), LookAndFeel::letteringTypeface());
    }

    EXPECT_EQ (faceOf (LookAndFeel::font (14.0f)), "Saira Condensed");
}

TEST_F (FontsTest, HeadingIsTheLetteringFontWithoutTheHeadingFlag)
{
    for (auto skin : { Skin::VARO, Skin::BLANCO, Skin::SILVER, Skin::BERLIN })
    {
        useSkin (skin);
        // 10.5 times 1.3 is 13.65, which the lettering floor then raises to 14. At 16 and 20 no
        // such enlargement applies, so the size asked for is the height.
        EXPECT_EQ (LookAndFeel::heading (10.5f), LookAndFeel::font (13.65f));
        EXPECT_FLOAT_EQ (LookAndFeel::heading (10.5f).getHeight(), 14.0f);
        EXPECT_EQ (LookAndFeel::heading (16.0f), LookAndFeel::font (16.0f));
        EXPECT_FLOAT_EQ (LookAndFeel::heading (20.0f).getHeight(), 20.0f);
    }
}

TEST_F (FontsTest, HeadingOnNocheIsTheHeadingFace)
{
    useSkin (Skin::NOCHE);

    const auto small = LookAndFeel::heading (10.5f);
    EXPECT_EQ (faceOf (small), "Syncopate");
    EXPECT_FLOAT_EQ (small.getHeight(), 8.658009f);
    EXPECT_FLOAT_EQ (small.getExtraKerningFactor(), 0.2f);
    // 14 becomes 10.08, a factor of 0.72. The same factor would take 10.5 down to 7.56, yet 8.658
    // is expected above, so small headings shrink less.
    EXPECT_FLOAT_EQ (LookAndFeel::heading (14.0f).getHeight(), 10.08f);
    EXPECT_EQ (LookAndFeel::heading (14.0f).getTypefacePtr(), small.getTypefacePtr());

    // A lent look without the flag takes the lettering font back.
    followedBox() = boxLook (3);
    // NOCHE is still the chosen skin here; the followed box's look overrides it.
    EXPECT_EQ (LookAndFeel::heading (14.0f).getTypefacePtr(), LookAndFeel::letteringTypeface());
}

TEST_F (FontsTest, DataIsMonospacedAtLeast10High)
{
    const auto f = LookAndFeel::data (8.0f);
    EXPECT_FLOAT_EQ (f.getHeight(), 10.0f);
    EXPECT_FLOAT_EQ (LookAndFeel::data (12.0f).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (f.getExtraKerningFactor(), 0.04f);
    EXPECT_NE (f.getTypefacePtr(), LookAndFeel::letteringTypeface());

    // Figures line up: every character takes the same room.
    const auto narrow = varo::compat::getStringWidth (f, "iiii");
    // Guards the two comparisons below, which would also hold if all the widths were 0.
    EXPECT_GT (narrow, 0.0f);
    EXPECT_NEAR (narrow, varo::compat::getStringWidth (f, "WWWW"), 0.01f);
    EXPECT_NEAR (narrow, varo::compat::getStringWidth (f, "0189"), 0.01f);
}

TEST_F (FontsTest, StockComponentsSpeakInTheLetteringFace)
{
    LookAndFeel look;
    EXPECT_EQ (look.getTypefaceForFont (juce::Font (15.0f)), LookAndFeel::letteringTypeface());
    EXPECT_EQ (look.getPopupMenuFont().getTypefacePtr(), LookAndFeel::letteringTypeface());
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 15.0f);

    juce::ComboBox box;
    EXPECT_FLOAT_EQ (look.getComboBoxFont (box).getHeight(), 14.0f);
}

TEST_F (FontsTest, ASecondLookAndFeelKeepsTheFirstOnesText)
{
    auto& desktop = juce::Desktop::getInstance();
    // Held by pointer so that the test can destroy it midway, while the desktop still has it as
    // its default.
    auto first = std::make_unique<LookAndFeel>();
    desktop.setDefaultLookAndFeel (first.get());

    {
        // A second editor opens and closes while the first stays.
        LookAndFeel second;
        EXPECT_EQ (second.getTypefaceForFont (juce::Font (14.0f)), LookAndFeel::letteringTypeface());
    }

    EXPECT_EQ (&desktop.getDefaultLookAndFeel(), first.get());
    // A font that names no typeface is resolved through the default look, so this fails if the
    // second look's destructor disturbed the default or the shared typeface.
    EXPECT_EQ (juce::Font (14.0f).getTypefacePtr(), LookAndFeel::letteringTypeface());

    // The one that is the default drops itself as it goes.
    const auto* gone = first.get();
    // The address is saved beforehand and afterwards only compared, never dereferenced.
    first.reset();
    EXPECT_NE (static_cast<const void*> (&desktop.getDefaultLookAndFeel()), static_cast<const void*> (gone));
    EXPECT_EQ (LookAndFeel::font (14.0f).getTypefacePtr(), LookAndFeel::letteringTypeface());
}

TEST_F (FontsTest, TooltipLayoutIsLetteringInTheTextColour)
{
    useSkin (Skin::BLANCO);
    const auto layout = LookAndFeel::tooltipLayout ("THE SCOPES: each drum's last hit, its real waveform after its circuit, drawn as it plays", 300.0f);

    // The text has to wrap, otherwise the width limit below would prove nothing. As an assertion
    // that stops the test, it also ensures there is a first line to read a run from.
    ASSERT_GT (layout.getNumLines(), 1);
    EXPECT_LE (layout.getWidth(), 300.0f);

    const auto& run = *layout.getLine (0).runs.getFirst();
    EXPECT_FLOAT_EQ (run.font.getHeight(), 14.0f);
    EXPECT_EQ (run.font.getTypefacePtr(), LookAndFeel::letteringTypeface());
    EXPECT_EQ (run.colour, getPalette (Skin::BLANCO).text);
}

TEST (ResourcesTest, TheFontsShipWithTheirLicences)
{
    const juce::String ofl (BinaryData::SairaCondensedOFL_txt, (size_t) BinaryData::SairaCondensedOFL_txtSize);
    const juce::String apache (BinaryData::SyncopateApache2_0_txt, (size_t) BinaryData::SyncopateApache2_0_txtSize);

    EXPECT_TRUE (ofl.contains ("SIL OPEN FONT LICENSE Version 1.1"));
    EXPECT_TRUE (ofl.contains ("Saira"));
    EXPECT_TRUE (apache.contains ("Apache License"));
    EXPECT_TRUE (apache.contains ("Version 2.0"));

    // Both faces load from the embedded data.
    EXPECT_EQ (LookAndFeel::letteringTypeface()->getStyle(), "SemiBold");
}

TEST (FontCompatTest, FontOptionsBecomeFonts)
{
    const juce::Font plain (juce::FontOptions (18.0f));
    EXPECT_FLOAT_EQ (plain.getHeight(), 18.0f);
    EXPECT_EQ (plain.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

    // Built from a typeface and not from a name, so the height and kerning must be added without
    // swapping the face.
    const juce::Font own (juce::FontOptions (LookAndFeel::letteringTypeface()).withHeight (22.0f).withKerningFactor (0.1f));
    EXPECT_EQ (own.getTypefacePtr(), LookAndFeel::letteringTypeface());
    EXPECT_FLOAT_EQ (own.getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (own.getExtraKerningFactor(), 0.1f);

    const juce::Font bold (juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::bold).withHorizontalScale (0.8f));
    EXPECT_TRUE (bold.isBold());
    EXPECT_FLOAT_EQ (bold.getHorizontalScale(), 0.8f);
}

TEST (FontCompatTest, StringBoundsMeasureTheLine)
{
    // 20 is above the floor of 14, so the font has the height asked for.
    const auto f = LookAndFeel::font (20.0f);
    const auto one = varo::compat::getStringBounds (f, "A");
    const auto two = varo::compat::getStringBounds (f, "AA");

    // Set on the baseline: the line box runs from the ascent above it to the descent below.
    EXPECT_NEAR (one.getY(), -f.getAscent(), 0.01f);
    EXPECT_NEAR (one.getHeight(), f.getHeight(), 0.01f);
    // Well over one width but not exactly two, since spacing and glyph edges need not double.
    EXPECT_GT (two.getWidth(), one.getWidth() * 1.5f);
    EXPECT_GT (varo::compat::getStringWidth (f, "A B"), varo::compat::getStringWidth (f, "AB"));
    EXPECT_FLOAT_EQ (varo::compat::getStringWidth (f, ""), 0.0f);
}

} // namespace
} // namespace varo::orvata
