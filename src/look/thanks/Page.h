#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace varo::thanks
{

/** What paces the credits page's animation: the page starts it at an interval, restarts it at a
    slower one and stops it, and each tick it gives calls `Page::timerCallback`. By default the
    page's own framework timer; tests hand the page one they advance themselves. */
class Ticker
{
public:
    virtual ~Ticker() = default;

    virtual void start (int intervalMs) = 0;
    virtual void stop() = 0;
    /** The interval in milliseconds while running, else 0. */
    virtual int interval() const = 0;
};

/** The credits: a full-window overlay over the editor's content that thanks the people behind
    the product. It draws the title with the product's lettering, fades its lines in one after
    another while a soft light drifts across them, scrolls when the text does not fit, and closes
    on any click or on Return, Escape or Space. Message thread only. */
class Page : public juce::Component,
             public juce::Timer
{
public:
    enum class Style : int
    {
        heading = 1,   // a large centred heading
        text = 2,      // centred body text
        label = 3,     // small spaced capitals with a rule on each side
        name = 4,      // a name in a row of names, the only style that reacts to the mouse
        title = 5      // the product's title in the lettering
    };

    /** One laid-out line, in page coordinates before scrolling. */
    struct Item
    {
        juce::String text;
        juce::Font font;
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        Style style = Style::text;
        float order = 0.0f;    // staggers the fade-in
        juce::String note;     // shown in the hover bar
    };

    explicit Page (const juce::String& productName);
    ~Page() override;

    /** The word of the title, which of its letters is highlighted and whether the hand
        stroke is asked for: the product's name when it is "VARO" and a further word, with its
        last letter highlighted; else "VARO" with its fourth letter and the hand stroke. */
    struct Title
    {
        juce::String word;
        int highlighted = 3;
        bool hand = true;
    };

    static Title titleOf (const juce::String& productName);

    /** The footer's hint: it mentions scrolling while the text is taller than the room. */
    juce::String footerText() const;

    /** Covers `content` with the page and starts its animation from the beginning. */
    void showOver (juce::Component& content);

    /** The page's text font: the plain default face at that size with extra kerning. */
    static juce::Font engraved (float size, float kerning);

    /** Lays the items out for the base size F over the current width. */
    void build (float baseSize);

    /** Hands the animation to another ticker (null: the page's own timer). */
    void setTicker (Ticker* ticker);

    /** Asks the owner to hide the page; set by `showOver` when empty. */
    std::function<void()> onClose;

    const juce::String productName;
    std::vector<Item> items;
    float scroll = 0.0f;          // pixels, at least 0
    float elapsed = 0.0f;         // seconds since the page was shown
    float contentHeight = 0.0f;   // pixels
    int hover = -1;               // index of the name item under the mouse, -1 none

    /** The base size the last layout settled on. */
    float baseSize() const noexcept { return laidOutSize; }

    /** The room the text has above the footer. */
    float visibleHeight() const noexcept { return (float) getHeight() - kFooterHeight; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

    /** One tick of the animation: time moves on by the interval, and past 3 s the page slows
        from 33 ms to 66 ms a frame. */
    void timerCallback() override;

private:
    static constexpr float kFooterHeight = 30.0f;

    void startTicks (int intervalMs);
    void stopTicks();
    int tickInterval() const;
    void close();
    void scrollTo (float position);
    float maxScroll() const noexcept;

    void paintTitle (juce::Graphics&, const Item&, float top, float alpha) const;

    Ticker* ticker = nullptr;
    float laidOutSize = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
};

} // namespace varo::thanks
