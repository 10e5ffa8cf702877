// The editor as its refresh tick leaves it: the VARO PAD panel open over the canvas, the look
// lent by the kit's box and by its one house, and the status line with a message over a
// standing hint. Each page is the whole window after one tick on a playing snapshot.

#include "Gallery.h"

#include "editor/EditorSettings.h"
#include "editor/VaroOrvataEditor.h"

#include <cstdlib>
#include <memory>

namespace
{

using namespace varo;

/** A window after one tick, in the shot's skin, on a home of its own. */
struct LiveStage
{
    juce::File home = juce::File::createTempFile ("varo-gallery-live");
    juce::String previousHome { std::getenv ("HOME") };
    std::unique_ptr<VaroOrvataProcessor> processor;
    std::unique_ptr<VaroOrvataEditor> editor;

    explicit LiveStage (const gallery::Shot& shot)
    {
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        {
            juce::PropertiesFile file (editor::settings::options());
            file.setValue (editor::settings::key::boxesSeen, true);
            file.setValue (editor::settings::key::skin, shot.skin);
            file.saveIfNeeded();
        }
        processor = std::make_unique<VaroOrvataProcessor>();
        processor->loadFactoryPreset (1);
        editor = std::make_unique<VaroOrvataEditor> (*processor);
        // Under a display the editor fits its scale to the screen; the pages show it at 100 %.
        const auto size = editor::layout::sizeFor (1.0f);
        editor->setSize (size.x, size.y);
        orvata::followedBox() = nullptr;
    }

    ~LiveStage()
    {
        editor.reset();
        processor.reset();
        orvata::followedBox() = nullptr;
        juce::Desktop::getInstance().setDefaultLookAndFeel (&gallery::look());
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    /** Every lane on one box with the drums of one house. */
    void kitOf (int box, int house)
    {
        auto s = processor->liveValues();
        for (int lane = 0; lane < 8; ++lane)
        {
            s[(size_t) orvata::boxSlot (lane)] = (float) box;
            s[(size_t) orvata::soundSlot (lane)] = (float) (house * 8 + lane);
        }
        processor->setValues (s, "KIT");
    }

    /** One tick on a snapshot of the kit playing step 5 of pattern A. */
    void tick()
    {
        orvata::View v;
        v.running = true;
        v.step = 4;
        v.peak = 0.6f;
        for (int lane = 0; lane < 8; ++lane)
            v.flash[lane] = lane % 3 == 0 ? 0.8f : 0.2f;
        editor->tick (&v, 100000, 100000.0);
    }

    void paint (juce::Graphics& g) { editor->paintEntireComponent (g, false); }
};

std::vector<gallery::Page> pages()
{
    std::vector<gallery::Page> all;

    all.push_back ({ "pad-open", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        LiveStage stage (shot);
                        stage.editor->followsBox = false;
                        stage.tick();
                        stage.editor->toggleVaroPad();
                        stage.paint (g);
                    } });

    // The kit's box lends its look whatever the skin; a kit of one house without a box of its
    // own lends that house's skin.
    all.push_back ({ "follows-box", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        LiveStage stage (shot);
                        stage.kitOf (12, 1);
                        stage.tick();
                        stage.paint (g);
                    } });
    all.push_back ({ "follows-house", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        LiveStage stage (shot);
                        stage.kitOf (26, 3);
                        stage.tick();
                        stage.paint (g);
                    } });

    all.push_back ({ "status-and-hint", 1000, 1020, [] (juce::Graphics& g, const gallery::Shot& shot) {
                        LiveStage stage (shot);
                        stage.editor->followsBox = false;
                        auto* out = stage.processor->slotParams[(size_t) orvata::slot::output];
                        out->setValueNotifyingHost (0.0f);
                        stage.tick();
                        stage.editor->say ("PRESET  |  SAVED AS NIGHT SHIFT");
                        stage.paint (g);
                    } });
    return all;
}

const gallery::Family family ("editor-live", pages);

} // namespace
