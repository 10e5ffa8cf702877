#pragma once

// The window's geometry as plain functions: the screen area a window may use, the scale fitted
// into it, the mapping of the editor's size onto the logical canvas (1000..1800 x 1020), and
// where every child of the canvas sits for a logical width. The editor applies them
// (EditorLayout.cpp); tests compare them with the layout's tables.

#include <juce_gui_basics/juce_gui_basics.h>

namespace varo::fit
{

/** Which display a window belongs to: the one whose total area overlaps `shownBounds` most
    (when given; on equal overlaps the later one), else the one holding the mouse, else the one
    whose centre is nearest the mouse (on equal distances the later one), else the primary one.
    -1 when there is no display. */
int chooseDisplay (const juce::Array<juce::Displays::Display>& displays,
                   const juce::Rectangle<int>* shownBounds, juce::Point<float> mouse);

/** The user area (without menu bar and dock) of the display that holds the component (it may
    be null or hidden); empty when there is no display at all (headless). */
juce::Rectangle<int> freeArea (juce::Component* component);

} // namespace varo::fit

namespace varo::editor::layout
{

constexpr int kBaseWidth = 1000;
constexpr int kMaxWidth = 1800;
constexpr int kHeight = 1020;
constexpr float kMinScale = 0.5f;
constexpr float kMaxScale = 1.75f;

/** A requested scale brought into 0.5..1.75; a value that is not a number (a settings file
    saying "nan" or "inf") gives 1. */
float clampScale (float requested) noexcept;

/** The clamped scale, made smaller where the free area is too small for it (never below 0.5);
    unchanged when there is no free area (no display information). */
float fitScale (float requested, juce::Rectangle<int> freeArea) noexcept;

/** The editor's size at a fitted scale. */
juce::Point<int> sizeFor (float fittedScale) noexcept;

/** The logical width for an editor size: 1000, wider (up to 1800) when the editor is wider
    than the 1000 : 1020 shape at its height. */
int logicalWidth (int width, int height) noexcept;

/** Scales the canvas of that logical width uniformly into the editor and centres it on whole
    pixels. */
juce::AffineTransform canvasTransform (int width, int height, int logical) noexcept;

/** The header word's width as the credits spot and the header keys use it, from the lettering
    widths of "VARO" and "ORVATA" in glyph units. */
int headerWordWidth (float units) noexcept;

/** The controls of one lane strip. */
struct Strip
{
    juce::Rectangle<int> house, drum, box, solo, mute;
    juce::Rectangle<int> knobs[8];  // TUNE, DECAY, TONE, A, B, DRIVE, PAN, LEVEL
};

/** Every child of the canvas for one logical width. */
struct Layout
{
    int width = kBaseWidth;

    // The five sections.
    juce::Rectangle<int> lineArea, voicesArea, patternArea, bellowsArea, bassArea;

    // The header.
    juce::Rectangle<int> thanksSpot, prevPreset, presetBox, nextPreset, saveButton, kitButton, seqButton;
    juce::Rectangle<int> boxesKey, randomKey, undoKey, redoKey, historyKey, resetKey, padKey, outsKey,
                         midiKey, skinButton;

    // The line.
    juce::Rectangle<int> scopes, line;

    // The voices.
    Strip strips[8];
    juce::Rectangle<int> boxChip, clearSolo, boxes, picker;

    // The pattern.
    juce::Rectangle<int> sequencerButton, recButton, playButton, stopButton, patternTabs[8], playChoice,
                         rateChoice, lengthKnob, swingKnob, accentKnob, lockButton, clearButton, beatButton,
                         copyButton, grid, stepsTab, songTab, loopButton, song;

    // The bass: the nine knobs left to right (TRANSPOSE, CUTOFF, RESO, ENV, DECAY, GLIDE, DRIVE,
    // PAN, LEVEL).
    juce::Rectangle<int> bassButton, bassMute, waveChoice, octaveChoice, bass, bassKnobs[9];

    // The bellows.
    juce::Rectangle<int> heatKnob, pressKnob, toneKnob, outKnob, tempoKnob;

    // The overlays that are placed whenever they exist.
    juce::Rectangle<int> history, padPanel;
};

/** The layout for a logical width (clamped into 1000..1800), the header word's width (see
    headerWordWidth) and the lane the drum picker belongs to. */
Layout compute (int width, int headerWord, int pickerLane) noexcept;

/** A RANDOM or RESET dock of `chips` chips: up to seven a row, growing upwards from 996. */
juce::Rectangle<int> dockBounds (int chips) noexcept;

} // namespace varo::editor::layout
