// The editor's frame: construction in its fixed order, the header row, the canvas component and
// the teardown.

#include "editor/VaroOrvataEditor.h"

#include "editor/EditorSettings.h"

using namespace varo;
using namespace varo::editor;

//==============================================================================
VaroOrvataEditor::Content::Content (VaroOrvataEditor& owner) : editor (owner)
{
    setInterceptsMouseClicks (true, true);
}

VaroOrvataEditor::Content::~Content() = default;

void VaroOrvataEditor::Content::paint (juce::Graphics& g)
{
    editor.paintContent (g);
}

void VaroOrvataEditor::Content::paintOverChildren (juce::Graphics& g)
{
    editor.paintOverContent (g);
}

void VaroOrvataEditor::Content::resized()
{
    editor.layoutContent();
}

//==============================================================================
VaroOrvataEditor::VaroOrvataEditor (VaroOrvataProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      processor (processorToEdit)
{
    // The look is this editor's own and, while the editor exists, the default of every component
    // without a look of its own (menus, dialogs).
    setLookAndFeel (&look);
    juce::Desktop::getInstance().setDefaultLookAndFeel (&look);

    addAndMakeVisible (content);
    addAndMakeVisible (tooltips);

    buildHeader();

    // The settings file, and the look it asks for.
    settings = settings::open();
    orvata::currentSkin() = settings::skin (settings.get());
    followsBox = settings::followsBox (settings.get());
    look.applyColours();

    // THE LINE, its callbacks, its animation rate and the GLOSTA switch (never at STILL).
    content.addAndMakeVisible (line);
    line.say = [this] (const juce::String& text) { say (text); };
    line.summary = [this] { return orvata::ui::housesCensus (processor.liveValues()); };
    line.markLane = [this] (int lane) {
        flashLane = lane;
        flashTime = juce::Time::getMillisecondCounter();
        content.repaint (voicesArea);
    };
    line.rate = settings::animaRate (settings.get());
    glosta::enabled() = settings::glosta (settings.get(), line.rate);
    line.repaint();

    // The scopes are fed every tick but stay hidden under THE LINE.
    content.addChildComponent (scopes);
    scopes.style = [] { return scope::Style::fromPalette (palette()); };
    scopes.onPlay = [this] (int lane) {
        auditionLane (lane, juce::ModifierKeys::getCurrentModifiers().isShiftDown() ? 1.0f : 0.75f);
    };

    buildStrips();
    buildPatternControls();
    buildGlobalControls();
    buildBassControls();

    setEditPattern (settings::edit (settings.get()));
    showSong (settings::song (settings.get()));

    // THE BOXES opens by itself until it has been closed once, as soon as the message loop runs.
    if (! settings::boxesSeen (settings.get()))
    {
        juce::Component::SafePointer<VaroOrvataEditor> self (this);
        juce::MessageManager::callAsync ([self] {
            if (self != nullptr)
                self->showBoxes (true);
        });
    }

    // Size: resizable by the host and by the corner, within limits and the canvas's shape.
    setResizable (true, true);
    setResizeLimits (500, 510, 1750, 1785);
    if (auto* bounds = getConstrainer())
        bounds->setFixedAspectRatio ((double) layout::kBaseWidth / (double) layout::kHeight);

    // Popup clicks on any control reach the editor (MIDI learn), and the editor takes the keys.
    // It listens on the canvas: listening on itself, it would hear its own clicks twice.
    content.addMouseListener (this, true);
    setWantsKeyboardFocus (true);

    const auto size = layout::sizeFor (layout::fitScale (settings::scale (settings.get()), fit::freeArea (this)));
    setSize (size.x, size.y);

    refreshLanes();
    startTimer (33);
}

VaroOrvataEditor::~VaroOrvataEditor()
{
    if (auto* window = fontLicences.getComponent())
        delete window;

    statusListener (processor) = nullptr;

    // No default may point at this look once it is gone. Another editor still open keeps
    // drawing with its own look, which it set on itself.
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
void VaroOrvataEditor::show (juce::Component& c)
{
    // Keys, choices and knobs leave the keyboard to the editor (Space, Escape, the undo keys).
    c.setWantsKeyboardFocus (false);
    content.addAndMakeVisible (c);
}

void VaroOrvataEditor::buildHeader()
{
    content.addAndMakeVisible (thanksSpot);
    thanksSpot.onClick = [this] { openThanks(); };

    const auto header = [this] (juce::Button& b, const char* tooltip, std::function<void()> click) {
        b.setTooltip (tooltip);
        b.onClick = std::move (click);
        show (b);
    };

    prevPreset.getProperties().set ("style", "icon");
    header (prevPreset, tip::prevPreset, [this] { stepPreset (-1); });
    nextPreset.getProperties().set ("style", "icon");
    header (nextPreset, tip::nextPreset, [this] { stepPreset (+1); });

    presetBox.getProperties().set ("style", "preset");
    header (presetBox, tip::presetBox, [this] { showPresetMenu(); });

    header (saveButton, tip::save, [this] { savePreset(); });
    header (kitButton, tip::kit, [this] { showKitMenu (false); });
    header (seqButton, tip::seq, [this] { showKitMenu (true); });

    // CLEAR SOLO is always drawn lit; the refresh tick shows it while a lane is soloed.
    clearSolo.getProperties().set ("style", "solo");
    clearSolo.setToggleState (true, juce::dontSendNotification);
    clearSolo.setTooltip (tip::clearSolo);
    clearSolo.onClick = [this] { clearSolos(); };
    clearSolo.setWantsKeyboardFocus (false);
    content.addChildComponent (clearSolo);

    header (midiKey, tip::midi, [this] { showMidiLinks(); });
    header (outsKey, tip::outs, [this] { showOutsMenu(); });

    randomKey.getProperties().set ("midiTarget", action::base + action::random);
    nextPreset.getProperties().set ("midiTarget", action::base + action::nextPreset);
    prevPreset.getProperties().set ("midiTarget", action::base + action::previousPreset);

    statusListener (processor) = [this] (const juce::String& text) { say (text); };

    for (auto* key : { &randomKey, &undoKey, &redoKey, &historyKey, &resetKey })
        show (*key);
    show (padKey);
    padKey.onClick = [this] { toggleVaroPad(); };
    show (boxesKey);

    boxesKey.onClick = [this] { showBoxes (! boxes.isVisible()); };
    resetKey.onClick = [this] { toggleResetPanel(); };
    randomKey.onClick = [this] { toggleRandomDock(); };
    undoKey.onClick = [this] { undoStep(); };
    redoKey.onClick = [this] { redoStep(); };
    historyKey.onClick = [this] { toggleHistory(); };
    skinButton.onClick = [this] { showViewMenu(); };
    skinButton.setTooltip (tip::skin);
    show (skinButton);
}

void VaroOrvataEditor::paint (juce::Graphics& g)
{
    g.fillAll (palette().c0);
}
