#pragma once

// What the view tests share: mouse events built by hand, a component painted into an image and
// probed, and engine snapshots made to order.

#include "engine/View.h"
#include "look/Skins.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
// The platform's message pump: one message, or false at once when none waits.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace varo::test
{

//==============================================================================
/** Mouse events for a component, as the framework would deliver them, without a window. */
struct Mouse
{
    juce::Component& target;
    juce::Time downTime { juce::Time::getCurrentTime() };
    juce::Point<float> downAt;

    explicit Mouse (juce::Component& c) : target (c) {}

    static juce::ModifierKeys left() { return juce::ModifierKeys::leftButtonModifier; }
    static juce::ModifierKeys right() { return juce::ModifierKeys::rightButtonModifier; }
    static juce::ModifierKeys with (juce::ModifierKeys buttons, int extra)
    {
        return juce::ModifierKeys (buttons.getRawFlags() | extra);
    }

    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys mods, int clicks = 1,
                            bool dragged = false) const
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, juce::Time::getCurrentTime(), downAt, downTime,
                                 clicks, dragged);
    }

    void down (juce::Point<float> at, juce::ModifierKeys mods = left(), int clicks = 1)
    {
        downAt = at;
        downTime = juce::Time::getCurrentTime();
        target.mouseDown (event (at, mods, clicks));
    }

    void drag (juce::Point<float> to, juce::ModifierKeys mods = left())
    {
        target.mouseDrag (event (to, mods, 1, true));
    }

    void up (juce::Point<float> at, juce::ModifierKeys mods = left(), bool dragged = false)
    {
        target.mouseUp (event (at, mods, 1, dragged));
    }

    /** Down and up at one spot. */
    void click (juce::Point<float> at, juce::ModifierKeys mods = left())
    {
        down (at, mods);
        up (at, mods);
    }

    void doubleClick (juce::Point<float> at, juce::ModifierKeys mods = left())
    {
        down (at, mods, 2);
        up (at, mods);
        target.mouseDoubleClick (event (at, mods, 2));
    }

    /** Down at `from`, through `steps` moves, up at `to`. */
    void dragFromTo (juce::Point<float> from, juce::Point<float> to, int steps = 8,
                     juce::ModifierKeys mods = left())
    {
        down (from, mods);
        for (int i = 1; i <= steps; ++i)
            drag (from + (to - from) * ((float) i / (float) steps), mods);
        up (to, mods, true);
    }

    void move (juce::Point<float> at) { target.mouseMove (event (at, juce::ModifierKeys())); }
    void exit (juce::Point<float> at) { target.mouseExit (event (at, juce::ModifierKeys())); }

    /** One wheel turn; on Linux a notch reads 50/256. */
    void wheel (juce::Point<float> at, float deltaY, juce::ModifierKeys mods = {})
    {
        juce::MouseWheelDetails w {};
        w.deltaX = 0.0f;
        w.deltaY = deltaY;
        w.isReversed = false;
        w.isSmooth = false;
        w.isInertial = false;
        target.mouseWheelMove (event (at, mods), w);
    }
};

//==============================================================================
/** A component or a drawing painted into an image at a scale, with probes over it. */
struct Picture
{
    juce::Image image;
    float scale = 1.0f;

    static Picture of (juce::Component& c, float scale = 1.0f)
    {
        return draw (c.getWidth(), c.getHeight(), scale,
                     [&c] (juce::Graphics& g) { c.paintEntireComponent (g, false); });
    }

    static Picture draw (int width, int height, float scale, const std::function<void (juce::Graphics&)>& paint)
    {
        Picture p;
        p.scale = scale;
        p.image = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (width * scale)),
                               juce::jmax (1, juce::roundToInt (height * scale)), true);
        juce::Graphics g (p.image);
        g.addTransform (juce::AffineTransform::scale (scale));
        paint (g);
        return p;
    }

    /** The pixel under a point given in component units. */
    juce::Colour at (float x, float y) const
    {
        return image.getPixelAt (juce::jlimit (0, image.getWidth() - 1, (int) (x * scale)),
                                 juce::jlimit (0, image.getHeight() - 1, (int) (y * scale)));
    }

    /** Pixels of the area (component units) for which `test` holds. */
    int count (juce::Rectangle<float> area, const std::function<bool (juce::Colour)>& test) const
    {
        const auto px = (area * scale).getSmallestIntegerContainer().getIntersection (image.getBounds());
        int n = 0;
        for (int y = px.getY(); y < px.getBottom(); ++y)
            for (int x = px.getX(); x < px.getRight(); ++x)
                n += test (image.getPixelAt (x, y)) ? 1 : 0;
        return n;
    }

    /** Pixels close to `colour` (each channel within `tolerance`) in the area. */
    int countNear (juce::Rectangle<float> area, juce::Colour colour, int tolerance = 8) const
    {
        return count (area, [colour, tolerance] (juce::Colour c) {
            return std::abs ((int) c.getRed() - (int) colour.getRed()) <= tolerance
                && std::abs ((int) c.getGreen() - (int) colour.getGreen()) <= tolerance
                && std::abs ((int) c.getBlue() - (int) colour.getBlue()) <= tolerance
                && c.getAlpha() > 0;
        });
    }

    /** Pixels with any paint at all in the area. */
    int countPainted (juce::Rectangle<float> area) const
    {
        return count (area, [] (juce::Colour c) { return c.getAlpha() > 0; });
    }

    /** Painted pixels outside `inside` (component units), so a drawing can be held to its box. */
    int paintedOutside (juce::Rectangle<float> inside) const
    {
        const auto keep = (inside * scale).getSmallestIntegerContainer();
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (! keep.contains (x, y) && image.getPixelAt (x, y).getAlpha() > 0)
                    ++n;
        return n;
    }

    bool writePng (const juce::File& file) const
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
};

//==============================================================================
/** Engine snapshots made to order. */
struct ViewBuilder
{
    orvata::View view;

    ViewBuilder& running (bool on = true) { view.running = on; return *this; }
    ViewBuilder& step (int s) { view.step = s; return *this; }
    ViewBuilder& pattern (int p) { view.pattern = p; return *this; }
    ViewBuilder& length (int n) { view.patternLength = n; return *this; }
    ViewBuilder& song (int slot, int repeat, bool ended = false)
    {
        view.songMode = true;
        view.songSlot = slot;
        view.songRepeat = repeat;
        view.songEnded = ended;
        return *this;
    }
    ViewBuilder& level (int lane, float v) { view.level[lane & 7] = v; return *this; }
    ViewBuilder& flash (int lane, float v) { view.flash[lane & 7] = v; return *this; }
    ViewBuilder& hits (int lane, int n) { view.hits[lane & 7] = n; return *this; }
    ViewBuilder& bass (int note, float meter = 0.8f) { view.bassNote = note; view.bassMeter = meter; return *this; }

    /** A finished capture of a decaying tone on a lane: `points` of 128 columns filled. */
    ViewBuilder& trace (int lane, int hitNumber, float peak = 0.8f, int points = scope::Trace::kPoints,
                        float windowMs = 300.0f)
    {
        auto& t = view.scopes[lane & 7];
        t.triggerCount = hitNumber;
        t.pointCount = juce::jlimit (0, scope::Trace::kPoints, points);
        t.windowMs = windowMs;
        t.peak = peak;
        t.velocity = 1.0f;
        for (int i = 0; i < scope::Trace::kPoints; ++i)
        {
            const float envelope = peak * std::exp (-4.0f * (float) i / (float) scope::Trace::kPoints);
            const float swing = std::sin ((float) i * 0.7f);
            t.high[i] = i < t.pointCount ? envelope * juce::jmax (0.2f, swing) : 0.0f;
            t.low[i] = i < t.pointCount ? -envelope * juce::jmax (0.2f, -swing) : 0.0f;
        }
        view.hits[lane & 7] = hitNumber;
        return *this;
    }

    orvata::View build() const { return view; }
    operator orvata::View() const { return view; }
};

//==============================================================================
/** Paints in one skin (no box look lent) for the life of the object, then puts back the skin
    and the look that were in force. */
struct SkinScope
{
    int savedSkin = orvata::currentSkin();
    const orvata::Palette* savedLook = orvata::followedBox();

    explicit SkinScope (orvata::Skin skin)
    {
        orvata::currentSkin() = (int) skin;
        orvata::followedBox() = nullptr;
    }
    ~SkinScope()
    {
        orvata::currentSkin() = savedSkin;
        orvata::followedBox() = savedLook;
    }
    SkinScope (const SkinScope&) = delete;
    SkinScope& operator= (const SkinScope&) = delete;
};

//==============================================================================
/** Whether windows can open here (a display, or Xvfb). */
inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** A window on the desktop for the components a test puts in it: buttons press and menus
    attach only to what is showing. Needs a display. */
struct Window : juce::Component
{
    Window()
    {
        setBounds (50, 50, 400, 200);
        addToDesktop (0);
        setVisible (true);
    }
};

//==============================================================================
/** Runs the messages waiting on the message thread (asynchronous calls, menu results) for
    about `ms` milliseconds, without a modal loop. */
inline void pumpMessages (int ms = 50)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

} // namespace varo::test
