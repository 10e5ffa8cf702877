#pragma once

// What the pad tests share: a processor in a home folder of its own, its pad engine on a clock
// the test moves by hand, and a log of what the host hears.

#include "pad/PadEngine.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/HistoryPanel.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace padtest
{

/** Counts, per parameter index, the host-notified writes and the open gestures. */
struct HostLog : juce::AudioProcessorListener
{
    std::map<int, int> writes;
    std::map<int, int> open; // begun minus ended
    int begun = 0, ended = 0;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++writes[index]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        ++open[index];
        ++begun;
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        --open[index];
        ++ended;
    }

    int stillOpen() const
    {
        int n = 0;
        for (const auto& [index, count] : open)
            n += count;
        return n;
    }
};

/** An axes template of that name with X's target only. */
inline varo::pad::Template named (const juce::String& name, const char* x)
{
    varo::pad::Template t;
    t.name = name;
    t.axisTarget[0] = x;
    return t;
}

/** A processor whose home folder (and so its Music folder and templates file) is a fresh
    temporary one, with the pad's timer stopped and its clock in the test's hand. */
struct PadRig
{
    juce::File home;
    juce::String savedHome;
    std::unique_ptr<VaroOrvataProcessor> processor;
    double now = 1000.0;
    HostLog log;

    PadRig()
    {
        home = juce::File::createTempFile ("pad-home");
        home.createDirectory();
        savedHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        processor = std::make_unique<VaroOrvataProcessor>();
        pad().stopTimer();
        pad().clock = [this] { return now; };
        processor->addListener (&log);
    }

    ~PadRig()
    {
        processor->removeListener (&log);
        processor.reset();
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    VaroOrvataProcessor& p() { return *processor; }
    varo::pad::Engine& pad() { return *processor->pad; }

    /** One tick, `ms` after the last. */
    void tick (double ms = 16.0)
    {
        now += ms;
        pad().timerCallback();
    }

    juce::RangedAudioParameter& axis (int a) { return *pad().axisParameter (a); }

    /** Moves an axis as host automation does. */
    void moveAxis (int a, float v) { axis (a).setValueNotifyingHost (v); }

    /** The candidate index of a state slot's parameter. */
    int candidate (int slot)
    {
        const auto& params = pad().params;
        for (int i = 0; i < (int) params.size(); ++i)
            if (params[(size_t) i] == p().slotParams[(size_t) slot])
                return i;
        return -1;
    }

    float slot (int s) { return p().slotParams[(size_t) s]->getValue(); }
    void setSlot (int s, float normalised) { p().slotParams[(size_t) s]->setValueNotifyingHost (normalised); }

    /** Host parameter index of a state slot (the slots come first, in order). */
    static int hostIndex (int slot) { return slot; }

    /** Sets the pad's targets straight in its node (axes mode, or corners with pulls). */
    void axes (int x, int y, int z, int w)
    {
        const int slots[] { x, y, z, w };
        auto node = pad().padNode();
        node.setProperty ("corners", false, nullptr);
        for (int k = 0; k < 4; ++k)
            node.setProperty ("t" + juce::String (k), slots[k] < 0 ? juce::String() : idOf (slots[k]), nullptr);
    }

    void corners (const int (&slots)[4], const bool (&down)[4])
    {
        auto node = pad().padNode();
        node.setProperty ("corners", true, nullptr);
        for (int k = 0; k < 4; ++k)
        {
            node.setProperty ("c" + juce::String (k), slots[k] < 0 ? juce::String() : idOf (slots[k]), nullptr);
            node.setProperty ("d" + juce::String (k), down[k], nullptr);
        }
    }

    /** The label of the last undo step, once the changes in flight have reached it. */
    juce::String lastStep()
    {
        p().flushToTree();
        return varo::orvata::ui::HistoryPanel::labelOf (p().undoManager.getUndoDescription());
    }

    static juce::String idOf (int slot) { return varo::orvata::getParamSpec (slot).id; }
};

} // namespace padtest
