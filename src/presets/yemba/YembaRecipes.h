#pragma once

// YEMBA's named factory recipes as rows: the globals, then the lanes the preset plays, each with
// its seven knobs (Tune, Decay, Tone, ShapeA, ShapeB, Drive, Level) and its A and B texts.

#include "houses/yemba/YembaParams.h"

#include <array>
#include <vector>

namespace varo::yemba::recipes
{
/** A value the recipe leaves at the house default. */
constexpr float kKeep = -1.0e9f;

struct Lane
{
    int lane;
    std::array<float, 7> knobs;
    const char* a;
    const char* b;
};

struct Recipe
{
    const char* name;
    const char* group;
    int rate;
    float swing;
    int length;
    int play;
    float accent;
    float tempo;
    float heat, press, tilt;
    float output;
    std::vector<Lane> lanes;
};

/** The 39 named presets in list order. */
std::vector<Recipe> named();

/** The BOX presets' beats, one row per box: kick, snare, closed hat, open hat. */
extern const char* const boxBeats[kNumBoxes][4];
} // namespace varo::yemba::recipes
