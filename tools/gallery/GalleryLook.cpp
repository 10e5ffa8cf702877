// The look's pictures: the instrument body, every look-and-feel control in its states, the
// fields, menus and tooltips, the panels, the three text styles and the 26 box looks.

#include "Gallery.h"

#include "look/Legible.h"
#include "look/MarkedText.h"
#include "look/Skins.h"
#include "look/Utf8.h"
#include "model/Catalogue.h"

namespace varo::gallery
{
namespace
{

using orvata::LookAndFeel;

// Gap between the edge of a picture and its panel. The panels take it off twice, so a 760 x 440
// page holds a panel of 712 x 392. paintPanels and paintBoxLooks write their own offsets, so a
// change here doesn't move them.
constexpr int kMargin = 24;

// Painted before anything else in each picture, since it covers the whole area given. The painters
// ignore their Shot and name their own size, which has to agree with the page's entry in the table
// at the end.
void body (juce::Graphics& g, int w, int h)
{
    LookAndFeel::drawBackground (g, { 0, 0, w, h });
}

//==============================================================================
void paintBody (juce::Graphics& g, const Shot&)
{
    body (g, 640, 400);
}

//==============================================================================
/** Buttons of every style (rows) in every state (columns). */
void paintButtons (juce::Graphics& g, const Shot&)
{
    constexpr int w = 760, h = 440;
    body (g, w, h);
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin), 0.0f, "01  BUTTONS", true);

    const char* const styles[] = { "pill", "tab", "preset", "icon", "solo", "rec", "light", "roll", "player", "marks" };
    const char* const states[] = { "OFF", "ON", "OVER", "HEARD", "NOT HEARD", "DISABLED" };
    // The grid just fits its panel: the last column ends at 124 + 5 * 102 + 96 = 730, with the
    // panel's edge at 736, and the last row ends at 76 + 9 * 32 + 24 = 388. Another row or column
    // needs a larger page.
    constexpr int x0 = 124, y0 = 76, cellW = 102, rowH = 32;

    for (int c = 0; c < 6; ++c)
        label (g, states[c], { x0 + c * cellW, y0 - 22, 96, 14 }, juce::Justification::centred);

    // The bounds 10 and 6 are typed by hand and must follow the styles and states arrays.
    for (int r = 0; r < 10; ++r)
    {
        const juce::String style (styles[r]);
        const auto y = y0 + r * rowH;
        label (g, style.toUpperCase(), { kMargin + 14, y, 80, 24 });

        for (int c = 0; c < 6; ++c)
        {
            // A new parent and button for each cell, so no state carries over from the one before.
            // The parent is declared first and so outlives the button, which can then detach from
            // it on destruction.
            juce::Component parent;
            // "marks" is no style of the look: it only swaps the caption for the four house marks,
            // and the button goes without a style property.
            const auto caption = style == "marks" ? varo::utf8 ("● ■ ▲ ◆") : style.toUpperCase();
            juce::TextButton button (caption);
            parent.addAndMakeVisible (button);
            button.setBounds (0, 0, 96, 24);

            if (style != "marks")
                button.getProperties().set ("style", style);

            // The two heard columns set the toggle and the property against each other: HEARD is
            // off but heard, NOT HEARD is on but not heard. The other columns leave the property
            // unset, which is a third case and not the same as false.
            button.setToggleState (c == 1 || c == 4, juce::dontSendNotification);
            if (c == 3) button.getProperties().set ("heard", true);
            if (c == 4) button.getProperties().set ("heard", false);
            // Disabling the parent is enough, because a JUCE component counts as enabled only
            // while its parents are.
            parent.setEnabled (c != 5);

            // Hovering is not stored on the button; it is passed at paint time, true for the OVER
            // column alone.
            paintButton (g, button, { x0 + c * cellW, y }, c == 2);
        }
    }
}

//==============================================================================
void setUpRotary (juce::Slider& s, double value)
{
    // Shared by the knobs page and the box looks. Without a text box the knob has the whole of its
    // bounds to draw in.
    s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s.setRange (0.0, 1.0);
    s.setValue (value, juce::dontSendNotification);
}

/** Rotaries, vertical and horizontal sliders with their properties. */
void paintSliders (juce::Graphics& g, const Shot&)
{
    constexpr int w = 760, h = 470;
    body (g, w, h);
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin), 0.0f, "02  KNOBS AND FADERS", true);

    // A negative heard means the knob has no heard value; that is free to use as a marker because
    // the knobs run from 0 to 1. The size is the side of the square in pixels.
    struct Rotary { const char* name; double value; const char* side; bool bipolar; double heard; bool enabled; int size; };
    const Rotary rotaries[] = {
        { "PLAIN 0.3",   0.3, "text",  false, -1.0, true, 64 },
        { "BIPOLAR 0.7", 0.7, "text",  true,  -1.0, true, 64 },
        { "BIPOLAR 0.2", 0.2, "text",  true,  -1.0, true, 64 },
        { "SIDE LIGHT",  0.6, "light", false, -1.0, true, 64 },
        { "SIDE ROLL",   0.6, "roll",  false, -1.0, true, 64 },
        { "HEARD 0.8",   0.4, "text",  false, 0.8,  true, 64 },
        { "DISABLED",    0.6, "text",  false, -1.0, false, 64 },
        { "44 PX: 20",   0.5, "text",  false, -1.0, true, 48 },
    };

    for (int i = 0; i < 8; ++i)
    {
        const auto& r = rotaries[i];
        juce::Slider slider;
        setUpRotary (slider, r.value);
        slider.getProperties().set ("side", r.side);
        slider.getProperties().set ("bipolar", r.bipolar);
        // The property is left off entirely when there is nothing to show. In the one knob that
        // has it, the value stays at 0.4 while 0.8 is heard, so the two can be told apart.
        if (r.heard >= 0.0)
            slider.getProperties().set ("heard", r.heard);
        slider.setEnabled (r.enabled);
        slider.setBounds (0, 0, r.size, r.size);

        const auto x = 50 + i * 86, y = 70;
        // Centres a smaller knob in its 64 pixel cell: a size of 48 moves it (64 - 48) / 2 = 8
        // pixels right and down, and 64 moves it by nothing.
        paintComponent (g, slider, { x + (64 - r.size) / 2, y + (64 - r.size) / 2 });
        label (g, r.name, { x - 10, y + 70, 84, 14 }, juce::Justification::centred);
    }

    struct Fader { const char* name; double value; double heard; bool enabled; };
    const Fader faders[] = { { "LEVEL 0.6", 0.6, -1.0, true }, { "HEARD 0.3", 0.7, 0.3, true }, { "DISABLED", 0.5, -1.0, false } };

    for (int i = 0; i < 3; ++i)
    {
        const auto& f = faders[i];
        juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
        slider.setRange (0.0, 1.0);
        slider.setValue (f.value, juce::dontSendNotification);
        if (f.heard >= 0.0)
            slider.getProperties().set ("heard", f.heard);
        slider.setEnabled (f.enabled);
        slider.setBounds (0, 0, 36, 180);

        const auto x = 60 + i * 90;
        paintComponent (g, slider, { x, 180 });
        // Starting 24 left of the fader centres the 84 wide label on it: -24 + 42 = 18, half of
        // the fader's 36.
        label (g, f.name, { x - 24, 366, 84, 14 }, juce::Justification::centred);
    }

    struct Line { const char* name; double minimum, value; };
    const Line lines[] = { { "0..1 AT 0.6", 0.0, 0.6 }, { "-1..1 AT -0.4", -1.0, -0.4 }, { "-1..1 AT 0.5", -1.0, 0.5 } };

    for (int i = 0; i < 3; ++i)
    {
        const auto& l = lines[i];
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        // The range comes before the value, since a slider clamps to the range it has at that
        // moment: -0.4 would become 0 under the default range and stay there. Over -1..1 it sits
        // at (-0.4 + 1) / 2 = 0.3 of the travel.
        slider.setRange (l.minimum, 1.0);
        slider.setValue (l.value, juce::dontSendNotification);
        slider.setBounds (0, 0, 280, 24);

        const auto y = 200 + i * 60;
        paintComponent (g, slider, { 380, y });
        label (g, l.name, { 380, y + 26, 280, 14 });
    }
}

//==============================================================================
/** Fields, combo boxes, a popup menu and a tooltip. */
void paintFields (juce::Graphics& g, const Shot&)
{
    constexpr int w = 760, h = 420;
    body (g, w, h);
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin), 0.0f, "03  FIELDS AND MENUS", true);

    // The half pixel offsets put the edges on pixel centres, where a one pixel stroke fills one
    // row instead of blurring over two.
    LookAndFeel::drawField (g, { 50.5f, 70.5f, 140.0f, 26.0f }, false);
    label (g, "FIELD", { 50, 100, 140, 14 });
    LookAndFeel::drawField (g, { 210.5f, 70.5f, 140.0f, 26.0f }, true);
    label (g, "FIELD, HIGHLIGHTED", { 210, 100, 140, 14 });

    const char* const boxes[] = { "COMBO", "HEARD", "DISABLED" };
    for (int i = 0; i < 3; ++i)
    {
        juce::ComboBox box;
        box.addItem ("1996 FIRST BOX", 1);
        box.addItem ("2013 THE BEAR", 2);
        // Gives ids 1, 2, 1. Item ids start at 1 because a combo box keeps 0 for nothing selected.
        box.setSelectedId (1 + i % 2, juce::dontSendNotification);
        box.getProperties().set ("heard", i == 1);
        box.setEnabled (i != 2);
        box.setBounds (0, 0, 150, 24);

        const auto x = 50 + i * 170;
        paintComponent (g, box, { x, 140 });
        label (g, boxes[i], { x, 168, 150, 14 });
    }

    // A popup menu as the framework lays it out, drawn by the look.
    auto& lf = look();
    // The seven rows take 6 * 24 + 10 = 154 of the 188 pixels, and the rest is left for the
    // borders. A new row needs more height, or the clip below cuts it.
    const juce::Rectangle<int> menu (50, 200, 260, 188);
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (menu.getPosition());
        g.reduceClipRegion (0, 0, menu.getWidth(), menu.getHeight());   // the menu's window
        lf.drawPopupMenuBackground (g, menu.getWidth(), menu.getHeight());

        const auto border = lf.getPopupMenuBorderSize();
        auto y = border;
        // Each call hands out the next strip and moves y on, so the calls must stay in the order
        // the menu reads from top to bottom.
        const auto row = [&] (int height) { juce::Rectangle<int> r (border, y, menu.getWidth() - 2 * border, height); y += height; return r; };

        lf.drawPopupMenuSectionHeader (g, row (24), "KITS  |  YEMBA");
        // The five flags are separator, active, highlighted, ticked and submenu. The rows show in
        // turn a ticked item, a highlighted one, a disabled one, a separator, one with a submenu
        // and a shortcut, and a plain one.
        lf.drawPopupMenuItem (g, row (24), false, true, false, true, false, "1996 FIRST BOX", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, row (24), false, true, true, false, false, "2013 THE BEAR", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, row (24), false, false, false, false, false, "DISABLED ITEM", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, row (10), true, true, false, false, false, {}, {}, nullptr, nullptr);
        lf.drawPopupMenuItem (g, row (24), false, true, false, false, true, "SAVE KIT...", "Ctrl+S", nullptr, nullptr);
        lf.drawPopupMenuItem (g, row (24), false, true, false, false, false, "MIDI LEARN", {}, nullptr, nullptr);
    }

    const juce::String tip ("THE SCOPES: each drum's last hit, its real waveform after its circuit, drawn as it plays; the hits before fade behind. Click a scope: the drum plays");
    // The page stands in for the screen area the tooltip has to fit. Its text is long on purpose
    // here, to show how the look wraps it.
    const auto bounds = lf.getTooltipBounds (tip, { 340, 200 }, { 0, 0, w, h });
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // drawTooltip gets only a width and a height and draws from the origin, so the origin
        // moves to where the bounds were placed.
        g.setOrigin (bounds.getPosition());
        lf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
    }
}

//==============================================================================
/** Panels with and without badges, active and not, tall and short. */
void paintPanels (juce::Graphics& g, const Shot&)
{
    constexpr int w = 760, h = 460;
    body (g, w, h);

    LookAndFeel::drawPanel (g, juce::Rectangle<int> (24, 24, 350, 130), 0.0f, "01  THE LINE", true);
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (386, 24, 350, 130), 0.0f, "02  THE BASS", false);
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (24, 170, 350, 80), 0.0f, "THE BOXES", true);
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (386, 170, 350, 80), 0.0f, "07", true);
    // As wide as the two columns above with their gap: 350 + 12 + 350 = 712. The caption at 410
    // lies inside this panel, whose bottom is at 436.
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (24, 266, 712, 170), 0.0f,
                            "03  A TITLE FAR TOO LONG FOR THE ROOM A PANEL GIVES ITS NAME, CUT WITH DOTS", true);
    label (g, "130 HIGH, ACTIVE  /  NOT ACTIVE  /  NO BADGE  /  BADGE ONLY  /  170 HIGH, LONG TITLE", { 36, 410, 690, 14 });
}

//==============================================================================
/** The three text styles, house marks inside text, and dim text made legible. */
void paintText (juce::Graphics& g, const Shot&)
{
    constexpr int w = 760, h = 460;
    body (g, w, h);
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin), 0.0f, "04  LETTERING", true);

    const auto& p = orvata::currentPalette();
    auto y = 60.0f;
    // Draws one sample with its name on the left and moves y down by the font's height plus 12.
    // Everything below follows from these steps, so a larger font or another line pushes the rest
    // towards the fixed page bottom.
    const auto line = [&] (const juce::Font& font, const juce::String& text, const juce::String& name)
    {
        g.setColour (p.c8);
        g.setFont (font);
        orvata::drawMarkedText (g, text, { 180.0f, y, 540.0f, font.getHeight() + 4.0f }, juce::Justification::centredLeft, true);
        label (g, name, { 40, (int) y, 130, (int) font.getHeight() + 4 });
        y += font.getHeight() + 12.0f;
    };

    const juce::String sample ("VARO ORVATA  THE LINE 1996 FIRST BOX");
    line (LookAndFeel::font (14.0f), sample, "FONT 14");
    line (LookAndFeel::font (20.0f), sample, "FONT 20");
    line (LookAndFeel::font (28.0f), sample, "FONT 28");
    line (LookAndFeel::heading (10.5f), "THE LINE  THE BOXES  RANDOM", "HEADING 10.5");
    line (LookAndFeel::heading (14.0f), "THE LINE  THE BOXES  RANDOM", "HEADING 14");
    line (LookAndFeel::data (10.0f), "120.0 BPM  16/16  -6.0 DB  0123456789", "DATA 10");
    line (LookAndFeel::data (13.0f), "120.0 BPM  16/16  -6.0 DB  0123456789", "DATA 13");
    line (LookAndFeel::font (14.0f), varo::utf8 ("1 · 2 × 3  Ø Á 90°  lower case too"), "BEYOND ASCII");

    // The houses' census as the lane view shows it: marks drawn as paths inside the text.
    y += 6.0f;
    for (const float size : { 14.0f, 22.0f })
    {
        auto x = 180.0f;
        const auto f = LookAndFeel::font (size);
        g.setFont (f);

        for (int house = 0; house < 4; ++house)
        {
            const auto entry = orvata::getHouseMark (house) + " " + juce::StringArray { "YEMBA", "ZUNTAR", "MAVESSA", "QUELIMAR" }[house]
                             + " " + juce::String (house + 1);
            // Measured with the same font that draws it, marks included, because x advances by
            // this width; two spare pixels keep the end of the text from being cut.
            const auto width = orvata::markedTextWidth (f, entry);
            g.setColour (orvata::getHouseColour (house));
            orvata::drawMarkedText (g, entry, { x, y, width + 2.0f, size + 4.0f }, juce::Justification::centredLeft, false);
            x += width + 24.0f;
        }

        label (g, "MARKS " + juce::String ((int) size), { 40, (int) y, 130, (int) size + 4 });
        y += size + 14.0f;
    }

    // Dim text over the panel fill, as drawn and as made legible.
    g.setFont (LookAndFeel::font (16.0f));
    g.setColour (p.c7);
    g.drawText ("DIM TEXT AS IT IS", juce::Rectangle<float> (180.0f, y, 250.0f, 22.0f), juce::Justification::centredLeft);
    // The contrast asked for is higher on a light palette, 6 against 5. The raw colour stands to
    // the left for comparison.
    g.setColour (varo::legible::reach (p.c7, p.c1, p.light ? 6.0f : 5.0f));
    g.drawText ("DIM TEXT MADE LEGIBLE", juce::Rectangle<float> (430.0f, y, 290.0f, 22.0f), juce::Justification::centredLeft);
    label (g, "CONTRAST", { 40, (int) y, 130, 22 });
}

//==============================================================================
/** Every box look lent to the window: body, panel, buttons and a knob in each. */
void paintBoxLooks (juce::Graphics& g, const Shot&)
{
    // Six columns of 220 by five rows of 140 give 30 places; the page's entry in the table repeats
    // these numbers and must change with them.
    constexpr int tileW = 220, tileH = 140, columns = 6;
    const auto names = orvata::getModelNames();
    int tile = 0;

    for (int box = 0; box < 30; ++box)
    {
        const auto* lent = orvata::boxLook (box);
        // Boxes without a look are passed over before tile is counted, so the wall has no holes.
        // The eighth look drawn has tile 7 and lands in column 1, row 1, at 220, 140.
        if (lent == nullptr)
            continue;

        // The lent look is shared state, so it is set before any drawing in this tile.
        orvata::followedBox() = lent;
        const auto x = (tile % columns) * tileW, y = (tile / columns) * tileH;
        ++tile;

        const juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (x, y);
        g.reduceClipRegion (0, 0, tileW, tileH);

        body (g, tileW, tileH);
        // The number is padded to two digits, so box 7 is titled "07" and its name.
        LookAndFeel::drawPanel (g, juce::Rectangle<int> (16, 8, tileW - 32, tileH - 16), 0.0f,
                                juce::String (box).paddedLeft ('0', 2) + "  " + names[box], true);

        juce::TextButton on ("ON"), off ("OFF");
        on.setToggleState (true, juce::dontSendNotification);
        on.setBounds (0, 0, 56, 22);
        off.setBounds (0, 0, 56, 22);
        paintButton (g, on, { 30, 40 }, false);
        paintButton (g, off, { 30, 70 }, false);

        juce::Slider knob;
        setUpRotary (knob, 0.65);
        knob.setBounds (0, 0, 56, 56);
        paintComponent (g, knob, { 110, 40 });

        // Three swatches straight from the lent look, to compare with what the controls make of
        // it.
        g.setColour (lent->c10);
        g.fillRect (172, 48, 14, 14);
        g.setColour (lent->c9);
        g.fillRect (172, 66, 14, 14);
        g.setColour (lent->c11);
        g.fillRect (172, 84, 14, 14);
    }

    // Gives the window back its skin; otherwise whatever is painted next would still wear the last
    // box's look.
    orvata::followedBox() = nullptr;
}

const Family family ("look", []
{
    return std::vector<Page> {
        { "body", 640, 400, paintBody },
        { "buttons", 760, 440, paintButtons },
        { "sliders", 760, 470, paintSliders },
        { "fields", 760, 420, paintFields },
        { "panels", 760, 460, paintPanels },
        { "text", 760, 460, paintText },
        { "box-looks", 220 * 6, 140 * 5, paintBoxLooks, false },
    };
});

} // namespace
} // namespace varo::gallery
