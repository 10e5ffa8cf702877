#include "MidiRig.h"

#include <algorithm>
#include <thread>
#include <vector>

// The audio thread applies and learns while the message thread reloads, forgets, clears and
// reports the moves to the host. Every link of a checked target carries that target's own range,
// so a link read half old and half new would move a parameter to another target's value; a
// learned link must survive every clear that runs before the tick collects it; and the host must
// end up told of every parameter's last value. Bounded in rounds, not in time.

namespace
{
namespace orvata = varo::orvata;
using varo::MidiMap;
using Source = varo::MidiMap::Source;
using varo::miditest::MidiMapTest;

constexpr int kChecked = 24;       // checked targets: the first continuous slots from 9 on
constexpr int kLearnFirst = 300;   // learned targets, not checked
constexpr int kRounds = 300;
constexpr long kMaxPolls = 20000000;

const std::vector<int>& checkedTargets()
{
    static const auto list = [] {
        std::vector<int> found;
        for (int t = 9; (int) found.size() < kChecked; ++t)
            if (orvata::getParamSpec (t).type != orvata::kToggle)
                found.push_back (t);
        return found;
    }();
    return list;
}

int checkedTarget (int i) { return checkedTargets()[(size_t) i]; }

bool isChecked (int target)
{
    return std::find (checkedTargets().begin(), checkedTargets().end(), target) != checkedTargets().end();
}

// Each checked target's own upper end.
double topOf (int target)
{
    const auto at = std::find (checkedTargets().begin(), checkedTargets().end(), target) - checkedTargets().begin();
    return (double) (at + 1) / (kChecked + 1);
}

float quantisedTop (int target) { return (float) (MidiMap::quantiseEnd (topOf (target), 1.0) / 4095.0); }

juce::ValueTree randomTree (juce::Random& random)
{
    juce::ValueTree root ("MIDI_MAP"), nrpns ("NRPNS"), fromMap ("CONTROLLER_MAP");
    const auto link = [] (int channel, int number, int target) {
        juce::ValueTree e ("LINK");
        e.setProperty ("channel", channel, nullptr);
        e.setProperty ("cc", number, nullptr);
        e.setProperty ("param", orvata::getParamSpec (target).id, nullptr);
        e.setProperty ("max", topOf (target), nullptr);
        return e;
    };
    for (int i = 0; i < 12; ++i)
    {
        const int target = checkedTarget (random.nextInt (kChecked));
        // Sometimes on the controller the learn listens to, so a reload would replace the learned link.
        const bool onLearnControl = random.nextInt (8) == 0;
        root.appendChild (link (onLearnControl ? 2 : 1, onLearnControl ? 5 : random.nextInt (32), target), nullptr);
    }
    for (int i = 0; i < 4; ++i)
        nrpns.appendChild (link (1, random.nextInt (4), checkedTarget (random.nextInt (kChecked))), nullptr);
    root.appendChild (nrpns, nullptr);
    fromMap.setProperty ("name", "DESK", nullptr);
    for (int i = 0; i < 6; ++i)
        fromMap.appendChild (link (1, random.nextInt (32), checkedTarget (random.nextInt (kChecked))), nullptr);
    root.appendChild (fromMap, nullptr);
    return root;
}

// The values a checked target can take from this block's messages, as fractions of its own upper
// end: 0 (never moved), a controller at 127 or a whole NRPN (16383), an NRPN's data MSB alone
// (127 * 128), and 127 alone: a data-entry LSB whose MSB arrived while no NRPN link existed, so
// that the MSB was never kept for it. A link read half old and half new would give another
// target's upper end, which none of these is.
bool isOwnValue (int target, float v)
{
    const float top = quantisedTop (target);
    for (const int w : { 0, 127, 127 * 128, 16383 })
        if (std::abs (v - top * (float) w / 16383.0f) < 1.0e-6f)
            return true;
    return false;
}

/** What the listeners of one checked parameter heard from the map's reports to the host. */
struct LastHeard : juce::AudioProcessorParameter::Listener
{
    int target = 0;
    float last = 0.0f;
    int foreign = 0;

    void parameterValueChanged (int, float v) override
    {
        last = v;
        foreign += isOwnValue (target, v) ? 0 : 1;
    }
    void parameterGestureChanged (int, bool) override {}
};

TEST_F (MidiMapTest, LinksNeitherTearNorGetLostUnderContention)
{
    auto& m = makeMap();
    std::vector<LastHeard> ears ((size_t) kChecked);
    for (int i = 0; i < kChecked; ++i)
    {
        ears[(size_t) i].target = checkedTarget (i);
        targets[checkedTarget (i)].addListener (&ears[(size_t) i]);
    }
    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };
    std::atomic<long> blocks { 0 };

    std::thread audio ([&] {
        juce::MidiBuffer midi;
        const auto add = [&midi] (int status, int a, int b) {
            const juce::uint8 bytes[3] = { (juce::uint8) status, (juce::uint8) a, (juce::uint8) b };
            midi.addEvent (bytes, 3, midi.getNumEvents());
        };
        add (0xB1, 5, 127);                         // the learn control, channel 2
        for (int n = 0; n < 32; ++n)
            add (0xB0, n, 127);
        for (int number = 0; number < 4; ++number)
        {
            add (0xB0, 99, 0);
            add (0xB0, 98, number);
            add (0xB0, 6, 127);
            add (0xB0, 38, 127);
        }

        for (long b = 0; b < 50000000 && ! done.load(); ++b)
        {
            m.process (midi);
            blocks.fetch_add (1);
            for (const int t : checkedTargets())
                if (! isOwnValue (t, m.params[(size_t) t]->getValue()))
                    torn.fetch_add (1);
        }
    });

    juce::Random random (2024);
    int lost = 0, wrongCount = 0, tornListed = 0, unfinished = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        const int learnTarget = kLearnFirst + round % 40;
        m.startLearn (learnTarget);

        MidiMap::Link got;
        bool taken = false;
        for (long poll = 0; poll < kMaxPolls && ! taken; ++poll)
        {
            switch (random.nextInt (7))
            {
                case 5: m.notifyHost(); break;
                case 0: m.fromTree (randomTree (random), false); break;
                case 1: m.forget (checkedTarget (random.nextInt (kChecked))); break;
                case 2: m.forgetAll(); break;
                case 3: m.unloadControllerMap(); break;
                case 4: m.undoLastChange(); break;
                default:
                    for (const auto& link : m.getLinks())
                        if (isChecked (link.target) && (link.min != 0.0f || std::abs (link.max - quantisedTop (link.target)) > 1.0e-6f))
                            ++tornListed;
                    break;
            }
            taken = m.takeLearned (got);
        }
        if (! taken)
        {
            ++unfinished;
            break;
        }
        if (got.target != learnTarget)
            ++lost;
        int links = 0;
        for (const auto& link : m.getLinks())
            links += link.target == learnTarget ? 1 : 0;
        if (links != 1)
            ++wrongCount;
    }

    done = true;
    audio.join();

    // Once the audio thread has stopped, one more report leaves the host knowing every value.
    m.notifyHost();
    int untold = 0, foreign = 0;
    for (auto& ear : ears)
    {
        untold += ear.last == targets[ear.target].getValue() ? 0 : 1;
        foreign += ear.foreign;
        targets[ear.target].removeListener (&ear);
    }
    EXPECT_EQ (untold, 0) << "a move the host was never told of";
    EXPECT_EQ (foreign, 0) << "the host was told another target's value";

    EXPECT_EQ (unfinished, 0);
    EXPECT_EQ (lost, 0) << "a clear erased a link the audio thread had just learned";
    EXPECT_EQ (wrongCount, 0) << "a learned target must end with exactly one link";
    EXPECT_EQ (torn.load(), 0) << "a parameter took another target's range";
    EXPECT_EQ (tornListed, 0);
    EXPECT_GT (blocks.load(), 0);
}

// The audio thread learns while the message thread forgets other targets one by one: the
// compare-before-clear keeps the learned link in place without any restore.
TEST_F (MidiMapTest, ForgettingOtherTargetsNeverTouchesALearnedLink)
{
    auto& m = makeMap();
    for (int t = 0; t < 64; ++t)
        m.storeLink (m.user, Source::cc, 1 + t / 32, t % 32, checkedTarget (t % kChecked), 0);

    std::atomic<bool> go { false };
    std::thread audio ([&] {
        while (! go.load()) {}
        for (int t = 0; t < 64; ++t)
            m.linkUser (Source::cc, 3, t, kLearnFirst + t);
    });
    go = true;
    for (int t = 0; t < kChecked; ++t)
        m.forget (checkedTarget (t));
    audio.join();

    for (int t = 0; t < 64; ++t)
        EXPECT_EQ (MidiMap::ccCode (m.user.cc[(size_t) MidiMap::controlIndex (3, t)].load()), kLearnFirst + t + 1) << t;
    for (const auto& link : m.getLinks())
        EXPECT_GE (link.target, kLearnFirst);
}
} // namespace
