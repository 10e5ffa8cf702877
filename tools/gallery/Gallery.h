#pragma once

// The gallery: a developer tool that paints the product's visual parts into PNG files, so that
// what is built can be looked at headless. Each family of pictures lives in a file of its own
// (GalleryLook.cpp, ...) and registers its pages with a Family object at namespace scope; main
// runs every family, or those named on its command line.
//
//   varo_gallery OUTDIR [NAME ...]    NAME: a family ("look") or one page ("look/buttons")
//
// A page is painted for every skin at 100 % and 175 % into OUTDIR/<family>/<page>-<skin>-<scale>.png
// (skin in lower case, scale 100 or 175); a page that is not drawn per skin gives
// OUTDIR/<family>/<page>-<scale>.png, and one that shows its own scale is painted at 100 % only.

#include "look/LookAndFeel.h"

#include <functional>
#include <vector>

namespace varo::gallery
{

/** What one picture of a page is taken with. */
struct Shot
{
    int skin = 1;        // the skin in force, or -1 on a page drawn once per scale
    float scale = 1.0f;  // the scale the page is drawn at (the painting is already scaled)
};

/** One picture of a family, in logical units; the runner scales it. */
struct Page
{
    juce::String name;
    int width = 0, height = 0;
    std::function<void (juce::Graphics&, const Shot&)> paint;
    bool perSkin = true;
    bool perScale = true;   // false: painted at 100 % only (a page that shows its own scale)
};

/** Registers a family's pages. Define one at namespace scope in the family's file:
        static const varo::gallery::Family family ("look", [] { return std::vector<Page> { ... }; }); */
struct Family
{
    Family (const char* name, std::function<std::vector<Page>()> pages);
};

/** The product's look and feel, the process default while the gallery runs; its colours are
    those of the skin of the picture being painted. */
orvata::LookAndFeel& look();

/** Paints a component and its children with its top-left corner at the point. */
void paintComponent (juce::Graphics& g, juce::Component& component, juce::Point<int> at);

/** Paints a text button as the framework would, with the mouse over it when highlighted. */
void paintButton (juce::Graphics& g, juce::TextButton& button, juce::Point<int> at, bool highlighted);

/** A small label in the figures font and the palette's dim ink, for naming samples. */
void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
            juce::Justification justification = juce::Justification::centredLeft);

/** Paints every registered page that the filters name (all when empty) into the folder.
    Returns the number of pictures written, or -1 when one could not be written or nothing
    matched. */
int run (const juce::File& folder, const juce::StringArray& filters);

} // namespace varo::gallery
