/*
 * Holds the links from MIDI controls to parameters, pad axes and actions in two layers, the user's
 * own and the controller map's. Both are tables of atomics that the audio thread and the message
 * thread share without a lock. A CC or NRPN entry packs target and mode into one 64-bit word and a
 * note entry is a bare code, with zero meaning empty, so one load or exchange handles a whole
 * link. Edits on the message thread snapshot the state for undo, clear entries, put back a learn
 * that came in between, recount NRPN links and save. Separately, notifyHost passes marked
 * parameter moves on to listeners.
 */
#include "processor/midi/MidiMap.h"

#include "model/OrvataParams.h"
#include "model/ParamSpec.h"

#include <cmath>
#include <cstring>

namespace varo
{

namespace
{
constexpr int kMaxCode = 0x1FFFF;           // target codes and learned codes both fit 17 bits
constexpr int kFirstNrpnKey = (1 << 14) + 1; // channel 1, number 0
} // namespace

// The learned code fills bits 0 to 16, the target code bits 17 to 33 and the count the top 30
// bits. Two learns of the same control and target still give different words when their counts
// differ, which is how restoreLearned can notice a repeat.
std::uint64_t MidiMap::packLearnWord (int learnedCode, int targetCode, std::uint32_t count) noexcept
{
    return (std::uint64_t) (learnedCode & kMaxCode)
         | ((std::uint64_t) (targetCode & kMaxCode) << 17)
         | ((std::uint64_t) (count & 0x3FFFFFFFu) << 34);
}

// Members initialise in declaration order, so params has to be declared before moved, which takes
// its size from it. The size comes from params because the argument has been moved from by then.
MidiMap::MidiMap (std::vector<juce::RangedAudioParameter*> parameters, juce::String product)
    : params (std::move (parameters)), productName (std::move (product)), moved (params.size())
{
    // The second path, in a neighbouring folder, is tried only when the own file does not exist.
    // An own file that exists but fails to read does not fall back to it.
    const auto own = defaultFile();
    if (own.existsAsFile())
        loadFile (own, false);   // a file that does not read leaves the map empty and stays as it is
    else
        loadFile (own.getParentDirectory().getSiblingFile ("VARO YEMBA").getChildFile ("MIDI Map.xml"), false);

    jobs = buildJobs();
}

MidiMap::~MidiMap() = default;

//==============================================================================
int MidiMap::quantiseEnd (double value, double ifNaN) noexcept
{
    // NaN compares false with both limits and would pass through the clamp, so it is replaced
    // first. The end is then stored in 12 bits: 1.0 becomes 4095, and infinity is clamped to the
    // same.
    if (std::isnan (value))
        value = ifNaN;
    // Clamped in double first: narrowing a double beyond float's range is undefined.
    const auto v = (float) juce::jlimit (0.0, 1.0, value);
    return orvata::nearestInt (v * 4095.0f, 0, 4095);
}

// Bits 0 to 2 hold the kind, bit 3 invert, bit 4 pickup, bits 8 to 19 the minimum and bits 20 to
// 31 the maximum. An inverted pickup link over the full range is 0xFFF00018 plus its kind. NaN
// ends widen to the full range, 0 for the minimum and 1 for the maximum.
std::uint32_t MidiMap::packMode (int kind, double min, double max, bool invert, bool pickup) noexcept
{
    const auto k = (std::uint32_t) juce::jlimit ((int) absolute, (int) fourteenBit, kind);
    return k
         | (invert ? 8u : 0u)
         | (pickup ? 16u : 0u)
         | ((std::uint32_t) quantiseEnd (min, 0.0) << 8)
         | ((std::uint32_t) quantiseEnd (max, 1.0) << 20);
}

MidiMap::Mode MidiMap::unpackMode (std::uint32_t word) noexcept
{
    Mode m;
    // A zero word means that no mode was stored, so it gives the defaults of Mode instead of a
    // range from 0 to 0.
    if (word == 0)
        return m;
    // Three bits can hold kinds up to 7, so a larger value than the last known kind is capped
    // here.
    m.kind = juce::jmin ((int) (word & 7u), (int) fourteenBit);
    m.invert = (word & 8u) != 0;
    m.pickup = (word & 16u) != 0;
    m.min = (float) ((word >> 8) & 0xFFFu) / 4095.0f;
    m.max = (float) (word >> 20) / 4095.0f;
    return m;
}

bool MidiMap::isTarget (int target) noexcept
{
    return (target >= 0 && target < kNumTargets) || (target >= kActionBase && target < kActionBase + kNumActions);
}

// Channel 2, number 7 gives 1 * 128 + 7 = 135, and readers undo it with i / 128 + 1 and i % 128.
// The channel is clamped but the number wraps, so 200 would become 72; storeLink clamps its
// numbers beforehand.
int MidiMap::controlIndex (int channel, int number) noexcept
{
    return (juce::jlimit (1, 16, channel) - 1) * 128 + (number & 127);
}

// Channel 2, number 5 gives 2 * 16384 + 5 + 1 = 32774. The added one has to be taken off again
// before channel and number are split, as linksOf does.
int MidiMap::nrpnKey (int channel, int number) noexcept
{
    return ((juce::jlimit (1, 16, channel) << 14) | juce::jlimit (0, 16383, number)) + 1;
}

// Code and mode word travel in one atomic value, so a reader cannot pair one link's target with
// another link's mode.
std::uint64_t MidiMap::packCc (int code, std::uint32_t word) noexcept
{
    return (std::uint64_t) (std::uint32_t) code | ((std::uint64_t) word << 32);
}

int MidiMap::ccCode (std::uint64_t entry) noexcept
{
    return (int) (std::uint32_t) (entry & 0xFFFFFFFFu);
}

std::uint32_t MidiMap::ccWord (std::uint64_t entry) noexcept
{
    return (std::uint32_t) (entry >> 32);
}

// Bits 5..7 of a mode word are always zero, so its 29 used bits, the 17-bit code and the
// 18-bit key (channel 1..16 and a 14-bit number) share one 64-bit word.
std::uint64_t MidiMap::packNrpn (int key, int code, std::uint32_t word) noexcept
{
    // Counting keys from the first valid one makes them fit 18 bits: channel 16, number 16383 is
    // key 278528, which leaves 262143, or 0x3FFFF. A key or code out of range returns 0, the empty
    // entry, which storeLink takes as a failure.
    const int k = key - kFirstNrpnKey;
    if (k < 0 || k > 0x3FFFF || code <= 0 || code > kMaxCode)
        return 0;
    // Closes the gap of bits 5 to 7, so 5 flag bits and 24 range bits sit side by side;
    // nrpnEntryWord opens it again.
    const std::uint64_t used = (word & 0x1Fu) | ((std::uint64_t) (word >> 8) << 5);
    return (std::uint64_t) code | ((std::uint64_t) k << 17) | (used << 35);
}

int MidiMap::nrpnEntryKey (std::uint64_t entry) noexcept
{
    // The code decides whether an entry is empty, because a stored key offset of 0 is valid and
    // stands for channel 1, number 0.
    return nrpnEntryCode (entry) == 0 ? 0 : (int) ((entry >> 17) & 0x3FFFFu) + kFirstNrpnKey;
}

int MidiMap::nrpnEntryCode (std::uint64_t entry) noexcept
{
    return (int) (entry & (std::uint64_t) kMaxCode);
}

std::uint32_t MidiMap::nrpnEntryWord (std::uint64_t entry) noexcept
{
    const auto used = (std::uint32_t) (entry >> 35);
    return (used & 0x1Fu) | ((used >> 5) << 8);
}

//==============================================================================
// Removal compares before it clears: an entry that changed since it was read (the other thread
// put another link there) is left alone.
void MidiMap::removeTarget (Layer& layer, int code) noexcept
{
    for (auto& slot : layer.cc)
    {
        auto e = slot.load();
        // A failed exchange reloads e, so the loop tests the code again and stops once the slot
        // holds another target. The weak form may also fail without a change, which the loop
        // absorbs.
        while (ccCode (e) == code && ! slot.compare_exchange_weak (e, 0)) {}
    }
    for (auto& slot : layer.notes)
    {
        auto e = slot.load();
        while (e == code && ! slot.compare_exchange_weak (e, 0)) {}
    }
    for (auto& n : layer.nrpn)
    {
        auto e = n.entry.load();
        while (e != 0 && nrpnEntryCode (e) == code && ! n.entry.compare_exchange_weak (e, 0)) {}
    }
}

// Clears slot by slot without comparing, so a link learned meanwhile can be wiped too. That is why
// forgetAll and unloadControllerMap call restoreLearned afterwards.
void MidiMap::clearLayer (Layer& layer) noexcept
{
    for (auto& slot : layer.cc)
        slot.exchange (0);
    for (auto& slot : layer.notes)
        slot.exchange (0);
    for (auto& n : layer.nrpn)
        n.entry.exchange (0);
}

int MidiMap::countLinks (const Layer& layer) noexcept
{
    int n = 0;
    for (const auto& e : layer.cc)
        if (ccCode (e.load()) > 0)
            ++n;
    for (const auto& e : layer.notes)
        if (e.load() > 0)
            ++n;
    for (const auto& e : layer.nrpn)
        if (nrpnEntryKey (e.entry.load()) > 0)
            ++n;
    return n;
}

// Replaces whatever the control held in this layer but leaves the target's other links alone;
// linkUser removes those itself. Notes have no room for a mode, so word is ignored for them.
// Returns false for an invalid target or an NRPN link that could not be placed.
bool MidiMap::storeLink (Layer& layer, Source source, int channel, int number, int target, std::uint32_t word) noexcept
{
    if (! isTarget (target))
        return false;
    // Codes are the target plus one, so target 0 is stored as 1 and stays distinct from an empty
    // slot.
    const int code = target + 1;

    if (source == Source::note)
    {
        layer.notes[(size_t) controlIndex (channel, juce::jlimit (0, 127, number))].exchange (code);
        return true;
    }
    if (source == Source::cc)
    {
        layer.cc[(size_t) controlIndex (channel, juce::jlimit (0, 127, number))].exchange (packCc (code, word));
        return true;
    }

    const int key = nrpnKey (channel, number);
    const auto entry = packNrpn (key, code, word);
    if (entry == 0)
        return false;

    // The entry of the same key, else the first free one. Each claim compares the whole entry it
    // read, so an entry the audio thread cleared in between is looked at again.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        int freeSlot = -1;
        std::uint64_t freeSeen = 0;
        bool retry = false;
        // The scan goes on past the first free slot, since the key may sit further along and
        // claiming the gap at once would store it twice.
        for (int s = 0; s < kNumNrpn && ! retry; ++s)
        {
            auto& slot = layer.nrpn[(size_t) s].entry;
            auto e = slot.load();
            if (nrpnEntryKey (e) == key)
            {
                if (slot.compare_exchange_strong (e, entry))
                    return true;
                // Another thread changed this entry after it was loaded, so the table is scanned
                // afresh. Four attempts bound the work, after which the link is reported as not
                // stored.
                retry = true;
            }
            else if (e == 0 && freeSlot < 0)
            {
                freeSlot = s;
                freeSeen = e;
            }
        }
        if (retry)
            continue;
        if (freeSlot < 0)
            return false;   // a full table drops the link
        if (layer.nrpn[(size_t) freeSlot].entry.compare_exchange_strong (freeSeen, entry))
            return true;
    }
    return false;
}

// The target is first removed from both layers, so the new link replaces its earlier ones instead
// of joining them.
bool MidiMap::linkUser (Source source, int channel, int number, int target) noexcept
{
    if (! isTarget (target))
        return false;
    const int code = target + 1;
    removeTarget (user, code);
    removeTarget (controller, code);

    const int i = controlIndex (channel, number);
    if (source == Source::note)
    {
        user.notes[(size_t) i].exchange (code);
        return true;
    }
    if (source == Source::cc)
    {
        user.cc[(size_t) i].exchange (packCc (code, kLearnedWord));
        controller.cc[(size_t) i].exchange (0);   // the controller map's link on this control gives way
        return true;
    }

    const bool stored = storeLink (user, Source::nrpn, channel, number, target, kLearnedWord);
    // The tables of both layers are counted only when the number was zero. The message thread's
    // edits recount it in full.
    if (stored && nrpnLinks.load() == 0)
        nrpnLinks.exchange (countNrpnLinks());
    return stored;
}

//==============================================================================
// A clear of the message thread may run while the audio thread learns, or between a learn and
// the tick that collects it. Either way the learned link is put back: if it landed during the
// operation, it is applied again (it removes the target's other links, as a learn does); if it
// landed before but is still waiting to be reported and is gone, it is restored.
void MidiMap::restoreLearned (std::uint64_t before)
{
    const auto now = lastLearn.load();
    if (now == 0)
        return;

    const int learnedCode = (int) (now & (std::uint64_t) kMaxCode);
    const int targetCode = (int) ((now >> 17) & (std::uint64_t) kMaxCode);
    const bool landedDuring = now != before;
    const bool pending = learned.load() == learnedCode;
    if (! landedDuring && ! pending)
        return;

    const bool isNote = (learnedCode & kNoteFlag) != 0;
    // The low 16 bits are the control index plus one: 136 gives index 135, which is channel 2,
    // number 7. The clamp keeps the index inside the tables even if those bits are zero.
    const int i = juce::jlimit (0, kNumControls - 1, (learnedCode & 0xFFFF) - 1);
    const bool inPlace = isNote ? user.notes[(size_t) i].load() == targetCode
                                : ccCode (user.cc[(size_t) i].load()) == targetCode;
    if (landedDuring || ! inPlace)
        linkUser (isNote ? Source::note : Source::cc, i / 128 + 1, i % 128, targetCode - 1);
}

// The order matters. The undo snapshot must precede the removal, and lastLearn must be read before
// it too, or a learn landing during the removal would look like an old one. Counting and saving
// come last so that they include a restored link.
void MidiMap::forget (int target)
{
    undoTree = toTree();
    const auto before = lastLearn.load();
    removeTarget (user, target + 1);
    removeTarget (controller, target + 1);
    restoreLearned (before);
    nrpnLinks.exchange (countNrpnLinks());
    saveDefault();
}

void MidiMap::forgetAll()
{
    undoTree = toTree();
    const auto before = lastLearn.load();
    clearLayer (user);
    clearLayer (controller);
    controllerMapName = {};
    restoreLearned (before);
    nrpnLinks.exchange (countNrpnLinks());
    saveDefault();
}

// The user layer is not cleared, so only links that came with the map go away.
void MidiMap::unloadControllerMap()
{
    undoTree = toTree();
    const auto before = lastLearn.load();
    clearLayer (controller);
    controllerMapName = {};
    restoreLearned (before);
    nrpnLinks.exchange (countNrpnLinks());
    saveDefault();
}

void MidiMap::undoLastChange()
{
    if (! undoTree.isValid())
        return;
    // The local handle keeps the reference-counted tree alive once undoTree is emptied, which
    // happens before fromTree runs.
    const auto tree = undoTree;
    undoTree = {};
    fromTree (tree, true);
}

int MidiMap::countNrpnLinks() const noexcept
{
    int n = 0;
    for (const auto* layer : { &user, &controller })
        for (const auto& e : layer->nrpn)
            if (nrpnEntryKey (e.entry.load()) > 0)
                ++n;
    return n;
}

std::vector<MidiMap::Link> MidiMap::getLinks() const
{
    return linksOf (user, controller);
}

// Lists the user's links before the map's, and within a layer CCs, then notes, then NRPNs. Slots
// are loaded one by one, so a learn during the walk may or may not appear.
std::vector<MidiMap::Link> MidiMap::linksOf (const Layer& users, const Layer& maps)
{
    std::vector<Link> links;
    for (const auto* layer : { &users, &maps })
    {
        const bool fromMap = layer == &maps;
        for (int i = 0; i < kNumControls; ++i)
        {
            const auto e = layer->cc[(size_t) i].load();   // target and word from one load
            if (ccCode (e) <= 0)
                continue;
            const auto m = unpackMode (ccWord (e));
            links.push_back ({ i / 128 + 1, i % 128, ccCode (e) - 1, Source::cc, m.kind, m.min, m.max,
                               m.invert, m.pickup, fromMap });
        }
        for (int i = 0; i < kNumControls; ++i)
        {
            const int code = layer->notes[(size_t) i].load();
            // Note entries store no mode, so a fixed kind of 0 and the full range are filled in.
            if (code > 0)
                links.push_back ({ i / 128 + 1, i % 128, code - 1, Source::note, 0, 0.0f, 1.0f, false, false, fromMap });
        }
        for (const auto& n : layer->nrpn)
        {
            const auto e = n.entry.load();
            const int key = nrpnEntryKey (e);
            if (key <= 0)
                continue;
            const auto m = unpackMode (nrpnEntryWord (e));
            // Key 32774 less one is 32773, which splits into channel 2 and number 5.
            links.push_back ({ (key - 1) >> 14, (key - 1) & 0x3FFF, nrpnEntryCode (e) - 1, Source::nrpn, m.kind,
                               m.min, m.max, m.invert, m.pickup, fromMap });
        }
    }
    return links;
}

//==============================================================================
juce::String MidiMap::describeControl (const Link& link)
{
    const auto channelPart = "  ch " + juce::String (link.channel);
    switch (link.source)
    {
        case Source::note:
            // The last argument sets the octave number of middle C, so note 60 reads as C3.
            return "NOTE " + juce::MidiMessage::getMidiNoteName (link.number, true, true, 3) + channelPart;
        case Source::nrpn:
            return "NRPN " + juce::String (link.number) + channelPart;
        case Source::cc:
            break;
    }
    juce::String suffix;
    // The range test relies on the relative modes being declared next to each other, from
    // relativeTwos to relativeSignBit.
    if (link.mode >= relativeTwos && link.mode <= relativeSignBit)
        suffix = "  ENDLESS";
    else if (link.mode == fourteenBit)
        suffix = "  14-BIT";
    return "CC " + juce::String (link.number) + channelPart + suffix;
}

juce::String MidiMap::actionName (int n)
{
    // The order must match the action numbers that buildJobs adds to kActionBase, for example 9
    // for REC and 11 for STOP. The job called PLAY is action 3, shown here as PLAY / STOP, and not
    // action 10.
    static constexpr const char* names[kNumActions] = {
        "RANDOM", "NEXT PRESET", "PREVIOUS PRESET", "PLAY / STOP", "PLAY A", "PLAY B", "PLAY C",
        "PLAY D", "PLAY SONG", "REC", "PLAY", "STOP", "UNDO", "REDO"
    };
    return n >= 0 && n < kNumActions ? juce::String (names[n]) : juce::String();
}

juce::String MidiMap::describeTarget (int target)
{
    if (target >= 0 && target < orvata::kNumParams)
        return orvata::getParamSpec (target).name.toUpperCase();
    // The letters follow the axis order of buildJobs, X first and W last, although the label in
    // front says WXYZ.
    if (target >= orvata::kNumParams && target < kNumTargets)
        return "WXYZ " + juce::String::charToString ("XYZW"[target - orvata::kNumParams]);
    if (target >= kActionBase)
        return actionName (target - kActionBase);
    return {};
}

//==============================================================================
std::uint32_t MidiMap::movedWord (float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    // The top bit is set so that a mark is never zero, which means not moved: 0.0 gives 0x80000000
    // and 0.5 gives 0xBF000000.
    return 0x80000000u | (bits & 0x7FFFFFFFu);   // normalised values have no sign; -0 reads as 0
}

bool MidiMap::isMoved (int target) const noexcept
{
    return target >= 0 && target < (int) moved.size() && moved[(size_t) target].load() != 0;
}

void MidiMap::notifyHost()
{
    for (size_t t = 0; t < moved.size(); ++t)
    {
        auto word = moved[t].load();
        if (word == 0)
            continue;
        if (auto* p = params[t])
        {
            // Its value is already in place: only the listeners are told, so a value the host
            // sets meanwhile is never overwritten from here.
            const float value = p->getValue();
            // A different value means the parameter was set again after this mark was loaded or
            // made, so nothing is sent for the outdated move.
            if (movedWord (value) == word)
            {
                const bool inProcessor = p->getParameterIndex() >= 0;   // only then is there a host to tell of a gesture
                if (inProcessor)
                    p->beginChangeGesture();
                p->sendValueChangedMessageToListeners (value);
                if (inProcessor)
                    p->endChangeGesture();
            }
        }
        // A move made since the load keeps its mark for the next call.
        moved[t].compare_exchange_strong (word, 0);
    }
}

//==============================================================================
void MidiMap::startLearn (int target)
{
    // An invalid target also ends a learn that is already waiting.
    if (! isTarget (target))
    {
        cancelLearn();
        return;
    }
    learnStartMs = juce::Time::getMillisecondCounter();
    arrivalsAtLearn = arrivals.load();
    keysAtLearn = keysWhileLearning.load();
    silenceHintShown = false;
    keyHintShown = false;
    learnTarget.exchange (target);   // last: the audio thread never sees a target before its stamps
}

void MidiMap::cancelLearn() noexcept
{
    learnTarget.exchange (-1);
}

bool MidiMap::takeLearned (Link& link) noexcept
{
    // Taking the code and zeroing it in one step means each learn is reported once.
    const int v = learned.exchange (0);
    if (v <= 0)
        return false;
    const bool isNote = (v & kNoteFlag) != 0;
    const int i = juce::jlimit (0, kNumControls - 1, (v & 0xFFFF) - 1);
    link = {};
    link.channel = i / 128 + 1;
    link.number = i % 128;
    link.source = isNote ? Source::note : Source::cc;
    // The target is looked up now instead of being carried in the code, so a link removed since
    // the learn gives target -1.
    link.target = (isNote ? user.notes[(size_t) i].load() : ccCode (user.cc[(size_t) i].load())) - 1;
    return true;
}

} // namespace varo
