/*
 * Turns the two link layers into a MIDI_MAP tree and back, and keeps that tree in an XML file.
 * Saving runs from getLinks through linkTree and toTree to saveDefault. Loading runs from
 * readMapFile through fromTree, which clears both layers and hands each link element to readLink,
 * and that ends in storeLink. The audio thread may learn a link while the tables are being
 * refilled, so fromTree notes lastLearn before clearing and calls restoreLearned after filling.
 */
#include "processor/midi/MidiMap.h"

#include "model/ParamSpec.h"
#include "processor/midi/SafeXml.h"
#include "processor/midi/WholeNumbers.h"

#include <cmath>

namespace varo
{

namespace
{
// These names and the property names below are the file format: with one changed, readers no
// longer find that part of a map saved earlier.
const juce::Identifier kMidiMap ("MIDI_MAP"), kLink ("LINK"), kNotes ("NOTES"), kNrpns ("NRPNS"),
    kControllerMap ("CONTROLLER_MAP");
const juce::Identifier kVersion ("version"), kChannel ("channel"), kCc ("cc"), kAction ("action"),
    kParam ("param"), kMode ("mode"), kMin ("min"), kMax ("max"), kInvert ("invert"), kPickup ("pickup"),
    kSource ("source"), kName ("name");

double doubleOf (const juce::var& v, double fallback)
{
    // A missing property arrives as a void var, which would convert to 0. Without the fallback, a
    // link with no max would get the range 0..0 instead of 0..1.
    return v.isVoid() ? fallback : (double) v;
}

int clampWhole (long long n, int lo, int hi)
{
    // Limits are applied in 64 bits before narrowing, so 4294967297 becomes hi instead of wrapping
    // round to 1.
    return (int) juce::jlimit ((long long) lo, (long long) hi, n);
}

const char* modeWord (int kind)
{
    // Absolute has no word: linkTree then leaves the mode out and readLink takes its absence as
    // absolute. parseMode must accept every word returned here, or a saved link would change its
    // mode on loading.
    switch (kind)
    {
        case MidiMap::relativeTwos:    return "relative-twos";
        case MidiMap::relativeOffset:  return "relative-offset";
        case MidiMap::relativeSignBit: return "relative-signbit";
        case MidiMap::fourteenBit:     return "14bit";
        default:                       return nullptr;
    }
}
} // namespace

juce::File MidiMap::defaultFile() const
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Kestrun")
        .getChildFile (productName)
        .getChildFile ("MIDI Map.xml");
}

//==============================================================================
int MidiMap::parseMode (const juce::String& text)
{
    static const std::pair<const char*, int> words[] = {
        { "relative", relativeTwos },         { "relative-twos", relativeTwos },      { "twos", relativeTwos },
        { "relative-offset", relativeOffset }, { "offset", relativeOffset },          { "binoffset", relativeOffset },
        { "relative-signbit", relativeSignBit }, { "signbit", relativeSignBit },       { "signed", relativeSignBit },
        { "14bit", fourteenBit },              { "14-bit", fourteenBit },             { "fine", fourteenBit },
    };
    // Trimmed and in lower case, so " 14-Bit " still finds "14-bit".
    const auto t = text.trim().toLowerCase();
    for (const auto& [word, kind] : words)
        if (t == word)
            return kind;
    // An unknown word keeps its link, read as an absolute one.
    return absolute;
}

juce::ValueTree MidiMap::linkTree (const Link& link) const
{
    juce::ValueTree e (kLink);
    e.setProperty (kChannel, link.channel, nullptr);
    e.setProperty (kCc, link.number, nullptr);
    // Actions are stored without the base, so target 100003 is written as action 3 and readLink
    // adds the base again. Parameters are stored by ID, not by index, so a saved link does not
    // depend on the table's order.
    if (link.target >= kActionBase)
        e.setProperty (kAction, link.target - kActionBase, nullptr);
    else if (link.target >= 0 && link.target < (int) params.size() && params[(size_t) link.target] != nullptr)
        e.setProperty (kParam, params[(size_t) link.target]->paramID, nullptr);
    if (const auto* word = modeWord (link.mode))
        e.setProperty (kMode, word, nullptr);
    // Values at their defaults are left out. The defaults here and in readLink must agree, or
    // links would change between saving and loading.
    if (link.min > 0.0f)
        e.setProperty (kMin, (double) link.min, nullptr);
    if (link.max < 1.0f)
        e.setProperty (kMax, (double) link.max, nullptr);
    if (link.invert)
        e.setProperty (kInvert, true, nullptr);
    if (link.pickup)
        e.setProperty (kPickup, true, nullptr);
    // A user link's source follows from where it sits: under the root, NOTES or NRPNS.
    // Controller-map links share one element that is read with CC as default, so notes and NRPNs
    // must name their source.
    if (link.fromControllerMap && link.source != Source::cc)
        e.setProperty (kSource, link.source == Source::note ? "note" : "nrpn", nullptr);
    return e;
}

juce::ValueTree MidiMap::toTree() const
{
    juce::ValueTree root (kMidiMap), notes (kNotes), nrpns (kNrpns), fromMap (kControllerMap);
    root.setProperty (kVersion, 2, nullptr);

    const auto links = getLinks();
    for (const auto& link : links)
    {
        if (link.fromControllerMap)
            continue;
        auto& parent = link.source == Source::nrpn ? nrpns : link.source == Source::note ? notes : root;
        parent.appendChild (linkTree (link), nullptr);
    }
    if (notes.getNumChildren() > 0)
        root.appendChild (notes, nullptr);
    if (nrpns.getNumChildren() > 0)
        root.appendChild (nrpns, nullptr);

    if (controllerMapName.isNotEmpty())
    {
        fromMap.setProperty (kName, controllerMapName, nullptr);
        for (const auto& link : links)
            if (link.fromControllerMap)
                fromMap.appendChild (linkTree (link), nullptr);
        root.appendChild (fromMap, nullptr);
    }
    return root;
}

//==============================================================================
void MidiMap::readLink (const juce::ValueTree& element, Layer& layer, Source defaultSource)
{
    if (! element.hasType (kLink))
        return;

    auto source = defaultSource;
    const auto sourceText = element.getProperty (kSource).toString();
    // Any other text, or none, leaves the source given by the enclosing element.
    if (sourceText == "nrpn")
        source = Source::nrpn;
    else if (sourceText == "note")
        source = Source::note;

    const int channel = clampWhole (wholeOf (element.getProperty (kChannel), 1), 1, 16);
    // The source must be settled first because it sets the upper limit: 300 stays 300 for an NRPN
    // but becomes 127 for a controller or a note.
    const int number = clampWhole (wholeOf (element.getProperty (kCc), 0), 0, source == Source::nrpn ? 16383 : 127);

    // An action property takes precedence; param is looked at only when there is none.
    int target = -1;
    if (element.hasProperty (kAction))
    {
        // Only the fourteen actions; anything else (however large) names nothing and is skipped.
        const auto action = wholeOf (element.getProperty (kAction), 0);
        if (action < 0 || action >= kNumActions)
            return;
        target = kActionBase + (int) action;
    }
    else
    {
        if (! element.hasProperty (kParam))
            return;
        const auto id = element.getProperty (kParam).toString();
        // Indices from kNumTargets up cannot be stored as parameter targets, so the search stops
        // there even if the list is longer.
        for (size_t i = 0; i < params.size() && i < (size_t) kNumTargets; ++i)
            if (params[i] != nullptr && params[i]->paramID == id)
            {
                target = (int) i;
                break;
            }
        // An unknown ID drops this link alone; the rest of the map still loads.
        if (target < 0)
            return;
    }

    const auto word = packMode (parseMode (element.getProperty (kMode, "absolute").toString()),
                                doubleOf (element.getProperty (kMin), 0.0),
                                doubleOf (element.getProperty (kMax), 1.0),
                                (bool) element.getProperty (kInvert, false),
                                (bool) element.getProperty (kPickup, false));
    // Unlike linkUser, this leaves the target's other links in place, so a file may bind several
    // controls to one parameter.
    storeLink (layer, source, channel, number, target, word);
}

bool MidiMap::fromTree (const juce::ValueTree& tree, bool save)
{
    // Tested before anything is cleared, so a wrong tree leaves the current links intact.
    if (! tree.hasType (kMidiMap))
        return false;

    // Must be read before the clears: restoreLearned compares it with the current word to detect a
    // link learned in between.
    const auto before = lastLearn.load();
    clearLayer (user);
    clearLayer (controller);
    controllerMapName = {};

    for (const auto& child : tree)
    {
        if (child.hasType (kLink))
            readLink (child, user, Source::cc);
        else if (child.hasType (kNotes))
            for (const auto& e : child)
                readLink (e, user, Source::note);
        else if (child.hasType (kNrpns))
            for (const auto& e : child)
                readLink (e, user, Source::nrpn);
        else if (child.hasType (kControllerMap))
        {
            controllerMapName = child.getProperty (kName).toString();
            for (const auto& e : child)
                readLink (e, controller, Source::cc);
        }
    }

    restoreLearned (before);

    // A map name without links would describe an empty layer, so it is dropped when no controller
    // link was stored.
    bool anyControllerLink = false;
    for (size_t i = 0; i < (size_t) kNumControls && ! anyControllerLink; ++i)
        anyControllerLink = ccCode (controller.cc[i].load()) > 0 || controller.notes[i].load() > 0;
    for (size_t i = 0; i < (size_t) kNumNrpn && ! anyControllerLink; ++i)
        anyControllerLink = controller.nrpn[i].entry.load() != 0;
    if (! anyControllerLink)
        controllerMapName = {};

    // Counted after the links are in place: handleController searches the NRPN entries only while
    // this is above 0.
    nrpnLinks.exchange (countNrpnLinks());
    // Makes the next beginBlock forget the pickup state, so controls caught under the old links
    // must meet their parameters again.
    generation.fetch_add (1);
    if (save)
        saveDefault();
    return true;
}

//==============================================================================
juce::ValueTree MidiMap::readMapFile (const juce::File& file)
{
    const auto xml = readXmlFileSafely (file, kMaxFileBytes);
    if (xml == nullptr || ! xml->hasTagName (kMidiMap.toString()))
        return {};
    return juce::ValueTree::fromXml (*xml);
}

juce::File MidiMap::keptFile() const
{
    return defaultFile().getSiblingFile ("MIDI Map (before the project).xml");
}

bool MidiMap::replaceFromProject (const juce::ValueTree& tree)
{
    // Not saved yet, because the old file must still be there to compare and copy.
    if (! fromTree (tree, false))
        return false;

    // The file is compared as saveDefault would write the new map: equal text, nothing to keep.
    const auto file = defaultFile();
    bool kept = false;
    // A file that does not read is not copied here; saveDefault moves it aside instead.
    if (file.existsAsFile() && readMapFile (file).isValid())
        if (const auto xml = toTree().createXml(); xml != nullptr && file.loadFileAsString() != xml->toString())
            kept = file.copyFileTo (keptFile());
    saveDefault();
    return kept;
}

bool MidiMap::loadFile (const juce::File& file, bool save)
{
    const auto tree = readMapFile (file);
    return tree.isValid() && fromTree (tree, save);
}

void MidiMap::saveDefault() const
{
    const auto file = defaultFile();
    const auto folder = file.getParentDirectory();
    if (! folder.createDirectory().wasOk())
        return;
    // existsAsFile is false for a folder, so one standing at this path needs its own test.
    if (file.isDirectory())
        return;

    // A file that does not read as a map is somebody's work: keep it beside ours.
    if (file.existsAsFile() && ! readMapFile (file).isValid())
    {
        auto aside = folder.getChildFile ("MIDI Map (unreadable).xml");
        // A file set aside earlier keeps its name, and this one takes a free name beside it.
        if (aside.exists())
            aside = aside.getNonexistentSibling();
        if (! file.moveFileTo (aside))
            return;
    }

    const auto xml = toTree().createXml();
    if (xml == nullptr)
        return;

    // Written beside the target and renamed over it, so a crash leaves the old file or the new one.
    juce::TemporaryFile temp (file);
    {
        // The inner scope closes the stream before the rename, since an open file can block its
        // replacement on Windows.
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk())
            return;
        xml->writeTo (out);
        out.flush();
        // Write errors such as a full disk show in the status after the flush. Returning here
        // leaves the old file in place, and the TemporaryFile destructor deletes the partial one.
        if (out.getStatus().failed())
            return;
    }
    temp.overwriteTargetFileWithTemporary();
}

} // namespace varo
