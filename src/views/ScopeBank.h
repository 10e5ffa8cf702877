#pragma once

#include "engine/View.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace varo::orvata
{
struct Palette;
}

namespace varo::scope
{

/** What one scope shows: the lane's name, a detail on the right of its title row, whether the
    lane is heard, and its last hit as the engine captured it. */
struct Channel
{
    juce::String name;
    juce::String detail;
    bool muted = false;
    Trace trace;
};

/** The colours and fonts of the scopes, asked of the owner at every paint. */
struct Style
{
    juce::Colour fill;    // the scope's body
    juce::Colour frame;   // its outline
    juce::Colour grid;
    juce::Colour ink;     // the traces, and what the frame flashes towards
    juce::Colour text;    // the lane's name
    juce::Colour dim;     // a muted name, the detail, the peak and the window
    juce::Font nameFont;
    juce::Font dataFont;

    /** The editor's style, from a palette. */
    static Style fromPalette (const orvata::Palette& p);
};

/** The eight drum scopes: each lane's last hit, its real waveform after its circuit, drawn as
    it is captured, with up to three older hits fading behind it, its name, a detail, the hit's
    peak and the window's length. A click on a scope plays its drum.

    The bank owns no audio: its owner copies the engine's View, makes a Channel per lane and
    feeds them in (`feed`), which keeps the history and lights a scope's frame at each new hit.
    Message thread only. */
class Bank : public juce::Component,
             public juce::SettableTooltipClient
{
public:
    static constexpr int kScopes = 8;
    static constexpr int kOlderHits = 3;

    Bank();
    ~Bank() override;

    std::function<Style()> style;          // nothing is painted while it is empty
    std::function<void (int)> onPlay;      // a lane whose scope was clicked
    int count = 0;                         // scopes shown; nothing is painted while it is 0
    Channel channels[kScopes];
    Trace history[kScopes][kOlderHits];    // the older hits of each scope, newest first
    int ghosts[kScopes] = {};              // how many of them are shown, 0..3
    float flash[kScopes] = {};             // the frame's flash, 1 at a new hit, falling to 0

    /** One tick of the owner: shows eight scopes, takes the new channels, moves a finished hit
        into the history when a new one starts, lights and fades the flashes. Repaints and
        returns true when anything shown changed. */
    bool feed (const Channel (&next)[kScopes]);

    /** The scope under a point, or -1 (the gaps between scopes, outside, or nothing shown). */
    int scopeAt (juce::Point<float> p) const noexcept;

    /** The whole of scope i, and the area its traces are drawn in. */
    juce::Rectangle<float> scopeBounds (int i) const noexcept;
    juce::Rectangle<float> traceArea (int i) const noexcept;

    /** Draws one trace into r, scaled by gain and clipped to the area's height, in colour c;
        a trace still being captured (live) ends in a bright dot on the zero line. */
    static void drawTrace (juce::Graphics& g, const Trace& trace, juce::Rectangle<float> r, float gain,
                           juce::Colour c, bool live);

    /** The gain that lets the loudest hit shown in scope i fill 90 % of the half height. */
    float gainOf (int i) const noexcept;

    /** The alpha of the older hit k (0 the newest) and of the current hit. */
    static juce::uint8 olderAlpha (int k, bool muted) noexcept;
    static juce::uint8 currentAlpha (bool muted) noexcept;

    /** The bottom row's texts: "PK -6.2 dB" (or "NO HIT YET", with no window) and "300 ms". */
    static juce::String peakText (const Trace& trace);
    static juce::String windowText (const Trace& trace);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    int shown() const noexcept { return juce::jlimit (0, kScopes, count); }
    float scopeWidth() const noexcept;
    void paintScope (juce::Graphics& g, const Style& s, int i);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank)
};

} // namespace varo::scope
