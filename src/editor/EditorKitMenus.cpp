// The KITS and SEQUENCES menus: the kit or the beat half of any factory preset, of the user's
// kit, sequence and preset files and (SEQUENCES) of the basic beats, as one undo step that
// leaves the other half alone; and the save item that writes the state as a kit or sequence file.

#include "editor/VaroOrvataEditor.h"

#include "editor/EditorFiles.h"
#include "presets/Basics.h"

using namespace varo;
using namespace varo::editor;

namespace
{
// Item ids share one number space: factory presets take index + 1, basics start here, files start
// at files::kFirstFileItem (1000). The factory list must stay below 500 entries and the basics at
// 500 or fewer, or the ranges would overlap.
constexpr int kFirstBasic = 500;

int holdsOf (bool sequences)
{
    return sequences ? orvata::kHoldsSequences : orvata::kHoldsKits;
}

const juce::String& currentName (const VaroOrvataProcessor& p, bool sequences)
{
    return sequences ? p.held.sequenceName : p.held.kitName;
}
} // namespace

// Returns the menu together with the file list its ids point into; the two belong together, since
// an id from 1000 up means nothing without the list built beside it.
VaroOrvataEditor::FileMenu VaroOrvataEditor::buildKitMenu (bool sequences)
{
    FileMenu m;
    // Ticks go by name alone: an entry is ticked when its name equals the held one, whatever it
    // was loaded from.
    const auto current = currentName (processor, sequences);
    m.menu.addSectionHeader (sequences ? "SEQUENCES  (THE BEAT: STEPS, GROOVE, PLAY, SONG; THE KIT STAYS)"
                                       : "KITS  (THE SOUND: EVERY LANE'S DRUM, ITS HOUSE AND BOX, THE MASTER; THE BEAT STAYS)");
    if (sequences)
    {
        juce::PopupMenu basics;
        const auto& list = beats::basics();
        for (int i = 0; i < (int) list.size(); ++i)
            basics.addItem (kFirstBasic + i, list[(size_t) i].name, true, current == list[(size_t) i].name);
        m.menu.addSubMenu ("BASICS  (A: THE BEAT, B: ITS FILL; PLAYS A A A B)", basics);
    }

    files::addFactoryPresets (m.menu, [&current] (int, const orvata::Preset& p) { return current == p.name; });

    const auto kind = sequences ? juce::String (" SEQUENCES") : juce::String (" KITS");
    files::addUserFiles (m.menu, m.files, holdsOf (sequences),
                         [kind] (int product) { return VaroOrvataProcessor::userFilesTitle (product) + kind; });
    const auto theirs = sequences ? juce::String (" PRESETS (THEIR BEAT)") : juce::String (" PRESETS (THEIR KIT)");
    // Appends to the same list as the call above, so the numbering runs on: after three kit files
    // (1000 to 1002) the first preset file is item 1003 and stands for files[3].
    files::addUserFiles (m.menu, m.files, orvata::kHoldsPresets,
                         [theirs] (int product) { return VaroOrvataProcessor::userFilesTitle (product) + theirs; });

    m.menu.addSeparator();
    m.menu.addItem (kSaveHalfItem, sequences ? "SAVE THIS SEQUENCE ..." : "SAVE THIS KIT ...");
    return m;
}

void VaroOrvataEditor::showKitMenu (bool sequences)
{
    auto m = buildKitMenu (sequences);
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    // The menu answers after this function has returned, so the callback keeps its own copy of the
    // file list and a pointer that turns null if the editor has closed meanwhile.
    m.menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (sequences ? &seqButton : &kitButton),
                          [self, sequences, files = m.files] (int id) {
                              if (self != nullptr)
                                  self->kitChosen (sequences, id, files);
                          });
}

void VaroOrvataEditor::kitChosen (bool sequences, int id, const juce::Array<juce::File>& files)
{
    if (id == kSaveHalfItem)
    {
        saveHalf (sequences);
        return;
    }
    // A menu dismissed without a choice answers 0.
    if (id <= 0)
        return;

    const auto apply = [this, sequences] (const orvata::State& values, const juce::String& name) {
        if (sequences)
            processor.applySequence (values, name);
        else
            processor.applyKit (values, name);
    };

    const auto& factory = orvata::getFactoryPresets();
    const auto& list = beats::basics();
    // Ranges are tested from the top down, because the factory test has only an upper bound. Item
    // 1002 gives files[2], 503 in the SEQUENCES menu gives basic 3, and 7 gives factory[6].
    if (id >= files::kFirstFileItem)
    {
        const int n = id - files::kFirstFileItem;
        if (n >= files.size())
            return;
        // The file is read into a state that starts from the defaults, not from the live values.
        auto values = orvata::defaultState();
        if (! processor.readPresetFile (files[n], values))
            return; // gone or not ours: nothing changes, nothing is said
        apply (values, files::nameOf (files[n]));
    }
    else if (sequences && id >= kFirstBasic && id < kFirstBasic + (int) list.size())
        processor.loadBasic (id - kFirstBasic);
    else if (id <= (int) factory.size())
        apply (factory[(size_t) id - 1].state, factory[(size_t) id - 1].name);
    else
        return;

    // Read back from the processor after the change, since a basic is loaded by index and no name
    // is at hand here. Every path that changed nothing has returned before this.
    say ((sequences ? "SEQUENCE  |  " + processor.held.sequenceName.toUpperCase() + "  |  THE KIT STAYS"
                    : "KIT  |  " + processor.held.kitName.toUpperCase() + "  |  THE BEAT STAYS")
         + "  |  UNDO BRINGS BACK WHAT YOU HAD");
}

void VaroOrvataEditor::saveHalf (bool sequences)
{
    const int holds = holdsOf (sequences);
    // Made before the dialog opens, so that its starting folder exists.
    files::folderOf (holds).createDirectory();
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    files::launchSave (chooser, sequences ? "Save this sequence" : "Save this kit", halfFile (sequences), holds,
                       [self, sequences] (const juce::File& chosen) {
                           if (self != nullptr)
                               self->writeHalf (sequences, chosen);
                       });
}

juce::File VaroOrvataEditor::halfFile (bool sequences)
{
    // The held kit or sequence name, or the preset's when none is held.
    auto name = currentName (processor, sequences);
    // If the preset name is empty too, the file name falls back to "MY KIT" or "MY SEQUENCE".
    if (name.isEmpty())
        name = processor.held.presetName;
    return files::defaultFile (holdsOf (sequences), name);
}

bool VaroOrvataEditor::writeHalf (bool sequences, const juce::File& chosen)
{
    const int holds = holdsOf (sequences);
    const auto file = files::withExtension (chosen, holds);
    // A cancelled dialog ends here: its empty file stays empty through withExtension.
    if (file == juce::File())
        return false;

    // Taken from the finished file, so a typed "Dry.v2" is saved as "Dry.v2.orvatakit" and named
    // "Dry.v2".
    const auto name = files::nameOf (file);
    auto tree = processor.makeStateTree();
    if (! tree.isValid())
        return false;
    tree.setProperty ("presetName", name, nullptr);
    // The tree comes from the same makeStateTree call for both kinds; this property records which
    // half the file is for. The null undo manager keeps both properties out of the undo history.
    tree.setProperty ("holds", sequences ? "SEQUENCE" : "KIT", nullptr);
    if (! files::writeTree (file, tree))
        return false;
    say (files::savedText (name, holds));
    return true;
}
