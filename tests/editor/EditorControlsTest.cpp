// The controls and their attachments: every knob, fader, switch and choice moves its own
// parameter and no other, follows the parameter when the host or another thread moves it, carries
// its slot as its MIDI target, shows the parameter's own text and goes back to the slot's default.

#include "EditorRig.h"
#include "views/KitActions.h"

#include <gtest/gtest.h>

#include <thread>

using varo::test::EditorRig;
namespace orvata = varo::orvata;

namespace
{

/** One control and the slot the layout's tables give it. */
struct Bound
{
    juce::Component* control;
    int slot;
    juce::String name;
};

/** Every bound control of the window, with the slots of the tables (not the editor's own code). */
std::vector<Bound> boundControls (VaroOrvataEditor& e)
{
    std::vector<Bound> all;
    for (int lane = 0; lane < 8; ++lane)
    {
        auto& s = e.strips[lane];
        const int base = 8 + 13 * lane;
        for (int k = 0; k < 6; ++k)
            all.push_back ({ &s.knobs[k], base + k, "lane " + juce::String (lane) + " knob " + juce::String (k) });
        all.push_back ({ &s.knobs[6], 15 + 13 * lane, "lane " + juce::String (lane) + " pan" });
        all.push_back ({ &s.knobs[7], 14 + 13 * lane, "lane " + juce::String (lane) + " level" });
        all.push_back ({ &s.mute, 16 + 13 * lane, "lane " + juce::String (lane) + " mute" });
        all.push_back ({ &s.solo, 190 + lane, "lane " + juce::String (lane) + " solo" });
    }
    const std::pair<juce::Component*, int> rest[] = {
        { &e.sequencerButton, 0 }, { &e.lockButton, 6 }, { &e.loopButton, 149 },
        { &e.playChoice, 4 }, { &e.rateChoice, 1 },
        { &e.lengthKnob, 3 }, { &e.swingKnob, 2 }, { &e.accentKnob, 5 }, { &e.heatKnob, 112 },
        { &e.pressKnob, 113 }, { &e.toneKnob, 114 }, { &e.outKnob, 115 }, { &e.tempoKnob, 7 },
        { &e.bassButton, 302 }, { &e.bassMute, 314 }, { &e.waveChoice, 303 }, { &e.octaveChoice, 304 },
        { &e.transposeKnob, 305 }, { &e.cutoffKnob, 306 }, { &e.resoKnob, 307 }, { &e.envKnob, 308 },
        { &e.decayKnob, 309 }, { &e.glideKnob, 310 }, { &e.driveKnob, 311 }, { &e.bassPanKnob, 313 },
        { &e.bassLevelKnob, 312 },
    };
    for (const auto& [c, slot] : rest)
        all.push_back ({ c, slot, orvata::getParamSpec (slot).id });
    return all;
}

std::vector<float> values (VaroOrvataProcessor& p)
{
    std::vector<float> v;
    for (auto* param : p.slotParams)
        v.push_back (param->getValue());
    return v;
}

/** Moves a control as a user would leave it: a knob to the other end, a switch flipped, another
    choice picked. */
void move (juce::Component& c)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (&c))
    {
        const auto mid = (slider->getMinimum() + slider->getMaximum()) / 2.0;
        slider->setValue (slider->getValue() > mid ? slider->getMinimum() : slider->getMaximum(), juce::sendNotificationSync);
    }
    else if (auto* button = dynamic_cast<juce::Button*> (&c))
    {
        button->triggerClick();
        varo::test::pumpMessages (5);   // a click is delivered as a message
    }
    else if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
    {
        box->setSelectedItemIndex ((box->getSelectedItemIndex() + 1) % box->getNumItems(), juce::sendNotificationSync);
    }
}

/** What the control shows, as 0..1 of its own range. */
float shown (juce::Component& c)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        return (float) slider->valueToProportionOfLength (slider->getValue());
    if (auto* button = dynamic_cast<juce::Button*> (&c))
        return button->getToggleState() ? 1.0f : 0.0f;
    if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
        return (float) box->getSelectedItemIndex() / (float) juce::jmax (1, box->getNumItems() - 1);
    return -1.0f;
}

} // namespace

TEST (EditorControls, EveryControlMovesItsOwnParameterAndNoOther)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;

    const auto controls = boundControls (e);
    ASSERT_EQ (controls.size(), 8u * 10u + 26u);
    for (const auto& b : controls)
    {
        EXPECT_EQ ((int) b.control->getProperties()["midiTarget"], b.slot) << b.name;
        EXPECT_EQ (b.control->isVisible(), b.control != &e.loopButton) << b.name;   // LOOP shows with the song
        EXPECT_EQ (b.control->getParentComponent(), &e.content) << b.name;

        const auto before = values (p);
        move (*b.control);
        const auto after = values (p);
        for (int slot = 0; slot < orvata::kNumParams; ++slot)
        {
            if (slot == b.slot)
                EXPECT_NE (after[(size_t) slot], before[(size_t) slot]) << b.name << " did not move its parameter";
            else
                EXPECT_EQ (after[(size_t) slot], before[(size_t) slot]) << b.name << " moved slot " << slot;
        }
    }
}

TEST (EditorControls, ControlsFollowTheHostAndOtherThreads)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto controls = boundControls (e);

    // The host on the message thread: the control follows at once.
    for (const auto& b : controls)
    {
        auto* param = p.slotParams[(size_t) b.slot];
        const float target = param->getValue() > 0.5f ? 0.0f : 1.0f;
        param->setValueNotifyingHost (target);
        EXPECT_NEAR (shown (*b.control), target, 1.0e-3) << b.name;
    }

    // Automation from another thread (a host's audio thread, a MIDI link): after the message loop.
    std::thread automation ([&p, &controls] {
        for (const auto& b : controls)
            p.slotParams[(size_t) b.slot]->setValueNotifyingHost (p.slotParams[(size_t) b.slot]->getValue() > 0.5f ? 0.0f : 1.0f);
    });
    automation.join();
    varo::test::pumpMessages (50);
    for (const auto& b : controls)
        EXPECT_NEAR (shown (*b.control), p.slotParams[(size_t) b.slot]->getValue(), 1.0e-3) << b.name;
}

TEST (EditorControls, KnobsShowTheParametersTextAndReturnToTheTableDefault)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;

    // (The TEMPO knob is disabled in a host, so it takes no double-click there.)
    juce::Slider* knobs[] = { &e.strips[0].knobs[0], &e.strips[3].knobs[6], &e.strips[5].knobs[7], &e.outKnob,
                              &e.bassPanKnob, &e.swingKnob, &e.strips[7].knobs[3] };
    const int slots[] = { 8, 15 + 13 * 3, 14 + 13 * 5, 115, 313, 2, 11 + 13 * 7 };
    for (int i = 0; i < 7; ++i)
    {
        auto& k = *knobs[i];
        const auto& spec = orvata::getParamSpec (slots[i]);
        auto* param = p.slotParams[(size_t) slots[i]];

        EXPECT_TRUE (k.isDoubleClickReturnEnabled()) << spec.id;
        EXPECT_NEAR (k.getDoubleClickReturnValue(), spec.def, 1.0e-5) << spec.id;
        EXPECT_NEAR (k.getMinimum(), spec.min, 1.0e-5) << spec.id;
        EXPECT_NEAR (k.getMaximum(), spec.max, 1.0e-5) << spec.id;
        EXPECT_EQ (k.getTextBoxPosition(), juce::Slider::NoTextBox);
        // A lane's sound knobs speak in the unit of the knob of the drum they play; the rest
        // speak the parameter's own text.
        if (i == 0 || i == 6)
        {
            const int lane = i == 0 ? 0 : 7, knob = i == 0 ? 0 : 3;
            const auto live = p.liveValues();
            const int house = orvata::ui::laneHouse (live, lane), drum = orvata::ui::laneDrum (live, lane);
            EXPECT_EQ (k.getTextFromValue (k.getValue()),
                       orvata::soundText (house, drum, knob, orvata::soundValue (lane, house, drum, knob, (float) k.getValue())))
                << spec.id;
        }
        else
        {
            EXPECT_EQ (k.getTextFromValue (k.getValue()), param->getCurrentValueAsText()) << spec.id;
        }

        // A double-click puts the parameter back to the table's default. (Only the double-click
        // itself: a press would show the value bubble, which needs a display.)
        k.setValue (k.getMaximum(), juce::sendNotificationSync);
        varo::test::Mouse mouse (k);
        k.mouseDoubleClick (mouse.event (k.getLocalBounds().getCentre().toFloat(), varo::test::Mouse::left(), 2));
        EXPECT_NEAR (param->convertFrom0to1 (param->getValue()), spec.def, 1.0e-3 * (spec.max - spec.min)) << spec.id;
    }

    EXPECT_EQ (e.strips[0].knobs[0].getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (e.strips[0].knobs[7].getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ ((int) e.strips[4].knobs[7].getProperties()["midiTarget"], 14 + 13 * 4);
}

TEST (EditorControls, LookPropertiesLabelsAndTooltipsOfTheTables)
{
    EditorRig rig;
    auto& e = rig.open();

    // Pointer colours and knobs drawn from their centre.
    const struct { juce::Slider* knob; const char* side; bool bipolar; } knobs[] = {
        { &e.strips[2].knobs[0], "text", false }, { &e.strips[2].knobs[2], "light", false },
        { &e.strips[2].knobs[5], "light", false }, { &e.strips[2].knobs[6], "text", true },
        { &e.toneKnob, "text", true }, { &e.heatKnob, "light", false }, { &e.transposeKnob, "text", true },
        { &e.bassPanKnob, "text", true }, { &e.cutoffKnob, "light", false },
    };
    for (const auto& k : knobs)
    {
        EXPECT_EQ (k.knob->getProperties()["side"].toString(), k.side);
        EXPECT_EQ ((bool) k.knob->getProperties().getWithDefault ("bipolar", false), k.bipolar);
    }

    // Labels in creation order: each lane's six sound knobs and PAN, then the globals, then the
    // bass with PAN before LEVEL.
    ASSERT_EQ (e.labels.size(), 8u * 7u + 8u + 9u);
    EXPECT_EQ (e.labels[0].second, "TUNE");
    EXPECT_EQ (e.labels[6].second, "PAN");
    EXPECT_EQ (e.labels[6].first, &e.strips[0].knobs[6]);
    EXPECT_EQ (e.labels[56].second, "LENGTH");
    EXPECT_EQ (e.labels[63].second, "TEMPO");
    EXPECT_EQ (e.labels[71].first, &e.bassPanKnob);
    EXPECT_EQ (e.labels[72].first, &e.bassLevelKnob);
    EXPECT_EQ (e.sliderAttachments.size(), 8u * 8u + 8u + 9u);
    EXPECT_EQ (e.buttonAttachments.size(), 8u * 2u + 5u);
    EXPECT_EQ (e.choiceAttachments.size(), 4u);

    // Styles, switch texts and tooltips with the lane's number or the pattern's letter.
    EXPECT_EQ (e.strips[3].mute.getProperties()["style"].toString(), "pill");
    EXPECT_EQ (e.strips[3].solo.getProperties()["style"].toString(), "solo");
    EXPECT_EQ (e.strips[3].drum.getProperties()["style"].toString(), "pill");
    EXPECT_EQ ((int) e.strips[3].drum.getProperties()["midiTarget"], 201);
    EXPECT_EQ ((int) e.strips[3].box.getProperties()["midiTarget"], 185);
    EXPECT_FALSE (e.strips[3].house.getProperties().contains ("midiTarget"));
    EXPECT_EQ (e.strips[3].mute.getTooltip(), "MUTE: the sequence stops playing lane 4. Its steps stay; its MIDI notes are muted too");
    EXPECT_EQ (e.strips[3].knobs[6].getTooltip(), "PAN: lane 4 left to right");
    EXPECT_EQ (e.strips[3].knobs[7].getTooltip(), "LEVEL: lane 4's level (double-click: back to the start)");
    EXPECT_TRUE (e.strips[3].box.getTooltip().startsWith ("BOX: the box lane 4's drum is built from"));
    EXPECT_EQ (e.patternTabs[2].getButtonText(), "C");
    EXPECT_EQ (e.patternTabs[2].getTooltip(), "EDIT C: the grid shows pattern C (the dot: the one playing)");
    EXPECT_EQ (e.sequencerButton.getProperties()["style"].toString(), "light");
    EXPECT_EQ (e.recButton.getProperties()["style"].toString(), "rec");
    EXPECT_EQ (e.stepsTab.getProperties()["style"].toString(), "tab");
    EXPECT_EQ (e.bassMute.getButtonText(), "MUTE");
    EXPECT_EQ (e.playChoice.getNumItems(), orvata::getParamSpec (4).choices.size());
    EXPECT_EQ (e.playChoice.getItemText (0), orvata::getParamSpec (4).choices[0]);
    EXPECT_EQ (e.playChoice.getItemId (0), 1);

    // The plain keys carry the MIDI actions they stand for and toggle on no click of their own:
    // REC lights because its click armed recording, PLAY and STOP stay dark in a host.
    EXPECT_EQ ((int) e.recButton.getProperties()["midiTarget"], 100009);
    EXPECT_EQ ((int) e.playButton.getProperties()["midiTarget"], 100010);
    EXPECT_EQ ((int) e.stopButton.getProperties()["midiTarget"], 100011);
    for (juce::Button* b : { (juce::Button*) &e.recButton, (juce::Button*) &e.playButton, (juce::Button*) &e.stopButton })
    {
        b->triggerClick();
        varo::test::pumpMessages (5);
        EXPECT_FALSE (b->getClickingTogglesState()) << b->getButtonText();
        EXPECT_EQ (b->getToggleState(), b == &e.recButton && rig.processor->recording) << b->getButtonText();
    }

    // A tab lights because the edited pattern changed to it, the others go dark.
    e.patternTabs[4].triggerClick();
    varo::test::pumpMessages (5);
    EXPECT_EQ (e.grid.pattern, 4);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (e.patternTabs[i].getToggleState(), i == 4) << i;
}

TEST (EditorControls, InAHostTheTransportIsTheHostsInTheAppItsOwn)
{
    for (const bool app : { false, true })
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (app ? juce::AudioProcessor::wrapperType_Standalone
                                                          : juce::AudioProcessor::wrapperType_VST3);
        EditorRig rig;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        auto& e = rig.open();

        EXPECT_FLOAT_EQ (e.playButton.getAlpha(), app ? 1.0f : 0.4f);
        EXPECT_FLOAT_EQ (e.stopButton.getAlpha(), app ? 1.0f : 0.4f);
        EXPECT_TRUE (e.playButton.isVisible() && e.stopButton.isVisible());
        EXPECT_EQ (e.tempoKnob.isEnabled(), app);
        EXPECT_EQ (e.playButton.getTooltip(), app ? "PLAY (space bar: PLAY / STOP): the app's own clock, from the top of the pattern"
                                                  : "the song plays it: press play in the DAW");
        EXPECT_EQ (e.stopButton.getTooltip().startsWith ("STOP (space bar"), app);
    }
}

TEST (EditorControls, AnOptionClickOnSoloRunsSoloAloneInsteadOfToggling)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& key = e.strips[3].solo;
    int alone = 0;
    key.onAlone = [&alone] { ++alone; };
    auto* solo = rig.processor->slotParams[190 + 3];

    using M = juce::ModifierKeys;
    varo::test::Mouse mouse (key);
    const auto centre = key.getLocalBounds().getCentre().toFloat();
    const auto outside = centre + juce::Point<float> (0.0f, 100.0f);
    const M option (M::leftButtonModifier | M::altModifier);

    // Option-click released over the key: SOLO ALONE, and the key stays as it was.
    mouse.down (centre, option);
    mouse.up (centre, option);
    varo::test::pumpMessages (5);
    EXPECT_EQ (alone, 1);
    EXPECT_FALSE (key.getToggleState());
    EXPECT_EQ (key.getState(), juce::Button::buttonNormal);

    // Released outside the key: neither SOLO ALONE nor a toggle.
    mouse.down (centre, option);
    mouse.drag (outside, option);
    mouse.up (outside, option);
    varo::test::pumpMessages (5);
    EXPECT_EQ (alone, 1);
    EXPECT_FALSE (key.getToggleState());

    // Option with Ctrl is a popup click: nothing at all.
    const M popup (M::leftButtonModifier | M::altModifier | M::ctrlModifier);
    mouse.down (centre, popup);
    mouse.up (centre, popup);
    varo::test::pumpMessages (5);
    EXPECT_EQ (alone, 1);
    EXPECT_EQ (solo->getValue(), 0.0f);
}
