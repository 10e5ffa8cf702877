// The drum scopes' paint: the editor repaints the whole bank at every tick while a hit's flash
// fades, so a busy pattern repaints it most of the time. Eight full captures, each with three
// older hits behind it, painted at 100 % and 175 %.

#include "Bench.h"

#include "look/LookAndFeel.h"
#include "look/Skins.h"
#include "views/ScopeBank.h"

#include <cmath>
#include <cstdio>

VARO_BENCH (scopes)
{
    varo::orvata::LookAndFeel look;
    varo::scope::Bank bank;
    bank.setBounds (0, 0, 1188, 90);
    bank.style = [] { return varo::scope::Style::fromPalette (varo::orvata::currentPalette()); };

    // A decaying tone in every column, as a drum leaves it.
    varo::scope::Channel channels[varo::scope::Bank::kScopes];
    for (int hit = 1; hit <= 4; ++hit)
    {
        for (int lane = 0; lane < varo::scope::Bank::kScopes; ++lane)
        {
            auto& c = channels[lane];
            c.name = juce::String (lane + 1) + " KICK";
            c.detail = "Y 1996";
            auto& t = c.trace;
            t.triggerCount = hit;
            t.pointCount = varo::scope::Trace::kPoints;
            t.windowMs = 300.0f;
            t.peak = 0.8f;
            for (int i = 0; i < varo::scope::Trace::kPoints; ++i)
            {
                const float envelope = 0.8f * std::exp (-4.0f * (float) i / 128.0f);
                t.high[i] = envelope * std::abs (std::sin ((float) (i + hit) * 0.7f));
                t.low[i] = -t.high[i];
            }
        }
        bank.feed (channels);
    }

    for (const float scale : { 1.0f, 1.75f })
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (1188 * scale), juce::roundToInt (90 * scale), true);
        const double us = varo::bench::medianMicros (40, [&] {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            bank.paintEntireComponent (g, false);
        });
        std::printf ("scopes_paint_%d %.1f us\n", juce::roundToInt (scale * 100), us);
    }
}
