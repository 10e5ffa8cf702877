// The small controls: the header's icon keys and skin key in every state, the lane strips'
// house chips and the box chips of all 30 boxes.

#include "Gallery.h"

#include "model/Catalogue.h"
#include "views/HeaderKeys.h"
#include "views/LaneChips.h"

namespace varo::gallery
{
namespace
{

using orvata::LookAndFeel;
namespace ui = orvata::ui;

constexpr int kMargin = 24;

/** A button as it shows in one state: a parent to disable it, the state set by hand. */
void paintInState (juce::Graphics& g, juce::Button& button, juce::Point<int> at, juce::Button::ButtonState state,
                   bool on, bool enabled)
{
    // Lives only for this call and does not own the button; its destructor detaches it. Disabling
    // the parent greys the button without touching the button's own enabled flag.
    juce::Component parent;
    parent.addAndMakeVisible (button);
    parent.setEnabled (enabled);
    button.setToggleState (on, juce::dontSendNotification);
    // Set last, because a JUCE button works out its state afresh from the mouse when it is shown
    // or its enablement changes, which would undo an earlier setting.
    button.setState (state);
    paintComponent (g, button, at);
}

/** Every key (columns) in every state (rows). */
void paintKeys (juce::Graphics& g, const Shot&)
{
    // Has to agree with the size given for this page in the family below, which decides how large
    // the image is.
    constexpr int w = 620, h = 330;
    LookAndFeel::drawBackground (g, { 0, 0, w, h });
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin), 0.0f, "01  KEYS", true);

    struct State { const char* name; juce::Button::ButtonState state; bool on, enabled; };
    const State states[] = {
        { "OFF", juce::Button::buttonNormal, false, true },
        { "OVER", juce::Button::buttonOver, false, true },
        { "DOWN", juce::Button::buttonDown, false, true },
        { "ON", juce::Button::buttonNormal, true, true },
        { "ON, OVER", juce::Button::buttonOver, true, true },
        { "DISABLED", juce::Button::buttonNormal, false, false },
        { "DISABLED ON", juce::Button::buttonNormal, true, false },
    };
    // Captions are matched to ui::headerKeys() by index alone, so a change of order there has to
    // be repeated here.
    const char* const names[] = { "RANDOM", "UNDO", "REDO", "HISTORY", "RESET", "MIDI", "PAD", "BOXES", "OUTS" };
    // A 32 wide key in a 44 wide cell leaves a gap of 12. The seventh row starts at 80 + 6 * 30 =
    // 260 and ends at 284, inside the panel's lower edge at 306.
    constexpr int x0 = 130, y0 = 80, cellW = 44, rowH = 30;

    // Starting 6 to the left centres the 44 wide caption over the 32 wide key: -6 + 22 = 16. The
    // tenth column is the skin key, which has no entry in names.
    for (int c = 0; c < 10; ++c)
        label (g, c < 9 ? names[c] : "SKIN", { x0 + c * cellW - 6, y0 - 22, cellW, 14 }, juce::Justification::centred);

    for (int r = 0; r < 7; ++r)
    {
        const auto y = y0 + r * rowH;
        label (g, states[r].name, { kMargin + 14, y, 90, 24 });
        for (int c = 0; c < 9; ++c)
        {
            // A new key for each cell, so no toggle or mouse state carries over from the row
            // above.
            auto key = ui::makeHeaderKey (ui::headerKeys()[c]);
            key->setBounds (0, 0, 32, 24);
            paintInState (g, *key, { x0 + c * cellW, y }, states[r].state, states[r].on, states[r].enabled);
        }
        ui::SkinButton skin;
        skin.setBounds (0, 0, 24, 24);
        // The skin key is 24 wide, so 4 more to the right centres it where a 32 wide key would
        // sit.
        paintInState (g, skin, { x0 + 9 * cellW + 4, y }, states[r].state, states[r].on, states[r].enabled);
    }
}

/** The house chips, plain and under the mouse, and the box chip of every box. */
void paintChips (juce::Graphics& g, const Shot&)
{
    constexpr int w = 760, h = 300;
    LookAndFeel::drawBackground (g, { 0, 0, w, h });
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin), 0.0f, "02  CHIPS", true);

    label (g, "HOUSE", { kMargin + 14, 70, 80, 18 });
    label (g, "OVER", { kMargin + 14, 96, 80, 18 });
    for (int house = 0; house < 5; ++house)
        for (int over = 0; over < 2; ++over)
        {
            ui::HouseChip chip;
            chip.house = house == 4 ? 7 : house;    // 7 shows as the last house
            chip.setBounds (0, 0, 20, 18);
            // The row step of 26 matches the HOUSE and OVER captions at 70 and 96.
            paintInState (g, chip, { 130 + house * 30, 70 + over * 26 }, over == 1 ? juce::Button::buttonOver : juce::Button::buttonNormal, false, true);
        }

    const auto names = orvata::getModelNames();
    for (int box = 0; box < orvata::kNumBoxes; ++box)
    {
        // Ten boxes to a row: box 27 falls in row 2, column 7, so its chip is at x = 50 + 7 * 68 =
        // 526 and y = 140 + 2 * 40 = 220. A fourth row would start at 260, on top of the caption
        // at the bottom.
        const int row = box / 10, column = box % 10;
        const int x = 50 + column * 68, y = 140 + row * 40;
        ui::ModelChip chip;
        chip.box = box;
        chip.setBounds (0, 0, 40, 18);
        // Box 12 alone gets the hovered state; the caption below names it, so the two change
        // together.
        paintInState (g, chip, { x, y }, box == 12 ? juce::Button::buttonOver : juce::Button::buttonNormal, false, true);
        label (g, juce::String (box), { x + 44, y, 20, 18 });
    }
    label (g, "BOX 12 UNDER THE MOUSE", { 50, 260, 300, 14 });
}

const Family family ("controls", []
{
    return std::vector<Page> {
        { "keys", 620, 330, paintKeys },
        { "chips", 760, 300, paintChips },
    };
});

} // namespace
} // namespace varo::gallery
