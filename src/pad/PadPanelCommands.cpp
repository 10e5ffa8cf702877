// What the pad panel's controls do: the commands, the target, choice and templates menus, and
// the dialog that names a template. Each command that changes the state opens its own named
// undo step first, so that undo takes back exactly that command.

#include "pad/PadPanel.h"

#include <map>

namespace varo::pad
{

namespace
{
const juce::Identifier kTemplate ("template");

juce::String onOff (bool on, const char* what)
{
    return juce::String ("PAD  ") + what + (on ? "" : " OFF");
}

/** A menu shown at a button that calls back only while the panel exists, with a chosen item. */
void showAt (juce::Component& panel, juce::Component& anchor, juce::PopupMenu menu, std::function<void (Panel&, int)> chosen)
{
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&anchor),
                        [safe = juce::Component::SafePointer<juce::Component> (&panel), chosen = std::move (chosen)] (int result) {
                            if (auto* p = dynamic_cast<Panel*> (safe.getComponent()); p != nullptr && result > 0)
                                chosen (*p, result);
                        });
}
} // namespace

//==============================================================================
void Panel::flipSign (int corner)
{
    const int k = juce::jlimit (0, 3, corner);
    const bool down = engine.cornerDown (k);
    engine.openStep (juce::String ("PAD  CORNER ") + cornerLetter (k) + (down ? "  +" : "  -"));
    endAnyTouch();
    engine.set ("d" + juce::String (k), ! down);
    engine.set (kTemplate, juce::String());
    refresh();
}

void Panel::toggleOn()
{
    const bool on = engine.isOn();
    engine.openStep (on ? "PAD  OFF" : "PAD  ON");
    endAnyTouch();
    engine.set ("on", ! on);
    refresh();
}

void Panel::toggleAxes()
{
    const bool corners = engine.isCorners();
    engine.openStep (corners ? "PAD  AXES" : "PAD  CORNERS");
    endAnyTouch();
    engine.set ("corners", ! corners);
    refresh();
}

void Panel::toggleHold()
{
    const bool hold = engine.isHold();
    engine.openStep (onOff (! hold, "HOLD"));
    engine.set ("hold", ! hold);
    refresh();
}

void Panel::resetPad()
{
    engine.openStep ("PAD  RESET");
    engine.setDrive (false);
    endAnyTouch();
    // The axes go back; the next tick moves the targets with them like any other move.
    static constexpr float home[] { 0.5f, 0.5f, 0.0f, 0.0f };
    for (int a = 0; a < 4; ++a)
        if (auto* p = engine.axisParam[a])
            p->setValueNotifyingHost (home[a]);
    endAnyTouch();
    say ("PAD  |  RESET  |  THE DOT IN THE MIDDLE, Z / W AT 0, DRIVE OFF");
    refresh();
}

void Panel::randomTargets()
{
    if (! engine.randomTargets)
    {
        refresh();
        return;
    }

    // Toggles, short choice lists and small whole-number ranges are never picked.
    std::vector<int> pool;
    for (int i = 0; i < (int) engine.params.size(); ++i)
        if (auto* p = engine.params[(size_t) i]; p != nullptr && p->getNumSteps() >= 17)
            pool.push_back (i);
    if (pool.size() < 4)
    {
        refresh();
        return;
    }
    for (int n = (int) pool.size(); n >= 2; --n)
        std::swap (pool[(size_t) n - 1], pool[(size_t) random.nextInt (n)]);

    engine.openStep ("PAD  RANDOM");
    endAnyTouch();
    const bool corners = engine.isCorners();
    juce::StringArray names;
    for (int k = 0; k < 4; ++k)
    {
        const int i = pool[(size_t) k];
        engine.set ((corners ? "c" : "t") + juce::String (k), engine.params[(size_t) i]->paramID);
        if (corners)
            engine.set ("d" + juce::String (k), random.nextBool());
        names.add (targetName (i));
    }
    engine.set (kTemplate, juce::String());
    say ("PAD  |  RANDOM  |  " + names.joinIntoString (" / "));
    refresh();
}

void Panel::close()
{
    if (onClose)
        onClose();
}

void Panel::toggleDrive()
{
    const bool drive = engine.isDriveOn();
    engine.openStep (onOff (! drive, "DRIVE"));
    engine.setDrive (! drive);
    refresh();
}

void Panel::pickShape (int shape)
{
    const int s = juce::jlimit (0, kNumShapes - 1, shape);
    engine.openStep (juce::String ("PAD  SHAPE  ") + driveShapeName (s));
    engine.set ("shape", s);
    engine.driftStep = -1;
}

void Panel::pickRate (int rate)
{
    const int r = juce::jlimit (0, kNumRates - 1, rate);
    engine.openStep (juce::String ("PAD  RATE  ") + driveRateName (r));
    engine.set ("rate", r);
}

void Panel::sizeChanged (double value)
{
    // A drag opened its step when it began; any other change is a step of its own.
    if (! sizeDragging)
        engine.openStep ("PAD  SIZE");
    engine.set ("size", (double) juce::jlimit (0.1f, 1.0f, (float) value));
    repaint();
}

//==============================================================================
juce::PopupMenu Panel::choiceMenu (const juce::String& title, int current, int count, const char* (*nameOf) (int))
{
    juce::PopupMenu menu;
    menu.addSectionHeader (title);
    for (int i = 1; i <= count; ++i)
        menu.addItem (i, nameOf (i - 1), true, i - 1 == current);
    return menu;
}

void Panel::showChoice (juce::Button& button, const juce::String& title, int current, int count,
                        const char* (*nameOf) (int), std::function<void (int)> pick)
{
    showAt (*this, button, choiceMenu (title, current, count, nameOf), [pick = std::move (pick)] (Panel& p, int r) {
        pick (r - 1);
        p.refresh();
    });
}

//==============================================================================
juce::PopupMenu Panel::targetMenu (int slot)
{
    const int k = juce::jlimit (0, 3, slot);
    const bool corners = engine.isCorners();
    juce::PopupMenu menu;
    if (corners)
    {
        menu.addSectionHeader (juce::String ("CORNER ") + cornerLetter (k));
    }
    else
    {
        static constexpr const char* hints[] { " (left / right)", " (down / up)", " (scroll, Option-drag)", " (Shift+scroll, Shift-drag)" };
        const juce::String letter (axisLetter (k));
        menu.addSectionHeader (letter + hints[k]);
        menu.addItem (kMidiLearnItem, "MIDI LEARN " + letter + "  -  right-click the pad for all four");
    }
    const int current = engine.target (k);
    menu.addItem (kNothingItem, "NOTHING", true, current < 0);
    menu.addSeparator();

    // One submenu a group, in the order the groups first come in the candidate list.
    juce::StringArray groups;
    std::map<juce::String, juce::PopupMenu> byGroup;
    for (int i = 0; i < (int) engine.params.size(); ++i)
    {
        const auto group = engine.groupOfTarget (i);
        if (! groups.contains (group))
            groups.add (group);
        byGroup[group].addItem (i + 1, targetName (i), true, i == current);
    }
    if (groups.size() == 1 && groups[0].isEmpty())
    {
        for (int i = 0; i < (int) engine.params.size(); ++i)
            menu.addItem (i + 1, targetName (i), true, i == current);
        return menu;
    }
    for (const auto& group : groups)
        menu.addSubMenu (group.isEmpty() ? juce::String ("OTHER") : group, byGroup[group]);
    return menu;
}

void Panel::showTargetMenu (int slot)
{
    const int k = juce::jlimit (0, 3, slot);
    showAt (*this, slotButtons[k], targetMenu (k), [k] (Panel& p, int r) { p.targetChosen (k, r); });
}

void Panel::targetChosen (int slot, int result)
{
    const int k = juce::jlimit (0, 3, slot);
    if (result <= 0)
        return;
    if (result == kMidiLearnItem)
    {
        if (onMidi)
            onMidi ({ k }, juce::String ("PAD ") + axisLetter (k), &slotButtons[k]);
        return;
    }

    int t = result == kNothingItem ? -1 : result - 1;
    if (t >= (int) engine.params.size())
        t = -1;
    // The mode now, not when the menu opened, decides which key the choice goes to.
    const bool corners = engine.isCorners();
    const juce::String letter (corners ? cornerLetter (k) : axisLetter (k));
    engine.openStep ("PAD  " + letter + "  " + (t < 0 ? juce::String ("NOTHING") : targetName (t)));
    endAnyTouch();
    engine.set ((corners ? "c" : "t") + juce::String (k), t < 0 ? juce::String() : engine.params[(size_t) t]->paramID);
    engine.set (kTemplate, juce::String());
    refresh();
}

//==============================================================================
juce::PopupMenu Panel::templatesMenu (const std::vector<Template>& users)
{
    const auto current = engine.templateName();
    juce::PopupMenu menu;
    menu.addSectionHeader ("PAD TEMPLATES");
    for (int i = 0; i < (int) engine.factoryTemplates.size() && i < kFirstUserItem - 1; ++i)
    {
        const auto& t = engine.factoryTemplates[(size_t) i];
        menu.addItem (i + 1, t.name + (t.corners ? "   (CORNERS)" : ""), true, t.name == current);
    }

    const int shown = juce::jmin ((int) users.size(), kMaxUserTemplates);
    if (shown > 0)
    {
        menu.addSectionHeader ("YOURS");
        juce::PopupMenu remove;
        for (int j = 0; j < shown; ++j)
        {
            const auto& t = users[(size_t) j];
            menu.addItem (kFirstUserItem + j, t.name, true, t.name == current);
            remove.addItem (kFirstDeleteItem + j, t.name);
        }
        menu.addSubMenu ("DELETE ONE OF YOURS", remove);
    }
    menu.addSeparator();
    menu.addItem (kSaveItem, "SAVE THIS PAD AS A TEMPLATE...");
    return menu;
}

void Panel::showTemplates()
{
    auto users = engine.userTemplates();
    const auto menu = templatesMenu (users);
    showAt (*this, templatesButton, menu, [users = std::move (users)] (Panel& p, int r) { p.templateChosen (r, users); });
}

void Panel::templateChosen (int result, const std::vector<Template>& users)
{
    const auto apply = [this] (const Template& t) {
        engine.openStep ("PAD  TEMPLATE  " + t.name);
        engine.applyTemplate (t, true);
        say ("PAD  |  " + engine.templateName());
        refresh();
    };

    if (result < 1)
        return;
    if (result < kFirstUserItem)
    {
        if (result - 1 < (int) engine.factoryTemplates.size())
            apply (engine.factoryTemplates[(size_t) result - 1]);
        return;
    }
    if (result < kFirstDeleteItem)
    {
        if (result - kFirstUserItem < (int) users.size())
            apply (users[(size_t) (result - kFirstUserItem)]);
        return;
    }
    if (result < kSaveItem)
    {
        if (result - kFirstDeleteItem >= (int) users.size())
            return;
        // Read again and removed by name: a template saved meanwhile by another instance stays.
        const auto name = users[(size_t) (result - kFirstDeleteItem)].name;
        auto list = engine.userTemplates();
        list.erase (std::remove_if (list.begin(), list.end(), [&name] (const Template& t) { return t.name == name; }), list.end());
        engine.writeUserTemplates (list);
        say ("PAD  |  TEMPLATE DELETED");
        refresh();
        return;
    }
    askTemplateName();
    refresh();
}

void Panel::askTemplateName()
{
    auto* window = new juce::AlertWindow ("SAVE THE PAD", "A name for this pad template", juce::MessageBoxIconType::NoIcon, this);
    window->addTextEditor ("name", "MY PAD", {});
    window->addButton ("SAVE", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    window->setAlwaysOnTop (true);
    window->enterModalState (true, juce::ModalCallbackFunction::create ([window, safe = SafePointer<Panel> (this)] (int result) {
                                 const auto typed = window->getTextEditorContents ("name");
                                 if (result == 1 && safe != nullptr)
                                     safe->saveTemplate (typed);
                             }),
                             true);
}

void Panel::saveTemplate (const juce::String& typed)
{
    const auto name = typed.trim().toUpperCase();
    if (name.isEmpty())
        return;
    auto list = engine.userTemplates();
    list.erase (std::remove_if (list.begin(), list.end(), [&name] (const Template& t) { return t.name == name; }), list.end());
    list.push_back (engine.currentTemplate (name));
    engine.writeUserTemplates (list);
    engine.openStep ("PAD  SAVED AS  " + name);
    engine.set (kTemplate, name);
    say ("PAD  |  SAVED AS " + name);
    refresh();
}

} // namespace varo::pad
