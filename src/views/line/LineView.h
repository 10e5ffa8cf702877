#pragma once

#include "engine/View.h"
#include "model/OrvataParams.h"
#include "views/anima/Plate.h"
#include "views/anima/Touch.h"
#include "views/glosta/Glosta.h"
#include "views/line/LineGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class VaroOrvataProcessor;

namespace varo::orvata::ui
{

/** THE LINE: a live picture and a control surface in one. The eight lanes are eight wires
    running to a vanishing point under a striped sun; each wire shows its lane's last hit and
    brightens when the lane plays, sixteen posts stand for the steps with a mark per lane in its
    house's colour and shape, the playing step's post lights up and ridges drift towards the
    viewer. Nine zones make it a control: the sun moves the bus tone, each wire its lane's tune
    (up and down) or decay (sideways); every gesture is one named undo step, and the moving
    knob's name deciphers in the bottom-right corner. A double-click holds the picture still; a
    right-click offers MIDI learn for the knob under the pointer.

    The lines are drawn into a float buffer at the display's pixel density, rebuilt only when the
    picture is marked dirty (by the tick while animating, by gestures and hover changes) or while
    a zone is dragged; otherwise a paint composites the images it has. Message thread only; the
    View it shows is a copy the editor took under the engine's lock. */
class LineView : public juce::Component,
                 private anima::Host
{
public:
    explicit LineView (VaroOrvataProcessor& processor);
    ~LineView() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** The editor's 33 ms tick, after it copied the engine's View: advances the animation from
        the copy and repaints by the animation rate. Returns whether it asked for a repaint. */
    bool tick (const View& copy);

    /** The same at a given moment (high-resolution milliseconds), told whether the view shows:
        the framework says it never shows without a window. */
    bool tick (const View& copy, double now, bool showing);

    /** Moves one parameter from a gesture: `slot` 0..370 to the normalised `value` (clamped,
        snapped to the parameter's steps), inside the gesture's host change gesture; shows the
        name and the value in the readout and arms the name's deciphering when it is new. */
    void setKnob (anima::Touch& gesture, const juce::String& name, int slot, float value);

    /** The state slot of one of the processor's state parameters, -1 for any other. */
    int slotOf (const juce::RangedAudioParameter* parameter) const noexcept;

    /** The shape of the picture for the view's current size. */
    LineGeometry geometry() const noexcept;

    //==============================================================================
    // Set by the editor.
    std::function<juce::String()> summary;            // the census at the top left
    std::function<void (const juce::String&)> say;    // the editor's status line
    std::function<void (int)> markLane;               // a wire was pressed
    int rate = 0;                                     // 0 30 FPS, 1 15 FPS, 2 STILL

    // The animation, advanced by the tick.
    double lastTick = 0.0;     // ms of the previous tick
    double clock = 0.0;        // the scene's time in seconds; stands still while held
    float dt = 0.0f;           // length of the last tick in seconds
    int frames = 0;            // ticks counted while showing

    VaroOrvataProcessor& processor;
    View view;                          // the latest copy
    scope::Trace traces[kNumLanes];     // the waveform each wire shows
    float laneGlow[kNumLanes] = {};     // 1 when the lane just played, falling by 1.6 a second
    int lastCount[kNumLanes] = {};      // hit counters seen at the last tick
    float glitchBase = 0.15f;           // constant strength of the glitch effects
    float glitch = 0.0f;                // glitch pulse from hits and kicks
    float invert = 0.0f;                // inversion flash; above 0.5 lines take the plate colour
    float smoothPeak = 0.0f;            // the output peak, followed, to tell kicks
    int stutter = 0;                    // ticks left in a freeze of the picture
    int frameCount = 0;                 // ticks counted for the glitch hashes
    juce::Random random { 7 };

    anima::Touch touch;
    anima::Ink ink;

    // The picture buffers.
    std::vector<float> accum;           // premultiplied r, g, b, a per pixel, row by row
    int bufW = 0, bufH = 0;
    float pixelScale = 1.0f;
    int dirtyTop = 0, dirtyBottom = -1; // rows touched since the last rebuild
    int shownTop = 0, shownBottom = -1; // rows the sharp image holds
    std::vector<float> mask;            // hidden-line mask while the ridges are drawn
    bool maskOn = false;
    juce::Image image, bloomImage;
    std::vector<float> bloomGrid, bloomTemp;
    float bloom = 0.0f;
    bool bloomReady = false;            // bloomImage holds the glow of the last rebuild
    juce::Image bloomSpread;            // bloomImage spread to bufW x bufH, once per rebuild
    std::vector<int> spreadColumn;      // per buffer column: the glow cell to its left
    std::vector<float> spreadWeight;    //   and the share of the cell to its right
    std::vector<float> spreadRows;      // each row of glow cells widened to bufW pixels
    juce::Rectangle<float> bounds;      // the view at the last rebuild

    glosta::Text glosta;
    juce::String shownName;             // the knob name now shown
    bool hold = false;
    bool dirty = true;
    bool firstTick = true;
    float startValue = 0.0f;            // normalised value at the start of a drag; 0 not taken
    int playStep = -1;
    float stepFlash = 0.0f;

    //==============================================================================
    // The picture's line work, in view coordinates, into the float buffer.

    /** One anti-aliased line; nothing for alpha up to 0.003. */
    void line (float x0, float y0, float x1, float y1, juce::Colour colour, float alpha);

    /** One lane's wire with its waveform and its tail into the vanishing point. */
    void buildWire (int lane, juce::Colour colour, float alpha);

private:
    // anima::Host
    void resetGesture (bool ending) override;
    void redraw() override;
    void hoverChanged() override;
    void showCursor (juce::MouseCursor::StandardCursorType type) override;
    void doubleClicked() override;

    void buildZones();
    float plain (int slot) const;
    float normalised (int slot) const;
    int laneSound (int lane) const;
    int hitLane (juce::Point<float> at) const;
    void toggleHold (const char* holdsText);
    void raiseGlitch (float k);

    // The scene (LineScene.cpp).
    void fillInk();
    void paintSky (juce::Graphics& g, const LineGeometry& geo);
    void rebuild (juce::Graphics& g);
    void composite (juce::Graphics& g);
    void drawRidges (const LineGeometry& geo);
    void drawHorizon (const LineGeometry& geo);
    void drawPosts (const LineGeometry& geo);
    void drawWires();
    void lowerMask (float x0, float y0, float x1, float y1);
    void blendPixel (int x, int y, float r, float g, float b, float a, float weight);
    void computeBloom();
    void spreadBloom();
    void convertRows();
    void paintSplit (juce::Graphics& g);
    void paintTexts (juce::Graphics& g, double now);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LineView)
};

/** The houses the eight lanes' drums come from, for THE LINE's census: for each house that at
    least one lane plays, in house order, its mark, its name and its number of lanes
    ("● YEMBA 5   ■ ZUNTAR 3"). */
juce::String housesCensus (const State& state);

} // namespace varo::orvata::ui
