// Values as hosts write them: what the engine plays for one that is not finite, and what an
// on/off or choice parameter holds and reports for one in between its steps.

#include "processor/HostStateRig.h"
#include "processor/ProcessorRig.h"

#include "model/OrvataParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace varo::orvata;
using proctest::Rig;

namespace
{
/** Lane 1 (the kick) on its own stereo bus, its probe ringing at a constant. */
void kickOnItsOwnBus (Rig& rig)
{
    auto layout = rig.p().getBusesLayout();
    layout.outputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (rig.p().setBusesLayout (layout));
    rig.p().ownOutputs = 1;
    rig.probe.ringSamples = 1 << 30;
    rig.p().auditions[0] = 1.0f;
}

/** One block into a buffer with every bus; returns the kick bus's two channels. */
std::vector<float> kickBus (Rig& rig)
{
    juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), Rig::kBlock);
    buffer.clear();
    juce::MidiBuffer none;
    rig.p().processBlock (buffer, none);
    std::vector<float> out;
    for (int c : { 2, 3 })
        for (int i = 0; i < Rig::kBlock; ++i)
            out.push_back (buffer.getSample (c, i));
    return out;
}

bool allFinite (const std::vector<float>& x)
{
    for (float v : x)
        if (! std::isfinite (v))
            return false;
    return true;
}
} // namespace

TEST (HostValues, ANonFiniteLevelOrPanPlaysAsItsDefaultAndNeverReachesALanesOwnOutput)
{
    // However a value that is not finite got into a parameter (a host's automation, a MIDI
    // link), the engine plays the parameter's default; once the value is put back, it plays that.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const int slotIndex : { laneSlot (0, kLevel), laneSlot (0, kPan) })
        for (const float bad : { nan, inf, -inf })
        {
            Rig plain, rig;
            kickOnItsOwnBus (plain);
            kickOnItsOwnBus (rig);
            rig.p().slotValues[(size_t) slotIndex]->store (bad);
            for (int b = 0; b < 3; ++b)
            {
                const auto got = kickBus (rig);
                EXPECT_TRUE (allFinite (got)) << slotIndex << " " << bad;
                EXPECT_EQ (got, kickBus (plain)) << slotIndex << " " << bad << ": plays the default";
            }
            const float back = slotIndex == laneSlot (0, kPan) ? 0.5f : 0.4f;
            rig.set (slotIndex, back);
            plain.set (slotIndex, back);
            for (int b = 0; b < 3; ++b)
                EXPECT_EQ (kickBus (rig), kickBus (plain)) << slotIndex << " " << bad << ": plays what was put back";
        }
}

class OnOffAndChoiceValues : public statetest::TempHome
{
};

TEST_F (OnOffAndChoiceValues, HoldExactlyAStepAndReportIt)
{
    // A host writes values between the steps, reads them back, saves, restores into a fresh
    // instance and reads again: it reads the same numbers every time, and the texts and the
    // saved values are those of the steps.
    VaroOrvataProcessor a;
    std::vector<int> stepped;
    int toggles = 0;
    for (int i = 0; i < kNumParams; ++i)
        if (getParamSpec (i).type == kToggle || getParamSpec (i).type == kChoice)
        {
            stepped.push_back (i);
            toggles += getParamSpec (i).type == kToggle ? 1 : 0;
        }
    EXPECT_EQ (toggles, 21);

    juce::Random random (0x5eed);
    std::vector<float> read;
    for (const int i : stepped)
    {
        auto* p = a.slotParams[(size_t) i];
        const float written = i % 3 == 0 ? 0.41f : random.nextFloat();
        p->setValue (written);
        p->sendValueChangedMessageToListeners (written);
        const float held = p->getValue();
        const int steps = p->getNumSteps() - 1;
        EXPECT_EQ (held, (float) juce::roundToInt (written * (float) steps) / (float) steps) << getParamSpec (i).id;
        EXPECT_EQ (p->getText (held, 100), p->getText (written, 100)) << getParamSpec (i).id;
        EXPECT_EQ (statetest::slotValue (a, i), p->convertFrom0to1 (held)) << getParamSpec (i).id;
        read.push_back (held);
    }

    VaroOrvataProcessor b;
    statetest::restore (b, statetest::save (a));
    for (size_t k = 0; k < stepped.size(); ++k)
        EXPECT_EQ (b.slotParams[(size_t) stepped[k]]->getValue(), read[k]) << getParamSpec (stepped[k]).id;
    EXPECT_EQ (statetest::save (b), statetest::save (a));
}

TEST (OnOffValues, ShowAndReadTheFrameworksOnAndOffTexts)
{
    juce::AudioParameterBool frameworkSwitch (juce::ParameterID { "f", 1 }, "F", false);
    const juce::AudioProcessorParameter& framework = frameworkSwitch;
    VaroOrvataProcessor p;
    auto* ours = p.slotParams[(size_t) slot::seqOn];
    ASSERT_TRUE (ours->isBoolean() && ours->isDiscrete());
    EXPECT_EQ (ours->getNumSteps(), framework.getNumSteps());
    EXPECT_EQ (ours->getDefaultValue(), 1.0f) << "the sequencer is on by default";
    for (const float v : { 0.0f, 0.49f, 0.5f, 1.0f })
        EXPECT_EQ (ours->getText (v, 100), framework.getText (v, 100)) << v;
    for (const char* text : { "On", "off", "YES", "no", "true", "False", "1", "0", "7", "maybe", "" })
        EXPECT_EQ (ours->getValueForText (text), framework.getValueForText (text)) << text;

    // Not a number: the value stays.
    ours->setValue (0.0f);
    ours->setValue (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (ours->getValue(), 0.0f);
}

TEST (OnOffAndChoiceReport, TheHostIsToldTheStepAValueBetweenStepsWasTakenAs)
{
    struct Heard : juce::AudioProcessorListener
    {
        std::vector<std::pair<int, float>> changes;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.emplace_back (index, value); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };
    VaroOrvataProcessor p;
    Heard host;
    p.addListener (&host);

    // As a VST3 wrapper hands on a host's values: the value, then the change to the listeners.
    const auto write = [&p] (int slotIndex, float normalised) {
        auto* param = p.slotParams[(size_t) slotIndex];
        param->setValue (normalised);
        param->sendValueChangedMessageToListeners (normalised);
    };
    write (slot::seqOn, 0.41f);
    write (slot::rate, 0.4f);
    write (slot::play, 1.0f);            // on a step: nothing to tell
    write (laneSlot (1, kMute), 1.0f);   // on a step
    write (slot::swing, 0.3f);           // a real value: nothing to tell
    host.changes.clear();

    p.steppedReport->report();
    using Change = std::pair<int, float>;
    EXPECT_EQ (host.changes, (std::vector<Change> { { slot::seqOn, 0.0f }, { slot::rate, 1.0f / 3.0f } }));
    host.changes.clear();
    p.steppedReport->report();
    EXPECT_TRUE (host.changes.empty()) << "told once";
    p.removeListener (&host);
}
