/*
 * Builds, lays out and draws a panel of toggle chips with an amount slider, and hands the ticked
 * keys and the amount to its owner through callbacks. The chips' toggle states are the one store
 * of the choice: tickedKeys reads them, pick writes them, and roll, getState and the roll button's
 * enabled state derive from them. Ticks set in code send no notification, so pick refreshes the
 * button and the painting itself. resized places the children and sets `wide`; paint hangs its
 * captions on those positions, so the layout has to be up to date before it runs.
 */
#include "views/RandomDock.h"

#include "io/Numbers.h"
#include "look/FontCompat.h"
#include "look/LookAndFeel.h"
#include "look/Skins.h"
#include "views/ViewKit.h"

#include <cmath>

namespace varo::orvata::ui
{

namespace
{
constexpr int kDefaultAmount = 60;
constexpr int kMargin = 16;
constexpr int kTitleStrip = 38;
constexpr int kRowHeight = 24;
constexpr int kGap = 6;
constexpr int kChipPitch = 78;       // the narrowest chip and its gap
// From this width on the slider gets its AMOUNT caption and the quick buttons a larger minimum
// width.
constexpr int kWideFrom = 540;

} // namespace

//==============================================================================
RandomDock::RandomDock (std::vector<Chip> chipList, std::vector<Quick> quickList,
                        const juce::StringArray& initialTicks, Words dockWords)
    : words (std::move (dockWords))
{
    setWantsKeyboardFocus (true);

    // The chips are built before the quick buttons, whose tooltips compare their key count with
    // chips.size().
    for (const auto& c : chipList)
    {
        auto button = std::make_unique<ChipButton> (c.key);
        button->setTooltip (c.tip);
        button->setClickingTogglesState (true);
        // The button has already toggled when onClick runs, so the ticks read from here on are the
        // new ones.
        button->onClick = [this] {
            updateRollEnabled();
            repaint();
        };
        addButton (*button);
        // Moving the pointer leaves the button at its address, so the child pointer taken by
        // addButton stays valid.
        chips.push_back (std::move (button));
    }

    for (const auto& q : quickList)
    {
        auto button = std::make_unique<juce::TextButton> (q.label);
        button->setTooltip ("Tick " + (q.keys.size() == (int) chips.size() ? juce::String ("everything")
                                                                              : q.keys.joinIntoString (", ")));
        // The handler holds its own copy of the keys, because quickList is gone once the
        // constructor returns.
        const auto keys = q.keys;
        button->onClick = [this, keys] { pick (keys); };
        addButton (*button);
        quicks.emplace_back (std::move (button), q.keys);
    }

    amount.setSliderStyle (juce::Slider::LinearHorizontal);
    amount.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    amount.setRange (0.0, 100.0, 1.0);
    amount.setValue (kDefaultAmount, juce::dontSendNotification);
    amount.setDoubleClickReturnValue (true, kDefaultAmount);
    amount.setTooltip ("AMOUNT: subtle (a nudge from where it is) .. wild (anything goes). Double-click = 60%");
    amount.setWantsKeyboardFocus (false);
    amount.onValueChange = [this] { repaint(); };
    addChildComponent (amount);
    // A hidden slider still has its value, which goes into onRoll and getState all the same.
    amount.setVisible (words.showAmount);

    rollButton.setButtonText (words.action);
    rollButton.setTooltip (words.actionTip);
    rollButton.setToggleState (true, juce::dontSendNotification);   // drawn lit
    rollButton.onClick = [this] { roll(); };
    closeButton.setButtonText (words.close);
    closeButton.setTooltip (words.closeTip);
    closeButton.onClick = [this] {
        if (onClose)
            onClose();
    };
    addButton (rollButton);
    addButton (closeButton);

    originalButton.onClick = [this] {
        if (onOriginal)
            onOriginal();
    };
    addButton (originalButton);
    // Hiding comes after addButton, which makes the button visible.
    originalButton.setVisible (false);

    // originalState starts at -1, which equals no code, so this first call passes the early return
    // and sets the caption and tooltip.
    setOriginal (false, false);
    pick (initialTicks);
}

RandomDock::~RandomDock() = default;

void RandomDock::addButton (juce::Button& button)
{
    // A focused button would take Return and Space for itself.
    button.setWantsKeyboardFocus (false);
    button.getProperties().set ("style", "pill");
    addAndMakeVisible (button);
}

//==============================================================================
juce::StringArray RandomDock::tickedKeys() const
{
    juce::StringArray keys;
    for (const auto& c : chips)
        if (c->getToggleState())
            keys.add (c->key);
    return keys;
}

void RandomDock::updateRollEnabled()
{
    rollButton.setEnabled (! tickedKeys().isEmpty());
}

void RandomDock::roll()
{
    // The Return key gets here without passing through the button, so the button being disabled
    // does not cover that path and the empty check is needed. An amount of 60 is reported as 0.6.
    const auto keys = tickedKeys();
    if (keys.isEmpty() || ! onRoll)
        return;
    onRoll (keys, (float) amount.getValue() / 100.0f);
}

void RandomDock::pick (const juce::StringArray& keys)
{
    for (auto& c : chips)
        c->setToggleState (keys.contains (c->key), juce::dontSendNotification);
    updateRollEnabled();
    repaint();
}

void RandomDock::setOriginal (bool shown, bool back)
{
    // The two flags become one number from 0 to 3: shown with back gives 2 + 1 = 3. Repeating the
    // last pair returns before any layout or repaint.
    const int code = (shown ? 2 : 0) + (back ? 1 : 0);
    if (code == originalState)
        return;
    originalState = code;

    originalButton.setVisible (shown);
    originalButton.setButtonText (back ? "BACK TO RANDOM" : "ORIGINAL");
    originalButton.setToggleState (back, juce::dontSendNotification);
    originalButton.setTooltip (back ? "BACK TO RANDOM: the last roll again (one undo step)"
                                    : "ORIGINAL: the sound you had before you rolled (one undo step). Click again: back to the roll");
    // The button's width follows its toggle state and the status line ends at its left edge, so
    // layout and painting come after both are set.
    resized();
    repaint();
}

juce::String RandomDock::getState() const
{
    // An amount of 60 with the chips A and B ticked gives "60|A B". setState splits at the spaces,
    // so a key has to be free of them to come back whole.
    return juce::String ((int) amount.getValue()) + "|" + tickedKeys().joinIntoString (" ");
}

void RandomDock::setState (const juce::String& text)
{
    if (! text.containsChar ('|'))
        return;
    // The number the amount starts with; a long run of digits is just large.
    const auto read = leadingNumberOf (text.upToFirstOccurrenceOf ("|", false, false), 0.0);
    // A value of 73.9 becomes 73 and 140 becomes 100.
    const auto percent = (int) juce::jlimit (0.0, 100.0, std::trunc (read));
    amount.setValue ((double) percent, juce::dontSendNotification);
    // pick replaces the whole selection: nothing after the bar clears every tick, and a token that
    // matches no chip has no effect.
    pick (juce::StringArray::fromTokens (text.fromFirstOccurrenceOf ("|", false, false), " ", ""));
}

juce::String RandomDock::amountWord (int percent)
{
    return percent < 25 ? "SUBTLE" : percent < 50 ? "MILD" : percent < 80 ? "BOLD" : "WILD";
}

//==============================================================================
bool RandomDock::keyPressed (const juce::KeyPress& key)
{
    // Combinations with a modifier are left unhandled, so they can travel on to the parent
    // components.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        if (onClose)
            onClose();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        // Return counts as handled even when nothing is ticked and roll does nothing.
        roll();
        return true;
    }
    return false;
}

void RandomDock::resized()
{
    const int W = getWidth(), H = getHeight();
    const int inner = juce::jmax (0, W - 2 * kMargin);
    auto area = juce::Rectangle<int> (kMargin, 0, inner, H).withTrimmedTop (kTitleStrip);

    const int n = (int) chips.size();
    // As many columns as fit, but no more than there are chips and at least one, which also keeps
    // the divisions below valid for an empty dock. At a width of 540, inner is 508 and 514 / 78
    // gives 6 columns; the cells are then (514 - 36) / 6 = 79 wide, and 14 chips take 3 rows.
    const int columns = juce::jlimit (1, juce::jmax (1, n), (inner + kGap) / kChipPitch);
    const int rows = (n + columns - 1) / columns;
    const int cell = (inner + kGap - kGap * columns) / columns;
    for (int row = 0; row < rows; ++row)
    {
        auto strip = area.removeFromTop (kRowHeight);
        for (int column = 0; column < columns && row * columns + column < n; ++column)
        {
            chips[(size_t) (row * columns + column)]->setBounds (strip.removeFromLeft (cell));
            strip.removeFromLeft (kGap);
        }
        area.removeFromTop (kGap);
    }

    area.removeFromTop (4);
    auto quickRow = area.removeFromTop (kRowHeight);
    const int narrowest = W >= kWideFrom ? 66 : 56;
    const auto captionFont = LookAndFeel::font (12.5f);
    for (auto& [button, keys] : quicks)
    {
        const int w = juce::jmax (narrowest, (int) compat::getStringWidth (captionFont, button->getButtonText()) + 22);
        button->setBounds (quickRow.removeFromLeft (w));
        quickRow.removeFromLeft (kGap);
    }

    wide = W >= kWideFrom;
    // The slider follows the last quick button. When wide, 70 units are left for the caption that
    // paint draws before it; the width limit leaves room for the amount's word and percentage
    // after it.
    const int sliderX = quickRow.getX() + (wide ? 70 : 4);
    amount.setBounds (sliderX, quickRow.getY(), juce::jmax (0, juce::jmin (160, W - sliderX - 96)), quickRow.getHeight());

    // Filled from the right, so the roll button keeps its place whatever the width of the original
    // button, which grows for its longer lit caption.
    auto bottom = juce::Rectangle<int> (kMargin, H - 36, inner, kRowHeight);
    rollButton.setBounds (bottom.removeFromRight (88));
    bottom.removeFromRight (kGap);
    closeButton.setBounds (bottom.removeFromRight (76));
    bottom.removeFromRight (kGap);
    originalButton.setBounds (bottom.removeFromRight (originalButton.getToggleState() ? 128 : 92));
}

void RandomDock::paint (juce::Graphics& g)
{
    const auto& p = currentPalette();
    const int H = getHeight();

    g.setColour (p.c0.withAlpha ((juce::uint8) 0xF0));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    LookAndFeel::drawPanel (g, getLocalBounds().toFloat(), 0.0f, words.title, true);

    const auto captionFont = LookAndFeel::font (12.5f);
    if (words.showAmount)
    {
        const auto s = amount.getBounds();
        g.setFont (captionFont);
        if (wide)
        {
            g.setColour (dimText (p));
            g.drawText ("AMOUNT", s.getX() - 64, s.getY(), 58, s.getHeight(), juce::Justification::centredRight, false);
        }
        const int percent = (int) amount.getValue();
        g.setColour (p.c8);
        g.drawText (amountWord (percent) + "  " + juce::String (percent) + "%", s.getRight() + 8, s.getY(), 90, s.getHeight(),
                    juce::Justification::centredLeft, false);
    }

    const bool hasLine = line.isNotEmpty();
    // The status text ends 12 units before the leftmost visible button: it starts at 16 and is
    // left - 28 wide.
    const int left = originalButton.isVisible() ? originalButton.getX() : closeButton.getX();
    g.setColour (hasLine ? p.c8.withAlpha ((juce::uint8) 0xCC) : dimText (p));
    g.setFont (LookAndFeel::font (13.0f));
    g.drawText (hasLine ? line : words.hint, kMargin, H - 36, left - 28, kRowHeight, juce::Justification::centredLeft, true);
}

} // namespace varo::orvata::ui
