#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace varo
{

/** Every link from an incoming MIDI control (a controller, a note or a 14-bit NRPN on one of the
    16 channels) to a target: one of the 375 host parameters or one of the 14 MIDI actions.

    Links live in two layers, the user's own (learned or read from "MIDI Map.xml") and the applied
    controller map's. The layers are flat tables of atomics: the audio thread reads them for every
    MIDI message and writes them while learning; the message thread loads, saves and edits them.
    The map takes no lock of its own.

    What must change together shares one atomic word, so a reader can never see half a link:
    a controller link keeps its target and its packed mode word in one 64-bit entry, and an NRPN
    entry keeps its key, target and mode word in one 64-bit entry.

    Target index: 0..370 the state slots, 371..374 the pad axes X, Y, Z, W, 100000 + n MIDI action
    n (0..13). The tables store target + 1 ("code"), so 0 means no link.
    Control index: (channel - 1) * 128 + number, 0..2047. */
class MidiMap
{
public:
    static constexpr int kNumControls = 2048;
    static constexpr int kNumNrpn = 128;
    static constexpr int kNumTargets = 375;      // parameters a target index can name
    static constexpr int kActionBase = 100000;
    static constexpr int kNumActions = 14;
    static constexpr std::uint32_t kLearnedWord = 0xFFF00000u;   // absolute over 0..1
    static constexpr int kNoteFlag = 0x10000;    // in `learned`: the learned control is a note
    static constexpr std::size_t kMaxFileBytes = 4u << 20;       // a full map is about 1.5 MB

    enum class Source : int { cc = 0, note = 1, nrpn = 2 };

    /** The controller kinds of a mode word. */
    enum Kind : int { absolute = 0, relativeTwos = 1, relativeOffset = 2, relativeSignBit = 3, fourteenBit = 4 };

    /** A mode word unpacked. */
    struct Mode
    {
        int kind = absolute;
        float min = 0.0f, max = 1.0f;
        bool invert = false, pickup = false;
    };

    /** One NRPN entry of a layer: key ((channel << 14 | number) + 1), target code and mode word,
        packed into one word (see packNrpn). 0 is a free entry. */
    struct Nrpn
    {
        std::atomic<std::uint64_t> entry { 0 };
    };

    /** One layer of links. `cc` holds target code (low 32 bits) and mode word (high 32 bits) of
        each controller link; `notes` the target code of each note link. */
    struct Layer
    {
        std::array<std::atomic<std::uint64_t>, kNumControls> cc {};
        std::array<std::atomic<int>, kNumControls> notes {};
        std::array<Nrpn, kNumNrpn> nrpn {};
    };

    /** One link as listed by getLinks. For a note link mode is 0, min 0, max 1, no invert or pickup. */
    struct Link
    {
        int channel = 1;
        int number = 0;
        int target = 0;
        Source source = Source::cc;
        int mode = absolute;
        float min = 0.0f, max = 1.0f;
        bool invert = false, pickup = false;
        bool fromControllerMap = false;
    };

    /** A named target that controller maps and the product description address. */
    struct Job
    {
        juce::String name;
        int target = 0;
    };

    /** The outcome of loading a controller map: the status text follows "CONTROLLER  |  ". */
    struct MapReport
    {
        bool ok = false;          // the controller layer holds at least one link
        int linked = 0;           // links in the controller layer after the load
        int skipped = 0;          // assignments that named no control or no target
        juce::String name;        // empty when the map was refused before its contents were read
        juce::String message;
    };

    //==============================================================================
    /** `parameters`: the 371 state parameters in table order, then the pad axes X, Y, Z, W (null
        entries allowed); `product` names the folder of the map file. Reads the user's map file (or, when it does not exist, house 1's) and
        builds the named targets. Writes nothing to disk. */
    explicit MidiMap (std::vector<juce::RangedAudioParameter*> parameters, juce::String product = "VARO ORVATA");
    ~MidiMap();

    MidiMap (const MidiMap&) = delete;
    MidiMap& operator= (const MidiMap&) = delete;

    //==============================================================================
    // Words and codes: pure functions.

    /** Mode word of a controller link. Min and max are clamped into 0..1 (NaN gives 0 for min, 1
        for max) and then quantised to twelve bits, nearest with halves to even. A mode outside
        0..4 gives 4 above and 0 below. Used by the map file and the controller maps alike. */
    static std::uint32_t packMode (int kind, double min, double max, bool invert, bool pickup) noexcept;

    /** One end of a range as its twelve-bit field: clamped into 0..1 first (NaN gives `ifNaN`). */
    static int quantiseEnd (double value, double ifNaN) noexcept;

    /** A word of 0 reads as absolute over 0..1; a kind field above 4 reads as 4. */
    static Mode unpackMode (std::uint32_t word) noexcept;

    /** True for 0..374 and 100000..100013. */
    static bool isTarget (int target) noexcept;

    /** Control index of a channel (clamped into 1..16) and a number (taken mod 128). */
    static int controlIndex (int channel, int number) noexcept;

    /** NRPN key of a channel (clamped 1..16) and a 14-bit number (clamped 0..16383). */
    static int nrpnKey (int channel, int number) noexcept;

    static std::uint64_t packCc (int code, std::uint32_t word) noexcept;
    static int ccCode (std::uint64_t entry) noexcept;
    static std::uint32_t ccWord (std::uint64_t entry) noexcept;

    /** An NRPN entry: code (17 bits), key - 16385 (18 bits) and the 29 used bits of the word.
        Gives 0 (free) for a key or code outside the ranges the tables can hold. */
    static std::uint64_t packNrpn (int key, int code, std::uint32_t word) noexcept;
    static int nrpnEntryKey (std::uint64_t entry) noexcept;          // 0 for a free entry
    static int nrpnEntryCode (std::uint64_t entry) noexcept;
    static std::uint32_t nrpnEntryWord (std::uint64_t entry) noexcept;

    //==============================================================================
    // Links (message thread unless marked).

    /** Makes `target` learned on the control: removes every link of the target in both layers,
        then stores the user's link with the learned word. For a controller, the controller
        layer's link on the same control gives way. Safe on the audio thread. Returns false (and
        changes nothing) for a target that names nothing. */
    bool linkUser (Source source, int channel, int number, int target) noexcept;

    /** Stores one link into a layer without removing others of its target: a note sets `notes`,
        a controller its `cc` entry, an NRPN the entry of the same key or else the first free one
        (none free: dropped). Channel and number are clamped. False when nothing was stored. */
    bool storeLink (Layer& layer, Source source, int channel, int number, int target, std::uint32_t word) noexcept;

    /** Every entry of the layer exchanged with 0. */
    static void clearLayer (Layer& layer) noexcept;

    /** Removes every link of `target` in both layers and saves. */
    void forget (int target);

    void forgetAll();
    void unloadControllerMap();
    void undoLastChange();
    int countNrpnLinks() const noexcept;

    /** Every link of both layers: user CC, notes, NRPN, then the same for the controller layer. */
    std::vector<Link> getLinks() const;

    /** "CC 7  ch 1", "NOTE D3  ch 10", "NRPN 300  ch 2", with "  ENDLESS" or "  14-BIT" for CCs. */
    static juce::String describeControl (const Link& link);

    /** Display text of a target index: the slot's name in capitals, "WXYZ " + axis letter, or the
        action's name; empty for anything else. */
    static juce::String describeTarget (int target);

    /** Name of MIDI action 0..13, empty for any other n. */
    static juce::String actionName (int n);

    /** The 57 named targets, names trimmed and in capitals. */
    static std::vector<Job> buildJobs();

    //==============================================================================
    // Learning (message thread).

    void startLearn (int target);
    void cancelLearn() noexcept;

    /** Takes `learned` (exchange with 0). When a link had been learned, fills `link` with its
        control and the target the user layer now holds there (-1 when it is gone) and returns true. */
    bool takeLearned (Link& link) noexcept;

    //==============================================================================
    // The tree and the file (message thread).

    juce::File defaultFile() const;
    juce::ValueTree toTree() const;
    juce::ValueTree linkTree (const Link& link) const;

    /** Replaces both layers and the controller-map name from a MIDI_MAP tree; any other tree
        changes nothing. With `save`, then writes the file. Returns false for another tree. */
    bool fromTree (const juce::ValueTree& tree, bool save);

    void readLink (const juce::ValueTree& element, Layer& layer, Source defaultSource);
    static int parseMode (const juce::String& text);

    /** Writes toTree to defaultFile atomically (a temporary file, then a rename). An existing file
        that does not read as a map is first moved aside to "MIDI Map (unreadable).xml" (or a free
        name beside it); when that fails nothing is written. Failures are silent. */
    void saveDefault() const;

    /** Reads a map file: at most kMaxFileBytes, no document type (so no external or expanding
        entities), a MIDI_MAP root. Returns an invalid tree on anything else. */
    static juce::ValueTree readMapFile (const juce::File& file);

    /** "MIDI Map (before the project).xml" beside defaultFile: the user's own map as it was
        before a project's map last replaced it. */
    juce::File keptFile() const;

    /** fromTree with a project's map, then the user's file written. When the file held a map
        with other links, it is first copied to keptFile (one copy, the latest), so links the
        user learned are never lost to a project opened by mistake; returns whether it was.
        False, with nothing changed, for a tree that is no map. */
    bool replaceFromProject (const juce::ValueTree& tree);

    /** readMapFile, then fromTree. False, with the map untouched, when the file does not read. */
    bool loadFile (const juce::File& file, bool save);

    //==============================================================================
    // Controller maps and the product description (message thread; ControllerMaps.cpp,
    // ProductDescription.cpp).

    /** Music / "Kestrun" / "Controllers"; not created here. */
    static juce::File controllersFolder();

    /** The ".varomap" files below the controllers folder that fit this product, in natural order
        of their names (ties by full path). The walk is bounded (see ControllerMaps.h). */
    std::vector<juce::File> findControllerMaps() const;

    /** A JSON object with "varomap" above 0 and a template whose "product" scores above 0. */
    bool fitsProduct (const juce::var& map) const;

    /** 2 for this product ("VARO ORVATA", "ORVATA"), 1 for any product ("", "*", "ALL",
        "VARO ALL"), 0 otherwise; an array scores its best member. */
    int matchesProduct (const juce::var& product) const;

    /** Replaces the controller layer with the parsed map's links and saves the map file. `name`
        is used when the map names itself with nothing (the caller passes the file's name). */
    MapReport loadControllerMap (const juce::var& map, const juce::String& name);

    /** Writes "Products" / productName + ".json" below the controllers folder when it is missing
        or its text changed. Silent on every failure. */
    void writeProductDescription() const noexcept;

    //==============================================================================
    // Audio thread: no lock, no allocation.

    /** Runs one block's filtered MIDI through the map: the pickup reset, the arrival count, then
        every event in buffer order. */
    void process (const juce::MidiBuffer& midi) noexcept;

    /** The per-block start alone: the pickup reset when `generation` moved, and one arrival when
        the block holds MIDI. */
    void beginBlock (bool blockHasMidi) noexcept;

    /** One raw MIDI message (status byte first). */
    void handleMessage (const juce::uint8* data, int size) noexcept;

    /** True while a link has moved `target` and the host has not been told of it yet. Safe on
        any thread. */
    bool isMoved (int target) const noexcept;

    //==============================================================================
    // Parameter moves. A link sets its parameter's own value on the audio thread (no listener,
    // no lock), so the sound follows in the same block; the host, the parameter tree and the
    // editor hear of it here, on the message thread.

    /** Tells the parameter's listeners (the host among them) of every move the links made since
        the last call, each in a gesture of its own when the parameter belongs to a processor.
        A parameter something else set after the link moved it is left alone: that value
        stands and was announced by whoever set it. */
    void notifyHost();

    //==============================================================================
    std::vector<juce::RangedAudioParameter*> params;
    juce::String productName { "VARO ORVATA" };
    juce::String controllerMapName;
    std::vector<Job> jobs;

    Layer user;
    Layer controller;
    juce::ValueTree undoTree;

    // Audio thread only. Per-channel arrays are indexed by the channel, 1..16.
    std::array<juce::uint8, kNumControls> lastCc {};
    std::array<bool, kNumControls> caught {};
    std::array<float, kNumControls> lastValue {};
    std::array<bool, 2 * kNumNrpn> nrpnCaught {};
    std::array<float, 2 * kNumNrpn> nrpnLastValue {};
    std::array<int, 17> nrpnNumber {};
    std::array<juce::uint8, 17> dataMsb {};
    int seenGeneration = -1;

    // Hand-over between the threads.

    /** Per target: the value a link last moved its parameter to, as the parameter reads it back
        (a stepped parameter rounds), in the word's low 31 bits with the top bit set; 0 when the
        host has been told. One entry for each of `params`. */
    std::vector<std::atomic<std::uint32_t>> moved;

    std::atomic<int> arrivals { 0 };
    std::atomic<int> keysWhileLearning { 0 };

    // Message thread only: learn stamps for the hints.
    juce::uint32 learnStartMs = 0;
    int arrivalsAtLearn = 0;
    int keysAtLearn = 0;
    juce::uint32 hintDelayMs = 4000;
    bool silenceHintShown = false;
    bool keyHintShown = false;

    std::atomic<int> learnTarget { -1 };
    std::atomic<int> learned { 0 };
    std::atomic<int> pendingAction { -1 };
    std::atomic<int> programChange { -1 };   // the posted program number, not the processor's switch
    std::atomic<int> nrpnLinks { 0 };
    std::atomic<int> generation { 0 };

    /** The last link the audio thread learned, in one word: learned code (17 bits), target code
        (17 bits) and a count (30 bits). The message thread's clears compare it before and after,
        and put back a learned link they would otherwise have erased. */
    std::atomic<std::uint64_t> lastLearn { 0 };

private:
    juce::uint32 learnCount = 0;   // audio thread

    static std::uint64_t packLearnWord (int learnedCode, int targetCode, std::uint32_t count) noexcept;
    static std::uint32_t movedWord (float value) noexcept;
    void restoreLearned (std::uint64_t before);

    static void removeTarget (Layer& layer, int code) noexcept;
    void learnOn (Source source, int channel, int number, int key, int target) noexcept;

    juce::RangedAudioParameter* parameterOf (int code) const noexcept;
    void move (juce::RangedAudioParameter& p, int code, float value) noexcept;
    static bool isSwitch (const juce::RangedAudioParameter& p) noexcept;
    void fire (int code) noexcept;
    void applyValue (int code, std::uint32_t word, float x, bool& isCaught, float& last) noexcept;
    void handleNoteOn (int channel, int number) noexcept;
    void handleController (int channel, int number, int value) noexcept;
    void applyNrpn (int slot, std::uint64_t entry, int value14) noexcept;
};

} // namespace varo
