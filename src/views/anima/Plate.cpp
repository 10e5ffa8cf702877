/*
 * Draws a short text on a translucent plate sized to fit it, choosing an ink that stays readable.
 * The font height is settled first, the box is measured from it, and the text colour is then
 * worked out against the plate colour.
 */
#include "views/anima/Plate.h"

#include "look/Legible.h"
#include "views/glosta/Glosta.h"

namespace varo::anima::plates
{

namespace
{
constexpr juce::uint8 kPlateAlpha = 0xBF;
constexpr float kPad = 4.0f;
// An accent text is the ink moved this far towards the plate, then kept readable.
constexpr float kAccentSoftening = 0.35f;
constexpr float kAccentContrast = 3.0f;
constexpr float kPlainContrast = 5.0f;
} // namespace

void plate (juce::Graphics& g, const juce::String& text, float x, float y, juce::Font font,
            const Ink& ink, bool rightAligned, bool accent, bool small)
{
    if (text.isEmpty())
        return;

    auto height = font.getHeight();
    if (height <= 0.0f)
        height = font.getHeightInPoints() * (font.getAscent() + font.getDescent());
    // Raised before the text is measured, so the box fits the font really drawn: a height of 8
    // becomes 10 when small, otherwise 14.
    height = juce::jmax (small ? 10.0f : 14.0f, height);
    font.setHeight (height);
    g.setFont (font);

    const float w = glosta::textWidth (font, text);
    const float h = height;
    // With x = 100 and a text 40 wide, the box spans 96 to 144, or 56 to 104 when right-aligned;
    // the padding lies outside x.
    const juce::Rectangle<float> box (x - (rightAligned ? w : 0.0f) - kPad, y - h + 1.0f, w + 2.0f * kPad, h + 3.0f);
    g.setColour (ink.plate.withAlpha (kPlateAlpha));
    g.fillRect (box);

    // Contrast is judged against the opaque plate colour, since what shows through is unknown
    // here.
    const auto plateOpaque = ink.plate.withAlpha ((juce::uint8) 255);
    juce::Colour colour;
    if (accent)
    {
        const auto mixed = ink.text.withAlpha ((juce::uint8) 255).interpolatedWith (plateOpaque, kAccentSoftening);
        colour = legible::contrast (mixed, plateOpaque) < kAccentContrast ? legible::reach (mixed, plateOpaque, kAccentContrast)
                                                                          : mixed;
    }
    else
    {
        colour = legible::reach (ink.text, plateOpaque, kPlainContrast);
    }

    g.setColour (colour);
    glosta::drawText (g, font, text,
                      { box.getX() + kPad, box.getY() - 1.0f, juce::jmax (w, 0.0f), juce::jmax (h + 3.0f, 0.0f) },
                      rightAligned ? juce::Justification::centredRight : juce::Justification::centredLeft);
}

} // namespace varo::anima::plates
