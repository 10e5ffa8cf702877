#include "processor/midi/ControllerMaps.h"

#include "io/FileIo.h"
#include "io/Names.h"
#include "io/Numbers.h"
#include "io/SafeXml.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace varo
{

namespace
{
const juce::Identifier kVaromap ("varomap"), kName ("name"), kController ("controller"), kTemplates ("templates"),
    kChannel ("channel"), kControls ("controls"), kId ("id"), kNote ("note"), kNrpn ("nrpn"), kCc ("cc"),
    kMode ("mode"), kProduct ("product"), kAssign ("assign"), kControl ("control"), kParam ("param"),
    kJob ("job"), kAction ("action"), kMin ("min"), kMax ("max"), kInvert ("invert"), kPickup ("pickup");

int channelOf (const juce::var& v, int fallback)
{
    return (int) juce::jlimit (1LL, 16LL, wholeOf (v, fallback));
}

bool has (const juce::var& object, const juce::Identifier& key)
{
    const auto* o = object.getDynamicObject();
    return o != nullptr && o->hasProperty (key);
}

/** One physical control of the map, as the assignments refer to it by id. */
struct Control
{
    MidiMap::Source source = MidiMap::Source::cc;
    int channel = 1;
    int number = 0;
    int mode = MidiMap::absolute;
};

std::map<juce::String, Control> readControls (const juce::var& controller)
{
    std::map<juce::String, Control> table;
    const int defaultChannel = channelOf (controller.getProperty (kChannel, {}), 1);
    const auto* controls = controller.getProperty (kControls, {}).getArray();
    if (controls == nullptr)
        return table;

    for (const auto& c : *controls)
    {
        const auto id = c.getProperty (kId, {}).toString();
        if (id.isEmpty())
            continue;

        Control control;
        long long number = -1, limit = 127;
        if (has (c, kNote))
        {
            control.source = MidiMap::Source::note;
            number = wholeOf (c.getProperty (kNote, {}), -1);
        }
        else if (has (c, kNrpn))
        {
            control.source = MidiMap::Source::nrpn;
            number = wholeOf (c.getProperty (kNrpn, {}), -1);
            limit = 16383;
        }
        else
        {
            number = wholeOf (c.getProperty (kCc, {}), -1);
        }
        if (number < 0 || number > limit)
            continue;

        control.number = (int) number;
        control.channel = channelOf (c.getProperty (kChannel, {}), defaultChannel);
        control.mode = MidiMap::parseMode (c.getProperty (kMode, "absolute").toString());
        table[id] = control;   // a later control of the same id replaces the earlier one
    }
    return table;
}

/** The score of a "product" value. Arrays may nest, but the walk goes no deeper than the
    nesting limit and looks at a bounded number of values: a value built in code may share
    arrays or even hold itself, which a depth limit alone would turn into an exponential walk. */
int scoreProduct (const juce::var& product, const juce::String& own, int depth, int& budget)
{
    if (--budget < 0)
        return 0;
    if (const auto* members = product.getArray())
    {
        int best = 0;
        if (depth < controllermaps::kMaxNesting)
            for (const auto& m : *members)
                if ((best = juce::jmax (best, scoreProduct (m, own, depth + 1, budget))) == 2 || budget < 0)
                    break;
        return best;
    }

    const auto text = product.toString().trim().toUpperCase();
    if (text.isEmpty() || text == "*" || text == "ALL" || text == "VARO ALL")
        return 1;
    const auto shortName = own.startsWith ("VARO ") ? own.substring (5) : own;
    if (text == own || text == shortName || text == "VARO " + shortName)
        return 2;
    return 0;
}

} // namespace

//==============================================================================
juce::File MidiMap::controllersFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Kestrun")
        .getChildFile ("Controllers");
}

int MidiMap::matchesProduct (const juce::var& product) const
{
    int budget = controllermaps::kMaxProductValues;
    return scoreProduct (product, productName.trim().toUpperCase(), 0, budget);
}

bool MidiMap::fitsProduct (const juce::var& map) const
{
    if (! map.isObject() || wholeOf (map.getProperty (kVaromap, {}), 0) <= 0)
        return false;
    const auto* templates = map.getProperty (kTemplates, {}).getArray();
    if (templates == nullptr)
        return false;
    for (const auto& t : *templates)
        if (matchesProduct (t.getProperty (kProduct, "*")) > 0)
            return true;
    return false;
}

std::vector<juce::File> MidiMap::findControllerMaps() const
{
    std::vector<juce::File> fitting;
    for (const auto& file : controllermaps::scanFolder (controllersFolder()))
    {
        juce::var map;
        if (controllermaps::readMap (file, map).wasOk() && fitsProduct (map))
            fitting.push_back (file);
    }
    controllermaps::sortByName (fitting);
    return fitting;
}

MidiMap::MapReport MidiMap::loadControllerMap (const juce::var& map, const juce::String& name)
{
    const auto product = productName.toUpperCase();
    const auto nothing = "NOTHING IN THIS MAP FOR " + product;

    if (! map.isObject())
        return { false, 0, 0, {}, "NOT A VARO MAP" };
    const auto version = wholeOf (map.getProperty (kVaromap, {}), 0);
    if (version <= 0)
        return { false, 0, 0, {}, "NOT A VARO MAP" };
    if (version >= 2)
        return { false, 0, 0, {}, "MADE FOR A NEWER VARO: UPDATE THIS PRODUCT" };
    if (! fitsProduct (map))
        return { false, 0, 0, {}, nothing };

    const auto controls = readControls (map.getProperty (kController, {}));

    undoTree = toTree();
    clearLayer (controller);

    // Generic templates first, then this product's own, so its assignments win on shared controls.
    int skipped = 0;
    const auto* templates = map.getProperty (kTemplates, {}).getArray();
    for (int pass = 1; pass <= 2; ++pass)
    {
        for (const auto& t : *templates)
        {
            if (matchesProduct (t.getProperty (kProduct, "*")) != pass)
                continue;
            const auto* assignments = t.getProperty (kAssign, {}).getArray();
            if (assignments == nullptr)
                continue;

            for (const auto& a : *assignments)
            {
                int target = -1;
                if (has (a, kParam))
                {
                    const auto id = a.getProperty (kParam, {}).toString();
                    for (size_t i = 0; i < params.size() && i < (size_t) kNumTargets; ++i)
                        if (params[i] != nullptr && params[i]->paramID == id)
                        {
                            target = (int) i;
                            break;
                        }
                }
                else if (has (a, kJob) || has (a, kAction))
                {
                    const auto wanted = a.getProperty (has (a, kJob) ? kJob : kAction, {}).toString().trim().toUpperCase();
                    for (const auto& job : jobs)
                        if (job.name == wanted)
                        {
                            target = job.target;
                            break;
                        }
                }

                const auto control = controls.find (a.getProperty (kControl, {}).toString());
                if (control == controls.end() || target < 0)
                {
                    ++skipped;
                    continue;
                }

                const auto& c = control->second;
                const int kind = has (a, kMode) ? parseMode (a.getProperty (kMode, {}).toString()) : c.mode;
                const auto word = packMode (kind,
                                            numberOf (a.getProperty (kMin, {}), 0.0),
                                            numberOf (a.getProperty (kMax, {}), 1.0),
                                            boolOf (a.getProperty (kInvert, {}), false),
                                            boolOf (a.getProperty (kPickup, {}), false));
                storeLink (controller, c.source, c.channel, c.number, target, word);   // a full NRPN table drops it
            }
        }
    }

    const int linked = MidiMap::countLinks (controller);

    // A map that names itself with nothing takes the file's name: the saved map keeps the
    // controller layer only under a name, so a nameless map would lose its links at the next start.
    // Bounded on the way in: the name goes into the map file, which has a size limit of its own.
    auto mapName = cleanName (has (map, kName) ? map.getProperty (kName, {}).toString() : name);
    if (mapName.isEmpty())
        mapName = cleanName (name);

    juce::String message;
    if (linked > 0)
    {
        controllerMapName = mapName;
        message = mapName.toUpperCase() + "  |  " + juce::String (linked) + " CONTROLS";
        if (skipped > 0)
            message << "  (" << skipped << " NOT IN " << product << ")";
    }
    else
    {
        controllerMapName = {};
        clearLayer (controller);
        message = nothing;
    }

    nrpnLinks.exchange (countNrpnLinks());
    generation.fetch_add (1);
    saveDefault();
    return { linked > 0, linked, skipped, mapName, message };
}

//==============================================================================
namespace controllermaps
{

bool hasMapExtension (const juce::File& file)
{
    return file.getFileName().endsWithIgnoreCase (".varomap");
}

#if ! JUCE_WINDOWS
namespace
{
/** The identity of a folder behind any links, so a folder reached twice is entered once. */
bool folderIdentity (const juce::File& folder, std::pair<dev_t, ino_t>& id)
{
    struct stat info {};
    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return false;
    id = { info.st_dev, info.st_ino };
    return true;
}
} // namespace
#endif

std::vector<juce::File> scanFolder (const juce::File& folder)
{
    std::vector<juce::File> found;
   #if ! JUCE_WINDOWS
    std::set<std::pair<dev_t, ino_t>> entered;
   #else
    std::set<juce::String> entered;
   #endif
    std::vector<std::pair<juce::File, int>> pending { { folder, 0 } };
    int entries = 0;

    while (! pending.empty())
    {
        const auto [dir, depth] = pending.back();
        pending.pop_back();

       #if ! JUCE_WINDOWS
        std::pair<dev_t, ino_t> id;
        if (! folderIdentity (dir, id) || ! entered.insert (id).second)
            continue;
       #else
        if (! dir.isDirectory() || ! entered.insert (dir.getFullPathName().toLowerCase()).second)
            continue;
       #endif

        for (const auto& entry : juce::RangedDirectoryIterator (dir, false, "*", juce::File::findFilesAndDirectories))
        {
            if (++entries > kMaxEntries)
                return found;
            const auto& file = entry.getFile();
            if (entry.isDirectory())
            {
                if (depth < kMaxDepth)
                    pending.push_back ({ file, depth + 1 });
            }
            else if (hasMapExtension (file))
            {
                found.push_back (file);
                if ((int) found.size() >= kMaxFiles)
                    return found;
            }
        }
    }
    return found;
}

bool nestingWithin (const juce::String& text, int limit)
{
    // Mirrors the parser's view of strings: either quote opens one, a backslash takes the next
    // character with it. Where the two could disagree, the parser stops with an error first.
    int depth = 0;
    juce::juce_wchar quote = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (quote != 0)
        {
            if (c == '\\')
            {
                if (p.isEmpty())
                    break;
                ++p;
            }
            else if (c == quote)
            {
                quote = 0;
            }
        }
        else if (c == '"' || c == '\'')
        {
            quote = c;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > limit)
                return false;
        }
        else if (c == ']' || c == '}')
        {
            depth = juce::jmax (0, depth - 1);
        }
    }
    return true;
}

juce::Result readMap (const juce::File& file, juce::var& map)
{
    map = juce::var();
    juce::MemoryBlock data;
    bool tooLarge = false;
    if (! files::readRegularFile (file, kMaxFileBytes, data, tooLarge))
        return juce::Result::fail (tooLarge ? "LARGER THAN " + juce::String (kMaxFileBytes / 1024) + " KB"
                                            : juce::String ("CANNOT READ THE FILE"));
    return parseMapData (data, map);
}

juce::Result parseMapData (const juce::MemoryBlock& data, juce::var& map)
{
    // Not the framework's conversion of unknown bytes: it reads past the end of a file that
    // holds a byte-order mark alone.
    map = juce::var();
    bool ok = false;
    const auto text = xmlTextOf (data.getData(), data.getSize(), ok);
    if (! ok)
        return juce::Result::fail ("CANNOT READ THE FILE");
    return parseMap (text, map);
}

juce::Result parseMap (const juce::String& text, juce::var& map)
{
    map = juce::var();
    if (! nestingWithin (text, kMaxNesting))
        return juce::Result::fail ("NESTED MORE THAN " + juce::String (kMaxNesting) + " DEEP");
    if (! jsonNumbersWithinBounds (text))
        return juce::Result::fail ("A NUMBER TOO LONG TO READ");
    if (! jsonMinusSignsStartNumbers (text))
        return juce::Result::fail ("A MINUS SIGN WITHOUT A NUMBER");

    const auto result = juce::JSON::parse (text, map);
    if (result.failed())
        map = juce::var();
    return result;
}

void sortByName (std::vector<juce::File>& files)
{
    const auto before = [] (const juce::File& a, const juce::File& b)
    {
        const int c = a.getFileNameWithoutExtension().compareNatural (b.getFileNameWithoutExtension(), false);
        return c != 0 ? c < 0 : a.getFullPathName() < b.getFullPathName();
    };

    // An insertion sort that checks its bounds: the natural comparison is not guaranteed to be a
    // strict weak order for every name (runs of blanks, leading zeros), and the library sorts may
    // step outside the range when it is not. The lists are short.
    for (size_t i = 1; i < files.size(); ++i)
        for (size_t j = i; j > 0 && before (files[j], files[j - 1]); --j)
            std::swap (files[j], files[j - 1]);
}

MidiMap::MapReport loadMapFile (MidiMap& map, const juce::File& file)
{
    juce::var parsed;
    const auto result = readMap (file, parsed);
    if (result.failed())
        return { false, 0, 0, {}, "NOT A VARO MAP: " + result.getErrorMessage() };
    return map.loadControllerMap (parsed, file.getFileNameWithoutExtension());
}

juce::String statusLine (const juce::String& message)
{
    return "CONTROLLER  |  " + message;
}

} // namespace controllermaps
} // namespace varo
