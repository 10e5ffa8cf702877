/*
 * Shows an undo manager's transactions as a clickable list. Two cached name lists, past and
 * future, feed the row count, the row contents and the current row; reload() is what refreshes
 * them, on a timer and after each jump. A click goes through goTo, which turns the distance from
 * the current row into that many undo or redo calls. Labels and times are not stored apart: they
 * are parsed out of the transaction names that name() builds. The undo manager is held by
 * reference and must outlive the panel.
 */
#include "views/HistoryPanel.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/MarkedText.h"
#include "look/Skins.h"
#include "views/ViewKit.h"

namespace varo::orvata::ui
{

namespace
{
constexpr juce::juce_wchar kSeparator = 0x1f;
constexpr int kRowHeight = 24;
constexpr int kPollMs = 200;

const juce::String kOpened ("OPENED");
const juce::String kNow ("NOW   ");

/** The label and time of steps ahead: dim text drawn toward the fill, still legible. */
juce::Colour aheadText (const Palette& p)
{
    // The alpha is forced to full first, so the 35 percent blend toward c1 starts from an opaque
    // colour.
    return legible::reach (p.c7.withAlpha ((juce::uint8) 255).interpolatedWith (p.c1, 0.35f), p.c1, 3.0f);
}

juce::String steps (int n)
{
    return juce::String (n) + (n == 1 ? " STEP" : " STEPS");
}
} // namespace

//==============================================================================
juce::String HistoryPanel::name (const juce::String& label)
{
    // The label must not contain U+001F itself: labelOf cuts at the first one, and timeOf would
    // start reading inside the label.
    return label + juce::String::charToString (kSeparator) + juce::String (juce::Time::currentTimeMillis());
}

juce::String HistoryPanel::labelOf (const juce::String& transactionName)
{
    const auto label = transactionName.upToFirstOccurrenceOf (juce::String::charToString (kSeparator), false, false);
    return label.isEmpty() ? juce::String ("CHANGE") : label;
}

juce::int64 HistoryPanel::timeOf (const juce::String& transactionName)
{
    const int at = transactionName.indexOfChar (kSeparator);
    if (at < 0)
        return 0;

    // Read by hand: a run of digits too long for 64 bits must not overflow.
    juce::int64 ms = 0;
    // Eighteen digits reach at most 999999999999999999, which fits a signed 64-bit value; a
    // nineteenth digit makes the whole time read as 0. Reading stops at the first non-digit, so
    // "123x" gives 123 and a separator with nothing after it gives 0.
    int digits = 0;
    for (auto p = transactionName.getCharPointer() + (at + 1); p.isDigit(); ++p)
    {
        if (++digits > 18)
            return 0;
        ms = ms * 10 + (*p - '0');
    }
    return ms;
}

juce::String HistoryPanel::timeText (juce::int64 millisSince1970)
{
    if (millisSince1970 <= 0)
        return {};
    // Time::toString leaves the hours unpadded.
    const juce::Time t (millisSince1970);
    return juce::String::formatted ("%02d:%02d:%02d", t.getHours(), t.getMinutes(), t.getSeconds());
}

//==============================================================================
HistoryPanel::HistoryPanel (juce::UndoManager& undoManager) : undo (undoManager)
{
    list.setModel (this);
    list.setRowHeight (kRowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (list);

    close.getProperties().set ("style", "pill");
    close.setTooltip ("Close HISTORY (ESC)");
    close.onClick = [this] {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (close);

    // Without keyboard focus the panel would not be offered the Escape key itself.
    setWantsKeyboardFocus (true);
    reload();
    startTimer (kPollMs);
}

HistoryPanel::~HistoryPanel()
{
    stopTimer();
    // The list is a member and is destroyed after this body, so it is detached first and cannot
    // ask a panel that is being torn down for rows.
    list.setModel (nullptr);
}

void HistoryPanel::reload()
{
    auto done = undo.getUndoDescriptions();
    auto undone = undo.getRedoDescriptions();
    // Leaving early when nothing changed matters at five polls a second: otherwise each poll would
    // scroll back to the current row while the user looks elsewhere in the list. The times inside
    // the names make a new step differ from an older one with the same label.
    if (done == past && undone == future)
        return;

    past = std::move (done);
    future = std::move (undone);
    // The row count is updated before scrolling, as the current row may be new. The repaint is
    // needed because an undo or redo moves a step between the two lists and leaves the count
    // unchanged while rows change their look.
    list.updateContent();
    list.scrollToEnsureRowIsOnscreen (currentRow());
    list.repaint();
}

int HistoryPanel::getNumRows()
{
    // The extra row is the opening state, so the list has a row even with no history.
    return future.size() + past.size() + 1;
}

HistoryPanel::Row HistoryPanel::rowAt (int r) const
{
    // With two steps ahead and three done, rows 0 and 1 are future[1] and future[0], row 2 is
    // past[0] and current, rows 3 and 4 are past[1] and past[2], and row 5 is the opening state.
    // An index outside 0..F + P gives a Row with empty text.
    const int F = future.size(), P = past.size();
    Row row;
    if (r < 0 || r > F + P)
        return row;

    juce::String transaction;
    if (r < F)
    {
        row.kind = Kind::ahead;
        // Reversed, because future starts with the next redo and that step belongs directly above
        // the current row.
        transaction = future[F - 1 - r];
    }
    else if (r < F + P)
    {
        row.kind = r == F ? Kind::current : Kind::behind;
        transaction = past[r - F];
    }
    else
    {
        // With nothing done, the opening row is itself row F, so it is the current one and reads
        // "NOW   OPENED".
        row.kind = r == F ? Kind::current : Kind::opened;
        row.isOpening = true;
    }

    row.text = row.isOpening ? kOpened : labelOf (transaction).toUpperCase();
    row.time = row.isOpening ? juce::String() : timeText (timeOf (transaction));
    if (row.kind == Kind::current)
        row.text = kNow + row.text;
    return row;
}

void HistoryPanel::goTo (int r)
{
    // The distance in rows equals the number of transactions. From current row 2, a click on row 5
    // undoes three times and a click on row 0 redoes twice. A click on the current row changes
    // nothing and sends no status.
    const int F = currentRow();
    juce::String message;
    if (r < F)
    {
        for (int i = 0; i < F - r; ++i)
            undo.redo();
        message = "REDO  |  FORWARD " + steps (F - r);
    }
    else if (r > F)
    {
        for (int i = 0; i < r - F; ++i)
            undo.undo();
        message = "UNDO  |  BACK " + steps (r - F);
    }
    // Refreshed here so the list follows the click without waiting for the next poll.
    reload();
    if (message.isNotEmpty() && onStatus)
        onStatus (message);
}

//==============================================================================
void HistoryPanel::paint (juce::Graphics& g)
{
    const auto& p = currentPalette();
    const auto bounds = getLocalBounds().toFloat();
    const int w = getWidth(), h = getHeight();

    g.setColour (p.c0.withAlpha ((juce::uint8) 0xF5));
    g.fillRoundedRectangle (bounds, 3.0f);
    LookAndFeel::drawPanel (g, bounds, 0.0f, "HISTORY", true);

    g.setColour (dimText (p));
    g.setFont (LookAndFeel::font (12));
    // The text ends at w - 104, twelve pixels short of the CLOSE button at w - 92.
    g.drawText ("CLICK A STEP TO GO THERE", juce::Rectangle<int> (16, h - 36, juce::jmax (0, w - 120), 24),
                juce::Justification::centredLeft, true);
}

bool HistoryPanel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Escape with a modifier is passed on. Plain Escape counts as handled even when no onClose is
    // set.
    if (key.getKeyCode() == juce::KeyPress::escapeKey
        && ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown()))
    {
        if (onClose)
            onClose();
        return true;
    }
    // Everything else goes up, so the editor's undo and redo keys keep working.
    return false;
}

void HistoryPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // The list ends at h - 44, eight pixels above the bottom row with the hint and CLOSE.
    list.setBounds (12, 40, juce::jmax (0, w - 24), juce::jmax (0, h - 84));
    close.setBounds (w - 92, h - 36, 76, 24);
    // The list was first filled before it had a size; the current row is shown once it has.
    list.scrollToEnsureRowIsOnscreen (currentRow());
}

void HistoryPanel::paintListBoxItem (int r, juce::Graphics& g, int rw, int rh, bool)
{
    const auto& p = currentPalette();
    const auto row = rowAt (r);
    const auto box = juce::Rectangle<float> (2.0f, 1.0f, (float) juce::jmax (0, rw - 4), (float) juce::jmax (0, rh - 2));

    if (row.kind == Kind::current)
    {
        g.setColour (p.c9.withAlpha ((juce::uint8) (p.heading ? 0x29 : 0x38)));
        g.fillRoundedRectangle (box, 3.0f);
        g.setColour (p.c9);
        g.fillRect (juce::Rectangle<float> (2.0f, 5.0f, 2.0f, (float) (rh - 10)));
    }

    const auto label = row.kind == Kind::current ? p.c8
                     : row.kind == Kind::ahead   ? aheadText (p)
                                                 : p.c8.withAlpha ((juce::uint8) 0xCC);
    g.setColour (label);
    g.setFont (LookAndFeel::font (13.5f));
    // Labels come from presets and files too, so they may hold house marks.
    drawMarkedText (g, row.text, { 12.0f, 1.0f, (float) juce::jmax (0, rw - 88), (float) juce::jmax (0, rh - 2) },
                    juce::Justification::centredLeft, true);

    // The opening row has no time, nor has a transaction whose name did not come from name().
    if (row.time.isEmpty())
        return;
    g.setColour (row.kind == Kind::ahead ? label : dimText (p));
    g.setFont (LookAndFeel::font (12));
    g.drawText (row.time, juce::Rectangle<int> (10, 1, juce::jmax (0, rw - 20), rh - 2), juce::Justification::centredRight, true);
}

void HistoryPanel::listBoxItemClicked (int r, const juce::MouseEvent& e)
{
    // A popup click belongs to the editor's menus; it must not move the state as well.
    if (! isPopupClick (e))
        goTo (r);
}

void HistoryPanel::timerCallback()
{
    reload();
}

} // namespace varo::orvata::ui
