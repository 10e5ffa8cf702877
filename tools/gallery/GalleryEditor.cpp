// The editor family: the whole window painted headless at each of its nine sizes, one page with
// the canvas in its live states (playing, a muted lane, a flashed lane, a message and the bass
// off), THE BOXES wall and the drum picker shown in their places, and the RANDOM and RESET docks
// and the HISTORY panel as their keys open them.

#include "Gallery.h"

#include "editor/EditorSettings.h"
#include "editor/VaroOrvataEditor.h"

#include <cstdlib>
#include <memory>

namespace
{

using namespace varo;

/** The editor pages' home: the processor writes the user's folders and the editor its settings
    file, and neither belongs in the home of whoever runs the gallery. */
void useStageHome()
{
    static const struct Home
    {
        juce::File dir = juce::File::createTempFile ("varo-gallery-home");
        Home()
        {
            dir.createDirectory();
            setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1);
        }
        ~Home() { dir.deleteRecursively(); }
    } home;
    juce::ignoreUnused (home);
}

/** An editor at a scale, on a processor holding a factory kit, in the shot's skin. */
struct Stage
{
    std::unique_ptr<VaroOrvataProcessor> processor;
    std::unique_ptr<VaroOrvataEditor> editor;

    Stage (float scale, const gallery::Shot& shot)
    {
        useStageHome();
        {
            juce::PropertiesFile file (editor::settings::options());
            file.setValue (editor::settings::key::boxesSeen, true);
            file.setValue (editor::settings::key::scale, (double) scale);
            file.saveIfNeeded();
        }
        processor = std::make_unique<VaroOrvataProcessor>();
        processor->loadFactoryPreset (1);
        editor = std::make_unique<VaroOrvataEditor> (*processor);
        // Under a display the editor fits its scale to the screen; the page shows the size asked for.
        const auto size = editor::layout::sizeFor (scale);
        editor->setSize (size.x, size.y);

        orvata::currentSkin() = shot.skin;
        orvata::followedBox() = nullptr;
        editor->look.applyColours();
        editor->sendLookAndFeelChange();
    }

    ~Stage()
    {
        editor.reset();
        processor.reset();
        // The editor drops the default look as it goes; the gallery's own takes it back.
        juce::Desktop::getInstance().setDefaultLookAndFeel (&gallery::look());
    }

    void paint (juce::Graphics& g) { editor->paintEntireComponent (g, false); }
};

constexpr float kSizes[] = { 0.5f, 0.6f, 0.7f, 0.85f, 1.0f, 1.15f, 1.3f, 1.5f, 1.75f };

std::vector<gallery::Page> pages()
{
    std::vector<gallery::Page> all;

    for (const auto scale : kSizes)
    {
        const auto size = editor::layout::sizeFor (scale);
        gallery::Page page { "size-" + juce::String (juce::roundToInt (scale * 100.0f)), size.x, size.y,
                             [scale] (juce::Graphics& g, const gallery::Shot& shot) { Stage (scale, shot).paint (g); } };
        page.perScale = false;
        all.push_back (page);
    }

    all.push_back ({ "live", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        Stage stage (1.0f, shot);
                        auto& e = *stage.editor;
                        auto& p = *stage.processor;
                        const auto set = [&p] (int slot, float value) {
                            auto* param = p.slotParams[(size_t) slot];
                            param->setValueNotifyingHost (param->convertTo0to1 (value));
                        };
                        set (editor::muteSlot (2), 1.0f);
                        set (orvata::slot::bassOn, 0.0f);
                        e.view.running = true;
                        e.view.pattern = 1;
                        e.view.step = 4;
                        e.view.peak = 0.99f;
                        e.flashLane = 5;
                        e.flashTime = juce::Time::getMillisecondCounter();
                        e.say ("MIDI LEARN  |  LANE 1 TUNE  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");
                        stage.paint (g);
                    } });

    // The two overlays that live with the editor, in their places over the canvas: THE BOXES
    // wall, and the drum picker under lane 6's column.
    all.push_back ({ "boxes", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        Stage stage (1.0f, shot);
                        auto& e = *stage.editor;
                        const auto state = stage.processor->liveValues();
                        int laneBoxes[orvata::kNumLanes] = {};
                        for (int lane = 0; lane < orvata::kNumLanes; ++lane)
                            laneBoxes[lane] = juce::roundToInt (state[(size_t) orvata::boxSlot (lane)]);
                        e.boxes.setView (e.view, laneBoxes);
                        e.showBoxes (true);
                        stage.paint (g);
                    } });
    all.push_back ({ "picker", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        Stage stage (1.0f, shot);
                        auto& e = *stage.editor;
                        e.picker.follow (stage.processor->liveValues(), 5);
                        e.layoutContent();
                        e.picker.setVisible (true);
                        e.picker.toFront (false);
                        stage.paint (g);
                    } });

    // The overlays the editor builds when they open, each opened as its key opens it: the RANDOM
    // dock after a roll (its line and its ORIGINAL key), the RESET dock, and the HISTORY panel
    // over a few named steps.
    all.push_back ({ "random", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        Stage stage (1.0f, shot);
                        auto& e = *stage.editor;
                        e.toggleRandomDock();
                        e.randomDock->roll();
                        stage.paint (g);
                    } });
    all.push_back ({ "reset", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        Stage stage (1.0f, shot);
                        stage.editor->toggleResetPanel();
                        stage.paint (g);
                    } });
    all.push_back ({ "history", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        Stage stage (1.0f, shot);
                        auto& e = *stage.editor;
                        const auto bellows = e.moduleZones()[9];
                        std::vector<int> slots;
                        e.collectModule (bellows, slots);
                        e.moduleMenuChosen (bellows.name, slots, -1, 1);
                        e.moduleMenuChosen ("LANE 3", {}, 2, 2);
                        e.toggleHistory();
                        stage.paint (g);
                    } });
    return all;
}

const gallery::Family family ("editor", pages);

} // namespace
