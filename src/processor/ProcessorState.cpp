// The host state: what the processor saves into the host's project and takes back from it.

#include "processor/VaroOrvataProcessor.h"

#include "model/Import.h"
#include "presets/FactoryPresets.h"
#include "processor/MessageThreadCall.h"
#include "processor/midi/SafeXml.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

using namespace varo::orvata;

namespace
{
constexpr juce::uint32 kXmlMagic = 0x21324356;   // the framework's tag of a binary XML block

const juce::Identifier kParam ("PARAM");
const juce::Identifier kPad ("PAD");
const juce::Identifier kMidiMap ("MIDI_MAP");
const juce::Identifier kMidiSettings ("MIDI_SETTINGS");
const juce::Identifier kOuts ("OUTS");
const juce::Identifier kId ("id");
const juce::Identifier kValue ("value");

/** The document of a block written by copyXmlToBinary, read by the framework's rules (more
    than 8 bytes, the magic number, a stored length above 0 and cut at the block's end) but
    parsed defensively: text that is not valid UTF-8, a document type declaration (entities)
    or nesting deep enough to exhaust the parser's stack gives no document. */
std::unique_ptr<juce::XmlElement> documentOf (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != kXmlMagic)
        return {};
    const auto stored = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (stored <= 0)
        return {};

    auto length = (size_t) juce::jmin (sizeInBytes - 8, (int) stored);
    if (const auto* end = static_cast<const char*> (std::memchr (bytes + 8, 0, length)))
        length = (size_t) (end - (bytes + 8));
    if (length == 0)
        return {};

    // A terminated copy, so that no reading of the text can run past the host's block.
    juce::MemoryBlock text (length + 4, true);
    std::memcpy (text.getData(), bytes + 8, length);
    const auto* chars = static_cast<const char*> (text.getData());
    if (! juce::CharPointer_UTF8::isValidString (chars, (int) length))
        return {};
    return varo::parseXmlSafely (juce::String::fromUTF8 (chars, (int) length));
}

/** A value of the state brought into its parameter's range; missing or non-finite: default. */
float restoredValue (const juce::var& v, float lo, float hi, float def, const ParamSpec* spec)
{
    if (v.isVoid())
        return def;
    const double x = (double) v;
    if (! std::isfinite (x))
        return def;
    // Clamped as a double: a double beyond float's range does not narrow safely.
    const float clamped = (float) (x < (double) lo ? (double) lo : (x > (double) hi ? (double) hi : x));
    return spec != nullptr ? sanitise (*spec, clamped) : clamped;
}

/** Gives a parameter exactly `want` as its live value where its normalised range can: the
    framework sets a value through the normalised range, which may move it by a rounding step,
    and a state saved again after a restore must be the state that was restored. */
void settle (juce::RangedAudioParameter& p, const std::atomic<float>& live, float want)
{
    if (live.load() == want)
        return;
    // What the live value becomes for a normalised value n: the parameter keeps F (n) and the
    // tree's copy reads F (G (F (n))).
    const auto liveOf = [&p] (float n) { return p.convertFrom0to1 (p.convertTo0to1 (p.convertFrom0to1 (n))); };
    const float first = p.convertTo0to1 (want);
    float best = first;
    if (! (liveOf (first) == want))
    {
        float up = first, down = first;
        for (int k = 0; k < 64; ++k)
        {
            up = std::nextafter (up, 2.0f);
            down = std::nextafter (down, -1.0f);
            if (up <= 1.0f && liveOf (up) == want)
            {
                best = up;
                break;
            }
            if (down >= 0.0f && liveOf (down) == want)
            {
                best = down;
                break;
            }
        }
    }
    p.setValueNotifyingHost (best);
}

} // namespace

//==============================================================================
struct VaroOrvataProcessor::RestoredState
{
    int channel = 0;
    bool programChange = true;
    bool thru = false;
    int outChannel = 1;
    int own = 0;

    bool ownRoot = false;  // names and parameters only from a state of this product's root
    Held names;
    juce::ValueTree tree;  // the new parameter state: every parameter present and in range
    std::vector<std::pair<juce::RangedAudioParameter*, float>> values; // the same, in its order
    std::vector<int> slots; // the state slot of each, -1 for the pad axes

    juce::ValueTree midiMap; // invalid when the block had none
};

juce::String VaroOrvataProcessor::cleanName (const juce::String& text)
{
    juce::String kept;
    kept.preallocateBytes ((size_t) juce::jmin (text.getNumBytesAsUTF8(), (size_t) 4 * kMaxNameLength + 4));
    int count = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty() && count < 4 * kMaxNameLength;)
    {
        const auto c = p.getAndAdvance();
        const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
        if (! control)
        {
            kept += juce::String::charToString (c);
            ++count;
        }
    }
    return kept.trim().substring (0, kMaxNameLength).trimEnd();
}

juce::ValueTree VaroOrvataProcessor::makeStateTree()
{
    midiMap->notifyHost();   // the tree's copy takes what MIDI links moved since the last tick
    auto tree = parameters.copyState();
    tree.setProperty ("presetName", held.presetName, nullptr);
    tree.setProperty ("factory", held.program, nullptr);
    tree.setProperty ("version", kVersion, nullptr);
    tree.setProperty ("kitName", held.kitName, nullptr);
    tree.setProperty ("sequenceName", held.sequenceName, nullptr);
    return tree;
}

void VaroOrvataProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto write = [this] (juce::MemoryBlock& out) {
        auto tree = makeStateTree();
        tree.appendChild (midiMap->toTree(), nullptr);

        juce::ValueTree settings (kMidiSettings);
        settings.setProperty ("channel", channel.load(), nullptr);
        settings.setProperty ("programChange", programChange.load(), nullptr);
        settings.setProperty ("thru", thru.load(), nullptr);
        settings.setProperty ("outChannel", outChannel.load(), nullptr);
        tree.appendChild (settings, nullptr);

        juce::ValueTree outs (kOuts);
        outs.setProperty ("own", ownOutputs.load(), nullptr);
        tree.appendChild (outs, nullptr);

        out.reset();
        if (auto xml = tree.createXml())
            copyXmlToBinary (*xml, out);
    };

    if (varo::onMessageThread())
    {
        write (destData);
        return;
    }

    // The names, the map and the tree belong to the message thread.
    auto block = std::make_shared<juce::MemoryBlock>();
    varo::callOnMessageThread ([write, block] { write (*block); }, lifetime.alive, true, true);
    destData = *block;
}

void VaroOrvataProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = documentOf (data, sizeInBytes);
    if (xml == nullptr)
        return;

    // Everything is read and checked here, on the host's thread; only the result is applied on
    // the message thread.
    auto restored = std::make_shared<RestoredState>();
    auto tree = juce::ValueTree::fromXml (*xml);

    restored->midiMap = tree.getChildWithName (kMidiMap);
    if (const auto settings = tree.getChildWithName (kMidiSettings); settings.isValid())
    {
        restored->channel = juce::jlimit (0, 16, (int) settings.getProperty ("channel", 0));
        restored->programChange = (bool) settings.getProperty ("programChange", true);
        restored->thru = (bool) settings.getProperty ("thru", false);
        restored->outChannel = juce::jlimit (1, 16, (int) settings.getProperty ("outChannel", 1));
    }
    if (const auto outs = tree.getChildWithName (kOuts); outs.isValid())
        restored->own = (int) outs.getProperty ("own", 0) & 0xff;

    restored->ownRoot = tree.hasType (kStateType);
    if (restored->ownRoot)
    {
        auto& names = restored->names;
        names.presetName = cleanName (tree.getProperty ("presetName", "INIT").toString());
        names.program = (int) tree.getProperty ("factory", 0); // clamped when applied
        names.kitName = cleanName (tree.getProperty ("kitName").toString());
        names.sequenceName = cleanName (tree.getProperty ("sequenceName").toString());
        const auto version = cleanName (tree.getProperty ("version").toString());

        // Every parameter gets a value: a missing one its default, so nothing of the state
        // before survives a restore.
        std::unordered_map<juce::String, juce::var> found;
        found.reserve ((size_t) tree.getNumChildren());
        for (const auto& child : tree)
            if (child.hasType (kParam) && child.hasProperty (kId))
                found[child.getProperty (kId).toString()] = child.getProperty (kValue);

        struct Entry
        {
            juce::RangedAudioParameter* param;
            int slot;
            float value;
            bool present;
        };
        std::vector<Entry> entries;
        std::unordered_map<juce::String, int> slotOf;
        slotOf.reserve ((size_t) kNumParams);
        for (int i = 0; i < kNumParams; ++i)
            slotOf.emplace (getParamSpec (i).id, i);

        State values = defaultState();
        std::array<bool, kNumParams> present {};
        for (auto* p : getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            if (ranged == nullptr)
                continue;
            const auto slotFound = slotOf.find (ranged->paramID);
            const int slotIndex = slotFound != slotOf.end() ? slotFound->second : -1;
            const auto it = found.find (ranged->paramID);
            const bool has = it != found.end() && ! it->second.isVoid();
            const juce::var v = has ? it->second : juce::var();

            // The default as a fresh instance holds it: its value after one trip through the
            // parameter's normalised range.
            const float def = ranged->convertFrom0to1 (ranged->getDefaultValue());
            float value = 0.0f;
            if (slotIndex >= 0)
            {
                const auto& spec = getParamSpec (slotIndex);
                value = restoredValue (v, spec.min, spec.max, def, &spec);
                values[(size_t) slotIndex] = value;
                present[(size_t) slotIndex] = has;
            }
            else
            {
                const auto& range = ranged->getNormalisableRange();
                value = restoredValue (v, range.start, range.end, def, nullptr);
            }
            entries.push_back ({ ranged, slotIndex, value, has });
        }

        if (savedBeforeNewCurves (version))
        {
            // Only the values the block carried are migrated; the others keep their defaults.
            fromOldCurves (values);
            for (auto& e : entries)
                if (e.slot >= 0 && present[(size_t) e.slot])
                    e.value = values[(size_t) e.slot];
        }

        // The framework keeps its parameters' children sorted by id: the same order here keeps
        // a restored state byte for byte what a fresh one saves.
        std::sort (entries.begin(), entries.end(),
                   [] (const Entry& a, const Entry& b) { return a.param->paramID.compare (b.param->paramID) < 0; });

        juce::ValueTree next (kStateType);
        next.setProperty ("presetName", names.presetName, nullptr);
        next.setProperty ("factory", names.program, nullptr);
        next.setProperty ("version", version, nullptr);
        next.setProperty ("kitName", names.kitName, nullptr);
        next.setProperty ("sequenceName", names.sequenceName, nullptr);
        for (const auto& e : entries)
        {
            juce::ValueTree child (kParam);
            child.setProperty (kId, e.param->paramID, nullptr);
            child.setProperty (kValue, (double) e.value, nullptr);
            next.appendChild (child, nullptr);
            restored->values.emplace_back (e.param, e.value);
            restored->slots.push_back (e.slot);
        }
        if (const auto padNode = tree.getChildWithName (kPad); padNode.isValid())
            next.appendChild (varo::pad::Engine::readableCopy (padNode), nullptr);
        restored->tree = next;
    }

    if (varo::onMessageThread())
    {
        applyState (*restored);
        return;
    }

    // Restores queue in order; while one still waits for the message thread, the next one does
    // not wait again.
    auto waiting = waitingRestores;
    const bool wait = waiting->fetch_add (1) == 0;
    varo::callOnMessageThread ([this, restored, waiting] {
        applyState (*restored);
        waiting->fetch_sub (1);
    }, lifetime.alive, wait, false);
}

void VaroOrvataProcessor::applyState (const RestoredState& r)
{
    channel.store (r.channel);
    programChange.store (r.programChange);
    thru.store (r.thru);
    outChannel.store (r.outChannel);
    ownOutputs.store (r.own);

    if (r.ownRoot)
    {
        // The framework skips a value its copy already holds: that copy first takes the MIDI moves.
        midiMap->notifyHost();
        held = r.names;
        held.program = held.program < 0 ? 0 : juce::jmin (held.program, juce::jmax (getNumPrograms(), 1) - 1);
        auto tree = r.tree;
        tree.setProperty ("factory", held.program, nullptr);

        // Every parameter has its child, so the framework sets each one and keeps none from
        // before; it also clears the undo history.
        parameters.replaceState (tree);
        for (size_t i = 0; i < r.values.size(); ++i)
        {
            auto* param = r.values[i].first;
            const int slotIndex = r.slots[i];
            const auto* live = slotIndex >= 0 ? slotValues[(size_t) slotIndex] : parameters.getRawParameterValue (param->paramID);
            if (live != nullptr)
                settle (*param, *live, r.values[i].second);
        }
        unrolled.reset();
        showingUnrolled = false;
    }

    // The design keeps one map for all projects: restoring one makes its map the user's.
    if (r.midiMap.isValid())
    {
        const auto file = midiMap->defaultFile();
        const bool unchanged = restoredMap.isValid() && r.midiMap.isEquivalentTo (restoredMap)
                            && midiMap->toTree().isEquivalentTo (restoredMap) && file.existsAsFile()
                            && file.getLastModificationTime() == restoredMapTime && file.getSize() == restoredMapSize;
        if (! unchanged && r.midiMap.hasType (kMidiMap))
        {
            if (midiMap->replaceFromProject (r.midiMap))
                sayMidi ("MIDI MAP  |  FROM THE PROJECT  |  YOURS KEPT AS " + midiMap->keptFile().getFileName());
            restoredMap = midiMap->toTree();
            restoredMapTime = file.getLastModificationTime();
            restoredMapSize = file.existsAsFile() ? file.getSize() : -1;
        }
    }
}
