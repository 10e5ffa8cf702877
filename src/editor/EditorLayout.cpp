/*
 * Turns a requested scale or a new window size into bounds for the editor's children. applySize
 * fits the scale to the free screen area and calls setSize; resized then derives a logical width
 * from the pixel size, puts one transform on the canvas and, when that width changed, has
 * layoutContent place the children again. The geometry functions keep no state, and the canvas
 * height is fixed, so a plain rescale changes the transform and leaves the children's bounds
 * alone. contentWidth carries the width from resized to layoutContent and must be set before the
 * layout runs.
 */
#include "editor/EditorLayout.h"

#include <cmath>

namespace varo::fit
{

int chooseDisplay (const juce::Array<juce::Displays::Display>& displays,
                   const juce::Rectangle<int>* shownBounds, juce::Point<float> mouse)
{
    if (displays.isEmpty())
        return -1;

    if (shownBounds != nullptr)
    {
        int best = -1;
        // Starting below zero lets the first display win even without any overlap, so a given
        // rectangle settles the choice and the mouse is not consulted. Overlaps of 0, 5000 and
        // 5000 give index 2, because >= lets a later equal display replace the earlier one.
        juce::int64 bestOverlap = -1;
        for (int i = 0; i < displays.size(); ++i)
        {
            const auto overlap = displays.getReference (i).totalArea.getIntersection (*shownBounds);
            const auto area = (juce::int64) overlap.getWidth() * (juce::int64) overlap.getHeight();
            if (area >= bestOverlap)
            {
                best = i;
                bestOverlap = area;
            }
        }
        return best;
    }

    const auto at = mouse.roundToInt();
    for (int i = 0; i < displays.size(); ++i)
        if (displays.getReference (i).totalArea.contains (at))
            return i;

    // Reached when the mouse lies in none of the displays, for example in a gap beside a smaller
    // screen. The negative index admits the first display, so the starting distance of 0 is not
    // compared with anything.
    int nearest = -1;
    double nearestDistance = 0.0;
    for (int i = 0; i < displays.size(); ++i)
    {
        const auto d = displays.getReference (i).totalArea.getCentre().toDouble().getDistanceFrom (at.toDouble());
        if (nearest < 0 || d <= nearestDistance)
        {
            nearest = i;
            nearestDistance = d;
        }
    }
    if (nearest >= 0)
        return nearest;

    for (int i = 0; i < displays.size(); ++i)
        if (displays.getReference (i).isMain)
            return i;
    return -1;
}

juce::Rectangle<int> freeArea (juce::Component* component)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    if (displays.isEmpty())
        return {};

    juce::Rectangle<int> bounds;
    // Without a showing component there is no position on screen to judge by: chooseDisplay then
    // gets a null pointer and decides by the mouse.
    const bool shown = component != nullptr && component->isShowing();
    if (shown)
        bounds = component->getScreenBounds();

    const int chosen = chooseDisplay (displays, shown ? &bounds : nullptr,
                                      juce::Desktop::getInstance().getMainMouseSource().getScreenPosition());
    // The choice goes by totalArea but the answer is the userArea, so a window partly under the
    // menu bar still counts towards its display.
    return chosen >= 0 ? displays.getReference (chosen).userArea : juce::Rectangle<int>();
}

} // namespace varo::fit

namespace varo::editor::layout
{

float clampScale (float requested) noexcept
{
    // A clamp lets NaN through: every comparison with it is false.
    if (! std::isfinite (requested))
        return 1.0f;
    return juce::jlimit (kMinScale, kMaxScale, requested);
}

float fitScale (float requested, juce::Rectangle<int> area) noexcept
{
    const float s = clampScale (requested);
    if (area.getWidth() < 1 || area.getHeight() < 1)
        return s;
    // Holds back 64 pixels of height and 16 of width from the free area. An area of 1366 x 728
    // gives 664 / 1020 = 0.651 by height and 1.35 by width, so a request of 1.0 becomes 0.651. In
    // a very small area kMinScale wins, and the window may then be larger than the area.
    const float byHeight = ((float) area.getHeight() - 64.0f) / (float) kHeight;
    const float byWidth = ((float) area.getWidth() - 16.0f) / (float) kBaseWidth;
    return juce::jmax (kMinScale, juce::jmin (s, byHeight, byWidth));
}

juce::Point<int> sizeFor (float fittedScale) noexcept
{
    // Width and height are rounded separately, so the result can miss the exact 1000 : 1020 shape
    // by a fraction of a pixel; logicalWidth allows for that.
    return { juce::roundToInt (fittedScale * (float) kBaseWidth), juce::roundToInt (fittedScale * (float) kHeight) };
}

int logicalWidth (int width, int height) noexcept
{
    const float s0 = (float) height / (float) kHeight;
    // The spare pixel absorbs the rounding in sizeFor. Scale 0.54655 gives 547 x 557, which
    // without it would count as a logical width of 1001 and lay everything out anew. A truly wide
    // 1400 x 510 gives 1400 / 0.5 = 2800, held to 1800. Testing s0 first keeps a height of zero
    // out of the division.
    if (s0 > 0.0f && (float) width > (float) kBaseWidth * s0 + 1.0f)
        return juce::jlimit (kBaseWidth, kMaxWidth, (int) std::floor ((float) width / s0));
    return kBaseWidth;
}

juce::AffineTransform canvasTransform (int width, int height, int logical) noexcept
{
    // The smaller ratio wins so that the whole canvas stays visible. An editor without an area
    // gets scale 1, as a scale of 0 would make a transform that cannot be inverted.
    const float s = width > 0 && height > 0 && logical > 0
                        ? juce::jmin ((float) height / (float) kHeight, (float) width / (float) logical)
                        : 1.0f;
    // Half of what the canvas leaves over goes on each side. At 1400 x 510 with logical width 1800
    // the scale is 0.5, the canvas covers 900 pixels and dx is 250. Flooring keeps the offset on
    // whole pixels.
    const float dx = std::floor (((float) width - (float) logical * s) / 2.0f);
    const float dy = std::floor (((float) height - (float) kHeight * s) / 2.0f);
    return juce::AffineTransform::scale (s).translated (dx, dy);
}

int headerWordWidth (float units) noexcept
{
    // Rounded up so that the controls placed after the word do not start inside it: 480 units give
    // 150 + 16.5, so 167.
    return (int) std::ceil (units * 15.0f / 48.0f + 16.5f);
}

namespace
{
using R = juce::Rectangle<int>;

/** The rectangle that starts `gap` right of `r`. */
R rightOf (const R& r, int gap, int y, int w, int h) { return { r.getRight() + gap, y, w, h }; }
} // namespace

Layout compute (int width, int f, int pickerLane) noexcept
{
    Layout l;
    // Clamped here too, so the offsets from the right edge below can rely on at least 1000 units
    // whatever the caller passes.
    const int W = juce::jlimit (kBaseWidth, kMaxWidth, width);
    l.width = W;

    // Header: the keys start after the header word; the icon keys count from the right edge.
    l.thanksSpot = { 20, 12, f + 8, 32 };
    l.prevPreset = { f + 38, 16, 24, 26 };
    // From here each control hangs on its left neighbour through rightOf, so a wider header word
    // or a changed width shifts the rest of the row towards the icon keys, which do not give way.
    l.presetBox = rightOf (l.prevPreset, 26, 14, 200, 30);
    l.nextPreset = rightOf (l.presetBox, 2, 16, 24, 26);
    l.saveButton = rightOf (l.nextPreset, 8, 17, 46, 24);
    l.kitButton = rightOf (l.saveButton, 6, 17, 38, 24);
    l.seqButton = rightOf (l.kitButton, 4, 17, 38, 24);

    // The argument is the distance from the right edge to the key's left side. The distances step
    // by the key's own width of 26, so the keys touch; the last step, 76 to 49, leaves one unit
    // before the skin button.
    const auto key = [W] (int fromRight) { return R { W - fromRight, 16, 26, 26 }; };
    l.boxesKey = key (284);
    l.randomKey = key (258);
    l.undoKey = key (232);
    l.redoKey = key (206);
    l.historyKey = key (180);
    l.resetKey = key (154);
    l.padKey = key (128);
    l.outsKey = key (102);
    l.midiKey = key (76);
    l.skinButton = key (49);

    // Sections.
    l.lineArea = { 24, 64, W - 48, 128 };
    // From top to bottom the sections run line, voices, pattern, bass, bellows, with 8 units
    // between them and the last ending at 996. A change in one height has to be carried into the
    // tops below it and into the fixed y values of their controls.
    l.voicesArea = { 24, 200, W - 48, 300 };
    l.patternArea = { 24, 508, W - 48, 256 };
    l.bellowsArea = { 24, 928, W - 48, 68 };
    l.bassArea = { 24, 772, W - 48, 148 };

    // The line.
    l.scopes = { 36, 92, W - 72, 90 };
    l.line = { l.lineArea.getX() + 6, l.lineArea.getY() + 24, l.lineArea.getWidth() - 12, l.lineArea.getHeight() - 30 };

    // The voices: eight equal columns; the knob block is centred in columns wider than 170.
    const auto& R0 = l.voicesArea;
    // Integer division: width 1000 gives 952 / 8 = 119 per column and 1800 gives 219. A remainder
    // of up to 7 units stays empty at the right.
    const int cw = R0.getWidth() / 8;
    for (int lane = 0; lane < 8; ++lane)
    {
        auto& s = l.strips[lane];
        const int A = R0.getX() + lane * cw, T = R0.getY();
        // B is the usable column width, K the knob block's width and C its left margin. A column
        // of 119 gives 99, 99 and 0; one of 219 gives 199, 150 and 24.
        const int B = cw - 20, K = juce::jmin (B, 150), C = (B - K) / 2;
        s.house = { A + 10, T + 32, 18, 18 };
        s.drum = { A + 31, T + 30, cw - 81, 22 };
        s.box = { A + cw - 47, T + 32, 37, 18 };
        for (int row = 0; row < 3; ++row)
        {
            // Even indices form the left column and odd ones the right, so the knobs read row by
            // row in the order Strip documents.
            s.knobs[2 * row] = { A + C + 14, T + 62 + 52 * row, 36, 36 };
            s.knobs[2 * row + 1] = { A + C + K - 30, T + 62 + 52 * row, 36, 36 };
        }
        s.knobs[6] = { A + C + 17, T + 218, 30, 30 };
        s.solo = { A + C + K - 40, T + 214, 46, 18 };
        s.mute = { A + C + K - 40, T + 234, 46, 18 };
        // The last knob is a flat bar over the full usable width B, so it keeps growing where the
        // block above stops at 150.
        s.knobs[7] = { A + 10, T + 264, B, 18 };
    }
    l.boxChip = { R0.getRight() - 274, R0.getY() + 5, 260, 18 };
    l.clearSolo = { R0.getRight() - 382, R0.getY() + 5, 100, 18 };
    l.boxes = { 24, 64, W - 48, 932 };
    const int v = R0.getX() + cw * juce::jlimit (0, 7, pickerLane) + R0.getWidth() / 16;
    // Centres the 940 wide picker on its lane's column and holds it 24 units inside both edges. At
    // width 1000 lane 0 has its centre at 83 and gets x = 24; lane 7 has 916 and is held at 1000 -
    // 964 = 36.
    l.picker = { v < 494 ? 24 : juce::jmin (W - 964, v - 470), R0.getY() + 54, 940, 252 };

    // The pattern.
    const auto& P = l.patternArea;
    // The controls left of the grid have fixed positions and end by x = 210. The grid starts at
    // 220 and takes all the extra width.
    l.sequencerButton = { 38, 538, 62, 24 };
    l.recButton = { 102, 538, 34, 24 };
    l.playButton = { 138, 538, 36, 24 };
    l.stopButton = { 176, 538, 34, 24 };
    for (int i = 0; i < 8; ++i)
        l.patternTabs[i] = { 38 + 21 * i, 580, 19, 24 };
    l.playChoice = { 38, 612, 86, 24 };
    l.rateChoice = { 130, 612, 70, 24 };
    l.lengthKnob = { 42, 650, 36, 36 };
    l.swingKnob = { 101, 650, 36, 36 };
    l.accentKnob = { 160, 650, 36, 36 };
    l.lockButton = { 38, 708, 37, 24 };
    l.clearButton = { 79, 708, 39, 24 };
    l.beatButton = { 122, 708, 37, 24 };
    l.copyButton = { 163, 708, 41, 24 };
    l.grid = { P.getX() + 196, P.getY() + 28, P.getWidth() - 210, P.getHeight() - 40 };
    l.stepsTab = { P.getRight() - 214, P.getY() + 4, 60, 20 };
    l.songTab = { P.getRight() - 150, P.getY() + 4, 60, 20 };
    l.loopButton = { P.getRight() - 80, P.getY() + 4, 66, 20 };
    // Shares the grid's sides and bottom edge but starts 22 lower, so it must be derived after the
    // grid.
    l.song = { l.grid.getX(), l.grid.getY() + 22, l.grid.getWidth(), l.grid.getHeight() - 22 };

    // The bass.
    const auto& Q = l.bassArea;
    l.bassButton = { 38, 802, 66, 22 };
    l.bassMute = { 110, 802, 56, 22 };
    l.waveChoice = { 38, 832, 86, 22 };
    l.octaveChoice = { 130, 832, 70, 22 };
    l.bass = { Q.getX() + 196, Q.getY() + 24, Q.getWidth() - 210, 68 };
    // Spreads nine knobs over eight steps so that the last ends about 14 units before the
    // section's right edge. Width 1000 gives (952 - 312) / 8 = 80, with the last knob at 926 to
    // 962.
    const int S = juce::jmax (74, (Q.getWidth() - 312) / 8);
    for (int i = 0; i < 9; ++i)
        l.bassKnobs[i] = { Q.getX() + 262 + i * S, Q.getY() + 98, 36, 36 };

    // The bellows.
    l.heatKnob = { 174, 936, 40, 40 };
    l.pressKnob = { 264, 936, 40, 40 };
    l.toneKnob = { 354, 936, 40, 40 };
    l.outKnob = { 444, 936, 40, 40 };
    l.tempoKnob = { l.bellowsArea.getRight() - 274, 936, 40, 40 };

    // Overlays.
    l.history = { W - 344, 64, 320, 400 };
    l.padPanel = { (W - 700) / 2, 696, 700, 300 };
    return l;
}

juce::Rectangle<int> dockBounds (int chips) noexcept
{
    const int n = juce::jmax (0, chips);
    const int c = juce::jmin (n, 7);
    // Rows rounded up, with the small counts kept away from a division by zero. Nine chips take 7
    // columns and 15 / 7 = 2 rows, so y is 820 and the height 176; top and height move together to
    // hold the bottom at 996.
    const int r = c < 2 ? (n + c - 1) : (n + c - 1) / c;
    return { 24, 880 - 30 * r, 600, 116 + 30 * r };
}

} // namespace varo::editor::layout

//==============================================================================
// The editor's size and the placing of its children.

#include "editor/EditorSettings.h"
#include "editor/VaroOrvataEditor.h"
#include "look/Mark.h"

using namespace varo;
using namespace varo::editor;

void VaroOrvataEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    const int logical = layout::logicalWidth (w, h);
    const int previous = contentWidth;
    // Stored before the canvas is resized, because layoutContent reads it and the canvas's own
    // resized can run inside setBounds.
    contentWidth = logical;

    // A size change of the canvas lays it out through its own resized.
    content.setBounds (0, 0, logical, layout::kHeight);
    content.setTransform (layout::canvasTransform (w, h, logical));

    if (logical != previous)
        layoutContent();
}

void VaroOrvataEditor::applySize (float scale)
{
    const float requested = layout::clampScale (scale);
    // The free area is looked up at each call, so the same request can give another size once the
    // window is on a different display.
    const auto size = layout::sizeFor (layout::fitScale (requested, fit::freeArea (this)));
    setSize (size.x, size.y);

    // The scale asked for, not the one the screen allowed: it is tried again at the next start.
    settings::write (settings.get(), settings::key::scale, (double) requested);
}

void VaroOrvataEditor::layoutContent()
{
    // The layout also depends on picker.lane, so a change of lane needs another call before the
    // picker sits over its column.
    const auto l = layout::compute (contentWidth, layout::headerWordWidth (mark::wordUnits ("VARO") + mark::wordUnits ("ORVATA")),
                                    picker.lane);

    lineArea = l.lineArea;
    voicesArea = l.voicesArea;
    patternArea = l.patternArea;
    bellowsArea = l.bellowsArea;
    bassArea = l.bassArea;

    using L = layout::Layout;
    // Pairs each single component with its member of Layout. A new control needs an entry here as
    // well as a rectangle in compute, or it gets no bounds from this function. Arrays and overlays
    // are placed separately below.
    const std::pair<juce::Component*, juce::Rectangle<int> L::*> placed[] = {
        { &thanksSpot, &L::thanksSpot }, { &prevPreset, &L::prevPreset }, { &presetBox, &L::presetBox },
        { &nextPreset, &L::nextPreset }, { &saveButton, &L::saveButton }, { &kitButton, &L::kitButton },
        { &seqButton, &L::seqButton }, { &boxesKey, &L::boxesKey }, { &randomKey, &L::randomKey },
        { &undoKey, &L::undoKey }, { &redoKey, &L::redoKey }, { &historyKey, &L::historyKey },
        { &resetKey, &L::resetKey }, { &padKey, &L::padKey }, { &outsKey, &L::outsKey }, { &midiKey, &L::midiKey },
        { &skinButton, &L::skinButton },
        { &scopes, &L::scopes }, { &line, &L::line },
        { &boxChip, &L::boxChip }, { &clearSolo, &L::clearSolo }, { &boxes, &L::boxes }, { &picker, &L::picker },
        { &sequencerButton, &L::sequencerButton }, { &recButton, &L::recButton }, { &playButton, &L::playButton },
        { &stopButton, &L::stopButton }, { &playChoice, &L::playChoice }, { &rateChoice, &L::rateChoice },
        { &lengthKnob, &L::lengthKnob }, { &swingKnob, &L::swingKnob }, { &accentKnob, &L::accentKnob },
        { &lockButton, &L::lockButton }, { &clearButton, &L::clearButton }, { &beatButton, &L::beatButton },
        { &copyButton, &L::copyButton }, { &grid, &L::grid }, { &stepsTab, &L::stepsTab }, { &songTab, &L::songTab },
        { &loopButton, &L::loopButton }, { &song, &L::song },
        { &bassButton, &L::bassButton }, { &bassMute, &L::bassMute }, { &waveChoice, &L::waveChoice },
        { &octaveChoice, &L::octaveChoice }, { &bass, &L::bass },
        { &heatKnob, &L::heatKnob }, { &pressKnob, &L::pressKnob }, { &toneKnob, &L::toneKnob },
        { &outKnob, &L::outKnob }, { &tempoKnob, &L::tempoKnob },
    };
    for (const auto& [component, area] : placed)
        component->setBounds (l.*area);

    for (int lane = 0; lane < 8; ++lane)
    {
        auto& s = strips[lane];
        const auto& r = l.strips[lane];
        s.house.setBounds (r.house);
        s.drum.setBounds (r.drum);
        s.box.setBounds (r.box);
        for (int k = 0; k < 8; ++k)
            s.knobs[k].setBounds (r.knobs[k]);
        s.solo.setBounds (r.solo);
        s.mute.setBounds (r.mute);
    }
    for (int i = 0; i < 8; ++i)
        patternTabs[i].setBounds (l.patternTabs[i]);

    // The bass knobs left to right: PAN before LEVEL.
    juce::Component* bassKnobs[] = { &transposeKnob, &cutoffKnob, &resoKnob, &envKnob, &decayKnob,
                                     &glideKnob, &driveKnob, &bassPanKnob, &bassLevelKnob };
    // Pairs by index alone: the order of the array above must match the left to right order of
    // Layout::bassKnobs.
    for (int i = 0; i < 9; ++i)
        bassKnobs[i]->setBounds (l.bassKnobs[i]);

    // Overlays may not exist, hence the null checks. A dock's height follows its own chip count,
    // so its bounds cannot come from the shared Layout.
    for (auto* dock : { randomDock.get(), resetDock.get() })
        if (dock != nullptr)
            dock->setBounds (layout::dockBounds (dock->numChips()));
    if (history != nullptr)
        history->setBounds (l.history);
    if (padPanel != nullptr)
        padPanel->setBounds (l.padPanel);
}
