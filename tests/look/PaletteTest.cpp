/*
 * Checks that the skin table and the box look table give the expected palettes, that a lent box
 * look wins over the skin, and that the look and feel hands the current palette's colours to the
 * framework's widgets. Expected colours are written out as ARGB numbers, so a changed table entry
 * fails here until both sides agree. The table tests look palettes up by index and change no
 * shared state. The later tests set the process-wide skin and lent look, so they run on LookTest,
 * which saves both before a test and restores them after it.
 */
#include "Painting.h"

#include "look/LookAndFeel.h"
#include "look/Skins.h"

namespace varo::orvata
{
namespace
{

using testing::LookTest;

// The last column is compared with the result of bodyFinish(), not with a field. In these rows it
// equals finish when finish is 0 or more; where finish is -1 it is 1 on the light skin and 0 on
// the dark ones.
struct SkinCase
{
    Skin skin;
    const char* name;
    juce::uint32 c0, c3, c6, c8, c9, c10, c11, text, header;
    bool heading, light;
    int finish, bodyFinish;
};

// A sample of every skin's fields, from the table of skins.
const SkinCase kSkinCases[] = {
    { Skin::VARO,   "VARO",   0xFF1A1917, 0xFF131211, 0xFF2E2D29, 0xFFE4E2DA, 0xFF9FB8BF, 0xFFD2B77A, 0xFFC9A35A, 0xFFE4E2DA, 0xFF77756B, false, false, -1, 0 },
    { Skin::NOCHE,  "NOCHE",  0xFF151A21, 0xFF10141A, 0xFF2A3340, 0xFFDFE4E8, 0xFF9CC4D0, 0xFFDCC58E, 0xFFC7A25E, 0xFFDFE4E8, 0xFF7D8B99, true,  false, -1, 0 },
    { Skin::BLANCO, "BLANCO", 0xFFE7E5DF, 0xFF171719, 0xFFA6A39B, 0xFF1B1A18, 0xFFC62F2A, 0xFFFF4436, 0xFFC8822A, 0xFFE6EEF4, 0xFF7D97AB, false, true,  -1, 1 },
    { Skin::SILVER, "SILVER", 0xFFB4B7BA, 0xFF17181A, 0xFF62666B, 0xFF141516, 0xFFE03A2F, 0xFFE8382C, 0xFFD0701E, 0xFFEEEEEC, 0xFF8F9398, false, true,   0, 0 },
    { Skin::BERLIN, "BERLIN", 0xFF0E0E0E, 0xFF070707, 0xFF2B2B2B, 0xFFF3F1EA, 0xFFD4D4D0, 0xFFFF2B1C, 0xFFE2492A, 0xFFF3F1EA, 0xFF8C8C8C, false, false,  2, 2 },
};

TEST (SkinsTest, EverySkinHasItsColoursAndFlags)
{
    for (const auto& c : kSkinCases)
    {
        // Names the skin in a failure message, since the checks below would otherwise show only
        // the differing values.
        SCOPED_TRACE (c.name);
        const auto& p = getPalette (c.skin);
        EXPECT_EQ (skinName (c.skin), c.name);
        EXPECT_EQ (p.c0, juce::Colour (c.c0));
        EXPECT_EQ (p.c3, juce::Colour (c.c3));
        EXPECT_EQ (p.c6, juce::Colour (c.c6));
        EXPECT_EQ (p.c8, juce::Colour (c.c8));
        EXPECT_EQ (p.c9, juce::Colour (c.c9));
        EXPECT_EQ (p.c10, juce::Colour (c.c10));
        EXPECT_EQ (p.c11, juce::Colour (c.c11));
        EXPECT_EQ (p.text, juce::Colour (c.text));
        EXPECT_EQ (p.header, juce::Colour (c.header));
        EXPECT_EQ (p.heading, c.heading);
        EXPECT_EQ (p.light, c.light);
        EXPECT_EQ (p.finish, c.finish);
        EXPECT_EQ (p.bodyFinish(), c.bodyFinish);
    }
}

TEST (SkinsTest, TheFieldRampStaysDarkOnLightSkins)
{
    // Menus, tooltips and text fields are dark in every skin.
    for (const auto& c : kSkinCases)
        EXPECT_LT (getPalette (c.skin).c3.getPerceivedBrightness(), 0.15f) << c.name;
}

TEST (SkinsTest, OtherValuesGiveVaroAndReferencesStay)
{
    // The checks compare addresses, so a fallback that returned an equal copy would fail. -1 lies
    // just below the first skin and 5 just past the last.
    const auto* varo = &getPalette (Skin::VARO);
    EXPECT_EQ (&getPalette (static_cast<Skin> (-1)), varo);
    EXPECT_EQ (&getPalette (static_cast<Skin> (5)), varo);
    EXPECT_EQ (skinName (static_cast<Skin> (7)), "VARO");

    // Two calls must return the very same object. CurrentPaletteTest relies on this when it
    // compares the address of currentPalette() with that of getPalette().
    for (int s = 0; s < kNumSkins; ++s)
        EXPECT_EQ (&getPalette (static_cast<Skin> (s)), &getPalette (static_cast<Skin> (s)));

    EXPECT_TRUE (getPalette (Skin::NOCHE) != getPalette (Skin::VARO));
}

// The c3 and text columns belong together: a dark c3 comes with light text, as in box 0, and a
// light c3 with dark text, as in boxes 18 and 27, whatever the light flag says.
struct LookCase
{
    int box;
    juce::uint32 c0, c2, c3, c7, c9, text;
    bool light;
    int finish;
};

// Rows of the box looks, across the four houses and both kinds of field ramp.
const LookCase kLookCases[] = {
    {  0, 0xFFBDB4A0, 0xFF8F8470, 0xFF171513, 0xFF463F33, 0xFFC4561F, 0xFFE9E2D4, true,  -1 },
    {  5, 0xFF0F0F0F, 0xFF333333, 0xFF0A0A0A, 0xFFA6A6A6, 0xFFFF2A1F, 0xFFF2F2F2, false, -1 },
    { 10, 0xFFDDD2B8, 0xFFA8916A, 0xFF1A120B, 0xFF58432C, 0xFFD9701A, 0xFFEEEEEC, true,   2 },
    { 17, 0xFFE0DDD4, 0xFFB9B5AB, 0xFF17181A, 0xFF4F4D48, 0xFF12A090, 0xFFEEEEEC, true,   0 },
    { 18, 0xFFBEBBB2, 0xFF8E8B83, 0xFFE3E0D8, 0xFF46443E, 0xFFC8302A, 0xFF151412, true,   0 },
    { 23, 0xFF8F2A21, 0xFF6A1C15, 0xFF1C0806, 0xFFF0C8BF, 0xFFFFD24A, 0xFFFFF3EE, false,  0 },
    { 27, 0xFFB4B0A6, 0xFF858178, 0xFFDCD8CE, 0xFF3C3A34, 0xFFC05A14, 0xFF14130F, true,   0 },
    { 29, 0xFF0E1A1C, 0xFF2B4446, 0xFF0A1315, 0xFF9FB8B4, 0xFFE8A87C, 0xFFEEF4F0, false,  0 },
};

TEST (BoxLooksTest, RowsBecomePalettes)
{
    for (const auto& c : kLookCases)
    {
        SCOPED_TRACE (c.box);
        const auto* look = boxLook (c.box);
        // A missing look ends the whole test here, because the checks below dereference the
        // pointer.
        ASSERT_NE (look, nullptr);
        EXPECT_EQ (look->c0, juce::Colour (c.c0));
        EXPECT_EQ (look->c2, juce::Colour (c.c2));
        EXPECT_EQ (look->c3, juce::Colour (c.c3));
        EXPECT_EQ (look->c7, juce::Colour (c.c7));
        EXPECT_EQ (look->c9, juce::Colour (c.c9));
        EXPECT_EQ (look->text, juce::Colour (c.text));
        EXPECT_EQ (look->light, c.light);
        EXPECT_EQ (look->finish, c.finish);
    }
}

TEST (BoxLooksTest, EveryLookTakesItsSharedFieldsByRule)
{
    int looks = 0;

    for (int box = 0; box < 30; ++box)
    {
        const auto* look = boxLook (box);
        if (look == nullptr)
            continue;

        ++looks;
        EXPECT_EQ (look->c6, look->c2) << box;
        // c11 depends on nothing but the light flag, so a look cannot bring its own value for it.
        EXPECT_EQ (look->c11, juce::Colour (look->light ? 0xFFC8822A : 0xFFC9A35A)) << box;
        EXPECT_FALSE (look->heading) << box;
        // The address must stay the same from call to call, as followedBox() holds a bare pointer
        // to a look.
        EXPECT_EQ (look, boxLook (box)) << box;
    }

    // 30 boxes less the four without a look (9, 14, 24 and 26) leave 26. The loop skips null
    // looks, so without this count a box that lost its look would go unnoticed.
    EXPECT_EQ (looks, 26);
}

TEST (BoxLooksTest, HomeBoxesAndOutsidersHaveNone)
{
    // The first four are valid box numbers without a look; the others lie outside 0 to 29 and must
    // give null too.
    for (int box : { 9, 14, 24, 26, -1, 30, 1000 })
        EXPECT_EQ (boxLook (box), nullptr) << box;

    ASSERT_NE (boxLook (25), nullptr);
    // Box 28 has the same values as box 25 but is an object of its own, so equal palettes must not
    // be taken for the same box.
    EXPECT_TRUE (*boxLook (28) == *boxLook (25));
    EXPECT_NE (boxLook (28), boxLook (25));
}

class CurrentPaletteTest : public LookTest {};

TEST_F (CurrentPaletteTest, ALentLookComesBeforeTheSkin)
{
    // Besides choosing the skin, useSkin clears the lent look, which would otherwise hide it.
    useSkin (Skin::SILVER);
    EXPECT_EQ (&currentPalette(), &getPalette (Skin::SILVER));

    followedBox() = boxLook (10);
    EXPECT_EQ (&currentPalette(), boxLook (10));

    followedBox() = nullptr;
    EXPECT_EQ (&currentPalette(), &getPalette (Skin::SILVER));
}

TEST_F (CurrentPaletteTest, ApplyColoursWritesTheCurrentPalette)
{
    // The skin has to be set before the LookAndFeel is built: no applyColours() call follows, so
    // the checks rely on construction picking up the current palette.
    useSkin (Skin::BLANCO);
    LookAndFeel look;

    EXPECT_EQ (look.findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0xFFE7E5DF));
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xFF171719));
    EXPECT_EQ (look.findColour (juce::PopupMenu::textColourId), juce::Colour (0xFFE6EEF4));
    EXPECT_EQ (look.findColour (juce::PopupMenu::headerTextColourId), juce::Colour (0xFF7D97AB));
    // This is the menu text colour E6EEF4 at alpha 0xD9, which is 217 of 255 or about 85 percent.
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xD9E6EEF4));
    EXPECT_EQ (look.findColour (juce::AlertWindow::backgroundColourId), juce::Colour (0xFFEFEDE8));
    EXPECT_EQ (look.findColour (juce::TextEditor::outlineColourId), juce::Colour (0xFFA6A39B));
    EXPECT_EQ (look.findColour (juce::TextButton::buttonColourId), juce::Colour (0xFF2A2A2C));
    EXPECT_EQ (look.findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xFFBFBCB4));

    // A skin change shows once the colours are applied again.
    followedBox() = boxLook (22);
    look.applyColours();
    EXPECT_EQ (look.findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0xFF0F1828));
    EXPECT_EQ (look.findColour (juce::TooltipWindow::textColourId), juce::Colour (0xFFEEF3FF));
    EXPECT_EQ (look.findColour (juce::ScrollBar::thumbColourId), currentPalette().c8.withAlpha ((juce::uint8) 0xD9))
        << "scroll bars are the palette's, not the framework's blue";
}

} // namespace
} // namespace varo::orvata
