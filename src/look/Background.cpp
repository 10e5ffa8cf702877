#include "look/LookAndFeel.h"

namespace varo::orvata
{

namespace
{

/** One kind of wooden side strip: its gradient, its grain and the grain's seeds. */
struct Wood
{
    juce::uint32 left, right;   // gradient from the strip's left edge to its right edge
    juce::uint32 grain;
    float alpha, alphaSpread;   // grain alpha = alpha + alphaSpread * r
    int lines;
    juce::int64 leftSeed, rightSeed;
};

constexpr Wood kLightWood { 0xFFB5763F, 0xFF8A5228, 0xFF5E3519, 0.18f, 0.22f, 26, 11, 29 };
constexpr Wood kDarkWood { 0xFF5A2618, 0xFF3A170E, 0xFF1E0B06, 0.20f, 0.25f, 22, 13, 31 };

constexpr float kStripWidth = 12.0f;

void drawStrip (juce::Graphics& g, const Wood& wood, float x, float h)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (wood.left), x, 0.0f,
                                             juce::Colour (wood.right), x + kStripWidth, 0.0f, false));
    g.fillRect (x, 0.0f, kStripWidth, h);

    // A strip whose x is below 1 is seeded as the left one, also when the area is so narrow
    // that the right strip lands there.
    juce::Random random (x < 1.0f ? wood.leftSeed : wood.rightSeed);

    for (int i = 0; i < wood.lines; ++i)
    {
        const auto r1 = random.nextFloat();
        const auto r2 = random.nextFloat();
        const auto r3 = random.nextFloat();
        const auto x0 = x + 1.0f + r1 * 10.0f;
        const auto x1 = x0 + (r3 - 0.5f) * 3.0f;

        g.setColour (juce::Colour (wood.grain).withAlpha (wood.alpha + wood.alphaSpread * r2));
        g.drawLine (x0, 0.0f, x1, h, 0.6f);
    }
}

void drawStrips (juce::Graphics& g, const Wood& wood, float w, float h)
{
    drawStrip (g, wood, 0.0f, h);
    drawStrip (g, wood, w - kStripWidth, h);
}

} // namespace

void LookAndFeel::drawBackground (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    const auto& p = currentPalette();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    const auto fw = (float) w, fh = (float) h;

    // Nothing to paint; the grain's lines would otherwise leave dots outside the area.
    if (w <= 0 || h <= 0)
        return;

    g.setGradientFill (juce::ColourGradient (p.c0.brighter (0.06f), 0.0f, 0.0f,
                                             p.c0.darker (0.25f), 0.0f, fh, false));
    g.fillRect (0, 0, w, h);

    const auto finish = p.bodyFinish();

    if (p.light)
    {
        // Faint rules every 3 px, a few of them a little stronger in a fixed irregular order.
        for (juce::int64 i = 0; 3 * i < h; ++i)
        {
            const auto strong = (23757 * i) % 13 < 4;
            g.setColour (p.c8.withAlpha ((juce::uint8) (strong ? 6 : 3)));

            if (w > 0)
                g.fillRect (0, (int) (3 * i), w, 1);
        }

        if (finish == 2)
            drawStrips (g, kDarkWood, fw, fh);
        else if (finish != 0)
            drawStrips (g, kLightWood, fw, fh);

        return;
    }

    if (finish == 2)
        drawStrips (g, kDarkWood, fw, fh);

    // Specks from a fixed seed, so every repaint gives the same pixels.
    juce::Random random (2026);

    for (int i = 0; i < 140; ++i)
    {
        const auto r1 = random.nextFloat();
        const auto r2 = random.nextFloat();
        const auto r3 = random.nextFloat();
        const auto r4 = random.nextFloat();
        const auto d = 0.6f + 1.3f * r3;

        // Only the specks the clip reaches, each under a clip of its own size: a path filled
        // under a clip of several rectangles costs as much as their bounds are tall.
        const juce::Rectangle<float> speck (r1 * fw, r2 * fh, d, d);
        const auto reach = speck.getSmallestIntegerContainer().expanded (1);
        if (! g.clipRegionIntersects (reach))
            continue;
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (reach);
        g.setColour (p.c8.withAlpha (0.03f + 0.05f * r4));
        g.fillEllipse (speck);
    }
}

} // namespace varo::orvata
