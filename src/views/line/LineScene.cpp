// THE LINE's picture: the sky and the sun painted directly, everything made of lines (ridges,
// horizon, posts, house marks, rings, wires) added into a float buffer at the display's pixel
// density, turned into an image and laid over the sky together with a blurred quarter-size copy
// that makes the lines glow.

#include "views/line/LineView.h"

#include "look/Skins.h"
#include "model/Catalogue.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/line/LineNoise.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace varo::orvata::ui
{

namespace
{

// rebuild() copies this into bloom, which computeBloom() passes to convert() as the glow's
// strength; a value of 0.001 or less would skip the glow altogether.
constexpr float kBloom = 0.45f;
constexpr int kBloomCell = 4;          // the glow works on a quarter-resolution grid
// Applied in the vertical half of each of the two blur rounds, so it counts twice: 1.6 * 1.6 =
// 2.56. With a bloom of 0.45 an evenly lit area glows at about 1.15 times its mean.
constexpr float kBloomLift = 1.6f;     // the second blur pass lifts the glow back up
constexpr float kSkyTint = 0.13f;      // the sky's foot, towards the ink
constexpr float kFaintest = 0.003f;    // lines at or below this alpha are not drawn
constexpr float kTransparent = 0.002f; // accumulated pixels at or below this stay clear

// The ridges: fourteen rows drifting towards the viewer, 44 points each.
constexpr int kRidgeRows = 14;
constexpr int kRidgePoints = 44;
// Points 0, 3, 6 up to 42 get a connector to the row behind; point 43, the last, gets none.
constexpr int kRidgeConnectorStep = 3;
// At 0.35 rows per second a ridge takes about 2.9 seconds to reach the place of the row in front
// of it.
constexpr float kRidgeDrift = 0.35f;   // rows passed per second of the scene's clock
constexpr float kRidgeNoiseZ = 0.5f;

constexpr int kHorizonPoints = 61;
constexpr int kPosts = 16;
constexpr int kWirePoints = 111;
constexpr int kTailSegments = 6;
constexpr int kRingSegments = 24;

// The tearing bands: the view cut into 24 horizontal bands.
constexpr int kBands = 24;

// Adding 0.5 before the cut to int rounds to nearest, so 0.5 becomes 128. The rounding never
// reverses an order: a colour channel no larger than its alpha stays so as a byte, which
// premultiplied pixels require.
juce::uint8 byte (float v) noexcept
{
    return (juce::uint8) juce::jlimit (0, 255, (int) (v * 255.0f + 0.5f));
}

/** Perceived brightness, 0..1. */
float brightness (juce::Colour c) noexcept
{
    // The three weights add up to 1, so a grey's brightness is its own level and white gives
    // exactly 1.
    const float r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

/** Octaves of value noise: weights from 1/2 halving, coordinates stretched by 2.03 and moved
    by (3.7, 17.1) from one octave to the next, the third one multiplied by `zGrowth`. The
    weighted sum is brought back into 0..1. */
float octaves (int count, float x, float y, float z, float zGrowth) noexcept
{
    // Dividing by the weights actually used keeps the range independent of the count: three
    // octaves add up to 0.875, four to 0.9375. The count must be at least 1, or this divides zero
    // by zero.
    float sum = 0.0f, weights = 0.0f, weight = 0.5f;
    for (int k = 0; k < count; ++k)
    {
        sum += weight * linenoise::valueNoise (x, y, z);
        weights += weight;
        weight *= 0.5f;
        x = x * 2.03f + 3.7f;
        y = y * 2.03f + 17.1f;
        z *= zGrowth;
    }
    return sum / weights;
}

/** Converts one accumulated pixel into a premultiplied image pixel; `amount` scales it (the
    glow's strength), `sharp` skips nearly empty pixels on a dark palette. */
void convert (const float* v, juce::PixelARGB& out, bool light, float amount, bool sharp, bool inverted,
              juce::Colour plate) noexcept
{
    // v holds red, green and blue already multiplied by their line's alpha, then the sum of the
    // alphas. The sums may pass 1 where lines cross, so both branches limit them. Every path
    // leaves r, g and b no larger than a.
    float a, r, g, b;
    if (! light)
    {
        // Lines add up towards white: the brightest channel is the alpha.
        if (sharp && v[3] <= kTransparent)
        {
            out.setARGB (0, 0, 0, 0);
            return;
        }
        r = juce::jmin (v[0] * amount, 1.0f);
        g = juce::jmin (v[1] * amount, 1.0f);
        b = juce::jmin (v[2] * amount, 1.0f);
        // Taking the largest channel as alpha keeps the pixel validly premultiplied. Sums of (0.6,
        // 0.3, 0.1) at amount 0.45 become (0.27, 0.135, 0.045) with alpha 0.27.
        a = juce::jmax (r, g, b);
    }
    else
    {
        // Lines darken a light ground: the colour is the mean of what was laid down.
        a = juce::jmin (v[3] * amount, 1.0f);
        // Dividing by the summed alpha undoes the weighting: a red sum of 0.4 over an alpha sum of
        // 2 is a mean red of 0.2, drawn at alpha 1. The fixed factor avoids a division by zero;
        // alphas that small are cleared below.
        const float inverse = v[3] <= 0.0001f ? 10000.0f : 1.0f / v[3];
        r = juce::jmin (v[0] * inverse, 1.0f) * a;
        g = juce::jmin (v[1] * inverse, 1.0f) * a;
        b = juce::jmin (v[2] * inverse, 1.0f) * a;
    }

    if (a <= kTransparent)
    {
        out.setARGB (0, 0, 0, 0);
        return;
    }
    // Only the coverage of the lines survives here: their own colours give way to the plate's,
    // multiplied by the alpha again to stay premultiplied.
    if (inverted)
    {
        r = plate.getFloatRed() * a;
        g = plate.getFloatGreen() * a;
        b = plate.getFloatBlue() * a;
    }
    out.setARGB (byte (a), byte (r), byte (g), byte (b));
}

} // namespace

//==============================================================================
void LineView::fillInk()
{
    // The palette colours are made opaque because line() reads only their red, green and blue and
    // takes its strength from its own alpha argument.
    const auto& palette = currentPalette();
    ink.plate = palette.c3.withAlpha ((juce::uint8) 255);
    ink.text = palette.text.withAlpha ((juce::uint8) 255);
    ink.accent = palette.c10.withAlpha ((juce::uint8) 255);
    // This one flag chooses the branch of convert() for both the lines and the glow, as well as
    // the two split colours. A grey plate of 128 (0.502) counts as light, one of 127 as dark.
    ink.light = brightness (ink.plate) > 0.5f;
    ink.red = juce::Colour (ink.light ? 0xFFC42E26u : 0xFFFF3A4Au);
    ink.cyan = juce::Colour (ink.light ? 0xFF147896u : 0xFF3AE6FFu);
    ink.glow = juce::Colour (0xFFE8A456u);
}

// Paints straight into the graphics context, not into the line buffer, so the sky and the sun take
// no part in the glow. Nothing below the horizon is filled.
void LineView::paintSky (juce::Graphics& g, const LineGeometry& geo)
{
    const float w = geo.w, horizon = geo.horizon();
    g.setGradientFill (juce::ColourGradient::vertical (ink.plate, 0.0f, ink.plate.interpolatedWith (ink.text, kSkyTint), horizon));
    g.fillRect (0.0f, 0.0f, w, horizon);

    // The sun: an upper half disc that rises and grows with the tone, cut by nine stripes that
    // thicken downwards and slide slowly down.
    const float tone = plain (slot::tilt);
    // At tone 0 the flat edge lies at 0.29 h and the radius is 0.23 h, so the disc tops out at
    // 0.06 h. At tone 1 the top would be at -0.07 h, cut off by the view's upper edge.
    const auto centre = geo.sunCentre (tone);
    const float r = geo.sunRadius (tone);
    // The radius is zero when the view has no height; the remainder by 0.078 * r below would then
    // not be a number.
    if (r <= 0.0f)
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (juce::Rectangle<int> (0, 0, (int) std::ceil (w), juce::roundToInt (horizon)));
    juce::Path half;
    // JUCE measures these angles clockwise from twelve o'clock, so minus to plus a quarter turn is
    // the upper half. The clip set from this path also confines the stripes, which are filled as
    // full-width rectangles.
    half.addPieSegment (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r, -juce::MathConstants<float>::halfPi,
                        juce::MathConstants<float>::halfPi, 0.0f);
    g.reduceClipRegion (half);

    const auto top = ink.accent.withAlpha ((juce::uint8) (invert > 0.5f ? 128 : 224));
    g.setGradientFill (juce::ColourGradient::vertical (top, centre.y - r, ink.accent.withAlpha ((juce::uint8) 0x40), centre.y));
    g.fillRect (centre.x - r, centre.y - r, 2.0f * r, r);

    g.setColour (ink.plate);
    // The wrap length is almost the stripes' spacing of 0.0775 r, so at the wrap each stripe lands
    // about where its upper neighbour began and the slide seems endless. The remainder is taken in
    // double before narrowing, which keeps the motion even when the clock is large.
    const float phase = (float) std::fmod (3.0 * clock, 0.078 * r);
    for (int k = 0; k < 9; ++k)
        g.fillRect (centre.x - r, centre.y - 0.62f * r + (float) k * 0.0775f * r + phase, 2.0f * r,
                    0.8f + (float) k * 0.5f * r / 90.0f);
}

//==============================================================================
void LineView::rebuild (juce::Graphics& g)
{
    // Redraws the whole line picture into the buffers without painting anything on g, which only
    // supplies the pixel density; composite() puts the result on screen.
    dirty = false;
    const auto geo = geometry();
    // Drawing methods work in view units, and line() and lowerMask() multiply by this scale. Above
    // a density of 2 the buffers stop growing and composite() stretches them.
    pixelScale = juce::jlimit (1.0f, 2.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const int newW = juce::jmax (juce::roundToInt (geo.w * pixelScale), 1);
    const int newH = juce::jmax (juce::roundToInt (geo.h * pixelScale), 1);

    // The clearing relies on dirtyTop and dirtyBottom still describing the last picture, so it
    // must come before they are reset further down. After an empty picture they are bufH and -1,
    // and the loop does nothing.
    if (newW == bufW && newH == bufH && image.isValid())
    {
        // Only the rows the last picture touched hold anything.
        for (int y = juce::jmax (dirtyTop, 0); y <= juce::jmin (dirtyBottom, bufH - 1); ++y)
            std::fill_n (accum.begin() + (ptrdiff_t) y * bufW * 4, (size_t) bufW * 4, 0.0f);
    }
    else
    {
        // Everything sized by the picture is renewed together; the drawing and glow loops index
        // these buffers by bufW, bufH and the cell counts without further checks.
        bufW = newW;
        bufH = newH;
        // Rounded up so the last pixels have a cell too: a width of 801 gives 201 cells, the last
        // one covering a single column.
        const int qw = (bufW + kBloomCell - 1) / kBloomCell;
        const int qh = (bufH + kBloomCell - 1) / kBloomCell;
        accum.assign ((size_t) bufW * (size_t) bufH * 4, 0.0f);
        mask.assign ((size_t) bufW, 0.0f);
        bloomGrid.assign ((size_t) qw * (size_t) qh * 4, 0.0f);
        bloomTemp.assign (bloomGrid.size(), 0.0f);
        image = juce::Image (juce::Image::ARGB, bufW, bufH, true);
        bloomImage = juce::Image (juce::Image::ARGB, qw, qh, true);
        bloomSpread = juce::Image (juce::Image::ARGB, bufW, bufH, true);
        spreadRows.assign ((size_t) qh * (size_t) bufW * 4, 0.0f);
        spreadColumn.resize ((size_t) bufW);
        spreadWeight.resize ((size_t) bufW);
        for (int x = 0; x < bufW; ++x)
        {
            // Maps a pixel's centre to cell centres. With 800 columns over 200 cells, column 2
            // lies at 0.125: cell 0 with an eighth of cell 1. Column 0 lies at -0.375, so its left
            // cell is -1, which spreadBloom() limits to 0.
            const float at = ((float) x + 0.5f) * (float) qw / (float) bufW - 0.5f;
            const float left = std::floor (at);
            spreadColumn[(size_t) x] = (int) left;
            spreadWeight[(size_t) x] = at - left;
        }
        // The new image is clear, so convertRows() must find no rows left over from an earlier
        // picture.
        shownTop = bufH;
        shownBottom = -1;
    }

    // An empty range, top below bottom, which blendPixel() widens with each pixel it adds.
    dirtyTop = bufH;
    dirtyBottom = -1;
    bloom = kBloom;
    bounds = { 0.0f, 0.0f, geo.w, geo.h };

    // Lines only add to the buffer, so the order of these calls does not decide what lies on top.
    // Hiding happens solely through the mask, which drawRidges() switches on and off again itself.
    drawRidges (geo);
    drawHorizon (geo);
    drawPosts (geo);
    drawWires();

    bloomReady = bloom > 0.001f && dirtyTop <= dirtyBottom;
    if (bloomReady)
    {
        // The order matters: spreadBloom() reads the small image that computeBloom() writes.
        computeBloom();
        spreadBloom();
    }
    // Runs even when nothing was drawn, since it also wipes the rows the last picture left in the
    // image.
    convertRows();
}

// Draws the glow first and the sharp lines over it, both stretched from buffer pixels to the
// view's size. Before the first rebuild there is no image and nothing is drawn.
void LineView::composite (juce::Graphics& g)
{
    if (! image.isValid())
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) getWidth(), (float) getHeight());
    if (bloomReady)
        g.drawImage (bloomSpread, area, juce::RectanglePlacement::stretchToFit);
    g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}

void LineView::paintSplit (juce::Graphics& g)
{
    // The bars appear only in a strong glitch: their alpha starts at about 0.27 just above this
    // threshold and is 0.45 at a glitch of 1.
    if (glitch <= 0.6f)
        return;

    const float w = (float) getWidth(), h = (float) getHeight();
    const float alpha = juce::jlimit (0.0f, 1.0f, glitch * 0.45f);
    for (int i = 0; i < 3; ++i)
    {
        // The division by 3 holds a bar's height for three frame counts before it jumps. The bars
        // go directly to the graphics, so they neither glow nor tear.
        const float y = std::floor (linenoise::hash (i, frameCount / 3, 0, linenoise::kSplit) * h);
        g.setColour (ink.red.withAlpha (alpha));
        g.fillRect (0.0f, y - 1.0f, w, 0.8f);
        g.setColour (ink.cyan.withAlpha (alpha));
        g.fillRect (0.0f, y + 1.0f, w, 0.8f);
    }
}

//==============================================================================
void LineView::blendPixel (int x, int y, float r, float g, float b, float a, float weight)
{
    // Coordinates are buffer pixels and may lie outside: line() limits its main direction only, so
    // this test catches whatever leaves the buffer across it.
    if (x < 0 || y < 0 || x >= bufW || y >= bufH)
        return;
    // The mask holds, per column, the height of the nearest outline so far; y grows downwards, so
    // pixels at or below it are hidden.
    if (maskOn && (float) y >= mask[(size_t) x])
        return;

    float* p = accum.data() + ((size_t) y * (size_t) bufW + (size_t) x) * 4;
    p[0] += r * weight;
    p[1] += g * weight;
    p[2] += b * weight;
    p[3] += a * weight;
    dirtyTop = juce::jmin (dirtyTop, y);
    dirtyBottom = juce::jmax (dirtyBottom, y);
}

// All line drawing passes through here: the ends are torn, scaled to buffer pixels and then walked
// along the longer direction. Coordinates are in view units.
void LineView::line (float x0, float y0, float x1, float y1, juce::Colour colour, float alpha)
{
    if (alpha <= kFaintest)
        return;

    // The lines tear sideways in horizontal bands that change every second tick, more with the
    // glitch pulse.
    const float tear = juce::jlimit (0.0f, 1.5f, 0.08f * glitchBase + glitch);
    // With no glitch at all, 2 bands in 100 still tear, by at most 1.5 units. At a tear of 0.5 the
    // chance is 0.195 and the reach 7.75 units; at the limit of 1.5 they are 0.545 and 20.25.
    const float chance = 0.35f * tear + 0.02f;
    const float h = (float) getHeight();
    const auto jitter = [&] (float x, float y) {
        const int band = juce::jlimit (0, kBands - 1, (int) std::floor (y / juce::jmax (h, 1.0f) * (float) kBands));
        // Which bands tear holds for two frame counts, while the size and side of the shift are
        // drawn anew at each count.
        if (linenoise::hash (band, frameCount / 2, 0, linenoise::kBandChance) < chance)
            x += (50.0f * tear + 6.0f) * 0.25f * (2.0f * linenoise::hash (band, frameCount, 0, linenoise::kBandShift) - 1.0f);
        return x;
    };
    // Each end is moved by the band it lies in, so a line crossing bands slants instead of
    // breaking. This comes before the scaling so the tearing looks equally wide at every pixel
    // density.
    x0 = jitter (x0, y0);
    x1 = jitter (x1, y1);

    // The colour is multiplied by the alpha once here; convert() relies on the buffer holding such
    // products.
    const float a = juce::jmin (alpha, 1.0f);
    const float r = colour.getFloatRed() * a, g = colour.getFloatGreen() * a, b = colour.getFloatBlue() * a;

    x0 *= pixelScale;
    y0 *= pixelScale;
    x1 *= pixelScale;
    y1 *= pixelScale;
    // Step over the rows of a mostly vertical line, the columns of a mostly horizontal one,
    // sharing each step between the two nearest pixels across it.
    const bool steep = std::abs (y1 - y0) >= std::abs (x1 - x0);
    float a0 = steep ? y0 : x0, a1 = steep ? y1 : x1; // along the line's main direction
    float b0 = steep ? x0 : y0, b1 = steep ? x1 : y1; // across it
    // The main direction is the longer one, so equal ends mean a line of no length, and the slope
    // below would divide by zero.
    if (a0 == a1)
        return;
    if (a1 < a0)
    {
        std::swap (a0, a1);
        std::swap (b0, b1);
    }
    const float slope = (b1 - b0) / (a1 - a0);
    // A slanted line has fewer steps than its length in pixels, so each step is made stronger: a
    // 45 degree line gets a factor of 1.414 and looks as bright as a straight one.
    const float weight = std::sqrt (1.0f + slope * slope);
    // The end is left out so joined segments do not add their shared pixel twice: 2.3 to 5.0
    // covers 3 and 4, and 5.0 to 7.2 covers 5, 6 and 7. Limiting the range to the buffer also
    // spares long runs outside it.
    const int from = juce::jmax ((int) std::ceil (a0), 0);
    const int to = juce::jmin ((int) std::ceil (a1), steep ? bufH : bufW);
    for (int along = from; along < to; ++along)
    {
        // A position across of 15.25 gives three quarters of the step to pixel 15 and one quarter
        // to pixel 16.
        const float across = b0 + ((float) along - a0) * slope;
        const float near = std::floor (across);
        const float f = across - near;
        const int i = (int) near;
        if (steep)
        {
            blendPixel (i, along, r, g, b, a, (1.0f - f) * weight);
            blendPixel (i + 1, along, r, g, b, a, f * weight);
        }
        else
        {
            blendPixel (along, i, r, g, b, a, (1.0f - f) * weight);
            blendPixel (along, i + 1, r, g, b, a, f * weight);
        }
    }
}

// Moves the mask up to a segment of a ridge: in each column it keeps the smaller y, which is the
// higher point on screen. Coordinates are in view units, like those of line().
void LineView::lowerMask (float x0, float y0, float x1, float y1)
{
    x0 *= pixelScale;
    y0 *= pixelScale;
    x1 *= pixelScale;
    y1 *= pixelScale;
    if (x1 < x0)
    {
        std::swap (x0, x1);
        std::swap (y0, y1);
    }
    const int from = juce::jmax ((int) std::ceil (x0), 0);
    const int to = juce::jmin ((int) std::floor (x1), bufW - 1);
    const float span = x1 - x0;
    for (int x = from; x <= to; ++x)
    {
        // A vertical segment has no span to divide by; its upper end counts.
        const float y = span > 0.0f ? y0 + ((float) x - x0) / span * (y1 - y0) : juce::jmin (y0, y1);
        mask[(size_t) x] = juce::jmin (mask[(size_t) x], y);
    }
}

//==============================================================================
void LineView::drawRidges (const LineGeometry& geo)
{
    const float w = geo.w, h = geo.h, horizon = geo.horizon();
    const double t = kRidgeDrift * clock;
    // The phase moves all rows forward together, and the whole part becomes the shift that renames
    // them at each wrap, so the drift goes on without a jump in position.
    const float phase = (float) (t - std::floor (t));
    const int shift = (int) std::floor (t);

    float glowSum = 0.0f;
    for (float v : laneGlow)
        glowSum += v;
    // The louder the lanes glow together, the more the ridge points jitter, up to 0.35 once the
    // glows add up to about 2.86.
    const float jolt = 0.35f * juce::jmin (0.35f * glowSum, 1.0f);

    juce::Point<float> points[kRidgeRows][kRidgePoints];
    for (int r = 0; r < kRidgeRows; ++r)
    {
        // a runs from 0 at the horizon to just under 1 at the viewer. Squaring it for the base
        // line crowds the far rows together; at 1 the base would be 8 units below the view's
        // bottom.
        const float a = (phase + (float) r) / (float) kRidgeRows;
        const float base = horizon + (0.56f * h + 8.0f) * a * a;
        const float amplitude = (0.55f * a + 0.05f) * 0.56f * h;
        const float spread = 2.6f * a + 0.55f;
        // Where the road the wires run on crosses this row: no relief along it.
        const float road = geo.vanishX() + (geo.nearX() - geo.vanishX())
                         * juce::jlimit (0.0f, 1.0f, (base - horizon) / juce::jmax (0.56f * h - 5.0f, 1.0f));
        // At t = 2.9 identity 3 is row 5, at a = 0.421; at t = 3.0 it is row 6, at a = 0.429.
        // Noise and jitter are looked up by identity, not by row, so the shape travels along.
        const int identity = r - shift; // a ridge keeps its shape as it moves forward
        const float rowCoordinate = 0.3f * (float) identity;

        for (int i = 0; i < kRidgePoints; ++i)
        {
            const float u = (float) i / (float) (kRidgePoints - 1);
            // Points with u = 0.62 fall on the vanishing point's x, so the rows fan out around it
            // as they come nearer.
            const float x = geo.vanishX() + (u - 0.62f) * w * spread;
            // The road comes from undoing LineGeometry::ground(), whose span from horizon to
            // ground is 0.56 h - 5. Relief is zero within 0.05 w of it and reaches its full height
            // at 0.17 w.
            const float fade = juce::jlimit (0.0f, 1.0f, (std::abs (x - road) / (0.1f * w) - 0.5f) / 1.2f);
            // The power pulls middling values down, 0.5 to about 0.33, which leaves flat stretches
            // between sharper peaks.
            const float n = std::pow (octaves (3, 4.0f * u, rowCoordinate, kRidgeNoiseZ, 1.0f), 1.6f);
            const float q = linenoise::hash (i, identity, 0, linenoise::kRidgePoint);
            points[r][i] = { x, base - amplitude * fade * (q * jolt * fade + (0.85f * fade * fade + 0.15f) * n) };
        }
    }

    // Nearest first, each row hiding what lies behind it.
    std::fill (mask.begin(), mask.end(), (float) bufH + 1.0f);
    // The mask has just been set below the last buffer row, so the nearest ridge is drawn whole.
    maskOn = true;
    for (int r = kRidgeRows - 1; r >= 0; --r)
    {
        const float share = (float) r / (float) kRidgeRows;
        const float alpha = 0.05f + 0.5f * share * share;
        for (int i = 1; i < kRidgePoints; ++i)
            line (points[r][i - 1].x, points[r][i - 1].y, points[r][i].x, points[r][i].y, ink.text, alpha);
        // Only after the row's own outline is drawn: pixels on the mask count as hidden, so
        // lowering it earlier would erase the row itself. The connectors come afterwards and show
        // only where they rise above the outline.
        for (int i = 1; i < kRidgePoints; ++i)
            lowerMask (points[r][i - 1].x, points[r][i - 1].y, points[r][i].x, points[r][i].y);
        if (r >= 1)
            for (int i = 0; i < kRidgePoints; i += kRidgeConnectorStep)
                line (points[r][i].x, points[r][i].y, points[r - 1][i].x, points[r - 1][i].y, ink.text, 0.7f * alpha);
    }
    // The horizon, posts and wires must not be hidden by the ridges, so the mask goes off before
    // they are drawn.
    maskOn = false;
}

// Draws a still skyline: the noise depends on u alone, not on the clock. The last factor is 0.3 in
// the middle and 1.2 at both sides, so peaks reach at most 0.216 h above the horizon.
void LineView::drawHorizon (const LineGeometry& geo)
{
    const float w = geo.w, h = geo.h;
    juce::Point<float> previous;
    for (int i = 0; i < kHorizonPoints; ++i)
    {
        const float u = (float) i / (float) (kHorizonPoints - 1);
        const float n = std::pow (octaves (4, 6.0f * u, 9.0f, 1.0f, 1.7f), 1.4f);
        const juce::Point<float> point (u * w, geo.horizon() - 0.18f * h * n * (0.9f * std::abs (2.0f * u - 1.0f) + 0.3f));
        if (i > 0)
            line (previous.x, previous.y, point.x, point.y, ink.text, point.x > 0.71f * w ? 0.32f : 0.12f);
        previous = point;
    }
}

void LineView::drawPosts (const LineGeometry& geo)
{
    const float h = geo.h;
    // How far each mark's house colour is moved towards the text colour; more on a light plate.
    const float markMix = ink.light ? 0.45f : 0.3f;
    // Colours and houses are looked up once per lane here, as the loop below needs them again for
    // each post. Sounds are grouped in eights: 0 to 7 belong to house 0, 8 to 15 to house 1.
    juce::Colour markColours[kNumLanes];
    for (int lane = 0; lane < kNumLanes; ++lane)
        markColours[lane] = getHouseColour (laneSound (lane) / 8).interpolatedWith (ink.text, markMix);
    int houses[kNumLanes];
    for (int lane = 0; lane < kNumLanes; ++lane)
        houses[lane] = laneSound (lane) / 8;

    for (int k = 0; k < kPosts; ++k)
    {
        // Posts are 0.92 / 15 = 0.0613 apart in depth, the same as LineGeometry::kArc. Each
        // therefore stands where two arcs of the wires meet and the ripple is practically zero.
        const float d = LineGeometry::kFar * (float) k / (float) (kPosts - 1);
        const float p = LineGeometry::perspective (d);
        const float x = geo.x (d), y = geo.ground (d);
        const bool playing = playStep == k;
        const auto colour = playing ? ink.text.interpolatedWith (ink.glow, 0.85f) : ink.text;
        const float alpha = playing ? 0.85f + 0.15f * stepFlash : 0.3f + 0.25f * p;
        const float top = y - LineGeometry::kPostHeight * h * p;

        line (x, y, x, top, colour, alpha);
        // A second, fainter line beside the first thickens the near posts; the condition holds for
        // posts 0 to 9.
        if (p > 0.35f)
            line (x + 0.6f, y, x + 0.6f, top, colour, 0.35f * alpha);
        // These factors repeat wireY()'s kFar - kLaneSpacing * lane: 0.92 for lane 0 and 0.92 - 4
        // * 0.085 = 0.58 for lane 4. They must follow if either constant changes.
        const float tickY0 = y - 0.92f * LineGeometry::kPostHeight * h * p; // lane 0's height
        const float tickY4 = y - 0.58f * LineGeometry::kPostHeight * h * p; // lane 4's height
        line (x - 7.0f * p, tickY0, x + 7.0f * p, tickY0, colour, 0.8f * alpha);
        line (x - 7.0f * p, tickY4, x + 7.0f * p, tickY4, colour, 0.6f * alpha);

        if (playing)
        {
            // Two flat rings spread from the foot of the playing step's post.
            const float spread = 1.0f + stepFlash;
            const float strength = 0.5f + 0.5f * stepFlash;
            // At the nearest post the radii are 6 and 10 with stepFlash at 0, and 12 and 20 with
            // it at 1.
            const float radii[2] = { 6.0f * p * spread, 10.0f * p * spread };
            const float alphas[2] = { 0.5f * strength, 0.3f * strength };
            for (int ring = 0; ring < 2; ++ring)
                for (int s = 0; s < kRingSegments; ++s)
                {
                    const float a0 = juce::MathConstants<float>::twoPi * (float) s / (float) kRingSegments;
                    const float a1 = juce::MathConstants<float>::twoPi * (float) (s + 1) / (float) kRingSegments;
                    const float R = radii[ring];
                    // Squeezing the vertical radius to 0.28 makes the ring look as if it lay on
                    // the ground.
                    line (x + R * std::cos (a0), y + 0.28f * R * std::sin (a0), x + R * std::cos (a1),
                          y + 0.28f * R * std::sin (a1), colour, alphas[ring]);
                }
        }

        // Each lane's mark on its wire, in its house's colour and shape.
        const float size = 1.4f * p + 0.9f;
        const float markAlpha = (0.5f + 0.5f * p) * (playing ? 0.9f : 0.55f);
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            const float my = geo.wireY (lane, d);
            const auto c = markColours[lane];
            // Joins the corners in order and the last one back to the first, so the lists below
            // need not repeat a corner.
            const auto polygon = [&] (std::initializer_list<juce::Point<float>> corners) {
                const auto* first = corners.begin();
                for (const auto* q = first; q != corners.end(); ++q)
                {
                    const auto* next = q + 1 == corners.end() ? first : q + 1;
                    line (q->x, q->y, next->x, next->y, c, markAlpha);
                }
            };
            // House 0 is a circle of ten segments, 1 a square, 2 a triangle, and all others a
            // diamond.
            switch (houses[lane])
            {
                case 0:
                    for (int s = 0; s < 10; ++s)
                    {
                        const float a0 = juce::MathConstants<float>::twoPi * (float) s / 10.0f;
                        const float a1 = juce::MathConstants<float>::twoPi * (float) (s + 1) / 10.0f;
                        line (x + size * std::cos (a0), my + size * std::sin (a0), x + size * std::cos (a1),
                              my + size * std::sin (a1), c, markAlpha);
                    }
                    break;
                case 1:
                    polygon ({ { x - size, my - size }, { x + size, my - size }, { x + size, my + size }, { x - size, my + size } });
                    break;
                case 2:
                    polygon ({ { x, my - 1.2f * size }, { x + 1.1f * size, my + 0.8f * size }, { x - 1.1f * size, my + 0.8f * size } });
                    break;
                default:
                    polygon ({ { x, my - 1.3f * size }, { x + size, my }, { x, my + 1.3f * size }, { x - size, my } });
                    break;
            }
        }
    }
}

void LineView::drawWires()
{
    bool anySolo = false;
    for (int lane = 0; lane < kNumLanes; ++lane)
        anySolo = anySolo || plain (soloSlot (lane)) >= 0.5f;

    // A pressed zone takes precedence over the hovered one. Lane n is lit by zone n + 1, so
    // neither zone 0 nor none (-1) lights a wire.
    const int lit = touch.active != anima::Touch::none ? touch.active : touch.hover;
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        // While any lane is soloed, mute is ignored: a lane that is both muted and soloed stays
        // bright.
        const bool dimmed = anySolo ? plain (soloSlot (lane)) < 0.5f : plain (laneSlot (lane, kMute)) >= 0.5f;
        float alpha = dimmed ? 0.18f : 0.55f + 0.45f * laneGlow[lane];
        if (lit == lane + 1)
            alpha += 0.25f;

        auto colour = ink.text;
        // At full glow the colour goes 0.6 * 0.5 = 0.3 of the way from the text to the glow
        // colour.
        if (laneGlow[lane] > 0.05f)
            colour = ink.text.interpolatedWith (ink.text.interpolatedWith (ink.glow, 0.5f), 0.6f * laneGlow[lane]);
        buildWire (lane, colour, alpha);
    }
}

// Draws a lane's captured waveform along its wire as an upper and a lower curve around a faint
// rest line, then a fading tail. The capture's first columns lie at the near end.
void LineView::buildWire (int lane, juce::Colour colour, float alpha)
{
    lane = juce::jlimit (0, kNumLanes - 1, lane);
    const auto geo = geometry();
    const auto& trace = traces[lane];
    const int filled = juce::jlimit (0, scope::Trace::kPoints, trace.pointCount);
    // Louder captures are scaled to a peak of 1. From 0.2 down the gain stays at 5, which equals 1
    // / 0.2, so it does not jump at the limit, quiet signals stay small and a silent one divides
    // nothing by zero.
    const float gain = trace.peak > 0.2f ? 1.0f / trace.peak : 5.0f;
    // A full-scale sample swings 2.1 lane spacings, so neighbouring waves may overlap.
    const float swing = LineGeometry::kPostHeight * geo.h * LineGeometry::kLaneSpacing * 2.1f;

    // A short smoothing window over the capture's columns around the depth's sample.
    const auto smoothed = [&] (const float* curve, int e) {
        // The weights add up to 16, hence the division below. Past either end the border column is
        // repeated; this needs at least one filled column, which the inside test at the calls
        // ensures.
        static constexpr float weights[7] = { 1, 2, 3, 4, 3, 2, 1 };
        float sum = 0.0f;
        for (int k = -3; k <= 3; ++k)
            sum += weights[k + 3] * curve[juce::jlimit (0, filled - 1, e + k)];
        return juce::jlimit (-1.2f, 1.2f, sum / 16.0f * gain);
    };

    float px = 0.0f, rest0 = 0.0f, low0 = 0.0f, high0 = 0.0f;
    for (int i = 0; i < kWirePoints; ++i)
    {
        const float d = LineGeometry::kFar * (float) i / (float) (kWirePoints - 1);
        const float p = LineGeometry::perspective (d);
        const float x = geo.x (d);
        const float rest = geo.wireY (lane, d);
        // The 111 wire points step over some of the capture's columns; the seven-column window
        // lets those still count.
        const int e = juce::jlimit (0, scope::Trace::kPoints - 1, (int) std::floor (d / LineGeometry::kFar * 127.0f));
        const bool inside = e < filled;
        // Subtracted because y grows downwards, so positive samples rise above the wire. Columns
        // without a capture rest on it.
        const float low = rest - swing * p * (inside ? smoothed (trace.low, e) : 0.0f);
        const float high = rest - swing * p * (inside ? smoothed (trace.high, e) : 0.0f);

        if (i > 0)
        {
            const float curveAlpha = (0.45f + 0.35f * p) * alpha * (inside ? 1.0f : 0.35f);
            if (inside)
                line (px, rest0, x, rest, colour, 0.1f + 0.06f * p);
            // Beyond the capture both curves lie on the rest line, so this one alone is drawn, at
            // 0.35 of its strength.
            line (px, high0, x, high, colour, curveAlpha);
            if (inside)
                line (px, low0, x, low, colour, curveAlpha);
        }
        px = x;
        rest0 = rest;
        low0 = low;
        high0 = high;
    }

    // The tail fades into the vanishing point, each lane a little apart.
    const juce::Point<float> from (px, high0);
    // The ends are 0.35 units apart per lane, which keeps the tails from all falling on one spot.
    const juce::Point<float> to (geo.vanishX(), geo.horizon() - 1.5f + 0.35f * (float) lane);
    for (int s = 0; s < kTailSegments; ++s)
    {
        const auto a = from + (to - from) * ((float) s / (float) kTailSegments);
        const auto b = from + (to - from) * ((float) (s + 1) / (float) kTailSegments);
        line (a.x, a.y, b.x, b.y, colour, (0.16f + 0.12f * alpha) * (float) (kTailSegments - s) / (float) kTailSegments);
    }
}

//==============================================================================
void LineView::computeBloom()
{
    // Sums the sharp picture into cells, blurs them and writes them to bloomImage as premultiplied
    // pixels.
    const int qw = bloomImage.getWidth(), qh = bloomImage.getHeight();
    // The whole grid is cleared, not just the drawn rows, because the last blur carried light
    // beyond them.
    std::fill (bloomGrid.begin(), bloomGrid.end(), 0.0f);

    for (int y = dirtyTop; y <= dirtyBottom; ++y)
    {
        const float* row = accum.data() + (size_t) y * (size_t) bufW * 4;
        float* cells = bloomGrid.data() + (size_t) (y / kBloomCell) * (size_t) qw * 4;
        for (int x = 0; x < bufW; ++x)
        {
            const float* v = row + (size_t) x * 4;
            if (v[3] <= 0.0f)
                continue;
            float* c = cells + (size_t) (x / kBloomCell) * 4;
            c[0] += v[0];
            c[1] += v[1];
            c[2] += v[2];
            c[3] += v[3];
        }
    }
    // Turns sums into means over 16 pixels. Cells cut off by the right or bottom edge are divided
    // by 16 as well.
    for (auto& v : bloomGrid)
        v *= 1.0f / (float) (kBloomCell * kBloomCell);

    const auto cell = [qw] (std::vector<float>& grid, int x, int y) { return grid.data() + ((size_t) y * (size_t) qw + (size_t) x) * 4; };
    // Each round blurs with 1-2-1 weights, across into bloomTemp and then down into bloomGrid, as
    // blurring in place would read cells already changed. Two rounds reach two cells, about 8
    // buffer pixels, each way. Borders repeat their edge cell.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int y = 0; y < qh; ++y)
            for (int x = 0; x < qw; ++x)
            {
                const float* l = cell (bloomGrid, juce::jmax (x - 1, 0), y);
                const float* m = cell (bloomGrid, x, y);
                const float* r = cell (bloomGrid, juce::jmin (x + 1, qw - 1), y);
                float* out = cell (bloomTemp, x, y);
                for (int k = 0; k < 4; ++k)
                    out[k] = (l[k] + 2.0f * m[k] + r[k]) * 0.25f;
            }
        for (int y = 0; y < qh; ++y)
            for (int x = 0; x < qw; ++x)
            {
                const float* u = cell (bloomTemp, x, juce::jmax (y - 1, 0));
                const float* m = cell (bloomTemp, x, y);
                const float* d = cell (bloomTemp, x, juce::jmin (y + 1, qh - 1));
                float* out = cell (bloomGrid, x, y);
                for (int k = 0; k < 4; ++k)
                    out[k] = (u[k] + 2.0f * m[k] + d[k]) * 0.25f * kBloomLift;
            }
    }

    const bool inverted = invert > 0.5f;
    const juce::Image::BitmapData pixels (bloomImage, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < qh; ++y)
    {
        auto* out = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
        // Unlike the sharp lines, the glow is scaled by bloom here, and on a dark palette its
        // opacity comes from its brightest channel.
        for (int x = 0; x < qw; ++x)
            convert (cell (bloomGrid, x, y), out[x], ink.light, bloom, false, inverted, ink.plate);
    }
}

void LineView::spreadBloom()
{
    // The glow stretched over the whole picture with bilinear weights, as the renderer would
    // at medium quality, but once per rebuild rather than at every paint: each row of cells is
    // widened first, then every picture row blends the two widened rows around it.
    const int qw = bloomImage.getWidth(), qh = bloomImage.getHeight();
    const size_t rowFloats = (size_t) bufW * 4;
    {
        const juce::Image::BitmapData cells (bloomImage, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < qh; ++y)
        {
            const auto* row = cells.getLinePointer (y);
            float* wide = spreadRows.data() + (size_t) y * rowFloats;
            for (int x = 0; x < bufW; ++x)
            {
                // Limiting both neighbours makes the outermost columns take the border cell
                // unblended.
                const int left = juce::jlimit (0, qw - 1, spreadColumn[(size_t) x]);
                const int right = juce::jlimit (0, qw - 1, spreadColumn[(size_t) x] + 1);
                const float f = spreadWeight[(size_t) x];
                for (int k = 0; k < 4; ++k)
                {
                    // All four bytes of a pixel are blended alike, so their order does not matter,
                    // and as they are premultiplied no wrong colour bleeds in from clear cells.
                    const float a = row[left * 4 + k], b = row[right * 4 + k];
                    wide[x * 4 + k] = a + (b - a) * f;
                }
            }
        }
    }

    const juce::Image::BitmapData pixels (bloomSpread, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < bufH; ++y)
    {
        // The same centre-to-centre mapping as the columns in rebuild(), worked out once per row.
        const float at = ((float) y + 0.5f) * (float) qh / (float) bufH - 0.5f;
        const float top = std::floor (at);
        const float f = at - top;
        const float* upper = spreadRows.data() + (size_t) juce::jlimit (0, qh - 1, (int) top) * rowFloats;
        const float* lower = spreadRows.data() + (size_t) juce::jlimit (0, qh - 1, (int) top + 1) * rowFloats;
        auto* out = pixels.getLinePointer (y);
        // A blend of values in 0..255 stays in that range, so adding 0.5 rounds without
        // overflowing the byte.
        for (size_t i = 0; i < rowFloats; ++i)
            out[i] = (juce::uint8) (upper[i] + (lower[i] - upper[i]) * f + 0.5f);
    }
}

void LineView::convertRows()
{
    const bool inverted = invert > 0.5f;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    // Covers the rows of the last picture and of this one. If the last held rows 100 to 300 and
    // this one holds 150 to 320, rows 100 to 149 are wiped and 150 to 320 converted.
    for (int y = juce::jmax (0, juce::jmin (dirtyTop, shownTop)); y <= juce::jmin (bufH - 1, juce::jmax (dirtyBottom, shownBottom)); ++y)
    {
        auto* out = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
        if (y < dirtyTop || y > dirtyBottom)
        {
            // Held a line of the last picture, none of this one.
            std::memset (pixels.getLinePointer (y), 0, (size_t) bufW * (size_t) pixels.pixelStride);
            continue;
        }
        const float* row = accum.data() + (size_t) y * (size_t) bufW * 4;
        for (int x = 0; x < bufW; ++x)
            convert (row + (size_t) x * 4, out[x], ink.light, 1.0f, true, inverted, ink.plate);
    }
    // Remembered for the next call. An empty picture stores its empty range, so nothing is wiped
    // twice.
    shownTop = dirtyTop;
    shownBottom = dirtyBottom;
}

} // namespace varo::orvata::ui
