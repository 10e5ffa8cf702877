#pragma once

// What a component asks to repaint, as a window's peer would receive it: installed on the top
// component (the editor), it hears every repaint of the component and its descendants in the
// component's own coordinates, with or without a window. Shared by the editor tests and the
// benchmark. Destroy it before the component.

#include <juce_gui_basics/juce_gui_basics.h>

namespace varo::test
{

struct RepaintLog
{
    /** Starts listening on `top`, which is made visible (hidden components ask for nothing). */
    explicit RepaintLog (juce::Component& top) : component (top)
    {
        component.setVisible (true);
        component.setCachedComponentImage (new Listener (*this));
        areas.clear();
    }

    ~RepaintLog() { component.setCachedComponentImage (nullptr); }

    RepaintLog (const RepaintLog&) = delete;
    RepaintLog& operator= (const RepaintLog&) = delete;

    /** The areas asked for since the last clear. */
    juce::RectangleList<int> areas;

    void clear() { areas.clear(); }

    /** Whether any area asked for touches `r` (in the top component's coordinates). */
    bool touches (juce::Rectangle<int> r) const { return areas.intersects (r); }

    /** Whether any area asked for touches a descendant. */
    bool touches (const juce::Component& c) const { return touches (component.getLocalArea (&c, c.getLocalBounds())); }

    juce::Component& component;

private:
    struct Listener : juce::CachedComponentImage
    {
        explicit Listener (RepaintLog& l) : log (l) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            log.areas.add (log.component.getLocalBounds());
            return true;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            log.areas.add (area);
            return true;
        }
        void releaseResources() override {}
        RepaintLog& log;
    };
};

} // namespace varo::test
