// The pad's model: the PAD node, its queries and setters, templates and the listeners.

#include "pad/PadEngine.h"

#include "pad/PadNode.h"

#include "views/HistoryPanel.h"

#include <cmath>

namespace varo::pad
{

namespace
{
namespace key
{
// These strings are the property names in the saved state: if one is renamed, a setting saved
// under the old name is no longer found and its default is read.
const juce::Identifier on ("on"), hold ("hold"), drive ("drive"), corners ("corners"), rate ("rate"),
    shape ("shape"), size ("size"), templateName ("template");
// Axis targets, corner targets and corner directions are stored side by side, so switching the
// mode leaves the other mode's targets in place.
const juce::Identifier t[] { "t0", "t1", "t2", "t3" };
const juce::Identifier c[] { "c0", "c1", "c2", "c3" };
const juce::Identifier d[] { "d0", "d1", "d2", "d3" };
} // namespace key

int clamp03 (int i) noexcept
{
    return juce::jlimit (0, 3, i);
}
} // namespace

const juce::Identifier Engine::nodeType ("PAD");

// The setup is moved from piece by piece, so the body must use the members and not `setup`.
Engine::Engine (juce::AudioProcessorValueTreeState& tree, Setup setup)
    : valueTreeState (tree),
      params (std::move (setup.targets)),
      groupOf (std::move (setup.groupOf)),
      factoryTemplates (std::move (setup.factoryTemplates)),
      userFile (std::move (setup.userTemplatesFile)),
      randomTargets (setup.randomTargets),
      prefix (std::move (setup.prefix)),
      clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
    random.setSeedRandomly();
    // Room for one target per axis or corner, so a touch of up to four needs no allocation.
    held.reserve (4);

    indexById.reserve (params.size());
    // A null entry is skipped but keeps its place, so the indices handed out still match `params`.
    for (int i = 0; i < (int) params.size(); ++i)
        if (params[(size_t) i] != nullptr)
            indexById.emplace (params[(size_t) i]->paramID, i); // the first of an id wins

    for (int a = 0; a < 4; ++a)
    {
        axisId[a] = prefix + axisLetter (a);
        axisParam[a] = valueTreeState.getParameter (axisId[a]);
        // Listening starts before the value is read below, so a move in between raises its flag
        // and is not lost.
        valueTreeState.addParameterListener (axisId[a], this);
        lastValue[a] = axisNow (a);
    }
}

Engine::~Engine()
{
    // The Timer base would stop itself only after this class's members are gone, too late for a
    // tick that uses them.
    stopTimer();
    // A host keeps a control in its "being edited" state until the gesture ends: none may be
    // left open when the pad goes.
    endHeldGestures();
    if (handDown)
        for (auto* p : axisParam)
            if (p != nullptr)
                p->endChangeGesture();
    // JUCE keeps listeners per ValueTree object, so this has to be the same object the owner
    // registered the engine with.
    valueTreeState.state.removeListener (this);
    for (int a = 0; a < 4; ++a)
        valueTreeState.removeParameterListener (axisId[a], this);
}

//==============================================================================
juce::ValueTree Engine::padNode()
{
    // The null undo manager means that merely asking for a setting leaves no undo step. Once the
    // engine listens to the tree, creating the node does raise `changes`.
    return valueTreeState.state.getOrCreateChildWithName (nodeType, nullptr);
}

juce::ValueTree Engine::readableCopy (const juce::ValueTree& stored, const std::function<bool (const juce::String&)>& isTarget)
{
    return sanitisedNode (stored, isTarget);
}

// A property that is not stored reads as the default given here, so an empty node means a pad that
// is on, with hold, drive and corners off.
bool Engine::isOn()            { return (bool) padNode().getProperty (key::on, true); }
bool Engine::isHold()          { return (bool) padNode().getProperty (key::hold, false); }
bool Engine::isDriveOn()       { return (bool) padNode().getProperty (key::drive, false); }
bool Engine::isCorners()       { return (bool) padNode().getProperty (key::corners, false); }
int Engine::driveRate()        { return (int) padNode().getProperty (key::rate, 2); }
int Engine::driveShape()       { return (int) padNode().getProperty (key::shape, 0); }
juce::String Engine::templateName() { return padNode().getProperty (key::templateName).toString(); }
bool Engine::cornerDown (int k) { return (bool) padNode().getProperty (key::d[clamp03 (k)], false); }
// The node stores parameter ids, not indices, so a target survives a change in the order of the
// candidates; an id that is no longer among them reads as -1.
int Engine::axisTarget (int i)  { return indexOf (padNode().getProperty (key::t[clamp03 (i)]).toString()); }
int Engine::cornerTarget (int k) { return indexOf (padNode().getProperty (key::c[clamp03 (k)]).toString()); }
int Engine::target (int i)      { return isCorners() ? cornerTarget (i) : axisTarget (i); }

float Engine::driveSize()
{
    const double size = (double) padNode().getProperty (key::size, 0.7);
    return std::isfinite (size) ? (float) size : 0.7f;
}

int Engine::indexOf (const juce::String& id) const
{
    if (id.isEmpty())
        return -1;
    const auto found = indexById.find (id);
    return found != indexById.end() ? found->second : -1;
}

juce::String Engine::valueText (int index, float value) const
{
    if (index < 0 || index >= (int) params.size() || params[(size_t) index] == nullptr)
        return {};
    const auto& p = *params[(size_t) index];
    // The text is cut here as well because a parameter's own text function may ignore the length
    // it is given. The unit comes after the cut, so the whole can exceed 12 characters.
    auto text = p.getText (value, 12).substring (0, 12).trim();
    const auto unit = p.getLabel().trim();
    // Case is ignored: "12.5 hz" with the label "Hz" stays as it is, while "12.5" becomes "12.5
    // Hz".
    if (unit.isNotEmpty() && ! text.endsWithIgnoreCase (unit))
        text << " " << unit;
    return text;
}

float Engine::axisNow (int axis) const noexcept
{
    const auto* p = axisParam[clamp03 (axis)];
    return p != nullptr ? p->getValue() : 0.0f;
}

//==============================================================================
void Engine::set (const juce::Identifier& k, const juce::var& value)
{
    padNode().setProperty (k, value, valueTreeState.undoManager);
    // `changes` marks a revision and does not count edits: one write can raise it here and again
    // in the listener. Compare it for a difference only.
    ++changes;
}

void Engine::setDrive (bool on)
{
    // Without this, switching on a running drive would move its centre to the dot's present place
    // and restart its phase.
    if (on == isDriveOn())
        return;
    if (on)
    {
        // Centre and phase are set before the property is written, because tree listeners run
        // inside that write and should find the drive ready.
        driveCentre[0] = axisNow (0);
        driveCentre[1] = axisNow (1);
        drivePhase = 0.0;
        driftStep = -1;
    }
    else if (touching)
    {
        endTouch();
    }
    set (key::drive, on);
}

void Engine::setHold (bool on)
{
    set (key::hold, on);
}

void Engine::ensureSetup()
{
    auto node = padNode();
    // Only the presence of the properties counts, not their content: a stored but empty "t0" is a
    // cleared target, and that pad is left alone.
    if (node.hasProperty (key::t[0]) || node.hasProperty (key::c[0]) || factoryTemplates.empty())
        return;
    applyTemplate (factoryTemplates.front(), false);
}

// Opens no undo step of its own: the writes join the current transaction, so a command that wants
// a separate step calls openStep first.
void Engine::applyTemplate (const Template& t, bool undoable)
{
    // Must come before the writes: the open gestures belong to the targets chosen when the touch
    // began.
    if (touching)
        endTouch();
    auto* undo = undoable ? valueTreeState.undoManager : nullptr;
    auto node = padNode();
    node.setProperty (key::corners, t.corners, undo);
    for (int i = 0; i < 4; ++i)
    {
        node.setProperty (key::t[i], t.axisTarget[i], undo);
        node.setProperty (key::c[i], t.cornerTarget[i], undo);
        node.setProperty (key::d[i], t.cornerDown[i], undo);
    }
    node.setProperty (key::templateName, t.name, undo);
    ++changes;
}

// Takes both target sets whichever mode is active, and as ids, so a target unknown to this
// candidate list is carried along too.
Template Engine::currentTemplate (const juce::String& name)
{
    Template t;
    t.name = name;
    t.corners = isCorners();
    const auto node = padNode();
    for (int k = 0; k < 4; ++k)
    {
        t.axisTarget[k] = node.getProperty (key::t[k]).toString();
        t.cornerTarget[k] = node.getProperty (key::c[k]).toString();
        t.cornerDown[k] = cornerDown (k);
    }
    return t;
}

// Nothing is cached: each call reads the user file again.
std::vector<Template> Engine::userTemplates() const
{
    return readTemplates (userFile);
}

void Engine::writeUserTemplates (const std::vector<Template>& list) const
{
    (void) writeTemplates (userFile, list);
}

void Engine::openStep (const juce::String& label)
{
    auto* undo = valueTreeState.undoManager;
    if (undo == nullptr)
        return;
    (void) valueTreeState.copyState(); // brings the parameters' pending changes into the step before
    // Has to follow the flush: the other way round, undoing the command would also take back a
    // knob move made before it.
    undo->beginNewTransaction (orvata::ui::HistoryPanel::name (label));
}

//==============================================================================
void Engine::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Parameter values live in other children of the same state, so the type test keeps ordinary
    // knob moves from counting as pad changes.
    if (tree.hasType (nodeType))
        ++changes;
}

void Engine::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (child.hasType (nodeType))
        ++changes;
}

void Engine::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (nodeType))
        ++changes;
}

void Engine::valueTreeRedirected (juce::ValueTree&)
{
    // The state now refers to another tree, so anything read from the earlier PAD node may be out
    // of date.
    redirected.store (true);
    ++changes;
}

void Engine::parameterChanged (const juce::String& parameterID, float)
{
    // Any thread: compares ids and raises a flag, nothing else. The tick reads the value.
    if (selfWrite.load (std::memory_order_acquire))
        return;
    // Several moves of an axis before the next tick fold into one flag; since the tick reads the
    // current value, only the latest position counts.
    for (int a = 0; a < 4; ++a)
        if (parameterID == axisId[a])
            moved[a].store (true, std::memory_order_release);
}

} // namespace varo::pad
