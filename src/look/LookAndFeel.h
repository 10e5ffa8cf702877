#pragma once

#include "look/Skins.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace varo::orvata
{

/** The product's look and feel: the three text styles, the colours of the current palette for
    the stock components, the drawing of buttons, combo boxes, sliders, menus and tooltips, and
    the field, panel and body drawing the views call directly.

    Components steer their drawing through properties: "style" on text buttons ("tab",
    "preset", "icon", "solo", "rec", "light", "roll", "player", else a pill), "heard" (buttons:
    drawn lit or not in place of the toggle state; combo boxes: an accent outline; sliders: the
    level heard, 0..1), "bipolar" and "side" on rotary sliders. Message thread only. */
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();
    ~LookAndFeel() override;

    //==============================================================================
    // Text styles. The lettering and heading faces are embedded and shared by every instance,
    // so fonts made here keep their face whatever look and feel is the default.

    /** The lettering font at max(14, height). */
    static juce::Font font (float height);

    /** Panel titles and tab captions: the heading face on palettes with the heading flag, else
        the lettering font (1.3 times larger below 16). */
    static juce::Font heading (float height);

    /** Figures and small data labels: the monospaced face at max(10, height). */
    static juce::Font data (float height);

    /** The lettering typeface, made from the embedded font once for the process. */
    static juce::Typeface::Ptr letteringTypeface();

    /** A tooltip's text laid out in font(13.5) and the palette's text colour within the width,
        its lines balanced. */
    static juce::TextLayout tooltipLayout (const juce::String& text, float maximumWidth);

    //==============================================================================
    /** Writes the current palette into the colour ids of the stock components. */
    void applyColours();

    //==============================================================================
    // Drawing the views call directly; each reads the current palette.

    /** A rounded input or cell background, brighter with its outline lit when highlighted. */
    static void drawField (juce::Graphics& g, juce::Rectangle<float> r, bool highlighted);

    /** A titled panel; a title "01  THE LINE" shows the badge "01" and the name "THE LINE". The
        float does not change the drawing. */
    static void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float, const juce::String& title, bool active);
    static void drawPanel (juce::Graphics& g, juce::Rectangle<int> area, float value, const juce::String& title, bool active)
    {
        drawPanel (g, area.toFloat(), value, title, active);
    }

    /** The instrument body over (0, 0, width, height) of the bounds; the same pixels at every
        paint of one size. */
    static void drawBackground (juce::Graphics& g, juce::Rectangle<int> bounds);

    /** Whether a button is drawn lit: its "heard" property when present, else its toggle state. */
    static bool shownOn (const juce::Button& button);

    //==============================================================================
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    int getPopupMenuBorderSize() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool down,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float position, float minPosition, float maxPosition,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float proportion, float startAngle, float endAngle, juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

private:
    juce::Typeface::Ptr lettering;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
};

} // namespace varo::orvata
