#pragma once

// A small rig for driving a house voice bank directly: a house state, a bank at a sample rate,
// triggers and renders, and a few measurements on the rendered audio.

#include <cmath>
#include <cstddef>
#include <vector>

namespace voicetest
{

constexpr int kLaneSlots = 26;
constexpr int kFirstKnob = 10;

/** Slot of knob k (0 Tune .. 5 Drive, 9 Model) of lane L in a MAVESSA or QUELIMAR state. */
constexpr int knobSlot (int lane, int knob) { return kFirstKnob + kLaneSlots * lane + knob; }

template <class Bank, class State>
struct Rig
{
    Bank bank;
    State state {};

    Rig (double sampleRate, const State& start) : state (start)
    {
        bank.sampleRate = sampleRate;
        bank.reset();
    }

    float& knob (int lane, int k) { return state[(size_t) knobSlot (lane, k)]; }

    /** Lane `lane` plays drum `drum`. */
    void play (int lane, int drum) { bank.drum[(size_t) lane] = drum; }

    float hit (int lane, float velocity = 1.0f, float pitch = 0.0f)
    {
        return bank.trigger (state, lane, velocity, pitch);
    }

    /** `n` samples of the lane, the bank's full contribution per sample. */
    std::vector<float> run (int lane, int n)
    {
        std::vector<float> out ((size_t) n);
        for (auto& x : out)
            x = bank.render (lane);
        return out;
    }

    /** Renders until the voice is silent (or `limit` samples), returning what it rendered. */
    std::vector<float> untilSilent (int lane, int limit)
    {
        std::vector<float> out;
        while (! bank.silent (lane) && (int) out.size() < limit)
            out.push_back (bank.render (lane));
        return out;
    }

    /** Samples rendered until the voice ended (not counting its tail), up to `limit`. */
    int lifetime (int lane, int limit)
    {
        int n = 0;
        while (bank.voices[(size_t) lane].active && n < limit)
        {
            bank.render (lane);
            ++n;
        }
        return n;
    }
};

inline float peak (const std::vector<float>& x, size_t from = 0, size_t to = (size_t) -1)
{
    float p = 0.0f;
    for (size_t i = from; i < x.size() && i < to; ++i)
        p = std::max (p, std::abs (x[i]));
    return p;
}

inline bool allFinite (const std::vector<float>& x)
{
    for (float v : x)
        if (! std::isfinite (v))
            return false;
    return true;
}

/** Frequency from the rising zero crossings between two sample indexes (linear interpolation
    at each crossing). 0 when fewer than two crossings. */
inline double frequency (const std::vector<float>& x, size_t from, size_t to, double fs)
{
    double first = -1.0, last = -1.0;
    int cycles = -1;
    for (size_t i = from + 1; i < to && i < x.size(); ++i)
    {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            const double at = (double) (i - 1) + (double) (-x[i - 1]) / (double) (x[i] - x[i - 1]);
            if (first < 0.0)
                first = at;
            last = at;
            ++cycles;
        }
    }
    return cycles > 0 ? fs * cycles / (last - first) : 0.0;
}

} // namespace voicetest
