// The randomiser and reset dock as a view: its chips, quick buttons and action key, the state
// text it keeps across closing, its keys, its layout, and that none of its buttons takes the
// keyboard focus from it.

#include "views/DockActions.h"
#include "views/RandomDock.h"

#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace varo::orvata::ui;

namespace
{
/** A RANDOM dock at the editor's size that records what it asks for. */
struct DockRig
{
    // The callbacks below capture this, so a rig must not be copied or moved.
    std::unique_ptr<RandomDock> dock = randomSetup().make();
    std::vector<std::pair<juce::StringArray, float>> rolls;
    int closes = 0, originals = 0;

    DockRig()
    {
        // The layout follows from this size; the tests that check positions count on 600 by 176.
        dock->setSize (600, 176);
        dock->onRoll = [this] (const juce::StringArray& keys, float amount) { rolls.emplace_back (keys, amount); };
        dock->onClose = [this] { ++closes; };
        dock->onOriginal = [this] { ++originals; };
    }

    // Gives -1 for an unknown key. clickChip passes the result straight on to chip(), so it needs
    // a key that exists.
    int chipIndex (const juce::String& key) const
    {
        for (int i = 0; i < dock->numChips(); ++i)
            if (dock->chip (i).key == key)
                return i;
        return -1;
    }

    /** Clicks a chip as the user would: its state toggles, then its handler runs. */
    void clickChip (const juce::String& key) { dock->chip (chipIndex (key)).triggerClick(); pump(); }

    // triggerClick only posts a message, and the button reacts once the message loop runs. Without
    // pumping, a check right after a click would still see the old state.
    static void pump() { varo::test::pumpMessages (5); }
};

// Calls the dock's key handler directly, so the tests using it need neither a window nor the
// keyboard focus. The result is the handler's own: true when the key was used.
bool press (RandomDock& dock, int keyCode, int modifiers = 0)
{
    return dock.keyPressed (juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), 0));
}
} // namespace

TEST (RandomDock, BuildsItsChipsQuicksAndFirstTicks)
{
    DockRig r;
    ASSERT_EQ (r.dock->numChips(), 11);
    EXPECT_EQ (r.dock->tickedKeys(), juce::StringArray ({ "KICK", "SNARE", "HATS" }));
    EXPECT_EQ (r.dock->chip (5).getButtonText(), "HATS");
    EXPECT_EQ (r.dock->chip (5).getTooltip(), partTip ("HATS"));
    EXPECT_EQ (r.dock->chip (0).getTooltip(), "KICK: TUNE, DECAY, its three, DRIVE (RESET also LEVEL, PAN, MUTE)");
    EXPECT_TRUE (r.dock->getRollButton().isEnabled());
    EXPECT_TRUE (r.dock->getRollButton().getToggleState()) << "the action key is drawn lit";
    EXPECT_FALSE (r.dock->getOriginalButton().isVisible());
    EXPECT_TRUE (r.dock->getAmount().isVisible());
    EXPECT_EQ (r.dock->getAmount().getValue(), 60.0);

    // A quick button's tooltip lists its keys, unless it has as many keys as the dock has chips,
    // eleven here; then it reads "Tick everything".
    const juce::StringArray tips { "Tick PATTERN",
                                   "Tick KICK, SNARE, CLAP, RIM, TOM, HATS, METAL",
                                   "Tick GROOVE, PATTERN",
                                   "Tick everything" };
    ASSERT_EQ (r.dock->numQuicks(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (r.dock->quick (i).getTooltip(), tips[i]);

    // The same class with another setup: without an amount, and with its own captions on the
    // action and close keys.
    auto reset = resetSetup().make();
    EXPECT_EQ (reset->tickedKeys(), juce::StringArray ({ "KICK" }));
    EXPECT_FALSE (reset->getAmount().isVisible());
    EXPECT_EQ (reset->getRollButton().getButtonText(), "RESET");
    EXPECT_EQ (reset->getCloseButton().getButtonText(), "CANCEL");
    EXPECT_EQ (reset->quick (0).getTooltip(), "Tick KICK, SNARE, CLAP, RIM, TOM, HATS, METAL, BELLOWS");
    EXPECT_EQ (reset->quick (1).getTooltip(), "Tick KICK, SNARE, CLAP, RIM, TOM, HATS, METAL, HOUSES, GROOVE, BELLOWS");
    EXPECT_EQ (reset->quick (2).getTooltip(), "Tick everything");
}

TEST (RandomDock, AQuickWithAsManyKeysAsChipsTicksEverythingByName)
{
    // The tooltip counts keys, whatever they are.
    RandomDock dock ({ { "A", "" }, { "B", "" } }, { { "TWO", { "X", "Y" } }, { "ONE", { "A" } } }, {}, {});
    // X and Y name no chip, yet two keys against two chips are enough for this text. The one key
    // of the other button falls short of two, so it is listed.
    EXPECT_EQ (dock.quick (0).getTooltip(), "Tick everything");
    EXPECT_EQ (dock.quick (1).getTooltip(), "Tick A");
}

TEST (RandomDock, TicksDecideWhetherItRolls)
{
    DockRig r;
    // The slider works in percent and onRoll gets a fraction, so 37 arrives as 0.37.
    r.dock->getAmount().setValue (37.0);
    // The dock starts with KICK, SNARE and HATS. Adding PATTERN and taking SNARE off leaves three
    // ticks, reported in the order of the chips.
    r.clickChip ("PATTERN");
    r.clickChip ("SNARE");   // off again
    r.dock->roll();
    ASSERT_EQ (r.rolls.size(), 1u);
    EXPECT_EQ (r.rolls[0].first, juce::StringArray ({ "KICK", "HATS", "PATTERN" })) << "chip order, not click order";
    EXPECT_FLOAT_EQ (r.rolls[0].second, 0.37f);

    // A quick button replaces the ticks with exactly its keys.
    r.dock->quick (2).triggerClick();
    DockRig::pump();
    EXPECT_EQ (r.dock->tickedKeys(), juce::StringArray ({ "GROOVE", "PATTERN" }));

    // Nothing ticked: the action key is off, and neither it nor Return rolls.
    r.dock->pick ({});
    EXPECT_FALSE (r.dock->getRollButton().isEnabled());
    // Return counts as used even when there is nothing to roll, so it is not passed on.
    EXPECT_TRUE (press (*r.dock, juce::KeyPress::returnKey));
    // Calls roll() past the disabled button, which shows that roll() checks the ticks itself and
    // does not rely on the button being off.
    r.dock->roll();
    EXPECT_EQ (r.rolls.size(), 1u);

    // After pick ({}) this is the single tick, so the second roll has to carry METAL alone.
    r.clickChip ("METAL");
    EXPECT_TRUE (r.dock->getRollButton().isEnabled()) << "ticking a chip turns the action key on again";
    EXPECT_TRUE (press (*r.dock, juce::KeyPress::returnKey));
    ASSERT_EQ (r.rolls.size(), 2u);
    EXPECT_EQ (r.rolls[1].first, juce::StringArray ({ "METAL" }));

    // Without callbacks, nothing happens and nothing breaks.
    r.dock->onRoll = nullptr;
    r.dock->onClose = nullptr;
    r.dock->roll();
    EXPECT_TRUE (press (*r.dock, juce::KeyPress::escapeKey));
    r.dock->getCloseButton().triggerClick();
    DockRig::pump();
    // Escape is still used without a listener, and the count stays at 0 because the rig's handler
    // was removed.
    EXPECT_EQ (r.closes, 0);
}

TEST (RandomDock, StateTextRoundTripsAndReadsOnlyWhatItKnows)
{
    DockRig r;
    r.clickChip ("HATS");
    r.clickChip ("HATS");   // ticked again, after KICK and SNARE
    // The state is the whole percent, a bar, then the ticked keys in chip order with spaces
    // between them.
    EXPECT_EQ (r.dock->getState(), "60|KICK SNARE HATS");
    r.dock->getAmount().setValue (37.9);
    r.dock->pick ({ "PATTERN", "KICK" });
    EXPECT_EQ (r.dock->getState(), "38|KICK PATTERN") << "the slider steps in whole percent";

    // The number is read as far as it goes and held within 0 to 100: "150" gives 100, "-5" and an
    // empty number give 0, and twenty digits end at 100 instead of overflowing. Keys match by
    // exact case, unknown ones are dropped and repeated spaces are harmless. In the last case the
    // text after the first bar is the single key "KICK|SNARE", which no chip has, so nothing is
    // ticked.
    const struct { const char* text; int amount; juce::StringArray ticks; } cases[] = {
        { "150|KICK", 100, { "KICK" } },
        { "-5|", 0, {} },
        { "  +42 and more|SNARE  METAL", 42, { "SNARE", "METAL" } },
        { "99999999999999999999|TOM", 100, { "TOM" } },
        { "|HATS", 0, { "HATS" } },
        { "60|kick SNARE NOSUCH", 60, { "SNARE" } },
        { "20|KICK|SNARE", 20, {} },   // the keys are all after the first bar
    };
    for (const auto& c : cases)
    {
        // All cases run on one dock, so each also shows that the ticks and amount of the case
        // before are replaced, not added to.
        r.dock->setState (c.text);
        EXPECT_EQ ((int) r.dock->getAmount().getValue(), c.amount) << c.text;
        EXPECT_EQ (r.dock->tickedKeys(), c.ticks) << c.text;
    }

    // A known state first, so that the two texts without a bar have something to leave unchanged.
    r.dock->setState ("70|KICK");
    r.dock->setState ("35 KICK SNARE");   // no bar: changes nothing
    r.dock->setState ("");
    EXPECT_EQ (r.dock->getState(), "70|KICK");
    EXPECT_EQ (r.dock->getState(), "70|KICK");
}

TEST (RandomDock, AmountWordsChangeAtTheirThresholds)
{
    // Each pair of neighbours straddles a threshold. 25, 50 and 80 already belong to the upper
    // word: 24 is still SUBTLE and 25 is MILD.
    const struct { int percent; const char* word; } cases[] = {
        { 0, "SUBTLE" }, { 24, "SUBTLE" }, { 25, "MILD" }, { 49, "MILD" }, { 50, "BOLD" }, { 79, "BOLD" }, { 80, "WILD" }, { 100, "WILD" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (RandomDock::amountWord (c.percent), c.word) << c.percent;
}

TEST (RandomDock, EscapeClosesAndReturnRollsOnlyWithoutModifiers)
{
    DockRig r;
    using M = juce::ModifierKeys;
    // In JUCE the command modifier is the same as ctrl except on Apple platforms, so there the
    // last two cases differ and elsewhere the last repeats the second.
    for (const int mods : { (int) M::shiftModifier, (int) M::ctrlModifier, (int) M::altModifier, (int) M::commandModifier })
    {
        EXPECT_FALSE (press (*r.dock, juce::KeyPress::escapeKey, mods)) << mods;
        EXPECT_FALSE (press (*r.dock, juce::KeyPress::returnKey, mods)) << mods;
    }
    EXPECT_EQ (r.closes, 0);
    EXPECT_TRUE (r.rolls.empty());

    EXPECT_TRUE (press (*r.dock, juce::KeyPress::escapeKey));
    EXPECT_EQ (r.closes, 1);
    // Escape only calls onClose and leaves the dock as it is, so Return still rolls afterwards.
    EXPECT_TRUE (press (*r.dock, juce::KeyPress::returnKey));
    EXPECT_EQ (r.rolls.size(), 1u);
    EXPECT_FALSE (press (*r.dock, 'A'));
}

TEST (RandomDock, LaysOutChipsQuicksSliderAndKeys)
{
    DockRig r;
    auto& d = *r.dock;
    // Seven columns of 76 at the editor's 600: eleven chips make two rows.
    EXPECT_EQ (d.chip (0).getBounds(), juce::Rectangle<int> (16, 38, 76, 24));
    // The pitch is 76 plus a gap of 6. Chip 6 starts at 508 and ends at 584, exactly 16 from the
    // right edge, so chip 7 wraps to the next row at 38 + 24 + 6 = 68.
    EXPECT_EQ (d.chip (6).getBounds(), juce::Rectangle<int> (16 + 6 * 82, 38, 76, 24));
    EXPECT_EQ (d.chip (7).getBounds(), juce::Rectangle<int> (16, 68, 76, 24));
    EXPECT_EQ (d.quick (0).getY(), 102);
    EXPECT_EQ (d.quick (3).getWidth(), 66) << "a short caption takes the narrowest width";
    auto reset = resetSetup().make();
    reset->setSize (600, 176);
    EXPECT_GT (reset->quick (1).getWidth(), 66) << "ALL BUT THE PATTERN takes its caption's width";
    EXPECT_EQ (d.quick (1).getX(), d.quick (0).getRight() + 6);
    EXPECT_TRUE (d.isWide());
    // In the wide layout 70 more are left free between the last quick button and the slider; the
    // narrow one below leaves 4.
    EXPECT_EQ (d.getAmount().getX(), d.quick (3).getRight() + 6 + 70);
    EXPECT_EQ (d.getAmount().getY(), 102);
    // The slider takes at most 160, and less when that would bring it closer than 96 to the right
    // edge.
    EXPECT_EQ (d.getAmount().getWidth(), juce::jmin (160, 600 - d.getAmount().getX() - 96));
    // The keys are placed from the right: the action key starts at 496, the close key 6 before it
    // at 414, and the third key, when shown, 6 before that.
    EXPECT_EQ (d.getRollButton().getBounds(), juce::Rectangle<int> (600 - 16 - 88, 140, 88, 24));
    EXPECT_EQ (d.getCloseButton().getBounds(), juce::Rectangle<int> (600 - 16 - 88 - 6 - 76, 140, 76, 24));

    d.setOriginal (true, true);
    EXPECT_EQ (d.getOriginalButton().getWidth(), 128) << "the longer caption BACK TO RANDOM";
    EXPECT_EQ (d.getOriginalButton().getRight(), d.getCloseButton().getX() - 6);

    // Crossing to the narrow layout also lowers the narrowest quick button from 66 to 56.
    d.setSize (539, 176);
    EXPECT_FALSE (d.isWide());
    EXPECT_EQ (d.quick (3).getWidth(), 56);
    EXPECT_EQ (d.getAmount().getX(), d.quick (3).getRight() + 6 + 4);

    // A dock narrower than one chip keeps one column and no size goes below zero.
    d.setSize (40, 60);
    // With 16 at each side a width of 40 leaves 8, less than one chip. The column count stays at
    // one instead of falling to zero, so the last chip is still at the left margin.
    EXPECT_EQ (d.chip (10).getX(), 16);
    EXPECT_GE (d.getAmount().getWidth(), 0);
}

TEST (RandomDock, OriginalButtonFollowsOnlyChanges)
{
    // Counts layouts by overriding resized(), which setOriginal reaches whenever it has to lay out
    // again.
    struct Counting : RandomDock
    {
        using RandomDock::RandomDock;
        int layouts = 0;
        void resized() override { ++layouts; RandomDock::resized(); }
    };
    auto s = randomSetup();
    Counting dock (s.chips, s.quicks, s.ticks, s.words);
    dock.setSize (600, 176);
    // Read after setSize, which lays out too, so that the differences below belong to setOriginal
    // alone.
    const int before = dock.layouts;

    dock.setOriginal (true, false);
    EXPECT_TRUE (dock.getOriginalButton().isVisible());
    EXPECT_EQ (dock.getOriginalButton().getButtonText(), "ORIGINAL");
    EXPECT_FALSE (dock.getOriginalButton().getToggleState());
    dock.setOriginal (true, false);
    EXPECT_EQ (dock.layouts, before + 1) << "the same pair twice lays out once";

    dock.setOriginal (true, true);
    EXPECT_EQ (dock.getOriginalButton().getButtonText(), "BACK TO RANDOM");
    EXPECT_TRUE (dock.getOriginalButton().getToggleState());
    EXPECT_EQ (dock.getOriginalButton().getTooltip(), "BACK TO RANDOM: the last roll again (one undo step)");
    dock.setOriginal (false, false);
    EXPECT_FALSE (dock.getOriginalButton().isVisible());
    // Three changes of the pair in the whole test: shown, switched to the other caption, and
    // hidden. The repeated call adds none.
    EXPECT_EQ (dock.layouts, before + 3);
}

TEST (RandomDock, NoButtonTakesTheKeyboardFocus)
{
    DockRig r;
    EXPECT_TRUE (r.dock->getWantsKeyboardFocus());
    // Runs over the children rather than the known buttons, so the slider and any control added
    // later are held to the same rule. It needs no display, unlike the rest of the test.
    for (auto* child : r.dock->getChildren())
        EXPECT_FALSE (child->getWantsKeyboardFocus()) << child->getName();

    if (! varo::test::hasDisplay())
        GTEST_SKIP() << "the keys through a window need a display";

    // A click on a chip leaves the focus with the dock, so Return rolls instead of clicking
    // the chip (a focused button would toggle itself).
    varo::test::Window window;
    window.setSize (620, 200);
    window.addAndMakeVisible (*r.dock);
    r.dock->grabKeyboardFocus();
    if (! r.dock->hasKeyboardFocus (false))
        GTEST_SKIP() << "the window cannot take the focus here";

    auto& chip = r.dock->chip (r.chipIndex ("CLAP"));
    // A component that does not want the focus hands the request to its parent, so the dock keeps
    // it.
    chip.grabKeyboardFocus();
    EXPECT_TRUE (r.dock->hasKeyboardFocus (false));
    ASSERT_NE (window.getPeer(), nullptr);
    // Sent through the window's peer, so the key goes to whichever component has the focus, as a
    // real key press does. CLAP is not ticked at first: had the chip taken Return, it would now be
    // on and no roll recorded.
    window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_EQ (r.rolls.size(), 1u);
    EXPECT_FALSE (chip.getToggleState());
    window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (r.closes, 1);
}
