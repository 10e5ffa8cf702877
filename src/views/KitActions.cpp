/*
 * Turns a choice of drum, box or house into a complete new state and applies it as one undo step.
 * The readers at the top decode a lane's house, drum and box from its slots. The kit builders copy
 * the state they are given, rewrite the lanes through applySound and return the copy, so they can
 * be used without a processor. The actions at the end take the processor's live values, run a
 * builder or a single applySound, and pass the result to setValues under a name from HistoryPanel.
 */
#include "views/KitActions.h"

#include "houses/mavessa/MavessaVoicings.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "houses/yemba/YembaVoicings.h"
#include "houses/zuntar/ZuntarVoicings.h"
#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "presets/FactoryPresets.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/HistoryPanel.h"

namespace varo::orvata::ui
{

namespace
{
constexpr float kPickAudition = 0.8f;

/** An entry of a catalogue list, empty out of range. */
juce::String entry (const juce::StringArray& list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : juce::String();
}

/** The box within house `house` that ONE OF EACH gives drum `drum`. */
int oneOfEachBox (int house, int drum)
{
    // Answers with an index inside the house, not a global box number. The default branch serves
    // house 3, so callers clamp the house first.
    switch (house)
    {
        case 0:  return yemba::oneOfEachModel (drum);
        case 1:  return zuntar::allEightModel (drum);
        case 2:  return mavessa::allEightModel (drum);
        default: return quelimar::allEightModel (drum);
    }
}

// The label names the undo step; the status is passed straight back for the caller to show.
juce::String apply (VaroOrvataProcessor& processor, const State& next, const juce::String& label,
                    const juce::String& status)
{
    processor.setValues (next, HistoryPanel::name (label));
    return status;
}
} // namespace

//==============================================================================
int laneHouse (const State& state, int lane) noexcept
{
    // A sound number is house * 8 + drum: sound 19 is house 2, drum 3. laneDrum takes the
    // remainder of the same clamped number, so the two agree. The lane is not checked and must be
    // 0..7.
    return nearestInt (state[(size_t) soundSlot (lane)], 0, kNumSounds - 1) / 8;
}

int laneDrum (const State& state, int lane) noexcept
{
    return nearestInt (state[(size_t) soundSlot (lane)], 0, kNumSounds - 1) % 8;
}

int shownBox (const State& state, int lane) noexcept
{
    const int box = nearestInt (state[(size_t) boxSlot (lane)], 0, kNumBoxes - 1);
    const int house = laneHouse (state, lane);
    // The drum's house wins over the box slot, so the box returned here is in the lane's house
    // even when the slot names one from elsewhere.
    return houseOfBox (box) == house ? box : kHouseHomeBox[house];
}

std::array<int, kNumLanes> laneBoxes (const State& state) noexcept
{
    std::array<int, kNumLanes> boxes {};
    for (int lane = 0; lane < kNumLanes; ++lane)
        boxes[(size_t) lane] = juce::roundToInt (state[(size_t) boxSlot (lane)]);
    return boxes;
}

int kitHouse (const State& state) noexcept
{
    const int house = laneHouse (state, 0);
    // Comparing with lane 0 is enough: if no lane differs from it, all share its house.
    for (int lane = 1; lane < kNumLanes; ++lane)
        if (laneHouse (state, lane) != house)
            return -1;
    return house;
}

//==============================================================================
State kitOfBox (const State& state, int box, bool circuitsOnly)
{
    State next = state;
    const int b = juce::jlimit (0, kNumBoxes - 1, box);
    const int house = houseOfBox (b);
    for (int lane = 0; lane < kNumLanes; ++lane)
        applySound (next, lane, house, roleType (house, lane), b, ! circuitsOnly);
    return next;
}

State kitOneOfEach (const State& state, int house)
{
    State next = state;
    const int h = juce::jlimit (0, kNumHouses - 1, house);
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const int drum = roleType (h, lane);
        // The table's index is clamped to the house's box count before the first box is added, so
        // the result cannot land in a neighbouring house.
        const int box = kHouseFirstBox[h] + juce::jlimit (0, kHouseBoxes[h] - 1, oneOfEachBox (h, drum));
        applySound (next, lane, h, drum, box, true);
    }
    return next;
}

State kitThreeHouses (const State& state, juce::Random& random)
{
    std::array<int, kNumLanes> houses {};
    // Each house drawn sets one bit: houses 0, 2 and 3 give 1 + 4 + 8 = 13, three bits, which
    // passes. A failed draw is thrown away whole rather than patched, so every accepted
    // combination stays equally likely. Of the 65536 possible draws 1528 have fewer than three
    // houses, about 2.3 percent, so the loop rarely repeats.
    for (;;)
    {
        int seen = 0;
        for (auto& h : houses)
        {
            h = random.nextInt (kNumHouses);
            seen |= 1 << h;
        }
        if (juce::countNumberOfBits ((juce::uint32) seen) >= 3)
            break;
    }

    State next = state;
    // Boxes are drawn after all the houses are settled. Moving these draws into the loop above
    // would change the kit a given seed produces.
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const int h = houses[(size_t) lane];
        const int box = kHouseFirstBox[h] + juce::jlimit (0, kHouseBoxes[h] - 1, random.nextInt (kHouseBoxes[h]));
        applySound (next, lane, h, roleType (h, lane), box, true);
    }
    return next;
}

//==============================================================================
juce::String pickDrum (VaroOrvataProcessor& processor, int lane, int house, int drum, int box, bool asItCame)
{
    State next = processor.liveValues();
    // With asItCame false the lane's knobs are kept, which the label then says.
    applySound (next, lane, house, drum, box, asItCame);

    // The year is the box the lane plays now: a box of another house reads as the home box.
    const int shown = shownBox (next, juce::jlimit (0, kNumLanes - 1, lane));
    const auto label = "LANE " + juce::String (lane + 1) + "  " + houseName (house) + " "
                     + entry (getDrumNames (house), drum) + "  " + entry (getModelYears(), shown)
                     + (asItCame ? "" : "  KNOBS KEPT");
    // Set before the audition is requested, so the request follows the new sound rather than the
    // old one.
    processor.setValues (next, HistoryPanel::name (label));

    // Heard at the magnitude: the sign of a request means nothing to the processor.
    if (lane >= 0 && lane < kNumLanes)
        processor.auditionLane (lane, -kPickAudition);
    return label + "  |  UNDO TAKES IT BACK";
}

juce::String pickBox (VaroOrvataProcessor& processor, int box, bool circuitsOnly)
{
    // The same clamp as in kitOfBox, so the label names the box that is applied.
    const auto label = entry (getModelNames(), juce::jlimit (0, kNumBoxes - 1, box))
                     + (circuitsOnly ? "  CIRCUITS ONLY" : "  AS IT CAME");
    return apply (processor, kitOfBox (processor.liveValues(), box, circuitsOnly), label,
                  label + "  |  EACH LANE CAN PLAY ANY DRUM OF ANY HOUSE  |  UNDO TAKES IT BACK");
}

juce::String oneOfEach (VaroOrvataProcessor& processor, int house)
{
    const auto label = "ONE OF EACH  " + houseName (house);
    return apply (processor, kitOneOfEach (processor.liveValues(), house), label,
                  label + "  |  EIGHT DRUMS FROM EIGHT OF ITS BOXES  |  UNDO TAKES IT BACK");
}

juce::String threeHouses (VaroOrvataProcessor& processor, juce::Random& random)
{
    // The generator is taken by reference and moves on with each call, so repeated calls go on
    // through its sequence.
    return apply (processor, kitThreeHouses (processor.liveValues(), random), "THREE HOUSES",
                  "THREE HOUSES  |  A KIT ACROSS THREE OR MORE OF YEMBA, ZUNTAR, MAVESSA AND QUELIMAR  |  UNDO TAKES IT BACK");
}

} // namespace varo::orvata::ui
