#pragma once

// The row types of a drum house's factory preset recipes: the knobs of one lane, the lane with
// its step texts, and the sequencer and bus settings. The houses whose recipes are written this
// way share them; each keeps its own recipe block and its own tables.

namespace varo::orvata
{

/** Tune, Decay, Tone, ShapeA, ShapeB, Drive, Level of one lane. */
struct RecipeKnobs
{
    float tune, decay, tone, shapeA, shapeB, drive, level;
};

/** One lane the preset plays: its knobs and the step texts of patterns A to D (null: that
    pattern is not written). Only the rounds write C and D. */
struct RecipeLane
{
    int drum = -1;
    RecipeKnobs knobs {};
    const char* steps[4] {};
};

/** Sequencer and bus settings, and the song as pattern letters from slot 1 ("" for none). */
struct RecipeGlobals
{
    int rate;
    float swing;
    int length;
    int play;
    float accent;
    float heat, press, tilt;
    const char* song;
};

} // namespace varo::orvata
