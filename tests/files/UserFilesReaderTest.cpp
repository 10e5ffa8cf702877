/*
 * Checks how readPresetFile turns an XML file into a State: which files it accepts, which slots
 * they fill, how it mends values, and when it migrates old curves. The tests write a tree or raw
 * text to the fixture's temporary folder, read it back and compare the result with one worked out
 * from the model's own functions. House files go from the house's layout through its migration
 * into the product's layout, and the expected states are built in that order. States are compared
 * exactly, so a float must survive the trip through text.
 */
#include "UserFilesTestUtil.h"

#include "houses/mavessa/MavessaParams.h"
#include "houses/mavessa/MavessaVoicings.h"
#include "houses/quelimar/QuelimarParams.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "houses/yemba/YembaParams.h"
#include "houses/zuntar/ZuntarParams.h"
#include "houses/zuntar/ZuntarVoicings.h"
#include "model/Import.h"
#include "processor/UserFilesReader.h"

#include <cmath>

using namespace varo::orvata;
using varo::filestest::TempFolder;
using varo::filestest::TreeWriter;

namespace
{
using ReaderTest = TempFolder;

const ParamSpec& orvataSpec (int i) { return getParamSpec (i); }
const ParamSpec& zuntarSpec (int i) { return varo::zuntar::getParamSpec (i); }
const ParamSpec& mavessaSpec (int i) { return varo::mavessa::getParamSpec (i); }
const ParamSpec& quelimarSpec (int i) { return varo::quelimar::getParamSpec (i); }

/** A state no reader would produce, to see that a refused file leaves it alone. */
State sentinel()
{
    State s {};
    // Each slot gets its own number: slot 0 holds -1234.5, slot 3 holds -1237.5. Successful reads
    // start from it too, so a slot the reader left unfilled would show.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = -1234.5f - (float) i;
    return s;
}

// Stops at the first slot that differs. The ASSERT leaves only this helper, so the calling test
// goes on, and a loop moves to its next case. A NaN in either state fails, since NaN equals
// nothing.
void expectSameState (const State& got, const State& want)
{
    for (int i = 0; i < kNumParams; ++i)
        ASSERT_EQ (got[(size_t) i], want[(size_t) i]) << "slot " << i << " " << getParamSpec (i).id;
}

/** Slots whose lane plays a drum of another house, so that the old-curve migration has work. */
State withForeignDrums (State s)
{
    s[(size_t) soundSlot (0)] = 8.0f;  // ZUNTAR's bass drum
    s[(size_t) soundSlot (5)] = 21.0f; // MAVESSA's closed hat
    s[(size_t) soundSlot (7)] = 31.0f; // QUELIMAR's metal
    s[(size_t) boxSlot (0)] = 15.0f;
    s[(size_t) boxSlot (5)] = 22.0f;
    s[(size_t) boxSlot (7)] = 27.0f;
    return s;
}
} // namespace

TEST_F (ReaderTest, ProductFileRoundTripsEveryValidSlot)
{
    const auto want = varo::filestest::randomValidState<State> (orvataSpec, 7);
    TreeWriter w ("VARO_YEMBA");
    w.version ("0.5.13").all (want, orvataSpec);
    // A root attribute and a child without an id are no parameters, so neither may change a slot
    // or fail the read.
    w.xml.setAttribute ("presetName", "KEEP ME OUT");
    w.xml.createNewChildElement ("PAD")->createNewChildElement ("TARGET")->setAttribute ("x", 0.25);

    State got = sentinel();
    ASSERT_TRUE (readPresetFile (write ("a.orvata", w.xml), got));
    expectSameState (got, want);
}

TEST_F (ReaderTest, VersionDecidesTheOldCurveMigration)
{
    const auto raw = withForeignDrums (varo::filestest::randomValidState<State> (orvataSpec, 11));
    auto migrated = raw;
    fromOldCurves (migrated);
    ASSERT_NE (migrated, raw) << "the fixture must give the migration something to move";

    struct Case
    {
        const char* version; // nullptr: no version attribute
        bool migrates;
    };
    // 0.2.8 is the first version listed that is left alone. 0.1.99 migrates although its last part
    // is above 8, so parts count from the left. A missing or empty version counts as old.
    const Case cases[] = {
        { nullptr, true }, { "", true }, { "0.2.7", true }, { "0.1.99", true },
        { "0.2.8", false }, { "0.5.13", false }, { "1.0", false },
    };
    for (const auto& c : cases)
    {
        TreeWriter w ("VARO_YEMBA");
        if (c.version != nullptr)
            w.version (c.version);
        w.all (raw, orvataSpec);
        State got {};
        ASSERT_TRUE (readPresetFile (write ("v.orvata", w.xml), got)) << c.version;
        expectSameState (got, c.migrates ? migrated : raw);
    }
}

TEST_F (ReaderTest, EmptyProductFileIsTheMigratedDefaultState)
{
    // With no version attribute the migration runs even over plain defaults, so the expected state
    // goes through it too.
    auto want = defaultState();
    fromOldCurves (want);
    State got = sentinel();
    ASSERT_TRUE (readPresetFile (write ("empty.orvata", "<VARO_YEMBA/>"), got));
    expectSameState (got, want);
}

TEST_F (ReaderTest, FirstHouseFileFillsTheFrontAndLeavesTheRestAtDefaults)
{
    const auto house = varo::filestest::randomValidState<varo::yemba::State> (
        [] (int i) -> const ParamSpec& { return varo::yemba::getParamSpec (i); }, 3);
    TreeWriter w ("VARO_YEMBA");
    for (int i = 0; i < varo::yemba::kNumParams; ++i)
    {
        // The house's table must match the front of the product's, id for id, because the copy
        // below puts house slot i at product slot i.
        ASSERT_EQ (varo::yemba::getParamSpec (i).id, getParamSpec (i).id) << i;
        w.param (varo::yemba::getParamSpec (i).id, house[(size_t) i]);
    }

    auto want = defaultState();
    std::copy (house.begin(), house.end(), want.begin());
    fromOldCurves (want);

    State got = sentinel();
    ASSERT_TRUE (readPresetFile (write ("h.yemba", w.xml), got));
    expectSameState (got, want);
}

TEST_F (ReaderTest, ChildrenNeedAnIdAndAValueTheTableKnows)
{
    // Tempo must stay at its default: one child names it without a value, another spells it TEMPO
    // with 99. The other three slots must change.
    const int tempo = slot::tempo, swing = slot::swing, heat = slot::heat, level = laneSlot (2, kLevel);
    juce::XmlElement root ("VARO_YEMBA");
    root.setAttribute ("version", "0.5.13");
    // A null leaves the attribute out altogether, which differs from an empty one. Values go in as
    // text, so the spaces in " 0.4 " reach the file.
    const auto add = [&root] (const char* tag, const char* id, const char* value) {
        auto* c = root.createNewChildElement (tag);
        if (id != nullptr)
            c->setAttribute ("id", id);
        if (value != nullptr)
            c->setAttribute ("value", value);
    };
    add ("PARAM", getParamSpec (tempo).id.toRawUTF8(), nullptr);    // no value
    add ("PARAM", nullptr, "0.9");                                  // no id
    add ("PARAM", "bassDrumTune", "0.9");                           // another product's id
    add ("PARAM", "TEMPO", "99");                                   // ids are case-sensitive
    add ("ANYTHING", getParamSpec (swing).id.toRawUTF8(), "0.25");  // the tag is not looked at
    add ("PARAM", getParamSpec (heat).id.toRawUTF8(), "0.1");
    add ("PARAM", getParamSpec (heat).id.toRawUTF8(), "0.3");       // the later one wins
    add ("PARAM", getParamSpec (level).id.toRawUTF8(), " 0.4 ");    // text read as a number
    root.addTextElement ("stray text");                             // passed over
    root.createNewChildElement ("PAD")->addTextElement ("more");

    auto want = defaultState();
    want[(size_t) swing] = 0.25f;
    want[(size_t) heat] = 0.3f;
    want[(size_t) level] = 0.4f;

    State got = sentinel();
    ASSERT_TRUE (readPresetFile (write ("c.orvata", root), got));
    expectSameState (got, want);
}

TEST_F (ReaderTest, ValuesAreBroughtIntoTheirRanges)
{
    const int swing = slot::swing, tempo = slot::tempo, length = slot::length, play = slot::play;
    const int mask = stepsSlot (1, 3), notes = bassSlot (2) + kBassNotes, cutoff = slot::bassCutoff;
    const int box = boxSlot (4), tune = laneSlot (0, kTune), decay = laneSlot (3, kDecay);
    struct Case
    {
        int slot;
        const char* text;
        float want; // NaN: the record's default
    };
    const float def = std::numeric_limits<float>::quiet_NaN();
    // Text that gives no finite double falls back to the default; a finite one is held to the
    // range, and to whole numbers where the slot needs them. So 1e999 ends at the default but
    // 1e300 at the maximum, 70000 at 65535, and 2.6 at 3.
    const Case cases[] = {
        { swing, "nan", def },
        { tempo, "inf", def },
        { length, "-inf", def },
        { cutoff, "1e999", def },                                    // overflows a double
        { tune, "1e300", getParamSpec (tune).max },                  // beyond a float, not a double
        { decay, "-1e40", getParamSpec (decay).min },
        { mask, "70000", 65535.0f },
        { notes, "-3", 0.0f },
        { play, "2.6", 3.0f },
        { length, "12.5", 12.0f },                                   // halves to even
        { box, "abc", def },                                         // not a number: the default
        { laneSlot (2, kLevel), "1e-4294967295", 0.0f },             // about 0 however long its exponent, not full
    };
    for (const auto& c : cases)
    {
        TreeWriter w ("VARO_YEMBA");
        w.version ("0.5.13").paramText (getParamSpec (c.slot).id, c.text);
        State got {};
        ASSERT_TRUE (readPresetFile (write ("r.orvata", w.xml), got)) << c.text;
        // NaN never compares equal, even to itself, so the marker is found with isnan.
        const float want = std::isnan (c.want) ? getParamSpec (c.slot).def : c.want;
        EXPECT_EQ (got[(size_t) c.slot], want) << getParamSpec (c.slot).id << " = " << c.text;
    }
}

//==============================================================================
// The houses' own files: read into the house's layout, migrated, converted.

TEST_F (ReaderTest, HouseFilesAreMigratedAndConverted)
{
    struct Case
    {
        const char* root;
        const char* file;
        // Hides each house's own State type: fills the writer from a random house state and
        // returns the product state the reader should make of it.
        std::function<State (juce::int64, TreeWriter&)> writeAndExpect;
    };
    const Case cases[] = {
        { "VARO_ZUNTAR", "z.zuntar", [] (juce::int64 seed, TreeWriter& w) {
              auto h = varo::filestest::randomValidState<varo::zuntar::State> (zuntarSpec, seed);
              // Written before fromOldCurves, which changes h in place: the file must hold the old
              // values. Swapped, the reader would migrate values that had already been migrated.
              w.all (h, zuntarSpec);
              varo::zuntar::fromOldCurves (h);
              return fromZuntar (h);
          } },
        { "VARO_MAVESSA", "m.mavessa", [] (juce::int64 seed, TreeWriter& w) {
              auto h = varo::filestest::randomValidState<varo::mavessa::State> (mavessaSpec, seed);
              w.all (h, mavessaSpec);
              varo::mavessa::fromOldCurves (h);
              return fromMavessa (h);
          } },
        { "VARO_QUELIMAR", "q.quelimar", [] (juce::int64 seed, TreeWriter& w) {
              auto h = varo::filestest::randomValidState<varo::quelimar::State> (quelimarSpec, seed);
              w.all (h, quelimarSpec);
              varo::quelimar::fromOldCurves (h);
              return fromQuelimar (h);
          } },
    };
    for (const auto& c : cases)
        for (juce::int64 seed = 1; seed <= 4; ++seed)
        {
            SCOPED_TRACE (juce::String (c.root) + " seed " + juce::String (seed));
            TreeWriter w (c.root);
            w.version ("9.9.9"); // a house file migrates whatever its version says
            const auto want = c.writeAndExpect (seed, w);
            State got = sentinel();
            ASSERT_TRUE (readPresetFile (write (c.file, w.xml), got));
            expectSameState (got, want);
        }
}

TEST_F (ReaderTest, ZuntarFileAlwaysGoesThroughItsMigration)
{
    // The multi's short decays move under the migration: 10 ms becomes 8.5 ms.
    const int multiDecay = varo::zuntar::drumSlot (varo::zuntar::kMulti, varo::zuntar::kDecay);
    // Only this decay is written to the file, so the other slots of the expected state are house
    // defaults taken through the same migration.
    auto h = varo::zuntar::defaultState();
    h[(size_t) multiDecay] = 10.0f;
    auto migrated = h;
    varo::zuntar::fromOldCurves (migrated);
    // If the migration did not move this value, a reader that skipped it would pass unnoticed.
    ASSERT_FLOAT_EQ (migrated[(size_t) multiDecay], 8.5f);

    // From 0.2.8 on, the product's own files are left alone; here that version and a later one
    // must give the same 8.5 ms as an empty one.
    for (const char* version : { "", "0.2.8", "3.0.0" })
    {
        TreeWriter w ("VARO_ZUNTAR");
        w.version (version).param (zuntarSpec (multiDecay).id, 10.0);
        State got {};
        ASSERT_TRUE (readPresetFile (write ("d.zuntar", w.xml), got)) << version;
        expectSameState (got, fromZuntar (migrated));
    }
}

TEST_F (ReaderTest, HouseFilesReadOnlyTheirOwnIdsAndMendBadValues)
{
    // A product id in a house file is unknown there; a NaN takes the house default.
    TreeWriter w ("VARO_MAVESSA");
    w.param ("songLength", 3.0)
        .param ("bassCutoff", 100.0)
        .paramText (mavessaSpec (varo::mavessa::slot::tempo).id, "nan")
        .paramText (mavessaSpec (varo::mavessa::slot::heat).id, "1e999")
        .param (mavessaSpec (varo::mavessa::slot::swing).id, 7.0);

    // Tempo and heat are not set here, as their bad texts fall back to the defaults h already
    // holds. Swing's 7.0 is clamped before the migration, so max goes in ahead of fromOldCurves.
    auto h = varo::mavessa::defaultState();
    h[varo::mavessa::slot::swing] = mavessaSpec (varo::mavessa::slot::swing).max;
    varo::mavessa::fromOldCurves (h);

    State got = sentinel();
    ASSERT_TRUE (readPresetFile (write ("bad.mavessa", w.xml), got));
    expectSameState (got, fromMavessa (h));
}

//==============================================================================
// Files that are not ours: refused, the state untouched.

TEST_F (ReaderTest, RefusedFilesLeaveTheStateAlone)
{
    juce::Random r (42);
    juce::MemoryBlock garbage (5000);
    for (size_t i = 0; i < garbage.getSize(); ++i)
        garbage[i] = (char) r.nextInt (256);
    auto garbageFile = folder.getChildFile ("garbage.orvata");
    ASSERT_TRUE (garbageFile.replaceWithData (garbage.getData(), garbage.getSize()));

    // A real file, cut short: the parser must not hand back what it read so far.
    TreeWriter full ("VARO_YEMBA");
    full.version ("0.5.13").all (defaultState(), orvataSpec);
    const auto fullText = full.xml.toString();

    // A valid file beyond the size cap.
    juce::String huge = "<VARO_YEMBA version=\"0.5.13\"><!-- ";
    // The text is 8 bytes, so the division falls at most 7 bytes short of the cap and 16 more
    // repeats add 128. A cap of 1000 would give 125 + 16 = 141 repeats, 1128 bytes before the
    // markup.
    huge += juce::String::repeatedString ("padding ", (int) (kMaxUserFileBytes / 8) + 16);
    huge += "--></VARO_YEMBA>";

    // A well-formed PARAM, so that following the external entity would bring in a tempo of 200.
    const auto secret = write ("secret.txt", "<PARAM id=\"tempo\" value=\"200\"/>");

    struct Case
    {
        const char* what;
        juce::File file;
    };
    // The files are written while the table is built, each under its own name, so no case
    // overwrites another. The entity b would expand to 0.50.50.50.5.
    const Case cases[] = {
        { "missing", folder.getChildFile ("nothing.orvata") },
        { "a folder", folder },
        { "empty", write ("empty.orvata", "") },
        { "garbage", garbageFile },
        { "plain text", write ("t.orvata", "VARO_YEMBA tempo 120") },
        { "JSON", write ("j.orvata", "{ \"VARO_YEMBA\": { \"tempo\": 120 } }") },
        { "another root", write ("o.orvata", "<VARO_ORVATA><PARAM id=\"tempo\" value=\"90\"/></VARO_ORVATA>") },
        { "the root in other case", write ("l.orvata", "<varo_yemba/>") },
        { "the midi map", write ("m.orvata", "<MIDI_MAP/>") },
        { "truncated", write ("cut.orvata", fullText.substring (0, fullText.length() / 2)) },
        { "unclosed root", write ("u.orvata", "<VARO_YEMBA version=\"0.5.13\"><PARAM id=\"tempo\" value=\"90\"/>") },
        { "too big", write ("huge.orvata", huge) },
        { "internal entities", write ("e.orvata",
              "<?xml version=\"1.0\"?><!DOCTYPE VARO_YEMBA [<!ENTITY a \"0.5\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
              "<VARO_YEMBA><PARAM id=\"swing\" value=\"&b;\"/></VARO_YEMBA>") },
        { "external entity", write ("x.orvata",
              "<?xml version=\"1.0\"?><!DOCTYPE VARO_YEMBA [<!ENTITY ext SYSTEM \"" + secret.getFullPathName() + "\">]>"
              "<VARO_YEMBA>&ext;</VARO_YEMBA>") },
        { "external document type", write ("s.orvata",
              "<!DOCTYPE VARO_YEMBA SYSTEM \"" + secret.getFullPathName() + "\"><VARO_YEMBA/>") },
        { "nested deeper than any state", write ("deep.orvata",
              "<VARO_YEMBA>" + juce::String::repeatedString ("<A>", 5000) + juce::String::repeatedString ("</A>", 5000)
                  + "</VARO_YEMBA>") },
    };
    for (const auto& c : cases)
    {
        State got = sentinel();
        // EXPECT lets the remaining files run after one fails. Returning false is not enough: a
        // partly filled state fails the second check.
        EXPECT_FALSE (readPresetFile (c.file, got)) << c.what;
        EXPECT_EQ (got, sentinel()) << c.what;
    }
}

TEST_F (ReaderTest, AFileJustUnderTheCapIsRead)
{
    juce::String text = "<VARO_YEMBA version=\"0.5.13\"><PARAM id=\"tempo\" value=\"90\"/><!-- ";
    const auto tail = juce::String ("--></VARO_YEMBA>");
    // The markup takes 64 bytes before the padding and 16 after, so the fill is the cap less 80.
    // The text is ASCII without line breaks and write() adds no byte order mark, so string and
    // file have the same length.
    const int fill = (int) kMaxUserFileBytes - text.getNumBytesAsUTF8() - tail.getNumBytesAsUTF8();
    text += juce::String::repeatedString (" ", fill) + tail;
    // The file is exactly as long as the cap, so the limit itself is still allowed.
    ASSERT_EQ ((size_t) text.getNumBytesAsUTF8(), kMaxUserFileBytes);

    State got = sentinel();
    ASSERT_TRUE (readPresetFile (write ("cap.orvata", text), got));
    EXPECT_EQ (got[slot::tempo], 90.0f);
}
