// THE LINE, the animated lane view, at its size in the editor (940 x 98 at 100 %): idle, playing,
// and playing while a dragged knob's name deciphers; and, once a scale, under a light box look.

#include "Gallery.h"

#include "look/Skins.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/line/LineView.h"

#include <cstdlib>

namespace varo::gallery
{
namespace
{

constexpr int kWidth = 940, kHeight = 98;

/** A processor under a home folder of its own, so the gallery never touches the user's files. */
struct Stage
{
    juce::File home = juce::File::createTempFile ("gallery-line");
    juce::String savedHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
    std::unique_ptr<VaroOrvataProcessor> processor;
    std::unique_ptr<orvata::ui::LineView> line;

    Stage()
    {
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        processor = std::make_unique<VaroOrvataProcessor>();
        line = std::make_unique<orvata::ui::LineView> (*processor);
        line->setSize (kWidth, kHeight);
        line->summary = [p = processor.get()] { return orvata::ui::housesCensus (p->liveValues()); };

        // A kit across the four houses, so every mark shows: three YEMBA lanes, three ZUNTAR,
        // one MAVESSA, one QUELIMAR; lane 6 muted.
        const float sounds[8] = { 0, 1, 2, 8 + 3, 8 + 1, 8 + 5, 16 + 6, 24 + 7 };
        for (int lane = 0; lane < orvata::kNumLanes; ++lane)
            set (orvata::soundSlot (lane), sounds[lane]);
        set (orvata::laneSlot (6, orvata::kMute), 1.0f);
        set (orvata::slot::tilt, 0.3f);
    }

    ~Stage()
    {
        line.reset();
        processor.reset();
        if (savedHome.isNotEmpty())
            ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    void set (int slot, float plain)
    {
        auto* p = processor->slotParams[(size_t) slot];
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    /** Two seconds of a busy pattern: lanes struck on their own beats, the step moving on. */
    void play()
    {
        orvata::View v;
        v.running = true;
        double now = 1000.0;
        for (int tick = 0; tick < 64; ++tick)
        {
            v.step = (tick / 4) % 16;
            v.peak = tick % 8 == 0 ? 0.9f : 0.35f;
            for (int lane = 0; lane < orvata::kNumLanes; ++lane)
            {
                const int every = 4 + 2 * lane;
                if (tick % every != lane % every)
                    continue;
                ++v.hits[lane];
                v.flash[lane] = 0.9f - 0.08f * (float) lane;
                capture (v.scopes[lane], v.hits[lane], lane);
            }
            line->tick (v, now += 33.0, true);
        }
    }

    /** A decaying tone with the lane's own ring, 100 of its 128 columns done. */
    static void capture (scope::Trace& t, int hit, int lane)
    {
        t.triggerCount = hit;
        t.pointCount = 100;
        t.peak = 0.8f;
        t.windowMs = 300.0f;
        for (int i = 0; i < scope::Trace::kPoints; ++i)
        {
            const float envelope = 0.8f * std::exp (-3.0f * (float) i / 128.0f);
            t.high[i] = envelope * std::abs (std::sin ((float) i * (0.25f + 0.09f * (float) lane)));
            t.low[i] = -envelope * std::abs (std::cos ((float) i * (0.21f + 0.07f * (float) lane)));
        }
    }

    /** A sideways drag on lane 3's wire, held, its name part-way through deciphering. */
    void dragDecay()
    {
        const auto geo = line->geometry();
        const juce::Point<float> from (geo.x (0.25f), geo.wireY (2, 0.25f));
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        const auto event = [&] (juce::Point<float> at) {
            return juce::MouseEvent (source, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                     line.get(), line.get(), now, from, now, 1, at != from);
        };
        line->mouseDown (event (from));
        line->mouseDrag (event (from + juce::Point<float> (60.0f, 2.0f)));
        line->glosta.set (line->glosta.text, juce::Time::getMillisecondCounterHiRes() - 720.0);
    }
};

void paintIdle (juce::Graphics& g, const Shot&)
{
    Stage stage;
    paintComponent (g, *stage.line, {});
}

void paintPlaying (juce::Graphics& g, const Shot&)
{
    Stage stage;
    stage.play();
    paintComponent (g, *stage.line, {});
}

void paintDeciphering (juce::Graphics& g, const Shot&)
{
    Stage stage;
    stage.play();
    stage.dragDecay();
    paintComponent (g, *stage.line, {});
}

void paintLightLook (juce::Graphics& g, const Shot&)
{
    orvata::currentSkin() = (int) orvata::Skin::NOCHE;
    orvata::followedBox() = orvata::boxLook (25); // a white box lends a light ground
    Stage stage;
    stage.play();
    stage.dragDecay();
    paintComponent (g, *stage.line, {});
}

const Family family ("line", [] {
    return std::vector<Page> {
        { "idle", kWidth, kHeight, paintIdle },
        { "playing", kWidth, kHeight, paintPlaying },
        { "deciphering", kWidth, kHeight, paintDeciphering },
        { "light-box", kWidth, kHeight, paintLightLook, false },
    };
});

} // namespace
} // namespace varo::gallery
