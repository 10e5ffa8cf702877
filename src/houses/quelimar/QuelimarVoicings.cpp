/*
 * Holds the voice settings of the four boxes and writes them into a state. applyBoxVoicing sends
 * each value through put, which clamps it to its slot's range; buildHomes applies it to a default
 * state per box, and getBoxHome reads the cached results. Level, pan, mute and the patterns are
 * not touched by a box change.
 */
#include "houses/quelimar/QuelimarVoicings.h"

namespace varo::quelimar
{

namespace
{

/** What a box does to one drum: the six voice knobs. */
struct Voicing
{
    // Filled by position from the rows below, so reordering these fields would silently swap knob
    // values.
    float tune, decay, tone, shapeA, shapeB, drive;
};

// The ShapeA of the hats and the metal drum comes from getMetalHome, never from here:
// those cells hold 0.
// clang-format off
constexpr Voicing boxes[kNumBoxes][kNumDrums] = {
    { // 2013 THE BEAR
        {   50.0f,  700.0f, 0.45f, 0.6f,  0.3f,  0.4f  },
        {  195.0f,  230.0f, 0.55f, 0.6f,  0.35f, 0.2f  },
        { 1250.0f,  280.0f, 0.55f, 0.4f,  0.3f,  0.1f  },
        { 1100.0f,   40.0f, 0.6f,  0.6f,  0.3f,  0.1f  },
        {  105.0f,  420.0f, 0.4f,  0.4f,  0.15f, 0.1f  },
        {    1.1f,   40.0f, 0.6f,  0.0f,  0.4f,  0.0f  },
        {    1.1f,  320.0f, 0.6f,  0.0f,  0.4f,  0.0f  },
        {    1.1f,  900.0f, 0.55f, 0.0f,  0.5f,  0.0f  },
    },
    { // 2014 THE LIGHT ONE
        {   54.0f,  520.0f, 0.4f,  0.45f, 0.25f, 0.15f },
        {  205.0f,  190.0f, 0.55f, 0.55f, 0.3f,  0.05f },
        { 1300.0f,  220.0f, 0.5f,  0.35f, 0.2f,  0.0f  },
        { 1150.0f,   35.0f, 0.55f, 0.55f, 0.55f, 0.0f  },
        {  120.0f,  320.0f, 0.4f,  0.3f,  0.5f,  0.0f  },
        {    1.15f,  35.0f, 0.6f,  0.0f,  0.3f,  0.0f  },
        {    1.15f, 260.0f, 0.6f,  0.0f,  0.3f,  0.0f  },
        {    1.15f, 600.0f, 0.55f, 0.0f,  0.4f,  0.0f  },
    },
    { // 2016 THE MOUSE
        {   52.0f,  600.0f, 0.5f,  0.5f,  0.25f, 0.25f },
        {  200.0f,  220.0f, 0.55f, 0.55f, 0.3f,  0.1f  },
        { 1300.0f,  260.0f, 0.55f, 0.35f, 0.25f, 0.05f },
        { 1200.0f,   35.0f, 0.6f,  0.65f, 0.3f,  0.05f },
        {  115.0f,  400.0f, 0.45f, 0.35f, 0.7f,  0.05f },
        {    1.15f,  35.0f, 0.65f, 0.0f,  0.35f, 0.0f  },
        {    1.15f, 300.0f, 0.65f, 0.0f,  0.35f, 0.0f  },
        {    1.15f, 450.0f, 0.6f,  0.0f,  0.45f, 0.0f  },
    },
    { // TESKA DEZ ADOV
        {   42.0f, 1400.0f, 0.25f, 0.35f, 0.45f, 0.2f  },
        {  170.0f,  380.0f, 0.35f, 0.45f, 0.55f, 0.05f },
        {  950.0f,  600.0f, 0.35f, 0.55f, 0.7f,  0.0f  },
        {  650.0f,   80.0f, 0.35f, 0.35f, 0.9f,  0.0f  },
        {   85.0f,  700.0f, 0.3f,  0.3f,  0.4f,  0.05f },
        {    0.85f,  60.0f, 0.35f, 0.0f,  0.55f, 0.0f  },
        {    0.85f, 700.0f, 0.35f, 0.0f,  0.55f, 0.0f  },
        {    0.8f, 2400.0f, 0.35f, 0.0f,  0.75f, 0.0f  },
    },
};

/** Lane 0..7 of an all-eight kit: kick, snare, clap, rim, tom, closed hat, open hat, metal. */
constexpr int pick[kNumDrums] = { 0, 1, 0, 2, 3, 1, 2, 3 };
// clang-format on

/** Drums from here on take their ShapeA from the metal home. */
constexpr int kFirstMetalDrum = 5;

void put (State& state, int slotIndex, float value)
{
    const auto& r = getParamSpec (slotIndex);
    state[(size_t) slotIndex] = juce::jlimit (r.min, r.max, value);
}

using Homes = std::array<State, kNumBoxes>;

// Runs while the static in homes() is being initialised, so applyBoxVoicing and what it calls must
// not use homes() or getBoxHome.
Homes buildHomes()
{
    Homes homes;
    for (int b = 0; b < kNumBoxes; ++b)
    {
        homes[(size_t) b] = defaultState();
        applyBoxVoicing (homes[(size_t) b], b);
    }
    return homes;
}

const Homes& homes()
{
    // The first call does the work: it builds the parameter table too if needed, since
    // defaultState and put both read it.
    static const Homes built = buildHomes();
    return built;
}

} // namespace

void applyBoxVoicing (State& state, int box)
{
    const int b = juce::jlimit (0, kNumBoxes - 1, box);
    for (int d = 0; d < kNumDrums; ++d)
    {
        const auto& v = boxes[b][d];
        put (state, drumSlot (d, kModel), (float) b);
        // Drums 5 to 7 hold a placeholder 0 in this column; reading it would pull the hats and the
        // metal drum down to the noise or cowbell end.
        put (state, drumSlot (d, kShapeA), d < kFirstMetalDrum ? v.shapeA : getMetalHome (d, b));
        put (state, drumSlot (d, kTune), v.tune);
        put (state, drumSlot (d, kDecay), v.decay);
        put (state, drumSlot (d, kTone), v.tone);
        put (state, drumSlot (d, kShapeB), v.shapeB);
        put (state, drumSlot (d, kDrive), v.drive);
    }
}

// The box makes no difference here: the hats return 0.65 and the metal drum 0.2, their table
// defaults.
float getMetalHome (int drum, int /*box*/)
{
    return getParamSpec (drumSlot (drum, kShapeA)).def;
}

float getBoxHome (int box, int drum, int knob)
{
    // Only the box needs clamping here; drumSlot clamps drum and knob, so a knob above Model reads
    // Model.
    return homes()[(size_t) juce::jlimit (0, kNumBoxes - 1, box)][(size_t) drumSlot (drum, knob)];
}

void buildTablesAhead()
{
    (void) getParamSpec (0);
    (void) homes();
}

int allEightModel (int lane) noexcept
{
    // Gives the box for a lane, not a drum: lane 4, the tom, gets box 3.
    return pick[juce::jlimit (0, kNumDrums - 1, lane)];
}

} // namespace varo::quelimar
