// The canvas painting: the transport line's texts, the header words' inks, and what the
// painted canvas shows for the sequencer and bass switches, a standing hint, a muted lane, the
// flashed lane, the OUT meter, the status message and the dot of the pattern playing.

#include "EditorRig.h"

#include "editor/EditorPainting.h"

#include <gtest/gtest.h>

using varo::test::EditorRig;
using varo::test::Picture;
using varo::test::ViewBuilder;
namespace painting = varo::editor::painting;
namespace orvata = varo::orvata;
using RF = juce::Rectangle<float>;

namespace
{
// Goes straight to the editor's paintContent at scale 1, so one pixel is one unit of the canvas
// and the editor's own areas serve as pixel areas below.
Picture canvas (VaroOrvataEditor& e)
{
    return Picture::draw (e.contentWidth, 1020, 1.0f, [&e] (juce::Graphics& g) { e.paintContent (g); });
}

/** Pixels of the area that differ between two pictures. */
int differing (const Picture& a, const Picture& b, RF area)
{
    // Counts pixels, not how far they differ: one channel off by one counts as much as black
    // against white. The area is rounded to whole pixels and cut to the first picture, so a part
    // lying outside adds nothing; both pictures must be of one size.
    int n = 0;
    const auto r = area.toNearestInt().getIntersection (a.image.getBounds());
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
            n += a.image.getPixelAt (x, y) != b.image.getPixelAt (x, y) ? 1 : 0;
    return n;
}

// Takes the value in the parameter's own units and converts it to the 0 to 1 that
// setValueNotifyingHost expects, so a switch is set with 0 or 1 and listeners hear of it.
void set (VaroOrvataProcessor& p, int slot, float value)
{
    auto* param = p.slotParams[(size_t) slot];
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// Each channel may be off by the tolerance itself, and alpha is not compared.
bool near (juce::Colour a, juce::Colour b, int tolerance = 10)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

TEST (EditorPainting, TheTransportLineSaysWhatPlaysAndWhere)
{
    // The view counts steps, songs and patterns from 0 and the text from 1 or A: step 4 reads STEP
    // 5, song 0 reads SONG 1. Pattern 11 lies past the eighth and is held at H; wrapping round
    // would have given D.
    const struct { orvata::View view; bool sequencer; const char* text; } cases[] = {
        { ViewBuilder().build(), true, "STOPPED   120.0 BPM" },
        { ViewBuilder().build(), false, "SEQUENCER OFF   120.0 BPM" },
        { ViewBuilder().running().song (3, 1, true).build(), true, "THE SONG HAS ENDED   120.0 BPM" },
        { ViewBuilder().running().song (0, 0).pattern (2).step (15).length (16).build(), true,
          "PLAYING SONG 1   C   STEP 16 / 16   120.0 BPM" },
        { ViewBuilder().running().pattern (1).step (4).length (16).build(), true, "PLAYING B   STEP 5 / 16   120.0 BPM" },
        { ViewBuilder().running().pattern (11).step (0).length (12).build(), true, "PLAYING H   STEP 1 / 12   120.0 BPM" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (painting::transportText (c.view, c.sequencer), c.text);

    // The tempo is rounded to one decimal, not cut: 97.26 must read 97.3.
    auto fast = ViewBuilder().build();
    fast.tempoBpm = 97.26;
    EXPECT_EQ (painting::transportText (fast, true), "STOPPED   97.3 BPM");
}

TEST (EditorPainting, TheHeaderWordsInksAndTheMeters)
{
    orvata::Palette p;
    // 96, 80 and 64 moved a sixth of the way to 255 are 122.5, 109.2 and 95.8. Cutting gives the
    // 122, 109 and 95 expected below, where rounding would give 123 and 96.
    p.c7 = juce::Colour (0xff605040);
    p.c8 = juce::Colour (0xff808080);
    p.c9 = juce::Colour (0xffff0000);
    p.c10 = juce::Colour (0xff00ff00);
    p.c11 = juce::Colour (0xff0000ff);

    // A sixth of the way to white, cut to whole channels; alpha kept.
    EXPECT_EQ (painting::headerInk (p), juce::Colour ((juce::uint8) 122, (juce::uint8) 109, (juce::uint8) 95, (juce::uint8) 255));

    // Dark palettes glow with the output, at most 60 %; light ones never.
    EXPECT_EQ (painting::glowInk (p, 0.0f), p.c8);
    // Half output mixes in 0.4 of c10, 2.0 stops at the cap of 0.6, and a negative level counts as
    // silence.
    EXPECT_EQ (painting::glowInk (p, 0.5f), p.c8.interpolatedWith (p.c10, 0.4f));
    EXPECT_EQ (painting::glowInk (p, 2.0f), p.c8.interpolatedWith (p.c10, 0.6f));
    EXPECT_EQ (painting::glowInk (p, -1.0f), p.c8);
    // Set only after the dark cases, since they share this palette; from here the level no longer
    // matters to the glow.
    p.light = true;
    EXPECT_EQ (painting::glowInk (p, 1.0f), p.c9);

    // The change of ink lies above 0.98: that level itself still gets the ordinary, partly
    // transparent ink.
    EXPECT_EQ (painting::meterInk (p, 0.99f), p.c11);
    EXPECT_EQ (painting::meterInk (p, 0.98f), p.c10.withAlpha ((juce::uint8) 0xcc));

    // The labels' ink reads against the panels in every skin.
    for (int s = 0; s < orvata::kNumSkins; ++s)
    {
        const auto& skin = orvata::getPalette (static_cast<orvata::Skin> (s));
        // Light skins are held to the higher contrast, 5.9 against 4.9; a failure prints the
        // skin's index.
        EXPECT_GE (varo::legible::contrast (painting::legibleInk (skin), skin.c1), skin.light ? 5.9 : 4.9) << s;
    }
}

TEST (EditorPainting, PanelsDarkenWithTheirSwitches)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    // All three switches are set outright, so the lit picture does not hang on the defaults.
    set (p, orvata::slot::seqOn, 1.0f);
    set (p, orvata::slot::bassOn, 1.0f);
    set (p, orvata::slot::bassMute, 0.0f);
    const auto lit = canvas (e);

    const auto title = [] (juce::Rectangle<int> area) { return area.toFloat().withHeight (28.0f); };

    set (p, orvata::slot::seqOn, 0.0f);
    const auto sequencerOff = canvas (e);
    EXPECT_GT (differing (lit, sequencerOff, title (e.patternArea)), 20);
    EXPECT_EQ (differing (lit, sequencerOff, title (e.bellowsArea)), 0);
    EXPECT_EQ (differing (lit, sequencerOff, title (e.bassArea)), 0);
    // Back on before the bass is touched, so that each later picture differs from the lit one by
    // the bass alone.
    set (p, orvata::slot::seqOn, 1.0f);

    set (p, orvata::slot::bassMute, 1.0f);
    const auto bassMuted = canvas (e);
    EXPECT_GT (differing (lit, bassMuted, title (e.bassArea)), 20);
    EXPECT_EQ (differing (lit, bassMuted, title (e.patternArea)), 0);
    set (p, orvata::slot::bassMute, 0.0f);
    set (p, orvata::slot::bassOn, 0.0f);
    // Compared with the muted picture, not the lit one: with the mute lifted and the bass off, the
    // title must come out pixel for pixel the same.
    EXPECT_EQ (differing (bassMuted, canvas (e), title (e.bassArea)), 0);   // off looks as muted
}

TEST (EditorPainting, AStandingHintHidesTheTransportLine)
{
    EditorRig rig;
    auto& e = rig.open();
    // The strip starts 160 in from the left of the line's area and ends 14 short of its right edge
    // (174 - 160).
    const auto titleBar = RF ((float) e.lineArea.getX() + 160.0f, (float) e.lineArea.getY() + 9.0f,
                              (float) e.lineArea.getWidth() - 174.0f, 14.0f);

    const auto stopped = canvas (e);
    e.view = ViewBuilder().running().pattern (3).step (7);
    const auto playing = canvas (e);
    EXPECT_GT (differing (stopped, playing, titleBar), 20);

    e.hint = "THE SUN: UP = BRIGHTER";
    const auto hintPlaying = canvas (e);
    // Only the view changes while the hint stands. Playing and stopped gave different strips
    // above, so equal ones here show that the transport line is not drawn; the last two checks
    // rule out a strip that is merely empty.
    e.view = ViewBuilder().build();
    const auto hintStopped = canvas (e);
    EXPECT_EQ (differing (hintPlaying, hintStopped, titleBar), 0);
    EXPECT_GT (differing (stopped, hintStopped, titleBar), 20);
    EXPECT_GT (hintStopped.countNear (titleBar, orvata::currentPalette().c11, 40), 10);
}

TEST (EditorPainting, AMutedLaneIsShadedBehindItsKnobsAndTheFlashedLaneOutlined)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto& R = e.voicesArea;
    // Lanes are 119 wide, so x2 + 125 further down falls 6 pixels inside the neighbouring lane.
    // The shaded area checked is 100 by 200, and over a quarter of its 20000 pixels must change.
    const float x2 = (float) (R.getX() + 2 * 119);

    const auto plain = canvas (e);
    set (p, varo::editor::muteSlot (2), 1.0f);
    const auto muted = canvas (e);
    EXPECT_GT (differing (plain, muted, { x2 + 4.0f, (float) R.getY() + 60.0f, 100.0f, 200.0f }), 5000);
    EXPECT_EQ (differing (plain, muted, { x2 + 4.0f, (float) R.getY() + 30.0f, 100.0f, 22.0f }), 0);   // the drum key's band
    EXPECT_EQ (differing (plain, muted, { x2 + 125.0f, (float) R.getY() + 60.0f, 100.0f, 200.0f }), 0); // the next lane
    // Unmuted again so that the plain picture stays a fair base for the flash.
    set (p, varo::editor::muteSlot (2), 0.0f);

    const float x5 = (float) (R.getX() + 5 * 119);
    const RF leftEdge { x5 + 2.0f, (float) R.getY() + 60.0f, 3.0f, 150.0f };
    e.flashLane = 5;
    e.flashTime = juce::Time::getMillisecondCounter();
    const auto flashed = canvas (e);
    EXPECT_GT (differing (plain, flashed, leftEdge), 100);

    // flashLane is still 5; the age of 1.7 seconds alone must end the outline.
    e.flashTime = juce::Time::getMillisecondCounter() - 1700;
    EXPECT_EQ (differing (plain, canvas (e), leftEdge), 0);
}

TEST (EditorPainting, TheOutMeterTheStatusLineAndTheDotOfThePatternPlaying)
{
    EditorRig rig;
    auto& e = rig.open();
    const auto& pal = orvata::currentPalette();
    const float x0 = (float) e.bellowsArea.getX() + 14.0f, y0 = (float) e.bellowsArea.getY() + 34.0f;

    e.view.peak = 0.99f;
    auto picture = canvas (e);
    EXPECT_TRUE (near (picture.at (x0 + 50.0f, y0 + 1.0f), pal.c11));
    EXPECT_TRUE (near (picture.at (x0 + 105.0f, y0 + 1.0f), pal.c11));

    e.view.peak = 0.5f;
    // At half level the fill must end somewhere between 30 and 80 pixels along; c3 is the colour
    // of the empty part, matched closely so that a faint fill does not pass for it.
    picture = canvas (e);
    EXPECT_FALSE (near (picture.at (x0 + 30.0f, y0 + 1.0f), pal.c3, 3));
    EXPECT_TRUE (near (picture.at (x0 + 80.0f, y0 + 1.0f), pal.c3, 3));

    e.view.peak = 1.5f;   // above full scale: the whole bar, no further
    picture = canvas (e);
    // The bar ends between 109 and 111 pixels from its start, which pins its full length near 110.
    EXPECT_TRUE (near (picture.at (x0 + 109.0f, y0 + 1.0f), pal.c11));
    EXPECT_FALSE (near (picture.at (x0 + 111.0f, y0 + 1.0f), pal.c11));

    // The status message in its strip, only while there is one.
    const RF strip { 200.0f, 49.0f, 600.0f, 13.0f };
    e.say ({});
    const auto quiet = canvas (e);
    e.say ("MIDI  |  CC 7  |  LANE 1 LEVEL");
    EXPECT_GT (differing (quiet, canvas (e), strip), 50);

    // The dot sits on the tab of the pattern playing, over the tab.
    e.view = ViewBuilder().running().pattern (1).step (0);
    const auto tab = e.patternTabs[1].getBounds().toFloat();
    // A square of 4 by 4, 3 pixels in from the tab's right edge and 3 below its top.
    const auto dot = RF (tab.getRight() - 7.0f, tab.getY() + 3.0f, 4.0f, 4.0f);
    // The whole content component is drawn here, tabs included, because paintContent alone could
    // not show whether the dot ends up above the tab or hidden beneath it.
    const auto whole = Picture::of (e.content);
    EXPECT_GT (whole.countNear (dot, pal.c10, 40), 4);
    e.view = ViewBuilder().build();
    EXPECT_EQ (Picture::of (e.content).countNear (dot, pal.c10, 40), 0);
}
