/*
 * Draws the lanes as wires in perspective under a sun, and lets the mouse turn their knobs. Mouse
 * events go to the touch object, whose zones hit-test the pointer and turn drags into parameter
 * changes through setKnob. Independently, tick takes a snapshot of the playing state, ages the
 * animation levels and decides whether a repaint is due. Both paths mark the picture dirty, and
 * paint rebuilds the buffered picture only when that flag, a gesture or a new size asks for it.
 * The hold switch freezes the motion while leaving the knobs usable.
 */
#include "views/line/LineView.h"

#include "look/LookAndFeel.h"
#include "look/Utf8.h"
#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/MidiMenus.h"
#include "views/ViewKit.h"

#include <cmath>

namespace varo::orvata::ui
{

namespace
{

// Indexed by sound / 8, so the order must follow the numbering of the sounds.
const char* const kHouseNames[kNumHouses] = { "YEMBA", "ZUNTAR", "MAVESSA", "QUELIMAR" };

// The lane knobs: a block of slots per lane, from lane 0's tune.
const int kFirstLaneSlot = laneSlot (0, kTune);
// The stride between lanes. setKnob divides by it to get from a slot back to its lane, which needs
// equally spaced blocks.
const int kLaneBlock = laneSlot (1, kTune) - laneSlot (0, kTune);

constexpr const char* kSunZone = "sun";
// The lane number is appended to this name, and hoverChanged parses it back out.
constexpr const char* kWireZone = "wire";

// A wire is reached from a little beyond its ends and within half a lane gap of it (4 px at least).
constexpr float kWireMarginNear = 6.0f;
constexpr float kWireMarginFar = 4.0f;
constexpr float kWireReach = 0.05f;
constexpr float kWireMinReach = 4.0f;

// Drag travel across a knob's whole range: the sun 1.6 view heights up, a wire's tune 2 view
// heights up, its decay 0.6 view widths sideways.
constexpr float kSunTravel = 1.6f;
// In a view 400 px high, 200 px upwards adds 200 / (2 * 400) = 0.25 of the range.
constexpr float kTuneTravel = 2.0f;
constexpr float kDecayTravel = 0.6f;

// The animation's decays, per second.
constexpr float kGlowFall = 1.6f;
constexpr float kStepFlashFall = 2.0f;
constexpr float kGlitchFall = 2.5f;
constexpr float kInvertFall = 12.0f;
constexpr float kTickSeconds = 1.0f / 30.0f;
constexpr float kLongestTick = 0.2f;

} // namespace

//==============================================================================
LineView::LineView (VaroOrvataProcessor& p)
    : processor (p)
{
    setOpaque (true);
    buildZones();

    touch.onStep = [this] (const juce::String& label) { openStep (processor, label); };
    touch.onHold = [this] { toggleHold ("THE LINE HOLDS  |  DOUBLE-CLICK: IT MOVES AGAIN"); };
    touch.onMenu = [this] (juce::RangedAudioParameter* parameter, const juce::MouseEvent&) {
        // slotOf gives -1 for a parameter outside the slots, and then no menu opens.
        const int slot = slotOf (parameter);
        if (slot >= 0)
            showMidiMenu (processor, slot, this, say);
    };
}

LineView::~LineView() = default;

LineGeometry LineView::geometry() const noexcept
{
    return { (float) getWidth(), (float) getHeight() };
}

float LineView::plain (int slot) const
{
    // The parameter holds 0 to 1; the result is in its own range. The slot is clamped, so a wrong
    // index reads an end slot instead of running past the array.
    const auto* parameter = processor.slotParams[(size_t) juce::jlimit (0, kNumParams - 1, slot)];
    return parameter->convertFrom0to1 (parameter->getValue());
}

float LineView::normalised (int slot) const
{
    return processor.slotParams[(size_t) juce::jlimit (0, kNumParams - 1, slot)]->getValue();
}

int LineView::laneSound (int lane) const
{
    // Rounded and clamped so that callers can split it: sound 13 is house 13 / 8 = 1, drum 13 % 8
    // = 5.
    return juce::jlimit (0, kNumSounds - 1, juce::roundToInt (plain (soundSlot (lane))));
}

int LineView::slotOf (const juce::RangedAudioParameter* parameter) const noexcept
{
    for (int slot = 0; slot < kNumParams; ++slot)
        if (parameter != nullptr && processor.slotParams[(size_t) slot] == parameter)
            return slot;
    return -1;
}

//==============================================================================
int LineView::hitLane (juce::Point<float> at) const
{
    // Undoes the perspective to find the depth under the pointer, then takes the wire nearest in
    // height at that depth. On a tie the lower lane wins; beyond reach the result is -1.
    const auto geo = geometry();
    const float span = (LineGeometry::kVanishX - LineGeometry::kNearX) * geo.w;
    if (at.x < geo.nearX() - kWireMarginNear
        || at.x > geo.vanishX() - span * LineGeometry::kFarPerspective + kWireMarginFar)
        return -1;

    // The depth under the pointer, from the perspective that put the wires there.
    const float q = (geo.vanishX() - at.x) / juce::jmax (span, 1.0f);
    // Stays at the far end when the pointer is in the margin beyond it, where q drops below the
    // far perspective.
    float d = LineGeometry::kFar;
    // Inverse of q = 1 / (1 + 3.2 d): q = 0.5 gives d = (2 - 1) / 3.2 = 0.3125. The 3.2 must agree
    // with the geometry's own depth factor, or hits drift off the wires. In the near margin q
    // exceeds 1 and the depth is held at 0.
    if (q >= LineGeometry::kFarPerspective)
        d = q > 1.0f ? 0.0f : (1.0f / q - 1.0f) / 3.2f;
    d = juce::jlimit (0.0f, LineGeometry::kFar, d);

    int nearest = 0;
    float distance = std::abs (at.y - geo.wireY (0, d));
    for (int lane = 1; lane < kNumLanes; ++lane)
    {
        const float dl = std::abs (at.y - geo.wireY (lane, d));
        if (dl < distance)
        {
            nearest = lane;
            distance = dl;
        }
    }

    // Reach shrinks with the perspective, so the minimum keeps the distant wires reachable.
    const float reach = juce::jmax (kWireReach * geo.post (d), kWireMinReach);
    return distance < reach ? nearest : -1;
}

void LineView::buildZones()
{
    // The sun has to be the first zone: hoverChanged expects lane n's wire at index n + 1.
    anima::Zone sun;
    sun.name = kSunZone;
    sun.tip = utf8 ("THE SUN: UP = BRIGHTER, DOWN = DARKER (TONE)  \xc2\xb7  DOUBLE-CLICK: THE LINE HOLDS");
    sun.cursor = juce::MouseCursor::UpDownResizeCursor;
    sun.hit = [this] (juce::Point<float> at) {
        const auto geo = geometry();
        // The sun moves with the tone, so its hit area is worked out afresh from the current
        // value.
        const float tone = processor.slotValues[(size_t) slot::tilt]->load (std::memory_order_relaxed);
        return at.getDistanceFrom (geo.sunCentre (tone)) < geo.sunReach();
    };
    sun.press = [this] (juce::Point<float>) { startValue = normalised (slot::tilt); };
    sun.drag = [this] (const anima::Drag& drag, anima::Touch& t) {
        // The divisor is negative because y grows downwards: in a view 500 px high, 200 px up is
        // -200 / -800 = +0.25. The start stays fixed, so delta counts from the press.
        setKnob (t, "TONE", slot::tilt, startValue + drag.delta.y / (-kSunTravel * (float) getHeight()));
    };
    sun.label = [] (int) { return juce::String ("TONE"); };
    sun.param = [this] (int) { return processor.slotParams[(size_t) slot::tilt]; };
    touch.zones.push_back (std::move (sun));

    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        anima::Zone wire;
        wire.name = kWireZone + juce::String (lane);
        wire.twoAxes = true;
        wire.hit = [this, lane] (juce::Point<float> at) { return hitLane (at) == lane; };
        wire.press = [this, lane] (juce::Point<float>) {
            if (markLane)
                markLane (lane);
            // At the press it is not yet known whether the drag will go to tune or decay, so 0
            // marks the start as not taken.
            startValue = 0.0f;
        };
        wire.drag = [this, lane] (const anima::Drag& drag, anima::Touch& t) {
            const bool decay = drag.axis == 2;
            const int knob = decay ? kDecay : kTune;
            const int slotIndex = laneSlot (lane, knob);
            // The first drag knows its axis and takes the start from the right knob. The tiny
            // offset keeps a knob resting at 0 from looking untaken and being read again on each
            // move. With no active zone there is no press to measure from, so the current value is
            // used every time.
            if (t.active == anima::Touch::none || startValue == 0.0f)
                startValue = normalised (slotIndex) + 0.000001f; // never 0: taken

            const int sound = laneSound (lane);
            // Knob names depend on the drum, so they follow the sound the lane plays now.
            const auto name = getKnobName (sound / 8, sound % 8, knob);
            const float value = decay ? startValue + drag.delta.x / (kDecayTravel * (float) getWidth())
                                      : startValue - drag.delta.y / (kTuneTravel * (float) getHeight());
            setKnob (t, name, slotIndex, value);
        };
        wire.label = [lane] (int axis) {
            return "LANE " + juce::String (lane + 1) + (axis == 2 ? "  DECAY" : "  TUNE");
        };
        wire.param = [this, lane] (int axis) {
            return processor.slotParams[(size_t) laneSlot (lane, axis == 2 ? kDecay : kTune)];
        };
        touch.zones.push_back (std::move (wire));
    }
}

void LineView::setKnob (anima::Touch& gesture, const juce::String& name, int slotIndex, float value)
{
    slotIndex = juce::jlimit (0, kNumParams - 1, slotIndex);
    auto* parameter = processor.slotParams[(size_t) slotIndex];
    // Converting to the plain range and back snaps the value to the parameter's legal steps before
    // the host sees it.
    const float newPlain = parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, value));

    gesture.touchParameter (*parameter);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (newPlain));

    // Only a change of name starts the deciphering; restarting it on each drag event would never
    // let it finish.
    if (name != shownName)
        glosta.set (name, juce::Time::getMillisecondCounterHiRes());
    shownName = name;

    // Read after the change, so the text shows the snapped value.
    juce::String text = parameter->getCurrentValueAsText();
    if (slotIndex >= kFirstLaneSlot && slotIndex < kFirstLaneSlot + kNumLanes * kLaneBlock)
    {
        // The value in the units of the drum the lane plays.
        const int lane = (slotIndex - kFirstLaneSlot) / kLaneBlock;
        // The remainder counts knobs from tune: the slot at first + 2 * block + 1 is lane 2, knob
        // 1.
        const int knob = (slotIndex - kFirstLaneSlot) % kLaneBlock;
        const int sound = laneSound (lane);
        const float v = plain (slotIndex);
        text = soundText (sound / 8, sound % 8, knob, soundValue (lane, sound / 8, sound % 8, knob, v));
    }

    // The name must appear here exactly as in shownName, because paintTexts searches for it to
    // swap in the deciphering form.
    gesture.readout = name + "  " + text;
}

//==============================================================================
void LineView::mouseMove (const juce::MouseEvent& e) { touch.mouseMove (*this, e); }
void LineView::mouseExit (const juce::MouseEvent&) { touch.mouseExit (*this); }
void LineView::mouseDown (const juce::MouseEvent& e) { touch.mouseDown (*this, e); }
void LineView::mouseDrag (const juce::MouseEvent& e) { touch.mouseDrag (*this, e); }
void LineView::mouseUp (const juce::MouseEvent& e) { touch.mouseUp (*this, e); }
void LineView::mouseDoubleClick (const juce::MouseEvent& e) { touch.mouseDoubleClick (*this, e); }

void LineView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    touch.mouseWheelMove (*this, e, wheel);
}

void LineView::resetGesture (bool ending)
{
    // With the name cleared, the next gesture deciphers again even on the same knob, and a wire
    // takes a fresh start value.
    shownName.clear();
    startValue = 0.0f;
    // Paint rebuilds by itself during a gesture; once it has ended, one more rebuild has to be
    // asked for.
    if (ending)
        dirty = true;
}

void LineView::redraw()
{
    dirty = true;
    repaint();
}

void LineView::hoverChanged()
{
    // A zone being dragged takes precedence over the one under the pointer.
    const int index = touch.active != anima::Touch::none ? touch.active : touch.hover;
    const auto* z = touch.zone (index);
    if (z != nullptr && z->name.startsWith (kWireZone))
    {
        // Turns "wire2" into lane 2. The tip is written anew each time because the lane's sound
        // may have changed since the last hover.
        const int n = juce::jlimit (0, kNumLanes - 1, z->name.fromFirstOccurrenceOf (kWireZone, false, false).getIntValue());
        const int sound = laneSound (n);
        touch.zones[(size_t) n + 1].tip = "WIRE " + juce::String (n + 1) + "  " + kHouseNames[sound / 8] + " "
                                        + getSoundName (sound)
                                        + utf8 (": UP / DOWN = TUNE  \xc2\xb7  SIDEWAYS = DECAY  \xc2\xb7  DOUBLE-CLICK: HOLD");
    }
    redraw();
}

void LineView::showCursor (juce::MouseCursor::StandardCursorType type)
{
    setMouseCursor (type);
}

void LineView::doubleClicked()
{
    toggleHold ("THE LINE HOLDS");
}

void LineView::toggleHold (const char* holdsText)
{
    // Leaves the dirty flag alone: the held picture is kept, and the repaint only brings the plate
    // on or off.
    hold = ! hold;
    repaint();
    if (say)
        say (hold ? juce::String (holdsText) : juce::String ("THE LINE MOVES AGAIN"));
}

//==============================================================================
void LineView::raiseGlitch (float k)
{
    // The maximum lets a weak hit never cut short a stronger glitch. With a base of 0.5 and k =
    // 0.5 the level is 0.8 * 0.5 = 0.4, and the chance of an inversion is 0.0625.
    glitch = juce::jmax (glitch, juce::jlimit (0.0f, 1.0f, 1.6f * glitchBase) * k);
    const float r = random.nextFloat();
    if (0.25f * glitchBase * k > r)
        invert = 1.0f;
}

bool LineView::tick (const View& copy)
{
    return tick (copy, juce::Time::getMillisecondCounterHiRes(), isShowing());
}

bool LineView::tick (const View& copy, double now, bool showing)
{
    // dt still holds the previous tick's length here. It is 0 after a hidden tick, and a nominal
    // 1/30 s keeps the levels falling then.
    const float d = dt > 0.0f ? dt : kTickSeconds;

    // Hits: each lane's counter against the last one seen; the first tick only takes them in.
    bool hit = false;
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const int count = copy.hits[lane];
        // Several hits between two ticks count as one, and a counter that went backwards is merely
        // taken in.
        if (! firstTick && count > lastCount[lane] && ! hold)
        {
            laneGlow[lane] = 1.0f;
            raiseGlitch (0.25f * copy.flash[lane] + 0.12f);
            hit = true;
        }
        // Taken in even while held, so letting go does not replay the hits that were missed.
        lastCount[lane] = count;
        laneGlow[lane] = juce::jmax (laneGlow[lane] - kGlowFall * d, 0.0f);
        if (! hold)
            traces[lane] = copy.scopes[lane];
    }
    firstTick = false;

    // A stopped sequence counts as step -1, so starting and stopping flash as well.
    const int step = copy.running ? copy.step : -1;
    if (step != playStep)
    {
        playStep = step;
        stepFlash = 1.0f;
    }
    stepFlash = juce::jmax (stepFlash - kStepFlashFall * d, 0.0f);

    view = copy;

    // A kick: the output jumps well above its followed level.
    const float peak = juce::jlimit (0.0f, 1.0f, 1.2f * copy.peak);
    ++frameCount;
    // dt can reach 0.4 s when rate 1 doubles it, so the limit is applied again.
    const float dc = juce::jmin (d, kLongestTick);
    // The first two frames adopt the level outright, so that opening the view on loud output is
    // not taken for a kick.
    if (frameCount <= 2)
        smoothPeak = peak;
    else if (! hold && peak > 1.9f * smoothPeak + 0.06f)
        raiseGlitch (0.5f * peak + 0.5f);
    // Updated after the test, so a jump is measured against the level before it. At 0.2 the
    // threshold is 1.9 * 0.2 + 0.06 = 0.44; the 0.06 keeps near silence from triggering.
    smoothPeak += juce::jmin (3.0f * dc, 1.0f) * (peak - smoothPeak);

    glitch = juce::jmax (glitch - kGlitchFall * dc, 0.0f);
    invert = juce::jmax (invert - kInvertFall * dc, 0.0f);

    // The picture is rebuilt every tick, except through a short freeze now and then (more
    // likely with more energy), during which only hits rebuild it.
    if (! hold)
    {
        if (stutter > 0)
        {
            --stutter;
            if (hit)
                dirty = true;
        }
        else
        {
            // Set before the draw below, so the tick that starts a freeze still gets its own
            // rebuild.
            dirty = true;
            const float x = 0.08f * glitchBase + glitch;
            // With x = 0.64 the chance is 0.032 per tick; it tops out at 0.075. A freeze then
            // lasts 2 to 6 ticks.
            const float chance = x < 0.0f ? 0.0f : x > 1.5f ? 0.075f : 0.05f * x;
            if (random.nextFloat() < chance)
                stutter = 2 + random.nextInt (5);
        }
    }

    const bool keepPainting = touch.active != anima::Touch::none || glosta.running (now);

    // A lastTick of 0 means there was none yet. The limits absorb a clock running backwards and a
    // long pause.
    dt = lastTick == 0.0 ? kTickSeconds : juce::jlimit (0.0f, kLongestTick, (float) ((now - lastTick) / 1000.0));
    lastTick = now;

    // Hits and levels were followed above even when hidden, so showing the view again brings no
    // burst of old hits. Only the clock and the painting stop.
    if (! showing)
    {
        dt = 0.0f;
        return false;
    }

    if (! hold)
        clock += dt;
    ++frames;

    bool paintNow = true;
    // Rate 1 paints every second frame, with dt doubled to cover the skipped one; rate 2 paints
    // only during a gesture or while a name deciphers. Other rates paint on every tick.
    if (rate == 1)
    {
        if (frames % 2 == 0)
            dt *= 2.0f;
        else
            paintNow = keepPainting;
    }
    else if (rate == 2)
    {
        paintNow = keepPainting;
    }

    if (paintNow)
        repaint();
    return paintNow;
}

//==============================================================================
void LineView::paint (juce::Graphics& g)
{
    // Comes first because the fill and the plates below take their colours from ink.
    fillInk();
    const auto geo = geometry();
    g.fillAll (ink.plate);
    paintSky (g, geo);

    // A new size or pixel density needs new buffers, so it rebuilds as well.
    const float scale = juce::jlimit (1.0f, 2.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const bool reshaped = bounds != getLocalBounds().toFloat() || scale != pixelScale;
    // An active gesture rebuilds on every paint, so the picture follows the knob even through a
    // hold or a freeze.
    if (dirty || bufW == 0 || touch.active != anima::Touch::none || reshaped)
        rebuild (g);
    composite (g);
    paintSplit (g);
    // Painted last, so the effects never cover the texts.
    paintTexts (g, juce::Time::getMillisecondCounterHiRes());
}

void LineView::paintTexts (juce::Graphics& g, double now)
{
    const auto dataFont = LookAndFeel::data (10.0f);
    const auto headingFont = LookAndFeel::heading (13.0f);
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    // Only the name deciphers; the value beside it stays plain.
    juce::String readout;
    if (touch.active != anima::Touch::none && shownName.isNotEmpty())
        readout = touch.readout.replace (shownName, glosta.shown (now));

    const auto census = summary ? summary() : juce::String();

    const int seconds = (int) clock;
    // The fraction of a second in thirtieths: 75.5 s reads 01:15:15.
    const int frame = (int) ((clock - std::floor (clock)) * 30.0);
    const auto twoDigits = [] (int n) { return juce::String (n).paddedLeft ('0', 2); };
    const auto clockText = twoDigits (seconds / 60) + ":" + twoDigits (seconds % 60) + ":" + twoDigits (frame);

    juce::String hint;
    if (readout.isEmpty())
    {
        // Without a moving knob the corner shows whatever readout is left, and otherwise the
        // hovered zone's tip.
        if (touch.readout.isNotEmpty())
            hint = touch.readout;
        else if (const auto* z = touch.zone (touch.hover))
            hint = z->tip;
    }

    anima::plates::plate (g, census, 12.0f, 18.0f, dataFont, ink, false, false, true);
    anima::plates::plate (g, clockText, 12.0f, h - 8.0f, dataFont, ink, false, true, true);
    if (readout.isNotEmpty())
        anima::plates::plate (g, readout, w - 12.0f, h - 8.0f, headingFont, ink, true, false, false);
    else
        anima::plates::plate (g, hint, w - 12.0f, h - 8.0f, dataFont, ink, true, true, true);
    if (hold)
        anima::plates::plate (g, "THE LINE HOLDS", w - 12.0f, 20.0f, headingFont, ink, true, false, false);
}

//==============================================================================
juce::String housesCensus (const State& state)
{
    int lanes[kNumHouses] = {};
    // Each lane adds one to the house of its sound, so the counts add up to the number of lanes.
    // Sounds 3, 5 and 17 give two for house 0 and one for house 2; houses without lanes are left
    // out below.
    for (int lane = 0; lane < kNumLanes; ++lane)
        ++lanes[juce::jlimit (0, kNumSounds - 1, juce::roundToInt (state[(size_t) soundSlot (lane)])) / 8];

    juce::StringArray entries;
    for (int house = 0; house < kNumHouses; ++house)
        if (lanes[house] > 0)
            entries.add (getHouseMark (house) + " " + kHouseNames[house] + " " + juce::String (lanes[house]));
    return entries.joinIntoString ("   ");
}

} // namespace varo::orvata::ui
