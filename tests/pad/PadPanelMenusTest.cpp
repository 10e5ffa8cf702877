// What the pad panel's controls and menus do, through their commands and their handlers by item
// id, and that each command is one named undo step.

#include "PadRig.h"

#include "pad/PadPanel.h"

using padtest::PadRig;
using padtest::named;
using varo::pad::Panel;
using varo::pad::Template;

namespace
{
/** One entry of a menu, as the user would read it. */
struct Item
{
    // Stays 0 for entries that cannot be chosen, such as headers and separators.
    int id = 0;
    juce::String text;
    bool ticked = false, header = false, separator = false;
    // Points into the menu the item was read from, so that menu has to outlive any use of it.
    const juce::PopupMenu* sub = nullptr;
};

// Reads one level of the menu. A submenu appears as a single item and is read by calling this
// again on its sub.
std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    juce::PopupMenu::MenuItemIterator it (menu);
    while (it.next())
    {
        const auto& i = it.getItem();
        items.push_back ({ i.itemID, i.text, i.isTicked, i.isSectionHeader, i.isSeparator, i.subMenu.get() });
    }
    return items;
}

// Returns the first match on this level, or null. The pointer goes stale as soon as the vector is
// assigned again.
const Item* find (const std::vector<Item>& items, int id)
{
    for (const auto& i : items)
        if (i.id == id)
            return &i;
    return nullptr;
}

/** A panel on a rig's engine (or on another engine), recording its callbacks. */
struct MenuRig : PadRig
{
    juce::StringArray statuses;
    std::vector<std::pair<juce::Array<int>, juce::String>> midiCalls;
    juce::Component* midiAnchor = nullptr;
    std::unique_ptr<Panel> panel;

    // Without an engine the panel drives the rig's own. An engine passed in has to outlive the
    // rig, which is why the tests declare it first.
    explicit MenuRig (varo::pad::Engine* engine = nullptr) { open (engine != nullptr ? *engine : pad()); }

    void open (varo::pad::Engine& engine)
    {
        // Both callbacks capture this and write into the rig's members, so the rig must stay where
        // it was built.
        panel = std::make_unique<Panel> (
            engine, varo::pad::Style {},
            [this] (const juce::Array<int>& a, const juce::String& n, juce::Component* c) {
                midiCalls.push_back ({ a, n });
                midiAnchor = c;
            },
            [this] (const juce::String& s) { statuses.add (s); });
        panel->setBounds (0, 0, 700, 300);
    }

    // The panel goes first, while the members its callbacks write to and the engine in the base
    // are still there.
    ~MenuRig() { panel.reset(); }
};

/** The PAD node's property names in the order they are written. */
struct WriteOrder : juce::ValueTree::Listener
{
    juce::StringArray keys;
    void valueTreePropertyChanged (juce::ValueTree& t, const juce::Identifier& k) override
    {
        // A listener also hears changes in the subtrees of its node, so other types are left out.
        // Setting a property to the value it already has sends no call, so keys lists real
        // changes.
        if (t.hasType ("PAD"))
            keys.add (k.toString());
    }
};
} // namespace

TEST (PadPanelMenus, TheTargetMenuOfEachMode)
{
    MenuRig rig;
    auto& p = *rig.panel;

    const auto menu = p.targetMenu (2); // the items point into their menu
    auto items = itemsOf (menu);
    ASSERT_GE (items.size(), 4u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "Z (scroll, Option-drag)");
    ASSERT_NE (find (items, Panel::kMidiLearnItem), nullptr);
    EXPECT_EQ (find (items, Panel::kMidiLearnItem)->text, "MIDI LEARN Z  -  right-click the pad for all four");
    // NOTHING is ticked when the slot has no target, so here the tick has to be on a candidate
    // instead.
    EXPECT_FALSE (find (items, Panel::kNothingItem)->ticked);

    // The candidates by group, in the order the groups first come; the current target ticked.
    juce::StringArray groups;
    int ticked = 0, listed = 0;
    for (const auto& i : items)
        if (i.sub != nullptr)
        {
            groups.add (i.text);
            for (const auto& s : itemsOf (*i.sub))
            {
                ++listed;
                if (s.ticked)
                {
                    ++ticked;
                    // An item's id is its candidate's index plus 1, since a dismissed menu answers
                    // 0. Candidate 0 therefore has id 1.
                    EXPECT_EQ (s.id - 1, rig.pad().target (2));
                    EXPECT_EQ (i.text, "LANE 1");
                }
            }
        }
    // Together with the single tick, this shows that grouping the candidates loses none of them.
    EXPECT_EQ (listed, (int) rig.pad().params.size());
    EXPECT_EQ (ticked, 1);
    ASSERT_GE (groups.size(), 10);
    EXPECT_EQ (groups[0], "THE PATTERN");
    EXPECT_EQ (groups[1], "LANE 1");
    EXPECT_EQ (groups[8], "LANE 8");
    EXPECT_EQ (groups[9], "THE BELLOWS");
    EXPECT_TRUE (groups.contains ("OTHER"));
    EXPECT_EQ (itemsOf (p.targetMenu (0))[0].text, "X (left / right)");
    EXPECT_EQ (itemsOf (p.targetMenu (3))[0].text, "W (Shift+scroll, Shift-drag)");

    // The same index now means another slot: 2 is Z among the axes but Y among the corners. The
    // corner menu has no MIDI learn entry.
    rig.pad().set ("corners", true);
    items = itemsOf (p.targetMenu (2));
    EXPECT_EQ (items[0].text, "CORNER Y");
    EXPECT_EQ (find (items, Panel::kMidiLearnItem), nullptr);
    EXPECT_TRUE (find (items, Panel::kNothingItem)->ticked); // no corner targets yet

    // Candidates without groups stand in the menu itself.
    varo::pad::Engine::Setup setup;
    // A second engine on the same parameters, with two candidates and no group given for them.
    // They get the ids 1 and 2 from their places in this list, not from their slots 9 and 22.
    setup.targets = { rig.p().slotParams[9], rig.p().slotParams[22] };
    varo::pad::Engine plain (rig.p().parameters, std::move (setup));
    MenuRig other (&plain);
    items = itemsOf (other.panel->targetMenu (1));
    EXPECT_NE (find (items, 1), nullptr);
    EXPECT_NE (find (items, 2), nullptr);
    for (const auto& i : items)
        EXPECT_EQ (i.sub, nullptr);
}

TEST (PadPanelMenus, ChoosingATarget)
{
    MenuRig rig;
    auto& p = *rig.panel;
    auto& pad = rig.pad();

    // MIDI learn goes out through the callback, with the axis index, a name and the button to
    // anchor to. It changes nothing on the pad, so the template name stays.
    p.targetChosen (0, Panel::kMidiLearnItem);
    ASSERT_EQ (rig.midiCalls.size(), 1u);
    EXPECT_EQ (rig.midiCalls[0].first, juce::Array<int> ({ 0 }));
    EXPECT_EQ (rig.midiCalls[0].second, "PAD X");
    EXPECT_EQ (rig.midiAnchor, &p.slotButtons[0]);
    EXPECT_EQ (pad.templateName(), "THE HAMMER");

    p.targetChosen (0, Panel::kNothingItem);
    // No target is stored as an empty string. Changing a target also clears the template name, as
    // the pad no longer matches that template.
    EXPECT_EQ (pad.padNode()["t0"].toString(), "");
    EXPECT_EQ (pad.templateName(), "");
    EXPECT_EQ (p.slotButtons[0].getButtonText(), "X   -");
    EXPECT_EQ (rig.lastStep(), "PAD  X  NOTHING");

    const int heat = rig.candidate (112);
    // The menu id is turned back into a candidate index, but the node stores the parameter's own
    // id, here heat. axisTarget looks that id up again to give the index.
    p.targetChosen (1, heat + 1);
    EXPECT_EQ (pad.padNode()["t1"].toString(), "heat");
    EXPECT_EQ (pad.axisTarget (1), heat);

    // A menu opened in axes mode and answered after the switch to corners sets the corner.
    pad.set ("corners", true);
    p.targetChosen (3, heat + 1);
    EXPECT_EQ (pad.padNode()["c3"].toString(), "heat");
    // Axis targets are stored under t0 to t3 and corner targets under c0 to c3, so choosing in one
    // mode leaves the other mode's targets as they were.
    EXPECT_EQ (pad.padNode()["t3"].toString(), "kickTone");

    p.targetChosen (2, 0); // dismissed
    p.targetChosen (2, 99999); // no such candidate: no target
    EXPECT_EQ (pad.padNode()["c2"].toString(), "");
}

TEST (PadPanelMenus, RandomPicksFourDistinctFineGrainedTargets)
{
    MenuRig rig;
    auto& p = *rig.panel;
    auto& pad = rig.pad();
    pad.set ("corners", true);
    WriteOrder order;
    // A listener belongs to this ValueTree object and not to the data it shares, so the object has
    // to be kept in a variable while the listener is attached.
    auto node = pad.padNode();
    node.addListener (&order);

    p.randomTargets();
    node.removeListener (&order);
    // In this order; a pull drawn the same as it was changes nothing and is not heard.
    const juce::StringArray expected ({ "c0", "d0", "c1", "d1", "c2", "d2", "c3", "d3", "template" });
    // Asking for a strictly rising position checks more than the order. A key written twice fails
    // because it does not rise, and an unexpected key has position -1, which is not above the
    // starting -1 either.
    int last = -1;
    for (const auto& key : order.keys)
    {
        EXPECT_GT (expected.indexOf (key), last) << key;
        last = expected.indexOf (key);
    }
    // The corners had no targets before, so the four picks must all be heard. The pulls d0 to d3
    // are left out, because a draw may repeat the old value.
    for (const auto* key : { "c0", "c1", "c2", "c3" })
        EXPECT_TRUE (order.keys.contains (key)) << key;
    EXPECT_EQ (pad.templateName(), "");
    juce::StringArray names;
    std::set<int> picked;
    for (int k = 0; k < 4; ++k)
    {
        const int t = pad.cornerTarget (k);
        ASSERT_GE (t, 0);
        picked.insert (t);
        // At least 17 steps rules out switches and short choice lists.
        EXPECT_GE (pad.params[(size_t) t]->getNumSteps(), 17);
        names.add (pad.params[(size_t) t]->getName (40).toUpperCase());
    }
    // A set drops duplicates, so four entries mean four different targets.
    EXPECT_EQ (picked.size(), 4u);
    EXPECT_EQ (rig.statuses.strings.getLast(), "PAD  |  RANDOM  |  " + names.joinIntoString (" / "));
    EXPECT_EQ (rig.lastStep(), "PAD  RANDOM");

    // Too few candidates that fit: nothing is written, nothing said.
    varo::pad::Engine::Setup setup;
    // Three candidates cannot fill four corners, however fine their steps are. The engine shares
    // the first rig's parameters, so a stray write would show in node.
    setup.targets = { rig.p().slotParams[9], rig.p().slotParams[22], rig.p().slotParams[112] };
    varo::pad::Engine few (rig.p().parameters, std::move (setup));
    MenuRig other (&few);
    const auto before = node.createCopy();
    other.panel->randomTargets();
    EXPECT_TRUE (node.isEquivalentTo (before));
    EXPECT_TRUE (other.statuses.isEmpty());
}

TEST (PadPanelMenus, TheTemplatesMenu)
{
    MenuRig rig;
    auto& p = *rig.panel;

    // An empty list stands for a user with no saved templates, which must leave out the heading as
    // well.
    auto items = itemsOf (p.templatesMenu ({}));
    EXPECT_EQ (items[0].text, "PAD TEMPLATES");
    // Factory ids count from 1, so id 1 is the first factory template. It is ticked because the
    // new pad carries its name.
    EXPECT_TRUE (find (items, 1)->ticked);
    EXPECT_EQ (find (items, 1)->text, "THE HAMMER");
    EXPECT_EQ (find (items, 12)->text, "DARK FORGE   (CORNERS)");
    EXPECT_EQ (find (items, Panel::kSaveItem)->text, "SAVE THIS PAD AS A TEMPLATE...");
    for (const auto& i : items)
        EXPECT_NE (i.text, "YOURS");

    Template mine = named ("MINE", "heat");
    mine.corners = true;
    std::vector<Template> users { named ("FIRST", "swing"), mine };
    // The tick goes by the stored name alone. Setting it moves the tick to the user's entry
    // without applying anything.
    rig.pad().set ("template", "MINE");
    const auto menu = p.templatesMenu (users); // the items point into their menu
    items = itemsOf (menu);
    EXPECT_EQ (find (items, Panel::kFirstUserItem + 1)->text, "MINE"); // no corners mark on the user's own
    EXPECT_TRUE (find (items, Panel::kFirstUserItem + 1)->ticked);
    EXPECT_FALSE (find (items, 1)->ticked);
    const Item* remove = nullptr;
    for (const auto& i : items)
        if (i.text == "DELETE ONE OF YOURS")
            remove = &i;
    ASSERT_NE (remove, nullptr);
    const auto removals = itemsOf (*remove->sub);
    ASSERT_EQ (removals.size(), 2u);
    // The delete entries have an id range of their own, again counted by place in the list. The
    // second template is therefore kFirstUserItem + 1 to apply and kFirstDeleteItem + 1 to delete.
    EXPECT_EQ (removals[1].id, Panel::kFirstDeleteItem + 1);

    // Past 999 of the user's own, their ids would run into the next range: 999 are listed.
    users.assign (1005, named ("MANY", "swing"));
    items = itemsOf (p.templatesMenu (users));
    EXPECT_NE (find (items, Panel::kFirstUserItem + 998), nullptr);
    EXPECT_EQ (find (items, Panel::kFirstUserItem + 999), nullptr);
    EXPECT_EQ (find (items, Panel::kFirstDeleteItem), nullptr); // only in the submenu
}

TEST (PadPanelMenus, ApplyingDeletingAndSavingTemplates)
{
    MenuRig rig;
    auto& p = *rig.panel;
    auto& pad = rig.pad();

    // Id 2 is the second factory template. The user's list is not needed for that range, so it can
    // be empty.
    p.templateChosen (2, {});
    EXPECT_EQ (pad.templateName(), "THE ANVIL");
    EXPECT_EQ (rig.statuses.strings.getLast(), "PAD  |  THE ANVIL");
    EXPECT_EQ (rig.lastStep(), "PAD  TEMPLATE  THE ANVIL");

    // The user's: applied from the copy the menu was opened with.
    const std::vector<Template> copy { named ("OURS", "heat"), named ("GONE", "press") };
    p.templateChosen (Panel::kFirstUserItem, copy);
    EXPECT_EQ (pad.templateName(), "OURS");
    EXPECT_EQ (pad.axisTarget (0), rig.candidate (112));

    // Saving: trimmed, in capitals, appended; the same name again replaces it at the end.
    p.saveTemplate ("  my pad ");
    EXPECT_EQ (pad.templateName(), "MY PAD");
    EXPECT_EQ (rig.statuses.strings.getLast(), "PAD  |  SAVED AS MY PAD");
    p.saveTemplate ("second");
    // Changing the mode before saving again makes the second MY PAD differ from the first, so the
    // check on corners shows that the contents were replaced and not just moved to the end.
    pad.set ("corners", true);
    p.saveTemplate ("MY PAD");
    auto list = pad.userTemplates();
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (list[0].name, "SECOND");
    EXPECT_EQ (list[1].name, "MY PAD");
    EXPECT_TRUE (list[1].corners);
    // The axis targets are saved even in corners mode. This one still comes from OURS, applied
    // above.
    EXPECT_EQ (list[1].axisTarget[0], "heat");

    const int before = rig.statuses.size();
    // Only spaces are left as an empty name after trimming, so nothing is saved and no status is
    // sent.
    p.saveTemplate ("   ");
    EXPECT_EQ (rig.statuses.size(), before);
    EXPECT_EQ (pad.userTemplates().size(), 2u);

    // Deleting reads the file again and removes by name; what was saved meanwhile stays.
    const auto opened = pad.userTemplates();
    auto grown = opened;
    grown.push_back (named ("FROM ELSEWHERE", "tilt"));
    pad.writeUserTemplates (grown);
    // The id points to index 0 of the opened list, which is SECOND. Writing that list back without
    // its first entry would lose FROM ELSEWHERE, which was added after the list was read.
    p.templateChosen (Panel::kFirstDeleteItem + 0, opened);
    list = pad.userTemplates();
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (list[0].name, "MY PAD");
    EXPECT_EQ (list[1].name, "FROM ELSEWHERE");
    EXPECT_EQ (rig.statuses.strings.getLast(), "PAD  |  TEMPLATE DELETED");

    // Ids past the lists change nothing.
    const auto node = pad.padNode().createCopy();
    p.templateChosen (500, opened);
    p.templateChosen (Panel::kFirstUserItem + 50, opened);
    p.templateChosen (Panel::kFirstDeleteItem + 50, opened);
    EXPECT_TRUE (pad.padNode().isEquivalentTo (node));
    EXPECT_EQ (pad.userTemplates().size(), 2u);
}

TEST (PadPanelMenus, ResetPutsTheAxesHomeAndTheTargetsFollow)
{
    MenuRig rig;
    auto& p = *rig.panel;
    auto& pad = rig.pad();
    rig.moveAxis (0, 0.9f);
    rig.moveAxis (2, 0.6f);
    rig.moveAxis (3, 0.4f);
    // The tick opens a touch on the moved axes, so the reset has something to close.
    rig.tick();
    pad.setDrive (true);

    p.resetPad();
    // The drive has to be off, or a later tick would move the dot away from the middle again.
    EXPECT_FALSE (pad.isDriveOn());
    EXPECT_FALSE (pad.touching);
    const float home[] { 0.5f, 0.5f, 0.0f, 0.0f };
    for (int a = 0; a < 4; ++a)
        EXPECT_FLOAT_EQ (rig.axis (a).getValue(), home[a]) << a;
    EXPECT_EQ (rig.statuses.strings.getLast(), "PAD  |  RESET  |  THE DOT IN THE MIDDLE, Z / W AT 0, DRIVE OFF");
    EXPECT_EQ (pad.templateName(), "THE HAMMER");

    // The axes were written, so the next tick moves the targets with them.
    rig.tick();
    // X at 0.5 reaches its target in slot 9, and Z at 0 reaches slot 13.
    EXPECT_FLOAT_EQ (rig.slot (9), 0.5f);
    EXPECT_FLOAT_EQ (rig.slot (13), 0.0f);
}

TEST (PadPanelMenus, EveryCommandIsOneNamedUndoStep)
{
    struct Case
    {
        // The label a step carries, compared in full, double spaces included.
        const char* label;
        // Run on a new rig for each case, so no command sees the undo history of another.
        std::function<void (Panel&)> command;
    };
    const Case cases[] = {
        { "PAD  OFF", [] (Panel& p) { p.toggleOn(); } },
        { "PAD  CORNERS", [] (Panel& p) { p.toggleAxes(); } },
        { "PAD  HOLD", [] (Panel& p) { p.toggleHold(); } },
        { "PAD  DRIVE", [] (Panel& p) { p.toggleDrive(); } },
        { "PAD  CORNER X  -", [] (Panel& p) { p.flipSign (1); } },
        { "PAD  SHAPE  SQUARE", [] (Panel& p) { p.pickShape (4); } },
        { "PAD  RATE  8 BARS", [] (Panel& p) { p.pickRate (5); } },
        { "PAD  SIZE", [] (Panel& p) { p.sizeSlider.setValue (0.4, juce::sendNotificationSync); } },
        { "PAD  RESET", [] (Panel& p) { p.resetPad(); } },
        { "PAD  RANDOM", [] (Panel& p) { p.randomTargets(); } },
        { "PAD  TEMPLATE  THE FIRE", [] (Panel& p) { p.templateChosen (7, {}); } },
        { "PAD  SAVED AS  KEPT", [] (Panel& p) { p.saveTemplate ("kept"); } },
    };
    for (const auto& c : cases)
    {
        MenuRig rig;
        rig.moveAxis (0, 0.8f);
        // The drive starts on so that the reset has it to switch off. The drive's own case starts
        // with it off, so its toggle switches it on.
        rig.pad().set ("drive", juce::String (c.label) != "PAD  DRIVE");
        // Brings the axis move into the state before the command, so that it is not part of the
        // command's step and the undo comes back to 0.8.
        rig.p().flushToTree();
        const auto node = rig.pad().padNode().createCopy();

        c.command (*rig.panel);
        EXPECT_EQ (rig.lastStep(), c.label);
        // Fails when neither the node nor the first axis changed. Without this, a command that did
        // nothing could pass the comparisons after the undo.
        ASSERT_FALSE (rig.pad().padNode().isEquivalentTo (node) && rig.axis (0).getValue() == 0.8f) << c.label << " changed nothing";

        // One undo has to bring back both the node and the axis. A command split into two steps
        // would stop halfway here.
        EXPECT_TRUE (rig.p().undoManager.undo()) << c.label;
        EXPECT_TRUE (rig.pad().padNode().isEquivalentTo (node)) << c.label;
        EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 0.8f) << c.label;
    }
}

TEST (PadPanelMenus, TheDriveChoicesAndTheSize)
{
    MenuRig rig;
    auto& p = *rig.panel;
    auto& pad = rig.pad();

    // The arguments 4 and 6 are the current choice and the number of choices. With the header that
    // makes 7 items, and choice 4 has id 5.
    const auto items = itemsOf (Panel::choiceMenu ("DRIVE SHAPE", 4, 6, varo::pad::driveShapeName));
    ASSERT_EQ (items.size(), 7u);
    EXPECT_EQ (items[0].text, "DRIVE SHAPE");
    EXPECT_EQ (items[5].id, 5);
    EXPECT_EQ (items[5].text, "SQUARE");
    EXPECT_TRUE (items[5].ticked);
    EXPECT_FALSE (items[1].ticked);

    // Any value but -1 would do. Picking a shape must put the step back to -1, so that drift
    // starts over instead of going on with an old segment.
    pad.driftStep = 12;
    // Values past the ends are held to the range: 9 becomes the last of the six shapes, 5, and the
    // rate of -2 becomes 0.
    p.pickShape (9);
    EXPECT_EQ (pad.driveShape(), 5);
    EXPECT_EQ (pad.driftStep, -1);
    p.pickRate (-2);
    EXPECT_EQ (pad.driveRate(), 0);

    // One drag of the slider is one step, however many values it passes.
    p.sizeSlider.onDragStart();
    p.sizeSlider.setValue (0.02, juce::sendNotificationSync); // below the range: held at 0.1
    // The size passes through a float on its way to the node, so the stored double equals 0.1f
    // widened and not the double 0.1.
    EXPECT_DOUBLE_EQ ((double) pad.padNode()["size"], (double) 0.1f);
    p.sizeSlider.setValue (0.55, juce::sendNotificationSync);
    p.sizeSlider.onDragEnd();
    EXPECT_EQ (rig.lastStep(), "PAD  SIZE");
    EXPECT_TRUE (rig.p().undoManager.undo());
    // The undo goes straight to the 0.7 from before the drag and does not stop at the 0.1 it
    // passed.
    EXPECT_FLOAT_EQ (pad.driveSize(), 0.7f);
    EXPECT_TRUE (rig.p().undoManager.redo());
    EXPECT_FLOAT_EQ (pad.driveSize(), 0.55f);
    // After the undo and the redo the property must still hold a double, not just a value that
    // reads as the same number.
    EXPECT_TRUE (pad.padNode()["size"].isDouble());
}
