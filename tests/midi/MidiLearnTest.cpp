/*
 * Exercises how a MidiMap learns, stores, lists and forgets links between MIDI controls and
 * numbered targets. The fixture tests build a map with makeMap(), fill its user and controller
 * layers through storeLink() or linkUser(), feed it messages with send(), and then read the link
 * list or the raw table words. Learning has an order: startLearn() arms a target, the next fitting
 * message makes the link, and takeLearned() hands it over once. Table entries hold the target plus
 * one, so 0 means an empty entry. The last two tests need no map and check static texts and the
 * job list.
 */
#include "MidiRig.h"

namespace orvata = varo::orvata;

namespace
{
using varo::MidiMap;
using Source = varo::MidiMap::Source;
using varo::miditest::MidiMapTest;

// getLinks() lists the user and controller layers together, whatever the source, so a count of 0
// shows that a target has lost its links in both.
int countLinksOf (const MidiMap& map, int target)
{
    int n = 0;
    for (const auto& link : map.getLinks())
        n += link.target == target ? 1 : 0;
    return n;
}

TEST_F (MidiMapTest, LearningLeavesExactlyTheLearnedLink)
{
    auto& m = makeMap();
    const int knob = 9;
    m.storeLink (m.user, Source::cc, 2, 20, knob, 0);
    m.storeLink (m.user, Source::note, 3, 40, knob, 0);
    m.storeLink (m.user, Source::nrpn, 4, 500, knob, 0);
    m.storeLink (m.controller, Source::cc, 5, 21, knob, 0);
    m.storeLink (m.controller, Source::nrpn, 6, 501, knob, 0);
    m.storeLink (m.user, Source::cc, 2, 22, 10, 0);    // another target stays
    m.controllerMapName = "PAD BOX";
    ASSERT_EQ (countLinksOf (m, knob), 5);

    m.startLearn (knob);
    // The link is made as the message arrives, and learnTarget falls back to -1, which means that
    // nothing is being learned. The message itself is used up: CC value 99 would otherwise have
    // moved the knob off 0.
    send ({ cc (1, 74, 99) });

    EXPECT_EQ (m.learnTarget.load(), -1);
    // learned carries the control's index plus one, so that 0 can mean nothing is waiting. On
    // channel 1 the index equals the number, so the value here is 75.
    EXPECT_EQ (m.learned.load(), MidiMap::controlIndex (1, 74) + 1);
    EXPECT_FLOAT_EQ (value (knob), 0.0f) << "the learning event is not applied";
    const auto links = m.getLinks();
    // The five links to the knob go, from both layers, and one new link comes; with the link to
    // target 10 that makes two. The user CC table lists by channel, so the new link on channel 1
    // stands before the one on channel 2.
    ASSERT_EQ (links.size(), 2u);
    const auto& learnt = links[0];
    EXPECT_EQ (learnt.channel, 1);
    EXPECT_EQ (learnt.number, 74);
    EXPECT_EQ (learnt.target, knob);
    EXPECT_EQ (learnt.source, Source::cc);
    EXPECT_EQ (learnt.mode, 0);
    EXPECT_EQ (learnt.min, 0.0f);
    EXPECT_EQ (learnt.max, 1.0f);
    EXPECT_FALSE (learnt.invert || learnt.pickup || learnt.fromControllerMap);
    EXPECT_EQ (MidiMap::describeControl (learnt), "CC 74  ch 1");
    EXPECT_EQ (links[1].target, 10);
    EXPECT_EQ (m.countNrpnLinks(), 0);

    MidiMap::Link taken;
    ASSERT_TRUE (m.takeLearned (taken));
    EXPECT_EQ (taken.target, knob);
    EXPECT_EQ (taken.number, 74);
    EXPECT_EQ (m.learned.load(), 0);
    EXPECT_FALSE (m.takeLearned (taken));

    // From the next message on, the link moves the knob.
    send ({ cc (1, 74, 127) });
    EXPECT_FLOAT_EQ (value (knob), 1.0f);
}

TEST_F (MidiMapTest, LearnedControllerDisplacesTheControllerMapOnlyOnItsControl)
{
    auto& m = makeMap();
    m.storeLink (m.controller, Source::cc, 1, 7, 20, 0);
    m.storeLink (m.controller, Source::note, 1, 36, 16, 0);
    m.storeLink (m.controller, Source::cc, 1, 8, 21, 0);

    // linkUser() does more than storeLink(): a user CC link also empties the controller layer's
    // entry for the same channel and number. CC 8 is another control and keeps its code, 21 + 1 =
    // 22.
    m.linkUser (Source::cc, 1, 7, 30);
    EXPECT_EQ (MidiMap::ccCode (m.controller.cc[7].load()), 0);
    EXPECT_EQ (MidiMap::ccCode (m.controller.cc[8].load()), 22);

    m.linkUser (Source::note, 1, 36, 0);
    EXPECT_EQ (m.controller.notes[36].load(), 17) << "a learned note leaves the map's note link";
    EXPECT_EQ (m.user.notes[36].load(), 1);
}

TEST_F (MidiMapTest, LearningNotesOnlyForSwitchesAndActions)
{
    auto& m = makeMap();
    const int knob = 9, mute = orvata::laneSlot (0, orvata::kMute), lock = orvata::slot::patternLock;
    m.storeLink (m.user, Source::note, 10, 38, lock, 0);

    // A knob refuses keys: they are counted and still do what they are linked to.
    m.startLearn (knob);
    // A note-on with velocity 0 is a note-off in MIDI, so these three messages count as two keys.
    // The knob stays armed throughout, because a refused key does not end learning.
    send ({ noteOn (10, 38), noteOn (10, 38, 0), noteOn (10, 38) });
    EXPECT_EQ (m.keysWhileLearning.load(), 2);
    EXPECT_EQ (m.learnTarget.load(), knob);
    EXPECT_EQ (countLinksOf (m, knob), 0);
    EXPECT_FLOAT_EQ (value (lock), 0.0f) << "toggled twice";

    m.startLearn (mute);
    send ({ noteOn (2, 60) });
    // kNoteFlag comes on top of the index plus one, which tells a learned key from a CC with the
    // same channel and number.
    EXPECT_EQ (m.learned.load(), MidiMap::controlIndex (2, 60) + 1 + MidiMap::kNoteFlag);
    EXPECT_EQ (m.user.notes[(size_t) MidiMap::controlIndex (2, 60)].load(), mute + 1);

    // Action 9 is the target kActionBase + 9 and is stored one higher, as kActionBase + 10. The
    // first press only learns; the second one runs the link and leaves the bare action number 9 in
    // pendingAction.
    m.startLearn (MidiMap::kActionBase + 9);
    send ({ noteOn (2, 61) });
    EXPECT_EQ (m.user.notes[(size_t) MidiMap::controlIndex (2, 61)].load(), MidiMap::kActionBase + 10);
    send ({ noteOn (2, 61) });
    EXPECT_EQ (m.pendingAction.load(), 9);

    // A target that names nothing is never learned.
    m.startLearn (500);
    EXPECT_EQ (m.learnTarget.load(), -1);
    // Action targets run from 100000 to 100013, so 99999 and 100014 are the nearest misses on
    // either side. Both calls report the refusal by returning false.
    EXPECT_FALSE (m.linkUser (Source::cc, 1, 1, 99999));
    EXPECT_FALSE (m.storeLink (m.user, Source::cc, 1, 1, 100014, 0));
}

TEST_F (MidiMapTest, StartLearnStampsAndCancel)
{
    auto& m = makeMap();
    send ({ cc (1, 1, 1) });
    send ({ noteOn (1, 1) });
    m.startLearn (5);
    // Both earlier messages count as arrivals, the CC and the key. The key count stays at 0
    // because that note-on came before learning began.
    EXPECT_EQ (m.arrivalsAtLearn, 2);
    EXPECT_EQ (m.keysAtLearn, 0);
    EXPECT_FALSE (m.silenceHintShown || m.keyHintShown);
    m.cancelLearn();
    EXPECT_EQ (m.learnTarget.load(), -1);
    send ({ cc (1, 3, 3) });
    EXPECT_EQ (m.learned.load(), 0);
}

TEST_F (MidiMapTest, ListsLinksInLayerAndTableOrder)
{
    auto& m = makeMap();
    EXPECT_TRUE (m.getLinks().empty());

    // The links are stored in exactly the reverse of the expected order, so the order can come
    // only from the listing: user layer before controller layer, and CC, then notes, then NRPN
    // within each. Channel 1 CC 127 comes before channel 3 CC 0 because the channel counts first.
    m.storeLink (m.controller, Source::nrpn, 2, 1000, 12, 0);
    m.storeLink (m.controller, Source::cc, 1, 1, 11, 0);
    m.storeLink (m.user, Source::nrpn, 16, 16383, 3, MidiMap::packMode (1, 0.0, 1.0, false, true));
    m.storeLink (m.user, Source::note, 1, 5, 2, 0);
    m.storeLink (m.user, Source::cc, 3, 0, 1, MidiMap::kLearnedWord | 6);
    m.storeLink (m.user, Source::cc, 1, 127, 0, 0);

    const auto links = m.getLinks();
    ASSERT_EQ (links.size(), 6u);
    const int order[] = { 0, 1, 2, 3, 11, 12 };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ (links[i].target, order[i]) << i;
    EXPECT_EQ (links[1].mode, 4) << "kind 6 lists as 4";
    EXPECT_EQ (links[0].mode, 0) << "word 0 lists as absolute 0..1";
    EXPECT_EQ (links[0].max, 1.0f);
    EXPECT_EQ (links[3].channel, 16);
    EXPECT_EQ (links[3].number, 16383);
    EXPECT_TRUE (links[3].pickup);
    EXPECT_EQ (links[3].source, Source::nrpn);
    EXPECT_TRUE (links[4].fromControllerMap && links[5].fromControllerMap);
    EXPECT_FALSE (links[2].fromControllerMap);
    EXPECT_EQ (m.countNrpnLinks(), 2);
}

TEST_F (MidiMapTest, ForgetForgetAllUnloadAndOneLevelOfUndo)
{
    auto& m = makeMap();
    m.storeLink (m.user, Source::cc, 1, 7, 8, 0);
    m.storeLink (m.user, Source::nrpn, 1, 77, 8, 0);
    m.storeLink (m.user, Source::note, 1, 36, 8, 0);
    m.storeLink (m.controller, Source::cc, 1, 9, 8, 0);
    m.storeLink (m.controller, Source::cc, 1, 10, 40, 0);
    m.controllerMapName = "KNOBS";
    // nrpnLinks is a count kept beside the tables. The test sets it to the true value here, so
    // that the 0 after forget() and the 1 after the undo show both calls keeping it up to date.
    m.nrpnLinks = m.countNrpnLinks();

    m.forget (8);
    EXPECT_EQ (countLinksOf (m, 8), 0);
    EXPECT_EQ (m.getLinks().size(), 1u);
    EXPECT_EQ (m.nrpnLinks.load(), 0);
    EXPECT_TRUE (mapFile().existsAsFile());

    const int generationBefore = m.generation.load();
    m.undoLastChange();
    EXPECT_EQ (countLinksOf (m, 8), 4);
    EXPECT_EQ (m.controllerMapName, "KNOBS");
    EXPECT_EQ (m.nrpnLinks.load(), 1);
    EXPECT_EQ (m.generation.load(), generationBefore + 1);
    m.undoLastChange();   // one level only
    EXPECT_EQ (countLinksOf (m, 8), 4);

    m.unloadControllerMap();
    EXPECT_EQ (m.getLinks().size(), 3u);
    EXPECT_TRUE (m.controllerMapName.isEmpty());
    m.forgetAll();
    EXPECT_TRUE (m.getLinks().empty());
    // Only forgetAll() is taken back. Its snapshot was made after unloadControllerMap(), so the
    // three user links return and the two controller links stay gone.
    m.undoLastChange();
    EXPECT_EQ (m.getLinks().size(), 3u);

    // Forgetting a target without links still takes the snapshot and saves.
    mapFile().deleteFile();
    m.forget (200);
    EXPECT_TRUE (m.undoTree.isValid());
    EXPECT_TRUE (mapFile().existsAsFile());
}

TEST_F (MidiMapTest, FullNrpnTableDropsFurtherLinks)
{
    auto& m = makeMap();
    for (int k = 0; k < MidiMap::kNumNrpn; ++k)
        ASSERT_TRUE (m.storeLink (m.user, Source::nrpn, 1, k, k % 300, 0));
    EXPECT_FALSE (m.storeLink (m.user, Source::nrpn, 1, 5000, 1, 0));
    // Key 5 pointed at target 5 until now. A known key reuses its own entry, so storing it works
    // even in a full table and the count does not grow.
    EXPECT_TRUE (m.storeLink (m.user, Source::nrpn, 1, 5, 299, 0)) << "an existing key is replaced";
    EXPECT_EQ (m.countNrpnLinks(), MidiMap::kNumNrpn);
    EXPECT_EQ (countLinksOf (m, 299), 1);
}

TEST (MidiMapTexts, TargetsControlsAndActions)
{
    EXPECT_EQ (MidiMap::describeTarget (371), "WXYZ X");
    EXPECT_EQ (MidiMap::describeTarget (374), "WXYZ W");
    EXPECT_EQ (MidiMap::describeTarget (100003), "PLAY / STOP");
    EXPECT_EQ (MidiMap::describeTarget (100013), "REDO");
    EXPECT_TRUE (MidiMap::describeTarget (8).startsWith ("LANE "));
    for (int t : { -1, 375, 99999, 100014 })
        EXPECT_TRUE (MidiMap::describeTarget (t).isEmpty()) << t;
    EXPECT_TRUE (MidiMap::actionName (14).isEmpty());

    MidiMap::Link link;
    link.source = MidiMap::Source::note;
    link.channel = 10;
    // The octave is the number divided by 12, less 2: 62 / 12 gives 5, so D3, and 0 gives C-2. 128
    // is past the last MIDI note and gets an empty name, with the spaces around it left in.
    const std::pair<int, const char*> notes[] = { { 62, "NOTE D3  ch 10" }, { 60, "NOTE C3  ch 10" }, { 36, "NOTE C1  ch 10" },
                                                  { 0, "NOTE C-2  ch 10" }, { 128, "NOTE   ch 10" } };
    for (const auto& [number, text] : notes)
    {
        link.number = number;
        EXPECT_EQ (MidiMap::describeControl (link), text);
    }

    link = {};
    link.number = 74;
    const std::pair<int, const char*> modes[] = { { 0, "CC 74  ch 1" }, { 1, "CC 74  ch 1  ENDLESS" }, { 3, "CC 74  ch 1  ENDLESS" },
                                                  { 4, "CC 74  ch 1  14-BIT" } };
    for (const auto& [mode, text] : modes)
    {
        link.mode = mode;
        EXPECT_EQ (MidiMap::describeControl (link), text);
    }
    // mode is still 4 from the last round of the loop, yet the NRPN text carries no 14-BIT suffix.
    link.source = MidiMap::Source::nrpn;
    link.number = 300;
    link.channel = 2;
    EXPECT_EQ (MidiMap::describeControl (link), "NRPN 300  ch 2");
}

TEST (MidiMapTexts, NamedTargets)
{
    const auto jobs = MidiMap::buildJobs();
    ASSERT_EQ (jobs.size(), 57u);
    // The rows pick the ends of each block in the job list. Strips start at index 24 and take
    // three entries each, so STRIP 8 SOLO sits at 24 + 7 * 3 + 2 = 47.
    const std::pair<int, std::pair<const char*, int>> rows[] = {
        { 0, { "MAIN 1", 112 } },  { 6, { "MAIN 7", 8 } },         { 10, { "MAIN 11", 60 } },   { 15, { "MAIN 16", 115 } },
        { 16, { "SWITCH 1", 0 } }, { 19, { "SWITCH 4", 149 } },    { 20, { "PAD X", 371 } },    { 23, { "PAD W", 374 } },
        { 24, { "STRIP 1 LEVEL", 14 } }, { 25, { "STRIP 1 MUTE", 16 } }, { 26, { "STRIP 1 SOLO", 190 } },
        { 47, { "STRIP 8 SOLO", 197 } }, { 48, { "LEVEL", 115 } }, { 52, { "PLAY", 100003 } }, { 53, { "STOP", 100011 } },
        { 54, { "REC", 100009 } },  { 56, { "REDO", 100013 } },
    };
    for (const auto& [index, job] : rows)
    {
        EXPECT_EQ (jobs[(size_t) index].name, job.first) << index;
        EXPECT_EQ (jobs[(size_t) index].target, job.second) << index;
    }
}
} // namespace
