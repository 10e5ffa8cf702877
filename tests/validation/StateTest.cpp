// Saved state as hosts use it: a restore wins over whatever the parameters did since, it carries
// every parameter on its own, it survives a fresh instance byte for byte, and no broken block a
// damaged project file could hold makes the instrument misbehave.

#include "validation/PluginHost.h"

#include "hosted/HostParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace validation;

namespace
{
// Drives one loaded instance through save, change and restore, and compares the saved bytes as
// well as the values the host shows. The State fixture owns a Session per test and format, and its
// helpers render a few blocks after writing, so that a change has passed through the instrument
// before anything is read. The round-trip tests run randomiseAll, then settle, then a disturbance
// or a fresh instance, then a restore, and compare with what settle returned. The last test swaps
// the instrument's own bytes inside a host-format block for damaged ones and goes back to a good
// state after each case.
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

/** Two normalised values give the same setting when the instrument shows them alike: a host
    keeps the value it last sent until the instrument reports another, and a stepped parameter
    means the same step by many values. An LV2 host writes its own number of the value it sent,
    so there only the saved bytes, which every test compares as well, tell. */
bool sameSetting (const juce::String& format, const juce::AudioProcessorParameter& p, float a, float b)
{
    // For LV2 the left side is already true, so no text is asked for. The 1024 is the length limit
    // passed to getText, large so that two long texts are not cut to the same beginning.
    return format != "VST3" || p.getText (a, 1024) == p.getText (b, 1024);
}

class State : public ::testing::TestWithParam<const char*>
{
protected:
    // A fatal failure here keeps the test body from running, so the tests may use session->plugin
    // without a null check.
    void SetUp() override
    {
        session = std::make_unique<Session> (GetParam(), kRate, kBlock);
        ASSERT_TRUE (session->loaded()) << session->error;
    }

    juce::MemoryBlock save() const
    {
        juce::MemoryBlock m;
        session->plugin->getStateInformation (m);
        return m;
    }

    /** Saves, and restores what it saved so that the host's values are the instrument's own
        (a host keeps the value it sent until a restore tells it the value the instrument took). */
    juce::MemoryBlock settle (SignalReport& report)
    {
        // The bytes are taken before the restore. Callers read values() after this call, so what
        // they keep is what the instrument reported and not what the host had sent.
        const auto saved = save();
        restore (saved, report);
        return saved;
    }

    /** Restores and lets the instance run: an LV2 host learns restored values from the blocks. */
    void restore (const juce::MemoryBlock& m, SignalReport& report)
    {
        session->plugin->setStateInformation (m.getData(), (int) m.getSize());
        session->run (2, report);
    }

    // Needs a non-null entry for every id, as do values() and the tests that index params. The
    // generator comes by reference, so a second call goes on in its sequence and gives new values.
    void randomiseAll (juce::Random& random, SignalReport& report)
    {
        for (auto* p : session->params)
            automate (*p, random.nextFloat());
        session->run (2, report);
    }

    // One value per entry of params, in the same order, so one index serves this list, params and
    // hosted::kParameterIds.
    std::vector<float> values() const
    {
        std::vector<float> v;
        for (auto* p : session->params)
            v.push_back (p->getValue());
        return v;
    }

    juce::MemoryBlock wrap (const juce::MemoryBlock& bytes, const juce::MemoryBlock& saved) const
    {
        return wrapOwnState (GetParam(), bytes, saved);
    }

    juce::MemoryBlock unwrap (const juce::MemoryBlock& saved) const { return unwrapOwnState (GetParam(), saved); }

    std::unique_ptr<Session> session;
};
} // namespace

TEST_P (State, RestoreUndoesEveryChangeByteForByte)
{
    juce::Random random (0x57a7e001);
    SignalReport report;
    randomiseAll (random, report);
    const auto saved = settle (report);
    const auto savedValues = values();

    // Different values from the first round, so the restore below has real changes to undo.
    randomiseAll (random, report);
    restore (saved, report);
    EXPECT_EQ (save(), saved);

    const auto restored = values();
    for (size_t i = 0; i < restored.size(); ++i)
        EXPECT_TRUE (sameSetting (GetParam(), *session->params[i], restored[i], savedValues[i]))
            << hosted::kParameterIds[i] << ": " << restored[i] << " for " << savedValues[i];
    EXPECT_TRUE (report.clean()) << report.describe();
}

TEST_P (State, AFreshInstanceTakesTheStateAndSavesTheSameBytes)
{
    juce::Random random (0x57a7e002);
    SignalReport report;
    randomiseAll (random, report);
    const auto saved = settle (report);

    // The first instance stays loaded beside this one, since its host-side values are the
    // reference in the loop below.
    Session fresh (GetParam(), kRate, kBlock);
    ASSERT_TRUE (fresh.loaded()) << fresh.error;
    fresh.plugin->setStateInformation (saved.getData(), (int) saved.getSize());
    // The blocks must run before the values are read, because an LV2 host learns restored values
    // from them.
    fresh.run (2, report);
    juce::MemoryBlock again;
    fresh.plugin->getStateInformation (again);
    EXPECT_EQ (again, saved);
    for (size_t i = 0; i < fresh.params.size(); ++i)
        EXPECT_TRUE (sameSetting (GetParam(), *fresh.params[i], fresh.params[i]->getValue(), session->params[i]->getValue()))
            << hosted::kParameterIds[i];
}

TEST_P (State, EachParameterComesBackOnItsOwn)
{
    juce::Random random (0x57a7e003);
    SignalReport report;
    randomiseAll (random, report);
    const auto saved = settle (report);
    const auto savedValues = values();

    // The restore at the end of each pass puts everything back, so a pass starts from the saved
    // state with one parameter moved. A saved 0.3 goes to 1 and a saved 0.7 or 0.5 goes to 0,
    // always a move of at least half the range.
    for (size_t i = 0; i < session->params.size(); ++i)
    {
        auto* p = session->params[i];
        // A value at least one step away, so that even a toggle really changes.
        automate (*p, savedValues[i] < 0.5f ? 1.0f : 0.0f);
        session->run (1, report);
        restore (saved, report);
        EXPECT_TRUE (sameSetting (GetParam(), *p, p->getValue(), savedValues[i]))
            << hosted::kParameterIds[i] << ": " << p->getValue() << " for " << savedValues[i];
        // Comparing the whole block also catches a restore that brings this parameter back but
        // disturbs another.
        EXPECT_EQ (save(), saved) << hosted::kParameterIds[i];
    }
}

TEST_P (State, BrokenBlocksLeaveAWorkingInstrument)
{
    SignalReport report;
    // Taken before anything is changed; it is both the template for wrapping and the state that
    // each case returns to.
    const auto good = save();
    const auto own = unwrap (good);
    // The cut and flipped cases are made from these bytes, so an unwrap that found next to nothing
    // would leave them without meaning.
    ASSERT_GT (own.getSize(), 100u);

    auto bytesOf = [] (const juce::String& s) { return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8()); };
    // Text that does not parse gives an empty block without any failure, so the XML passed in has
    // to be well formed; only its contents may be wrong.
    auto binaryXml = [] (const juce::String& xmlText) {
        juce::MemoryBlock m;
        if (auto xml = juce::parseXML (xmlText))
            juce::AudioProcessor::copyXmlToBinary (*xml, m);
        return m;
    };
    // The size written is independent of the text that follows. One case claims 1048576 bytes in
    // front of 13.
    auto header = [] (juce::uint32 magic, juce::uint32 size, const juce::String& rest) {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        out.writeInt ((int) size);
        out << rest;
        return out.getMemoryBlock();
    };
    // The seed fixes which bits change, so a failure repeats. Two flips may hit the same bit and
    // cancel, so `flips` is an upper limit.
    auto flipped = [&own] (juce::int64 seed, int flips) {
        juce::MemoryBlock m (own);
        juce::Random r (seed);
        for (int f = 0; f < flips; ++f)
            m[(size_t) r.nextInt ((int) m.getSize())] ^= (char) (1 << r.nextInt (8));
        return m;
    };
    auto truncated = [&own] (double fraction) {
        return juce::MemoryBlock (own.getData(), (size_t) ((double) own.getSize() * fraction));
    };
    // The size is the seed too, so one size gives the same bytes on every run.
    auto noise = [] (int size) {
        juce::MemoryBlock m ((size_t) size);
        juce::Random r (size);
        for (size_t i = 0; i < m.getSize(); ++i)
            m[i] = (char) r.nextInt (256);
        return m;
    };
    auto params = [] (const juce::String& inner) {
        return "<VARO_YEMBA presetName=\"X\" version=\"0.5.13\">" + inner + "</VARO_YEMBA>";
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    // Runs from empty and misframed blocks through readable XML with bad contents to damaged
    // copies of the real bytes. The blocks are built once, before any of them is restored.
    const Case cases[] = {
        { "empty", {} },
        { "one byte", bytesOf ("x") },
        { "header only", header (0x21324356, 0, {}) },
        { "header claiming more than it holds", header (0x21324356, 1u << 20, "<VARO_YEMBA/>") },
        { "header claiming a negative size", header (0x21324356, 0x80000000u, "<VARO_YEMBA/>") },
        { "header then no XML", header (0x21324356, 12, "<not xml at") },
        { "plain XML text, no header", bytesOf (params ("<PARAM id=\"tempo\" value=\"90\"/>")) },
        { "another root", binaryXml ("<SOMETHING_ELSE a=\"1\"><PARAM id=\"tempo\" value=\"90\"/></SOMETHING_ELSE>") },
        { "our root, nothing inside", binaryXml ("<VARO_YEMBA/>") },
        { "values that are no numbers",
          binaryXml (params ("<PARAM id=\"tempo\" value=\"nan\"/><PARAM id=\"swing\" value=\"inf\"/>"
                             "<PARAM id=\"kickTune\" value=\"-inf\"/><PARAM id=\"output\" value=\"abc\"/>"
                             "<PARAM id=\"kickModel\" value=\"\"/><PARAM id=\"padX\" value=\"NaN\"/>")) },
        { "values far outside their ranges",
          binaryXml (params ("<PARAM id=\"tempo\" value=\"1e30\"/><PARAM id=\"kickStepsA\" value=\"-1e30\"/>"
                             "<PARAM id=\"play\" value=\"99\"/><PARAM id=\"bassNotesA1\" value=\"1e12\"/>"
                             "<PARAM id=\"padW\" value=\"-5\"/><PARAM id=\"length\" value=\"-3\"/>")) },
        { "unknown, duplicate and id-less entries",
          binaryXml (params ("<PARAM id=\"nope\" value=\"1\"/><PARAM id=\"tempo\" value=\"90\"/>"
                             "<PARAM id=\"tempo\" value=\"150\"/><PARAM value=\"3\"/><OTHER id=\"swing\" value=\"0.7\"/>")) },
        { "MIDI and output settings out of range",
          binaryXml (params ("<MIDI_SETTINGS channel=\"-7\" programChange=\"maybe\" thru=\"2\" outChannel=\"400\"/>"
                             "<OUTS own=\"-1\"/><MIDI_SETTINGS channel=\"99\"/>")) },
        { "names and numbers of the wrong kind",
          binaryXml ("<VARO_YEMBA presetName=\"" + juce::String::repeatedString ("N", 100000)
                     + "\" factory=\"-999999\" version=\"banana\" kitName=\"\" sequenceName=\"\"/>") },
        { "cut at a tenth", truncated (0.1) },
        { "cut at half", truncated (0.5) },
        { "cut one byte short", truncated ((double) (own.getSize() - 1) / (double) own.getSize()) },
        { "a few flipped bits", flipped (1, 3) },
        { "many flipped bits", flipped (2, 200) },
        { "flipped bits elsewhere", flipped (3, 20) },
        { "noise", noise (65536) },
        { "the bypass trailer alone", [] {
              juce::MemoryOutputStream out;
              out.writeInt64 (0);
              out.writeInt64 (0);
              out << "JUCEPrivateData";
              return out.getMemoryBlock();
          }() },
    };

    // The blocks reach the instrument's own reader: a short one of its own moves the tempo.
    {
        // Without this check the cases below could pass merely because wrapped blocks were
        // ignored. It relies on 90 lying more than 0.01 of the range away from the tempo the
        // instance starts with.
        auto* tempo = session->params[(size_t) indexOfId ("tempo")];
        const float before = tempo->getValue();
        const auto block = wrap (binaryXml (params ("<PARAM id=\"tempo\" value=\"90\"/>")), good);
        session->plugin->setStateInformation (block.getData(), (int) block.getSize());
        session->run (2, report);
        EXPECT_GT (std::abs (tempo->getValue() - before), 0.01f);
        restore (good, report);
        // Fatal, because the cases below compare with `good` and would mean nothing if it did not
        // come back exactly.
        ASSERT_EQ (save(), good);
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto block = wrap (c.bytes, good);
        session->plugin->setStateInformation (block.getData(), (int) block.getSize());
        // A report of its own, so that a bad sample is counted against the case that caused it.
        SignalReport after;
        session->run (4, after);
        EXPECT_TRUE (after.clean()) << after.describe();
        for (size_t i = 0; i < session->params.size(); ++i)
        {
            const float v = session->params[i]->getValue();
            EXPECT_TRUE (std::isfinite (v) && v >= 0.0f && v <= 1.0f) << hosted::kParameterIds[i] << " = " << v;
        }
        EXPECT_GT (save().getSize(), 0u);

        // Clears away whatever the broken block changed, so cases do not build on one another;
        // equal bytes show that nothing of it lingers in the saved state.
        restore (good, report);
        EXPECT_EQ (save(), good);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, State, ::testing::Values ("VST3", "LV2"));
