/*
 * Paints the header's pictogram buttons and builds them from a constant table. A row from
 * headerKeys() goes to makeHeaderKey, which picks the button class and the tooltip and hands
 * ownership to the caller. The buttons store no colours: each paint reads currentPalette(), so a
 * new skin shows at the next repaint. Whether a key looks on comes from its toggle state, which is
 * read here and set elsewhere.
 */
#include "views/HeaderKeys.h"

#include "look/Skins.h"
#include "views/Pictograms.h"

namespace varo::orvata::ui
{

namespace
{
// Alphas out of 255: 0x59 is 89, about 35 percent, and the two tints below are about 14 and 20
// percent.
constexpr juce::uint8 kDisabledInk = 0x59;
constexpr juce::uint8 kTintSquare = 0x24;   // on palettes with the heading flag
constexpr juce::uint8 kTintPill = 0x33;

// The text of a key is its name and tooltip; MIDI and OUTS carry a longer tooltip.
const HeaderKey kKeys[] = {
    { 0, true, "RANDOM: pick what changes (each lane, the HOUSES, the GROOVE, THE BELLOWS, the PATTERN) and how much, then ROLL", nullptr },
    { 1, false, "UNDO (cmd-Z)", nullptr },
    { 2, false, "REDO (cmd-shift-Z)", nullptr },
    { 3, false, "HISTORY: every change, newest at the top; click one to go back to it", nullptr },
    { 4, false, "RESET: choose what goes back to the start, part by part. Everything else stays; UNDO takes it back", nullptr },
    { 5, false, "MIDI", "MIDI: what your controller is linked to. Right-click any knob or switch > MIDI LEARN; PROGRAM CHANGE picks a preset; the General MIDI drum notes play the drums (36 KICK, 37 RIM, 38 SNARE, 39 CLAP, 41 .. 50 TOM, 42 CLOSED HAT, 46 OPEN HAT, 49 / 56 METAL)" },
    { 7, false, "WXYZ: the VARO PAD. X, Y, Z and W each move a control of ORVATA (or four corners blend), with TEMPLATES, HOLD, DRIVE and MIDI LEARN", nullptr },
    { 8, false, "THE BOXES: the 30 boxes of the four houses on four shelves (1976 .. 2026). Pick one to play it and you are back here; each lane plays any drum of any box", nullptr },
    { 9, false, "OUTS", "OUTS: each drum on MAIN or on its own out (OUT 2 .. OUT 9, the host's 3-4 .. 17-18); on its own out it leaves the main mix, after its LEVEL and PAN. Open the outs in the host (Logic: the MULTI OUTPUT version). Saved with the project, never with a preset" },
};
} // namespace

//==============================================================================
IconKey::IconKey (const juce::String& keyText, int pictogram) : juce::Button (keyText), icon (pictogram)
{
    setTooltip (keyText);
}

IconKey::~IconKey() = default;

void IconKey::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& p = currentPalette();
    const bool on = getToggleState();
    const float w = (float) getWidth(), h = (float) getHeight();

    // A press brings up the tint at once, but the accent ink further down waits for the toggle
    // state, so a key that is merely held keeps its mouse-over colour.
    if (on || down)
    {
        g.setColour (p.c9.withAlpha (p.heading ? kTintSquare : kTintPill));
        // Inset by one pixel on each side; the clamp keeps a key narrower than two pixels from
        // giving a negative size. A radius of half the height makes the pill shape.
        g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2, 0.0f), juce::jmax (h - 2, 0.0f), p.heading ? 3.0f : h / 2);
    }

    // isEnabled also answers for the parents.
    g.setColour (! isEnabled() ? p.c7.withAlpha (kDisabledInk) : on ? p.c9 : highlighted ? p.c8 : p.c7);
    pictograms::draw (g, icon, pictograms::boxCorner (w, h));
}

//==============================================================================
SkinButton::SkinButton (const juce::String& name) : juce::Button (name) {}

SkinButton::~SkinButton() = default;

void SkinButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto& p = currentPalette();
    g.setColour (highlighted ? p.c8 : p.c7);
    pictograms::halfMoon (g, pictograms::boxCorner ((float) getWidth(), (float) getHeight()));
}

//==============================================================================
const HeaderKey (&headerKeys())[9]
{
    // The return type fixes the array size at nine, so adding or removing a row stops compiling
    // until the declaration changes too.
    return kKeys;
}

std::unique_ptr<IconKey> makeHeaderKey (const HeaderKey& key)
{
    std::unique_ptr<IconKey> made;
    if (key.learnable)
        made = std::make_unique<Learnable<IconKey>> (key.text, key.icon);
    else
        made = std::make_unique<IconKey> (key.text, key.icon);
    // The constructor has already made the text the tooltip, so a null here simply leaves that in
    // place.
    if (key.tooltip != nullptr)
        made->setTooltip (key.tooltip);
    return made;
}

} // namespace varo::orvata::ui
