// The small controls of the header and the lane strips: popup clicks that leave learnable
// controls alone, and how the keys and chips draw in the palette in force.

#include "views/HeaderKeys.h"
#include "views/LaneChips.h"
#include "views/Learnable.h"
#include "views/Pictograms.h"

#include "look/Skins.h"
#include "model/Catalogue.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using namespace varo::orvata::ui;
using varo::test::Mouse;
using varo::test::Picture;
using varo::test::SkinScope;
using M = juce::ModifierKeys;

namespace
{
// The size of a header key. The pictogram box of 14 by 14 sits centred in it, at (8, 5).
constexpr int kKeyW = 30, kKeyH = 24;

// The strongest alpha in an area. count() serves only to visit the pixels: the lambda notes each
// alpha and returns false, and the resulting count is dropped.
int maxAlpha (const Picture& p, juce::Rectangle<float> area)
{
    int most = 0;
    p.count (area, [&most] (juce::Colour c) { most = juce::jmax (most, (int) c.getAlpha()); return false; });
    return most;
}

// Compares the colour and leaves alpha out, so a faint tint can be matched with its full colour.
// The tolerance absorbs the rounding that translucent pixels go through.
bool sameRgb (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Sets the bounds itself, so a key can be drawn without a parent or a layout.
Picture keyPicture (IconKey& key, float scale = 1.0f)
{
    key.setBounds (0, 0, kKeyW, kKeyH);
    return Picture::of (key, scale);
}

/** The pictogram box of a key, widened by the arrowheads that reach past it. */
const juce::Rectangle<float> kPictogramArea { 8.0f - 2.0f, 5.0f - 1.0f, 18.0f, 16.0f };
} // namespace

namespace
{
// Mouse buttons with modifiers, and whether a learnable control responds to them. The right button
// and ctrl with the left one count as popup clicks; Shift makes no difference to either kind.
const struct { int mods; bool acts; } kClicks[] = {
    { M::leftButtonModifier, true },
    { M::leftButtonModifier | M::shiftModifier, true },
    { M::rightButtonModifier, false },
    { M::leftButtonModifier | M::ctrlModifier, false },
    { M::rightButtonModifier | M::shiftModifier, false },
};
} // namespace

TEST (SmallControls, PopupClicksNeitherMoveNorPressLearnableControls)
{
    for (const auto& c : kClicks)
    {
        // A fresh knob for each case, so one drag cannot influence the next.
        Learnable<juce::Slider> knob (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        knob.setRange (0.0, 1.0);
        knob.setValue (0.0, juce::dontSendNotification);
        knob.setBounds (0, 0, 200, 20);
        // The drag ends at 180 of 200, well above 0.5, and starts from a value of 0. The value is
        // thus far from the limit whether the drag acts or is ignored.
        Mouse (knob).dragFromTo ({ 100, 10 }, { 180, 10 }, 4, M (c.mods));
        EXPECT_EQ (knob.getValue() > 0.5, c.acts) << c.mods;

        // Nor does a double popup click send it back to its default.
        knob.setDoubleClickReturnValue (true, 0.25);
        // A plain press at x 150 leaves the value around 0.75, so 0.25 can come only from the
        // double click. The exact comparison holds because 0.25 has no rounding in binary.
        knob.setValue (0.75, juce::dontSendNotification);
        Mouse (knob).doubleClick ({ 150, 10 }, M (c.mods));
        EXPECT_EQ (knob.getValue() == 0.25, c.acts) << c.mods;
    }

    // The learnable key is still a key.
    auto random = makeHeaderKey (headerKeys()[0]);
    // makeHeaderKey picks the class for each key: the first is learnable, and the second is an
    // IconKey without that layer.
    EXPECT_NE (dynamic_cast<Learnable<IconKey>*> (random.get()), nullptr);
    EXPECT_EQ (dynamic_cast<Learnable<IconKey>*> (makeHeaderKey (headerKeys()[1]).get()), nullptr);
}

TEST (SmallControls, PopupClicksPressNoLearnableButtonNorTheModelChip)
{
    // A button only presses while it is showing, so this needs a window.
    if (! varo::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    varo::test::Window window;

    for (const auto& c : kClicks)
    {
        Learnable<juce::TextButton> solo ("S");
        auto random = makeHeaderKey (headerKeys()[0]);
        ModelChip model;
        HouseChip house;
        // The order matters below, where index 3 stands for the house chip.
        juce::Button* buttons[] = { &solo, random.get(), &model, &house };
        int clicks[4] = {};
        for (int i = 0; i < 4; ++i)
        {
            buttons[i]->onClick = [&clicks, i] { ++clicks[i]; };
            buttons[i]->setBounds (0, 0, 40, 18);
            window.addAndMakeVisible (*buttons[i]);
            Mouse mouse (*buttons[i]);
            mouse.down ({ 10, 9 }, M (c.mods));
            // Has to be read between down and up, because the release ends the pressed state. The
            // click itself is counted on release.
            const bool pressed = buttons[i]->getState() == juce::Button::buttonDown;
            mouse.up ({ 10, 9 }, M (c.mods));
            // The house chip has no rule of its own: any click presses it.
            const bool acts = i == 3 || c.acts;
            EXPECT_EQ (pressed, acts) << c.mods << " on button " << i;
            EXPECT_EQ (clicks[i], acts ? 1 : 0) << c.mods << " on button " << i;
        }
        // The buttons are locals of this pass, so they leave the window before they are destroyed.
        window.removeAllChildren();
    }
}

TEST (SmallControls, HeaderKeysCarryTheirPictogramNameAndTooltip)
{
    const auto& keys = headerKeys();
    // Number 6 is left out, so from the seventh key on the pictogram number is one more than the
    // key's position: keys[6] has icon 7.
    const int icons[] = { 0, 1, 2, 3, 4, 5, 7, 8, 9 };
    for (int i = 0; i < 9; ++i)
    {
        auto key = makeHeaderKey (keys[i]);
        EXPECT_EQ (key->icon, icons[i]);
        EXPECT_EQ (key->getName(), juce::String (keys[i].text));
        // A key without a tooltip of its own shows its name instead.
        EXPECT_EQ (key->getTooltip(), juce::String (keys[i].tooltip != nullptr ? keys[i].tooltip : keys[i].text));
    }
    EXPECT_EQ (makeHeaderKey (keys[5])->getName(), "MIDI");
    EXPECT_TRUE (makeHeaderKey (keys[5])->getTooltip().startsWith ("MIDI: what your controller is linked to."));
    EXPECT_EQ (makeHeaderKey (keys[8])->getName(), "OUTS");
    EXPECT_EQ (makeHeaderKey (keys[1])->getTooltip(), "UNDO (cmd-Z)");
}

TEST (SmallControls, IconKeyInkAndTintFollowItsStateAndThePalette)
{
    for (const auto skin : { Skin::VARO, Skin::NOCHE, Skin::BLANCO, Skin::SILVER, Skin::BERLIN })
    {
        SkinScope scope (skin);
        const auto& p = currentPalette();
        // The strength of the background behind a key that is on: 36 of 255 in palettes with
        // heading set, 51 in the others.
        const juce::uint8 tint = p.heading ? 0x24 : 0x33;

        IconKey key ("HISTORY", 3);
        auto plain = keyPicture (key);
        // The pictogram area starts at x 6, so the strip before it would show a background and
        // nothing else.
        EXPECT_EQ (plain.countPainted ({ 0, 0, 6, (float) kKeyH }), 0) << "no background while off";
        EXPECT_EQ (plain.paintedOutside (kPictogramArea), 0);
        EXPECT_EQ (maxAlpha (plain, kPictogramArea), 255);
        EXPECT_GT (plain.countNear (kPictogramArea, p.c7, 3), 10);

        key.setState (juce::Button::buttonOver);
        EXPECT_GT (keyPicture (key).countNear (kPictogramArea, p.c8, 3), 10);
        // Back to normal, or the hover ink would carry over into the checks of the key when it is
        // on.
        key.setState (juce::Button::buttonNormal);

        // On: the accent ink over a tint; a pill, or a square-cornered box on NOCHE.
        key.setToggleState (true, juce::dontSendNotification);
        auto on = keyPicture (key);
        EXPECT_GT (on.countNear (kPictogramArea, p.c9, 3), 10);
        // Left of the pictogram at mid height, so this pixel holds the tint alone.
        const auto body = on.at (4, 12);
        EXPECT_NEAR ((int) body.getAlpha(), tint, 2);
        EXPECT_TRUE (sameRgb (body, p.c9));
        // This point is close enough to the corner that a square box covers it while the round end
        // of a pill leaves it clear.
        EXPECT_EQ (on.at (2.5f, 3.5f).getAlpha() > 0, p.heading) << "the corner of the square box";

        // Disabled, on or not: dim ink; the tint of a key that is on stays.
        key.setEnabled (false);
        auto disabled = keyPicture (key);
        EXPECT_NEAR ((int) disabled.at (4, 12).getAlpha(), tint, 2);
        // Dim ink has alpha 0x59, 35 % of 255. Drawn over the tint it comes out below the sum of
        // both, so 0x59 + tint is an upper limit.
        EXPECT_LE (maxAlpha (disabled, { 9, 6, 12, 12 }), 0x59 + tint);
        key.setToggleState (false, juce::dontSendNotification);
        auto disabledOff = keyPicture (key);
        // One step above 0x59 for rounding. The lower limit on the next line makes sure that the
        // dim ink is really drawn, since an empty picture would pass the first check.
        EXPECT_LE (maxAlpha (disabledOff, kPictogramArea), 0x5A);
        EXPECT_GT (maxAlpha (disabledOff, kPictogramArea), 0x50);

        // A parent that is disabled counts too.
        juce::Component parent;
        IconKey child ("RANDOM", 0);
        parent.addAndMakeVisible (child);
        parent.setEnabled (false);
        // isEnabled() of a JUCE component also asks its parents, so the child is dimmed although
        // it was not disabled itself.
        EXPECT_LE (maxAlpha (keyPicture (child), kPictogramArea), 0x5A);
    }
}

TEST (SmallControls, EveryPictogramIsItsOwnAndStaysInItsBox)
{
    SkinScope scope (Skin::VARO);
    std::vector<juce::Image> seen;
    // Goes past the last pictogram on purpose: 6 and the numbers from 10 to 12 have to draw
    // nothing, without failing.
    for (int icon = 0; icon <= 12; ++icon)
    {
        IconKey key ("K", icon);
        const auto picture = keyPicture (key, 2.0f);
        const bool drawn = icon <= 9 && icon != 6;
        EXPECT_EQ (picture.countPainted ({ 0, 0, (float) kKeyW, (float) kKeyH }) > 0, drawn) << icon;
        EXPECT_EQ (picture.paintedOutside (kPictogramArea), 0) << icon;
        // Compares each drawn pictogram with all those before it, so every pair is covered once.
        // Two that share a shape would differ in too few pixels.
        for (const auto& other : seen)
            if (drawn)
            {
                int differ = 0;
                for (int y = 0; y < other.getHeight(); ++y)
                    for (int x = 0; x < other.getWidth(); ++x)
                        differ += other.getPixelAt (x, y) != picture.image.getPixelAt (x, y) ? 1 : 0;
                EXPECT_GT (differ, 20) << icon;
            }
        if (drawn)
            seen.push_back (picture.image);
    }

    // A key with no pictogram still shows that it is on.
    IconKey blank ("K", 12);
    blank.setToggleState (true, juce::dontSendNotification);
    const auto tinted = keyPicture (blank);
    // One step above the stronger tint 0x33, so no ink is hidden in it. The next line asks for
    // more than 300 of the 720 pixels, which shows that the tint fills the key.
    EXPECT_LE (maxAlpha (tinted, { 0, 0, (float) kKeyW, (float) kKeyH }), 0x34);
    EXPECT_GT (tinted.countPainted ({ 0, 0, (float) kKeyW, (float) kKeyH }), 300);
}

TEST (SmallControls, RedoIsTheMirrorImageOfUndo)
{
    // Drawn with a margin for the heads, which reach past the box on the left and right.
    const auto undo = Picture::draw (22, 18, 4.0f, [] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        // The box of 14 is centred in the 22 by 18 picture: 4 free at each side and 2 above and
        // below. The comparison mirrors about the middle of the picture, so an origin off centre
        // would make matching arrows look different.
        pictograms::undoArrow (g, { 4.0f, 2.0f });
    });
    const auto redo = Picture::draw (22, 18, 4.0f, [] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        pictograms::redoArrow (g, { 4.0f, 2.0f });
    });
    const int w = undo.image.getWidth(), h = undo.image.getHeight();
    int painted = 0, mismatched = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int a = undo.image.getPixelAt (x, y).getAlpha();
            // The pixel at the same distance from the opposite edge: column 0 of one picture is
            // held against column w - 1 of the other.
            const int b = redo.image.getPixelAt (w - 1 - x, y).getAlpha();
            painted += a > 128 ? 1 : 0;
            // Edge pixels may be smoothed a little differently on the two sides, so only a gap
            // above 96 counts, and up to a twentieth of the painted pixels may have one.
            mismatched += std::abs (a - b) > 96 ? 1 : 0;
        }
    EXPECT_GT (painted, 300);
    EXPECT_LT (mismatched, painted / 20);
    // The heads may reach 2.5 past the box at the sides, and the strokes 1 above and below it.
    EXPECT_EQ (undo.paintedOutside ({ 1.5f, 1.0f, 19.0f, 16.0f }), 0);
}

TEST (SmallControls, SkinButtonIsARingWithItsRightHalfFilled)
{
    SkinScope scope (Skin::BLANCO);
    const auto& p = currentPalette();
    SkinButton skin;
    skin.setBounds (0, 0, 24, 24);    // the pictogram box at (5, 5)
    auto picture = Picture::of (skin, 2.0f);
    // The middle of the button is at x 12, so x 15 lies in the filled half and x 9 in the open
    // one. x 5.3 is just inside the left edge of the box, where the ring passes.
    EXPECT_TRUE (sameRgb (picture.at (15, 12), p.c7));
    EXPECT_EQ (picture.at (15, 12).getAlpha(), 255);
    EXPECT_EQ (picture.at (9, 12).getAlpha(), 0) << "the left half is open";
    EXPECT_EQ (picture.at (5.3f, 12).getAlpha() > 0, true) << "the ring";
    EXPECT_EQ (picture.countPainted ({ 0, 0, 4.0f, 24 }), 0) << "no background";

    skin.setState (juce::Button::buttonOver);
    EXPECT_TRUE (sameRgb (Picture::of (skin).at (15, 12), p.c8));
}

TEST (SmallControls, ChipsDrawTheirHouseAndBoxClampedWithLegibleText)
{
    SkinScope scope (Skin::NOCHE);
    const auto& p = currentPalette();

    HouseChip house;
    house.setBounds (0, 0, 24, 18);
    // Beyond the last house, 3. The drawing holds the number in range instead of wrapping round,
    // so the colour of house 0 must not appear.
    house.house = 7;
    auto far = Picture::of (house, 2.0f);
    EXPECT_GT (far.countNear ({ 0, 0, 24, 18 }, getHouseColour (3), 3), 20) << "house 7 reads as house 3";
    EXPECT_EQ (far.countNear ({ 0, 0, 24, 18 }, getHouseColour (0), 3), 0);
    EXPECT_TRUE (sameRgb (far.at (3, 3), p.c4));
    // A point on the outline at the left edge. Smoothing mixes the line with its surroundings
    // there, hence the wide tolerance of 40.
    EXPECT_TRUE (sameRgb (far.at (0.6f, 9), p.c5, 40));
    house.setState (juce::Button::buttonOver);
    EXPECT_TRUE (sameRgb (Picture::of (house, 2.0f).at (0.6f, 9), p.c9, 40));

    // The mark of each house, in its colour.
    for (int h = 0; h < 4; ++h)
    {
        house.house = h;
        // Clears the hover left from the check above before the marks are counted.
        house.setState (juce::Button::buttonNormal);
        EXPECT_GT (Picture::of (house, 2.0f).countNear ({ 6, 3, 12, 12 }, getHouseColour (h), 3), 15) << h;
    }

    // The text colour follows the background: dark text on a light chip, light text on a dark one.
    EXPECT_EQ (ModelChip::textOn (juce::Colour (0xFFF0EEE9)), juce::Colour (0xFF141516));
    EXPECT_EQ (ModelChip::textOn (juce::Colour (0xFF141414)), juce::Colour (0xFFF0EFEA));

    ModelChip model;
    model.setBounds (0, 0, 44, 18);
    // Below the first box, so it is drawn as box 0, in both its colour and its text.
    model.box = -4;
    const auto low = Picture::of (model, 2.0f);
    // x 3 lies before the text area, which starts at 4, so this is the plain chip colour.
    EXPECT_TRUE (sameRgb (low.at (3, 9), getModelColour (0)));
    EXPECT_GT (low.countNear ({ 4, 2, 36, 14 }, ModelChip::textOn (getModelColour (0)), 40), 10) << "the year";

    for (int box : { 5, 8 })
    {
        model.box = box;
        const auto shown = Picture::of (model, 2.0f);
        EXPECT_TRUE (sameRgb (shown.at (3, 9), getModelColour (box)));
        EXPECT_GT (shown.countNear ({ 4, 2, 36, 14 }, ModelChip::textOn (getModelColour (box)), 40), 10) << box;
    }
}
