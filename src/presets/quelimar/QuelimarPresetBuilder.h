#pragma once

#include "presets/quelimar/QuelimarPresets.h"

namespace varo::quelimar
{

/** A factory preset under construction, used by the preset list only. It starts from the
    house's default state; a recipe then stores its values straight into `state`, writes its drum
    step texts with `write` and its bass line with `bass` or `bassPattern`. */
struct Builder : Preset
{
    /** `name` is UTF-8 text, `group` plain 8-bit text (one character a byte); a null text gives
        an empty string. With `clearPatterns` every drum's steps and accents of patterns A to H
        and every bass pattern (steps, accents, slides, notes) start empty; song, boxes, knobs and
        the bass voice keep the defaults either way. */
    Builder (const char* name, const char* group, bool clearPatterns);

    /** Writes a drum step text into pattern 0..7 of lane 0..7 (both clamped): "X" an accented
        hit, "x" a hit, anything else a rest that also clears the accent. The end of a shorter
        text is written as one more rest, and the steps after it keep their values. */
    void write (int lane, int pattern, const char* steps);

    /** Bass patterns A and B; a null B text stands for its A text. */
    void bass (const char* stepsA, const char* notesA, const char* stepsB = nullptr, const char* notesB = nullptr);

    /** One bass pattern 0..7 (clamped). Step characters: "x" a note, "X" an accented note, "s" a
        note that slides, "S" an accented one that slides, anything else a rest. Every step up to
        the end of `steps` also takes its note from `notes` ("0".."9", then "a" = 10 .. "o" = 24;
        "0" where the notes text has ended); at the end of `steps` writing stops and the steps from
        there on keep everything they held. */
    void bassPattern (int pattern, const char* steps, const char* notes);
};

/** The value of a note character: digits 0..9, "a" 10 up to "o" 24 and anything after it 24,
    the characters between "9" and "a" (capitals among them) 9, anything below "0" 0. Bytes are
    read unsigned, so the result does not depend on the platform's char. */
int bassNoteValue (char c) noexcept;

/** Every preset as its recipe stores it, before the old-curve pass that getFactoryPresets()
    runs once over the list. */
std::vector<Preset> build();

} // namespace varo::quelimar
