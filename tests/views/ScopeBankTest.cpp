// The drum scopes: the feed that keeps older hits and flashes, clicks by scope, the figures of
// the bottom row, and what the paint shows of a trace, a muted lane and a capture in progress.

#include "views/ScopeBank.h"

#include "look/LookAndFeel.h"
#include "look/Skins.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using varo::scope::Bank;
using varo::scope::Channel;
using varo::scope::Style;
using varo::scope::Trace;
using varo::test::Mouse;
using varo::test::Picture;

namespace
{
constexpr int kWidth = 8 * 100 + 7 * 6;   // scopes 100 wide
constexpr int kHeight = 90;

/** The lane's channel with a trace from the view builder. */
Channel channel (int lane, int hit, float peak = 0.8f, int columns = Trace::kPoints, float windowMs = 300.0f)
{
    Channel c;
    c.name = juce::String (lane + 1) + " KICK";
    c.detail = "Y 1996";
    c.trace = varo::test::ViewBuilder().trace (lane, hit, peak, columns, windowMs).build().scopes[lane];
    return c;
}

struct Feed
{
    Channel next[Bank::kScopes];
    Feed()
    {
        for (int i = 0; i < Bank::kScopes; ++i)
            next[i].name = juce::String (i + 1);
    }
};

struct BankRig
{
    Bank bank;
    std::vector<int> played;

    BankRig()
    {
        bank.setBounds (0, 0, kWidth, kHeight);
        bank.style = [] { return Style::fromPalette (varo::orvata::currentPalette()); };
        bank.onPlay = [this] (int lane) { played.push_back (lane); };
    }
};

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

TEST (ScopeBank, NothingIsShownOrPlayedBeforeTheFirstFeedOrWithoutAStyle)
{
    varo::test::SkinScope skin (varo::orvata::Skin::NOCHE);
    BankRig rig;
    EXPECT_EQ (Picture::of (rig.bank).countPainted ({ 0, 0, kWidth, kHeight }), 0);
    Mouse (rig.bank).click ({ 50, 40 });
    EXPECT_TRUE (rig.played.empty());
    EXPECT_TRUE (rig.bank.getTooltip().startsWith ("THE SCOPES: each drum's last hit"));

    Feed feed;
    EXPECT_TRUE (rig.bank.feed (feed.next));
    EXPECT_EQ (rig.bank.count, 8);
    EXPECT_GT (Picture::of (rig.bank).countPainted ({ 0, 0, kWidth, kHeight }), 8 * 90 * 80);
    rig.bank.style = nullptr;
    EXPECT_EQ (Picture::of (rig.bank).countPainted ({ 0, 0, kWidth, kHeight }), 0);
}

TEST (ScopeBank, AClickPlaysTheScopeUnderItAndTheGapsPlayNothing)
{
    BankRig rig;
    rig.bank.count = 8;
    const struct { float x, y; int lane; } cases[] = {
        { 0, 0, 0 }, { 99.9f, 89, 0 }, { 100.5f, 40, -1 }, { 105.9f, 40, -1 }, { 106, 40, 1 },
        { 3 * 106 + 50, 40, 3 }, { kWidth - 1, 40, 7 }, { 50, -1, -1 }, { 50, kHeight, -1 }, { -3, 40, -1 },
        { kWidth + 2, 40, -1 },
    };
    for (const auto& c : cases)
    {
        rig.played.clear();
        Mouse (rig.bank).down ({ c.x, c.y });
        EXPECT_EQ (rig.played.empty() ? -1 : rig.played[0], c.lane) << c.x << ", " << c.y;
    }

    // Fewer scopes share the width.
    rig.bank.count = 2;
    EXPECT_EQ (rig.bank.scopeAt ({ 417, 40 }), 0);
    EXPECT_EQ (rig.bank.scopeAt ({ 420, 40 }), -1);
    EXPECT_EQ (rig.bank.scopeAt ({ 424, 40 }), 1);
    rig.bank.onPlay = nullptr;
    Mouse (rig.bank).down ({ 50, 40 });
}

TEST (ScopeBank, TheFeedKeepsOlderHitsLightsTheFrameAndFadesIt)
{
    BankRig rig;
    auto& bank = rig.bank;
    Feed feed;
    EXPECT_TRUE (bank.feed (feed.next));
    EXPECT_FALSE (bank.feed (feed.next)) << "nothing moved";

    // Lane 2 is hit: the empty trace before it is not kept; the frame lights.
    feed.next[2] = channel (2, 1, 0.5f, 40);
    EXPECT_TRUE (bank.feed (feed.next));
    EXPECT_EQ (bank.ghosts[2], 0);
    EXPECT_FLOAT_EQ (bank.flash[2], 0.92f);
    EXPECT_EQ (bank.channels[2].trace.pointCount, 40);

    // The capture grows, then the flash fades tick by tick: 13 ticks lit, the hit's included.
    feed.next[2] = channel (2, 1, 0.5f, 128);
    int ticks = 1;
    while (bank.feed (feed.next))
        ++ticks;
    EXPECT_EQ (ticks, 13);
    EXPECT_EQ (bank.flash[2], 0.0f);

    // Each new hit pushes the one before into the history, newest first, at most three.
    for (int hit = 2; hit <= 5; ++hit)
    {
        feed.next[2] = channel (2, hit, 0.1f * (float) hit);
        EXPECT_TRUE (bank.feed (feed.next));
        EXPECT_EQ (bank.ghosts[2], juce::jmin (hit - 1, 3));
        EXPECT_EQ (bank.history[2][0].triggerCount, hit - 1);
    }
    EXPECT_EQ (bank.history[2][1].triggerCount, 3);
    EXPECT_EQ (bank.history[2][2].triggerCount, 2);

    // A hit cut off after fewer than five columns is replaced without entering the history.
    feed.next[2] = channel (2, 6, 0.3f, 4);
    bank.feed (feed.next);
    feed.next[2] = channel (2, 7, 0.3f, 9);
    bank.feed (feed.next);
    EXPECT_EQ (bank.history[2][0].triggerCount, 5);
    EXPECT_EQ (bank.ghosts[2], 3);
    EXPECT_EQ (bank.ghosts[3], 0);

    // Texts and the mute count as changes too.
    while (bank.feed (feed.next)) {}
    feed.next[5].muted = true;
    EXPECT_TRUE (bank.feed (feed.next));
    feed.next[6].detail = "Z 1976  > OUT 8";
    EXPECT_TRUE (bank.feed (feed.next));
    feed.next[7].name = "SOLO  8 METAL";
    EXPECT_TRUE (bank.feed (feed.next));
    EXPECT_FALSE (bank.feed (feed.next));
}

TEST (ScopeBank, GainAlphasAndFiguresFollowTheShownHits)
{
    Bank bank;
    bank.channels[0].trace.peak = 0.001f;
    EXPECT_FLOAT_EQ (bank.gainOf (0), 450.0f) << "a near-silent hit is not blown up to 900";
    bank.channels[0].trace.peak = 0.45f;
    EXPECT_FLOAT_EQ (bank.gainOf (0), 2.0f);
    bank.history[0][0].peak = 0.9f;
    EXPECT_FLOAT_EQ (bank.gainOf (0), 2.0f) << "a ghost not shown does not count";
    bank.ghosts[0] = 1;
    EXPECT_FLOAT_EQ (bank.gainOf (0), 1.0f);
    bank.channels[0].trace.peak = std::nanf ("");
    bank.history[0][0].peak = std::nanf ("");
    EXPECT_FLOAT_EQ (bank.gainOf (0), 450.0f);

    // Oldest to newest 0.10, 0.16, 0.22; muted at 35 %.
    EXPECT_EQ (Bank::olderAlpha (2, false), 26);
    EXPECT_EQ (Bank::olderAlpha (1, false), 41);
    EXPECT_EQ (Bank::olderAlpha (0, false), 56);
    EXPECT_EQ (Bank::olderAlpha (0, true), 20);
    EXPECT_EQ (Bank::olderAlpha (4, false), 0);
    EXPECT_EQ (Bank::currentAlpha (false), 255);
    EXPECT_EQ (Bank::currentAlpha (true), 89);

    Trace t;
    EXPECT_EQ (Bank::peakText (t), "NO HIT YET");
    EXPECT_EQ (Bank::windowText (t), "");
    t.triggerCount = 3;
    t.windowMs = 299.6f;
    const struct { float peak; const char* text; } peaks[] = {
        { 0.4898f, "PK -6.2 dB" }, { 1.0f, "PK 0.0 dB" }, { 2.0f, "PK 6.0 dB" }, { 0.00001f, "PK -100.0 dB" },
        { 0.000009f, "PK -INF" }, { 0.0f, "PK -INF" }, { std::nanf (""), "PK -INF" },
    };
    for (const auto& p : peaks)
    {
        t.peak = p.peak;
        EXPECT_EQ (Bank::peakText (t), p.text) << p.peak;
    }
    EXPECT_EQ (Bank::windowText (t), "300 ms");
}

TEST (ScopeBank, PaintShowsTracesMutedLanesAndTheCaptureInProgress)
{
    for (const auto skin : { varo::orvata::Skin::NOCHE, varo::orvata::Skin::BLANCO })
    {
        varo::test::SkinScope scope (skin);
        const auto s = Style::fromPalette (varo::orvata::currentPalette());
        BankRig rig;
        Feed feed;
        feed.next[1] = channel (1, 1, 0.7f);             // a whole hit
        feed.next[2] = channel (2, 1, 0.7f);
        feed.next[2].muted = true;
        feed.next[3] = channel (3, 1, 0.7f, 60);         // still being captured
        feed.next[4] = channel (4, 1, 0.7f, 2);          // just begun
        feed.next[4].trace.high[0] = std::nanf ("");     // garbage reads as silence
        feed.next[4].trace.low[1] = -INFINITY;
        rig.bank.feed (feed.next);
        for (auto& f : rig.bank.flash)
            f = 0.0f;
        rig.bank.flash[5] = 1.0f;

        const auto picture = Picture::of (rig.bank, 2.0f);
        const auto area = [&] (int i) { return rig.bank.traceArea (i); };
        const auto inked = [&] (int i) { return picture.countNear (area (i), s.ink, 10); };

        EXPECT_EQ (inked (0), 0) << "never hit: no trace";
        EXPECT_GT (inked (1), 200);
        EXPECT_EQ (inked (2), 0) << "muted: 35 % of the ink";
        EXPECT_GT (picture.countNear (area (2), s.fill.interpolatedWith (s.ink, 0.35f), 12), 100);
        EXPECT_GT (inked (3), 80);

        // The live dot on the zero line at the last column, lighter than the ink.
        const auto t3 = area (3);
        const auto lit = picture.at (t3.getX() + 59.0f * t3.getWidth() / 127.0f, t3.getCentreY());
        const auto lighten = [] (juce::uint8 v) { return (juce::uint8) (255.0f - 0.625f * (255.0f - (float) v)); };
        EXPECT_TRUE (near (lit, juce::Colour (lighten (s.ink.getRed()), lighten (s.ink.getGreen()), lighten (s.ink.getBlue())), 24))
            << lit.toDisplayString (true);
        EXPECT_EQ (picture.countNear (area (3).withTrimmedLeft (t3.getWidth() * 0.5f + 2.0f), s.ink, 10), 0)
            << "nothing past the capture";

        // The name in the text colour, dimmed when muted.
        const auto titleOf = [&] (int i) { return juce::Rectangle<float> (rig.bank.scopeBounds (i).getX() + 6, 3, 40, 12); };
        EXPECT_GT (picture.countNear (titleOf (1), s.text, 12), 10);
        EXPECT_EQ (picture.countNear (titleOf (2), s.text, 12), 0);
        EXPECT_GT (picture.countNear (titleOf (2), s.dim, 12), 10);

        // A flashing frame leans to the ink; a quiet one is the frame colour.
        const auto edge = [&] (int i) { return picture.at (rig.bank.scopeBounds (i).getX() + 0.6f, 45); };
        EXPECT_TRUE (near (edge (5), s.frame.interpolatedWith (s.ink, 0.8f), 30)) << edge (5).toDisplayString (true);
        EXPECT_TRUE (near (edge (6), s.frame, 30)) << edge (6).toDisplayString (true);
        EXPECT_EQ (picture.paintedOutside ({ 0, 0, kWidth, kHeight }), 0);
    }
}

TEST (ScopeBank, OlderHitsFadeBehindTheCurrentOne)
{
    varo::test::SkinScope scope (varo::orvata::Skin::VARO);
    const auto s = Style::fromPalette (varo::orvata::currentPalette());

    // Three older hits, each alone, drawn at 0.10, 0.16 and 0.22 of the ink over the fill.
    float coverage[3] = {};
    for (int k = 0; k < 3; ++k)
    {
        BankRig rig;
        rig.bank.count = 8;
        rig.bank.ghosts[0] = k + 1;
        rig.bank.history[0][k] = channel (0, 1, 0.8f).trace;
        rig.bank.channels[0].trace.triggerCount = 9;
        rig.bank.channels[0].trace.peak = 0.8f;
        const auto picture = Picture::of (rig.bank, 2.0f);
        const auto t = rig.bank.traceArea (0);
        // The top of column 10's body is the older hit alone.
        const auto c = picture.at (t.getX() + 10.0f * t.getWidth() / 127.0f, t.getCentreY() - 1.5f);
        coverage[k] = (float) (c.getGreen() - s.fill.getGreen()) / (float) (s.ink.getGreen() - s.fill.getGreen());
    }
    EXPECT_GT (coverage[0], coverage[1]);
    EXPECT_GT (coverage[1], coverage[2]);
    EXPECT_GT (coverage[2], 0.02f);
}
