// The pad panel over the instrument body: in axes mode and in corners mode with the drive
// running, its path drawn and the dot's trail behind it; and a pad switched off.

#include "Gallery.h"

#include "pad/PadPanel.h"
#include "pad/PanelStyle.h"
#include "processor/VaroOrvataProcessor.h"

#include <cstdlib>

namespace varo::gallery
{
namespace
{

constexpr int kMargin = 24;
constexpr int kPanelW = 700, kPanelH = 300;

/** A processor for one picture, in a home folder of its own: the processor writes its files
    into the user's Music folder, which the gallery leaves alone. */
struct Instrument
{
    juce::File home = juce::File::createTempFile ("gallery-pad");
    juce::String savedHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
    std::unique_ptr<VaroOrvataProcessor> processor;
    double now = 1000.0;

    Instrument()
    {
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        processor = std::make_unique<VaroOrvataProcessor>();
        pad().stopTimer();
        pad().clock = [this] { return now; };
    }

    ~Instrument()
    {
        processor.reset();
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    pad::Engine& pad() { return *processor->pad; }
    void axis (int a, float v) { pad().axisParameter (a)->setValueNotifyingHost (v); }
};

enum class Scene
{
    axes,
    corners,
    off
};

void paintScene (juce::Graphics& g, Scene scene)
{
    orvata::LookAndFeel::drawBackground (g, { 0, 0, kPanelW + 2 * kMargin, kPanelH + 2 * kMargin });

    Instrument instrument;
    auto& engine = instrument.pad();
    if (scene == Scene::corners)
    {
        engine.applyTemplate (engine.factoryTemplates[11], false); // DARK FORGE
        engine.set ("shape", 4);                                   // SQUARE
        engine.set ("size", 0.6);
    }
    else
    {
        engine.applyTemplate (engine.factoryTemplates[1], false); // THE ANVIL
        engine.set ("shape", 1);                                  // FIGURE 8
    }
    instrument.axis (0, 0.45f);
    instrument.axis (1, 0.55f);
    instrument.axis (2, 0.65f);
    instrument.axis (3, 0.3f);

    pad::Panel panel (engine, pad::paletteStyle (orvata::currentPalette()), {}, {});
    panel.setBounds (0, 0, kPanelW, kPanelH);
    engine.setDrive (true);

    // The drive runs a while at 120 BPM, one tick a panel frame, so the trail follows its path.
    engine.hostTempo = 120.0;
    engine.set ("rate", 1);
    engine.timerCallback();
    for (int frame = 0; frame < 40; ++frame)
    {
        instrument.now += 33.0;
        engine.timerCallback();
        panel.timerCallback();
    }
    if (scene == Scene::off)
    {
        engine.set ("on", false);
        panel.refresh();
    }
    paintComponent (g, panel, { kMargin, kMargin });
}

const Family family ("pad", []
{
    constexpr int w = kPanelW + 2 * kMargin, h = kPanelH + 2 * kMargin;
    return std::vector<Page> {
        { "axes", w, h, [] (juce::Graphics& g, const Shot&) { paintScene (g, Scene::axes); } },
        { "corners", w, h, [] (juce::Graphics& g, const Shot&) { paintScene (g, Scene::corners); } },
        { "off", w, h, [] (juce::Graphics& g, const Shot&) { paintScene (g, Scene::off); } },
    };
});

} // namespace
} // namespace varo::gallery
