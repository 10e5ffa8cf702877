/*
 * Feeds JSON controller maps to MidiMap::loadControllerMap and checks the outcome: the returned
 * result, the links in the controller layer, the counters and the undo snapshot. A map lists
 * controls, each with an id and a MIDI address, and templates that assign those ids to parameters,
 * jobs or actions. A load first checks version and product and refuses a bad map without touching
 * anything; past that point it replaces the whole controller layer, even if no link results. The
 * user's own links sit in a separate layer that a load leaves alone. The helpers build the JSON
 * text and decode the packed link words.
 */
#include "MidiRig.h"

#include "processor/midi/ControllerMaps.h"

namespace orvata = varo::orvata;

namespace
{
using varo::MidiMap;
using Source = varo::MidiMap::Source;
using varo::miditest::MidiMapTest;

juce::var json (const juce::String& text)
{
    juce::var v;
    // A fatal ASSERT needs a function returning void, so a parse failure is only recorded here and
    // the test carries on with whatever v holds.
    EXPECT_TRUE (juce::JSON::parse (text, v).wasOk()) << text;
    return v;
}

// Asking the spec table keeps the map texts in step with the parameter ids, which the loader
// matches exactly.
juce::String idOf (int slot) { return orvata::getParamSpec (slot).id; }

/** A map with one controller of default channel 2 and the given templates. */
juce::var mapWith (const juce::String& controls, const juce::String& templates, const juce::String& extra = {})
{
    // The first two arguments are array items without their brackets. The extra text lands between
    // two properties, so it must end with its own comma, as in "name": "Desk",.
    return json ("{ \"varomap\": 1, " + extra + " \"controller\": { \"channel\": 2, \"controls\": [" + controls
                 + "] }, \"templates\": [" + templates + "] }");
}

std::vector<MidiMap::Link> controllerLinks (const MidiMap& m)
{
    std::vector<MidiMap::Link> out;
    // getLinks returns the links of both layers, so the flag is needed to keep a test's user links
    // out of the counts.
    for (const auto& l : m.getLinks())
        if (l.fromControllerMap)
            out.push_back (l);
    return out;
}

std::uint32_t ccWordAt (const MidiMap& m, int channel, int number)
{
    // Reads the controller layer only; a user link on the same control does not show here. The
    // word packs mode, flags and range, without the target.
    return MidiMap::ccWord (m.controller.cc[(size_t) MidiMap::controlIndex (channel, number)].load());
}

int ccTargetAt (const MidiMap& m, int channel, int number)
{
    // The stored code is the target plus one, which leaves 0 for a control without a link. Taking
    // one off gives the target, or -1 for none.
    return MidiMap::ccCode (m.controller.cc[(size_t) MidiMap::controlIndex (channel, number)].load()) - 1;
}

TEST_F (MidiMapTest, ScoresProductValues)
{
    auto& m = makeMap();
    // 2 means the value names this product, 1 that it is generic, 0 that it is for something else.
    // Case and outer spaces are ignored and one leading VARO is optional. An array, nested or not,
    // scores as its best member, so ["ALL", "orvata"] gives 2 and an empty one 0.
    const struct { const char* product; int score; } cases[] = {
        { "\"VARO ORVATA\"", 2 }, { "\"ORVATA\"", 2 }, { "\"  varo orvata  \"", 2 }, { "\"Orvata\"", 2 },
        { "\"*\"", 1 }, { "\"ALL\"", 1 }, { "\" varo all \"", 1 }, { "\"\"", 1 }, { "null", 1 }, { "\"   \"", 1 },
        { "\"VARO YEMBA\"", 0 }, { "\"ORVATA 2\"", 0 }, { "\"VARO VARO ORVATA\"", 0 }, { "\"ANY\"", 0 }, { "7", 0 },
        { "[]", 0 }, { "[\"VARO YEMBA\", \"ALL\"]", 1 }, { "[\"ALL\", \"orvata\"]", 2 }, { "[[\"x\", [\"VARO ORVATA\"]]]", 2 },
        { "[\"VARO ZUNTAR\", []]", 0 }, { "{\"product\": \"ORVATA\"}", 0 },
    };
    for (const auto& c : cases)
    {
        // juce::JSON::parse takes only an object or an array at the top level, so bare texts,
        // numbers and null are wrapped in a property.
        const auto v = json (juce::String ("{\"p\": ") + c.product + "}");
        EXPECT_EQ (m.matchesProduct (v["p"]), c.score) << c.product;
    }
    // A template without a product key yields a void value, which counts as generic.
    EXPECT_EQ (m.matchesProduct (juce::var()), 1);

    // A value built in code may even hold itself; the score still ends.
    juce::var selfHolding (juce::Array<juce::var> {});
    // A copied juce::var shares its reference-counted array, so this puts the array inside itself,
    // not a snapshot of it.
    selfHolding.append (selfHolding);
    selfHolding.append ("YEMBA");
    EXPECT_EQ (m.matchesProduct (selfHolding), 0);
    selfHolding.getArray()->clear();   // break the cycle so the value is freed
}

// fitsProduct asks for an object whose varomap converts to a whole number of at least 1 and whose
// templates array has a member scoring above 0. Thus "1" and 1.9 pass, "x" converts to 0 and
// fails, and 1e300 must not wrap round to a negative version.
TEST_F (MidiMapTest, FitsOnlyVersionedMapsWithATemplateForThisProduct)
{
    auto& m = makeMap();
    const struct { const char* text; bool fits; } cases[] = {
        { R"({"varomap": 1, "templates": [{}]})", true },
        { R"({"varomap": 2, "templates": [{"product": "ORVATA"}]})", true },   // listed; its load says why not
        { R"({"varomap": "1", "templates": [{"product": ["VARO YEMBA", "ALL"]}]})", true },
        { R"({"varomap": 1.9, "templates": [{}]})", true },
        { R"({"varomap": 0, "templates": [{}]})", false },
        { R"({"varomap": -3, "templates": [{}]})", false },
        { R"({"varomap": 1e300, "templates": [{}]})", true },
        { R"({"varomap": "x", "templates": [{}]})", false },
        { R"({"templates": [{}]})", false },
        { R"({"varomap": 1})", false },
        { R"({"varomap": 1, "templates": []})", false },
        { R"({"varomap": 1, "templates": {"product": "ORVATA"}})", false },
        { R"({"varomap": 1, "templates": [{"product": "VARO YEMBA"}, {"product": []}]})", false },
        { R"([{"varomap": 1, "templates": [{}]}])", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (m.fitsProduct (json (c.text)), c.fits) << c.text;
    EXPECT_FALSE (m.fitsProduct (juce::var()));
    // A juce::var holding text is not an object, even when the text is the product's name.
    EXPECT_FALSE (m.fitsProduct ("ORVATA"));
}

TEST_F (MidiMapTest, RefusedMapsChangeNothing)
{
    auto& m = makeMap();
    // One user link and one loaded map give both layers something that a refused load could
    // damage.
    m.linkUser (Source::cc, 1, 1, 9);
    const auto first = m.loadControllerMap (
        mapWith (R"({"id": "k", "cc": 20})", R"({"assign": [{"control": "k", "job": "MAIN 1"}]})", R"("name": "Desk",)"), "file");
    ASSERT_TRUE (first.ok);
    const auto links = m.getLinks();
    const auto generation = m.generation.load();
    // The successful load above left an undo snapshot. Clearing it lets the last check show that
    // no refusal stores a new one.
    m.undoTree = {};

    // The rows also fix the order of the checks: version 7 without any templates is reported as
    // too new, not as empty, so the version is judged before the templates.
    const struct { const char* text; const char* message; } cases[] = {
        { R"([1, 2])", "NOT A VARO MAP" },
        { R"({"templates": [{}]})", "NOT A VARO MAP" },
        { R"({"varomap": 0, "templates": [{}]})", "NOT A VARO MAP" },
        { R"({"varomap": -1, "templates": [{}]})", "NOT A VARO MAP" },
        { R"({"varomap": 2, "templates": [{"assign": [{"control": "k", "job": "MAIN 2"}]}], "controller": {"controls": [{"id": "k", "cc": 1}]}})",
          "MADE FOR A NEWER VARO: UPDATE THIS PRODUCT" },
        { R"({"varomap": 7})", "MADE FOR A NEWER VARO: UPDATE THIS PRODUCT" },
        { R"({"varomap": 1, "templates": [{"product": "VARO YEMBA", "assign": [{"control": "k", "job": "MAIN 2"}]}], "controller": {"controls": [{"id": "k", "cc": 1}]}})",
          "NOTHING IN THIS MAP FOR VARO ORVATA" },
        { R"({"varomap": 1, "templates": []})", "NOTHING IN THIS MAP FOR VARO ORVATA" },
    };
    for (const auto& c : cases)
    {
        const auto r = m.loadControllerMap (json (c.text), "file");
        EXPECT_FALSE (r.ok) << c.text;
        EXPECT_EQ (r.linked, 0);
        EXPECT_EQ (r.skipped, 0);
        EXPECT_TRUE (r.name.isEmpty()) << c.text;
        EXPECT_EQ (r.message, c.message);
    }
    EXPECT_EQ (m.loadControllerMap (juce::var(), "file").message, "NOT A VARO MAP");
    // This var holds the JSON as plain text; the loader expects an already parsed object and does
    // not parse it.
    EXPECT_EQ (m.loadControllerMap ("{\"varomap\": 1}", "file").message, "NOT A VARO MAP");

    EXPECT_EQ (m.getLinks().size(), links.size());
    // The refused texts assign MAIN 2, so finding 112, the target of MAIN 1, shows the first map's
    // link still in place.
    EXPECT_EQ (ccTargetAt (m, 2, 20), 112);
    EXPECT_EQ (m.controllerMapName, "Desk");
    // A changed generation makes pickup links lose their catch, so a refused map must leave it
    // alone.
    EXPECT_EQ (m.generation.load(), generation);
    EXPECT_FALSE (m.undoTree.isValid());
}

TEST_F (MidiMapTest, LoadsControlsOfEverySourceWithTheirModesAndRanges)
{
    auto& m = makeMap();
    // The first seven controls cover each way to write an address, apart from the blank id; the
    // rest lack an id, lie outside the ranges (0 to 127, or 0 to 16383 for an NRPN), have no
    // number or repeat an id. The first six assignments resolve and the other eleven each fail for
    // a reason of their own.
    const auto desk = mapWith (
        R"({"id": "fader", "cc": 7},
           {"id": "enc", "cc": 74, "channel": 0, "mode": "relative"},
           {"id": "pad", "note": 60, "cc": 7, "channel": 40},
           {"id": "fine", "nrpn": 300, "mode": "fine"},
           {"id": "txt", "cc": "21", "mode": "OFFSET"},
           {"id": "", "cc": 30},
           {"cc": 31},
           {"id": "far", "cc": 128},
           {"id": "farnote", "note": -1},
           {"id": "farnrpn", "nrpn": 16384},
           {"id": "none", "channel": 3},
           {"id": "dup", "cc": 40, "channel": 5},
           {"id": "dup", "note": 41, "channel": 6})",
        R"({"product": "ORVATA", "assign": [
              {"control": "fader", "param": ")" + idOf (9) + R"(", "min": 0.5, "max": 2, "invert": true, "pickup": true},
              {"control": "enc", "job": "main 3", "min": -1},
              {"control": "pad", "action": "  next preset "},
              {"control": "fine", "job": "PAD X", "mode": "signed", "min": 0.25, "max": 0.125},
              {"control": "txt", "job": "STRIP 2 MUTE", "max": "0.5", "invert": 1},
              {"control": "dup", "job": "SWITCH 1"},
              {"control": "far", "job": "MAIN 1"},
              {"control": "farnote", "job": "MAIN 1"},
              {"control": "farnrpn", "job": "MAIN 1"},
              {"control": "none", "job": "MAIN 1"},
              {"control": "", "job": "MAIN 1"},
              {"control": "fader", "param": "noSuchId", "job": "MAIN 1"},
              {"control": "fader", "param": ")" + idOf (9).toUpperCase() + R"("},
              {"control": "fader", "action": 1},
              {"control": "fader", "job": "MAIN 17"},
              {"control": "fader"},
              {"control": "nope", "job": "MAIN 1"}
           ]})",
        R"("name": "Desk One",)");

    const auto before = m.generation.load();
    const auto r = m.loadControllerMap (desk, "file name");
    EXPECT_TRUE (r.ok);
    // Linked are fader, enc, pad, fine, txt and dup. A param that names nothing does not fall back
    // to the job beside it, and parameter ids are case-sensitive while job names are not, so "main
    // 3" links but the upper-case id is skipped.
    EXPECT_EQ (r.linked, 6);
    EXPECT_EQ (r.skipped, 11);
    EXPECT_EQ (r.name, "Desk One");
    EXPECT_EQ (r.message, "DESK ONE  |  6 CONTROLS  (11 NOT IN VARO ORVATA)");
    EXPECT_EQ (m.controllerMapName, "Desk One");
    // The whole load counts as one change, however many links it makes.
    EXPECT_EQ (m.generation.load(), before + 1);
    EXPECT_EQ (m.nrpnLinks.load(), 1);
    EXPECT_TRUE (m.undoTree.isValid());

    // Fader: channel 2 from the controller, min 0.5 -> 2048, max 2 -> 4095, pickup and invert.
    EXPECT_EQ (ccTargetAt (m, 2, 7), 9);
    // From the top the word holds max, then min from bit 8, pickup as 16, invert as 8 and the mode
    // in the bits below. Here 0.5 * 4095 = 2047.5 rounds to 2048, and max 2 is limited to 1.
    EXPECT_EQ (ccWordAt (m, 2, 7), (4095u << 20) | (2048u << 8) | 16u | 8u | 0u);
    // Encoder: channel 0 clamps to 1, relative two's complement, min -1 -> 0.
    EXPECT_EQ (ccTargetAt (m, 1, 74), 114);
    EXPECT_EQ (ccWordAt (m, 1, 74), (4095u << 20) | 1u);
    // Text numbers are converted; "OFFSET" in capitals is still the offset mode; max "0.5" -> 2048.
    EXPECT_EQ (ccTargetAt (m, 2, 21), orvata::laneSlot (1, orvata::kMute));
    // The 8 is invert, given in the map as the number 1 instead of true, and the 2 is the offset
    // mode.
    EXPECT_EQ (ccWordAt (m, 2, 21), (2048u << 20) | 8u | 2u);
    // The note key wins over the cc key; channel 40 clamps to 16.
    EXPECT_EQ (m.controller.notes[(size_t) MidiMap::controlIndex (16, 60)].load(), MidiMap::kActionBase + 1 + 1);
    EXPECT_EQ (ccTargetAt (m, 16, 7), -1);
    // The later control of the same id is the one used.
    EXPECT_EQ (m.controller.notes[(size_t) MidiMap::controlIndex (6, 41)].load(), 0 + 1);
    EXPECT_EQ (ccTargetAt (m, 5, 40), -1);

    const auto links = controllerLinks (m);
    // NRPN links live in a table of limited size rather than at an index made from channel and
    // number, so this one is searched for.
    const auto nrpn = std::find_if (links.begin(), links.end(), [] (const auto& l) { return l.source == Source::nrpn; });
    ASSERT_NE (nrpn, links.end());
    EXPECT_EQ (nrpn->channel, 2);
    EXPECT_EQ (nrpn->number, 300);
    // PAD X is not a plain parameter; its target is the first number after them.
    EXPECT_EQ (nrpn->target, orvata::kNumParams);
    EXPECT_EQ (nrpn->mode, MidiMap::relativeSignBit);   // the assignment's mode overrides "fine"
    // Ends are kept in 4095ths: 0.25 becomes 1024, so the link reads back 1024 / 4095, not exactly
    // 0.25.
    EXPECT_FLOAT_EQ (nrpn->min, (float) MidiMap::quantiseEnd (0.25, 0.0) / 4095.0f);
    EXPECT_GT (nrpn->min, nrpn->max);                    // never swapped
}

TEST_F (MidiMapTest, ThisProductsTemplateWinsOverGenericOnesInEitherOrder)
{
    const auto controls = juce::String (R"({"id": "k", "cc": 10}, {"id": "j", "cc": 11})");
    const auto generic = juce::String (R"({"product": "*", "assign": [{"control": "k", "job": "MAIN 1"}, {"control": "j", "job": "MAIN 2"}]})");
    const auto own = juce::String (R"({"product": ["YEMBA", "VARO ORVATA"], "assign": [{"control": "k", "job": "MAIN 5"}]})");
    const auto other = juce::String (R"({"product": "VARO ZUNTAR", "assign": [{"control": "k", "job": "MAIN 9"}, {"control": "zz"}]})");

    // k is assigned by both the generic and the own template, j by the generic one alone. In
    // either order k must end on MAIN 5 while j keeps MAIN 2, so the own template overrides single
    // controls and does not replace the generic one as a whole.
    for (const auto& templates : { generic + "," + own + "," + other, other + "," + own + "," + generic })
    {
        auto& m = makeMap();
        const auto r = m.loadControllerMap (mapWith (controls, templates), "Pads");
        EXPECT_EQ (r.linked, 2);
        EXPECT_EQ (r.skipped, 0);   // the other product's template counts nowhere
        EXPECT_EQ (r.message, "PADS  |  2 CONTROLS");
        EXPECT_EQ (ccTargetAt (m, 2, 10), orvata::slot::accent);
        EXPECT_EQ (ccTargetAt (m, 2, 11), orvata::slot::press);
    }
}

TEST_F (MidiMapTest, CountsLinksNotAssignments)
{
    auto& m = makeMap();
    // All three assignments name one control, which holds a single link. The last one wins, so
    // RANDOM, action 0, remains and linked is 1.
    const auto r = m.loadControllerMap (
        mapWith (R"({"id": "k", "cc": 1})",
                 R"({"assign": [{"control": "k", "job": "MAIN 1"}, {"control": "k", "job": "MAIN 2"}, {"control": "k", "job": "RANDOM"}]})"),
        "One");
    EXPECT_EQ (r.linked, 1);
    EXPECT_EQ (r.message, "ONE  |  1 CONTROLS");
    EXPECT_EQ (ccTargetAt (m, 2, 1), MidiMap::kActionBase);
}

TEST_F (MidiMapTest, AMapThatLinksNothingEmptiesTheControllerLayer)
{
    auto& m = makeMap();
    ASSERT_TRUE (m.loadControllerMap (mapWith (R"({"id": "k", "cc": 1})", R"({"assign": [{"control": "k", "job": "MAIN 1"}]})"), "Old").ok);
    m.linkUser (Source::note, 1, 36, 0);
    const auto generation = m.generation.load();

    // The control x is not in the map, but version and product are fine. This load therefore gets
    // past the refusals and clears the old layer before it turns out that nothing links.
    const auto r = m.loadControllerMap (mapWith (R"({"id": "k", "cc": 1})", R"({"assign": [{"control": "x", "job": "MAIN 1"}]})"), "New");
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.linked, 0);
    EXPECT_EQ (r.skipped, 1);
    // Unlike a refused map, this one reports its name, although controllerMapName is left empty
    // because the layer has no links.
    EXPECT_EQ (r.name, "New");
    EXPECT_EQ (r.message, "NOTHING IN THIS MAP FOR VARO ORVATA");
    EXPECT_TRUE (m.controllerMapName.isEmpty());
    EXPECT_TRUE (controllerLinks (m).empty());
    EXPECT_EQ (m.getLinks().size(), 1u);   // the user's link stays
    // Removing the old links is a change in itself, so the generation still moves by one.
    EXPECT_EQ (m.generation.load(), generation + 1);
    EXPECT_TRUE (mapFile().existsAsFile());

    // The map before the load comes back with the menu's undo.
    m.undoLastChange();
    EXPECT_EQ (m.controllerMapName, "Old");
    EXPECT_EQ (ccTargetAt (m, 2, 1), orvata::slot::heat);
}

TEST_F (MidiMapTest, ALoadReplacesThePreviousMapAndKeepsTheUsersLinks)
{
    auto& m = makeMap();
    m.linkUser (Source::cc, 3, 3, 8);
    ASSERT_TRUE (m.loadControllerMap (mapWith (R"({"id": "a", "cc": 1}, {"id": "n", "nrpn": 5})",
                                               R"({"assign": [{"control": "a", "job": "MAIN 1"}, {"control": "n", "job": "MAIN 2"}]})"), "A").ok);
    // The count must follow the table both ways: 1 after this load, and back to 0 once map B
    // replaces the only NRPN link.
    EXPECT_EQ (m.nrpnLinks.load(), 1);
    const auto r = m.loadControllerMap (mapWith (R"({"id": "b", "note": 2})", R"({"assign": [{"control": "b", "job": "PLAY"}]})"), "B");
    EXPECT_TRUE (r.ok);
    const auto links = controllerLinks (m);
    ASSERT_EQ (links.size(), 1u);
    EXPECT_EQ (links[0].source, Source::note);
    // PLAY is action 3, and actions are numbered upwards from kActionBase.
    EXPECT_EQ (links[0].target, MidiMap::kActionBase + 3);
    EXPECT_EQ (m.nrpnLinks.load(), 0);
    EXPECT_EQ (ccTargetAt (m, 2, 1), -1);
    // This reads the user layer directly; the code is target 8 plus one.
    EXPECT_EQ (MidiMap::ccCode (m.user.cc[(size_t) MidiMap::controlIndex (3, 3)].load()), 8 + 1);
}

TEST_F (MidiMapTest, AFullNrpnTableDropsFurtherAssignmentsUncounted)
{
    auto& m = makeMap();
    juce::String controls, assigns;
    // Five more controls than the table has entries. Their numbers differ (0, 3, 6 and so on), so
    // each asks for an entry of its own.
    for (int i = 0; i < MidiMap::kNumNrpn + 5; ++i)
    {
        controls << (i > 0 ? "," : "") << "{\"id\": \"n" << i << "\", \"nrpn\": " << i * 3 << "}";
        assigns << (i > 0 ? "," : "") << "{\"control\": \"n" << i << "\", \"job\": \"MAIN 1\"}";
    }
    const auto r = m.loadControllerMap (mapWith (controls, "{\"assign\": [" + assigns + "]}"), "Many");
    EXPECT_EQ (r.linked, MidiMap::kNumNrpn);
    // The five that found no room were valid assignments, so they count neither as linked nor as
    // skipped.
    EXPECT_EQ (r.skipped, 0);
    EXPECT_EQ (m.nrpnLinks.load(), MidiMap::kNumNrpn);
}

// The saved map keeps the controller layer only under a name: a map that names itself with an
// empty text takes the file's name, so its links are still there after a restart.
TEST_F (MidiMapTest, ANamelessMapTakesTheFilesNameAndSurvivesARestart)
{
    {
        auto& m = makeMap();
        const auto r = m.loadControllerMap (mapWith (R"({"id": "k", "cc": 9})", R"({"assign": [{"control": "k", "job": "LEVEL"}]})", R"("name": "",)"),
                                            "Studio Pads");
        EXPECT_EQ (r.name, "Studio Pads");
        EXPECT_EQ (r.message, "STUDIO PADS  |  1 CONTROLS");
        EXPECT_EQ (m.controllerMapName, "Studio Pads");

        // Without a name key the second argument is used in the same way.
        const auto missing = m.loadControllerMap (mapWith (R"({"id": "k", "cc": 9})", R"({"assign": [{"control": "k", "job": "LEVEL"}]})"), "Fallback");
        EXPECT_EQ (missing.name, "Fallback");
        // A number as name is turned into text. This is the last load, so it is the map the
        // restart below must bring back.
        const auto own = m.loadControllerMap (mapWith (R"({"id": "k", "cc": 9})", R"({"assign": [{"control": "k", "job": "LEVEL"}]})", R"("name": 42,)"), "Fallback");
        EXPECT_EQ (own.message, "42  |  1 CONTROLS");
    }
    auto& restarted = makeMap();
    EXPECT_EQ (restarted.controllerMapName, "42");
    EXPECT_EQ (ccTargetAt (restarted, 2, 9), orvata::slot::output);
}

TEST_F (MidiMapTest, ControlsFolderLiesInTheMusicFolder)
{
    EXPECT_EQ (MidiMap::controllersFolder(), home.getChildFile ("Music/Kestrun/Controllers"));
    // Asking for the folder only builds the path and does not create it.
    EXPECT_FALSE (MidiMap::controllersFolder().exists());
    EXPECT_EQ (varo::controllermaps::statusLine ("X"), "CONTROLLER  |  X");
}

} // namespace
