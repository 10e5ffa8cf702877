// The host state: what the processor saves into the host's project and takes back from it.

#include "processor/VaroOrvataProcessor.h"

#include "io/Names.h"
#include "io/Numbers.h"
#include "io/SafeXml.h"
#include "io/TreeXml.h"
#include "model/Import.h"
#include "presets/FactoryPresets.h"
#include "processor/MessageThreadCall.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

using namespace varo::orvata;

namespace
{
const juce::Identifier kParam ("PARAM");
const juce::Identifier kPad ("PAD");
const juce::Identifier kMidiMap ("MIDI_MAP");
const juce::Identifier kMidiSettings ("MIDI_SETTINGS");
const juce::Identifier kOuts ("OUTS");
const juce::Identifier kId ("id");
const juce::Identifier kValue ("value");
const juce::Identifier kPresetName ("presetName"), kFactory ("factory"), kVersionId ("version"),
    kKitName ("kitName"), kSequenceName ("sequenceName");
const juce::Identifier kChannel ("channel"), kProgramChange ("programChange"), kThru ("thru"),
    kOutChannel ("outChannel"), kOwn ("own");

/** The document of a block written by copyXmlToBinary, read by the framework's rules (more
    than 8 bytes, the magic number, a stored length above 0 and cut at the block's end) but
    parsed defensively: text that is not valid UTF-8 or that the safe XML reader refuses gives
    no document. */
juce::ValueTree documentOf (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != varo::kXmlBlockTag)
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
    return varo::parseTreeSafely (juce::String::fromUTF8 (chars, (int) length));
}

/** A value of the state brought into its parameter's range; missing, not a number the parser
    reads, or not finite: the default. */
float restoredValue (const juce::var& v, float lo, float hi, float def, const ParamSpec* spec)
{
    const double x = varo::numberOf (v, std::nan (""));
    if (! std::isfinite (x))
        return def;
    // Clamped as a double: a double beyond float's range does not narrow safely.
    const float clamped = (float) (x < (double) lo ? (double) lo : (x > (double) hi ? (double) hi : x));
    return spec != nullptr ? sanitise (*spec, clamped) : clamped;
}

/** Moves a parameter as close to `want` as its normalised range lets it go, telling the host:
    the framework sets a value through the normalised range, which may move it by a rounding
    step. The caller then puts `want` itself into the tree's value. */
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

bool sameNames (const VaroOrvataProcessor::Held& a, const VaroOrvataProcessor::Held& b)
{
    return a.presetName == b.presetName && a.program == b.program && a.kitName == b.kitName
        && a.sequenceName == b.sequenceName;
}
} // namespace

//==============================================================================
struct VaroOrvataProcessor::RestoredState
{
    int sequence = 0;      // restoresMade when it was read: later restores win

    int channel = 0;
    bool programChange = true;
    bool thru = false;
    int outChannel = 1;
    int own = 0;

    bool ownRoot = false;  // names and parameters only from a state of this product's root
    Held names;            // cleaned, the program inside the factory list
    juce::ValueTree tree;  // the new parameter state: every parameter present and in range, a clean PAD
    struct Value
    {
        juce::RangedAudioParameter* param;
        std::atomic<float>* raw;   // the parameter tree's value
        float value;
    };
    std::vector<Value> values;     // the same, in its order

    juce::ValueTree midiMap;      // invalid when the block had none
    juce::ValueTree savedMidiMap; // what the map saves once midiMap is applied

    // While queued: the earlier queued restores whose parameters and names, or whose map, this
    // one leaves in place (a foreign root carries neither; a block without a map keeps the map).
    std::shared_ptr<const RestoredState> stateFrom, mapFrom;
};

struct VaroOrvataProcessor::RestoreTable
{
    /** What a restore needs of a host parameter, which never changes once the processor is made. */
    struct Param
    {
        juce::RangedAudioParameter* param = nullptr;
        std::atomic<float>* raw = nullptr;   // the parameter tree's value, if the tree has it
        int slot = -1;                       // its slot of the state, -1 for the pad's axes
        float lo = 0.0f, hi = 1.0f;          // its range
        float def = 0.0f;                    // its default as a fresh instance holds it
    };

    std::vector<Param> sorted;   // by id, the order the framework keeps the tree's children in
    std::unordered_map<juce::String, size_t> indexOf;   // into `sorted`, by id
};

const VaroOrvataProcessor::RestoreTable& VaroOrvataProcessor::restoreTable()
{
    std::call_once (restoreTableMade, [this] {
        auto table = std::make_shared<RestoreTable>();
        std::unordered_map<juce::String, int> slotOf;
        for (int i = 0; i < kNumParams; ++i)
            slotOf.emplace (getParamSpec (i).id, i);
        for (auto* p : getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            if (ranged == nullptr)
                continue;
            RestoreTable::Param param;
            param.param = ranged;
            param.raw = parameters.getRawParameterValue (ranged->paramID);
            const auto slotFound = slotOf.find (ranged->paramID);
            param.slot = slotFound != slotOf.end() ? slotFound->second : -1;
            const auto& range = ranged->getNormalisableRange();
            param.lo = param.slot >= 0 ? getParamSpec (param.slot).min : range.start;
            param.hi = param.slot >= 0 ? getParamSpec (param.slot).max : range.end;
            // The default after one trip through the parameter's normalised range.
            param.def = ranged->convertFrom0to1 (ranged->getDefaultValue());
            table->sorted.push_back (param);
        }
        // The framework keeps its parameters' children sorted by id: the same order in a
        // restored tree keeps it byte for byte what a fresh one saves.
        std::sort (table->sorted.begin(), table->sorted.end(), [] (const auto& a, const auto& b) {
            return a.param->paramID.compare (b.param->paramID) < 0;
        });
        for (size_t i = 0; i < table->sorted.size(); ++i)
            table->indexOf.emplace (table->sorted[i].param->paramID, i);
        restoreTableData = std::move (table);
    });
    return *restoreTableData;
}

struct VaroOrvataProcessor::SavedParts
{
    /** Where a child of the tree takes its value from at a save. */
    struct Source
    {
        std::atomic<float>* raw = nullptr;            // the parameter tree's value
        juce::RangedAudioParameter* param = nullptr;  // null for a child that is no parameter
        int target = -1;                              // its MIDI target, whose moves it reads first
        float def = 0.0f;
    };

    juce::ValueTree tree;          // the parameter tree's copy; its values are replaced at each save
    std::vector<Source> sources;   // one per child of `tree`
    std::shared_ptr<const std::unordered_map<juce::String, Source>> byId;   // every parameter's, by id
    Held names;
    juce::String mapName;
};

namespace
{
/** Publishes when the parameter tree's layout or its PAD node changes; the parameters' own
    values, which change all the time, are read live at each save instead. */
struct StateWatcher : juce::ValueTree::Listener
{
    StateWatcher (juce::ValueTree& watchedTree, std::function<void()> onChange)
        : tree (watchedTree), changed (std::move (onChange))
    {
        tree.addListener (this);
    }

    ~StateWatcher() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override
    {
        if (! (node.hasType (kParam) && property == kValue))
            changed();
    }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { changed(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { changed(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { changed(); }
    void valueTreeRedirected (juce::ValueTree&) override { changed(); }

    juce::ValueTree& tree;
    std::function<void()> changed;
};
} // namespace

juce::String VaroOrvataProcessor::cleanName (const juce::String& text)
{
    return varo::cleanName (text, kMaxNameLength);
}

//==============================================================================
void VaroOrvataProcessor::publishState()
{
    if (holdPublication)
        return;
    if (stateWatcher == nullptr)
        stateWatcher = std::make_unique<StateWatcher> (parameters.state, [this] { publishState(); });

    // Where each parameter's value comes from, found once by id and handed on to every copy.
    const auto previous = std::atomic_load (&savedParts);
    auto byId = previous != nullptr ? previous->byId : nullptr;
    if (byId == nullptr)
    {
        auto table = std::make_shared<std::unordered_map<juce::String, SavedParts::Source>>();
        for (auto* p : getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            {
                SavedParts::Source source;
                source.param = ranged;
                source.raw = parameters.getRawParameterValue (ranged->paramID);
                source.def = ranged->convertFrom0to1 (ranged->getDefaultValue());
                // The MIDI targets are the host parameters in their order: the slots, the pad axes.
                const int index = ranged->getParameterIndex();
                const auto& mapTargets = midiMap->params;
                source.target = index >= 0 && index < (int) mapTargets.size() && mapTargets[(size_t) index] == ranged ? index : -1;
                if (source.raw != nullptr)
                    table->emplace (ranged->paramID, source);
            }
        byId = std::move (table);
    }

    auto parts = std::make_shared<SavedParts>();
    parts->byId = byId;
    parts->tree = parameters.state.createCopy();
    parts->sources.resize ((size_t) parts->tree.getNumChildren());
    for (int i = 0; i < parts->tree.getNumChildren(); ++i)
    {
        const auto child = parts->tree.getChild (i);
        if (! child.hasType (kParam))
            continue;
        if (const auto found = byId->find (child.getProperty (kId).toString()); found != byId->end())
            parts->sources[(size_t) i] = found->second;
    }
    parts->names = held;
    parts->mapName = midiMap->controllerMapName;
    std::atomic_store (&savedParts, std::shared_ptr<const SavedParts> (std::move (parts)));
}

juce::ValueTree VaroOrvataProcessor::stateTreeForSave (bool withMidiAndRouting)
{
    const auto pending = std::atomic_load (&pendingRestore);
    const auto parts = std::atomic_load (&savedParts);
    const RestoredState* stateRestore = pending == nullptr ? nullptr : pending->ownRoot ? pending.get() : pending->stateFrom.get();
    const RestoredState* mapRestore = pending == nullptr ? nullptr : pending->midiMap.isValid() ? pending.get() : pending->mapFrom.get();

    // The message thread may read its own state; a host thread holding its lock may too.
    const bool ownThread = varo::onMessageThread();

    juce::ValueTree tree;
    const Held* names = nullptr;
    if (stateRestore != nullptr)
    {
        tree = stateRestore->tree.createCopy();
        names = &stateRestore->names;
    }
    else if (ownThread)
    {
        // The live tree, its values brought up to date, is what the published copy stands for
        // (no value in it is non-finite: the parameters refuse such values, see FiniteGuard).
        tree = parameters.copyState();
        names = &held;
    }
    else
    {
        tree = parts->tree.createCopy();
        names = &parts->names;
        for (int i = 0; i < tree.getNumChildren() && i < (int) parts->sources.size(); ++i)
        {
            const auto& source = parts->sources[(size_t) i];
            if (source.param == nullptr)
                continue;
            // A value a MIDI link moved is in the parameter before the tree hears of it.
            float v = source.target >= 0 && midiMap->isMoved (source.target)
                        ? source.param->convertFrom0to1 (source.param->getValue())
                        : source.raw->load();
            if (! std::isfinite (v))
                v = source.def;   // never saved: a host may have sent what is no number
            tree.getChild (i).setProperty (kValue, (double) v, nullptr);
        }
    }

    tree.setProperty (kPresetName, names->presetName, nullptr);
    tree.setProperty (kFactory, names->program, nullptr);
    tree.setProperty (kVersionId, kVersion, nullptr);
    tree.setProperty (kKitName, names->kitName, nullptr);
    tree.setProperty (kSequenceName, names->sequenceName, nullptr);
    if (! withMidiAndRouting)
        return tree;

    tree.appendChild (mapRestore != nullptr ? mapRestore->savedMidiMap.createCopy()
                                            : midiMap->toTree (ownThread ? midiMap->controllerMapName : parts->mapName),
                      nullptr);

    juce::ValueTree settings (kMidiSettings);
    settings.setProperty (kChannel, pending != nullptr ? pending->channel : channel.load(), nullptr);
    settings.setProperty (kProgramChange, pending != nullptr ? pending->programChange : programChange.load(), nullptr);
    settings.setProperty (kThru, pending != nullptr ? pending->thru : thru.load(), nullptr);
    settings.setProperty (kOutChannel, pending != nullptr ? pending->outChannel : outChannel.load(), nullptr);
    tree.appendChild (settings, nullptr);

    juce::ValueTree outs (kOuts);
    outs.setProperty (kOwn, pending != nullptr ? pending->own : ownOutputs.load(), nullptr);
    tree.appendChild (outs, nullptr);
    return tree;
}

juce::ValueTree VaroOrvataProcessor::makeStateTree()
{
    midiMap->notifyHost();   // the tree's copy takes what MIDI links moved since the last tick
    publishIfChanged();
    return stateTreeForSave (false);
}

void VaroOrvataProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // On the message thread the live state is read (and the copy for other threads brought up
    // to date); on any other the last published copy, with the live values.
    if (varo::onMessageThread())
    {
        midiMap->notifyHost();
        publishIfChanged();
    }
    varo::copyTreeToBinary (stateTreeForSave (true), destData);
}

//==============================================================================
void VaroOrvataProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto tree = documentOf (data, sizeInBytes);
    if (! tree.isValid())
        return;

    // Everything is read and checked here, on the host's thread; only the result is applied on
    // the message thread.
    auto restored = std::make_shared<RestoredState>();
    restored->sequence = restoresMade.fetch_add (1) + 1;

    restored->midiMap = tree.getChildWithName (kMidiMap);
    if (restored->midiMap.isValid())
        restored->savedMidiMap = midiMap->canonical (restored->midiMap);
    if (const auto settings = tree.getChildWithName (kMidiSettings); settings.isValid())
    {
        restored->channel = (int) juce::jlimit (0LL, 16LL, varo::wholeOf (settings.getProperty (kChannel), 0));
        restored->programChange = varo::boolOf (settings.getProperty (kProgramChange), true);
        restored->thru = varo::boolOf (settings.getProperty (kThru), false);
        restored->outChannel = (int) juce::jlimit (1LL, 16LL, varo::wholeOf (settings.getProperty (kOutChannel), 1));
    }
    if (const auto outs = tree.getChildWithName (kOuts); outs.isValid())
        restored->own = (int) (varo::wholeOf (outs.getProperty (kOwn), 0) & 0xff);

    restored->ownRoot = tree.hasType (kStateType);
    if (restored->ownRoot)
    {
        auto& names = restored->names;
        names.presetName = cleanName (tree.getProperty (kPresetName, "INIT").toString());
        const auto program = varo::wholeOf (tree.getProperty (kFactory), 0);
        names.program = program < 0 ? 0 : (int) juce::jmin (program, (long long) juce::jmax (getNumPrograms(), 1) - 1);
        names.kitName = cleanName (tree.getProperty (kKitName).toString());
        names.sequenceName = cleanName (tree.getProperty (kSequenceName).toString());
        const auto version = cleanName (tree.getProperty (kVersionId).toString());

        // Every parameter gets a value: a missing one its default, so nothing of the state
        // before survives a restore. A parameter named twice takes its last child's value.
        const auto& table = restoreTable();
        const auto count = table.sorted.size();
        std::vector<juce::var> given (count);
        size_t expected = 0;   // a saved state lists its parameters in the table's order
        for (const auto& child : tree)
        {
            if (! (child.hasType (kParam) && child.hasProperty (kId)))
                continue;
            const auto id = child.getProperty (kId).toString();
            size_t index = expected;
            if (! (index < count && table.sorted[index].param->paramID == id))
            {
                const auto found = table.indexOf.find (id);
                if (found == table.indexOf.end())
                    continue;
                index = found->second;
            }
            given[index] = child.getProperty (kValue);
            expected = index + 1;
        }

        struct Entry
        {
            const RestoreTable::Param* param;
            float value;
            bool present;
        };
        std::vector<Entry> entries;
        entries.reserve (count);
        State values = defaultState();
        std::array<bool, kNumParams> present {};
        for (size_t i = 0; i < count; ++i)
        {
            const auto& param = table.sorted[i];
            const bool has = ! given[i].isVoid();
            const float value = restoredValue (given[i], param.lo, param.hi, param.def,
                                               param.slot >= 0 ? &getParamSpec (param.slot) : nullptr);
            if (param.slot >= 0)
            {
                values[(size_t) param.slot] = value;
                present[(size_t) param.slot] = has;
            }
            entries.push_back ({ &param, value, has });
        }

        if (savedBeforeNewCurves (version))
        {
            // Only the values the block carried are migrated; the others keep their defaults.
            fromOldCurves (values);
            for (auto& e : entries)
                if (e.param->slot >= 0 && present[(size_t) e.param->slot])
                    e.value = values[(size_t) e.param->slot];
        }

        juce::ValueTree next (kStateType);
        next.setProperty (kPresetName, names.presetName, nullptr);
        next.setProperty (kFactory, names.program, nullptr);
        next.setProperty (kVersionId, version, nullptr);
        next.setProperty (kKitName, names.kitName, nullptr);
        next.setProperty (kSequenceName, names.sequenceName, nullptr);
        for (const auto& e : entries)
        {
            juce::ValueTree child (kParam);
            child.setProperty (kId, e.param->param->paramID, nullptr);
            child.setProperty (kValue, (double) e.value, nullptr);
            next.appendChild (child, nullptr);
            restored->values.push_back ({ e.param->param, e.param->raw, e.value });
        }

        // Of the PAD node only what the pad reads, within its bounds: whatever else a damaged
        // or hostile project carries there is not kept, and so never saved again.
        if (const auto padNode = tree.getChildWithName (kPad); padNode.isValid())
        {
            const auto isTarget = [this] (const juce::String& id) { return parameters.getParameter (id) != nullptr; };
            next.appendChild (varo::pad::Engine::readableCopy (padNode, isTarget), nullptr);
        }
        restored->tree = next;
    }

    if (varo::onMessageThread())
    {
        applyState (*restored);
        return;
    }

    // Until the message thread applies it, saves return what this restore will leave. A later
    // restore takes the place of an earlier one; one already overtaken by an applied restore
    // never becomes pending.
    auto current = std::atomic_load (&pendingRestore);
    while ((current == nullptr || current->sequence < restored->sequence) && restored->sequence > restoreApplied.load())
    {
        if (! restored->ownRoot)
            restored->stateFrom = current == nullptr ? nullptr : current->ownRoot ? current : current->stateFrom;
        if (! restored->midiMap.isValid())
            restored->mapFrom = current == nullptr ? nullptr : current->midiMap.isValid() ? current : current->mapFrom;
        if (std::atomic_compare_exchange_weak (&pendingRestore, &current, std::shared_ptr<const RestoredState> (restored)))
            break;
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
    const auto clearPending = [this] {
        auto current = std::atomic_load (&pendingRestore);
        while (current != nullptr && current->sequence <= restoreApplied.load())
            if (std::atomic_compare_exchange_weak (&pendingRestore, &current, std::shared_ptr<const RestoredState>()))
                break;
    };
    if (r.sequence <= restoreApplied.load())
    {
        clearPending();
        return;
    }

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

        // Every parameter has its child, so the framework sets each one and keeps none from
        // before; it also clears the undo history. The copy for saves is made once, after.
        holdPublication = true;
        parameters.replaceState (r.tree.createCopy());
        pad->ensureSetup();
        holdPublication = false;

        // Restored values land exactly: the parameter goes as near as its normalised range
        // allows (and the host hears of it), then the value the processor plays and saves is
        // the restored one itself, in the tree's atomic and in its child (which the framework
        // filled from the parameter when the tree was replaced). The live tree's children are
        // the restored tree's, in its order.
        auto live = parameters.state;
        for (size_t i = 0; i < r.values.size(); ++i)
        {
            const auto& [param, raw, value] = r.values[i];
            if (raw == nullptr)
                continue;
            settle (*param, *raw, value);
            if (! (raw->load() == value))
                raw->store (value);
            auto child = live.getChild ((int) i);
            if (child.getProperty (kId).toString() == param->paramID && ! ((float) (double) child.getProperty (kValue) == value))
                child.setProperty (kValue, (double) value, nullptr);
        }
        // What the restore moved of the pad's axes is no move of the pad's.
        pad->stateReplaced();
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

    restoreApplied.store (r.sequence);
    publishState();
    clearPending();
}

void VaroOrvataProcessor::publishIfChanged()
{
    const auto parts = std::atomic_load (&savedParts);
    if (parts == nullptr || ! sameNames (parts->names, held) || parts->mapName != midiMap->controllerMapName)
        publishState();
}
