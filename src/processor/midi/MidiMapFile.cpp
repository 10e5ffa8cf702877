#include "processor/midi/MidiMap.h"

#include "io/FileIo.h"
#include "io/Names.h"
#include "io/Numbers.h"
#include "io/SafeXml.h"
#include "model/ParamSpec.h"

#include <cmath>
#include <utility>

namespace varo
{

namespace
{
const juce::Identifier kMidiMap ("MIDI_MAP"), kLink ("LINK"), kNotes ("NOTES"), kNrpns ("NRPNS"),
    kControllerMap ("CONTROLLER_MAP");
const juce::Identifier kVersion ("version"), kChannel ("channel"), kCc ("cc"), kAction ("action"),
    kParam ("param"), kMode ("mode"), kMin ("min"), kMax ("max"), kInvert ("invert"), kPickup ("pickup"),
    kSource ("source"), kName ("name");

int clampWhole (long long n, int lo, int hi)
{
    return (int) juce::jlimit ((long long) lo, (long long) hi, n);
}

const char* modeWord (int kind)
{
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
    const auto t = text.trim().toLowerCase();
    for (const auto& [word, kind] : words)
        if (t == word)
            return kind;
    return absolute;
}

juce::ValueTree MidiMap::linkTree (const Link& link) const
{
    juce::ValueTree e (kLink);
    e.setProperty (kChannel, link.channel, nullptr);
    e.setProperty (kCc, link.number, nullptr);
    if (link.target >= kActionBase)
        e.setProperty (kAction, link.target - kActionBase, nullptr);
    else if (link.target >= 0 && link.target < (int) params.size() && params[(size_t) link.target] != nullptr)
        e.setProperty (kParam, params[(size_t) link.target]->paramID, nullptr);
    if (const auto* word = modeWord (link.mode))
        e.setProperty (kMode, word, nullptr);
    if (link.min > 0.0f)
        e.setProperty (kMin, (double) link.min, nullptr);
    if (link.max < 1.0f)
        e.setProperty (kMax, (double) link.max, nullptr);
    if (link.invert)
        e.setProperty (kInvert, true, nullptr);
    if (link.pickup)
        e.setProperty (kPickup, true, nullptr);
    if (link.fromControllerMap && link.source != Source::cc)
        e.setProperty (kSource, link.source == Source::note ? "note" : "nrpn", nullptr);
    return e;
}

juce::ValueTree MidiMap::toTree() const
{
    return toTree (controllerMapName);
}

juce::ValueTree MidiMap::toTree (const juce::String& mapName) const
{
    return treeOf (getLinks(), mapName);
}

juce::ValueTree MidiMap::treeOf (const std::vector<Link>& links, const juce::String& mapName) const
{
    juce::ValueTree root (kMidiMap), notes (kNotes), nrpns (kNrpns), fromMap (kControllerMap);
    root.setProperty (kVersion, 2, nullptr);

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

    if (mapName.isNotEmpty())
    {
        fromMap.setProperty (kName, mapName, nullptr);
        for (const auto& link : links)
            if (link.fromControllerMap)
                fromMap.appendChild (linkTree (link), nullptr);
        root.appendChild (fromMap, nullptr);
    }
    return root;
}

//==============================================================================
namespace
{
/** True when the element has no attribute outside `known`. */
bool onlyKnownAttributes (const juce::ValueTree& element, std::initializer_list<const juce::Identifier*> known)
{
    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto name = element.getPropertyName (i);
        bool found = false;
        for (const auto* k : known)
            found = found || name == *k;
        if (! found)
            return false;
    }
    return true;
}

/** A whole number in lo..hi as it stands in the file. */
bool wholeInRange (const juce::var& v, long long lo, long long hi)
{
    const double d = numberOf (v, std::nan (""));
    return std::isfinite (d) && d == std::trunc (d) && d >= (double) lo && d <= (double) hi;
}

/** An end of a range in 0..1 as it stands in the file, or none. */
bool endInRange (const juce::var& v)
{
    const double d = numberOf (v, std::nan (""));
    return v.isVoid() || (d >= 0.0 && d <= 1.0);
}

/** True when the document holds text anywhere: a map has none, and a rewrite drops it. */
bool holdsText (const juce::XmlElement& e)
{
    for (const auto* child : e.getChildIterator())
        if (child->isTextElement() || holdsText (*child))
            return true;
    return false;
}
} // namespace

bool MidiMap::readLink (const juce::ValueTree& element, Layer& layer, Source defaultSource, bool* lost) const
{
    const auto lose = [lost] {
        if (lost != nullptr)
            *lost = true;
        return false;
    };
    if (! element.hasType (kLink))
        return lose();

    auto source = defaultSource;
    const auto sourceText = element.getProperty (kSource).toString();
    if (sourceText == "nrpn")
        source = Source::nrpn;
    else if (sourceText == "note")
        source = Source::note;

    const long long most = source == Source::nrpn ? 16383 : 127;
    const int channel = clampWhole (wholeOf (element.getProperty (kChannel), 1), 1, 16);
    const int number = clampWhole (wholeOf (element.getProperty (kCc), 0), 0, (int) most);

    // What the link as written holds beyond what the map keeps: attributes it does not know,
    // numbers outside their ranges, a mode it has no word for, a param beside an action.
    if (lost != nullptr)
    {
        const auto modeText = element.getProperty (kMode).toString().trim().toLowerCase();
        const bool exact = onlyKnownAttributes (element, { &kChannel, &kCc, &kAction, &kParam, &kMode, &kMin, &kMax,
                                                           &kInvert, &kPickup, &kSource })
                        && element.getNumChildren() == 0
                        && (! element.hasProperty (kChannel) || wholeInRange (element.getProperty (kChannel), 1, 16))
                        && (! element.hasProperty (kCc) || wholeInRange (element.getProperty (kCc), 0, most))
                        && (! element.hasProperty (kSource) || sourceText == "nrpn" || sourceText == "note" || sourceText == "cc")
                        && (modeText.isEmpty() || modeText == "absolute" || parseMode (modeText) != absolute)
                        && endInRange (element.getProperty (kMin)) && endInRange (element.getProperty (kMax))
                        && ! (element.hasProperty (kAction) && element.hasProperty (kParam));
        if (! exact)
            *lost = true;
    }

    int target = -1;
    if (element.hasProperty (kAction))
    {
        // Only the fourteen actions; anything else (however large) names nothing and is skipped.
        const auto action = wholeOf (element.getProperty (kAction), -1);
        if (action < 0 || action >= kNumActions)
            return lose();
        target = kActionBase + (int) action;
    }
    else
    {
        if (! element.hasProperty (kParam))
            return lose();
        const auto id = element.getProperty (kParam).toString();
        for (size_t i = 0; i < params.size() && i < (size_t) kNumTargets; ++i)
            if (params[i] != nullptr && params[i]->paramID == id)
            {
                target = (int) i;
                break;
            }
        if (target < 0)
            return lose();
    }

    const auto word = packMode (parseMode (element.getProperty (kMode, "absolute").toString()),
                                numberOf (element.getProperty (kMin), 0.0),
                                numberOf (element.getProperty (kMax), 1.0),
                                boolOf (element.getProperty (kInvert), false),
                                boolOf (element.getProperty (kPickup), false));
    return storeLink (layer, source, channel, number, target, word) || lose();   // a full NRPN table drops it
}

bool MidiMap::readTree (const juce::ValueTree& tree, Layer& users, Layer& maps, juce::String& mapName, bool* lost) const
{
    if (! tree.hasType (kMidiMap))
        return false;

    const auto lose = [lost] {
        if (lost != nullptr)
            *lost = true;
    };
    // A newer file may mean more than this version reads.
    if (! onlyKnownAttributes (tree, { &kVersion })
        || (tree.hasProperty (kVersion) && ! wholeInRange (tree.getProperty (kVersion), 1, 2)))
        lose();

    int stored = 0;
    const auto read = [&] (const juce::ValueTree& e, Layer& layer, Source source) {
        if (readLink (e, layer, source, lost))
            ++stored;
    };

    mapName = {};
    for (const auto& child : tree)
    {
        if (child.hasType (kLink))
            read (child, users, Source::cc);
        else if (child.hasType (kNotes) || child.hasType (kNrpns))
        {
            if (child.getNumProperties() > 0)
                lose();
            for (const auto& e : child)
                read (e, users, child.hasType (kNotes) ? Source::note : Source::nrpn);
        }
        else if (child.hasType (kControllerMap))
        {
            if (! onlyKnownAttributes (child, { &kName }))
                lose();
            // Bounded on the way in: the name goes back into the file, which has a size limit.
            mapName = cleanName (child.getProperty (kName).toString());
            for (const auto& e : child)
                read (e, maps, Source::cc);
        }
        else
        {
            lose();
        }
    }

    // A link that a later one on the same control replaced is gone too.
    if (countLinks (users) + countLinks (maps) < stored)
        lose();

    // The controller layer is kept only under a name, and a name only with links.
    if (countLinks (maps) == 0)
        mapName = {};
    return true;
}

bool MidiMap::fromTree (const juce::ValueTree& tree, bool save)
{
    if (! tree.hasType (kMidiMap))
        return false;

    const auto before = lastLearn.load();
    clearLayer (user);
    clearLayer (controller);
    readTree (tree, user, controller, controllerMapName, nullptr);
    restoreLearned (before);

    nrpnLinks.exchange (countNrpnLinks());
    generation.fetch_add (1);
    if (save)
        saveDefault();
    return true;
}

juce::ValueTree MidiMap::canonical (const juce::ValueTree& tree) const
{
    // Two layers are some 60 kB: on the heap, once per call.
    auto layers = std::make_unique<std::array<Layer, 2>>();
    juce::String name;
    if (! readTree (tree, (*layers)[0], (*layers)[1], name, nullptr))
        return {};
    return treeOf (linksOf ((*layers)[0], (*layers)[1]), name);
}

//==============================================================================
MidiMap::DiskFile MidiMap::readDiskFile (const juce::File& file) const
{
    bool ok = false;
    const auto text = readCappedText (file, kMaxFileBytes, ok);
    return ok ? readMapText (text) : DiskFile {};
}

MidiMap::DiskFile MidiMap::readMapText (const juce::String& text) const
{
    DiskFile read;
    // The root compares exactly, as the tree's type does: the element's own test ignores case.
    const auto xml = parseXmlSafely (text);
    if (xml == nullptr || xml->getTagName() != kMidiMap.toString())
        return read;
    read.tree = juce::ValueTree::fromXml (*xml);

    // Comments and text, which the parser passes over or a rewrite drops, are lost too.
    read.lossy = text.contains ("<!--") || holdsText (*xml);
    auto layers = std::make_unique<std::array<Layer, 2>>();
    juce::String name;
    readTree (read.tree, (*layers)[0], (*layers)[1], name, &read.lossy);
    return read;
}

juce::ValueTree MidiMap::readMapFile (const juce::File& file)
{
    const auto xml = readXmlFileSafely (file, kMaxFileBytes);
    if (xml == nullptr || xml->getTagName() != kMidiMap.toString())
        return {};
    return juce::ValueTree::fromXml (*xml);
}

juce::File MidiMap::keptFile() const
{
    return defaultFile().getSiblingFile ("MIDI Map (before the project).xml");
}

bool MidiMap::replaceFromProject (const juce::ValueTree& tree)
{
    if (! fromTree (tree, false))
        return false;

    // The file is compared as saveDefault would write the new map: equal text, nothing to keep.
    // The copy is written whole or not at all; when it cannot be written the user's file stays
    // as it is (the project's links still play, the status line says why).
    const auto file = defaultFile();
    juce::MemoryBlock onDisk;
    bool tooLarge = false;
    if (! files::readRegularFile (file, (juce::int64) kMaxFileBytes, onDisk, tooLarge) || ! readMapFile (file).isValid())
    {
        saveDefault();
        return false;
    }

    const auto xml = toTree().createXml();
    juce::MemoryOutputStream text;
    if (xml != nullptr)
        xml->writeTo (text);
    if (xml == nullptr || text.getMemoryBlock() == onDisk)
    {
        saveDefault();
        return false;
    }

    if (const auto copied = files::writeAtomically (keptFile(), onDisk); copied.failed())
    {
        fileNote = "MIDI  |  MAP NOT SAVED  |  CANNOT KEEP YOURS  |  " + copied.getErrorMessage();
        return false;
    }
    saveDefault();
    return true;
}

bool MidiMap::loadFile (const juce::File& file, bool save)
{
    const auto tree = readMapFile (file);
    return tree.isValid() && fromTree (tree, save);
}

juce::String MidiMap::takeFileNote()
{
    return std::exchange (fileNote, {});
}

bool MidiMap::saveDefault()
{
    const auto fail = [this] (const juce::String& why) {
        fileNote = "MIDI  |  MAP NOT SAVED  |  " + why;
        return false;
    };

    const auto file = defaultFile();
    const auto folder = file.getParentDirectory();
    if (! folder.createDirectory().wasOk() && ! folder.isDirectory())
        return fail ("NO FOLDER FOR IT");
    if (file.isDirectory())
        return fail ("A FOLDER HAS ITS NAME");

    // The file on disk is the user's: one that does not read as a map is moved aside whole;
    // one that holds more than this version keeps (links it cannot take, comments, a newer
    // format) is copied aside before it is rewritten. The rewrite holds only what the map
    // keeps, so the copy is made once.
    if (file.exists())
    {
        const auto onDisk = readDiskFile (file);
        if (! onDisk.tree.isValid())
        {
            auto aside = folder.getChildFile ("MIDI Map (unreadable).xml");
            if (aside.exists())
                aside = aside.getNonexistentSibling();
            if (! file.moveFileTo (aside))
                return fail ("CANNOT MOVE THE OLD FILE ASIDE");
        }
        else if (onDisk.lossy && ! keepOriginal (file))
        {
            return fail ("CANNOT KEEP A COPY OF THE OLD FILE");
        }
    }

    const auto xml = toTree().createXml();
    if (xml == nullptr)
        return fail ("CANNOT WRITE");
    juce::MemoryOutputStream text;
    xml->writeTo (text);
    const auto written = files::writeAtomically (file, text.getMemoryBlock());
    if (written.failed())
        return fail (written.getErrorMessage());
    return true;
}

bool MidiMap::keepOriginal (const juce::File& file)
{
    juce::MemoryBlock original;
    bool tooLarge = false;
    if (! files::readRegularFile (file, (juce::int64) kMaxFileBytes, original, tooLarge))
        return false;

    auto copy = file.getSiblingFile ("MIDI Map (original).xml");
    for (int n = 2; copy.exists(); ++n)
    {
        juce::MemoryBlock there;
        if (files::readRegularFile (copy, (juce::int64) kMaxFileBytes, there, tooLarge) && there == original)
            return true;   // this very file is kept already
        copy = file.getSiblingFile ("MIDI Map (original " + juce::String (n) + ").xml");
    }
    if (files::writeAtomically (copy, original).failed())
        return false;
    fileNote = "MIDI  |  YOUR MAP FILE HELD MORE THAN THIS VERSION KEEPS  |  THE ORIGINAL IS KEPT AS "
             + copy.getFileName().toUpperCase();
    return true;
}

} // namespace varo
