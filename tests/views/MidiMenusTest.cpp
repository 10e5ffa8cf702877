// The MIDI-learn menus: what they offer for the map as it stands, and what each item does to
// the map, down to a controller sent through the audio callback moving the learned control.

#include "views/MidiMenus.h"

#include "processor/MidiProcessorRig.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace midiproc;
namespace menu = varo::orvata::ui::midimenu;
using varo::MidiMap;
using Source = varo::MidiMap::Source;

namespace
{
// Checks the menus mostly without showing them: build and buildFor return a popup whose items are
// read, and answer and answerFor are handed an id as if the user had picked it. The effects are
// then read from the map, the spoken messages, the saved file and the controls that incoming
// controller messages move. The map holds one waiting learn target at a time, -1 when there is
// none, so a learn or cancel from one menu acts on whatever another has started.
constexpr int kTune = 8;                          // lane 1 tune, "KICK TUNE"
constexpr int kDecay = 9;                         // lane 1 decay
constexpr int kPadX = 371;
constexpr int kRandom = MidiMap::kActionBase;     // MIDI action 0

struct Item
{
    int id;
    juce::String text;
    bool header;
};

std::vector<Item> itemsOf (const juce::PopupMenu& m)
{
    std::vector<Item> items;
    // The iterator stands before the first item, so next() must succeed before getItem() is valid.
    // Each menu read here is also checked for having no disabled or ticked entry.
    for (juce::PopupMenu::MenuItemIterator it (m); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled) << item.text;
        EXPECT_FALSE (item.isTicked) << item.text;
        items.push_back ({ item.itemID, item.text, item.isSectionHeader });
    }
    return items;
}

// Headers become -1, so one list comparison covers their position along with the ids.
std::vector<int> idsOf (const juce::PopupMenu& m)
{
    std::vector<int> ids;
    for (const auto& item : itemsOf (m))
        ids.push_back (item.header ? -1 : item.id);
    return ids;
}
} // namespace

class MidiMenus : public ProcessorMidiTest
{
public:
    juce::StringArray said;
    varo::orvata::ui::Say say = [this] (const juce::String& s) { said.add (s); };

    // Counts instead of answering yes or no, so a duplicate link would show up as 2.
    int linksOf (int target)
    {
        int n = 0;
        for (const auto& l : map().getLinks())
            n += l.target == target ? 1 : 0;
        return n;
    }
};

TEST_F (MidiMenus, OneTargetShowsLearnForgetOnlyWithALinkAndCancelOnlyWhileALearnWaits)
{
    const auto name = p().describeMidiTarget (kTune);
    // An empty name would let the text comparisons below pass without proving that the control is
    // named.
    ASSERT_TRUE (name.isNotEmpty());

    auto items = itemsOf (menu::build (p(), kTune));
    ASSERT_EQ (items.size(), 2u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, name + "  |  MIDI");
    EXPECT_EQ (items[1].id, menu::learn);
    EXPECT_EQ (items[1].text, "MIDI LEARN  -  then move a knob or fader on your controller");

    // A link of another source still reads CC; a learn waiting for another target offers CANCEL.
    link (Source::note, 10, 36, kTune);
    map().startLearn (kDecay);
    items = itemsOf (menu::build (p(), kTune));
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[2].id, menu::forget);
    EXPECT_EQ (items[2].text, "FORGET MIDI  (CC 36, channel 10)");
    EXPECT_EQ (items[3].id, menu::cancel);
    EXPECT_EQ (items[3].text, "CANCEL MIDI LEARN");

    // The decay has no link but is the one waiting, so CANCEL appears without FORGET.
    EXPECT_EQ (idsOf (menu::build (p(), kDecay)), (std::vector<int> { -1, menu::learn, menu::cancel }));
}

TEST_F (MidiMenus, LearnFromTheMenuThenAControllerMovesTheControlAndTheMapIsSaved)
{
    const auto name = p().describeMidiTarget (kTune);
    menu::answer (p(), kTune, name, say, menu::learn);
    EXPECT_EQ (map().learnTarget.load(), kTune);
    ASSERT_EQ (said.size(), 1);
    EXPECT_EQ (said[0], "MIDI LEARN  |  " + name + "  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");

    // The first controller message ends the learn and creates the link. The next two show the full
    // scale: 127 gives 1 and 0 gives 0.
    send ({ cc (3, 21, 10) });                    // the controller that is learned
    EXPECT_EQ (map().learnTarget.load(), -1);
    send ({ cc (3, 21, 127) });
    EXPECT_NEAR (value (kTune), 1.0f, 1.0e-5f);
    send ({ cc (3, 21, 0) });
    EXPECT_NEAR (value (kTune), 0.0f, 1.0e-5f);

    // The processor's tick saves the learned link and says so.
    EXPECT_FALSE (mapFile().existsAsFile());
    // Learning happens on the audio side without touching the disk; the file appears only once the
    // tick runs.
    const auto status = tickLines();
    ASSERT_TRUE (mapFile().existsAsFile());
    EXPECT_TRUE (status.contains ("MIDI  |  " + name + "  <  CC 21  ch 3")) << status.joinIntoString ("\n");
    {
        // A second map built over the same parameters has to load the link from disk, so this
        // checks what was written and not what is in memory.
        MidiMap reread (map().params);    // reads the file just saved
        const auto links = reread.getLinks();
        ASSERT_EQ (links.size(), 1u);
        EXPECT_EQ (links[0].target, kTune);
        EXPECT_EQ (links[0].channel, 3);
        EXPECT_EQ (links[0].number, 21);
        EXPECT_EQ (links[0].source, Source::cc);
    }

    // The menu now offers to forget exactly that link; forgetting removes it and saves again.
    const auto items = itemsOf (menu::build (p(), kTune));
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[2].text, "FORGET MIDI  (CC 21, channel 3)");
    const auto before = mapFile().getLastModificationTime();
    // Two saves in quick succession could carry the same time stamp. Setting the file's time back
    // by 10 seconds makes any new save clearly later, and no tick runs in between, so forgetting
    // has to save by itself.
    mapFile().setLastModificationTime (before - juce::RelativeTime::seconds (10));
    menu::answer (p(), kTune, name, say, menu::forget);
    EXPECT_EQ (linksOf (kTune), 0);
    EXPECT_EQ (said.getReference (said.size() - 1), "MIDI  |  " + name + "  |  FORGOTTEN");
    EXPECT_GT (mapFile().getLastModificationTime(), before - juce::RelativeTime::seconds (10));
    // The control was left at 0, so a link that survived would push it to 1.
    send ({ cc (3, 21, 127) });
    EXPECT_NEAR (value (kTune), 0.0f, 1.0e-5f);
}

TEST_F (MidiMenus, CancelAndReplaceActOnWhateverLearnWaits)
{
    // Learning another control replaces the waiting learn; CANCEL from any menu ends it.
    menu::answer (p(), kDecay, "D", say, menu::learn);
    menu::answer (p(), kTune, "T", say, menu::learn);
    EXPECT_EQ (map().learnTarget.load(), kTune);
    // The menu belongs to a control that is not learning, yet its CANCEL ends the learn waiting
    // for the tune.
    menu::answer (p(), kPadX, "X", say, menu::cancel);
    EXPECT_EQ (map().learnTarget.load(), -1);
    EXPECT_EQ (said.getReference (said.size() - 1), "MIDI LEARN  |  CANCELLED");

    // After the cancel, a moving controller must not be picked up by either of the controls that
    // had been learning.
    send ({ cc (1, 5, 100) });
    EXPECT_EQ (linksOf (kTune) + linksOf (kDecay), 0);

    // Dismissed or unknown ids do nothing and say nothing.
    said.clear();
    link (Source::cc, 1, 7, kTune);
    // 0 is what a dismissed popup returns, and 100 is the first id of the list menu, which has no
    // meaning in the menu for one target.
    for (int id : { 0, 4, 99, 100 })
        menu::answer (p(), kTune, "T", say, id);
    EXPECT_TRUE (said.isEmpty());
    EXPECT_EQ (linksOf (kTune), 1);

    // With no say function every action still happens.
    menu::answer (p(), kTune, "T", {}, menu::forget);
    EXPECT_EQ (linksOf (kTune), 0);
    menu::answer (p(), kTune, "T", {}, menu::learn);
    EXPECT_EQ (map().learnTarget.load(), kTune);
}

TEST_F (MidiMenus, ListMenuGivesEachTargetTwoIdsAndIgnoresTheRest)
{
    const std::vector<int> targets { kPadX, kPadX + 1, kPadX + 2, kPadX + 3 };
    link (Source::cc, 2, 30, kPadX + 3);

    const auto items = itemsOf (menu::buildFor (p(), targets, "WXYZ  AXES"));
    EXPECT_EQ (items[0].text, "WXYZ  AXES  |  MIDI");
    std::vector<int> ids;
    for (const auto& item : items)
        ids.push_back (item.header ? -1 : item.id);
    // Target i learns with 100 + 2i and forgets with 101 + 2i. Ids stay tied to the position even
    // when a forget item is absent, so only the fourth, linked target shows its odd id, 107.
    EXPECT_EQ (ids, (std::vector<int> { -1, 100, 102, 104, 106, 107 }));
    EXPECT_EQ (items[1].text, "MIDI LEARN WXYZ X  -  then move a knob or fader on your controller");
    EXPECT_EQ (items[5].text, "FORGET MIDI WXYZ W  (CC 30, channel 2)");

    // (104 - 100) / 2 = 2 picks the third target, and an even id means learn.
    menu::answerFor (p(), targets, say, 104);
    EXPECT_EQ (map().learnTarget.load(), kPadX + 2);
    EXPECT_EQ (said[0], "MIDI LEARN  |  WXYZ Z  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");
    EXPECT_EQ (idsOf (menu::buildFor (p(), targets, "T")).back(), menu::cancel);

    menu::answerFor (p(), targets, say, 107);
    EXPECT_EQ (linksOf (kPadX + 3), 0);
    EXPECT_EQ (said[1], "MIDI  |  WXYZ W  |  FORGOTTEN");

    said.clear();
    // 108 and 109 would belong to a fifth target, but the list has four; the others lie below 100.
    // None of them may disturb the learn still waiting for the third target.
    for (int id : { 0, 1, 2, 99, 108, 109, 1000 })
        menu::answerFor (p(), targets, say, id);
    EXPECT_TRUE (said.isEmpty());
    EXPECT_EQ (map().learnTarget.load(), kPadX + 2);

    menu::answerFor (p(), targets, say, menu::cancel);
    EXPECT_EQ (map().learnTarget.load(), -1);

    // An action learns like any other target.
    menu::answerFor (p(), { kRandom }, say, 100);
    EXPECT_EQ (map().learnTarget.load(), kRandom);
    EXPECT_EQ (said.getReference (said.size() - 1), "MIDI LEARN  |  RANDOM  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");
}

TEST_F (MidiMenus, AShownMenuThatIsDismissedOrOutlivesItsComponentDoesNothing)
{
    if (! varo::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    varo::test::Window owner;
    auto knob = std::make_unique<juce::Component>();
    knob->setBounds (10, 10, 40, 40);
    owner.addAndMakeVisible (*knob);

    varo::orvata::ui::showMidiMenu (p(), kTune, knob.get(), say);
    varo::orvata::ui::showMidiMenuFor (p(), { kPadX }, "PAD", knob.get(), say);
    // The menus open asynchronously and may outlive the component they were opened for, so their
    // callbacks must cope with its being gone.
    knob.reset();    // the menus' component goes while they are open
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // Results of the dismissed menus are delivered through the message loop; without pumping, the
    // checks below would pass before any callback had run.
    varo::test::pumpMessages (200);

    EXPECT_TRUE (said.isEmpty());
    EXPECT_EQ (map().learnTarget.load(), -1);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}
