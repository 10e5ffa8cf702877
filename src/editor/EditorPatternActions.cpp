// Pattern actions on the edited pattern: COPY ONTO, CLEAR and BEAT, each one undo step over all
// eight lanes and, for CLEAR and COPY, the bass line.

#include "editor/VaroOrvataEditor.h"

using namespace varo;
using namespace varo::editor;

namespace
{
constexpr float kBeatAmount = 0.5f;

juce::String letter (int pattern)
{
    return orvata::patternLetter (juce::jlimit (0, orvata::kNumPatterns - 1, pattern));
}

void apply (VaroOrvataProcessor& processor, const orvata::State& next, const juce::String& label)
{
    processor.setValues (next, orvata::ui::HistoryPanel::name (label));
}
} // namespace

void VaroOrvataEditor::writeBeat()
{
    const int p = grid.pattern;
    auto next = processor.liveValues();
    orvata::rollPattern (next, p, kBeatAmount, processor.random);
    apply (processor, next, "RANDOM  BEAT " + letter (p));
    say ("BEAT  |  A NEW " + letter (p) + "  |  UNDO TAKES IT BACK");
}

void VaroOrvataEditor::clearPattern()
{
    const int p = juce::jlimit (0, orvata::kNumPatterns - 1, grid.pattern);
    auto next = processor.liveValues();
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
    {
        const auto s = (size_t) orvata::stepsSlot (lane, p);
        next[s] = 0.0f;
        next[s + 1] = 0.0f;
    }
    // The bass line's steps and accents; its slides and notes wait for the next steps drawn.
    const auto bass0 = (size_t) orvata::bassSlot (p);
    next[bass0 + orvata::kBassSteps] = 0.0f;
    next[bass0 + orvata::kBassAccents] = 0.0f;

    apply (processor, next, "CLEAR  " + letter (p));
    say ("CLEAR  |  " + letter (p) + "  |  UNDO TAKES IT BACK");
}

juce::PopupMenu VaroOrvataEditor::buildCopyMenu()
{
    const int h = grid.pattern;
    juce::PopupMenu menu;
    menu.addSectionHeader ("COPY " + letter (h) + " ONTO");
    for (int i = 0; i < orvata::kNumPatterns; ++i)
        if (i != h)
            menu.addItem (i + 1, letter (i));
    return menu;
}

void VaroOrvataEditor::showCopyMenu()
{
    // The source is the pattern edited when the menu opens; the state is read when one is chosen.
    const int source = grid.pattern;
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    buildCopyMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&copyButton),
                                   [self, source] (int id) {
                                       if (self != nullptr)
                                           self->copyOnto (source, id);
                                   });
}

void VaroOrvataEditor::copyOnto (int source, int id)
{
    if (id < 1)
        return;
    const int t = juce::jmin (id, orvata::kNumPatterns) - 1;
    const int s = juce::jlimit (0, orvata::kNumPatterns - 1, source);

    auto next = processor.liveValues();
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
    {
        const auto from = (size_t) orvata::stepsSlot (lane, s);
        const auto to = (size_t) orvata::stepsSlot (lane, t);
        const int steps = orvata::maskOf (next[from]);
        // An accent only counts on a step that plays.
        const int accents = orvata::maskOf (next[from + 1]) & steps;
        next[to] = (float) steps;
        next[to + 1] = (float) accents;
    }
    const auto bassFrom = (size_t) orvata::bassSlot (s), bassTo = (size_t) orvata::bassSlot (t);
    for (size_t k = 0; k < 3 + orvata::kNumBassNoteWords; ++k)
        next[bassTo + k] = next[bassFrom + k];

    const auto arrow = letter (s) + " > " + letter (t);
    apply (processor, next, "COPY  " + arrow);
    say ("COPY  |  " + arrow + "  |  UNDO TAKES IT BACK");
}
