/*
 * Lays the credits out as a flat list of positioned items and paints them with a staggered fade-in
 * under a drifting light. showOver attaches and sizes the page and restarts its clock; resized
 * looks for a text size by calling build, which turns the entries into items. An item's y ignores
 * scrolling, so painting and hit testing both subtract scroll from it and must stay in step. Ticks
 * come from an outside ticker if one is set, otherwise from the component's own timer.
 */
#include "look/thanks/Page.h"

#include "look/FontCompat.h"
#include "look/Mark.h"
#include "look/thanks/Entries.h"

#include <cmath>

namespace varo::thanks
{
namespace
{

using juce::Colour;

const Colour kBright { 0xFFDCD8CC };   // headings, names, the title's ink
const Colour kQuiet { 0xFF8A877E };    // body text, the title's hand and maker
const Colour kDim { 0xFF56544E };      // labels, their rules, the footer
const Colour kAccent { 0xFF3FD8F0 };   // the title's highlighted letter

// Bounds for the size F given to build; the spacing scales with F / 17, down to about 0.65 at the
// smallest.
constexpr float kLargestSize = 17.0f;
constexpr float kSmallestSize = 11.0f;

// Clamping comes first because fade values run outside 0 to 1 and would wrap in a byte; 0.75 gives
// 191.
juce::uint8 alphaByte (float alpha)
{
    return (juce::uint8) juce::roundToInt (255.0f * juce::jlimit (0.0f, 1.0f, alpha));
}

/** The width of a line of text; the row break and the row layout both measure with this, so
    a row that was found to fit is laid out at the same width. */
float widthOf (const juce::Font& font, const juce::String& text)
{
    return compat::getStringWidth (font, text);
}

} // namespace

Page::Page (const juce::String& name)
    : productName (name)
{
    setWantsKeyboardFocus (true);
    // Being opaque, the page must cover its whole area in paint, which the first background fill
    // does.
    setOpaque (true);
}

Page::~Page()
{
    stopTimer();
}

//==============================================================================
void Page::showOver (juce::Component& content)
{
    // Hiding the page before it changes parent keeps it from showing at its old bounds; a repeated
    // call with the same parent skips this.
    if (getParentComponent() != &content)
    {
        setVisible (false);
        content.addChildComponent (this);
    }

    // A handler that is already set is kept; this default only hides the page.
    if (! onClose)
        onClose = [this]
        {
            stopTicks();
            setVisible (false);
        };

    // A change of size runs resized and so a new layout, while an unchanged size keeps the present
    // items. Scroll and clock are reset afterwards, so each showing starts at the top with the
    // fade.
    setBounds (0, 0, content.getWidth(), content.getHeight());
    setVisible (true);
    scroll = 0.0f;
    elapsed = 0.0f;
    startTicks (33);
    // Passing true also asks for keyboard focus, which the closing and scrolling keys depend on.
    toFront (true);
}

// Kerning is a share of the font height: 0.5 at size 12 spreads the letters by 6 pixels.
juce::Font Page::engraved (float size, float kerning)
{
    return juce::Font (juce::FontOptions (size)).withExtraKerningFactor (kerning);
}

// The interval is read and the ticks are stopped while ticker still names the old source; the new
// source then resumes at the same rate. Null goes back to the component's own timer.
void Page::setTicker (Ticker* newTicker)
{
    const int running = tickInterval();
    stopTicks();
    ticker = newTicker;

    if (running > 0)
        startTicks (running);
}

void Page::startTicks (int intervalMs)
{
    if (ticker != nullptr)
        ticker->start (intervalMs);
    else
        startTimer (intervalMs);
}

void Page::stopTicks()
{
    if (ticker != nullptr)
        ticker->stop();
    else
        stopTimer();
}

// Zero means stopped for the component's own timer, and setTicker restarts only on a value above
// zero.
int Page::tickInterval() const
{
    return ticker != nullptr ? ticker->interval() : getTimerInterval();
}

// Time advances by the nominal interval, not by a measured one, so late ticks slow the animation
// instead of making it jump. After the change to 66 ms the interval test fails, so the ticks are
// not restarted on every call.
void Page::timerCallback()
{
    const int interval = tickInterval();
    elapsed += (float) interval / 1000.0f;
    repaint();

    // Once everything has faded in, half the frame rate is enough for the drifting light.
    if (elapsed > 3.0f && interval > 0 && interval <= 59)
        startTicks (66);
}

//==============================================================================
void Page::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // Without an area there is nothing to fit, so the previous layout stays.
    if (W <= 0.0f || H <= 0.0f)
        return;

    const float visible = H - kFooterHeight;

    // The text shrinks in half steps until it fits, but no further than the smallest size.
    float size = kLargestSize;
    build (size);
    // Row breaks depend on the text size, so each step rebuilds all items, at most 13 builds from
    // 17 down to 11. Text that is still too tall at 11 is left to scrolling.
    while (size > kSmallestSize && contentHeight > visible)
    {
        size -= 0.5f;
        build (size);
    }

    // Spare height is split evenly: content 100 pixels too short moves down by 50. contentHeight
    // itself stays as it was.
    if (contentHeight < visible)
        for (auto& item : items)
            item.y += (visible - contentHeight) / 2.0f;

    // The new layout may be shorter, so the old position is clamped again.
    scrollTo (scroll);
}

// Rebuilds items from nothing for font size F. The running y and order are shared by add and
// flush, so the order of calls sets both the position on the page and the turn in the fade.
void Page::build (float F)
{
    const float W = (float) getWidth();
    // A page narrower than its margins gets a column of no width rather than a negative one.
    const float cw = juce::jmax (0.0f, juce::jmin (1100.0f, W - 80.0f));
    const float lx = (W - cw) / 2.0f;
    const float s = F / kLargestSize;
    const float gap = 30.0f * s;
    const float rowHeight = 1.75f * F;
    const auto nameFont = engraved (F, 0.1f);

    items.clear();
    laidOutSize = F;
    float y = 34.0f * s;
    float order = 0.0f;

    // Appends one item centred on the page and moves y below it. A width of zero, or one wider
    // than the column, means the full column: in a 350 pixel column a request for 600 becomes 350.
    const auto add = [&] (const juce::String& text, const juce::Font& font, float h, Style style, float w)
    {
        const float width = w > 0.0f && w <= cw ? w : cw;
        items.push_back ({ text, font, (W - width) / 2.0f, y, width, h, style, order++, {} });
        y += h;
    };

    // Names wait here until their row is complete, because centring needs the total width. flush
    // empties the row but not rowWidth, so callers that go on reset it themselves.
    struct Pending { juce::String text, note; };
    std::vector<Pending> row;
    float rowWidth = 0.0f;

    // A row of names, centred in the column with a gap between names.
    const auto flush = [&]
    {
        // An empty row must not move y, which lets the cases below call flush unconditionally.
        if (row.empty())
            return;

        float total = 0.0f;
        for (const auto& n : row)
            total += widthOf (nameFont, n.text);

        // Three names of 100 with gaps of 30 take 360, so in a column of 1100 they start 370 from
        // its left edge. The row is not empty here, so size() - 1 cannot wrap.
        float x = lx + (cw - (total + (float) (row.size() - 1) * gap)) / 2.0f;
        for (const auto& n : row)
        {
            const float w = widthOf (nameFont, n.text);
            // The box reaches 2 pixels past the text on both sides, while x advances by the bare
            // width so the gaps stay exact.
            items.push_back ({ n.text, nameFont, x - 2.0f, y, w + 4.0f, rowHeight, Style::name, order++, n.note });
            x += w + gap;
        }

        y += rowHeight;
        row.clear();
    };

    // The text is empty because paintTitle draws the product name itself.
    add ({}, engraved (12.0f, 0.0f), 76.0f * s, Style::title, juce::jmin (620.0f * s, cw));
    y += 18.0f * s;
    add ("THANK YOU", engraved (12.0f, 0.5f), 18.0f, Style::label, 0.0f);
    add (productName + " exists because of these people.", engraved (11.5f, 0.05f), 18.0f, Style::text, 0.0f);
    y += 22.0f * s;

    for (const auto& entry : entries)
    {
        // The entries hold UTF-8, which juce::String must be told explicitly.
        const auto text = juce::String (juce::CharPointer_UTF8 (entry.text));
        const auto note = juce::String (juce::CharPointer_UTF8 (entry.note));

        switch (entry.kind)
        {
            case Entry::name:
            {
                // Measured in capitals, since that is the form drawn.
                const auto upper = text.toUpperCase();
                const float tw = widthOf (nameFont, upper);

                // With 1000 used and a gap of 30, a name of 70 just fits a column of 1100 and one
                // of 80 starts a new row. A name wider than the column still gets a row, as an
                // empty row is never broken.
                if (! row.empty() && cw < rowWidth + gap + tw)
                {
                    flush();
                    rowWidth = 0.0f;
                }

                // This must come before push_back: the first name in a row adds no gap.
                rowWidth += tw + (row.empty() ? 0.0f : gap);
                row.push_back ({ upper, note });
                break;
            }

            case Entry::label:
                // Pending names belong above the label, so they are placed before y moves on.
                flush();
                y += 18.0f * s;
                add (text, engraved (10.5f, 0.6f), 20.0f, Style::label, 0.0f);
                y += 8.0f * s;
                rowWidth = 0.0f;
                break;

            case Entry::dedication:
                flush();
                add (text.toUpperCase(), engraved (2.1f * F, 0.22f), 2.6f * F, Style::heading, 0.0f);
                // A note of 91 characters or more gets a box tall enough for a second line.
                add (note, engraved (13.0f, 0.0f), note.length() < 91 ? 20.0f : 38.0f, Style::text, 600.0f);
                rowWidth = 0.0f;
                break;

            // Any kind without a case of its own is laid out this way too.
            default:   // the closing
                flush();
                y += 34.0f * s;
                add (text.toUpperCase(), engraved (1.15f * F, 0.16f), 1.9f * F, Style::heading, 0.0f);
                add (note, engraved (13.0f, 0.0f), 20.0f, Style::text, 600.0f);
                rowWidth = 0.0f;
                break;
        }
    }

    // Places names still waiting after the last entry, which would otherwise be lost.
    flush();
    contentHeight = y + 24.0f * s;
}

//==============================================================================
float Page::maxScroll() const noexcept
{
    // Never negative, so scrollTo has a valid range even when everything fits.
    return juce::jmax (0.0f, contentHeight - visibleHeight());
}

// Clamps but does not repaint; the wheel and key handlers do that themselves.
void Page::scrollTo (float position)
{
    scroll = juce::jlimit (0.0f, maxScroll(), position);
}

void Page::close()
{
    // Stopping here means a replaced onClose need not stop the ticks.
    stopTicks();

    if (onClose)
        onClose();
}

// hover is an index into items, or -1 for none. The scan does not stop at a hit, so the later of
// two overlapping names wins, and only a change causes a repaint.
void Page::mouseMove (const juce::MouseEvent& e)
{
    int found = -1;
    for (int i = 0; i < (int) items.size(); ++i)
    {
        const auto& item = items[(size_t) i];
        if (item.style == Style::name && juce::Rectangle<float> (item.x, item.y - scroll, item.w, item.h).contains (e.position))
            found = i;
    }

    if (found != hover)
    {
        hover = found;
        repaint();
    }
}

void Page::mouseExit (const juce::MouseEvent&)
{
    if (hover >= 0)
    {
        hover = -1;
        repaint();
    }
}

void Page::mouseUp (const juce::MouseEvent&)
{
    close();
}

void Page::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Turning the wheel up gives a positive delta and moves towards the top: 0.5 scrolls back by
    // 80 pixels.
    scrollTo (scroll - 160.0f * wheel.deltaY);
    repaint();
}

bool Page::keyPressed (const juce::KeyPress& key)
{
    // Returning false, here and for keys not handled below, lets JUCE offer the key elsewhere.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;

    const int code = key.getKeyCode();

    if (code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey || code == juce::KeyPress::spaceKey)
    {
        close();
        return true;
    }

    float step = 0.0f;
    if (code == juce::KeyPress::upKey)              step = -120.0f;
    else if (code == juce::KeyPress::downKey)       step = 120.0f;
    else if (code == juce::KeyPress::pageUpKey)     step = -500.0f;
    else if (code == juce::KeyPress::pageDownKey)   step = 500.0f;
    else                                            return false;

    scrollTo (scroll + step);
    repaint();
    return true;
}

//==============================================================================
void Page::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const float t = elapsed;

    g.setGradientFill (juce::ColourGradient (Colour (0xFF161615), 0.0f, 0.0f, Colour (0xFF0C0C0B), 0.0f, H, false));
    g.fillAll();

    // A soft light drifting slowly from side to side.
    const float light = (0.5f + 0.42f * std::sin (0.07f * t)) * W;
    // The centre swings between 0.08 and 0.92 of the width, taking about 90 seconds for a full
    // cycle. The text brightness below follows the same position.
    g.setGradientFill (juce::ColourGradient (Colour (0x12FFF4DC), light, 0.35f * H,
                                             Colour (0x00FFF4DC), light + 0.55f * W, 0.35f * H, true));
    g.fillAll();

    // Three engraved lines down the page: a dark groove with a faint highlight beside it.
    for (const float share : { 0.25f, 0.5f, 0.75f })
    {
        // Rounding keeps the groove and its highlight on whole pixels, side by side.
        const float x = (float) juce::roundToInt (share * W);
        g.setColour (Colour (0x59000000));
        g.fillRect (x, 0.0f, 1.0f, H);
        g.setColour (Colour (0x06FFFFFF));
        g.fillRect (x + 1.0f, 0.0f, 1.0f, H);
    }

    for (int i = 0; i < (int) items.size(); ++i)
    {
        const auto& item = items[(size_t) i];
        const float top = item.y - scroll;
        // Each line fades in over 0.6 s, one after another.
        const float a = juce::jlimit (0.0f, 1.0f, (t - 0.25f - 0.018f * item.order) / 0.6f);

        // Skips items outside the view or not yet begun. Order 50, for example, starts at 1.15 s
        // and is full at 1.75 s.
        if (top + item.h < 0.0f || top > H || a <= 0.0f)
            continue;

        if (item.style == Style::title)
        {
            paintTitle (g, item, top, a);
            continue;
        }

        const auto base = item.style == Style::heading || item.style == Style::name ? kBright
                        : item.style == Style::text ? kQuiet : kDim;
        const float centre = item.x + item.w / 2.0f;
        // Runs from 0.86 far from the light to 1.06 right under it; half of W / 2 away gives 0.96.
        // A hovered name ignores the light.
        const float brightness = item.style == Style::name && i == hover
                               ? 1.25f
                               : 0.86f + 0.2f * (1.0f - juce::jmin (1.0f, std::abs (centre - light) / (W / 2.0f)));

        g.setFont (item.font);
        // dy is added after rounding, so the three copies lie exactly one pixel apart.
        const auto drawAt = [&] (int dy, Colour c)
        {
            g.setColour (c);
            g.drawFittedText (item.text, juce::roundToInt (item.x), juce::roundToInt (top) + dy, juce::roundToInt (item.w),
                              juce::roundToInt (item.h), juce::Justification::centred, 3, 0.9f);
        };

        // Engraved: a dark edge above, a faint light one below, the text between.
        drawAt (-1, juce::Colours::black.withAlpha (alphaByte (0.75f * a)));
        drawAt (1, juce::Colours::white.withAlpha (alphaByte (0.05f * a)));
        // Drawn last to cover the inner parts of both edges.
        drawAt (0, base.withMultipliedBrightness (brightness).withAlpha (alphaByte (a)));

        if (item.style == Style::label)
        {
            const float tw = widthOf (item.font, item.text);
            g.setColour (kDim.withAlpha (alphaByte (0.6f * a)));
            // Each rule is 56 long and ends 18 from the text, hence the 74 on the left.
            g.fillRect (centre - tw / 2.0f - 74.0f, top + item.h / 2.0f, 56.0f, 1.0f);
            g.fillRect (centre + tw / 2.0f + 18.0f, top + item.h / 2.0f, 56.0f, 1.0f);
        }
    }

    g.setFont (juce::Font (juce::FontOptions (10.0f)));
    // The footer starts to appear at 1.5 s and stops at 80 % by 2.3 s.
    g.setColour (kDim.withAlpha (alphaByte (juce::jlimit (0.0f, 0.8f, t - 1.5f))));
    g.drawText (footerText(),
                juce::Rectangle<float> (0.0f, H - 24.0f, W, 16.0f), juce::Justification::centred, true);

    // hover may outlast a rebuild of items, so its range is checked before use. Coming last, the
    // note band covers the items and ends just above the footer text.
    if (hover >= 0 && hover < (int) items.size() && items[(size_t) hover].note.isNotEmpty())
    {
        g.setColour (Colour (0xE0121110));
        g.fillRect (0.0f, H - 62.0f, W, 34.0f);
        g.setFont (engraved (13.0f, 0.0f));
        g.setColour (kQuiet);
        g.drawFittedText (items[(size_t) hover].note, 24, juce::roundToInt (H - 60.0f), juce::jmax (0, getWidth() - 48), 30,
                          juce::Justification::centred, 2, 0.9f);
    }
}

// Splits off the prefix in any letter case and puts it back in capitals, so "Varo Kick" becomes
// "VARO Kick" with its last letter highlighted.
Page::Title Page::titleOf (const juce::String& name)
{
    // "VARO" alone draws its O in the accent colour and asks for the hand stroke, which it
    // cannot show: the word has no E.
    const auto rest = name.startsWithIgnoreCase ("VARO ") ? name.substring (5).trim() : juce::String();

    // A name without the prefix also leaves rest empty and is shown as the bare word.
    if (rest.isEmpty() || rest == "VARO")
        return { "VARO", 3, true };

    const auto word = "VARO " + rest;
    return { word, (int) mark::codePoints (word).size() - 1, false };
}

juce::String Page::footerText() const
{
    // The same comparison makes maxScroll positive, so the hint appears just when the page can
    // move.
    return contentHeight > visibleHeight() ? "SCROLL = MOVE   CLICK OR ESC = CLOSE" : "CLICK OR ESC = CLOSE";
}

// Everything is measured in units of u and placed from x0 and the baseline y0. top already has the
// scroll taken off, so item.y must not be used here.
void Page::paintTitle (juce::Graphics& g, const Item& item, float top, float a) const
{
    const auto ink = kBright.withAlpha (a);
    const auto accent = kAccent.withAlpha (a);
    const auto quiet = kQuiet.withAlpha (a);

    const auto title = titleOf (productName);
    const auto& word = title.word;

    // The word starts 134 units in, after the symbol, and 10 more remain to its right.
    const float units = mark::wordUnits (word) + 144.0f;
    // The tighter of height and width decides: a 76 by 620 box gives about 0.69 until the title is
    // wider than some 897 units.
    const float u = juce::jmin (item.h / 110.0f, item.w / units);
    const float x0 = item.x + item.w / 2.0f - units * u / 2.0f;
    const float y0 = top + item.h / 2.0f + 9.0f * u;
    const float wordStart = x0 + 134.0f * u;

    mark::symbol (g, { x0, y0 - 61.488f * u, 112.0f * u, 112.0f * u }, { ink, accent }, { quiet });
    mark::word (g, word, wordStart, y0, 48.0f * u, { ink, accent }, { quiet }, false, { title.highlighted }, title.hand);

    // The baseline rule: four dashes growing stronger, a line to the word, a heavier line under
    // it, and the highlighted letter underlined in the accent colour.
    const float thin = juce::jmax (1.792f * u, 1.0f);
    // Both rules keep at least one pixel, so a small title does not lose them.
    const float heavy = juce::jmax (2.2f * u, 1.0f);
    const struct { float from, to, alpha; } dashes[] = { { 0.0f, 1.12f, 0.3f }, { 3.36f, 5.04f, 0.5f },
                                                         { 7.28f, 10.08f, 0.75f }, { 12.32f, 16.8f, 1.0f } };
    for (const auto& d : dashes)
    {
        g.setColour (ink.withMultipliedAlpha (d.alpha));
        g.drawLine (x0 + d.from * u, y0, x0 + d.to * u, y0, thin);
    }

    g.setColour (ink);
    // Picks up where the last dash ends, at 16.8 units.
    g.drawLine (x0 + 16.8f * u, y0, wordStart - 4.0f * u, y0, thin);
    g.drawLine (wordStart, y0, x0 + (units - 3.0f) * u, y0, heavy);

    const auto span = mark::letterSpan (word, title.highlighted);
    // Drawn after the heavy rule because it recolours a part of it; an empty span leaves the rule
    // plain.
    if (span.getLength() > 0.0f)
    {
        g.setColour (accent);
        g.drawLine (wordStart + span.getStart() * u, y0, wordStart + span.getEnd() * u, y0, heavy);
    }

    // The maker's name, small, closing flush with the end of the product's word.
    const float z = 80.0f * u / 11.0f;
    const juce::String maker ("KESTRUN");
    // Word units are for size 48, so z / 48 turns them into pixels at this size. Subtracting that
    // width from the word's end aligns the right edges.
    mark::word (g, maker, wordStart + mark::wordUnits (word) * u - mark::wordUnits (maker) * z / 48.0f,
                y0 + 16.0f * u + z + z / 12.0f, z, { quiet, quiet }, { quiet }, false, {}, false);
}

} // namespace varo::thanks
