#include "look/LookAndFeel.h"

#include <BinaryData.h>

namespace varo::orvata
{

LookAndFeel::LookAndFeel()
    : lettering (letteringTypeface())
{
    // Stock components (menus, labels, editors, alert windows) speak in the lettering face too.
    // Every instance installs the same face, so a second look and feel leaves the framework's
    // typeface cache as it is.
    setDefaultSansSerifTypeface (lettering);
    applyColours();
}

LookAndFeel::~LookAndFeel()
{
    // The process-wide default is dropped only while it is still this one: another editor's
    // look and feel that has taken over since keeps its place.
    auto& desktop = juce::Desktop::getInstance();
    if (&desktop.getDefaultLookAndFeel() == this)
        desktop.setDefaultLookAndFeel (nullptr);
}

//==============================================================================
juce::Typeface::Ptr LookAndFeel::letteringTypeface()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
        BinaryData::SairaCondensedSemiBold_ttf, (size_t) BinaryData::SairaCondensedSemiBold_ttfSize);
    return face;
}

juce::Font LookAndFeel::font (float height)
{
    return juce::Font (letteringTypeface())
        .withHeight (juce::jmax (14.0f, height))
        .withExtraKerningFactor (0.06f);
}

juce::Font LookAndFeel::heading (float height)
{
    if (! currentPalette().heading)
        return font (height < 16.0f ? 1.3f * height : height);

    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
        BinaryData::SyncopateBold_ttf, (size_t) BinaryData::SyncopateBold_ttfSize);

    // The heading face is wide: it is set at 72 % of the height asked for, never below 8.658.
    return juce::Font (face)
        .withHeight (juce::jmax (8.658009f, 0.72f * height))
        .withExtraKerningFactor (0.2f);
}

juce::Font LookAndFeel::data (float height)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), "Regular", juce::jmax (10.0f, height))
        .withExtraKerningFactor (0.04f);
}

juce::TextLayout LookAndFeel::tooltipLayout (const juce::String& text, float maximumWidth)
{
    juce::AttributedString s;
    s.append (text, font (13.5f), currentPalette().text);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, maximumWidth);
    return layout;
}

//==============================================================================
void LookAndFeel::applyColours()
{
    const auto& p = currentPalette();

    setColour (juce::ResizableWindow::backgroundColourId, p.c0);
    setColour (juce::PopupMenu::backgroundColourId, p.c3);
    setColour (juce::PopupMenu::textColourId, p.text);
    setColour (juce::PopupMenu::headerTextColourId, p.header);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, p.text.withAlpha ((juce::uint8) 0xD9));
    setColour (juce::PopupMenu::highlightedTextColourId, p.c3);
    setColour (juce::TooltipWindow::backgroundColourId, p.c3);
    setColour (juce::TooltipWindow::textColourId, p.text);
    setColour (juce::AlertWindow::backgroundColourId, p.c1);
    setColour (juce::AlertWindow::textColourId, p.c8);
    setColour (juce::TextEditor::backgroundColourId, p.c3);
    setColour (juce::TextEditor::textColourId, p.text);
    setColour (juce::TextEditor::outlineColourId, p.c6);
    setColour (juce::TextEditor::focusedOutlineColourId, p.text);
    setColour (juce::TextButton::buttonColourId, p.c4);
    setColour (juce::ComboBox::textColourId, p.text);
    setColour (juce::TextButton::textColourOffId, p.c8);
    setColour (juce::BubbleComponent::backgroundColourId, p.c3);
    setColour (juce::BubbleComponent::outlineColourId, p.c2);
    // Scroll bars (the history list) take the thumb ink of the sliders, not the framework's blue.
    setColour (juce::ScrollBar::thumbColourId, p.c8.withAlpha ((juce::uint8) 0xD9));
}

} // namespace varo::orvata
