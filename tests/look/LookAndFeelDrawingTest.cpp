/*
 * Draws buttons, fields, menus, sliders, tooltips and panels into images and compares single
 * pixels with colours worked out from the current palette. Each test chooses a skin first, then
 * reads the palette and paints, because both the palette and the drawing follow the skin in force.
 * Translucent fills are expected as blends over the black ground or over the fill beneath them.
 * Properties such as the style, heard and bipolar are set on the components to steer the drawing,
 * and some images are enlarged so that captions, outlines and ticks cover whole pixels.
 */
#include "Painting.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/MarkedText.h"

#include <cmath>

namespace varo::orvata
{
namespace
{

using testing::at;
using testing::contains;
using testing::near;
using testing::over;
using testing::paint;

// The ground the images start from: where nothing is drawn, pixels stay this colour, and
// translucent fills are blended over it.
const juce::Colour black (0xFF000000);

// Holds a look for the drawing methods that need an instance. The framework builds a new fixture
// for each test, so no look is carried from one to the next.
class LookDrawingTest : public testing::LookTest
{
protected:
    LookAndFeel look;

    /** A text button of 80 x 24 with the style (none for "") and the states given. */
    std::unique_ptr<juce::TextButton> button (const char* style, bool on, const juce::String& text = {})
    {
        auto b = std::make_unique<juce::TextButton> (text);
        // With an empty style the property stays unset and is not set to an empty string, so the
        // drawing meets a button that has no style at all.
        if (*style != 0)
            b->getProperties().set ("style", style);
        // Sets the state without telling listeners; only the flag matters to the painting.
        b->setToggleState (on, juce::dontSendNotification);
        b->setBounds (0, 0, 80, 24);
        return b;
    }

    /** Paints a button's background and caption as the framework does, scaled. */
    juce::Image paintButton (juce::TextButton& b, bool highlighted = false, float scale = 1.0f)
    {
        // The image takes the button's size times the scale, so sample points scale too: at 3, the
        // pixel (15, 36) is the button's (5, 12).
        return paint (b.getWidth(), b.getHeight(), [&] (juce::Graphics& g)
        {
            // The background goes first, or it would cover the caption. The colour argument is
            // left transparent, so the fills seen come from the palette and the style, not from
            // the caller.
            look.drawButtonBackground (g, b, {}, highlighted, false);
            look.drawButtonText (g, b, highlighted, false);
        }, scale);
    }
};

//==============================================================================
TEST_F (LookDrawingTest, APlainPillLightsInTheInkOnDarkSkinsAndTheAccentOnLightOnes)
{
    struct Case { Skin skin; juce::Colour lit; };
    for (const auto& c : { Case { Skin::VARO, getPalette (Skin::VARO).c8 }, Case { Skin::BLANCO, getPalette (Skin::BLANCO).c9 } })
    {
        useSkin (c.skin);
        auto b = button ("", true);
        // 0xD9 is 217 of 255, about 85 % opaque, so some of the black ground darkens the lit
        // colour.
        EXPECT_TRUE (near (at (paintButton (*b), 6, 6), over (black, c.lit.withAlpha ((juce::uint8) 0xD9))));

        // Off, it is a field.
        b->setToggleState (false, juce::dontSendNotification);
        EXPECT_TRUE (near (at (paintButton (*b), 6, 6), currentPalette().c3));
    }
}

TEST_F (LookDrawingTest, EachPillStyleHasItsLitColour)
{
    useSkin (Skin::NOCHE);
    const auto& p = currentPalette();

    // The lit colour is the full fill before blending, and dot says whether the style carries a
    // status dot at its left. The unknown style at the end must light like a plain pill.
    struct Case { const char* style; juce::Colour lit; bool dot; };
    const Case cases[] = {
        { "solo",   juce::Colour (0xFFFFC23A), false },
        { "rec",    juce::Colour (0xFFE8463C), true },
        { "light",  p.c10, true },
        { "roll",   p.c9, true },
        { "player", p.c9, true },
        { "pill",   p.c8, false },
        { "other",  p.c8, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        auto b = button (c.style, true);
        const auto lit = paintButton (*b);
        // Sampled near the right end, away from the dot, which would otherwise hide the fill.
        EXPECT_TRUE (near (at (lit, 74, 6), over (black, c.lit.withAlpha ((juce::uint8) 0xD9))));

        // The status dot: the field's dark fill when lit, the lit colour faintly when not.
        b->setToggleState (false, juce::dontSendNotification);
        const auto off = paintButton (*b);
        if (c.dot)
        {
            EXPECT_TRUE (near (at (lit, 6, 12), p.c3));
            // 0x73 is 115 of 255, so the unlit dot is the lit colour at about 45 % over the field.
            EXPECT_TRUE (near (at (off, 6, 12), over (p.c3, c.lit.withAlpha ((juce::uint8) 0x73))));
        }
        else
        {
            // Without a dot, the same spot shows the bare field.
            EXPECT_TRUE (near (at (off, 6, 12), p.c3));
        }
    }
}

TEST_F (LookDrawingTest, AHeardSoloThatIsOffIsDrawnLitAndOutlined)
{
    useSkin (Skin::BLANCO);
    auto b = button ("solo", false, "S");
    // What is heard differs from the toggle state here, which is the condition for the outline.
    // The fill follows what is heard.
    b->getProperties().set ("heard", true);

    const auto image = paintButton (*b, false, 3.0f);
    const auto fill = at (image, 15, 36);
    // At 217 of 255 over black the amber (255, 194, 58) becomes about (217, 165, 49). The edge
    // test below therefore wants a green under about 125.
    EXPECT_TRUE (near (fill, over (black, juce::Colour (0xFFFFC23A).withAlpha ((juce::uint8) 0xD9))));

    // The red outline (c10 of BLANCO) runs just inside the edge.
    const auto edge = at (image, 4, 36);
    EXPECT_GT (edge.getRed(), 200);
    EXPECT_LT (edge.getGreen(), fill.getGreen() - 40);

    EXPECT_TRUE (contains (image, juce::Colour (0xFF1C1708)));

    // Lit and on agree: no outline.
    b->setToggleState (true, juce::dontSendNotification);
    // The same edge pixel now has the plain fill, so the outline marks only the disagreement and
    // not the heard state itself.
    EXPECT_TRUE (near (at (paintButton (*b, false, 3.0f), 4, 36), fill));
}

TEST_F (LookDrawingTest, PresetIconAndTabBackgrounds)
{
    useSkin (Skin::VARO);
    const auto& p = currentPalette();

    auto preset = button ("preset", true);
    // A preset button has no background even when it is both on and under the mouse.
    EXPECT_EQ (testing::countOther (paintButton (*preset, true), black), 0);

    auto icon = button ("icon", true);
    EXPECT_EQ (testing::countOther (paintButton (*icon, false), black), 0);
    // Only the mouse brings up the icon's fill, at 20 of 255. Being on is not enough, as the line
    // before shows.
    EXPECT_TRUE (near (at (paintButton (*icon, true), 40, 12), over (black, p.c8.withAlpha ((juce::uint8) 0x14))));

    auto tab = button ("tab", true);
    const auto onTab = paintButton (*tab);
    EXPECT_TRUE (near (at (onTab, 40, 22), p.c8));
    // The mark under a lit tab is short: it covers the middle at x = 40 but has already ended at x
    // = 28.
    EXPECT_EQ (at (onTab, 28, 22), black);
    tab->setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (testing::countOther (paintButton (*tab), black), 0);
}

TEST_F (LookDrawingTest, LitCaptionsTakeDarkInkOnBrightFillsAndTextOnDarkOnes)
{
    // VARO's pill lights in its light ink: the caption goes dark. BLANCO's lights in its red
    // accent (perceived brightness 0.41): the caption takes the light text colour.
    struct Case { Skin skin; juce::Colour caption, other; };
    // The other colour is the one the opposite rule would choose. It must be absent, so a caption
    // drawn in the wrong ink can't pass.
    const Case cases[] = {
        { Skin::VARO, getPalette (Skin::VARO).c3, getPalette (Skin::VARO).text },
        { Skin::BLANCO, getPalette (Skin::BLANCO).text, getPalette (Skin::BLANCO).c3 },
    };

    for (const auto& c : cases)
    {
        useSkin (c.skin);
        // The straight strokes of H, drawn three times larger, give pixels that the caption covers
        // fully, so its unblended colour can be found.
        auto b = button ("", true, "HHHH");
        const auto image = paintButton (*b, false, 3.0f);
        EXPECT_TRUE (contains (image, c.caption)) << skinName (c.skin);
        EXPECT_FALSE (contains (image, c.other)) << skinName (c.skin);
    }
}

TEST_F (LookDrawingTest, UnlitCaptionsReachTheirContrast)
{
    useSkin (Skin::SILVER);
    const auto& p = currentPalette();

    auto pill = button ("", false, "HHHH");
    // The header colour is adjusted against c4 until it reaches 5. Under the mouse the caption
    // switches to the plain text colour instead.
    EXPECT_TRUE (contains (paintButton (*pill, false, 3.0f), legible::reach (p.header, p.c4, 5.0f)));
    EXPECT_TRUE (contains (paintButton (*pill, true, 3.0f), p.text));

    // Unlit tabs are dim text made legible against the panel fill, 6 on a light skin.
    auto tab = button ("tab", false, "HHHH");
    EXPECT_TRUE (contains (paintButton (*tab, false, 3.0f), legible::reach (p.c7, p.c1, 6.0f)));
}

TEST_F (LookDrawingTest, ADisabledCaptionIgnoresItsStyle)
{
    for (auto skin : { Skin::NOCHE, Skin::BLANCO })
    {
        useSkin (skin);
        const auto& p = currentPalette();

        // Moves the opaque header colour 35 % of the way to c4: a channel of 200 over 100 would
        // become 165. Fading lowers the contrast, so the result is lifted back to 3 where it falls
        // short.
        auto expected = p.header.withAlpha ((juce::uint8) 255).interpolatedWith (p.c4, 0.35f);
        if (legible::contrast (expected, p.c4) < 3.0)
            expected = legible::reach (expected, p.c4, 3.0f);
        EXPECT_GE (legible::contrast (expected, p.c4), 3.0);

        // These styles differ in how they draw when enabled, so one shared caption colour shows
        // that being disabled is decided before the style.
        for (const char* style : { "preset", "solo", "tab" })
        {
            SCOPED_TRACE (style);
            auto b = button (style, true, "HHHH");

            // Disabled through its parent.
            juce::Component parent;
            // The parent doesn't own the button. It is declared later, so it is destroyed first
            // and lets go of its child while the button still exists.
            parent.addAndMakeVisible (*b);
            parent.setEnabled (false);

            EXPECT_TRUE (contains (paintButton (*b, false, 3.0f), expected));
        }
    }
}

//==============================================================================
TEST_F (LookDrawingTest, FieldsAndMenus)
{
    useSkin (Skin::BERLIN);
    const auto& p = currentPalette();

    const auto field = [&] (bool highlighted)
    {
        return paint (40, 20, [&] (juce::Graphics& g) { LookAndFeel::drawField (g, { 0.5f, 0.5f, 39.0f, 19.0f }, highlighted); });
    };

    EXPECT_TRUE (near (at (field (false), 20, 10), p.c3));
    // The half-pixel offset of the rectangle puts a line one wide on whole pixels, so row 0 is the
    // outline. The wide tolerance allows for the way the edge is blended.
    EXPECT_TRUE (near (at (field (false), 20, 0), over (black, p.c2.withAlpha (0.5f)), 40));
    EXPECT_TRUE (near (at (field (true), 20, 10), p.c4.brighter (0.06f)));

    const auto menu = paint (100, 50, [&] (juce::Graphics& g) { look.drawPopupMenuBackground (g, 100, 50); });
    EXPECT_EQ (at (menu, 50, 25), p.c3);
    // The menu's outline lies over its own fill, so it is blended with c3 and not with black. 0x4C
    // is about 30 %.
    EXPECT_TRUE (near (at (menu, 0, 25), over (p.c3, p.text.withAlpha ((juce::uint8) 0x4C))));
    EXPECT_EQ (look.getPopupMenuBorderSize(), 4);
}

TEST_F (LookDrawingTest, ComboBoxesShowHeardAndDisabled)
{
    useSkin (Skin::BLANCO);
    const auto& p = currentPalette();

    juce::ComboBox box;
    box.setBounds (0, 0, 120, 24);

    // The button area is passed as zeros, so the arrow has to find its place from the width of the
    // box. It is sampled 10 in from the right edge.
    const auto draw = [&] { return paint (120, 24, [&] (juce::Graphics& g) { look.drawComboBox (g, 120, 24, false, 0, 0, 0, 0, box); }); };

    const auto plain = draw();
    EXPECT_TRUE (near (at (plain, 110, 11), over (p.c3, p.text.withAlpha ((juce::uint8) 0x99))));

    // The outline in BLANCO's red accent, just inside the edge.
    const auto reddish = [] (juce::Colour c) { return c.getRed() - c.getGreen() > 60; };
    // Compares red with green instead of an exact colour, since the thin outline is blended with
    // what lies under it.
    box.getProperties().set ("heard", true);
    EXPECT_TRUE (reddish (at (draw(), 1, 12)));
    EXPECT_FALSE (reddish (at (plain, 1, 12)));

    box.setEnabled (false);
    // The heard property is still set. Disabling changes the arrow from the text colour at 60 % to
    // the header colour at 40 %.
    EXPECT_TRUE (near (at (draw(), 110, 11), over (p.c3, p.header.withAlpha ((juce::uint8) 0x66))));

    juce::Label label;
    look.positionComboBoxText (box, label);
    // The label starts 4 in and ends at x = 108, leaving the last 12 pixels of the box to the
    // arrow.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (4, 0, 104, 24));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), p.text);
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);
}

//==============================================================================
TEST_F (LookDrawingTest, HorizontalSlidersFillFromTheirOrigin)
{
    useSkin (Skin::VARO);
    const auto fill = over (black, currentPalette().c8.withAlpha ((juce::uint8) 0xCC));

    // A range that starts below 0 fills from the middle, x = 100. At position 150 that covers 100
    // to 150, so x = 125 is lit and 75 is not; at 50 it covers 50 to 100, the other way round. A
    // range from 0 fills from the left edge and covers both samples.
    struct Case { double minimum; float position; bool leftHalf, rightHalf; };
    const Case cases[] = {
        { -1.0, 150.0f, false, true },  // from the middle
        {  0.0, 150.0f, true,  true },  // from the left edge
        { -1.0,  50.0f, true,  false },
    };

    for (const auto& c : cases)
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        // Only the range is set. The thumb's place is handed to the drawing call directly, so the
        // slider's own value plays no part in the cases.
        slider.setRange (c.minimum, 1.0);

        const auto image = paint (200, 20, [&] (juce::Graphics& g)
        {
            look.drawLinearSlider (g, 0, 0, 200, 20, c.position, 0.0f, 200.0f, juce::Slider::LinearHorizontal, slider);
        });

        // Row 9 is half track, then the fill over it.
        EXPECT_EQ (near (at (image, 75, 9), fill, 10), c.leftHalf) << c.minimum << " " << c.position;
        EXPECT_EQ (near (at (image, 125, 9), fill, 10), c.rightHalf) << c.minimum << " " << c.position;
        // Row 5 lies above the track, so only the thumb can colour it.
        EXPECT_TRUE (near (at (image, (int) c.position, 5), fill));   // the thumb
    }
}

TEST_F (LookDrawingTest, VerticalSlidersShowTheLevelHeard)
{
    useSkin (Skin::NOCHE);
    const auto& p = currentPalette();

    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    // The thumb stands at y = 30 in a track from 0 to 100, and larger y is lower, so a level that
    // rises to the thumb covers y = 50.
    const auto draw = [&] { return paint (30, 100, [&] (juce::Graphics& g) { look.drawLinearSlider (g, 0, 0, 30, 100, 30.0f, 0.0f, 100.0f, juce::Slider::LinearVertical, slider); }); };

    // Without a level heard, the level rises to the thumb.
    const auto level = over (p.c3, p.c9.withAlpha ((juce::uint8) 0xBF));
    EXPECT_TRUE (near (at (draw(), 15, 50), level));
    // x = 7 is beside the track, where the thumb lies directly over the black ground.
    EXPECT_TRUE (near (at (draw(), 7, 29), over (black, p.c8.withAlpha ((juce::uint8) 0xD9))));   // the thumb

    // Heard at 0.2: the level stops at y = 80 with the marker there.
    slider.getProperties().set ("heard", 0.2);
    // 0.2 of the height of 100, measured from the bottom, gives y = 80. So y = 50, which was lit
    // before, is bare track now, while y = 90 still shows the level.
    const auto heard = draw();
    EXPECT_TRUE (near (at (heard, 15, 50), p.c3));
    EXPECT_TRUE (near (at (heard, 15, 90), level));
    EXPECT_TRUE (near (at (heard, 10, 79), p.c10));
}

/** The number of lit ticks around a rotary slider: runs of bright pixels along the arc. */
int litTicks (const juce::Image& image, float radius, float a0, float a1)
{
    const auto centre = image.getBounds().toFloat().getCentre();
    int runs = 0;
    bool inRun = false;

    // The steps are finer than a pixel: at a radius of 146 the arc of 1.6 pi is about 734 pixels
    // long, or 0.18 pixels a step, so no tick is skipped.
    for (int i = 0; i <= 4000; ++i)
    {
        const auto a = a0 + (a1 - a0) * (float) i / 4000.0f;
        // Angles run clockwise from the top, hence the sine for x and the subtracted cosine for y.
        const auto x = (int) (centre.x + radius * std::sin (a));
        const auto y = (int) (centre.y - radius * std::cos (a));
        const auto bright = image.getPixelAt (x, y).getPerceivedBrightness() > 0.5f;

        // Counts only the change from dark to bright, so a tick many samples wide counts once.
        runs += bright && ! inRun ? 1 : 0;
        inRun = bright;
    }

    return runs;
}

TEST_F (LookDrawingTest, RotarySlidersHave20TicksUpTo44PixelsAnd28Above)
{
    useSkin (Skin::NOCHE);
    // From 216 to 504 degrees clockwise from the top: a sweep of 288 degrees that leaves its gap
    // at the bottom.
    const auto a0 = juce::MathConstants<float>::pi * 1.2f, a1 = juce::MathConstants<float>::pi * 2.8f;

    struct Case { int inset; bool enabled; int lit; };
    // The inset is the dial's diameter, 4 less than the component's size. 44 and 45 stand on
    // either side of the change in the number of ticks, and a disabled dial lights none.
    const Case cases[] = { { 44, true, 20 }, { 45, true, 28 }, { 80, true, 28 }, { 80, false, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.inset);
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        slider.setEnabled (c.enabled);

        const auto size = c.inset + 4;
        // At proportion 1 the whole sweep is lit, so the number of lit ticks is the number of
        // ticks.
        const auto image = paint (size, size, [&] (juce::Graphics& g) { look.drawRotarySlider (g, 0, 0, size, size, 1.0f, a0, a1, slider); }, 4.0f);
        // The ticks are sampled 3.5 inside the rim, scaled by 4 like the image: for 44 that is 4 *
        // (22 - 3.5) = 74 pixels.
        EXPECT_EQ (litTicks (image, 4.0f * ((float) c.inset / 2.0f - 3.5f), a0, a1), c.lit);
    }
}

TEST_F (LookDrawingTest, BipolarRotariesLightFromTheMiddle)
{
    useSkin (Skin::VARO);
    const auto a0 = juce::MathConstants<float>::pi * 1.2f, a1 = juce::MathConstants<float>::pi * 2.8f;
    const auto mid = (a0 + a1) / 2.0f;

    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    const auto draw = [&] (float proportion)
    {
        return paint (64, 64, [&] (juce::Graphics& g) { look.drawRotarySlider (g, 0, 0, 64, 64, proportion, a0, a1, slider); }, 4.0f);
    };
    const auto radius = 4.0f * (30.0f - 3.5f);

    // This dial has 28 ticks, 14 in each half. At 0.75 the first half is full; in bipolar mode it
    // stays dark, and the 7 ticks from the middle to 0.75 light instead. 0.25 mirrors this on the
    // left.
    EXPECT_EQ (litTicks (draw (0.75f), radius, a0, mid), 14);
    slider.getProperties().set ("bipolar", true);
    EXPECT_EQ (litTicks (draw (0.75f), radius, a0, mid), 0);
    EXPECT_EQ (litTicks (draw (0.75f), radius, mid, a1), 7);
    EXPECT_EQ (litTicks (draw (0.25f), radius, a0, mid), 7);
}

//==============================================================================
TEST_F (LookDrawingTest, TooltipsOpenAwayFromTheMouseInsideTheScreen)
{
    useSkin (Skin::NOCHE);
    const juce::Rectangle<int> screen (0, 0, 1920, 1200);
    const juce::String tip ("THE SCOPES: each drum's last hit");

    const auto topLeft = look.getTooltipBounds (tip, { 100, 100 }, screen);
    // From this corner the tip opens to the right and below, 16 across and 20 down from the mouse.
    EXPECT_EQ (topLeft.getPosition(), juce::Point<int> (116, 120));

    const auto bottomRight = look.getTooltipBounds (tip, { 1800, 1100 }, screen);
    // Near the far corner it opens to the left and above, so the offsets are measured from its
    // right and bottom edges.
    EXPECT_EQ (bottomRight.getRight(), 1800 - 12);
    EXPECT_EQ (bottomRight.getBottom(), 1100 - 8);
    EXPECT_EQ (bottomRight.getWidth(), topLeft.getWidth());

    const auto layout = LookAndFeel::tooltipLayout (tip, 300.0f);
    // The text gets 11 at each side and 8 above and below. Fractions are rounded up so that the
    // last glyph or line isn't cut.
    EXPECT_EQ (topLeft.getWidth(), (int) std::ceil (layout.getWidth()) + 22);
    EXPECT_EQ (topLeft.getHeight(), (int) std::ceil (layout.getHeight()) + 16);

    // Kept on the screen, and no larger than it.
    EXPECT_TRUE (screen.contains (look.getTooltipBounds (tip, { 1910, 5 }, screen)));
    // One line of 14 with its margins is already 30 high, so the box has to shrink to fit a screen
    // of 20.
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 40, 20).contains (look.getTooltipBounds (tip, { 30, 10 }, { 0, 0, 40, 20 })));
}

TEST_F (LookDrawingTest, TooltipsDrawOnTheFieldFillWithABar)
{
    useSkin (Skin::BLANCO);
    const auto& p = currentPalette();
    const auto image = paint (200, 40, [&] (juce::Graphics& g) { look.drawTooltip (g, "TIP", 200, 40); });

    const auto bar = over (p.c3, p.text.withAlpha ((juce::uint8) 0x66));
    EXPECT_TRUE (near (at (image, 1, 20), bar));
    // The top edge has the colour of the bar, so both are blended in the same way over the fill.
    EXPECT_TRUE (near (at (image, 100, 0), bar));
    EXPECT_EQ (at (image, 150, 20), p.c3);
    // The area starts at (11, 8), the margins the tooltip's size allows for, so the count finds
    // the text and not the bar.
    EXPECT_GT (testing::countOther (image, p.c3, { 11, 8, 40, 20 }), 10);
}

//==============================================================================
class PanelTest : public LookDrawingTest
{
protected:
    juce::Image panel (const juce::String& title, bool active, int height = 80)
    {
        // The panel keeps a margin of 10 on all sides, so coordinates in the image are 10 more
        // than those within the panel. The height given is the panel's, not the image's.
        return paint (400, height + 20, [&] (juce::Graphics& g)
        {
            LookAndFeel::drawPanel (g, juce::Rectangle<int> (10, 10, 380, height), 0.0f, title, active);
        });
    }
};

TEST_F (PanelTest, ANumberBeforeTheTitleIsABadge)
{
    useSkin (Skin::VARO);
    const auto& p = currentPalette();
    // The fills stack: the body over black, then the badge over the body. The expected badge
    // colour has to be blended in that order.
    const auto body = over (black, p.c1.withAlpha ((juce::uint8) 0xDB));
    const auto badge = over (body, p.c8.withAlpha ((juce::uint8) 0xD1));
    const juce::Point<int> badgeCorner (23, 21);   // inside (22, 20, 20, 13), off its digits
    // Starts 6 past the badge's right edge at x = 42, so the badge can't be counted as part of the
    // name.
    const juce::Rectangle<int> nameArea (48, 19, 80, 15);

    struct Case { const char* title; bool badge, name; };
    // A number with nothing after it gives a badge alone, and an empty title gives neither.
    // Without a number the name moves left to x = 22 but still reaches into the name area.
    const Case cases[] = {
        { "01  THE LINE", true, true },
        { "THE LINE", false, true },
        { "07", true, false },
        { "", false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        const auto image = panel (c.title, true);
        EXPECT_TRUE (near (at (image, 200, 70), body));
        EXPECT_EQ (near (at (image, badgeCorner.x, badgeCorner.y), badge), c.badge);
        EXPECT_EQ (testing::countOther (image, body, nameArea) > 20, c.name);
    }

    // Inactive: the outline at half strength and a dim badge.
    const auto inactive = panel ("01  THE LINE", false);
    EXPECT_TRUE (near (at (inactive, badgeCorner.x, badgeCorner.y), over (body, p.c7.withAlpha ((juce::uint8) 0x99))));
}

TEST_F (PanelTest, TallPanelsOfLightSkinsRuleOffTheirName)
{
    struct Case { Skin skin; int height; bool rule; };
    // The rule needs both a light skin and enough height, so each of the last two cases takes away
    // one of the two.
    const Case cases[] = { { Skin::BLANCO, 120, true }, { Skin::BLANCO, 90, false }, { Skin::VARO, 120, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (skinName (c.skin) + " " + juce::String (c.height));
        // Chosen before the palette is read and the name is measured, because the heading's font
        // depends on the skin as well.
        useSkin (c.skin);
        const auto& p = currentPalette();
        const auto body = over (black, p.c1.withAlpha ((juce::uint8) 0xDB));

        // The rule runs at y = 26 from 10 past the name to half the panel's width further.
        const auto nameEnd = 22.0f + markedTextWidth (LookAndFeel::heading (10.5f), "THE LINE");
        // Samples 60 into the rule, which runs for 190, half of the panel's 380, so small
        // differences in the measured name don't move the sample off it.
        const auto x = juce::roundToInt (nameEnd + 10.0f + 60.0f);
        const auto image = panel ("THE LINE", true, c.height);
        EXPECT_EQ (near (at (image, x, 26), over (body, p.c9.withAlpha ((juce::uint8) 0xE6))), c.rule);
    }
}

} // namespace
} // namespace varo::orvata
