/*
 * Keeps the last hit and a short history of older ones for a row of scopes, and paints them as
 * waveforms. The owner calls feed at its own tick; feed compares the new channels with the held
 * ones, moves a replaced hit into the history, steps the flashes and asks for a repaint only when
 * something differs. paint fetches the style once and draws scope after scope from that stored
 * state. scopeBounds and traceArea supply the geometry for painting, and scopeAt uses the same
 * bounds to find the scope under a click.
 */
#include "views/ScopeBank.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/Skins.h"

#include <cmath>

namespace varo::scope
{

namespace
{
constexpr float kGap = 6.0f;          // between two scopes
constexpr float kInset = 6.0f;        // from a scope's side to its texts and traces
constexpr float kCorner = 2.5f;
constexpr int kColumns = Trace::kPoints;
constexpr int kMinColumnsKept = 5;    // a hit shorter than this when the next comes is not kept
constexpr float kFlashFall = 0.08f;   // per tick: a flash fades in about 0.4 s

/** A sample scaled into the scope's half height; anything not finite reads as silence. */
float scaled (float v, float gain) noexcept
{
    // The test is on the product, so an overflow in the multiplication is caught as well as a bad
    // sample. 0.5 at a gain of 2.5 gives 1.25 and is held at 1.
    const float s = v * gain;
    return std::isfinite (s) ? juce::jlimit (-1.0f, 1.0f, s) : 0.0f;
}

juce::Colour alphaTimes (juce::Colour c, float factor)
{
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * factor)));
}

juce::uint8 alphaOf (float a) noexcept
{
    // Written as a negated comparison so that NaN also ends up as 0.
    if (! (a > 0.0f))
        return 0;
    return a >= 1.0f ? (juce::uint8) 255 : (juce::uint8) juce::roundToInt (a * 255.0f);
}

/** A dotted line of small rectangles, one every 3 units from `from` while inside `until`. */
void dots (juce::RectangleList<float>& out, juce::Point<float> from, bool vertical, float until, float w, float h)
{
    // The start of a dot decides whether it is drawn, so the last one may reach past `until` by
    // part of its own length.
    for (float t = vertical ? from.y : from.x; t < until; t += 3.0f)
        out.addWithoutMerging (vertical ? juce::Rectangle<float> (from.x, t, w, h) : juce::Rectangle<float> (t, from.y, w, h));
}
} // namespace

//==============================================================================
Style Style::fromPalette (const orvata::Palette& p)
{
    Style s;
    s.fill = p.c3;
    s.frame = p.light ? p.c2 : p.c6;
    s.grid = p.text.withAlpha ((juce::uint8) 0x21);
    s.ink = p.light ? p.text : p.c9;
    s.text = p.text;
    s.dim = legible::reach (p.header, p.c3, 5.0f);
    s.nameFont = orvata::LookAndFeel::font (10);
    s.dataFont = orvata::LookAndFeel::data (9);
    s.dataFont.setHorizontalScale (0.86f);
    return s;
}

//==============================================================================
Bank::Bank()
{
    setTooltip ("THE SCOPES: each drum's last hit, its real waveform after its circuit, drawn as it plays; the hits "
                "before fade behind. PK: its peak. The time: the window. Click a scope: the drum plays");
}

Bank::~Bank() = default;

bool Bank::feed (const Channel (&next)[kScopes])
{
    // The first feed repaints even if no channel differs, because the scopes only now become
    // visible.
    bool changed = count != kScopes;
    count = kScopes;

    for (int i = 0; i < kScopes; ++i)
    {
        auto& held = channels[i];
        const auto& fresh = next[i];
        // Any difference in the count is a new hit, so a counter that starts again from a lower
        // number is noticed too. This has to run before `held` is overwritten below, while it
        // still has the finished trace.
        if (fresh.trace.triggerCount != held.trace.triggerCount)
        {
            // A new hit: the one before goes behind it, unless it had barely begun.
            if (held.trace.pointCount >= kMinColumnsKept)
            {
                // Shifted from the oldest end, so no entry is overwritten before it has been
                // copied; the oldest hit drops out.
                for (int k = kOlderHits - 1; k > 0; --k)
                    history[i][k] = history[i][k - 1];
                history[i][0] = held.trace;
                // The count goes 0, 1, 2, 3 and then stays: at 3 it is cut to 2 and raised to 3
                // again.
                ghosts[i] = juce::jmin (ghosts[i], kOlderHits - 1) + 1;
            }
            flash[i] = 1.0f;
            changed = true;
        }
        else if (fresh.trace.pointCount != held.trace.pointCount || fresh.muted != held.muted
                 || fresh.detail != held.detail || fresh.name != held.name)
        {
            changed = true;
        }

        held = fresh;

        // The fall applies in the same call that lit the flash, so a new hit is first painted at
        // 0.92. The thirteenth step, counting that one, reaches 0 and the repaints for the flash
        // stop.
        if (flash[i] > 0.0f)
        {
            flash[i] = juce::jmax (flash[i] - kFlashFall, 0.0f);
            changed = true;
        }
    }

    if (changed)
        repaint();
    return changed;
}

float Bank::scopeWidth() const noexcept
{
    const int n = shown();
    // n scopes have n - 1 gaps between them: a width of 842 with eight scopes gives (842 - 42) / 8
    // = 100. The lower limit on the divisor covers a bank that shows nothing.
    return ((float) getWidth() - kGap * (float) (n - 1)) / (float) juce::jmax (n, 1);
}

juce::Rectangle<float> Bank::scopeBounds (int i) const noexcept
{
    const float cw = scopeWidth();
    return { (float) i * (cw + kGap), 0.0f, cw, (float) getHeight() };
}

juce::Rectangle<float> Bank::traceArea (int i) const noexcept
{
    // These heights repeat the ones in paintScope and have to change together with them. At a
    // height of 80 the title takes 3 to 15, the traces 17 to 64 and the bottom row 66 to 77. In a
    // very low bank the limits give an area of height 0 instead of a negative one.
    const float cw = scopeWidth();
    const float iw = juce::jmax (cw - 2 * kInset, 0.0f);
    const float ih = juce::jmax ((float) getHeight() - 6.0f, 0.0f);
    const float th = juce::jmin (ih, 12.0f);
    const float r = ih - th;
    const float bh = juce::jmin (r, 11.0f);
    return { scopeBounds (i).getX() + kInset, th + 5.0f, iw, juce::jmax (r - bh - 4.0f, 0.0f) };
}

int Bank::scopeAt (juce::Point<float> p) const noexcept
{
    const int n = shown();
    if (n < 1 || p.y < 0.0f || p.y >= (float) getHeight())
        return -1;
    for (int i = 0; i < n; ++i)
    {
        const auto b = scopeBounds (i);
        // The right edge is excluded, and a point in a gap passes every test and ends at -1.
        if (p.x >= b.getX() && p.x < b.getRight())
            return i;
    }
    return -1;
}

float Bank::gainOf (int i) const noexcept
{
    // One gain serves the current hit and the older ones, so their heights can be compared. A
    // loudest peak of 0.45 gives a gain of 2. At 0.002 the quotient is 450, the same as the fixed
    // value, so the scale does not jump there, and silence causes no division by zero.
    float loudest = channels[i].trace.peak;
    for (int k = 0; k < juce::jlimit (0, kOlderHits, ghosts[i]); ++k)
        loudest = juce::jmax (loudest, history[i][k].peak);
    return loudest > 0.002f ? 0.9f / loudest : 450.0f;
}

juce::uint8 Bank::olderAlpha (int k, bool muted) noexcept
{
    // The newest older hit gets 0.22 x 255 = 56 and the next one 41; muting takes the first down
    // to 20.
    return alphaOf ((0.22f - 0.06f * (float) k) * (muted ? 0.35f : 1.0f));
}

juce::uint8 Bank::currentAlpha (bool muted) noexcept
{
    return muted ? (juce::uint8) juce::roundToInt (0.35f * 255.0f) : (juce::uint8) 255;
}

juce::String Bank::peakText (const Trace& trace)
{
    if (trace.triggerCount <= 0)
        return "NO HIT YET";
    // The limit is -100 dB, and the negated comparison sends NaN here too. A peak of 0.5 reads "PK
    // -6.0 dB".
    if (! (trace.peak >= 0.00001f))
        return "PK -INF";
    return "PK " + juce::String (juce::jmax (20.0f * std::log10 (trace.peak), -100.0f), 1) + " dB";
}

juce::String Bank::windowText (const Trace& trace)
{
    if (trace.triggerCount <= 0 || ! std::isfinite (trace.windowMs))
        return {};
    return juce::String (juce::roundToInt (trace.windowMs)) + " ms";
}

//==============================================================================
void Bank::mouseDown (const juce::MouseEvent& e)
{
    const int i = scopeAt (e.position);
    if (i >= 0 && onPlay)
        onPlay (i);
}

void Bank::paint (juce::Graphics& g)
{
    if (! style || shown() == 0)
        return;
    // Asked once per painting, so all the scopes share one set of colours and fonts.
    const auto s = style();
    for (int i = 0; i < shown(); ++i)
        paintScope (g, s, i);
}

// Paints from back to front: body and frame, title, grid, older hits, the current hit, then the
// bottom row.
void Bank::paintScope (juce::Graphics& g, const Style& s, int i)
{
    const auto& channel = channels[i];
    const auto& trace = channel.trace;
    const auto box = scopeBounds (i);
    const float cw = box.getWidth(), H = box.getHeight();
    const float iw = juce::jmax (cw - 2 * kInset, 0.0f);
    const float ih = juce::jmax (H - 6.0f, 0.0f);
    const float th = juce::jmin (ih, 12.0f);
    const float bh = juce::jmin (ih - th, 11.0f);
    const float left = box.getX() + kInset;

    g.setColour (s.fill);
    g.fillRoundedRectangle (box, kCorner);
    g.setColour (s.frame.interpolatedWith (s.ink, 0.8f * flash[i]));
    // Inset by half a unit so that the one-unit outline lies inside the scope's bounds.
    g.drawRoundedRectangle ({ box.getX() + 0.5f, 0.5f, juce::jmax (cw - 1, 0.0f), juce::jmax (H - 1, 0.0f) }, kCorner, 1.0f);

    const juce::Rectangle<float> title (left, 3.0f, iw, th);
    g.setFont (s.nameFont);
    g.setColour (channel.muted ? s.dim : s.text);
    g.drawText (channel.name, title, juce::Justification::centredLeft, true);
    g.setFont (s.dataFont);
    g.setColour (s.dim);
    g.drawText (channel.muted ? juce::String ("MUTE") : channel.detail, title, juce::Justification::centredRight, true);

    const auto t = traceArea (i);
    if (t.getHeight() > 0.0f)
    {
        juce::RectangleList<float> upright, across;
        for (const float at : { 0.25f, 0.5f, 0.75f })
            dots (upright, { t.getX() + iw * at, t.getY() }, true, t.getBottom(), 0.7f, 1.0f);
        upright.addWithoutMerging ({ t.getX(), t.getY() + t.getHeight() / 2, iw, 0.7f });   // the zero line
        for (const float at : { 0.25f, 0.75f })
            dots (across, { t.getX(), t.getY() + t.getHeight() * at }, false, t.getRight(), 1.0f, 0.7f);
        g.setColour (s.grid);
        g.fillRectList (upright);
        g.setColour (alphaTimes (s.grid, 0.55f));
        g.fillRectList (across);
    }

    const float gain = gainOf (i);
    // Oldest first, so newer hits cover older ones. The limit keeps the public ghosts count within
    // the history array.
    for (int k = juce::jlimit (0, kOlderHits, ghosts[i]) - 1; k >= 0; --k)
        drawTrace (g, history[i][k], t, gain, s.ink.withAlpha (olderAlpha (k, channel.muted)), false);
    // A trace is live while it still has columns to come; before the first hit there is no dot.
    const bool live = trace.pointCount < kColumns && trace.triggerCount > 0;
    drawTrace (g, trace, t, gain, s.ink.withAlpha (currentAlpha (channel.muted)), live);

    const juce::Rectangle<float> bottom (left, ih + 3.0f - bh, iw, bh);
    g.setFont (s.dataFont);
    g.setColour (s.dim);
    g.drawText (peakText (trace), bottom, juce::Justification::centredLeft, true);
    g.drawText (windowText (trace), bottom, juce::Justification::centredRight, true);
}

void Bank::drawTrace (juce::Graphics& g, const Trace& trace, juce::Rectangle<float> r, float gain,
                      juce::Colour c, bool live)
{
    // With no columns there is nothing to draw, and the first point of the edges below relies on
    // at least one.
    const int n = juce::jmin (trace.pointCount, kColumns);
    if (n <= 0)
        return;

    // The spacing comes from the full number of columns, not from n, so a trace being captured
    // grows from the left without stretching. y runs downwards, so samples are subtracted from
    // mid: with mid 40 and half 20, a scaled 0.9 lies at 22.
    const float half = r.getHeight() / 2, mid = r.getY() + half, dx = r.getWidth() / (float) (kColumns - 1);
    const auto columnX = [&] (int j) { return r.getX() + (float) j * dx; };

    // The body: each column from its lowest to its highest sample, a little wider than its
    // share so no seam shows. Filled as one shape: a rectangle at a time costs the renderer an
    // edge table each, and the overlaps would show as stripes.
    juce::RectangleList<float> body;
    body.ensureStorageAllocated (n);
    for (int j = 0; j < n; ++j)
    {
        const float top = mid - scaled (trace.high[j], gain) * half;
        const float foot = mid - scaled (trace.low[j], gain) * half;
        // The minimum height keeps a silent column visible as a thin line.
        body.addWithoutMerging ({ columnX (j) - dx / 2, top, dx + 0.4f, juce::jmax (foot - top, 0.8f) });
    }
    g.setColour (alphaTimes (c, 0.45f));
    g.fillRectList (body);

    // Its two edges, stroked as one shape: one outline and one edge table for the renderer
    // instead of two, which is most of the cost of a scope.
    juce::Path edges;
    // A path stores three floats for a point, its marker, x and y; two edges of n points make 3 x
    // 2 x n, with a few to spare.
    edges.preallocateSpace (3 * 2 * n + 8);
    for (const auto* side : { trace.high, trace.low })
    {
        edges.startNewSubPath (columnX (0), mid - scaled (side[0], gain) * half);
        for (int j = 1; j < n; ++j)
            edges.lineTo (columnX (j), mid - scaled (side[j], gain) * half);
    }
    g.setColour (c);
    g.strokePath (edges, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (live)
    {
        // Where the capture has got to, in the ink lightened most of the way to white.
        const auto lighten = [] (juce::uint8 v) { return (juce::uint8) (255.0f - 0.625f * (255.0f - (float) v)); };
        g.setColour (juce::Colour (lighten (c.getRed()), lighten (c.getGreen()), lighten (c.getBlue()), c.getAlpha()));
        g.fillEllipse (columnX (n - 1) - 2.0f, mid - 2.0f, 4.0f, 4.0f);
    }
}

} // namespace varo::scope
