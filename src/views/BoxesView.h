#pragma once

#include "engine/View.h"
#include "look/Skins.h"
#include "model/Catalogue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace varo::orvata::ui
{

/** THE BOXES: every box of the four houses at once, a shelf a house, a picture tile a box. A
    click on a tile makes the whole kit that box (as it came, or its circuits only with Shift or
    KEEP MY KNOBS); a house's ONE OF EACH button makes a kit of eight of its boxes; THREE
    HOUSES rolls a kit across the houses; BACK closes the wall. While it is open, each tile whose
    box a lane plays lights with that lane's level.

    The wall never touches the state: the editor applies what the callbacks report, and feeds it
    the engine's snapshot and the lanes' boxes on every tick (`setView`). Since that repaints the
    whole wall 30 times a second, the wall keeps everything but the pictures of the boxes that
    are playing in an image of its own, made again only when the size, the scale, the palette,
    the hover, the lanes' boxes or the switch change; a tick lays that image and draws only the
    playing pictures over it. Message thread only. */
class BoxesView : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    // The hit spots, in the order the hit test tries them: the tiles are the boxes 0..29.
    static constexpr int kOneOfEachSpot = 30;   // .. 33, one a house
    static constexpr int kThreeSpot = 34;
    static constexpr int kKeepSpot = 35;
    static constexpr int kBackSpot = 36;
    static constexpr int kNumSpots = 37;

    BoxesView();
    ~BoxesView() override;

    /** (box, circuitsOnly) */
    std::function<void (int, bool)> onPick;
    std::function<void (int)> onHouse;
    std::function<void()> onThree;
    std::function<void()> onBack;

    bool keepKnobs = false;
    View view;
    int laneBoxes[kNumLanes] = {};
    float boxGlow[kNumBoxes] = {};
    int hoverSpot = -1;

    /** Takes the snapshot and the lanes' boxes; each box glows with the loudest of its lanes'
        meters x 1.4, at most 1. Repaints the whole wall while it is showing. */
    void setView (const View& snapshot, const int boxes[kNumLanes]);

    /** The spot under a point, -1 for none. */
    int spotAt (juce::Point<float> point) const;

    /** A spot's rectangle; empty for -1 and beyond the spots. */
    juce::Rectangle<float> spotArea (int spot) const;

    /** What a click on a spot does, with Shift held or not. */
    void clickSpot (int spot, bool shift);

    /** The hover help of a spot. */
    juce::String tipFor (int spot) const;

    /** How many lanes play each box, their boxes clamped into 0..29. */
    std::array<int, kNumBoxes> laneCounts() const noexcept;

    /** Paints the whole wall directly, as `paint` looks, without the kept image. */
    void paintUncached (juce::Graphics& g);

    /** How many times the kept image has been made (for tests). */
    int layerBuilds() const noexcept { return builds; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** Lets the kept image go while the wall is hidden: it is as large as the wall's pixels. */
    void visibilityChanged() override;

private:
    /** The wall's shelves: the shelf height R, the tile width T and height th. */
    struct Shelves
    {
        float R, T, th;
    };
    Shelves shelves() const noexcept;

    /** The boxes whose pictures change between ticks: those a lane plays, or that glow. */
    juce::uint32 liveBoxes (const std::array<int, kNumBoxes>& counts) const noexcept;

    /** Everything, leaving out the pictures of the boxes in `skip` (a bit a box). */
    void paintWall (juce::Graphics& g, juce::uint32 skip);
    void paintPicture (juce::Graphics& g, int box, const std::array<int, kNumBoxes>& counts);

    /** What the kept image was made for. */
    struct LayerKey
    {
        int width = -1, height = -1;
        float scale = 0.0f;
        juce::Point<float> offset;
        Palette palette;
        int hover = -1;
        bool keep = false;
        std::array<int, kNumBoxes> counts {};
        juce::uint32 live = 0;

        bool operator== (const LayerKey& o) const noexcept;
    };

    juce::Image layer;
    LayerKey layerKey;
    int builds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoxesView)
};

} // namespace varo::orvata::ui
