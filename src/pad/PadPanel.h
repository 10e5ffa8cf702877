#pragma once

#include "pad/PadEngine.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace varo::pad
{

/** How the pad panel looks: its colours, font and frame, handed over by its owner. */
struct Style
{
    juce::String title { "PAD" };
    juce::Colour backgroundColour { 0xFF1B1C1A };
    juce::Colour fieldColour { 0xFF111210 };
    juce::Colour textColour { 0xFFE8E4D8 };   // main text, the dot, the gauges
    juce::Colour dimColour { 0xFF8A877D };    // secondary text
    juce::Colour accentColour { 0xFFD9A441 }; // trail, drive path, corner lines, the held dot
    juce::Colour lineColour { 0xFF3A3A36 };   // outlines and grid
    std::function<juce::Font (float)> font;
    std::function<void (juce::Graphics&, juce::Rectangle<float>, const juce::String&)> paintPanel;

    /** `font (h)` when set, else a plain font of height h. */
    juce::Font makeFont (float height) const;
};

/** The dock in which the user plays and sets up the pad: the pad field with its dot, the four
    target slots, the switches and the drive's shape, rate and size. It holds no pad state of its
    own: it shows what the engine holds and writes through it, and the dot and gauges show the
    axis parameters. Closing it changes nothing; the pad goes on working from MIDI and the host.

    Every command is one named undo step that the panel opens through the engine. Message thread
    only; menus and the naming dialog come back asynchronously and do nothing once the panel is
    gone. */
class Panel : public juce::Component,
              private juce::Timer
{
public:
    using MidiCallback = std::function<void (const juce::Array<int>& axes, const juce::String& name, juce::Component* anchor)>;
    using StatusCallback = std::function<void (const juce::String&)>;

    Panel (Engine& engine, Style style, MidiCallback onMidi, StatusCallback onStatus);

    /** A hand still on the pad lets go, as a mouse-up would: the mouse-up never comes to a panel
        that is closed or rebuilt while the button is held. */
    ~Panel() override;

    /** Asks the owner to close the panel (CLOSE, Escape); set by the owner. */
    std::function<void()> onClose;

    /** Re-reads the engine into the buttons, the slider and the layout, and repaints. */
    void refresh();

    //==============================================================================
    // The commands of the controls, called by their clicks and directly by tests.
    void showTargetMenu (int slot);
    void flipSign (int corner);
    void toggleOn();
    void toggleAxes();
    void toggleHold();
    void resetPad();
    void showTemplates();
    void randomTargets();
    void close();
    void toggleDrive();
    void pickShape (int shape);
    void pickRate (int rate);
    void sizeChanged (double value);

    // The menus as a builder and a handler by item id each.
    static constexpr int kMidiLearnItem = 90000;
    static constexpr int kNothingItem = 90001;
    static constexpr int kFirstUserItem = 1000;
    static constexpr int kFirstDeleteItem = 2000;
    static constexpr int kSaveItem = 3000;
    static constexpr int kMaxUserTemplates = 999; // the user items' ids must stay below the next range

    juce::PopupMenu targetMenu (int slot);
    void targetChosen (int slot, int result);

    juce::PopupMenu templatesMenu (const std::vector<Template>& users);
    void templateChosen (int result, const std::vector<Template>& users);

    static juce::PopupMenu choiceMenu (const juce::String& title, int current, int count, const char* (*nameOf) (int));
    void showChoice (juce::Button& button, const juce::String& title, int current, int count,
                     const char* (*nameOf) (int), std::function<void (int)> pick);

    /** The naming dialog of "SAVE THIS PAD AS A TEMPLATE..."; its SAVE calls saveTemplate. */
    void askTemplateName();

    /** Saves the pad's mode and targets as a user template (the name trimmed, in capitals; an
        empty name saves nothing); a template of that name is replaced and goes to the end. */
    void saveTemplate (const juce::String& typed);

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    /** The 33 ms tick: the trail, then a refresh when the engine changed, else a repaint of the
        field. Public so that tests can drive it. */
    void timerCallback() override;

    //==============================================================================
    struct TrailPoint
    {
        float x = 0.0f, y = 0.0f; // axis values 0..1
        float age = 1.0f;         // 0 new .. 1 faded
    };
    static constexpr int kTrailLength = 32;

    Engine& engine;
    const Style style;
    MidiCallback onMidi;
    StatusCallback onStatus;

    juce::TextButton slotButtons[4];
    juce::TextButton signButtons[4];
    juce::TextButton onButton, axesButton, holdButton, resetButton, templatesButton, randomButton,
        closeButton, driveButton, shapeButton, rateButton;
    juce::Slider sizeSlider;

    juce::Rectangle<int> padArea;
    juce::Random random;
    int dragAxis = -1;         // -1 X and Y, 2 Z, 3 W
    int dragStartY = 0;
    int seenChanges = -1;
    float dragStartValue = 0.0f;
    bool layoutCorners = false;
    TrailPoint trail[kTrailLength];
    int trailHead = 0;
    float lastDot[2] { -1.0f, -1.0f };

    /** The field less its 8-unit border: where the axis values map. */
    juce::Rectangle<int> innerField() const;

    /** The panel point of axis values (x, y); y grows upward. */
    juce::Point<float> pointOf (float x, float y) const;

    //==============================================================================
    // What the drawing writes and where, decided apart from the pixels.

    /** The template's name and three spaces when there is one, then the drag hints. */
    juce::String hintLine();

    /** "SIZE  " and the drive size in whole percent (ties to even), then "%". */
    juce::String sizeLabel();

    /** The label of corner k: its letter, its pull (" + " or " - ") and its target's name. */
    juce::String cornerLabel (int corner);

    /** The names and values of what X and Y move, in a box beside the dot, away from the
        field's nearer edge. */
    struct Readout
    {
        juce::String text;
        juce::Rectangle<float> box;
        juce::Justification justification { juce::Justification::centredLeft };
    };
    Readout readout (juce::Point<float> dot);

private:
    void paintPad (juce::Graphics& g);
    void paintCorners (juce::Graphics& g, juce::Point<float> dot, float x, float y);
    void paintAxes (juce::Graphics& g, juce::Point<float> dot);
    void paintGauge (juce::Graphics& g, juce::Point<float> dot, float value, float start, float sweep, const juce::String& label);

    void moveDotTo (juce::Point<float> at);
    void say (const juce::String& text);
    juce::String targetName (int index) const;
    void endAnyTouch();
    bool sizeDragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};

} // namespace varo::pad
