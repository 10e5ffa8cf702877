// How the pad panel paints: probed in images of the panel with the Style's own colours, and
// the texts and places the drawing is given.

#include "PadRig.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "pad/PadPanel.h"
#include "pad/PanelStyle.h"
#include "views/ViewHarness.h"

using padtest::PadRig;
using varo::test::Picture;

namespace
{
// The panel is built with this same object that the expected colours are read from, so the probes
// follow the defaults if those change. warmthIn still needs an accent with more red than blue.
const varo::pad::Style kStyle {};

struct DrawRig : PadRig
{
    // Draws the engine that the PadRig base owns, so it has to go before the base does.
    std::unique_ptr<varo::pad::Panel> panel;

    DrawRig()
    {
        panel = std::make_unique<varo::pad::Panel> (pad(), kStyle, nullptr, nullptr);
        // The fixed pixel positions in these tests rest on this size. At 700 by 300 the middle of
        // the field falls on (384, 165).
        panel->setBounds (0, 0, 700, 300);
    }
    ~DrawRig() { panel.reset(); }

    // Moves the axes without a tick, so the picture changes while the targets keep their values.
    void dot (float x, float y)
    {
        moveAxis (0, x);
        moveAxis (1, y);
    }

    Picture picture (float scale = 1.0f) { return Picture::of (*panel, scale); }
};

/** How far the pixels of a box lean to the accent's orange: red over blue, past what the
    field and the grid have of it. */
int warmthIn (const Picture& pic, juce::Rectangle<float> box)
{
    // count serves here as a walk over the pixels: the lambda answers false each time and the sum
    // is what matters. A pixel with red 120 and blue 60 adds 54. One with red 40 and blue 38 adds
    // 0, and jmax keeps bluish pixels from cancelling warm ones.
    int sum = 0;
    pic.count (box, [&sum] (juce::Colour c) {
        sum += juce::jmax (0, (int) c.getRed() - (int) c.getBlue() - 6);
        return false;
    });
    return sum;
}

// Compares channel by channel, the tolerance included, and leaves alpha out. With the default 6, a
// red of 200 matches 206 but not 207.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
        && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance;
}
} // namespace

TEST (PadPanelDrawing, TheDotAndItsGauges)
{
    DrawRig rig;
    auto pic = rig.picture();
    EXPECT_TRUE (near (pic.at (384.0f, 165.0f), kStyle.textColour)) << pic.at (384.0f, 165.0f).toDisplayString (true);
    EXPECT_TRUE (near (pic.at (300.0f, 240.0f), kStyle.fieldColour));
    EXPECT_EQ (pic.paintedOutside ({ 0.0f, 0.0f, 700.0f, 300.0f }), 0);

    // Sets the flag directly instead of calling pressHand, because the picture is all that is
    // wanted here.
    rig.pad().handDown = true;
    pic = rig.picture();
    EXPECT_TRUE (near (pic.at (384.0f, 165.0f), kStyle.accentColour));
    rig.pad().handDown = false;

    // Z = 0 leaves the faint track on the dot's right; Z = 1 fills the arc.
    const juce::Rectangle<float> rightArc (384.0f + 9.0f, 165.0f - 14.0f, 10.0f, 28.0f);
    // The threshold that tells the filled arc from the faint track. The limits of 10 and 40 pixels
    // below leave a wide gap between the two states.
    const auto bright = [] (juce::Colour c) { return c.getBrightness() > 0.6f; };
    const int empty = pic.count (rightArc, bright);
    rig.moveAxis (2, 1.0f);
    const int full = rig.picture().count (rightArc, bright);
    EXPECT_LT (empty, 10);
    EXPECT_GT (full, 40);
    // W's arc on the left stays empty.
    EXPECT_LT (rig.picture().count (rightArc.withX (384.0f - 19.0f), bright), 10);
}

TEST (PadPanelDrawing, CornerLinesAreStrongTowardTheNearestCorner)
{
    DrawRig rig;
    rig.pad().applyTemplate (rig.pad().factoryTemplates[9], false);
    // Runs the panel's timer callback by hand, so the test does not wait for a real timer.
    rig.panel->timerCallback();
    rig.dot (0.25f, 0.75f); // nearest to W, top-left; farthest from Z, bottom-right
    const auto pic = rig.picture();

    const auto dot = rig.panel->pointOf (0.25f, 0.75f);
    const auto field = rig.panel->innerField().toFloat();
    const auto middle = [&] (juce::Point<float> corner) {
        // Halfway along the line from the dot to the corner, in a box of 8 pixels that keeps clear
        // of both ends.
        const auto m = dot + (corner - dot) * 0.5f;
        return juce::Rectangle<float> (m.x - 4.0f, m.y - 4.0f, 8.0f, 8.0f);
    };
    const int toW = warmthIn (pic, middle (field.getTopLeft()));
    const int toX = warmthIn (pic, middle (field.getTopRight()));
    const int toZ = warmthIn (pic, middle (field.getBottomRight()));
    // The corner blend gives W a weight of 0.75 x 0.75 = 0.5625 at this dot, X 0.25 x 0.75 =
    // 0.1875 and Z 0.25 x 0.25 = 0.0625. The lines have to come out in the same order, with even
    // the faintest still visible.
    EXPECT_GT (toW, 3 * toX);
    EXPECT_GT (toX, toZ);
    EXPECT_GT (toZ, 0);

    // Corners are numbered W, X, Y, Z, unlike the axes, where 0 is X and 3 is W. A true d flag
    // turns the plus into a minus, and an empty target reads as a dash.
    EXPECT_EQ (rig.panel->cornerLabel (0), "W + " + rig.p().slotParams[9]->getName (40).toUpperCase());
    rig.pad().set ("d1", true);
    EXPECT_TRUE (rig.panel->cornerLabel (1).startsWith ("X - "));
    rig.pad().set ("c3", "");
    EXPECT_EQ (rig.panel->cornerLabel (3), "Z + -");
}

TEST (PadPanelDrawing, TheDrivePathAndTheTrail)
{
    DrawRig rig;
    // At that phase x is 0.5 + 0.35 cos(22.5 degrees), about 0.823, and y about 0.366, which lands
    // near (486, 196), the middle of this box.
    const juce::Rectangle<float> onCircle (483.0f, 193.0f, 6.0f, 6.0f); // a sixteenth back round the circle of size 0.7
    EXPECT_EQ (warmthIn (rig.picture(), onCircle), 0);

    rig.pad().set ("shape", 5); // DRIFT shows its guide as the circle
    rig.pad().setDrive (true);
    EXPECT_GT (warmthIn (rig.picture(), onCircle), 0);

    // A point the dot passed glows and fades.
    rig.dot (0.1f, 0.1f);
    // The trail takes its points in the timer callback, so the dot must stand at the spot during
    // one call and have left it by the next.
    rig.panel->timerCallback();
    rig.dot (0.5f, 0.5f);
    rig.panel->timerCallback();
    const auto passed = rig.panel->pointOf (0.1f, 0.1f);
    const juce::Rectangle<float> spot (passed.x - 2.0f, passed.y - 2.0f, 4.0f, 4.0f);
    const int fresh = warmthIn (rig.picture(), spot);
    EXPECT_GT (fresh, 0);
    for (int i = 0; i < 30; ++i)
        rig.panel->timerCallback();
    EXPECT_EQ (warmthIn (rig.picture(), spot), 0);
}

TEST (PadPanelDrawing, APadThatIsOffIsVeiled)
{
    DrawRig rig;
    rig.pad().set ("on", false);
    const auto pic = rig.picture();
    // 0xB2 is 178, so the dot's colour goes about 70 percent of the way to the background.
    const auto veiled = kStyle.textColour.interpolatedWith (kStyle.backgroundColour, (float) 0xB2 / 255.0f);
    EXPECT_TRUE (near (pic.at (384.0f, 165.0f), veiled, 10)) << pic.at (384.0f, 165.0f).toDisplayString (true);
}

TEST (PadPanelDrawing, TheTextsAndWhereTheyGo)
{
    DrawRig rig;
    auto& p = *rig.panel;
    EXPECT_EQ (p.hintLine(), "THE HAMMER   DRAG X / Y   OPTION-DRAG Z   SHIFT-DRAG W   RIGHT-CLICK: MIDI LEARN");
    rig.pad().set ("template", "");
    EXPECT_EQ (p.hintLine(), "DRAG X / Y   OPTION-DRAG Z   SHIFT-DRAG W   RIGHT-CLICK: MIDI LEARN");

    // 12.5 gives 12 while 13.5 gives 14: a half goes to the even number, not simply upward.
    for (const auto& [size, text] : { std::pair { 0.7, "SIZE  70%" }, std::pair { 0.125, "SIZE  12%" }, std::pair { 0.135, "SIZE  14%" } })
    {
        rig.pad().set ("size", size);
        EXPECT_EQ (p.sizeLabel(), text);
    }

    // Beside the dot, left-aligned on the left half, right-aligned and 26 short of the dot on the right.
    auto r = p.readout (p.pointOf (0.5f, 0.5f));
    EXPECT_EQ (p.pointOf (0.5f, 0.5f), juce::Point<float> (384.0f, 165.0f));
    // The box starts 26 right of the dot and 34 above it: 384 + 26 = 410 and 165 - 34 = 131.
    EXPECT_EQ (r.box, juce::Rectangle<float> (410.0f, 131.0f, 236.0f, 12.0f));
    EXPECT_EQ (r.justification, juce::Justification::centredLeft);
    auto& decay = *rig.p().slotParams[9];
    auto& shape = *rig.p().slotParams[11];
    EXPECT_EQ (r.text, decay.getName (40).toUpperCase() + " " + rig.pad().valueText (rig.candidate (9), decay.getValue()) + "   "
                           + shape.getName (40).toUpperCase() + " " + rig.pad().valueText (rig.candidate (11), shape.getValue()));

    r = p.readout (p.pointOf (0.75f, 1.0f));
    // 262 is the width of 236 plus the gap of 26. The dot is at height 50 here, so 34 above it
    // would be 16, and the box stands at 64 instead.
    EXPECT_EQ (r.box, juce::Rectangle<float> (463.0f - 262.0f, 64.0f, 236.0f, 12.0f));
    EXPECT_EQ (r.justification, juce::Justification::centredRight);
    r = p.readout (p.pointOf (0.2f, 0.0f));
    EXPECT_EQ (r.box.getY(), 280.0f - 34.0f);

    // An axis without a target leaves its part empty, but the three spaces between the parts stay.
    rig.pad().set ("t0", "");
    EXPECT_TRUE (p.readout (p.pointOf (0.5f, 0.5f)).text.startsWith ("   " + shape.getName (40).toUpperCase()));
}

TEST (PadPanelDrawing, StaysInsideItsBoundsAtEveryScale)
{
    DrawRig rig;
    rig.pad().setDrive (true);
    // The dot in a corner with both gauges full and the drive path shown brings the drawing
    // closest to the edges. The scale of 1.75 adds edges that fall between whole pixels.
    rig.dot (1.0f, 0.0f);
    rig.moveAxis (2, 1.0f);
    rig.moveAxis (3, 1.0f);
    for (const float scale : { 1.0f, 1.75f })
        EXPECT_EQ (rig.picture (scale).paintedOutside ({ 0.0f, 0.0f, 700.0f, 300.0f }), 0) << scale;
}

TEST (PadPanelDrawing, TheEditorsStyleKeepsThePanelDarkOnLightSkins)
{
    using varo::orvata::Skin;
    for (const auto skin : { Skin::NOCHE, Skin::BLANCO })
    {
        const auto& p = varo::orvata::getPalette (skin);
        const auto s = varo::pad::paletteStyle (p);
        EXPECT_EQ (s.title, "WXYZ");
        EXPECT_EQ (s.backgroundColour, p.light ? p.c4 : p.c0);
        EXPECT_EQ (s.lineColour, p.light ? p.c5 : p.c6);
        EXPECT_EQ (s.fieldColour, p.c3);
        EXPECT_EQ (s.textColour, p.text);
        EXPECT_EQ (s.accentColour, p.c9);
        EXPECT_EQ (s.dimColour, varo::legible::reach (p.header, p.c3, 5.0f));
        EXPECT_FLOAT_EQ (s.makeFont (20.0f).getHeight(), varo::orvata::LookAndFeel::font (20.0f).getHeight());
        ASSERT_TRUE (s.paintPanel);

        // The frame fills the whole area; on a light palette in its raised fill.
        const auto pic = Picture::draw (200, 80, 1.0f, [&] (juce::Graphics& g) { s.paintPanel (g, { 0.0f, 0.0f, 200.0f, 80.0f }, s.title); });
        EXPECT_EQ (pic.paintedOutside ({ 0.0f, 0.0f, 200.0f, 80.0f }), 0);
        // The probed box holds 160 x 30 = 4800 pixels, so more than 4000 means a filled area and
        // not just an outline.
        EXPECT_GT (pic.countPainted ({ 20.0f, 40.0f, 160.0f, 30.0f }), 4000);
        if (p.light)
            EXPECT_TRUE (near (pic.at (100.0f, 60.0f), p.c4, 2));
    }
}
