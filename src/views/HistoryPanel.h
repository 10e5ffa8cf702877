#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace varo::orvata::ui
{

/** The undo history. Every undo transaction of the instrument is named here (a label, the
    unit separator U+001F, the time in milliseconds since 1970), so that the history can show
    its label and time, and two steps with the same label stay apart.

    The panel lists the undo manager's transactions newest at the top: the steps ahead (that
    redo brings back), the current state, the steps behind, and at the bottom the state before
    the oldest step still kept ("OPENED"). A click on a row undoes or redoes as many steps as
    it takes to get there. It polls the undo manager every 200 ms rather than listening, so
    edits made anywhere show within that time. Message thread only. */
class HistoryPanel : public juce::Component,
                     private juce::ListBoxModel,
                     private juce::Timer
{
public:
    /** The label, the unit separator U+001F, then the current time in milliseconds since 1970. */
    static juce::String name (const juce::String& label);

    /** The label of a transaction name: the text before the first U+001F (all of it when there
        is none); "CHANGE" when that is empty. */
    static juce::String labelOf (const juce::String& transactionName);

    /** The time of a transaction name in milliseconds since 1970: the leading digits after the
        first U+001F; 0 when there are none or they do not read as a time. */
    static juce::int64 timeOf (const juce::String& transactionName);

    /** A time of day as the rows show it, "HH:MM:SS" in local time; empty for 0 or less. */
    static juce::String timeText (juce::int64 millisSince1970);

    explicit HistoryPanel (juce::UndoManager& undoManager);
    ~HistoryPanel() override;

    /** Asked to close the panel (Escape, CLOSE); the owner closes it later, never inside the
        call. */
    std::function<void()> onClose;

    /** Told what a click on a row did ("UNDO  |  BACK 3 STEPS"). */
    std::function<void (const juce::String&)> onStatus;

    /** Re-reads the undo manager; when anything changed, refreshes the list and scrolls the
        current row into view. */
    void reload();

    /** Rows: the steps ahead, the current row (at index `currentRow`), the steps behind, the
        opening state. */
    int getNumRows() override;
    int currentRow() const noexcept { return future.size(); }

    enum class Kind { ahead, current, behind, opened };

    /** What row r shows: its text (the label in capitals, "NOW   " before it on the current
        row), its time text and kind. The opening row's kind is `current` while nothing is done. */
    struct Row
    {
        juce::String text, time;
        Kind kind = Kind::opened;
        bool isOpening = false;
    };
    Row rowAt (int row) const;

    /** What a click on row r does: redoes or undoes up to it and tells onStatus. */
    void goTo (int row);

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    juce::ListBox& getList() noexcept { return list; }
    juce::TextButton& getCloseButton() noexcept { return close; }

private:
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
    void timerCallback() override;

    juce::UndoManager& undo;
    juce::ListBox list;
    juce::TextButton close { "CLOSE" };
    juce::StringArray past;     // done transactions, newest first
    juce::StringArray future;   // undone transactions, the next redo first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryPanel)
};

} // namespace varo::orvata::ui
