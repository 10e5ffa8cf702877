// The undo history panel: a busy history with steps undone, an empty one, and one scrolled to
// a current step far down its list.

#include "Gallery.h"

#include "look/Utf8.h"
#include "views/HistoryPanel.h"

namespace varo::gallery
{
namespace
{

using orvata::ui::HistoryPanel;

/** An undo manager over one value, with a step per label and the last `undone` steps undone. */
struct History
{
    juce::UndoManager undo;
    juce::ValueTree tree { "STEPS" };

    History (const juce::StringArray& labels, int undone)
    {
        int v = 0;
        for (const auto& l : labels)
        {
            undo.beginNewTransaction (HistoryPanel::name (l));
            tree.setProperty ("v", ++v, &undo);
        }
        for (int i = 0; i < undone; ++i)
            undo.undo();
    }
};

juce::StringArray busyLabels()
{
    return { "PRESET  HOUSE KIT", "PAINT  KICK  A 5", "PAINT  SNARE  A 9", "KICK TUNE",
             "RANDOM  KICK SNARE HATS", varo::utf8 ("LANE 3  ● YEMBA CLAP  1996"), "SONG  8 SLOTS", "",
             "BASS  A 3  C2  SLIDE", "A LABEL FAR TOO LONG FOR ITS ROW, SO IT ENDS IN AN ELLIPSIS",
             "RESET  KICK SNARE", "THREE HOUSES" };
}

void paintPanel (juce::Graphics& g, juce::UndoManager& undo)
{
    orvata::LookAndFeel::drawBackground (g, { 0, 0, 368, 448 });
    HistoryPanel panel (undo);
    panel.setBounds (0, 0, 320, 400);
    paintComponent (g, panel, { 24, 24 });
}

void paintBusy (juce::Graphics& g, const Shot&)
{
    History h (busyLabels(), 3);
    paintPanel (g, h.undo);
}

void paintEmpty (juce::Graphics& g, const Shot&)
{
    History h ({}, 0);
    paintPanel (g, h.undo);
}

void paintScrolled (juce::Graphics& g, const Shot&)
{
    juce::StringArray labels;
    for (int i = 1; i <= 40; ++i)
        labels.add ("PAINT  KICK  A " + juce::String (1 + i % 16));
    History h (labels, 30);
    paintPanel (g, h.undo);
}

const Family family ("history", []
{
    return std::vector<Page> {
        { "busy", 368, 448, paintBusy },
        { "empty", 368, 448, paintEmpty },
        { "scrolled", 368, 448, paintScrolled },
    };
});

} // namespace
} // namespace varo::gallery
