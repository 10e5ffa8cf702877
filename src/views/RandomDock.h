#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace varo::orvata::ui
{

/** A dock of tickable parts of the sound: a row of part chips, quick buttons that tick a
    prepared set, an optional AMOUNT slider, the action and close buttons, an optional ORIGINAL
    button and a status line along the bottom. The editor opens it as the RANDOM dock (roll the
    ticked parts) and as the RESET dock (put them back to their defaults). The dock knows
    nothing of the sound: it reports the choice through its callbacks, and its owner writes
    `line` after acting. Its ticks and amount survive a close as a short text (`getState`).

    None of its buttons takes the keyboard focus: a click leaves the focus with the dock, so
    Return always rolls and Escape always closes. Message thread only. */
class RandomDock : public juce::Component
{
public:
    /** A part chip: its key (also its caption) and its tooltip. */
    struct Chip
    {
        juce::String key;
        juce::String tip;
    };

    /** A quick button: its caption and the keys it ticks. */
    struct Quick
    {
        juce::String label;
        juce::StringArray keys;
    };

    /** The dock's texts; the default is the RANDOM dock's. */
    struct Words
    {
        juce::String title { "RANDOM" };
        juce::String action { "ROLL" };
        juce::String close { "CLOSE" };
        juce::String actionTip { "ROLL (RETURN): roll again. Every roll is one undo step" };
        juce::String closeTip { "Close RANDOM (ESC; the RANDOM key opens it again)" };
        juce::String hint { "TICK WHAT CHANGES, THEN ROLL" };
        bool showAmount = true;
    };

    /** A text button that holds its part key. */
    class ChipButton : public juce::TextButton
    {
    public:
        explicit ChipButton (const juce::String& partKey) : juce::TextButton (partKey), key (partKey) {}
        juce::String key;
    };

    RandomDock (std::vector<Chip> chips, std::vector<Quick> quicks, const juce::StringArray& initialTicks, Words words);
    ~RandomDock() override;

    /** The ticked keys in chip order and the amount 0..1; never called with no keys. */
    std::function<void (const juce::StringArray&, float)> onRoll;
    std::function<void()> onClose;
    std::function<void()> onOriginal;

    /** The status text along the bottom, written by the owner; the hint shows while empty. */
    juce::String line;

    /** Calls onRoll with the ticked keys and the amount, when any chip is ticked. */
    void roll();

    /** Ticks exactly the chips whose keys are in `keys` (compared exactly). */
    void pick (const juce::StringArray& keys);

    /** Shows the ORIGINAL button when `shown`; it reads BACK TO RANDOM, lit, when `back`. */
    void setOriginal (bool shown, bool back);

    /** The amount as an integer, "|", the ticked keys in chip order one space apart. */
    juce::String getState() const;

    /** Restores a text of getState's form; a text without "|" changes nothing. */
    void setState (const juce::String& text);

    /** The ticked keys in chip order. */
    juce::StringArray tickedKeys() const;

    /** "SUBTLE" below 25, "MILD" below 50, "BOLD" below 80, else "WILD". */
    static juce::String amountWord (int percent);

    const Words& getWords() const noexcept { return words; }
    bool isWide() const noexcept { return wide; }
    int numChips() const noexcept { return (int) chips.size(); }
    ChipButton& chip (int index) { return *chips[(size_t) index]; }
    int numQuicks() const noexcept { return (int) quicks.size(); }
    juce::TextButton& quick (int index) { return *quicks[(size_t) index].first; }
    juce::TextButton& getRollButton() noexcept { return rollButton; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::TextButton& getOriginalButton() noexcept { return originalButton; }
    juce::Slider& getAmount() noexcept { return amount; }

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

private:
    /** Keeps a button from taking the keyboard focus and gives it the look's pill style. */
    void addButton (juce::Button& button);
    void updateRollEnabled();

    std::vector<std::unique_ptr<ChipButton>> chips;
    std::vector<std::pair<std::unique_ptr<juce::TextButton>, juce::StringArray>> quicks;
    juce::TextButton rollButton;
    juce::TextButton closeButton;
    juce::TextButton originalButton;
    juce::Slider amount;
    Words words;
    bool wide = true;
    int originalState = -1;   // shown x 2 + back, as last given to setOriginal

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomDock)
};

} // namespace varo::orvata::ui
