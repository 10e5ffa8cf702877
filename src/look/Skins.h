#pragma once

#include <juce_graphics/juce_graphics.h>

namespace varo::orvata
{

/** The five skins of the window. NOCHE is the default. */
enum class Skin : int
{
    VARO = 0,
    NOCHE = 1,
    BLANCO = 2,
    SILVER = 3,
    BERLIN = 4
};

constexpr int kNumSkins = 5;

/** The skin's name as the product shows it ("VARO", "NOCHE", ...); any other value is VARO. */
juce::String skinName (Skin skin);

/** Every colour the product draws: the palette of a skin, or the look a drum box lends to the
    whole window. Views name colours after these fields. */
struct Palette
{
    juce::Colour c0;   // window background, base of the body gradient
    juce::Colour c1;   // panel fill; the background dim texts are made legible against
    juce::Colour c2;   // outlines of fields, panels and bubbles; base of the knob rim
    juce::Colour c3;   // dark field fill: menus, tooltips, editors, knob bodies; ink on lit buttons
    juce::Colour c4;   // raised fill: buttons, highlighted fields
    juce::Colour c5;   // outline of raised fills on light skins
    juce::Colour c6;   // tracks, unlit knob ticks, text-editor outline
    juce::Colour c7;   // dim text
    juce::Colour c8;   // main ink
    juce::Colour c9;   // first accent
    juce::Colour c10;  // second accent: markers, "heard" outlines
    juce::Colour c11;  // warm accent
    bool heading = false;  // headings in the heading typeface (NOCHE only)
    juce::Colour text;     // text on the dark field fill
    juce::Colour header;   // secondary text on the field fill
    bool light = false;    // a light palette
    int finish = -1;       // body finish: -1 by the light flag, 0 none, 1 light wood, 2 dark wood

    /** The finish with -1 resolved: 1 on light palettes, 0 on dark ones. */
    int bodyFinish() const noexcept { return finish < 0 ? (light ? 1 : 0) : finish; }

    bool operator== (const Palette& other) const noexcept;
    bool operator!= (const Palette& other) const noexcept { return ! operator== (other); }
};

/** The fixed palette of a skin; any value outside 0..4 gives VARO's. The reference stays valid
    for the life of the process. */
const Palette& getPalette (Skin skin);

/** The process-wide current skin (a Skin value), NOCHE until set. Message thread only. */
int& currentSkin();

/** The process-wide look lent by the kit's box, or null. Message thread only. */
const Palette*& followedBox();

/** The palette in force: the lent box look when there is one, else the current skin's. Paint
    code reads it afresh at every paint. */
const Palette& currentPalette();

/** The look of a box (0..29), or null for the boxes without a look of their own (9, 14, 24,
    26) and for boxes outside 0..29. The pointer stays valid for the life of the process. */
const Palette* boxLook (int box);

} // namespace varo::orvata
