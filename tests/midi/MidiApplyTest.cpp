/*
 * Sends MIDI through MidiMap and checks what each kind of link does to its parameter. The tests
 * write links straight into the user or controller layer with storeLink, skipping the JSON loader,
 * then send blocks of messages and read the parameter values or the pending action. The map
 * remembers things between blocks, such as a control's last value, the high half of a fourteen-bit
 * value, the selected NRPN and whether a pickup link has caught, so the order of the sends
 * matters. Tests that store NRPN links by hand also refresh nrpnLinks before sending.
 */
#include "MidiRig.h"
#include "processor/AllocationCounter.h"

namespace orvata = varo::orvata;

namespace
{
using varo::MidiMap;
using Source = varo::MidiMap::Source;
using varo::miditest::MidiMapTest;

constexpr int kKnob = 9;                          // a continuous target
constexpr int kSwitch = orvata::slot::seqOn;      // a switch

std::uint32_t word (int kind, double min = 0.0, double max = 1.0, bool invert = false, bool pickup = false)
{
    // The defaults give the full range without invert or pickup, so a test names only what it
    // varies.
    return MidiMap::packMode (kind, min, max, invert, pickup);
}

TEST_F (MidiMapTest, NotesToggleTheirTargetAtTheMiddle)
{
    auto& m = makeMap();
    m.storeLink (m.user, Source::note, 10, 36, kKnob, 0);
    // 0.6 lies above the middle, so the first note sends the target to 0 and the second, from 0,
    // to 1.
    setValue (kKnob, 0.6f);
    send ({ noteOn (10, 36) });
    EXPECT_EQ (value (kKnob), 0.0f);
    // The low half of a status byte counts channels from 0, so 0x80 + 9 is a note-off on channel
    // 10.
    send ({ noteOn (10, 36), { 0x80 + 9, 36, 64 } });   // the note-off does nothing
    EXPECT_EQ (value (kKnob), 1.0f);

    // The user's link wins over the controller map's on the same note.
    m.storeLink (m.controller, Source::note, 10, 37, kKnob, 0);
    m.storeLink (m.user, Source::note, 10, 37, kSwitch, 0);
    send ({ noteOn (10, 37) });
    // The knob keeps its 1.0: the controller map's link is passed over, not applied as well.
    EXPECT_EQ (value (kKnob), 1.0f);
    EXPECT_EQ (value (kSwitch), 1.0f);
}

TEST_F (MidiMapTest, AbsoluteControllerOnASwitchFiresOnUpwardCrossings)
{
    auto& m = makeMap();
    m.storeLink (m.user, Source::cc, 1, 20, kSwitch, 0);
    m.storeLink (m.user, Source::cc, 1, 21, MidiMap::kActionBase + 4, 0);
    // 10 to 70 crosses the middle upwards and switches on; 80 stays above it and 20 falls, so
    // neither acts; 20 to 100 crosses again and switches off.
    const std::pair<int, float> steps[] = { { 10, 0.0f }, { 70, 1.0f }, { 80, 1.0f }, { 20, 1.0f }, { 100, 0.0f } };
    for (const auto& [v, expected] : steps)
    {
        send ({ cc (1, 20, v) });
        EXPECT_EQ (value (kSwitch), expected) << v;
    }

    // 64 already belongs to the upper half, and a control's first value counts as coming from
    // below.
    send ({ cc (1, 21, 64) });
    // exchange reads the action and puts back -1, the mark for none, so the next check cannot see
    // this one again.
    EXPECT_EQ (m.pendingAction.exchange (-1), 4);
    send ({ cc (1, 21, 127) });
    EXPECT_EQ (m.pendingAction.load(), -1) << "no crossing, no action";
}

TEST_F (MidiMapTest, AbsoluteRangeAndInvert)
{
    auto& m = makeMap();
    // The ends are stored as 4095ths: 0.25 becomes 1024 and 0.75 becomes 3071. Invert swaps which
    // end 127 reaches.
    m.storeLink (m.user, Source::cc, 3, 1, kKnob, word (MidiMap::absolute, 0.25, 0.75));
    m.storeLink (m.user, Source::cc, 3, 2, kKnob + 1, word (MidiMap::absolute, 0.25, 0.75, true));
    send ({ cc (3, 1, 127), cc (3, 2, 127) });
    EXPECT_FLOAT_EQ (value (kKnob), 3071.0f / 4095.0f);
    EXPECT_FLOAT_EQ (value (kKnob + 1), 1024.0f / 4095.0f);
    send ({ cc (3, 1, 0), cc (3, 2, 0) });
    EXPECT_FLOAT_EQ (value (kKnob), 1024.0f / 4095.0f);
    EXPECT_FLOAT_EQ (value (kKnob + 1), 3071.0f / 4095.0f);
}

TEST_F (MidiMapTest, RelativeKindsStepWithinTheRange)
{
    auto& m = makeMap();
    struct Case { int kind; int v; int steps; };
    // The three kinds read one byte differently. Two's complement takes 127 as 127 - 128 = -1,
    // offset counts from 64 so 60 is -4, and sign bit uses 64 as the minus sign so 65 is -1. One
    // step is 1/128 of the range.
    const Case cases[] = {
        { MidiMap::relativeTwos, 1, 1 },     { MidiMap::relativeTwos, 127, -1 },  { MidiMap::relativeTwos, 0, 0 },
        { MidiMap::relativeTwos, 64, -64 },  { MidiMap::relativeOffset, 65, 1 },  { MidiMap::relativeOffset, 60, -4 },
        { MidiMap::relativeOffset, 64, 0 },  { MidiMap::relativeSignBit, 3, 3 },  { MidiMap::relativeSignBit, 65, -1 },
        { MidiMap::relativeSignBit, 64, 0 },
    };
    for (const auto& c : cases)
    {
        m.storeLink (m.user, Source::cc, 1, 30, kKnob, word (c.kind));
        setValue (kKnob, 0.5f);
        send ({ cc (1, 30, c.v) });
        EXPECT_NEAR (value (kKnob), 0.5f + (float) c.steps / 128.0f, 1.0e-6f) << c.kind << " " << c.v;
    }

    // At the top, further increments stay there.
    m.storeLink (m.user, Source::cc, 1, 30, kKnob, word (MidiMap::relativeTwos));
    setValue (kKnob, 1.0f);
    send ({ cc (1, 30, 5) });
    EXPECT_EQ (value (kKnob), 1.0f);

    // A reversed range still bounds the steps; invert sets the direction.
    m.storeLink (m.user, Source::cc, 1, 31, kKnob, word (MidiMap::relativeTwos, 0.8, 0.2));
    m.storeLink (m.user, Source::cc, 1, 32, kKnob, word (MidiMap::relativeTwos, 0.8, 0.2, true));
    setValue (kKnob, 0.1f);
    // One step from 0.1 would still lie below the range, so the result is lifted to its lower end.
    send ({ cc (1, 31, 1) });
    EXPECT_NEAR (value (kKnob), 0.2f, 1.0e-3f);
    setValue (kKnob, 0.5f);
    send ({ cc (1, 31, 10) });
    // 0.2 and 0.8 as stored, 819 and 3276. Ten steps add 10 * 0.6 / 128, about 0.047.
    const float lo = 819.0f / 4095.0f, hi = 3276.0f / 4095.0f;
    EXPECT_NEAR (value (kKnob), 0.5f + 10.0f * (hi - lo) / 128.0f, 1.0e-5f);
    // 400 inverted steps make up about 1.9 in all, far more than the range, so the value has to
    // stop at the lower end.
    for (int i = 0; i < 40; ++i)
        send ({ cc (1, 32, 10) });
    EXPECT_NEAR (value (kKnob), lo, 1.0e-6f);

    // Relative on a switch toggles for any step.
    m.storeLink (m.user, Source::cc, 1, 33, kSwitch, word (MidiMap::relativeOffset));
    // 63 is a step of -1 and toggles just as an upward one would; 64 is no step and leaves the
    // switch as it is.
    send ({ cc (1, 33, 63) });
    EXPECT_EQ (value (kSwitch), 1.0f);
    send ({ cc (1, 33, 64) });
    EXPECT_EQ (value (kSwitch), 1.0f);
}

TEST_F (MidiMapTest, FourteenBitControllerTakesItsFineHalf)
{
    auto& m = makeMap();
    m.storeLink (m.user, Source::cc, 1, 7, kKnob, word (MidiMap::fourteenBit));
    // The coarse half counts 128 each: 64 * 128 = 8192 of 16383. It applies at once, without
    // waiting for the fine half.
    send ({ cc (1, 7, 64) });
    EXPECT_FLOAT_EQ (value (kKnob), 8192.0f / 16383.0f);
    // The fine half comes on the number 32 higher, 7 + 32 = 39, and is added to the coarse value
    // kept from before: 8192 + 127 = 8319.
    send ({ cc (1, 39, 127) });
    EXPECT_FLOAT_EQ (value (kKnob), 8319.0f / 16383.0f);

    // Controller 39 without a fourteen-bit link on 7 is its own control.
    m.storeLink (m.user, Source::cc, 2, 7, kKnob, word (MidiMap::absolute));
    // A mode word of 0 acts as an absolute link over the full range, so 127 gives 1.
    m.storeLink (m.user, Source::cc, 2, 39, kKnob + 1, 0);
    send ({ cc (2, 39, 127) });
    EXPECT_FLOAT_EQ (value (kKnob + 1), 1.0f);
}

TEST_F (MidiMapTest, PickupWaitsUntilTheControlMeetsTheParameter)
{
    auto& m = makeMap();
    m.storeLink (m.user, Source::cc, 1, 1, kKnob, word (MidiMap::absolute, 0.0, 1.0, false, true));
    setValue (kKnob, 0.5f);
    send ({ cc (1, 1, 0) });
    EXPECT_EQ (value (kKnob), 0.5f) << "far from the knob: not applied";
    send ({ cc (1, 1, 127) });
    EXPECT_EQ (value (kKnob), 1.0f) << "the move from 0 to 1 passed the knob";
    send ({ cc (1, 1, 0) });
    EXPECT_EQ (value (kKnob), 0.0f) << "caught: every later value applies";

    // A generation change resets the catch; a first value within reach applies at once.
    m.generation.fetch_add (1);
    setValue (kKnob, 0.5f);
    send ({ cc (1, 1, 100) });
    EXPECT_EQ (value (kKnob), 0.5f);
    // 64 / 127 is about 0.504, still above the knob's 0.5, so the link catches because the value
    // is near, not because it passed the knob.
    send ({ cc (1, 1, 64) });
    EXPECT_FLOAT_EQ (value (kKnob), 64.0f / 127.0f);
}

TEST_F (MidiMapTest, NrpnLinksDecodeDataEntry)
{
    auto& m = makeMap();
    m.storeLink (m.user, Source::nrpn, 16, 300, MidiMap::kActionBase + 1, 0);
    m.storeLink (m.controller, Source::nrpn, 16, 301, kKnob, word (MidiMap::absolute, 0.0, 1.0, true));
    m.nrpnLinks = m.countNrpnLinks();

    // Controllers 99 and 98 carry the high and low seven bits of the number: 300 is 2 * 128 + 44.
    const auto select = [this] (int number) { send ({ cc (16, 99, number >> 7), cc (16, 98, number & 127) }); };
    select (300);
    // Data entry follows the same rule as a controller on a switch: only an upward crossing of the
    // middle fires. The fall to 0 does nothing but lets the second 64 fire again.
    const std::pair<int, int> fires[] = { { 64, 1 }, { 100, -1 }, { 0, -1 }, { 64, 1 } };
    for (const auto& [msb, action] : fires)
    {
        send ({ cc (16, 6, msb) });
        EXPECT_EQ (m.pendingAction.exchange (-1), action) << msb;
    }

    select (301);
    // Controller 6 is the high half and 38 the low one: 64 * 128 + 1 = 8193, then inverted.
    send ({ cc (16, 6, 64), cc (16, 38, 1) });
    EXPECT_FLOAT_EQ (value (kKnob), 1.0f - 8193.0f / 16383.0f);

    // A data entry that finds no entry is an ordinary controller.
    m.storeLink (m.user, Source::cc, 16, 6, kKnob + 1, 0);
    select (302);
    send ({ cc (16, 6, 127) });
    EXPECT_EQ (value (kKnob + 1), 1.0f);
}

TEST_F (MidiMapTest, LearningDuringAnNrpnSequenceTakesTheFirstController)
{
    auto& m = makeMap();
    m.startLearn (kKnob);
    // Learning takes 99 as a plain controller and ends there, so the other three messages make no
    // links and no NRPN link arises.
    send ({ cc (4, 99, 2), cc (4, 98, 44), cc (4, 6, 64), cc (4, 38, 0) });
    const auto links = m.getLinks();
    ASSERT_EQ (links.size(), 1u);
    EXPECT_EQ (links[0].number, 99);
    EXPECT_EQ (links[0].channel, 4);
}

TEST_F (MidiMapTest, ProgramChangesAndArrivals)
{
    auto& m = makeMap();
    // Program changes on channels 1 and 16 in one block: the later one stands, and the block
    // counts as one arrival, not two.
    send ({ { 0xC0, 5, 0 }, { 0xCF, 9, 0 } });
    EXPECT_EQ (m.programChange.load(), 9);
    EXPECT_EQ (m.arrivals.load(), 1);
    m.process ({});
    EXPECT_EQ (m.arrivals.load(), 1) << "an empty block brings nothing";
}

TEST_F (MidiMapTest, ApplyingAndLearningAllocateNothing)
{
    if (! alloctest::countingAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";
    auto& m = makeMap();
    m.storeLink (m.user, Source::cc, 1, 7, kKnob, word (MidiMap::fourteenBit, 0.1, 0.9, true, true));
    m.storeLink (m.controller, Source::cc, 1, 8, kSwitch, 0);
    m.storeLink (m.user, Source::cc, 1, 9, kKnob, word (MidiMap::relativeSignBit));
    m.storeLink (m.user, Source::note, 1, 36, MidiMap::kActionBase + 2, 0);
    m.storeLink (m.user, Source::nrpn, 1, 300, kKnob + 1, word (MidiMap::absolute, 0.0, 1.0, false, true));
    m.nrpnLinks = m.countNrpnLinks();
    // The new generation makes the first counted block also do the work that follows a change of
    // links.
    m.generation.fetch_add (1);
    m.startLearn (kKnob + 2);

    juce::MidiBuffer midi;
    const int events[][3] = { { 0xB0, 7, 64 }, { 0xB0, 39, 3 }, { 0xB0, 8, 100 }, { 0xB0, 9, 66 }, { 0x90, 36, 90 },
                              { 0xB0, 99, 2 }, { 0xB0, 98, 44 }, { 0xB0, 6, 80 }, { 0xB0, 38, 1 }, { 0xC0, 3, 0 }, { 0xB3, 1, 1 } };
    for (const auto& e : events)
    {
        // A program change has one data byte, so it is added with two bytes. All events share
        // position 0, where a MidiBuffer keeps the order they were added in.
        const juce::uint8 bytes[3] = { (juce::uint8) e[0], (juce::uint8) e[1], (juce::uint8) e[2] };
        midi.addEvent (bytes, e[0] == 0xC0 ? 2 : 3, 0);
    }
    long allocations = 0;
    {
        // The buffer is filled before counting starts and the expectations come after it ends, so
        // their own allocations stay out of the count.
        alloctest::CountAllocations counter;
        m.process (midi);   // learns on the first controller, then applies every kind of link
        m.process (midi);
        allocations = counter.count();
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (m.learnTarget.load(), -1);
    EXPECT_EQ (m.pendingAction.load(), 2);
}

TEST_F (MidiMapTest, MalformedMessagesAndMissingTargetsDoNothing)
{
    // The list is cut before makeMap, so the map is built with only these targets.
    targets.owned.resize (20);   // a shorter parameter list: targets beyond it name nothing
    auto& m = makeMap();
    m.params[12] = nullptr;
    m.storeLink (m.user, Source::cc, 1, 1, 300, 0);
    m.storeLink (m.user, Source::cc, 1, 2, 12, 0);
    m.storeLink (m.user, Source::note, 1, 3, 374, 0);

    const juce::uint8 junk[][3] = { { 0x10, 1, 1 }, { 0xF0, 0x7E, 0xF7 }, { 0xB0, 1, 0 }, { 0xF8, 0, 0 } };
    juce::MidiBuffer buffer;
    buffer.addEvent (junk[1], 3, 0);
    buffer.addEvent (junk[3], 1, 0);
    m.process (buffer);
    // 0x10 has its top bit clear, which makes it a data byte. The next two calls pass fewer bytes
    // than a controller needs, so the length must be checked before the data is read.
    m.handleMessage (junk[0], 3);     // no status byte
    m.handleMessage (junk[2], 2);     // a controller cut short
    m.handleMessage (junk[2], 1);
    m.handleMessage (nullptr, 3);
    send ({ cc (1, 1, 127), cc (1, 2, 127), noteOn (1, 3) });
    for (int t = 0; t < 20; ++t)
    {
        // Target 12 is left out because the map was given no parameter there.
        if (t != 12)
        {
            EXPECT_EQ (value (t), 0.0f) << t;
        }
    }
}
} // namespace
