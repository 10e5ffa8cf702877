#pragma once

// The one place for what this build's JUCE (7.0.5) lacks of the font calls the look and the views
// use: `juce::FontOptions` (the subset used here, turned into a `juce::Font` where one is needed)
// and measuring a line of text. With JUCE 8 the framework's own FontOptions is used instead.

#include <juce_graphics/juce_graphics.h>

#if JUCE_MAJOR_VERSION < 8

namespace juce
{

/** A font described by its options, converted to a Font where one is wanted (`Font (options)`,
    `g.setFont (options)`). Without a name it is the default sans-serif face. */
class FontOptions
{
public:
    FontOptions() = default;
    explicit FontOptions (float fontHeight) : height (fontHeight) {}
    FontOptions (float fontHeight, int styleFlags) : height (fontHeight), flags (styleFlags) {}
    FontOptions (const String& typefaceName, float fontHeight, int styleFlags)
        : name (typefaceName), height (fontHeight), flags (styleFlags) {}
    FontOptions (const String& typefaceName, const String& typefaceStyle, float fontHeight)
        : name (typefaceName), style (typefaceStyle), height (fontHeight) {}
    explicit FontOptions (Typeface::Ptr face) : typeface (std::move (face)) {}

    FontOptions withName (const String& x) const            { auto o = *this; o.name = x; o.typeface = nullptr; return o; }
    FontOptions withStyle (const String& x) const           { auto o = *this; o.style = x; o.typeface = nullptr; return o; }
    FontOptions withTypeface (Typeface::Ptr x) const        { auto o = *this; o.typeface = std::move (x); return o; }
    FontOptions withHeight (float x) const                  { auto o = *this; o.height = x; return o; }
    FontOptions withKerningFactor (float x) const           { auto o = *this; o.kerning = x; return o; }
    FontOptions withHorizontalScale (float x) const         { auto o = *this; o.horizontalScale = x; return o; }
    FontOptions withUnderline (bool x = true) const         { auto o = *this; o.underline = x; return o; }

    String getName() const                  { return name; }
    String getStyle() const                 { return style; }
    Typeface::Ptr getTypeface() const       { return typeface; }
    float getHeight() const noexcept        { return height; }
    float getKerningFactor() const noexcept { return kerning; }
    float getHorizontalScale() const noexcept { return horizontalScale; }
    bool getUnderline() const noexcept      { return underline; }

    operator Font() const
    {
        Font f = typeface != nullptr ? Font (typeface)
               : name.isEmpty()      ? Font (height, flags)
               : style.isEmpty()     ? Font (name, height, flags)
                                     : Font (name, style, height);

        f.setHeight (height);
        f.setExtraKerningFactor (kerning);
        f.setHorizontalScale (horizontalScale);

        if (underline)
            f.setUnderline (true);

        return f;
    }

private:
    String name, style;
    Typeface::Ptr typeface;
    float height = 14.0f;
    int flags = Font::plain;
    float kerning = 0.0f;
    float horizontalScale = 1.0f;
    bool underline = false;
};

} // namespace juce

#endif

namespace varo::compat
{

/** The bounds of one line of text set at (0, 0) on its baseline, its spaces included. */
inline juce::Rectangle<float> getStringBounds (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true);
}

/** The width of one line of text, its spaces included. */
inline float getStringWidth (const juce::Font& font, const juce::String& text)
{
    return getStringBounds (font, text).getWidth();
}

} // namespace varo::compat
