/*
 * Gathers families of pages and paints them into PNG files. Family constructors append to one
 * shared list during static initialisation; run() later walks that list, calls each family's page
 * function, applies the filters and hands every remaining skin and scale combination to shoot().
 * The skin, the followed box and the running look and feel are process-wide state that the
 * painting reads, so pictures are made strictly one after another. look() works only between the
 * start and end of run(), which owns the object behind it.
 */
#include "Gallery.h"

#include "look/MarkedText.h"
#include "look/Skins.h"

#include <iostream>

namespace varo::gallery
{

namespace
{

/** The look and feel of the run in progress. */
orvata::LookAndFeel*& runningLook()
{
    static orvata::LookAndFeel* current = nullptr;
    return current;
}

struct Registered
{
    juce::String family;
    // Called by run() after the look and feel is installed, not at registration, so pages are not
    // built during static initialisation.
    std::function<std::vector<Page>()> pages;
};

std::vector<Registered>& families()
{
    // Local to the function so that it exists at first use: Family objects in other source files
    // register in an order the language does not fix.
    static std::vector<Registered> all;
    return all;
}

constexpr float kScales[] = { 1.0f, 1.75f };

juce::String scaleName (float scale)
{
    return juce::String (juce::roundToInt (scale * 100.0f));
}

bool wanted (const juce::StringArray& filters, const juce::String& family, const juce::String& page)
{
    // A page name alone matches nothing; it needs its family in front. The comparison is
    // case-sensitive.
    return filters.isEmpty() || filters.contains (family) || filters.contains (family + "/" + page);
}

/** Paints one picture of a page and writes it; false when the file could not be written. */
bool shoot (const Page& page, const Shot& shot, const juce::File& file)
{
    if (shot.skin >= 0)
    {
        orvata::currentSkin() = shot.skin;
        orvata::followedBox() = nullptr;
    }
    // Has to follow the skin change above, or the colours would still be those of the picture
    // before.
    look().applyColours();

    // A 620 by 330 page at 1.75 becomes 1085 by 578 pixels. The lower bound of 1 below keeps the
    // image valid for a page without size.
    const auto w = juce::roundToInt ((float) page.width * shot.scale);
    const auto h = juce::roundToInt ((float) page.height * shot.scale);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);

    {
        // The context ends with this block, so drawing is finished before the image is encoded.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (shot.scale));
        g.fillAll (orvata::currentPalette().c0);
        page.paint (g, shot);
    }

    // A page that lends a look puts it back before the next picture.
    orvata::followedBox() = nullptr;

    if (! file.getParentDirectory().createDirectory())
        return false;

    // JUCE's file stream appends to an existing file, so without this a second run would put the
    // new PNG behind the old bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // Writes are buffered, so an error such as a full disk may show only after the flush; the
    // status is read last.
    return out.openedOk() && png.writeImageToStream (image, out) && (out.flush(), out.getStatus().wasOk());
}

} // namespace

Family::Family (const char* name, std::function<std::vector<Page>()> pages)
{
    families().push_back ({ name, std::move (pages) });
}

orvata::LookAndFeel& look()
{
    jassert (runningLook() != nullptr);   // only while run() paints
    return *runningLook();
}

void paintComponent (juce::Graphics& g, juce::Component& component, juce::Point<int> at)
{
    // Restores the origin on return, so one component's offset does not add to the next.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (at);
    component.paintEntireComponent (g, false);
}

void paintButton (juce::Graphics& g, juce::TextButton& button, juce::Point<int> at, bool highlighted)
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (at);
    g.reduceClipRegion (button.getLocalBounds());
    look().drawButtonBackground (g, button, {}, highlighted, false);
    look().drawButtonText (g, button, highlighted, false);
}

void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification)
{
    const auto& p = orvata::currentPalette();
    g.setColour (p.c8.withAlpha ((juce::uint8) 0xB0));
    g.setFont (orvata::LookAndFeel::data (10.0f));
    orvata::drawMarkedText (g, text, area.toFloat(), justification, true);
}

int run (const juce::File& folder, const juce::StringArray& filters)
{
    // The default look and feel of every component the pages paint, as in the editor.
    orvata::LookAndFeel own;
    juce::Desktop::getInstance().setDefaultLookAndFeel (&own);
    runningLook() = &own;

    // A copy, not a reference, since shoot() overwrites the skin for each per-skin picture.
    const auto savedSkin = orvata::currentSkin();
    int written = 0;
    bool failed = false;

    for (const auto& family : families())
    {
        for (const auto& page : family.pages())
        {
            if (! wanted (filters, family.family, page.name))
                continue;

            for (const auto scale : kScales)
            {
                // Exact comparison is sound here because the scales come straight from the
                // literals in kScales.
                if (! page.perScale && scale != 1.0f)
                    continue;

                const auto skins = page.perSkin ? orvata::kNumSkins : 1;

                for (int s = 0; s < skins; ++s)
                {
                    const Shot shot { page.perSkin ? s : -1, scale };
                    const auto stem = page.perSkin ? page.name + "-" + orvata::skinName (static_cast<orvata::Skin> (s)).toLowerCase()
                                                   : page.name;
                    const auto file = folder.getChildFile (family.family).getChildFile (stem + "-" + scaleName (scale) + ".png");

                    if (shoot (page, shot, file))
                    {
                        ++written;
                    }
                    else
                    {
                        // A failed file does not stop the run; the remaining pictures are still
                        // painted.
                        std::cerr << "gallery: could not write " << file.getFullPathName() << "\n";
                        failed = true;
                    }
                }
            }
        }
    }

    orvata::currentSkin() = savedSkin;
    runningLook() = nullptr;

    if (written == 0)
        std::cerr << "gallery: no page matches " << filters.joinIntoString (" ") << "\n";

    // One failure turns the result into -1 even though the other pictures stay on disk.
    return failed || written == 0 ? -1 : written;
}

} // namespace varo::gallery
