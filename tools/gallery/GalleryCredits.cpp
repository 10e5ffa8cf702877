// The credits page over an editor-sized window: as its lines fade in, in the middle of the
// fade, and all in; and on a short window that scrolls, scrolled to its end.

#include "Gallery.h"

#include "look/thanks/Page.h"

namespace varo::gallery
{
namespace
{

std::function<void (juce::Graphics&, const Shot&)> credits (int w, int h, float seconds, bool toTheEnd)
{
    return [=] (juce::Graphics& g, const Shot&)
    {
        thanks::Page page ("VARO ORVATA");
        page.setSize (w, h);
        page.elapsed = seconds;
        if (toTheEnd)
            page.scroll = juce::jmax (0.0f, page.contentHeight - page.visibleHeight());
        paintComponent (g, page, {});
    };
}

const Family family ("credits", []
{
    return std::vector<Page> {
        { "start", 1200, 1000, credits (1200, 1000, 0.45f, false), false },
        { "middle", 1200, 1000, credits (1200, 1000, 1.1f, false), false },
        { "end", 1200, 1000, credits (1200, 1000, 4.0f, false), false },
        { "scrolled", 960, 560, credits (960, 560, 4.0f, true), false },
    };
});

} // namespace
} // namespace varo::gallery
