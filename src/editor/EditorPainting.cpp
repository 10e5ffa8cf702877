// The canvas: everything of the editor that is not a child control or view, in one pass.

#include "editor/EditorPainting.h"

#include "editor/VaroOrvataEditor.h"
#include "look/Mark.h"

#include <cmath>

using namespace varo;
using namespace varo::editor;

namespace varo::editor::painting
{

juce::String transportText (const orvata::View& view, bool sequencerOn)
{
    const auto bpm = "   " + juce::String (tempo (view), 1) + " BPM";

    if (! running (view))
        return (sequencerOn ? "STOPPED" : "SEQUENCER OFF") + bpm;
    if (songMode (view) && songFlag (view))
        return "THE SONG HAS ENDED" + bpm;

    juce::String text = "PLAYING ";
    if (songMode (view))
        text << "SONG " << (songPosition (view) + 1) << "   ";
    text << orvata::patternLetter (juce::jlimit (0, 7, playPattern (view)))
         << "   STEP " << (playStep (view) + 1) << " / " << patternLength (view);
    return text + bpm;
}

juce::Colour headerInk (const orvata::Palette& p) noexcept
{
    const auto lift = [] (juce::uint8 channel) {
        return (juce::uint8) (255.0 - (255.0 - (double) channel) * 0.8333333);
    };
    const auto c = p.c7;
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}

juce::Colour glowInk (const orvata::Palette& p, float masterPeak) noexcept
{
    if (p.light)
        return p.c9;
    return p.c8.interpolatedWith (p.c10, juce::jmin (0.6f, juce::jmax (0.0f, 0.8f * masterPeak)));
}

juce::Colour legibleInk (const orvata::Palette& p) noexcept
{
    return legible::reach (p.c7, p.c1, p.light ? 6.0f : 5.0f);
}

juce::Colour meterInk (const orvata::Palette& p, float masterPeak) noexcept
{
    return masterPeak > 0.98f ? p.c11 : p.c10.withAlpha ((juce::uint8) 0xcc);
}

} // namespace varo::editor::painting

namespace
{
/** Runs `draw` only where the clip meets `area` (grown by a few units for glyphs that reach
    past their box), with the clip cut down to it. A path filled under a clip of several
    rectangles costs as much as the rectangles' whole bounds are tall, and a tick asks to
    repaint several small areas from the top of the canvas to the bottom. */
template <typename Draw>
void within (juce::Graphics& g, juce::Rectangle<int> area, Draw&& draw)
{
    const auto reach = area.expanded (4);
    if (! g.clipRegionIntersects (reach))
        return;
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (reach);
    draw();
}
} // namespace

void VaroOrvataEditor::paintContent (juce::Graphics& g)
{
    using orvata::LookAndFeel;
    const auto& p = palette();
    const int W = contentWidth;
    const auto legible = painting::legibleInk (p);
    const float peak = std::isfinite (masterPeak (view)) ? masterPeak (view) : 0.0f;

    // 1. The body.
    LookAndFeel::drawBackground (g, { 0, 0, W, layout::kHeight });

    // 2. The header word; the second word glows with the output.
    within (g, { 20, 10, 360, 36 }, [&] {
        const auto ink = painting::headerInk (p);
        const float first = mark::word (g, "VARO", 24.0f, 35.5f, 15.0f, { ink, ink }, { ink }, false, {}, false);
        mark::word (g, "ORVATA", 24.0f + first + 16.5f, 35.5f, 15.0f, { painting::glowInk (p, peak), p.c9 }, { p.c7 }, true, {}, false);
    });

    // 3. The status line's message.
    if (statusText.isNotEmpty())
        within (g, { 200, 49, 600, 13 }, [&] {
            g.setFont (LookAndFeel::font (11.0f));
            g.setColour (p.c8.withAlpha ((juce::uint8) 0xd9));
            orvata::drawMarkedFittedText (g, statusText, { 200, 49, 600, 13 }, juce::Justification::centred, 0.7f);
        });

    // 4. The frame the preset key and its arrows sit in.
    {
        const auto r = presetBox.getBounds();
        const juce::Rectangle<float> frame ((float) r.getX() - 26.0f, (float) r.getY(),
                                            (float) juce::jmax (0, r.getWidth() + 52), (float) juce::jmax (0, r.getHeight()));
        g.setColour (p.c3);
        g.fillRoundedRectangle (frame, 3.0f);
        g.setColour (p.c2);
        g.drawRoundedRectangle (frame, 3.0f, 1.0f);
    }

    // 5, 6. THE LINE, and the transport in its title bar while no hint stands there.
    within (g, lineArea, [&] { LookAndFeel::drawPanel (g, lineArea, 0.0f, "01  THE LINE", true); });
    if (hint.isEmpty())
    {
        const juce::Rectangle<int> r (lineArea.getRight() - 534, lineArea.getY() + 9, 520, 14);
        within (g, r, [&] {
            g.setFont (LookAndFeel::data (9.5f));
            g.setColour (legible);
            orvata::drawMarkedText (g, painting::transportText (view, isOn (processor, orvata::slot::seqOn)), r.toFloat(),
                                    juce::Justification::centredRight, true);
        });
    }

    // 7. The other sections; THE PATTERN is dark while the sequencer is off, THE BASS while the
    // bass is off or muted.
    within (g, voicesArea, [&] { LookAndFeel::drawPanel (g, voicesArea, 0.0f, "02  THE VOICES", true); });
    within (g, patternArea, [&] {
        LookAndFeel::drawPanel (g, patternArea, 0.0f, "03  THE PATTERN", isOn (processor, orvata::slot::seqOn));
    });
    within (g, bellowsArea, [&] { LookAndFeel::drawPanel (g, bellowsArea, 0.0f, "05  THE BELLOWS", true); });
    within (g, bassArea, [&] {
        LookAndFeel::drawPanel (g, bassArea, 0.0f, "04  THE BASS",
                                isOn (processor, orvata::slot::bassOn) && ! isOn (processor, orvata::slot::bassMute));
    });

    // 8. The lane columns: separators, the shade behind a muted lane's knobs, the flashed lane.
    {
        const auto& R = voicesArea;
        const int cw = R.getWidth() / 8;
        const bool flashing = flashLane >= 0 && juce::Time::getMillisecondCounter() - flashTime <= 1599;
        for (int lane = 0; lane < 8; ++lane)
        {
            const int x = R.getX() + lane * cw;
            if (lane >= 1)
            {
                const int top = R.getY() + 28, bottom = R.getBottom() - 10;
                if (bottom > top)
                {
                    g.setColour (p.c6);
                    g.fillRect (x, top, 1, bottom - top);
                }
            }
            if (isOn (processor, muteSlot (lane)))
            {
                g.setColour (p.c0.withAlpha ((juce::uint8) 0x59));
                g.fillRect (x + 2, R.getY() + 54, juce::jmax (cw, 4) - 4, juce::jmax (R.getHeight() - 26, 36) - 36);
            }
            if (flashing && lane == flashLane)
            {
                g.setColour (p.c9.withAlpha ((juce::uint8) 0xcc));
                g.drawRoundedRectangle ((float) x + 3.0f, (float) R.getY() + 26.0f, (float) (juce::jmax (cw, 6) - 6),
                                        (float) (juce::jmax (R.getHeight() - 26, 6) - 6), 4.0f, 1.2f);
            }
        }
    }

    // 9. The standing hint, in the transport's place.
    if (hint.isNotEmpty())
    {
        const juce::Rectangle<int> r (lineArea.getX() + 160, lineArea.getY() + 9, lineArea.getWidth() - 174, 14);
        within (g, r, [&] {
            g.setFont (LookAndFeel::font (11.0f));
            g.setColour (p.c11);
            orvata::drawMarkedText (g, hint, r.toFloat(), juce::Justification::centredRight, true);
        });
    }

    // 10. The knobs' labels.
    g.setFont (LookAndFeel::font (10.5f));
    g.setColour (legible);
    for (const auto& label : labels)
    {
        // Named copies rather than a structured binding: lambdas cannot capture those in C++17.
        const auto* control = label.first;
        const auto& text = label.second;
        if (! control->isVisible())
            continue;
        const auto r = control->getBounds();
        const juce::Rectangle<int> box (r.getX() - 18, r.getBottom() + 1, r.getWidth() + 36, 15);
        within (g, box, [&] { orvata::drawMarkedFittedText (g, text, box, juce::Justification::centredTop, 0.8f); });
    }

    // 11. Fixed labels in the figures font.
    g.setFont (LookAndFeel::data (9.0f));
    const auto fixed = [&g] (const juce::String& text, juce::Rectangle<int> r,
                             juce::Justification j = juce::Justification::centred) {
        within (g, r, [&] { orvata::drawMarkedText (g, text, r.toFloat(), j, true); });
    };
    for (const auto& s : strips)
    {
        const auto r = s.knobs[7].getBounds();
        fixed ("LEVEL", { r.getX(), r.getBottom() - 1, r.getWidth(), 13 });
    }
    for (const auto& [box, text] : { std::pair<juce::ComboBox*, const char*> { &playChoice, "PLAY" }, { &rateChoice, "RATE" } })
    {
        const auto r = box->getBounds();
        fixed (text, { r.getX(), r.getBottom() + 1, r.getWidth(), 13 });
    }
    {
        const auto a = patternTabs[0].getBounds(), h = patternTabs[7].getBounds();
        fixed ("EDIT", { a.getX(), a.getY() - 14, h.getRight() - a.getX(), 13 });
        const auto t = tempoKnob.getBounds();
        fixed (isStandalone (processor) ? "THE APP'S OWN CLOCK" : "TEMPO: THE SONG'S",
               { t.getRight() + 10, t.getY() + 14, 140, 12 }, juce::Justification::centredLeft);
    }

    // 12. The OUT meter.
    {
        const float x0 = (float) bellowsArea.getX() + 14.0f, y0 = (float) bellowsArea.getY() + 34.0f;
        g.setColour (p.c3);
        g.fillRect (x0, y0, 110.0f, 3.0f);
        g.setColour (painting::meterInk (p, peak));
        g.fillRect (x0, y0, 110.0f * juce::jlimit (0.0f, 1.0f, peak), 3.0f);
        g.setColour (legible);
        fixed ("OUT", juce::Rectangle<float> (x0, y0 + 6.0f, 110.0f, 10.0f).toNearestInt(), juce::Justification::centredLeft);
    }
}

void VaroOrvataEditor::paintOverContent (juce::Graphics& g)
{
    // The dot on the tab of the pattern playing, over the tab: under it the tab's fill hides it.
    if (running (view))
    {
        const auto r = patternTabs[juce::jlimit (0, 7, playPattern (view))].getBounds();
        g.setColour (palette().c10);
        g.fillEllipse ((float) r.getRight() - 7.0f, (float) r.getY() + 3.0f, 4.0f, 4.0f);
    }
}
