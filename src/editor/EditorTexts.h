/*
 * Supplies tooltip wording as compile-time strings, with no logic of its own. "%n" and "%p" are
 * plain text here and must be replaced with the lane's number or the pattern's letter before a
 * tooltip is shown. Many entries quote ranges, note numbers, shortcuts and folder names that are
 * set by code elsewhere. The compiler cannot tell when the two drift apart, so a change to such a
 * value needs a change to its text as well.
 */
#pragma once

// The editor's fixed texts: the header's tooltips and the tooltips of the controls the editor
// builds, one entry a control, in the order the window shows them. Texts that follow a lane's
// house and drum come from the lane refresh instead.

namespace varo::editor::tip
{

// The header row.
constexpr const char* thanks = "THANK YOU: the people behind this";
// Stepping goes through the factory presets only and wraps: back from the first one lands on the
// last.
constexpr const char* prevPreset = "The previous preset (one undo step)";
constexpr const char* nextPreset = "The next preset (one undo step)";
// The refresh tick keeps this text as the button's base and, while a separate kit or sequence is
// held, appends a line such as "NOW: a new combination until you save it  + KIT name". It must
// therefore still read well with a line after it.
constexpr const char* presetBox = "PRESETS: a kit and its beat. THREE HOUSES (kits across three or more of the four houses), then every YEMBA, ZUNTAR, MAVESSA and QUELIMAR preset as each played it. A preset is one undo step (UNDO brings back what you had); with LOCK on it leaves your beat as it is";
constexpr const char* save = "SAVE this kit and its beat as one of MY PRESETS (Music / Kestrun / VARO ORVATA / Presets; the YEMBA, ZUNTAR, MAVESSA and QUELIMAR folders are read too)";
// The button is lit while the processor holds a kit name, and that name is added to the PRESETS
// tooltip. SEQUENCES works the same way with the sequence name.
constexpr const char* kit = "KITS: the sound only (every drum, its box, THE MASTER). Any preset's kit, or MY KITS; your beat stays. One undo step";
constexpr const char* seq = "SEQUENCES: the beat only (every pattern's steps, RATE, SWING, LENGTH, ACCENT, PLAY, THE SONG). BASICS (beat templates), any preset's beat, or MY SEQUENCES; the kit stays. One undo step";
// The tick shows this button only while at least one lane is soloed, so the text need not cover
// the case of no solo.
constexpr const char* clearSolo = "CLEAR SOLO: every drum heard again (one undo step)";
constexpr const char* midi = "MIDI: what your controller is linked to. Right-click any knob or switch > MIDI LEARN; PROGRAM CHANGE picks a preset; the General MIDI drum notes play the drums (36 KICK, 37 RIM, 38 SNARE, 39 CLAP, 41 .. 50 TOM, 42 CLOSED HAT, 46 OPEN HAT, 49 / 56 METAL)";
// Lane index n goes to OUT n + 2, so the first lane has OUT 2 and the eighth OUT 9. OUT k is the
// host's stereo pair 2k - 1 and 2k: OUT 2 is 3-4, OUT 9 is 17-18.
constexpr const char* outs = "OUTS: each drum on MAIN or on its own out (OUT 2 .. OUT 9, the host's 3-4 .. 17-18); on its own out it leaves the main mix, after its LEVEL and PAN. Open the outs in the host (Logic: the MULTI OUTPUT version). Saved with the project, never with a preset";
constexpr const char* skin = "SKIN (BLANCO / NOCHE / VARO) and SIZE (70 to 175 %). You can also drag the bottom-right corner.";
constexpr const char* random = "RANDOM: pick what changes (each lane, the HOUSES, the GROOVE, THE BELLOWS, the PATTERN) and how much, then ROLL";
constexpr const char* undo = "UNDO (cmd-Z)";
constexpr const char* redo = "REDO (cmd-shift-Z)";
// A loaded preset file appears in this list as "PRESET" and its cleaned name.
constexpr const char* history = "HISTORY: every change, newest at the top; click one to go back to it";
constexpr const char* reset = "RESET: choose what goes back to the start, part by part. Everything else stays; UNDO takes it back";
// The key is lit while the panel is open, and also with the panel closed if the pad is on and
// DRIVE or HOLD is active.
constexpr const char* pad = "WXYZ: the VARO PAD. X, Y, Z and W each move a control of ORVATA (or four corners blend), with TEMPLATES, HOLD, DRIVE and MIDI LEARN";
constexpr const char* boxes = "THE BOXES: the 30 boxes of the four houses on four shelves (1976 .. 2026). Pick one to play it and you are back here; each lane plays any drum of any box";

// A lane strip ("%n" is the lane's number).
constexpr const char* lanePan = "PAN: lane %n left to right";
// Lanes count from 0 in the code and from 1 in the window, so "%n" takes the lane index plus one.
constexpr const char* laneLevel = "LEVEL: lane %n's level (double-click: back to the start)";
constexpr const char* laneMute = "MUTE: the sequence stops playing lane %n. Its steps stay; its MIDI notes are muted too";
// The scopes follow the same rule: with any solo on, the mute switches are ignored. A lane both
// muted and soloed is heard, while one with neither is not.
constexpr const char* laneSolo = "SOLO: only the soloed drums are heard (any number at once; SOLO beats MUTE), on MAIN and on their own outs. THE BASS's line rests while a drum is soloed (its MIDI notes still play). Option-click: this drum alone; again: every solo off. Saved with the project, never with a preset";
constexpr const char* laneBox = "BOX: the box lane %n's drum is built from (one of its house's). Click: pick another (only the circuit, or AS IT CAME), or open THE BOXES. One undo step";

// The pattern section.
constexpr const char* boxChip = "THE BOXES: which box (and which houses) the kit is built from. Click: the 30 boxes on four shelves, pick one to play";
// With this off, the standing hint says the same in short, so the two wordings should agree.
constexpr const char* sequencer = "SEQUENCER: on, the pattern plays (in a DAW with the song; in the app with PLAY). Off: only MIDI notes and clicks play the drums";
constexpr const char* lock = "LOCK: on, loading a preset changes the kit and leaves your beat as it is (both patterns, RATE, SWING, LENGTH, PLAY, ACCENT). Browse kits under your beat";
// While REC is armed and nothing runs, the status line can read "REC  |  ARMED: PLAY STARTS THE
// PASS"; it changes to "REC" once the engine plays.
constexpr const char* rec = "REC: while the pattern runs, every hit you play (MIDI notes, a click on a drum's name in the grid; shift: hard) goes into the nearest step, ACCENT when hard. It only adds, never erases. Stopped, it waits for PLAY. Each pass is one UNDO. ESC turns it off";
constexpr const char* playApp = "PLAY (space bar: PLAY / STOP): the app's own clock, from the top of the pattern";
constexpr const char* stopApp = "STOP (space bar: PLAY / STOP): stops and goes back to the top. A REC pass ends here (REC stays armed)";
// Used where the DAW owns the transport; the app's own PLAY and STOP texts do not apply there.
constexpr const char* transportInHost = "the song plays it: press play in the DAW";
// "%p" stands here twice, and both places have to be filled in.
constexpr const char* patternTab = "EDIT %p: the grid shows pattern %p (the dot: the one playing)";
constexpr const char* stepsTab = "STEPS: the grid of the pattern you edit";
constexpr const char* songTab = "SONG: patterns in a row, each played so many times. Set PLAY to SONG to hear it";
constexpr const char* loop = "LOOP: on, the song goes round again from the top. Off: it plays to its end, then silence (until the song starts again)";
constexpr const char* copy = "COPY: the pattern you see onto another one (pick which), one undo step. Then change a few steps: a fill, a break";
constexpr const char* clear = "CLEAR: every step of the pattern you see, off (one undo step)";
// The hint for an empty pattern sends the user to this button by name, so renaming it means
// changing that hint too.
constexpr const char* beat = "BEAT: a new beat in the pattern you see, written for you (one undo step). Click again for another";

// The global controls.
constexpr const char* play = "PLAY: A, B, C or D alone; A B (one after the other); A A A B (B every fourth time round: a fill); SONG (the SONG tab: patterns in a row)";
constexpr const char* rate = "RATE: how long a step is: 1/8, 1/16 triplets, 1/16, 1/32";
// With 12 steps of 1/16 against a bar of 16, the two starts meet again after 48 steps: four rounds
// of the pattern, three bars.
constexpr const char* length = "LENGTH: how many steps before the pattern goes round (1 .. 16). 12 against the bar: it drifts and comes back";
constexpr const char* swing = "SWING: every second step comes late (0 = straight, 100 % = the heaviest shuffle)";
constexpr const char* accent = "ACCENT: how much harder an accented step hits than the others. 0: all the same";
constexpr const char* heat = "HEAT: the whole kit through a hot circuit: thicker and rounder, then burning. The level stays about the same";
constexpr const char* press = "PRESS: the kit squeezed together (a compressor that breathes with the beat).";
constexpr const char* tone = "TONE: the kit darker (left) or brighter (right)";
// At -23.9 or below, the standing hint warns that nothing is heard, ahead of every other hint.
constexpr const char* out = "OUT: the level of everything that leaves ORVATA";
constexpr const char* tempo = "TEMPO: the app's own clock (in a DAW, ORVATA follows the song)";

// The bass controls.
constexpr const char* bassLane = "THE BASS's line for the pattern you edit. CLICK at a height: that step plays that note (low at the bottom, two octaves up the top). DRAG up and down to move it, across to draw the line. SHIFT-CLICK: ACCENT. OPTION-CLICK: SLIDE into the next step. DOUBLE-CLICK: OFF";
constexpr const char* bassOn = "BASS: the bass line under the drums, on or off (its line stays). It plays from the pattern, and from MIDI notes on channel 2. QUELIMAR's kits bring it on";
// Differs from a lane's MUTE, which silences the lane's MIDI notes as well.
constexpr const char* bassMute = "MUTE: the sequence stops playing the bass. Its line stays, and its MIDI notes on channel 2 still play";
constexpr const char* wave = "WAVE: SAW (buzzing, full), SQUARE (hollow, woody), PULSE (thin, nasal)";
constexpr const char* octave = "OCTAVE: where the line's lowest note sits: C1 (felt more than heard) .. C4";
// Twelve semitones are one octave, so either end moves the line exactly one OCTAVE step.
constexpr const char* transpose = "TRANSPOSE: the whole line up or down, -12 .. +12 semitones (the key of the song)";
constexpr const char* cutoff = "CUTOFF: how bright the bass is at rest (two low passes, 24 dB)";
constexpr const char* reso = "RESO: the filter rings at its cutoff: a round bass to a squelch";
// Each octave doubles the frequency, so five multiply it by 32: a cutoff resting at 100 Hz could
// open to 3200 Hz.
constexpr const char* env = "ENV: how far each note opens the filter (up to five octaves), then falls back over DECAY";
constexpr const char* decay = "DECAY: how long each note rings, its level and its filter falling together: short is a pluck, long holds. An ACCENT falls faster and opens further";
constexpr const char* glide = "GLIDE: how long a SLIDE takes to reach its note";
constexpr const char* drive = "DRIVE: the bass into the fire: rounder, then thicker, then broken";
// The routing mask has a bit for each drum lane and the scopes read no other, which is why OUTS
// speaks of drums alone.
constexpr const char* bassPan = "PAN: the bass left to right (it always plays on MAIN)";
constexpr const char* bassLevel = "LEVEL: the bass against the drums";

} // namespace varo::editor::tip
