/*
 * Draws and edits the sixteen bass steps of one pattern as a lane where height is pitch. stepAt
 * and noteAt turn pointer positions into a step and a note, and edits are written through
 * processor.paintBass. The lane keeps no copy of the line: it reads processor.liveValues() again
 * for each edit and repaint, and holds only gesture state such as dragStep, which a plain press
 * sets and the release clears. A step's value is 0 for off, 1 for on and 2 for accented. Gestures
 * call openStep before their first write; a drag continues without another call.
 */
#include "views/BassLane.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "model/BassLine.h"
#include "model/Catalogue.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/StepCells.h"
#include "views/ViewKit.h"

namespace varo::orvata::ui
{

namespace
{
constexpr float kTop = 6.0f; // the height of note 24; note 0 sits the note span below it

// Starts at 1 because a popup menu reports 0 when it is dismissed without a choice. The ids must
// stay contiguous: menuChosen accepts the range kOff to kOctaveDown and uses the id as an index
// into words.
enum MenuItem : int
{
    kOff = 1,
    kAccent,
    kSlide,
    kOctaveUp,
    kOctaveDown
};
} // namespace

BassLane::BassLane (VaroOrvataProcessor& p)
    : processor (p)
{
}

BassLane::~BassLane() = default;

juce::String BassLane::tooltipText()
{
    // Alt-click is often taken by the window manager here: the menu offers the slide as well.
    return "THE BASS's line for the pattern you edit. CLICK at a height: that step plays that note (low at the "
           "bottom, two octaves up the top). DRAG up and down to move it, across to draw the line. SHIFT-CLICK: "
           "ACCENT. ALT-CLICK: SLIDE into the next step. RIGHT-CLICK or CTRL-CLICK: a menu with both and the "
           "octaves. DOUBLE-CLICK: OFF";
}

//==============================================================================
float BassLane::stepWidth() const noexcept { return (float) (getWidth() - kLabelWidth) / 16.0f; }
// Leaves 6 px above and below. A height of 60 gives a span of 48, so 2 px a semitone: note 24 lies
// at 6, note 12 at 30 and note 0 at 54. Under 12 px the span is 0 rather than negative.
float BassLane::noteSpan() const noexcept { return juce::jmax ((float) getHeight() - 12.0f, 0.0f); }
float BassLane::noteY (int note) const noexcept { return kTop + noteSpan() - (float) note * noteSpan() / 24.0f; }

int BassLane::stepAt (float x) const noexcept
{
    // A lane no wider than its label has no columns; the test avoids dividing by a zero or
    // negative width and answers step 0.
    const float cw = stepWidth();
    return cw > 0.0f ? cutInt ((x - (float) kLabelWidth) / cw, 0, 15) : 0;
}

// The inverse of noteY: at a height of 60, y 30 gives t = 0.5 and note 12. Positions beyond either
// end give the extreme note, so a drag may leave the lane. The divisor is at least 1, for a lane
// too low to have a span.
int BassLane::noteAt (float y) const noexcept
{
    const float t = (y - kTop) / juce::jmax (noteSpan(), 1.0f);
    if (t < 0.0f)
        return 24;
    if (t > 1.0f)
        return 0;
    return nearestInt ((1.0f - t) * 24.0f, 0, 24);
}

juce::String BassLane::shortLabel (int step) const
{
    return patternLetter (pattern) + juce::String (step + 1);
}

//==============================================================================
void BassLane::put (int step, int note, bool audition)
{
    const int s = juce::jlimit (0, 15, step);
    const int n = juce::jlimit (0, 24, note);
    const State state = processor.liveValues();
    const auto b = bassStep (state, pattern, s);

    // Moving a note keeps its slide and accent: a value of 2 stays 2, and only an off step, 0, is
    // raised to 1.
    processor.paintBass (pattern, s, juce::jmax (b.value, 1), n, b.slide);
    lastNote = n;

    // Stored notes are offsets from 0 to 24 above the bass's low note, which is added only for the
    // sound and the readout. While the engine runs, nothing is auditioned.
    const int sounding = n + bassLowNote (state);
    if (audition && ! processor.engine.isRunning())
        processor.auditionBass (juce::jlimit (0, 127, sounding));
    if (say)
        say ("BASS  " + shortLabel (s) + "  " + bassNoteName (sounding));
    repaint();
}

juce::PopupMenu BassLane::menuFor (int step) const
{
    const auto b = bassStep (processor.liveValues(), pattern, step);
    const bool on = b.value > 0;

    juce::PopupMenu menu;
    menu.addSectionHeader ("BASS  " + shortLabel (juce::jlimit (0, 15, step)));
    menu.addItem (kOff, "OFF", on, false);
    menu.addItem (kAccent, "ACCENT", true, b.value == 2);
    menu.addItem (kSlide, "SLIDE INTO THE NEXT", true, b.slide);
    // A shifted note must stay within 0 to 24: 12 may still go up, to 24, while 13 would reach 25,
    // and going down needs at least 12.
    menu.addItem (kOctaveUp, "AN OCTAVE UP", on && b.note < 13, false);
    menu.addItem (kOctaveDown, "AN OCTAVE DOWN", on && b.note >= 12, false);
    return menu;
}

void BassLane::menuChosen (int id, int step, int valueAtClick)
{
    if (id < kOff || id > kOctaveDown)
        return;

    const int s = juce::jlimit (0, 15, step);
    // On, off and accent follow the value captured when the menu opened, while note and slide are
    // read now. ACCENT takes 2 back to 1 and turns 0 or 1 into 2, so it also switches on a step
    // that was off, as SLIDE does.
    const int v = juce::jlimit (0, 2, valueAtClick);
    const auto b = bassStep (processor.liveValues(), pattern, s);
    openStep (processor, "BASS  " + shortLabel (s) + "  " + words[id]);

    switch (id)
    {
        case kOff:        processor.paintBass (pattern, s, 0, b.note, false); break;
        case kAccent:     processor.paintBass (pattern, s, v == 2 ? 1 : 2, b.note, b.slide); break;
        case kSlide:      processor.paintBass (pattern, s, juce::jmax (v, 1), b.note, ! b.slide); break;
        case kOctaveUp:   processor.paintBass (pattern, s, v, b.note + 12, b.slide); break;
        case kOctaveDown: processor.paintBass (pattern, s, v, b.note - 12, b.slide); break;
        default: break;
    }
    repaint();
}

//==============================================================================
void BassLane::mouseMove (const juce::MouseEvent& e)
{
    // -1 stands for the label, where no step is under the pointer.
    const int now = e.position.x < (float) kLabelWidth ? -1 : stepAt (e.position.x);
    if (now != hoverStep)
    {
        hoverStep = now;
        repaint();
    }
}

void BassLane::mouseExit (const juce::MouseEvent&)
{
    hoverStep = -1;
    repaint();
}

void BassLane::mouseDown (const juce::MouseEvent& e)
{
    // Cleared first, so that a press on the label, a menu click or a modifier click leaves no drag
    // for mouseDrag to continue.
    dragStep = -1;
    if (e.position.x < (float) kLabelWidth)
        return;

    const int s = stepAt (e.position.x);
    const auto b = bassStep (processor.liveValues(), pattern, s);

    if (isPopupClick (e))
    {
        // The choice applies to the step as it was at the click, whatever changed meanwhile.
        juce::Component::SafePointer<BassLane> safe (this);
        menuFor (s).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                                   [safe, s, v = b.value] (int result) {
                                       if (result == 0 || safe == nullptr)
                                           return;
                                       safe->menuChosen (result, s, v);
                                   });
        return;
    }

    const bool shift = e.mods.isShiftDown();
    if (shift || e.mods.isAltDown())
    {
        // Shift wins over Alt. An off step comes on at the height clicked.
        openStep (processor, "BASS  " + shortLabel (s) + (shift ? "  ACCENT" : "  SLIDE"));
        const int note = b.value > 0 ? b.note : noteAt (e.position.y);
        if (shift)
            processor.paintBass (pattern, s, b.value == 2 ? 1 : 2, note, b.slide);
        else
            processor.paintBass (pattern, s, juce::jmax (b.value, 1), note, ! b.slide);
        repaint();
        return;
    }

    openStep (processor, "BASS  " + shortLabel (s));
    dragStep = s;
    put (s, noteAt (e.position.y), true);
}

void BassLane::mouseDrag (const juce::MouseEvent& e)
{
    if (dragStep < 0 || e.position.x < (float) kLabelWidth)
        return;

    const int s = stepAt (e.position.x);
    const int n = noteAt (e.position.y);
    bool audition = true;
    // Within one step, a move that gives the stored note again writes nothing. If the stored step
    // changed from elsewhere while the pointer kept its height, it is written again but not
    // sounded. A new step sounds even at the same note. Columns the pointer jumps over between two
    // events are not filled in.
    if (s == dragStep)
    {
        const auto b = bassStep (processor.liveValues(), pattern, s);
        if (b.value > 0 && b.note == n)
            return;
        audition = n != lastNote;
    }
    dragStep = s;

    put (s, n, audition);
    renameStep (processor, "BASS LINE  " + patternLetter (pattern));
}

void BassLane::mouseUp (const juce::MouseEvent&)
{
    dragStep = -1;
}

void BassLane::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Shift and Alt double-clicks end here, since each of their presses has already made its own
    // toggle in mouseDown.
    if (e.position.x < (float) kLabelWidth || e.mods.isAnyModifierKeyDown())
        return;

    // The clicks before it placed a note, each as its own step; this one takes the step off.
    // The note stays stored.
    const int s = stepAt (e.position.x);
    const auto b = bassStep (processor.liveValues(), pattern, s);
    openStep (processor, "BASS  " + shortLabel (s) + "  OFF");
    processor.paintBass (pattern, s, 0, b.note, false);
    repaint();
}

//==============================================================================
void BassLane::paint (juce::Graphics& g)
{
    const auto& pal = currentPalette();
    const State state = processor.liveValues();
    const float h = (float) getHeight();
    const int len = cutInt (state[slot::length], 1, 16);
    // The playhead shows only when the running pattern is the one edited here; otherwise playStep
    // is -1, which matches no step.
    const bool playing = view.running && view.pattern == pattern;
    const int playStep = playing ? view.step : -1;
    const bool silent = ! isOn (state[slot::bassOn]) || isOn (state[slot::bassMute]);
    const int low = bassLowNote (state);
    const float sp = noteSpan();
    const float cw = stepWidth();
    // The label and the bars sit on the dark field fill: on a light palette its main ink (c8)
    // is dark too, so they take the field's own text colour, which dark palettes set to c8,
    // and the dim text is made legible against the field rather than the panel.
    const auto ink = pal.text;
    const auto dim = pal.light ? legible::reach (pal.c7, pal.c3, 6.0f) : legible::reach (pal.c7, pal.c1, 5.0f);

    // The label field, lit by the bass voice's level as it fades.
    g.setColour (pal.c3);
    g.fillRoundedRectangle (0.0f, 2.0f, 58.0f, h - 4.0f, 3.0f);
    g.setColour (pal.c2);
    g.drawRoundedRectangle (0.0f, 2.0f, 58.0f, h - 4.0f, 3.0f, 1.0f);
    const float lv = view.bassMeter;
    if (lv > 0.02f)
    {
        g.setColour (pal.c10.withAlpha (alphaByte (juce::jmin (lv, 0.6f))));
        g.fillRoundedRectangle (1.0f, 3.0f, 56.0f, juce::jmax (h - 6.0f, 0.0f), 3.0f);
    }

    auto label = ink.withAlpha ((juce::uint8) 0xE6);
    if (silent)
    {
        label = pal.c7.withAlpha ((juce::uint8) 0xFF).interpolatedWith (pal.c1, 0.35f);
        if (legible::contrast (label, pal.c1) < 3.0)
            label = legible::reach (label, pal.c1, 3.0f);
    }
    g.setFont (LookAndFeel::font (11.0f));
    g.setColour (label);
    g.drawText ("BASS", juce::Rectangle<float> (5.0f, 2.0f, 48.0f, 0.55f * (h - 4.0f)), juce::Justification::bottomLeft, false);
    g.setFont (LookAndFeel::data (8.0f));
    g.setColour (dim);
    g.drawText (bassNoteName (low) + " UP", juce::Rectangle<float> (5.0f, 2.0f + 0.55f * (h - 4.0f), 48.0f, 0.45f * (h - 4.0f)),
                juce::Justification::topLeft, false);

    // A slide is drawn by the step it leads into, so the loop carries the previous bar and its
    // slide flag along. An off step resets the flag and draws no bar: a slide before a gap shows
    // no line, nor does one from the last step back to the first.
    juce::Rectangle<float> previousBar;
    bool previousSlides = false;
    for (int i = 0; i < 16; ++i)
    {
        const auto span = stepCellSpan (i, (float) kLabelWidth, cw);
        const juce::Rectangle<float> r (span.getStart(), 2.0f, span.getLength(), h - 4.0f);
        const auto b = bassStep (state, pattern, i);

        g.setColour (i == playStep ? pal.c4.brighter (0.12f) : pal.c3);
        g.fillRoundedRectangle (r, 2.5f);
        g.setColour (i == hoverStep ? pal.c8.withAlpha ((juce::uint8) 0x99) : (i < len ? pal.c2 : pal.c6));
        g.drawRoundedRectangle (r, 2.5f, 1.0f);

        // Guides at the lowest note, the octave above it and the top.
        if (r.getWidth() > 4.0f)
        {
            g.setColour (pal.c6.withAlpha ((juce::uint8) 0x99));
            for (const int note : { 0, 12, 24 })
                g.fillRect (r.getX() + 2.0f, std::trunc (noteY (note)), r.getWidth() - 4.0f, 1.0f);
        }

        const bool slidesIn = previousSlides;
        previousSlides = b.value > 0 && b.slide;
        if (b.value == 0)
            continue;

        auto note = b.value == 2 ? pal.c10 : ink.withAlpha ((juce::uint8) 0xCC);
        // Fading wins over the playhead, so a silent bass stays dim at the playing step. Otherwise
        // that step swaps the colours, accents taking the ink and plain notes c10, and so stands
        // out either way.
        if (silent || i >= len)
            note = note.withAlpha ((juce::uint8) 0x4C);
        else if (i == playStep)
            note = b.value == 2 ? ink : pal.c10;

        const float y = noteY (b.note);
        const juce::Rectangle<float> bar (r.getX() + 3.0f, y - 2.5f, r.getWidth() - 6.0f, 5.0f);
        if (slidesIn)
        {
            // A faded note's slide stays as faded as its bar.
            g.setColour (note.withAlpha (juce::jmin (note.getAlpha(), (juce::uint8) 0xB2)));
            g.drawLine (previousBar.getRight(), previousBar.getCentreY(), bar.getX(), bar.getCentreY(), 1.4f);
        }
        previousBar = bar;

        g.setColour (note);
        g.fillRoundedRectangle (bar, 1.5f);
        if (b.value == 2)
        {
            g.setColour (pal.c3.withAlpha ((juce::uint8) 0xCC));
            g.fillRect (bar.getX() + bar.getWidth() / 2.0f - 1.0f, y - 1.5f, 2.0f, 3.0f);
        }

        // The note's name above a low bar, below a high one.
        g.setFont (LookAndFeel::data (8.0f));
        g.setColour (note.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (note.getAlpha() * 0.85f))));
        // At a height of 60 the split is at y 30: note 0 at 54 has its name at 40, note 24 at 6
        // has it at 10, and note 12, exactly on the split, has it below at 34.
        const float nameY = y > sp / 2.0f + kTop ? y - 14.0f : y + 4.0f;
        g.drawText (bassNoteName (b.note + low), juce::Rectangle<float> (r.getX(), nameY, r.getWidth(), 10.0f),
                    juce::Justification::centred, false);
    }
}

} // namespace varo::orvata::ui
