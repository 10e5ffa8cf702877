#include "engine/Engine.h"

#include "engine/dsp/Fall.h"
#include "engine/dsp/Isa.h"
#include "houses/mavessa/MavessaParams.h"
#include "houses/mavessa/MavessaVoicings.h"
#include "houses/quelimar/QuelimarParams.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "houses/yemba/YembaParams.h"
#include "houses/yemba/YembaVoicings.h"
#include "houses/zuntar/ZuntarParams.h"
#include "houses/zuntar/ZuntarVoicings.h"
#include "model/Catalogue.h"
#include "model/SoundMapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace varo::orvata
{
namespace
{
constexpr float kSqrt2 = 1.41421354f;
constexpr float kQuarterPi = 0.785398163f;
constexpr float kHalfPi = 1.57079633f;
constexpr int kBassFirst = 302;       // product slots of the bass line ...
constexpr int kBassCount = 69;
constexpr int kQuelimarBassFirst = 262; // ... and where the QUELIMAR bank reads them

template <typename HouseState>
void fillDefaults (HouseState& state, const ParamSpec& (*spec) (int))
{
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = spec ((int) i).def;
}

/** The equal-power pan law scaled so the centre keeps the level: both gains equal the level
    there, and a hard pan gives the one side sqrt 2 times the level. */
void panGains (float level, float pan, float& left, float& right) noexcept
{
    const float angle = pan < -1.0f ? 0.0f : (pan > 1.0f ? kHalfPi : (pan + 1.0f) * kQuarterPi);
    left = std::cos (angle) * level * kSqrt2;
    right = std::sin (angle) * level * kSqrt2;
}

/** One step of a gain's glide toward its target, landing on it once close. A gain that is not
    a number (it glided toward a target that was not finite) lands on it at once: it would stay
    so for as long as its voice rings. */
void glide (float& value, float target, float step) noexcept
{
    if (value != target)
    {
        value += (target - value) * step;
        if (! (std::abs (target - value) >= 0.00001f))
            value = target;
    }
}

int houseOfSound (const State& state, int lane) noexcept
{
    return nearestInt (state[(size_t) soundSlot (lane)], 0, kNumSounds - 1) / 8;
}
} // namespace

Engine::Engine()
{
    // Everything the audio thread reads is built here, not on its first use there.
    (void) getParamSpec (0);
    yemba::buildTablesAhead();
    zuntar::buildTablesAhead();
    mavessa::buildTablesAhead();
    quelimar::buildTablesAhead();

    fillDefaults (yembaHouse, &yemba::getParamSpec);
    fillDefaults (zuntarHouse, &zuntar::getParamSpec);
    fillDefaults (mavessaHouse, &mavessa::getParamSpec);
    fillDefaults (quelimarHouse, &quelimar::getParamSpec);

    yembaVoices.reset();
    zuntarVoices.reset();
    mavessaVoices.reset();
    quelimarVoices.reset();
}

void Engine::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    banksLeft.known = false;

    yembaVoices.sampleRate = sampleRate;
    zuntarVoices.sampleRate = sampleRate;
    mavessaVoices.sampleRate = sampleRate;
    quelimarVoices.sampleRate = sampleRate;
    yembaVoices.reset();
    zuntarVoices.reset();
    mavessaVoices.reset();
    quelimarVoices.reset();

    mainBus.prepare (sampleRate);
    const float coefficient = 1.0f - std::exp (-1.0f / (0.004f * (float) sampleRate));
    for (auto& g : gates)
        g.coefficient = coefficient;

    clearLanesAndBus();
    seq.restart();
    events.clear();
}

void Engine::clearLanesAndBus() noexcept
{
    for (auto& l : lanes)
    {
        const int hits = l.hits;
        l = LaneRecord {};
        l.hits = hits;
    }
    mainBus.clear();
    bassPan[0] = bassPan[1] = 0.0f;
}

unsigned Engine::banksSounding (int lane, unsigned among) const noexcept
{
    unsigned banks = 0;
    if ((among & 1u) != 0 && ! yembaVoices.silent (lane)) banks |= 1u;
    if ((among & 2u) != 0 && ! zuntarVoices.silent (lane)) banks |= 2u;
    if ((among & 4u) != 0 && ! mavessaVoices.silent (lane)) banks |= 4u;
    if ((among & 8u) != 0 && ! quelimarVoices.silent (lane)) banks |= 8u;
    if (testVoice != nullptr && testVoice->sounding (lane)) banks |= 16u;
    return banks;
}

void Engine::setUpGates (const State& state) noexcept
{
    laneGates.anySolo = false;
    for (int l = 0; l < 8; ++l)
        laneGates.anySolo = laneGates.anySolo || isOn (state[(size_t) soloSlot (l)]);
    // Any solo overrides every mute: exactly the soloed lanes are open.
    for (int l = 0; l < 8; ++l)
    {
        laneGates.open[l] = laneGates.anySolo ? isOn (state[(size_t) soloSlot (l)])
                                              : ! isOn (state[(size_t) laneSlot (l, kMute)]);
        gateTarget[l] = laneGates.open[l] ? 1.0f : 0.0f;
    }
}

void Engine::setUpLanes (const State& state) noexcept
{
    for (int l = 0; l < 8; ++l)
    {
        // A lane whose slots hold what they held at the last block has its house state set.
        LaneInputs in;
        in.slots[0] = state[(size_t) soundSlot (l)];
        in.slots[1] = state[(size_t) boxSlot (l)];
        for (int k = 0; k < kNumVoiceKnobs; ++k)
            in.slots[2 + k] = state[(size_t) laneSlot (l, k)];
        if (laneInputs[l].known && std::memcmp (in.slots, laneInputs[l].slots, sizeof in.slots) == 0)
            continue;
        laneInputs[l] = in;
        laneInputs[l].known = true;

        const int sound = nearestInt (state[(size_t) soundSlot (l)], 0, kNumSounds - 1);
        const int house = sound / 8;
        const int drum = sound % 8;
        laneHouse[l] = house;
        laneDrum[l] = drum;

        int box = nearestInt (state[(size_t) boxSlot (l)], 0, kNumBoxes - 1);
        if (houseOfBox (box) != house)
            box = kHouseHomeBox[house];
        const float boxInHouse = (float) (box - kHouseFirstBox[house]);

        float knobs[kNumVoiceKnobs];
        for (int k = 0; k < kNumVoiceKnobs; ++k)
            knobs[k] = soundValue (l, house, drum, k, state[(size_t) laneSlot (l, k)]);

        auto write = [&] (auto& houseState, int knobBase, int boxAt) noexcept {
            for (int k = 0; k < kNumVoiceKnobs; ++k)
                houseState[(size_t) (knobBase + k)] = knobs[k];
            houseState[(size_t) boxAt] = boxInHouse;
        };
        switch (house)
        {
            case 0: write (yembaHouse, 8 + 13 * l, 182 + l); break;
            case 1: write (zuntarHouse, 41 + 17 * l, 181 + l); break;
            case 2: write (mavessaHouse, 10 + 26 * l, 19 + 26 * l); break;
            default: write (quelimarHouse, 10 + 26 * l, 19 + 26 * l); break;
        }
    }
}

void Engine::sortLanes() noexcept
{
    // Stable: lanes with the same drum keep their lane order.
    for (int l = 0; l < 8; ++l)
        laneOrder[l] = l;
    for (int i = 1; i < 8; ++i)
    {
        const int lane = laneOrder[i];
        int j = i - 1;
        while (j >= 0 && laneDrum[laneOrder[j]] > laneDrum[lane])
        {
            laneOrder[j + 1] = laneOrder[j];
            --j;
        }
        laneOrder[j + 1] = lane;
    }
    for (int r = 0; r < 8; ++r)
        laneRank[laneOrder[r]] = r;
}

unsigned Engine::switchDrums() noexcept
{
    // Only the bank of the lane's current house is looked at: a voice left behind in another
    // house rings out by itself.
    unsigned switched = 0;
    auto apply = [&switched] (auto& bank, int lane, int drum) noexcept {
        if (bank.drum[(size_t) lane] != drum)
        {
            bank.cut (lane);
            bank.drum[(size_t) lane] = drum;
            switched |= 1u << lane;
        }
    };
    for (int l = 0; l < 8; ++l)
    {
        switch (laneHouse[l])
        {
            case 0: apply (yembaVoices, l, laneDrum[l]); break;
            case 1: apply (zuntarVoices, l, laneDrum[l]); break;
            case 2: apply (mavessaVoices, l, laneDrum[l]); break;
            default: apply (quelimarVoices, l, laneDrum[l]); break;
        }
    }
    return switched;
}

void Engine::appendHits (const Hit* hits, int hitCount, int n) noexcept
{
    if (hits == nullptr || hitCount <= 0)
        return;
    // Legato is decided once, before any event of the block sounds.
    const bool bassHeld = quelimarVoices.bass.holdsNote();
    for (int i = 0; i < hitCount && ! events.full(); ++i)
    {
        const Hit& h = hits[i];
        if (h.lane < 0 || (h.lane > EventList::kBassLane && h.lane != kSilenceLane))
            continue;
        Event e;
        e.offset = std::clamp (h.sampleOffset, 0, n - 1);
        e.lane = h.lane;
        e.velocity = h.velocity;
        e.pitch = h.pitch;
        if (h.lane == EventList::kBassLane)
        {
            e.length = h.velocity > 0.0f ? (h.length > 0 ? h.length : -1) : 0;
            e.legato = bassHeld;
        }
        events.add (e);
    }
}

void Engine::beginBlock (const State& state) noexcept
{
    mainBus.beginBlock (state, sampleRate);
    // The gains are worked out again only when a level or a pan moves.
    const auto targets = [] (PanFor& p, float level, float pan, float& left, float& right) noexcept {
        if (level != p.level || pan != p.pan)
        {
            p.level = level;
            p.pan = pan;
            panGains (level, pan, p.left, p.right);
        }
        left = p.left;
        right = p.right;
    };
    for (int l = 0; l < 8; ++l)
        targets (panFor[l], state[(size_t) laneSlot (l, kLevel)], state[(size_t) laneSlot (l, kPan)],
                 lanes[l].targetLeft, lanes[l].targetRight);

    const float bassGain = quelimar::BassVoice::gain (quelimarHouse);
    targets (panFor[8], bassGain, state[slot::bassPan], bassTarget[0], bassTarget[1]);
    if (! quelimarVoices.bass.active)
    {
        bassPan[0] = bassTarget[0];
        bassPan[1] = bassTarget[1];
    }
}

void Engine::trigger (const State& state, int lane, float velocity, float pitch) noexcept
{
    banksLeft.known = false;
    if (lane < 0 || lane > 7)
        return;
    const float v = std::isnan (velocity) ? 0.0f : std::clamp (velocity, 0.0f, 1.0f);

    float sounding = 0.0f;
    switch (houseOfSound (state, lane))
    {
        case 0: sounding = yembaVoices.trigger (yembaHouse, lane, v, pitch); break;
        case 1: sounding = zuntarVoices.trigger (zuntarHouse, lane, v, pitch); break;
        case 2: sounding = mavessaVoices.trigger (mavessaHouse, lane, v, pitch); break;
        default: sounding = quelimarVoices.trigger (quelimarHouse, lane, v, pitch); break;
    }

    // The closed-hat lane chokes the open-hat lane in every house, whatever drums they play.
    if (lane == 5)
    {
        if (yembaVoices.voices[6].active) yembaVoices.voices[6].choked = true;
        if (zuntarVoices.voices[6].active) zuntarVoices.voices[6].choked = true;
        if (mavessaVoices.voices[6].active) mavessaVoices.voices[6].choked = true;
        if (quelimarVoices.voices[6].active) quelimarVoices.voices[6].choked = true;
    }

    lanes[lane].flash = v;
    ++lanes[lane].hits;
    scopes[lane].start (sounding, v, sampleRate);
}

void Engine::renderBanks (int m) noexcept
{
    if (dsp::isa::wide)
        renderBanksWide (m);
    else
        renderBanksPlain (m);
}

VARO_PLAIN void Engine::renderBanksPlain (int m) noexcept { renderVoices (m); }

VARO_WIDE void Engine::renderBanksWide (int m) noexcept { renderVoices (m); }

void Engine::renderVoices (int m) noexcept
{
    // Only the live lanes' samples are read (up to liveFor). A live lane's samples are set to
    // zero only before the first of its banks that adds into them; renderChunk writes them.
    for (int l = 0; l < 8; ++l)
        chunk.liveFor[l] = 0;
    unsigned fresh = 0;
    unsigned anyBank = 0; // the banks that sound in some live lane
    for (unsigned live = quiet.live; live != 0; live &= live - 1)
    {
        const int l = laneOrder[__builtin_ctz (live)];
        fresh |= 1u << l;
        anyBank |= quiet.banks[l];
    }
    const auto clear = [this, m, &fresh] (int l) noexcept {
        if ((fresh & (1u << l)) != 0)
            std::fill_n (chunk.lane[l], m, 0.0f);
        fresh &= ~(1u << l);
    };

    // The live lanes in which a bank sounds, in lane order.
    const auto soundingIn = [this] (unsigned bit, int* sounding) noexcept {
        int count = 0;
        for (unsigned live = quiet.live; live != 0; live &= live - 1)
        {
            const int l = laneOrder[__builtin_ctz (live)];
            if ((quiet.banks[l] & bit) != 0)
                sounding[count++] = l;
        }
        return count;
    };
    // One bank at a time: a bank's voices draw its noise in lane order, sample by sample. A
    // voice that falls silent stays silent to the chunk's end (nothing strikes inside a chunk),
    // and its bank's bit of the lane goes.
    auto run = [this, m, &soundingIn, &clear] (auto& bank, unsigned bit) noexcept {
        int sounding[8];
        int count = soundingIn (bit, sounding);
        for (int k = 0; k < count; ++k)
            clear (sounding[k]);
        for (int j = 0; j < m && count > 0; ++j)
        {
            int kept = 0;
            for (int k = 0; k < count; ++k)
            {
                const int l = sounding[k];
                chunk.lane[l][j] += bank.render (l);
                if (! bank.silent (l))
                {
                    sounding[kept++] = l;
                }
                else
                {
                    chunk.liveFor[l] = std::max (chunk.liveFor[l], j + 1);
                    quiet.banks[l] &= ~bit;
                }
            }
            count = kept;
        }
        for (int k = 0; k < count; ++k)
            chunk.liveFor[sounding[k]] = m;
    };
    // While each of a bank's voices draws a fixed number of noise values a sample, the bank
    // renders voice by voice, to the same samples and the same noise.
    auto runChunked = [this, m, &soundingIn, &run, &fresh, anyBank] (auto& bank, unsigned bit) noexcept {
        static_assert (std::remove_reference_t<decltype (bank.scratch)>::kMaxChunk >= kChunk);
        if ((anyBank & bit) == 0)
            return;
        int sounding[8];
        const int count = soundingIn (bit, sounding);
        if (count == 0)
            return;
        for (int k = 0; k < count; ++k)
            if (! bank.drawsAlike (sounding[k]))
            {
                run (bank, bit);
                return;
            }
        float* out[8];
        for (int l = 0; l < 8; ++l)
            out[l] = chunk.lane[l];
        const unsigned still = dsp::renderChunk (bank, sounding, count, m, out, chunk.liveFor, fresh);
        for (int k = 0; k < count; ++k)
            if ((still & (1u << sounding[k])) == 0)
                quiet.banks[sounding[k]] &= ~bit;
    };
    runChunked (yembaVoices, 1u);
    runChunked (zuntarVoices, 2u);
    runChunked (mavessaVoices, 4u);
    runChunked (quelimarVoices, 8u);

    if (testVoice != nullptr)
        for (unsigned live = quiet.live; live != 0; live &= live - 1)
        {
            const int l = laneOrder[__builtin_ctz (live)];
            clear (l);
            for (int j = 0; j < m && testVoice->sounding (l); ++j)
            {
                chunk.lane[l][j] += testVoice->render (l);
                chunk.liveFor[l] = std::max (chunk.liveFor[l], j + 1);
            }
        }

    for (unsigned live = quiet.live; live != 0; live &= live - 1)
    {
        const int l = laneOrder[__builtin_ctz (live)];
        clear (l);
        // Each bank has cleared its bit where its voice fell silent.
        if (testVoice != nullptr)
            quiet.banks[l] = (quiet.banks[l] & ~16u) | (testVoice->sounding (l) ? 16u : 0u);
        if (quiet.banks[l] != 0)
            chunk.liveFor[l] = m;
    }
}

void Engine::mixLanes (int at, int m, const multiout::Targets* targets, float panStep, float meterFall) noexcept
{
    if (dsp::isa::wide)
        mixLanesWide (at, m, targets, panStep, meterFall);
    else
        mixLanesPlain (at, m, targets, panStep, meterFall);
}

VARO_PLAIN void Engine::mixLanesPlain (int at, int m, const multiout::Targets* targets, float panStep,
                                       float meterFall) noexcept
{
    mixLive (at, m, targets, panStep, meterFall);
}

VARO_WIDE void Engine::mixLanesWide (int at, int m, const multiout::Targets* targets, float panStep,
                                     float meterFall) noexcept
{
    mixLive (at, m, targets, panStep, meterFall);
}

void Engine::mixLive (int at, int m, const multiout::Targets* targets, float panStep, float meterFall) noexcept
{
    std::fill_n (mixLeft, m, 0.0f);
    std::fill_n (mixRight, m, 0.0f);
    for (unsigned live = quiet.live; live != 0; live &= live - 1)
    {
        const int r = __builtin_ctz (live);
        const int l = laneOrder[r];
        mixSamples (l, at, chunk.liveFor[l], targets, panStep, meterFall);
        if (chunk.liveFor[l] < m)
        {
            quiet.live &= ~(1u << r);
            quiet.from[l] = at + chunk.liveFor[l];
        }
    }
}

void Engine::mixSamples (int l, int at, int count, const multiout::Targets* targets, float panStep, float meterFall) noexcept
{
    LaneRecord& lr = lanes[l];
    Gate& g = gates[l];
    const float* in = chunk.lane[l];
    float* own = targets != nullptr ? targets->left (l) : nullptr;
    float* ownRight = own != nullptr ? targets->right (l) : nullptr;
    scopes[l].feed (in, count);

    if (own == nullptr && g.gain == gateTarget[l] && lr.panLeft == lr.targetLeft && lr.panRight == lr.targetRight)
    {
        // Gate and pan sit on their targets (the usual case): what the loop below would do
        // with constant gains. The mix and what the meter hears first, which the compiler can
        // take several samples at a time, then the meter, whose fall carries from sample to
        // sample.
        const float gain = g.gain, left = lr.panLeft, right = lr.panRight, both = left + right;
        float heard[kChunk];
        for (int j = 0; j < count; ++j)
        {
            const float s = in[j] * gain;
            mixLeft[j] += left * s;
            mixRight[j] += right * s;
            heard[j] = std::abs (s) * both * 0.5f;
        }
        float meter = lr.meter;
        int j = 0;
        for (; j + 4 <= count; j += 4) // four to a turn of the loop, whose own work is most of it
        {
            meter = std::max (meter * meterFall, heard[j]);
            meter = std::max (meter * meterFall, heard[j + 1]);
            meter = std::max (meter * meterFall, heard[j + 2]);
            meter = std::max (meter * meterFall, heard[j + 3]);
        }
        for (; j < count; ++j)
            meter = std::max (meter * meterFall, heard[j]);
        lr.meter = meter;
        return;
    }

    for (int j = 0; j < count; ++j)
    {
        glide (lr.panLeft, lr.targetLeft, panStep);
        glide (lr.panRight, lr.targetRight, panStep);

        float s = in[j];

        g.gain += (gateTarget[l] - g.gain) * g.coefficient;
        if (g.gain < 0.00001f)
            g.gain = 0.0f;
        else if (g.gain > 0.99999f)
            g.gain = 1.0f;
        s *= g.gain;

        lr.meter = std::max (lr.meter * meterFall, std::abs (s) * (lr.panLeft + lr.panRight) * 0.5f);

        // A sample that is not finite goes to the bus, whose test silences the block; it
        // never reaches a lane's own output.
        const int i = at + j;
        if (own != nullptr && std::isfinite (s))
        {
            if (ownRight != nullptr)
            {
                own[i] += lr.panLeft * s;
                ownRight[i] += lr.panRight * s;
            }
            else
            {
                own[i] += (lr.panLeft + lr.panRight) * s * 0.5f;
            }
        }
        else
        {
            mixLeft[j] += lr.panLeft * s;
            mixRight[j] += lr.panRight * s;
        }
    }
}

void Engine::catchUpLane (int lane, int sample) noexcept
{
    const int count = sample - quiet.from[lane];
    if (count <= 0)
        return;
    quiet.from[lane] = sample;
    LaneRecord& lr = lanes[lane];
    dsp::meterRest (lr.meter, count, mainBus.smoothing().c80);
    scopes[lane].feedSilence (count);
    gates[lane].gain = gateTarget[lane];
    lr.panLeft = lr.targetLeft;
    lr.panRight = lr.targetRight;
}

void Engine::catchUpBass (int sample) noexcept
{
    auto& bass = quelimarVoices.bass;
    const int count = sample - quiet.bassFrom;
    if (bass.active || count <= 0)
        return;
    quiet.bassFrom = sample;
    bass.rest (count, mainBus.smoothing().c80);
    bassPan[0] = bassTarget[0];
    bassPan[1] = bassTarget[1];
}

void Engine::dispatch (const State& state, const Event& e, int sample) noexcept
{
    if (e.lane == EventList::kBassLane)
    {
        catchUpBass (sample);
        quelimarVoices.bass.note (e.pitch, e.velocity, e.length, e.legato, quelimarVoices.sampleRate);
        return;
    }
    if (e.lane == kSilenceLane)
    {
        // Each sounding voice falls away over its declick tail, the bass over its gate's release.
        for (int l = 0; l < 8; ++l)
        {
            yembaVoices.cut (l);
            zuntarVoices.cut (l);
            mavessaVoices.cut (l);
            quelimarVoices.cut (l);
        }
        catchUpBass (sample);
        quelimarVoices.bass.release();
        return;
    }
    const unsigned bit = 1u << laneRank[e.lane];
    if ((quiet.live & bit) == 0)
        catchUpLane (e.lane, sample);
    trigger (state, e.lane, e.velocity, e.pitch);
    if (testVoice != nullptr)
        testVoice->started (e.lane, std::isnan (e.velocity) ? 0.0f : std::clamp (e.velocity, 0.0f, 1.0f), e.pitch, sample);
    // The pan does not glide across a hit.
    lanes[e.lane].panLeft = lanes[e.lane].targetLeft;
    lanes[e.lane].panRight = lanes[e.lane].targetRight;
    quiet.banks[e.lane] = banksSounding (e.lane, kAllBanks);
    if (quiet.banks[e.lane] != 0)
        quiet.live |= bit;
}

void Engine::process (const State& state, juce::AudioBuffer<float>& buffer, const Transport& transport,
                      const Hit* hits, int hitCount, const multiout::Targets* targets) noexcept
{
    const int n = buffer.getNumSamples();
    if (! buffer.hasBeenCleared())
        buffer.clear();
    if (n < 1)
        return;

    events.clear();
    // A block whose state is the last block's, bit for bit (the usual case), finds the gates,
    // the lanes' house slots, their order and the bass's slots as that block left them.
    const bool sameState = stateSeen && std::memcmp (state.data(), seenState.data(), sizeof (State)) == 0;
    if (! sameState)
    {
        setUpGates (state);
        std::copy_n (state.begin() + kBassFirst, kBassCount, quelimarHouse.begin() + kQuelimarBassFirst);
        setUpLanes (state);
        sortLanes();
        seenState = state;
        stateSeen = true;
    }
    // Which banks sound on each lane, as the last block left them (asked again after a
    // trigger from outside a block, a reset, or with a test voice): only a drum switch below
    // changes it.
    const bool banksKnown = banksLeft.known && testVoice == nullptr;
    unsigned sounding[8];
    for (int l = 0; l < 8; ++l)
    {
        sounding[l] = banksKnown ? banksLeft.banks[l] : banksSounding (l, kAllBanks);
        if (sounding[l] == 0)
            gates[l].gain = gateTarget[l];
    }

    // The drums the lanes' slots name are already in place after a block with the same state.
    const unsigned switched = sameState ? 0u : switchDrums();

    Sequencer::Block block;
    block.state = &state;
    block.transport = &transport;
    block.samples = n;
    block.sampleRate = sampleRate;
    block.gates = &laneGates;
    block.laneOrder = laneOrder;
    block.hits = hits;
    block.hitCount = hitCount;
    block.recordingArmed = recordingArmed.load (std::memory_order_relaxed);
    seq.run (block, events, ring);

    appendHits (hits, hitCount, n);
    events.sort (laneRank);
    beginBlock (state);

    const int channels = buffer.getNumChannels();
    float* outLeft = channels > 0 ? buffer.getWritePointer (0) : nullptr; // marks the buffer not clear
    float* outRight = channels > 1 ? buffer.getWritePointer (1) : nullptr;

    const Bus::Smoothing& sm = mainBus.smoothing();
    const float panStep = 1.0f - sm.c5;
    float blockPeak = 0.0f;
    int next = 0;

    // Only the lanes that sound take part in the sample loop. What a silent sample does to a
    // lane (its meter falls, its scope reads 0, gate and pan sit on their targets) is caught
    // up in one go when the lane is struck or the block ends; the same for the resting bass.
    quiet.live = 0;
    for (int r = 0; r < 8; ++r)
    {
        const int l = laneOrder[r];
        quiet.from[l] = 0;
        quiet.banks[l] = (switched & (1u << l)) != 0 ? banksSounding (l, kAllBanks) : sounding[l];
        if (quiet.banks[l] != 0)
            quiet.live |= 1u << r;
    }
    quiet.bassFrom = 0;

    // The block goes in chunks that end at the next event and hold at most kChunk samples.
    // Within a chunk each bank renders its sounding voices (each bank's noise drawn in the same
    // order as sample by sample in lane order), then each lane is mixed on its own, then the
    // bass, then the bus, sample by sample.
    auto& bass = quelimarVoices.bass;
    for (int at = 0; at < n;)
    {
        while (next < events.count && events.items[next].offset <= at)
            dispatch (state, events.items[next++], at);
        const int until = next < events.count ? std::min (events.items[next].offset, n) : n;
        const int m = std::min (until - at, kChunk);

        renderBanks (m);

        mixLanes (at, m, targets, panStep, sm.c80);

        if (bass.active)
        {
            float* b = bassChunk;
            const int sounded = bass.render (quelimarHouse, quelimarVoices.sampleRate, sm.c80, b, m);
            if (bassPan[0] == bassTarget[0] && bassPan[1] == bassTarget[1])
            {
                // The pan sits on its target (the usual case): the loop below with constant
                // gains, which the compiler can take several samples at a time.
                const float left = bassPan[0], right = bassPan[1];
                for (int j = 0; j < sounded; ++j)
                {
                    mixLeft[j] += left * b[j];
                    mixRight[j] += right * b[j];
                }
            }
            else
            {
                for (int j = 0; j < sounded; ++j)
                {
                    glide (bassPan[0], bassTarget[0], panStep);
                    glide (bassPan[1], bassTarget[1], panStep);
                    mixLeft[j] += bassPan[0] * b[j];
                    mixRight[j] += bassPan[1] * b[j];
                }
            }
            if (! bass.active)
                quiet.bassFrom = at + sounded;
        }

        mainBus.processRun (mixLeft, mixRight, m);
        for (int j = 0; j < m; ++j)
        {
            const float left = mixLeft[j], right = mixRight[j];
            if (! std::isfinite (left) || ! std::isfinite (right))
            {
                for (int l = 0; l < 8; ++l)
                    if ((quiet.live & (1u << laneRank[l])) == 0)
                        catchUpLane (l, at + j + 1);
                recover (buffer, targets, n);
                return;
            }
            const int i = at + j;
            if (outRight != nullptr)
            {
                outLeft[i] = left;
                outRight[i] = right;
            }
            else if (outLeft != nullptr)
            {
                outLeft[i] = (left + right) * 0.5f;
            }
            blockPeak = std::max ({ blockPeak, std::abs (left), std::abs (right) });
        }
        at += m;
    }

    for (int l = 0; l < 8; ++l)
        if ((quiet.live & (1u << laneRank[l])) == 0)
            catchUpLane (l, n);
    catchUpBass (n);
    mainBus.endBlock();
    std::copy_n (quiet.banks, 8, banksLeft.banks);
    banksLeft.known = true;

    publish (state, n, blockPeak);
}

void Engine::recover (juce::AudioBuffer<float>& buffer, const multiout::Targets* targets, int n) noexcept
{
    banksLeft.known = false;
    yembaVoices.reset();
    zuntarVoices.reset();
    mavessaVoices.reset();
    quelimarVoices.reset();
    clearLanesAndBus();
    seq.restart();
    events.clear();

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::clear (buffer.getWritePointer (c), n);
    if (targets != nullptr)
        for (float* channel : targets->channels)
            if (channel != nullptr)
                juce::FloatVectorOperations::clear (channel, n);
}

void Engine::publish (const State& state, int n, float blockPeak) noexcept
{
    if (n != falls.samples || sampleRate != falls.rate)
    {
        // Hosts keep their block size: worked out again only when it or the rate changes.
        falls.samples = n;
        falls.rate = sampleRate;
        falls.peak = (float) std::exp (-n / (0.25 * sampleRate));
        falls.flash = (float) std::exp (-n / (0.18 * sampleRate));
    }
    peakHold = std::max (peakHold * falls.peak, blockPeak);
    for (auto& l : lanes)
        l.flash *= falls.flash;

    // The audio thread never waits: if the editor is copying, this block is not shown.
    if (! displayLock.tryEnter())
        return;

    for (int l = 0; l < 8; ++l)
    {
        view.level[l] = lanes[l].meter;
        view.flash[l] = lanes[l].flash;
        view.hits[l] = lanes[l].hits;
        scopes[l].trace.publishTo (view.scopes[l]);
    }
    const auto& bass = quelimarVoices.bass;
    view.bassMeter = bass.meter;
    if (bass.active && bass.gate)
    {
        // Worked out again only when the pitch moves: small blocks show the same note many times.
        const float f = bass.targetFrequency <= 1.0f ? 1.0f : bass.targetFrequency;
        if (! (f == shownNote.frequency))
        {
            shownNote.frequency = f;
            shownNote.note = nearestInt (69.0f + 12.0f * std::log2 (f / 440.0f), -1000, 1000);
        }
        view.bassNote = shownNote.note;
    }
    else
    {
        view.bassNote = -1;
    }
    const bool songMode = cutInt (state[slot::play], -1, 12) == kPlaySong;
    view.step = seq.running ? seq.currentStep : -1;
    view.pattern = seq.currentPattern;
    view.songSlot = seq.songSlot;
    view.songRepeat = seq.songRepeat;
    view.songMode = songMode;
    view.songEnded = songMode && seq.songEnded;
    view.patternLength = cutInt (state[slot::length], 1, 16);
    view.running = seq.running;
    view.peak = peakHold;
    view.pressReduction = mainBus.pressReduction();
    view.tempoBpm = seq.tempoBpm;

    displayLock.exit();
}

void Engine::copyView (View& out) const noexcept
{
    const juce::SpinLock::ScopedLockType hold (displayLock);
    out = view;
}

bool Engine::isRunning() const noexcept
{
    const juce::SpinLock::ScopedLockType hold (displayLock);
    return view.running;
}

} // namespace varo::orvata
