#pragma once

#include "editor/EditorLayout.h"
#include "editor/EditorTick.h"
#include "editor/EditorTexts.h"
#include "editor/Services.h"
#include "look/thanks/NameSpot.h"
#include "look/thanks/Page.h"
#include "pad/PadPanel.h"
#include "views/BassLane.h"
#include "views/BoxesView.h"
#include "views/HeaderKeys.h"
#include "views/HistoryPanel.h"
#include "views/LaneChips.h"
#include "views/Learnable.h"
#include "views/PickerView.h"
#include "views/RandomDock.h"
#include "views/ScopeBank.h"
#include "views/SongView.h"
#include "views/StepGrid.h"
#include "views/line/LineView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

/** The instrument's window: the header keys, the eight lane strips, the views, the pattern,
    bass and bellows controls, drawn on one logical canvas (Content) through a scale transform.

    Every view and control is a member and a child of `content`; the docks, the VARO PAD panel,
    the settings file and a running file dialog live on the heap, each owned by its pointer.
    Members are listed in the order they are built (and destroyed backwards): the attachments
    after the controls they bind, the look before anything that draws with it but after
    `clearSolo`, which goes last.

    The editor reads and edits the processor only on the message thread: the knobs and switches
    through their parameter attachments, everything else through the processor's calls, and the
    engine's display snapshot by copying it under its lock. The members are public: the editor's
    parts in src/editor/, its tests and the gallery reach them by these names.

    Files by area: EditorFrame.cpp (construction, destruction, Content), EditorControls.cpp (the
    strips, knobs, switches and choices and their attachments), EditorSettings.cpp (the
    settings file), EditorLayout.cpp (size, scale and placement), EditorPainting.cpp (the
    canvas), EditorTick.cpp (the status line and the refresh tick), EditorButtons.cpp (the
    pattern tabs, UNDO and REDO); the other operations live in the file of their area. */
class VaroOrvataEditor : public juce::AudioProcessorEditor,
                         private juce::Timer
{
public:
    explicit VaroOrvataEditor (VaroOrvataProcessor& processor);
    ~VaroOrvataEditor() override;

    //==============================================================================
    /** The canvas: the parent of every view and control, 1000..1800 x 1020 logical units, drawn
        into the editor through a uniform scale. It paints the instrument's fixed furniture under
        its children and lays them out when its size changes. */
    class Content : public juce::Component
    {
    public:
        explicit Content (VaroOrvataEditor& owner);
        ~Content() override;
        void paint (juce::Graphics& g) override;
        void paintOverChildren (juce::Graphics& g) override;
        void resized() override;

        VaroOrvataEditor& editor;
    };

    /** A lane's SOLO key. An option-click released over it runs `onAlone` (this lane alone, or
        every solo off) instead of toggling it; a popup click does nothing. */
    class SoloKey : public varo::orvata::ui::Learnable<juce::TextButton>
    {
    public:
        using varo::orvata::ui::Learnable<juce::TextButton>::Learnable;
        ~SoloKey() override;

        std::function<void()> onAlone;

        void mouseUp (const juce::MouseEvent& e) override;
    };

    /** The controls of one drum lane. */
    struct Strip
    {
        juce::TextButton drum;
        varo::orvata::ui::Learnable<juce::Slider> knobs[8];  // TUNE, DECAY, TONE, A, B, DRIVE, PAN, LEVEL
        varo::orvata::ui::Learnable<juce::TextButton> mute { "MUTE" };
        SoloKey solo { "SOLO" };
        varo::orvata::ui::ModelChip box { "MODEL" };
        varo::orvata::ui::HouseChip house { "HOUSE" };
    };

    /** A module's area for its popup menu (the module menus): its name and its rectangle on
        the canvas, in the canvas's logical units. */
    struct ModuleZone
    {
        juce::String name;
        juce::Rectangle<int> area;
    };

    /** Each lane's Mute and the SEQUENCER switch as the refresh tick last saw them. */
    struct LaneSwitches
    {
        bool mute[8] = {};
        bool sequencer = false;
    };

    //==============================================================================
    // Component and timer.
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    //==============================================================================
    // The canvas.

    /** Draws everything of the canvas that is not a child: body, header word, status line,
        section panels, lane columns, hint or transport line, labels, the playing pattern's dot
        and the OUT meter. Reads, never changes. */
    void paintContent (juce::Graphics& g);

    /** Draws what sits on a child: the dot on the tab of the pattern playing. */
    void paintOverContent (juce::Graphics& g);

    /** Places every child of the canvas for the current logical width. */
    void layoutContent();

    /** Sets a new scale (clamped into 0.5..1.75, fitted to the screen; the clamped scale is
        what the settings keep). */
    void applySize (float scale);

    /** Shows a message in the status line and stamps its time; an empty text clears it. */
    void say (const juce::String& text);

    /** One refresh tick at `now` (millisecond counter) and `nowHiRes` (its high-resolution
        twin), on `snapshot` when given, else on a copy of the engine's View. The timer calls it
        with the clocks and the engine's copy every 33 ms; tests drive it with their own. */
    void tick (const varo::orvata::View* snapshot, juce::uint32 now, double nowHiRes);

    /** Chooses the edited pattern (clamped into 0..7) of the grid and the bass lane. */
    void setEditPattern (int pattern);

    /** Shows the song view (true) or the step grid (false). */
    void showSong (bool show);

    //==============================================================================
    // Operations of the editor's other areas, started by the controls built here.
    void refreshLanes();
    void followBox (bool force);
    void applySkin (int skin);
    void stepPreset (int delta);
    void showPresetMenu();
    void savePreset();
    void showKitMenu (bool sequences);
    void saveHalf (bool sequences);
    juce::File halfFile (bool sequences); // the kit or sequence save dialog's first file

    /** A menu of files with the files its items 1000 + n stand for (the PRESETS, KITS and
        SEQUENCES menus): built apart from showing it, so its items and handler can be tested. */
    struct FileMenu
    {
        juce::PopupMenu menu;
        juce::Array<juce::File> files;
    };
    FileMenu buildPresetMenu();
    void presetChosen (int id, const juce::Array<juce::File>& files);
    FileMenu buildKitMenu (bool sequences);
    void kitChosen (bool sequences, int id, const juce::Array<juce::File>& files);
    static constexpr int kSaveHalfItem = 999; // the KITS and SEQUENCES menus' save item

    /** What the save dialogs do with the file chosen: write it and say so; false when nothing
        was written. */
    bool writePreset (const juce::File& chosen);
    bool writeHalf (bool sequences, const juce::File& chosen);
    void showMidiLinks();
    void showOutsMenu();
    void showViewMenu();

    // The VIEW, OUTS and MIDI menus as builders and handlers by item id (EditorMenus.cpp).
    juce::PopupMenu buildViewMenu (juce::Rectangle<int> freeArea);
    void viewMenuChosen (int id);
    void openFontLicences();
    juce::StringArray outsLaneNames();
    void routeOutputs (int mask, const juce::String& label);
    juce::PopupMenu buildMidiMenu();
    void midiMenuChosen (int id);
    void toggleRandomDock();
    void toggleResetPanel();
    void toggleHistory();
    void toggleVaroPad();
    static std::vector<int> padMidiTargets (const juce::Array<int>& slots);   // pad slots 0..3 as MIDI targets
    void showBoxes (bool show);
    void showPicker (int lane);

    /** The seven overlays, in the order an opener closes them. */
    enum class Overlay { thanks, picker, boxes, history, random, reset, pad };
    /** Closes every open overlay but `opening`, in the order above. */
    void closeOverlays (Overlay opening);
    /** Opens a RANDOM (isRandom) or RESET dock with its stored ticks; closes one, storing them. */
    void openDock (std::unique_ptr<varo::orvata::ui::RandomDock> dock, bool isRandom);
    void closeDock (bool isRandom);
    void openThanks();
    void toggleRec();
    void pressPlay (bool play);

    // Mouse, keys and undo naming.
    /** Names the open undo transaction from the slots changed since `gestureSnapshot`, when it
        holds actions and has no name yet. */
    void nameGesture();
    /** The 371 slots as their host parameters hold them, in their own units. */
    varo::orvata::State currentValues() const;
    /** True for the views that open and name their own undo steps, and anything inside them. */
    bool namesOwnSteps (const juce::Component* c) const;
    /** The Escape chain: cancels a waiting learn, else closes the top overlay, else disarms REC,
        else switches the pad's DRIVE and HOLD off. */
    void escape();

    // Module menus.
    /** The eight lane zones, THE PATTERN, THE BELLOWS and THE BASS, in that order. */
    std::vector<ModuleZone> moduleZones() const;
    /** The slots of the controls whose centres lie in the zone (no TEMPO), each once. */
    void collectModule (const ModuleZone& zone, std::vector<int>& slots) const;
    /** Opens the zone's menu, asynchronously, when it has any slot. */
    void showModuleMenu (const ModuleZone& zone);
    /** The zone's menu: RESET, and for a lane CLEAR ITS STEPS IN and HEAR IT. */
    juce::PopupMenu moduleMenu (const ModuleZone& zone) const;
    /** Carries out item `result` of a module's menu (0: dismissed, nothing). */
    void moduleMenuChosen (const juce::String& name, const std::vector<int>& slots, int lane, int result);
    /** "LANE 1" .. "LANE 8". */
    static juce::StringArray laneNames();
    void auditionLane (int lane, float velocity);
    void soloAlone (int lane);
    void clearSolos();
    void showModelMenu (int lane);
    juce::PopupMenu buildModelMenu (int lane); // the lane BOX menu, apart from showing it
    void modelChosen (int lane, int house, int drum, int id);
    void chooseDrum (int lane, int house, int drum, int box, bool voiced); // the drum picker's choice
    void chooseKitBox (int box, bool circuitsOnly);                       // THE BOXES wall's box
    void chooseOneOfEach (int house);
    void chooseThreeHouses();
    void showCopyMenu();
    juce::PopupMenu buildCopyMenu(); // the COPY ONTO menu of the edited pattern
    void copyOnto (int source, int id);
    void clearPattern();
    void writeBeat();
    void undoStep();
    void redoStep();

    //==============================================================================
    // Members, in the order they are built.

    int contentWidth = varo::editor::layout::kBaseWidth;
    bool followsBox = true;
    int lastLaneBox[8] = { -1, -1, -1, -1, -1, -1, -1, -1 };
    juce::TextButton clearSolo { "CLEAR SOLO" };
    VaroOrvataProcessor& processor;
    varo::orvata::LookAndFeel look;
    Content content { *this };

    // The header row.
    varo::orvata::ui::Learnable<juce::TextButton> prevPreset { "<" };
    varo::orvata::ui::Learnable<juce::TextButton> nextPreset { ">" };
    juce::TextButton presetBox;
    juce::TextButton saveButton { "SAVE" };
    juce::TextButton kitButton { "KIT" };
    juce::TextButton seqButton { "SEQ" };
    varo::orvata::ui::IconKey midiKey { "MIDI", 5 };
    varo::orvata::ui::IconKey outsKey { "OUTS", 9 };
    varo::orvata::ui::SkinButton skinButton { "skin" };
    varo::orvata::ui::Learnable<varo::orvata::ui::IconKey> randomKey { varo::editor::tip::random, 0 };
    varo::orvata::ui::Learnable<varo::orvata::ui::IconKey> undoKey { varo::editor::tip::undo, 1 };
    varo::orvata::ui::Learnable<varo::orvata::ui::IconKey> redoKey { varo::editor::tip::redo, 2 };
    varo::orvata::ui::Learnable<varo::orvata::ui::IconKey> historyKey { varo::editor::tip::history, 3 };
    varo::orvata::ui::Learnable<varo::orvata::ui::IconKey> resetKey { varo::editor::tip::reset, 4 };
    varo::orvata::ui::IconKey boxesKey { varo::editor::tip::boxes, 8 };

    varo::orvata::ui::PickerView picker;
    varo::editor::tick::Watch<8> laneSoundSignature;   // each lane's sound as the tick last saw it
    varo::orvata::ui::BoxesView boxes;
    juce::TextButton boxChip;
    varo::editor::tick::Watch<8> laneBoxSignature;     // each lane's shown box as the tick last saw it
    varo::orvata::ui::IconKey padKey { varo::editor::tip::pad, 7 };
    std::unique_ptr<varo::pad::Panel> padPanel;
    varo::scope::Bank scopes;
    varo::orvata::ui::LineView line { processor };
    int flashLane = -1;
    juce::uint32 flashTime = 0;
    juce::Component::SafePointer<juce::DialogWindow> fontLicences;
    std::vector<juce::File> controllerMaps; // the controller maps the last MIDI menu listed
    Strip strips[8];

    // The pattern.
    varo::orvata::ui::StepGrid grid { processor };
    varo::orvata::ui::Learnable<juce::TextButton> sequencerButton { "SEQUENCER" };
    varo::orvata::ui::Learnable<juce::TextButton> lockButton { "LOCK" };
    juce::TextButton recButton { "REC" }, playButton { "PLAY" }, stopButton { "STOP" };
    juce::TextButton copyButton { "COPY" }, clearButton { "CLEAR" }, beatButton { "BEAT" };
    juce::TextButton patternTabs[8];
    juce::TextButton stepsTab { "STEPS" }, songTab { "SONG" };
    varo::orvata::ui::Learnable<juce::TextButton> loopButton { "LOOP" };
    varo::orvata::ui::SongView song { processor };
    bool songShown = false;
    juce::ComboBox playChoice, rateChoice;
    varo::orvata::ui::Learnable<juce::Slider> lengthKnob, swingKnob, accentKnob, heatKnob, pressKnob, toneKnob,
        outKnob, tempoKnob;

    // The bass.
    varo::orvata::ui::BassLane bass { processor };
    varo::orvata::ui::Learnable<juce::TextButton> bassButton { "BASS" }, bassMute { "MUTE" };
    juce::ComboBox waveChoice, octaveChoice;
    varo::orvata::ui::Learnable<juce::Slider> transposeKnob, cutoffKnob, resoKnob, envKnob, decayKnob, glideKnob,
        driveKnob, bassPanKnob, bassLevelKnob;
    varo::editor::tick::Watch<varo::editor::tick::kBassWatched> bassSignature;   // the bass slots as last seen

    // The bindings, after every control they bind: they go first.
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::ButtonParameterAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<juce::ComboBoxParameterAttachment>> choiceAttachments;
    std::vector<std::pair<juce::Component*, juce::String>> labels;

    // The docks while they are open.
    std::unique_ptr<varo::orvata::ui::RandomDock> randomDock, resetDock;
    std::unique_ptr<varo::orvata::ui::HistoryPanel> history;

    juce::TooltipWindow tooltips { nullptr, 650 };
    varo::thanks::NameSpot thanksSpot;
    varo::thanks::Page thanks { "VARO ORVATA" };
    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<juce::FileChooser> chooser;
    float gestureSnapshot[varo::orvata::kNumParams] = {};
    int gestureCount = 0;
    /** The gesture's second naming, 300 ms after its release; it goes with the editor, so
        nothing of it outlives an editor closed sooner. */
    struct LateNaming : juce::Timer
    {
        std::function<void()> call;
        void timerCallback() override
        {
            stopTimer();
            if (call != nullptr)
                call();
        }
    } lateNaming;
    juce::String statusText;
    juce::uint32 statusTime = 0;
    varo::orvata::View view;
    juce::Rectangle<int> lineArea, voicesArea, patternArea, bellowsArea, bassArea;
    juce::String hint;
    LaneSwitches laneSwitchSignature;
    varo::editor::tick::Watch<varo::editor::tick::kPatternWatched> patternSignature;   // the pattern slots as last seen

private:
    void timerCallback() override;

    // The refresh tick's parts (EditorTick.cpp).
    void repaintStatus();
    void tickRandomDock();
    void tickLanes (const varo::orvata::State& state);
    void tickBoxes (const int* shownBoxes);
    void tickPicker (const varo::orvata::State& state);

    // A change of look reaching every component (EditorLook.cpp), the pad's overlay (EditorPad.cpp).
    void spreadLook();
    void repaintEverything();
    void closePicker();

    // Construction, in its order.
    void buildHeader();
    void buildStrips();
    void buildPatternControls();
    void buildGlobalControls();
    void buildBassControls();

    /** A rotary knob bound to a slot: the parameter's range and texts, its tooltip, its pointer
        colour ("side"), its MIDI target and (when not empty) the label drawn under it. */
    void knob (juce::Slider& slider, int index, const juce::String& label, const juce::String& tooltip,
               const juce::String& side);

    /** A switch bound to a slot: it toggles on click, draws in `style`, and takes the slot's
        name as its text when it has none. */
    void toggle (juce::Button& button, int index, const juce::String& tooltip, const juce::String& style);

    /** A choice box bound to a slot, its items the slot's choices in order (ids 1..n). */
    void choice (juce::ComboBox& box, int index, const juce::String& tooltip);

    /** A knob of the global or bass tables. */
    struct KnobRow
    {
        varo::orvata::ui::Learnable<juce::Slider> VaroOrvataEditor::* member;
        int slot;
        const char* label;
        const char* side;
        bool bipolar;
        const char* tooltip;
    };

    /** The knobs of a table, in its order. */
    void knobs (std::initializer_list<KnobRow> rows);

    /** A lane's level fader. */
    void fader (juce::Slider& slider, int lane);

    /** Binds a slider to a slot's parameter; an id the tree does not hold leaves it unbound. */
    void attach (juce::Slider& slider, int slot);

    /** Returns a slider to its slot's default on a double-click or an option-click. */
    static void returnToDefault (juce::Slider& slider, int slot);

    /** Adds a control to the canvas, visible. */
    void show (juce::Component& c);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaroOrvataEditor)
};
