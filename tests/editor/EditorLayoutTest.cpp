// The window's geometry: the scale fitted to the screen, the canvas mapped into any editor size,
// the display a window belongs to, and every child's rectangle against the layout's tables.

#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace layout = varo::editor::layout;
using R = juce::Rectangle<int>;

TEST (EditorLayout, ScalesAreClampedThenFittedIntoTheFreeArea)
{
    const struct { float requested; R area; float fitted; } cases[] = {
        { 1.75f, { 0, 0, 1280, 800 }, (800.0f - 64.0f) / 1020.0f },   // a laptop screen
        { 1.0f, { 0, 0, 1920, 1200 }, 1.0f },
        { 0.3f, { 0, 0, 1920, 1200 }, 0.5f },                        // clamped before fitting
        { 2.0f, { 0, 0, 4000, 3000 }, 1.75f },
        { 1.0f, { 0, 0, 400, 300 }, 0.5f },                          // never below 0.5
        { 1.5f, { 0, 0, 1200, 2000 }, (1200.0f - 16.0f) / 1000.0f }, // the width limits
        { 1.3f, {}, 1.3f },                                          // headless: no fit
        { 3.0f, {}, 1.75f },
        { std::numeric_limits<float>::quiet_NaN(), { 0, 0, 1920, 1200 }, 1.0f },
        { std::numeric_limits<float>::infinity(), {}, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (layout::fitScale (c.requested, c.area), c.fitted) << c.requested << " in " << c.area.toString();

    // The scale 736 / 1020 gives a width of 721.57, which rounds to 722, and a height of 736.
    EXPECT_EQ (layout::sizeFor (layout::fitScale (1.75f, { 0, 0, 1280, 800 })), juce::Point<int> (722, 736));
    EXPECT_EQ (layout::sizeFor (0.5f), juce::Point<int> (500, 510));
    EXPECT_EQ (layout::sizeFor (1.75f), juce::Point<int> (1750, 1785));
}

// The scale is the smaller of width / 1000 and height / 1020, and spare width turns into extra
// logical width up to 1800. At 1400 x 510 the scale is 0.5, the canvas covers 900 pixels, and the
// remaining 500 are split into 250 on each side.
TEST (EditorLayout, TheCanvasWidensOnlyPastTheShapeAndIsCentredOnWholePixels)
{
    const struct { int w, h, logical; float scale, dx, dy; } cases[] = {
        { 1000, 1020, 1000, 1.0f, 0, 0 },
        { 1400, 1020, 1400, 1.0f, 0, 0 },
        { 1400, 510, 1800, 0.5f, 250, 0 },   // 2800 wide, limited to 1800
        { 501, 510, 1000, 0.5f, 0, 0 },      // within one pixel of the shape: still 1000
        { 502, 510, 1004, 0.5f, 0, 0 },
        { 1000, 2040, 1000, 1.0f, 0, 510 },  // taller than the shape: centred vertically
        { 722, 736, 1000, 736.0f / 1020.0f, 0, 0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (layout::logicalWidth (c.w, c.h), c.logical) << c.w << " x " << c.h;
        const auto t = layout::canvasTransform (c.w, c.h, c.logical);
        EXPECT_NEAR (t.mat00, c.scale, 1.0e-6) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ (t.mat11, t.mat00);
        EXPECT_FLOAT_EQ (t.mat02, c.dx);
        EXPECT_FLOAT_EQ (t.mat12, c.dy);
        // At 501 x 510 half of the spare pixel would be 0.5; the offset has to be 0 so that the
        // canvas starts on a whole pixel.
        EXPECT_EQ (t.mat02, std::floor (t.mat02));
    }
    // An editor without a size yet must still get a scale of 1, not 0, which would give a
    // transform that can't be inverted.
    EXPECT_EQ (layout::canvasTransform (0, 0, 1000).mat00, 1.0f);
}

TEST (EditorLayout, AWindowBelongsToTheDisplayItOverlapsMostElseToTheMouse)
{
    juce::Array<juce::Displays::Display> displays;
    const auto add = [&displays] (R total, R user, bool main) {
        juce::Displays::Display d {};
        d.totalArea = total;
        d.userArea = user;
        d.isMain = main;
        displays.add (d);
    };
    add ({ 0, 0, 1920, 1080 }, { 0, 25, 1920, 1055 }, true);
    add ({ 1920, 0, 1280, 800 }, { 1920, 0, 1280, 760 }, false);

    // The displays meet at x = 1920. The first window spans 1500 to 2100, so 420 columns lie on
    // the left and 180 on the right; the second has 120 and 480, the third 300 on each side.
    const R mostlyLeft { 1500, 100, 600, 600 }, mostlyRight { 1800, 100, 600, 600 }, even { 1620, 0, 600, 600 };
    EXPECT_EQ (varo::fit::chooseDisplay (displays, &mostlyLeft, {}), 0);
    EXPECT_EQ (varo::fit::chooseDisplay (displays, &mostlyRight, {}), 1);
    EXPECT_EQ (varo::fit::chooseDisplay (displays, &even, {}), 1);   // equal overlaps: the later one

    // Without a window rectangle the mouse position decides. Outside both displays the distance to
    // their centres counts: from (5000, 400) the right centre at x = 2560 is nearer than the left
    // one at 960.
    EXPECT_EQ (varo::fit::chooseDisplay (displays, nullptr, { 100.0f, 100.0f }), 0);
    EXPECT_EQ (varo::fit::chooseDisplay (displays, nullptr, { 2000.4f, 700.0f }), 1);
    EXPECT_EQ (varo::fit::chooseDisplay (displays, nullptr, { 5000.0f, 400.0f }), 1);  // nearest centre
    EXPECT_EQ (varo::fit::chooseDisplay (displays, nullptr, { -900.0f, 500.0f }), 0);
    // With no displays the result is -1, so it must be checked before it is used as an index.
    EXPECT_EQ (varo::fit::chooseDisplay ({}, nullptr, {}), -1);
}

// The sections are stacked with 8 pixels between them, from 64 down to 996, and keep 24 at either
// side. Only their widths follow W, so a changed height in one of them moves those below it.
TEST (EditorLayout, SectionsHeaderAndLineAtBothEndsOfTheWidth)
{
    for (const int W : { 1000, 1800 })
    {
        const auto l = layout::compute (W, 150, 0);
        EXPECT_EQ (l.lineArea, R (24, 64, W - 48, 128));
        EXPECT_EQ (l.voicesArea, R (24, 200, W - 48, 300));
        EXPECT_EQ (l.patternArea, R (24, 508, W - 48, 256));
        EXPECT_EQ (l.bassArea, R (24, 772, W - 48, 148));
        EXPECT_EQ (l.bellowsArea, R (24, 928, W - 48, 68));
        EXPECT_EQ (l.scopes, R (36, 92, W - 72, 90));
        EXPECT_EQ (l.line, R (30, 88, W - 60, 98));

        // The keys after the header word (f = 150), each right of the last.
        EXPECT_EQ (l.thanksSpot, R (20, 12, 158, 32));
        EXPECT_EQ (l.prevPreset, R (188, 16, 24, 26));
        EXPECT_EQ (l.presetBox, R (238, 14, 200, 30));
        EXPECT_EQ (l.nextPreset, R (440, 16, 24, 26));
        EXPECT_EQ (l.saveButton, R (472, 17, 46, 24));
        EXPECT_EQ (l.kitButton, R (524, 17, 38, 24));
        EXPECT_EQ (l.seqButton, R (566, 17, 38, 24));

        // The icon keys from the right edge; the skin key at 49.
        const R* keys[] = { &l.boxesKey, &l.randomKey, &l.undoKey, &l.redoKey, &l.historyKey,
                            &l.resetKey, &l.padKey, &l.outsKey, &l.midiKey };
        // The array lists the keys from left to right. They are 26 wide and 26 apart, so they
        // touch, and the ninth ends at W - 50, one pixel before the skin key.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ (*keys[i], R (W - 284 + 26 * i, 16, 26, 26)) << i;
        EXPECT_EQ (l.skinButton, R (W - 49, 16, 26, 26));
    }
    EXPECT_EQ (layout::headerWordWidth (0.0f), 17);
    EXPECT_EQ (layout::headerWordWidth (480.0f), 167);   // 150 + 16.5, up
}

// The eight columns share W - 48, which gives 119 or 219. The knob block K is the column less 20,
// but at most 150: at 219 that leaves 199 - 150 = 49, and half of it, rounded down, is the offset
// C of 24.
TEST (EditorLayout, LaneColumnsCentreTheirKnobBlockWhenWide)
{
    // W 1000: columns of 119, the block 14 from the column's edge; W 1800: 219, centred (C 24).
    const struct { int W, cw, C, K; } cases[] = { { 1000, 119, 0, 99 }, { 1800, 219, 24, 150 } };
    for (const auto& c : cases)
    {
        const auto l = layout::compute (c.W, 150, 0);
        for (int lane = 0; lane < 8; ++lane)
        {
            const auto& s = l.strips[lane];
            // A is the column's left edge, T the top of the voices area and B the column's width
            // inside margins of 10. The drum name takes the width left between the house and box
            // keys, 38 at the narrow end.
            const int A = 24 + lane * c.cw, T = 200, B = c.cw - 20;
            EXPECT_EQ (s.house, R (A + 10, T + 32, 18, 18));
            EXPECT_EQ (s.drum, R (A + 31, T + 30, c.cw - 81, 22));
            EXPECT_EQ (s.box, R (A + c.cw - 47, T + 32, 37, 18));
            for (int row = 0; row < 3; ++row)
            {
                EXPECT_EQ (s.knobs[2 * row], R (A + c.C + 14, T + 62 + 52 * row, 36, 36)) << lane << " " << row;
                EXPECT_EQ (s.knobs[2 * row + 1], R (A + c.C + c.K - 30, T + 62 + 52 * row, 36, 36));
            }
            EXPECT_EQ (s.knobs[6], R (A + c.C + 17, T + 218, 30, 30));
            EXPECT_EQ (s.solo, R (A + c.C + c.K - 40, T + 214, 46, 18));
            EXPECT_EQ (s.mute, R (A + c.C + c.K - 40, T + 234, 46, 18));
            EXPECT_EQ (s.knobs[7], R (A + 10, T + 264, B, 18));
        }
        EXPECT_EQ (l.strips[0].knobs[0].getX() - 24, 14 + c.C);
        // The chip ends 14 inside the voices area, and CLEAR SOLO ends 8 before the chip begins.
        EXPECT_EQ (l.boxChip, R (c.W - 24 - 274, 205, 260, 18));
        EXPECT_EQ (l.clearSolo, R (c.W - 24 - 382, 205, 100, 18));
        EXPECT_EQ (l.boxes, R (24, 64, c.W - 48, 932));
    }
}

// The picker is 940 wide and centred on its lane, then held between x = 24 and W - 964. At 1000
// lane 4 would start at 559 - 470 = 89 and is pulled back to 36; at 1800 it fits at 539 without a
// limit. A lane number past the last gives the same place as lane 7.
TEST (EditorLayout, ThePickerSitsNearItsLaneAndNeverPassesTheRightMargin)
{
    EXPECT_EQ (layout::compute (1000, 150, 0).picker, R (24, 254, 940, 252));
    EXPECT_EQ (layout::compute (1000, 150, 3).picker, R (24, 254, 940, 252));       // v = 443
    EXPECT_EQ (layout::compute (1000, 150, 4).picker.getX(), 36);                  // v = 559: W - 964
    EXPECT_EQ (layout::compute (1800, 150, 7).picker.getRight(), 1800 - 24);
    EXPECT_EQ (layout::compute (1800, 150, 4).picker.getX(), 24 + 219 * 4 + 1752 / 16 - 470);
    EXPECT_EQ (layout::compute (1000, 150, 12).picker, layout::compute (1000, 150, 7).picker);
}

// The keys on the left end by x = 210, and the grid, the song and the bass line all start at 220
// and end at W - 38. The song begins 22 lower than the grid but shares its bottom edge at 752.
TEST (EditorLayout, PatternBassAndBellowsFollowTheTables)
{
    for (const int W : { 1000, 1400 })
    {
        const auto l = layout::compute (W, 150, 0);
        EXPECT_EQ (l.sequencerButton, R (38, 538, 62, 24));
        EXPECT_EQ (l.recButton, R (102, 538, 34, 24));
        EXPECT_EQ (l.playButton, R (138, 538, 36, 24));
        EXPECT_EQ (l.stopButton, R (176, 538, 34, 24));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (l.patternTabs[i], R (38 + 21 * i, 580, 19, 24));
        EXPECT_EQ (l.playChoice, R (38, 612, 86, 24));
        EXPECT_EQ (l.rateChoice, R (130, 612, 70, 24));
        EXPECT_EQ (l.lengthKnob, R (42, 650, 36, 36));
        EXPECT_EQ (l.swingKnob, R (101, 650, 36, 36));
        EXPECT_EQ (l.accentKnob, R (160, 650, 36, 36));
        EXPECT_EQ (l.lockButton, R (38, 708, 37, 24));
        EXPECT_EQ (l.clearButton, R (79, 708, 39, 24));
        EXPECT_EQ (l.beatButton, R (122, 708, 37, 24));
        EXPECT_EQ (l.copyButton, R (163, 708, 41, 24));
        EXPECT_EQ (l.grid, R (220, 536, W - 258, 216));
        EXPECT_EQ (l.stepsTab, R (W - 238, 512, 60, 20));
        EXPECT_EQ (l.songTab, R (W - 174, 512, 60, 20));
        EXPECT_EQ (l.loopButton, R (W - 104, 512, 66, 20));
        EXPECT_EQ (l.song, R (220, 558, W - 258, 194));

        EXPECT_EQ (l.bassButton, R (38, 802, 66, 22));
        EXPECT_EQ (l.bassMute, R (110, 802, 56, 22));
        EXPECT_EQ (l.waveChoice, R (38, 832, 86, 22));
        EXPECT_EQ (l.octaveChoice, R (130, 832, 70, 22));
        EXPECT_EQ (l.bass, R (220, 796, W - 258, 68));
        // The spacing spreads nine knobs so that the last one ends at W - 38, level with the bass
        // line: at 1000 it is 80 and the last knob spans 926 to 962, at 1400 it is 130.
        const int S = std::max (74, (W - 48 - 312) / 8);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ (l.bassKnobs[i], R (286 + i * S, 870, 36, 36)) << i;

        EXPECT_EQ (l.heatKnob, R (174, 936, 40, 40));
        EXPECT_EQ (l.pressKnob, R (264, 936, 40, 40));
        EXPECT_EQ (l.toneKnob, R (354, 936, 40, 40));
        EXPECT_EQ (l.outKnob, R (444, 936, 40, 40));
        EXPECT_EQ (l.tempoKnob, R (W - 298, 936, 40, 40));

        EXPECT_EQ (l.history, R (W - 344, 64, 320, 400));
        // The pad panel is centred and ends at 996, the bottom edge of the bellows.
        EXPECT_EQ (l.padPanel, R ((W - 700) / 2, 696, 700, 300));
    }
    // At 1000 the bass knobs sit 80 apart; the spacing never drops below 74.
    EXPECT_EQ (layout::compute (1000, 150, 0).bassKnobs[1].getX() - layout::compute (1000, 150, 0).bassKnobs[0].getX(), 80);
}

// Seven chips fit in a row and each row adds 30 to a base height of 116. So 7 chips need 146, 8
// need 176 and 15 need 206, while the top moves up by the same amount and the bottom stays at 996.
TEST (EditorLayout, DocksGrowUpwardsFromTheirBottomEdge)
{
    const struct { int chips; R bounds; } cases[] = {
        { 11, { 24, 820, 600, 176 } },
        { 7, { 24, 850, 600, 146 } },
        { 8, { 24, 820, 600, 176 } },
        { 15, { 24, 790, 600, 206 } },
        { 1, { 24, 850, 600, 146 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (layout::dockBounds (c.chips), c.bounds) << c.chips;
        EXPECT_EQ (layout::dockBounds (c.chips).getBottom(), 996);
    }
}
