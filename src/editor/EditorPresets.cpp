// The PRESETS menu (every factory preset under its group, then the user's preset files of this
// product and of the four houses), the arrows that step through the factory presets, and SAVE.

#include "editor/VaroOrvataEditor.h"

#include "editor/EditorFiles.h"

using namespace varo;
using namespace varo::editor;

namespace
{
// Menu ids at or above this value are files, counted from here. Ids from 1 up to it belong to the
// factory presets, so the two ranges must not meet.
constexpr int kFirstFile = files::kFirstFileItem;
// Goes after a factory preset's name, whether it came from the menu or from the arrows.
constexpr const char* kUndoHint = "  |  UNDO BRINGS BACK WHAT YOU HAD";
} // namespace

VaroOrvataEditor::FileMenu VaroOrvataEditor::buildPresetMenu()
{
    FileMenu m;
    const int program = processor.getCurrentProgram();
    const auto held = processor.held.presetName;
    // The program number alone is not enough: the held name must match too, so after a user file
    // with another name is loaded no factory preset passes this test.
    files::addFactoryPresets (m.menu, [&] (int i, const orvata::Preset& p) { return i == program && held == p.name; });
    files::addUserFiles (m.menu, m.files, orvata::kHoldsPresets,
                         [] (int product) { return VaroOrvataProcessor::userFilesTitle (product) + " PRESETS"; });
    return m;
}

void VaroOrvataEditor::showPresetMenu()
{
    auto m = buildPresetMenu();
    // The menu answers after this method has returned, when the editor may already be closed; the
    // safe pointer is then null and the choice is dropped. The file list is captured by copy
    // because m is gone by then.
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    m.menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&presetBox),
                          [self, files = m.files] (int id) {
                              if (self != nullptr)
                                  self->presetChosen (id, files);
                          });
}

void VaroOrvataEditor::presetChosen (int id, const juce::Array<juce::File>& files)
{
    // JUCE reports 0 when the menu is dismissed without a choice.
    if (id <= 0)
        return;

    if (id >= kFirstFile)
    {
        // The id kFirstFile + 2 means files[2]; an id past the end of the list is ignored.
        const int n = id - kFirstFile;
        if (n >= files.size())
            return;
        // The file is read into a local copy that starts from the defaults, so a failed read never
        // reaches the processor.
        auto values = orvata::defaultState();
        if (! processor.readPresetFile (files[n], values))
            return; // gone or not ours: nothing changes, nothing is said
        // Must come before setValues, because it works on the values about to be applied.
        processor.keepPerformer (values);

        // Copied before held is replaced below, since addHeldStep needs the earlier names.
        const auto before = processor.held;
        const auto name = VaroOrvataProcessor::cleanName (files::nameOf (files[n]));
        processor.setValues (values, orvata::ui::HistoryPanel::name ("PRESET  " + name));
        processor.held = VaroOrvataProcessor::Held { name, 0, {}, {} };
        processor.addHeldStep (before);
        processor.unrolled.reset();
        showingPreRoll (processor) = false;
        say ("PRESET  |  " + name.toUpperCase());
        return;
    }

    // Ids start at 1 because 0 means no choice, so id 1 loads factory preset 0.
    processor.loadFactoryPreset (id - 1);
    say ("PRESET  |  " + processor.held.presetName.toUpperCase() + kUndoHint);
}

void VaroOrvataEditor::stepPreset (int step)
{
    const int n = (int) orvata::getFactoryPresets().size();
    const int current = processor.getCurrentProgram();
    // C++ keeps the sign of a remainder, hence the added n: with 10 presets, stepping -1 from 0
    // gives -1, then 9. From 9, +1 gives 0. The list must not be empty.
    processor.loadFactoryPreset (((step + current) % n + n) % n);
    say ("PRESET  |  " + processor.held.presetName.toUpperCase() + kUndoHint);
}

void VaroOrvataEditor::savePreset()
{
    const auto folder = files::folderOf (orvata::kHoldsPresets);
    folder.createDirectory();
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    // Returns at once; writePreset runs later from the callback, if the editor still exists.
    files::launchSave (chooser, "Save this kit and its beat",
                       files::defaultFile (orvata::kHoldsPresets, processor.held.presetName), orvata::kHoldsPresets,
                       [self] (const juce::File& chosen) {
                           if (self != nullptr)
                               self->writePreset (chosen);
                       });
}

bool VaroOrvataEditor::writePreset (const juce::File& chosen)
{
    const auto file = files::withExtension (chosen, orvata::kHoldsPresets);
    if (file == juce::File())
        return false;

    // The file's own name goes in as the preset's name, and stays the shown name.
    const auto before = processor.held;
    const auto name = files::nameOf (file);
    processor.held.presetName = name;
    const auto tree = processor.makeStateTree();
    if (! tree.isValid())
    {
        processor.held = before;
        return false;
    }
    if (! files::writeTree (file, tree))
        return false;
    say (files::savedText (name, orvata::kHoldsPresets));
    return true;
}
