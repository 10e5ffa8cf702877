#include "views/SongView.h"

#include "look/LookAndFeel.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/HistoryPanel.h"
#include "views/ViewKit.h"

namespace varo::orvata::ui
{

namespace
{
constexpr float kNumberStrip = 16.0f; // the number strip's height
constexpr float kFoot = 22.0f;        // below the slot bodies: the summary line and its gap

juce::String slotsWord (int n) { return n == 1 ? " SLOT" : " SLOTS"; }
} // namespace

SongView::SongView (VaroOrvataProcessor& p)
    : processor (p)
{
}

SongView::~SongView() = default;

int SongView::slotAt (juce::Point<float> at) const noexcept
{
    const float sw = (float) getWidth() * 0.03125f;
    return sw > 0.0f ? cutInt (at.x / sw, 0, kNumSongSlots - 1) : 0;
}

int SongView::rowAt (juce::Point<float> at) const noexcept
{
    const float h = (float) getHeight();
    if (at.y < kNumberStrip)
        return (int) Part::Length;
    if (at.y < 0.68f * (h - kFoot))
        return (int) Part::Pattern;
    if (at.y < h - kFoot)
        return (int) Part::Repeats;
    return 0;
}

//==============================================================================
void SongView::change (int slot, Part part, int delta)
{
    const int s = juce::jlimit (0, kNumSongSlots - 1, slot);
    State next = processor.liveValues();

    if (part == Part::Length)
    {
        // A click and a shift-click alike make the clicked slot the song's last.
        processor.setSongLength (s + 1);
        lastStepName.clear();
        if (say)
            say ("SONG  |  " + juce::String (s + 1) + slotsWord (s + 1) + "  |  UNDO TAKES IT BACK");
        return;
    }

    const int at = songSlot (s);
    int p = nearestInt (next[(size_t) at], 0, kNumPatterns - 1);
    int r = nearestInt (next[(size_t) at + 1], 1, 16);
    if (part == Part::Repeats)
        r = juce::jlimit (1, 16, r + delta);
    else
        p = (p + delta + 32) % kNumPatterns;

    // A slot beyond the song's end lengthens the song up to it. The length goes in with the
    // slot's values, so the whole edit is the one step named after the slot.
    if (s >= nearestInt (next[slot::songLength], 1, kNumSongSlots))
        next[slot::songLength] = (float) (s + 1);
    next[(size_t) at] = (float) p;
    next[(size_t) at + 1] = (float) r;

    const auto letter = patternLetter (p);
    lastStepName = HistoryPanel::name ("SONG " + juce::String (s + 1) + "  " + letter + " x " + juce::String (r));
    processor.setValues (next, lastStepName);
    if (say)
        say ("SONG " + juce::String (s + 1) + "  |  " + letter + " x " + juce::String (r));
}

//==============================================================================
void SongView::mouseDown (const juce::MouseEvent& e)
{
    if (isPopupClick (e))
        return;

    const int slot = slotAt (e.position);
    const int row = rowAt (e.position);
    const int delta = e.mods.isShiftDown() ? -1 : 1;

    if (row == (int) Part::Pattern && e.getNumberOfClicks() > 1)
    {
        // The first click of the double-click stepped this pattern on: take that step back,
        // but only that one (a step at its stop made none), then open the pattern.
        if (lastStepName.isNotEmpty() && processor.undoManager.getUndoDescription() == lastStepName)
            processor.undoManager.undo();
        lastStepName.clear();
        if (onOpenPattern)
            onOpenPattern (nearestInt (processor.slotValues[(size_t) songSlot (slot)]->load(), 0, kNumPatterns - 1));
        return;
    }

    if (row != 0)
        change (slot, (Part) row, delta);
}

void SongView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheelDetails)
{
    const int row = rowAt (e.position);
    if (row != (int) Part::Pattern && row != (int) Part::Repeats)
        return;

    // One notch on this platform is 50/256, so a notch is one step; finer wheels gather.
    wheel += 6.0f * wheelDetails.deltaY;
    if (std::abs (wheel) >= 1.0f)
    {
        const int delta = wheel > 0.0f ? 1 : -1;
        wheel = 0.0f;
        change (slotAt (e.position), (Part) row, delta);
    }
}

//==============================================================================
juce::String SongView::summaryLine (const State& state)
{
    const int len = nearestInt (state[slot::songLength], 1, kNumSongSlots);
    int rounds = 0;
    for (int s = 0; s < len; ++s)
        rounds += nearestInt (state[(size_t) songSlot (s) + 1], 1, 16);
    const int steps = rounds * nearestInt (state[slot::length], 1, 16);
    return juce::String (len) + (state[slot::songLength] < 2.0f ? " SLOT, " : " SLOTS, ") + juce::String (rounds)
         + " TIMES ROUND (" + juce::String (steps) + " STEPS), "
         + (isOn (state[slot::songLoop]) ? "THEN FROM THE TOP" : "THEN SILENCE");
}

juce::String SongView::whereLine (const State& state, const View& view)
{
    constexpr int kWide = 1000000; // read as they stand, only kept clear of int's limits
    if (view.running && view.songMode)
    {
        if (view.songEnded)
            return "THE SONG HAS ENDED";
        return "SLOT " + juce::String (view.songSlot + 1) + "  " + patternLetter (view.pattern) + "  "
             + juce::String (view.songRepeat + 1) + " OF "
             + juce::String (nearestInt (state[(size_t) songSlot (view.songSlot) + 1], -kWide, kWide));
    }
    if (nearestInt (state[slot::play], -kWide, kWide) != kPlaySong)
        return "PLAY IS NOT ON SONG: SET PLAY TO SONG TO HEAR IT";
    return {};
}

//==============================================================================
void SongView::paint (juce::Graphics& g)
{
    const auto& pal = currentPalette();
    const State state = processor.liveValues();
    const float w = (float) getWidth(), h = (float) getHeight();
    const int len = nearestInt (state[slot::songLength], 1, kNumSongSlots);
    const bool playing = view.running && view.songMode && ! view.songEnded;
    const int playSlot = playing ? view.songSlot : -1;

    const float sw = w / 32.0f;
    const float bh = juce::jmax (h - 38.0f, 0.0f);
    const float ph = bh * 0.62f;
    const float rem = juce::jmax (bh - ph, 0.0f);
    const auto faint = pal.c6.brighter (0.3f);

    for (int s = 0; s < kNumSongSlots; ++s)
    {
        const int at = songSlot (s);
        const int p = nearestInt (state[(size_t) at], 0, kNumPatterns - 1);
        const int r = nearestInt (state[(size_t) at + 1], 1, 16);
        const bool active = s < len;
        const bool lit = s == playSlot;
        const float x0 = (float) s * sw + 2.0f, w0 = sw - 4.0f;

        g.setFont (LookAndFeel::data (9.0f));
        g.setColour (lit ? pal.c10 : (active ? pal.c7 : pal.c6));
        g.drawText (juce::String (s + 1), juce::Rectangle<float> (x0, 0.0f, w0, 14.0f), juce::Justification::centred, false);

        const juce::Rectangle<float> body (x0, kNumberStrip, w0, bh);
        g.setColour (lit ? pal.c4.brighter (0.12f) : pal.c3);
        g.fillRoundedRectangle (body, 3.0f);
        g.setColour (lit ? pal.c10 : (active ? pal.c2 : pal.c6));
        g.drawRoundedRectangle (body, 3.0f, lit ? 1.4f : 1.0f);

        g.setFont (LookAndFeel::heading (24.0f));
        g.setColour (active ? (lit ? pal.c10 : pal.text.withAlpha ((juce::uint8) 0xE6)) : faint);
        // Centred on the column, in a box as wide as the whole slot and squeezed when even that
        // is too narrow: a text box leaves out a glyph whose advance is wider than the box, and
        // the heading face's D, G and H with their tracking are wider than the column.
        g.drawFittedText (patternLetter (p),
                          juce::Rectangle<float> ((float) s * sw, kNumberStrip, sw, juce::jmax (ph, 0.0f)).toNearestInt(),
                          juce::Justification::centred, 1, 0.7f);

        if (w0 - 8.0f > 0.0f)
        {
            g.setColour (active ? pal.c6 : pal.c6.withAlpha ((juce::uint8) 0x66));
            g.fillRect (x0 + 4.0f, (float) juce::roundToInt (kNumberStrip + ph), w0 - 8.0f, 1.0f);
        }

        g.setFont (LookAndFeel::font (12.0f));
        g.setColour (active ? pal.text.withAlpha ((juce::uint8) 0xBF) : faint);
        g.drawText ("x " + juce::String (r), juce::Rectangle<float> (x0, kNumberStrip + ph, w0, juce::jmax (rem - 8.0f, 0.0f)),
                    juce::Justification::centred, false);

        if (! active)
            continue;

        // One dot a repeat (eight at most); the playing slot fills them as its repeats go by.
        const int n = juce::jmin (r, 8);
        const float gap = juce::jmin ((w0 - 8.0f) / (float) n, 5.0f);
        const float top = kNumberStrip + ph + rem - 7.3f;
        for (int k = 0; k < n; ++k)
        {
            const bool counted = lit && k <= juce::jmin (view.songRepeat, 7);
            g.setColour (counted ? pal.c10 : pal.header.withAlpha ((juce::uint8) 0x99));
            g.fillEllipse (x0 + w0 / 2.0f - (float) (n - 1) * gap / 2.0f + (float) k * gap - 1.3f, top, 2.6f, 2.6f);
        }
    }

    // The song's end: a bar on the right edge of its last slot.
    g.setColour (pal.c10.withAlpha ((juce::uint8) 0xCC));
    g.fillRect ((float) len * sw - 1.0f, kNumberStrip, 2.0f, h - 38.0f);

    const juce::Rectangle<float> foot (0.0f, h - 16.0f, w, juce::jmin (h, 16.0f));
    g.setFont (LookAndFeel::data (9.5f));
    g.setColour (pal.c7);
    g.drawText (summaryLine (state), foot, juce::Justification::centredLeft, false);
    g.drawText (whereLine (state, view), foot, juce::Justification::centredRight, false);
}

} // namespace varo::orvata::ui
