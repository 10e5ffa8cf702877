#include "processor/VaroOrvataProcessor.h"

#include "pad/PadTemplates.h"
#include "processor/FiniteGuard.h"
#include "processor/GmDrumMap.h"
#include "processor/HostParameters.h"
#include "processor/OutputRouting.h"
#include "views/HistoryPanel.h"

#include <cmath>
#include <limits>

using namespace varo::orvata;

namespace
{
constexpr int kScratchBytes = 8192;
constexpr int kBassLane = 8;
constexpr int kBassChannel = 2;
constexpr float kBassAuditionVelocity = 0.85f;
constexpr double kBassAuditionSeconds = 0.25;

bool isMonoOrStereo (const juce::AudioChannelSet& set)
{
    return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
}

/** What the engine plays for a slot's value: one that is not finite (whatever let it into the
    parameter) is the slot's default, so that no gain or coefficient of the engine becomes one. */
float playable (int slotIndex, float value) noexcept
{
    return std::isfinite (value) ? value : getParamSpec (slotIndex).def;
}
} // namespace

//==============================================================================
juce::AudioProcessor::BusesProperties VaroOrvataProcessor::makeBuses()
{
    auto buses = BusesProperties().withOutput ("Main", juce::AudioChannelSet::stereo(), true);
    for (int lane = 1; lane <= kNumLaneBuses; ++lane)
        buses = buses.withOutput ("LANE " + juce::String (lane), juce::AudioChannelSet::stereo(), false);
    return buses;
}

VaroOrvataProcessor::VaroOrvataProcessor()
    : AudioProcessor (makeBuses()),
      parameters (*this, &undoManager, kStateType, createLayout())
{
    random.setSeedRandomly();

    for (auto& h : hits)
        h = Hit { 0, 0, 1.0f, 0.0f, -1, true };

    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& id = getParamSpec (i).id;
        slotParams[(size_t) i] = parameters.getParameter (id);
        slotValues[(size_t) i] = parameters.getRawParameterValue (id);
    }
    state = defaultState();
    for (auto& a : auditions)
        a.store (0.0f);

    std::vector<juce::RangedAudioParameter*> stepped;
    for (int i = 0; i < kNumParams; ++i)
        if ((getParamSpec (i).type == kToggle || getParamSpec (i).type == kChoice) && slotParams[(size_t) i] != nullptr)
            stepped.push_back (slotParams[(size_t) i]);
    steppedReport = std::make_unique<varo::orvata::SteppedValueReport> (std::move (stepped));

    // The pad may move every real-valued slot but the tempo.
    varo::pad::Engine::Setup setup;
    std::vector<int> padSlots;
    for (int i = 0; i < kNumParams; ++i)
        if (getParamSpec (i).type == kReal && i != slot::tempo && slotParams[(size_t) i] != nullptr)
        {
            setup.targets.push_back (slotParams[(size_t) i]);
            padSlots.push_back (i);
        }
    setup.groupOf = [padSlots] (int position) { return padGroupName (padSlots, position); };
    setup.factoryTemplates = varo::pad::padTemplates();
    setup.userTemplatesFile = getUserPresetFolder().getParentDirectory().getChildFile ("Pad Templates.xml");
    setup.randomTargets = true;
    setup.prefix = "pad";
    pad = std::make_unique<varo::pad::Engine> (parameters, std::move (setup));
    pad->ensureSetup();
    parameters.state.addListener (pad.get());
    pad->startTimer (16);

    std::vector<juce::RangedAudioParameter*> targetList (slotParams.begin(), slotParams.end());
    for (int a = 0; a < 4; ++a)
        targetList.push_back (pad->axisParameter (a));
    midiMap = std::make_unique<varo::MidiMap> (std::move (targetList), getName());
    midiMap->writeProductDescription();   // only when missing or changed; silent on failure
    removeStaleFiles();
    finiteGuard = std::make_unique<varo::orvata::FiniteGuard> (getParameters());
    publishState();

    startTimer (100);
}

VaroOrvataProcessor::~VaroOrvataProcessor()
{
    // A host may destroy the instrument on a thread of its own while the message thread runs the
    // timers of its parts (an LV2 host always does: the framework gives the plug-in a message
    // thread of its own). A timer stopped from another thread may still be inside its callback,
    // which would then go on in a part already freed. So the message thread waits from here
    // until the last member, the lock, is gone; nothing is waited for on the message thread
    // itself, nor once its loop has ended (nothing runs then).
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        teardownLock.tryEnter();
    stopTimer();
    // Members go in reverse order: the pad before the map, both before the parameter tree.
}

juce::AudioProcessorValueTreeState::ParameterLayout VaroOrvataProcessor::createLayout()
{
    return makeParameterLayout();
}

juce::File VaroOrvataProcessor::getUserPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Kestrun")
        .getChildFile ("VARO ORVATA")
        .getChildFile ("Presets");
}

//==============================================================================
bool VaroOrvataProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    if (! layout.inputBuses.isEmpty() && ! layout.inputBuses.getReference (0).isDisabled())
        return false;
    if (layout.outputBuses.isEmpty() || ! isMonoOrStereo (layout.outputBuses.getReference (0)))
        return false;
    for (int b = 1; b < layout.outputBuses.size(); ++b)
    {
        const auto& set = layout.outputBuses.getReference (b);
        if (! set.isDisabled() && ! isMonoOrStereo (set))
            return false;
    }
    return true;
}

//==============================================================================
void VaroOrvataProcessor::timerCallback()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr || ! mm->isThisTheMessageThread())
        return;
    runMidi();
    recordTick();
    steppedReport->report();
    publishIfChanged();
}

//==============================================================================
void VaroOrvataProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    midiScratch.ensureSize (kScratchBytes); // grows only when it holds less
    preparePieces (maximumExpectedSamplesPerBlock);

    for (int i = 0; i < kNumParams; ++i)
        state[(size_t) i] = playable (i, valueOf (i));

    engine.prepare (sampleRate > 0.0 ? sampleRate : 48000.0);
    heldBassNote = -1;
    setLatencySamples (0);
}

float VaroOrvataProcessor::valueOf (int slotIndex) const noexcept
{
    const auto* v = slotValues[(size_t) juce::jlimit (0, kNumParams - 1, slotIndex)];
    return v != nullptr ? v->load (std::memory_order_relaxed) : getParamSpec (slotIndex).def;
}

void VaroOrvataProcessor::filterMidi (juce::MidiBuffer& midi) noexcept
{
    const int ch = channel.load (std::memory_order_relaxed);
    const bool pc = programChange.load (std::memory_order_relaxed);
    if (ch == 0 && pc)
        return;

    midiScratch.clear();
    for (const auto event : midi)
    {
        if (event.numBytes < 1)
            continue;
        const int status = event.data[0];
        if (status < 0xf0)
        {
            if (ch != 0 && (status & 0x0f) + 1 != ch)
                continue;
            if (! pc && (status & 0xf0) == 0xc0)
                continue;
        }
        midiScratch.addEvent (event.data, event.numBytes, event.samplePosition);
    }

    // Copied back rather than swapped: the host's buffer already holds at least this much, so
    // neither buffer ever has to grow on this thread.
    midi.clear();
    for (const auto event : midiScratch)
        midi.addEvent (event.data, event.numBytes, event.samplePosition);
}

Transport VaroOrvataProcessor::readTransport() noexcept
{
    Transport t;
    t.hostSync = wrapperType != wrapperType_Standalone;
    t.playing = false;
    t.bpm = 120.0;
    t.ppqPosition = 0.0;
    t.beatsPerBar = 4;

    bool hasPosition = false;
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
        {
            if (const auto bpm = position->getBpm())
                t.bpm = *bpm;
            if (const auto ppq = position->getPpqPosition())
            {
                t.ppqPosition = *ppq;
                hasPosition = true;
            }
            if (const auto signature = position->getTimeSignature())
                t.beatsPerBar = juce::jmax (1, signature->numerator);
            t.playing = position->getIsPlaying();
            if (const auto loop = position->getLoopPoints(); loop.hasValue() && position->getIsLooping())
            {
                t.looping = true;
                t.loopStart = loop->ppqStart;
                t.loopEnd = loop->ppqEnd;
            }
        }

    if (t.hostSync && ! hasPosition)
        t.playing = false;
    if (! t.hostSync)
    {
        t.bpm = state[slot::tempo];
        t.playing = standalonePlaying.load (std::memory_order_relaxed);
    }

    pad->hostTempo.store (t.bpm > 1.0 ? t.bpm : 120.0, std::memory_order_relaxed);
    pad->hostPosition.store (t.ppqPosition, std::memory_order_relaxed);
    pad->hostPlaying.store (t.hostSync && hasPosition && t.playing, std::memory_order_relaxed);
    return t;
}

int VaroOrvataProcessor::addMidiHits (const juce::MidiBuffer& midi, int numSamples, int n) noexcept
{
    const int last = juce::jmax (1, numSamples) - 1;
    const bool bassOn = isOn (state[slot::bassOn]);

    for (const auto event : midi)
    {
        if (n >= kMaxHits)
            break;
        if (event.numBytes < 3)
            continue;
        const int status = event.data[0];
        const int kind = status & 0xf0;
        const int note = event.data[1] & 0x7f;
        const int velocity = event.data[2] & 0x7f;
        const bool noteOn = kind == 0x90 && velocity > 0;
        const bool noteOff = kind == 0x80 || (kind == 0x90 && velocity == 0);
        const int offset = juce::jlimit (0, last, event.samplePosition);

        if (status < 0xf0 && (status & 0x0f) + 1 == kBassChannel && bassOn && (noteOn || noteOff))
        {
            const float v = noteOn ? juce::jmax ((float) velocity / 127.0f, 0.01f) : 0.0f;
            hits[(size_t) n++] = Hit { offset, kBassLane, v, (float) note, -1, false };
            if (noteOn)
                heldBassNote = note;
            else if (note == heldBassNote)
                heldBassNote = -1;
            continue;
        }

        // All notes off (123) and all sound off (120), which hosts send when they stop: the held
        // bass note is released, and all sound off also stops every voice, with its declick.
        if (const int controller = event.data[1] & 0x7f; kind == 0xb0 && (controller == 120 || controller == 123))
        {
            if (heldBassNote >= 0)
            {
                hits[(size_t) n++] = Hit { offset, kBassLane, 0.0f, (float) heldBassNote, -1, false };
                heldBassNote = -1;
            }
            if (controller == 120 && n < kMaxHits)
                hits[(size_t) n++] = Hit { offset, kSilenceLane, 0.0f, 0.0f, 0, false };
            continue;
        }

        if (! noteOn)
            continue;
        const auto drum = gmDrumMap (note);
        if (drum.mapped)
            hits[(size_t) n++] = Hit { offset, drum.lane, (float) velocity / 127.0f, drum.pitch, 1, true };
    }
    return n;
}

int VaroOrvataProcessor::addAuditions (int n) noexcept
{
    for (int lane = 0; lane < 8; ++lane)
    {
        const float v = auditions[(size_t) lane].exchange (0.0f);
        // Requests are consumed even when the list is full; a value that is not a number or
        // not finite is no velocity and is dropped.
        if (v == 0.0f || ! std::isfinite (v) || n >= kMaxHits)
            continue;
        hits[(size_t) n++] = Hit { 0, lane, juce::jmin (1.0f, std::abs (v)), 0.0f, 1, true };
    }

    const int note = bassAudition.exchange (-1);
    if (note >= 0 && n < kMaxHits)
    {
        // Before the host has given a rate, the engine's own rate sets the gate: a length of 0
        // would hold the note for ever.
        const double rate = getSampleRate() > 0.0 ? getSampleRate() : engine.getSampleRate();
        const int length = cutInt (kBassAuditionSeconds * rate, 1, std::numeric_limits<int>::max());
        hits[(size_t) n++] = Hit { 0, kBassLane, kBassAuditionVelocity, (float) juce::jmin (note, 127), length, false };
    }
    return n;
}

void VaroOrvataProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (processInPieces (buffer, midi))
        return;

    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();

    for (int i = 0; i < kNumParams; ++i)
        state[(size_t) i] = playable (i, valueOf (i));

    filterMidi (midi);
    midiMap->process (midi);
    // What a MIDI link moved sounds in this block; the tree's copy follows at the next tick.
    for (int i = 0; i < kNumParams; ++i)
        if (auto* p = slotParams[(size_t) i]; p != nullptr && midiMap->isMoved (i))
            state[(size_t) i] = playable (i, p->convertFrom0to1 (p->getValue()));
    const Transport transport = readTransport();

    int n = 0;
    // A held bass note whose note-off can no longer reach the bass would sound for ever.
    const int ch = channel.load (std::memory_order_relaxed);
    if (heldBassNote >= 0 && (! isOn (state[slot::bassOn]) || (ch != 0 && ch != kBassChannel)))
    {
        hits[(size_t) n++] = Hit { 0, kBassLane, 0.0f, (float) heldBassNote, -1, false };
        heldBassNote = -1;
    }
    n = addMidiHits (midi, numSamples, n);
    n = addAuditions (n);

    varo::multiout::buildTargets (*this, buffer, ownOutputs.load (std::memory_order_relaxed), targets);

    // The engine writes the main bus through a view of its channels; lane buses only through
    // the targets.
    constexpr int kMaxMainChannels = 2;
    float* mainChannels[kMaxMainChannels] = {};
    const int mainCount = juce::jlimit (0, juce::jmin (kMaxMainChannels, buffer.getNumChannels()), getChannelCountOfBus (false, 0));
    for (int c = 0; c < mainCount; ++c)
        mainChannels[c] = buffer.getWritePointer (c);
    juce::AudioBuffer<float> mainBus (mainChannels, mainCount, numSamples);

    engine.process (state, mainBus, transport, hits.data(), n, &targets);
    midi.clear();
}

//==============================================================================
void VaroOrvataProcessor::auditionLane (int lane, float velocity) noexcept
{
    if (! std::isfinite (velocity))
        return;
    auditions[(size_t) juce::jlimit (0, 7, lane)].exchange (juce::jlimit (-1.0f, 1.0f, velocity));
}

void VaroOrvataProcessor::auditionBass (int note) noexcept
{
    bassAudition.exchange (juce::jlimit (0, 127, note));
}

// Programs, shown names and host state: ProcessorPrograms.cpp and ProcessorState.cpp.

//==============================================================================
void VaroOrvataProcessor::writeSlot (int slotIndex, float value)
{
    auto* p = slotParams[(size_t) slotIndex];
    if (p == nullptr)
        return;
    p->beginChangeGesture();
    p->setValueNotifyingHost (p->convertTo0to1 (value));
    p->endChangeGesture();
}

void VaroOrvataProcessor::flushToTree()
{
    // The tree otherwise takes parameter changes on its own timer, whose period adapts; a copy
    // brings them into the open undo transaction now.
    (void) parameters.copyState();
}

void VaroOrvataProcessor::setValues (const State& values, const juce::String& name)
{
    midiMap->notifyHost();   // compared with the live values below: MIDI moves included
    undoManager.beginNewTransaction (name);

    State current {};
    for (int i = 0; i < kNumParams; ++i)
        current[(size_t) i] = valueOf (i);

    for (int i = 0; i < kNumParams; ++i)
        if (std::abs (values[(size_t) i] - current[(size_t) i]) > 1.0e-6f)
            writeSlot (i, values[(size_t) i]);

    flushToTree();
    midiMap->generation.fetch_add (1);
}

int VaroOrvataProcessor::getStep (int lane, int pattern, int step) const
{
    const int s = stepsSlot (juce::jlimit (0, 7, lane), juce::jlimit (0, 7, pattern));
    const int bit = 1 << juce::jlimit (0, 15, step);
    if ((maskOf (valueOf (s)) & bit) == 0)
        return 0;
    return (maskOf (valueOf (s + 1)) & bit) != 0 ? 2 : 1;
}

void VaroOrvataProcessor::paintStep (int lane, int pattern, int step, int level)
{
    const int s = stepsSlot (juce::jlimit (0, 7, lane), juce::jlimit (0, 7, pattern));
    const int bit = 1 << juce::jlimit (0, 15, step);
    int steps = maskOf (valueOf (s));
    int accents = maskOf (valueOf (s + 1));
    steps = level > 0 ? (steps | bit) : (steps & ~bit);
    accents = level > 1 ? (accents | bit) : (accents & ~bit);

    const float next[] = { (float) steps, (float) accents };
    for (int k = 0; k < 2; ++k)
        if (std::abs (next[k] - valueOf (s + k)) > 0.5f)
            writeSlot (s + k, next[k]);
    flushToTree();
}

void VaroOrvataProcessor::paintBass (int pattern, int step, int level, int note, bool slide)
{
    const int b = bassSlot (juce::jlimit (0, 7, pattern));
    const int st = juce::jlimit (0, 15, step);
    const int bit = 1 << st;

    float next[7];
    for (int k = 0; k < 7; ++k)
        next[k] = valueOf (b + k);

    int steps = maskOf (next[kBassSteps]);
    int accents = maskOf (next[kBassAccents]);
    int slides = maskOf (next[kBassSlides]);
    steps = level > 0 ? (steps | bit) : (steps & ~bit);
    accents = level > 1 ? (accents | bit) : (accents & ~bit);
    slides = slide ? (slides | bit) : (slides & ~bit);

    const int word = kBassNotes + st / 4;
    const int shift = 5 * (st % 4);
    int notes = nearestInt (next[word], 0, 0xfffff);
    notes = (notes & ~(0x1f << shift)) | (juce::jlimit (0, 24, note) << shift);

    next[kBassSteps] = (float) steps;
    next[kBassAccents] = (float) accents;
    next[kBassSlides] = (float) slides;
    next[word] = (float) notes;

    for (int k = 0; k < 7; ++k)
        if (std::abs (next[k] - valueOf (b + k)) > 0.5f)
            writeSlot (b + k, next[k]);
    flushToTree();
}

void VaroOrvataProcessor::setSongLength (int length)
{
    const int n = juce::jlimit (1, kNumSongSlots, length);
    undoManager.beginNewTransaction (ui::HistoryPanel::name ("SONG  " + juce::String (n) + (n == 1 ? " SLOT" : " SLOTS")));
    writeSlot (slot::songLength, (float) n);
    flushToTree();
}

bool VaroOrvataProcessor::setOwnOutputs (int mask, const juce::String& name)
{
    const int next = mask & 0xff;
    const int current = ownOutputs.load() & 0xff;
    if (next == current)
        return false;
    undoManager.beginNewTransaction (name);
    undoManager.perform (new varo::multiout::RouteStep (&ownOutputs, (juce::uint8) current, (juce::uint8) next));
    return true;
}
