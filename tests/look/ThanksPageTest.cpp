#include "Painting.h"

#include "look/thanks/Entries.h"
#include "look/thanks/NameSpot.h"
#include "look/thanks/Page.h"
#include "views/ViewHarness.h"

#include <map>

namespace varo::thanks
{
namespace
{

/** A ticker the test advances by hand: no real time passes. */
struct ManualTicker : Ticker
{
    int running = 0;
    int starts = 0;

    void start (int ms) override { running = ms; ++starts; }
    void stop() override { running = 0; }
    int interval() const override { return running; }

    /** Ticks the page until `seconds` of its frames have gone by or it stops. */
    void advance (Page& page, float seconds)
    {
        for (float t = 0.0f; running > 0 && t < seconds - 1.0e-4f; t += (float) running / 1000.0f)
            page.timerCallback();
    }
};

/** The page over a content component of the given size, shown, on our look and feel (the page's
    fonts name the default face, which is the lettering face only while it is the default). */
class ThanksPageTest : public ::testing::Test
{
protected:
    orvata::LookAndFeel look;
    juce::Component content;
    ManualTicker ticker;
    Page page { "VARO ORVATA" };

    void SetUp() override
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel (&look);
        page.setTicker (&ticker);
    }

    void TearDown() override
    {
        // The ticker outlives the page (members go in reverse order), so it stays set.
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    }

    void show (int w, int h)
    {
        content.setSize (w, h);
        page.showOver (content);
    }

    std::vector<const Page::Item*> itemsOf (Page::Style style) const
    {
        std::vector<const Page::Item*> found;
        for (const auto& item : page.items)
            if (item.style == style)
                found.push_back (&item);
        return found;
    }

    /** The brightest red channel of the page's pixels in an item's rectangle. */
    int brightestIn (const Page::Item& item)
    {
        const auto image = varo::test::Picture::of (page).image;
        const auto area = juce::Rectangle<float> (item.x, item.y - page.scroll, item.w, item.h).getSmallestIntegerContainer()
                              .getIntersection (image.getBounds());
        int best = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                best = juce::jmax (best, (int) image.getPixelAt (x, y).getRed());
        return best;
    }
};

TEST (ThanksEntriesTest, TheTableHoldsADedicationFourGroupsAndAClosing)
{
    EXPECT_EQ (entries[0].kind, Entry::dedication);
    EXPECT_GT (juce::String (juce::CharPointer_UTF8 (entries[0].note)).length(), 90);
    EXPECT_EQ (entries[kNumEntries - 1].kind, Entry::closing);
    EXPECT_LT (juce::String (juce::CharPointer_UTF8 (entries[kNumEntries - 1].note)).length(), 91);

    std::vector<std::pair<juce::String, int>> groups;
    for (int i = 1; i < kNumEntries - 1; ++i)
    {
        const auto& e = entries[i];
        ASSERT_TRUE (e.kind == Entry::label || e.kind == Entry::name) << i;
        EXPECT_STREQ (e.note, "") << i;
        EXPECT_STRNE (e.text, "") << i;

        if (e.kind == Entry::label)
            groups.push_back ({ e.text, 0 });
        else
            ++groups.back().second;
    }

    const std::vector<std::pair<juce::String, int>> expected { { "FAMILY", 32 }, { "FRIENDS", 22 }, { "COMMUNITY", 3 }, { "INSPIRATION", 21 } };
    EXPECT_EQ (groups, expected);
}

TEST_F (ThanksPageTest, TheTextIsSetInTheLetteringFace)
{
    const auto f = Page::engraved (12.0f, 0.5f);
    EXPECT_EQ (f.getTypefacePtr(), orvata::LookAndFeel::letteringTypeface());
    EXPECT_FLOAT_EQ (f.getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (f.getExtraKerningFactor(), 0.5f);
}

TEST_F (ThanksPageTest, ALargePageFitsTheTextAtTheLargestSizeThatFitsAndCentresIt)
{
    show (1400, 1100);
    const float V = page.visibleHeight();

    ASSERT_EQ (page.items.size(), 89u);   // title, two lines, 2 of the dedication, 4 labels, 78 names, 2 closing
    for (size_t i = 0; i < page.items.size(); ++i)
        EXPECT_FLOAT_EQ (page.items[i].order, (float) i);

    const float F = page.baseSize();
    EXPECT_LE (page.contentHeight, V);
    EXPECT_LE (F, 17.0f);
    if (F < 17.0f)
    {
        Page wider ("VARO ORVATA");
        wider.setSize (page.getWidth(), page.getHeight());
        wider.build (F + 0.5f);
        EXPECT_GT (wider.contentHeight, V);   // half a step larger would not fit
    }

    // Centred vertically: the title starts (V - content) / 2 below its place at the top.
    const float s = F / 17.0f;
    EXPECT_NEAR (page.items[0].y, 34.0f * s + (V - page.contentHeight) / 2.0f, 0.01f);
    EXPECT_EQ (page.items[0].style, Page::Style::title);
    EXPECT_FLOAT_EQ (page.items[0].w, juce::jmin (620.0f * s, 1100.0f));
    EXPECT_FLOAT_EQ (page.items[0].x, (1400.0f - page.items[0].w) / 2.0f);
    EXPECT_EQ (page.items[1].text, "THANK YOU");
    EXPECT_EQ (page.items[2].text, "VARO ORVATA exists because of these people.");
    EXPECT_EQ (page.items[3].text, "NILA TARVESSAN");
    EXPECT_FLOAT_EQ (page.items[4].h, 38.0f);   // the long dedication takes two lines
    EXPECT_FLOAT_EQ (page.items[4].w, 600.0f);
    EXPECT_EQ (page.items.back().style, Page::Style::text);
    EXPECT_EQ (page.items[page.items.size() - 2].text, "THANK YOU FOR MAKING MUSIC WITH IT.");

    // Names in upper case, in rows centred in the 1100 column, none wider than it.
    std::map<float, std::vector<const Page::Item*>> rows;
    for (const auto* item : itemsOf (Page::Style::name))
    {
        EXPECT_EQ (item->text, item->text.toUpperCase());
        EXPECT_FLOAT_EQ (item->h, 1.75f * F);
        rows[item->y].push_back (item);
    }

    EXPECT_GT (rows.size(), 5u);
    for (const auto& [y, row] : rows)
    {
        const float left = row.front()->x + 2.0f, right = row.back()->x + row.back()->w - 2.0f;
        EXPECT_LE (right - left, 1100.0f + 0.01f);
        EXPECT_NEAR (left - 150.0f, 1250.0f - right, 0.01f);
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_NEAR (row[i]->x + 2.0f - (row[i - 1]->x + row[i - 1]->w - 2.0f), 30.0f * s, 0.01f);
    }

    EXPECT_EQ (page.footerText(), "CLICK OR ESC = CLOSE");
}

TEST_F (ThanksPageTest, AShortPageShrinksToTheSmallestSizeAndScrolls)
{
    // 500 high can never fit: the layout ends at size 11 and starts at the top.
    show (1000, 500);
    EXPECT_FLOAT_EQ (page.baseSize(), 11.0f);
    EXPECT_GT (page.contentHeight, page.visibleHeight());

    // Narrower, the names take more rows, and there is more to scroll.
    show (520, 500);
    ASSERT_GT (page.contentHeight - page.visibleHeight(), 200.0f);
    EXPECT_FLOAT_EQ (page.baseSize(), 11.0f);
    EXPECT_GT (page.contentHeight, page.visibleHeight());
    EXPECT_NEAR (page.items[0].y, 34.0f * 11.0f / 17.0f, 0.01f);
    EXPECT_EQ (page.footerText(), "SCROLL = MOVE   CLICK OR ESC = CLOSE");

    // The wheel and the keys keep the scroll between the top and the end of the text.
    const float end = page.contentHeight - page.visibleHeight();
    varo::test::Mouse mouse (page);

    mouse.wheel ({ 200, 250 }, 1.0f);
    EXPECT_FLOAT_EQ (page.scroll, 0.0f);
    mouse.wheel ({ 200, 250 }, -0.5f);
    EXPECT_FLOAT_EQ (page.scroll, 80.0f);
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_FLOAT_EQ (page.scroll, 200.0f);
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey)));
    EXPECT_FLOAT_EQ (page.scroll, end);
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_FLOAT_EQ (page.scroll, end - 120.0f);
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::pageUpKey)));
    EXPECT_FLOAT_EQ (page.scroll, 0.0f);

    // A smaller page keeps the scroll within its new end; no size at all keeps the old items.
    page.scroll = end;
    page.setSize (520, 1000);
    EXPECT_LE (page.scroll, juce::jmax (0.0f, page.contentHeight - page.visibleHeight()));

    const auto before = page.items.size();
    const auto firstY = page.items[0].y;
    page.setSize (0, 700);
    page.setSize (900, 0);
    EXPECT_EQ (page.items.size(), before);
    EXPECT_FLOAT_EQ (page.items[0].y, firstY);
}

TEST_F (ThanksPageTest, ContentThatFitsDoesNotScroll)
{
    show (1400, 1100);
    varo::test::Mouse (page).wheel ({ 100, 100 }, -2.0f);
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey)));
    EXPECT_FLOAT_EQ (page.scroll, 0.0f);
}

TEST_F (ThanksPageTest, ClicksAndThreeKeysCloseItAndNothingWithAModifierDoes)
{
    int closed = 0;
    page.onClose = [&closed] { ++closed; };
    show (1000, 800);
    ASSERT_EQ (ticker.running, 33);

    // Keys with a modifier are left alone, and so are keys the page has no use for.
    using juce::KeyPress;
    using juce::ModifierKeys;
    for (const auto& key : { KeyPress (KeyPress::escapeKey, ModifierKeys::shiftModifier, 0),
                             KeyPress (KeyPress::spaceKey, ModifierKeys::commandModifier, 0),
                             KeyPress (KeyPress::returnKey, ModifierKeys::altModifier, 0),
                             KeyPress (KeyPress::downKey, ModifierKeys::ctrlModifier, 0),
                             KeyPress ('a'), KeyPress (KeyPress::tabKey) })
        EXPECT_FALSE (page.keyPressed (key)) << key.getTextDescription();

    EXPECT_EQ (closed, 0);
    EXPECT_FLOAT_EQ (page.scroll, 0.0f);

    int expected = 0;
    for (const auto code : { KeyPress::returnKey, KeyPress::escapeKey, KeyPress::spaceKey })
    {
        page.showOver (content);
        EXPECT_TRUE (page.keyPressed (KeyPress (code)));
        EXPECT_EQ (closed, ++expected);
        EXPECT_EQ (ticker.running, 0);
    }

    // Any mouse release anywhere, the right button too.
    for (const auto mods : { varo::test::Mouse::left(), varo::test::Mouse::right() })
    {
        page.showOver (content);
        varo::test::Mouse (page).up ({ 3, 3 }, mods);
        EXPECT_EQ (closed, ++expected);
        EXPECT_EQ (ticker.running, 0);
    }
}

TEST_F (ThanksPageTest, ShowingCoversTheContentAndTheDefaultCloseHidesIt)
{
    show (1000, 800);
    EXPECT_EQ (page.getParentComponent(), &content);
    EXPECT_EQ (page.getBounds(), content.getLocalBounds());
    EXPECT_TRUE (page.isVisible());
    ASSERT_TRUE (page.onClose != nullptr);

    ticker.advance (page, 1.0f);
    page.scroll = 50.0f;
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (page.isVisible());
    EXPECT_EQ (ticker.running, 0);

    // Showing it again starts the fade from the beginning, at the top, still a single child.
    show (1200, 900);
    EXPECT_TRUE (page.isVisible());
    EXPECT_FLOAT_EQ (page.elapsed, 0.0f);
    EXPECT_FLOAT_EQ (page.scroll, 0.0f);
    EXPECT_EQ (page.getBounds(), content.getLocalBounds());
    EXPECT_EQ (content.getNumChildComponents(), 1);
    EXPECT_EQ (ticker.running, 33);
}

TEST_F (ThanksPageTest, TheClockRunsAt33MsForThreeSecondsThenAt66)
{
    show (1000, 800);
    EXPECT_EQ (ticker.running, 33);

    ticker.advance (page, 1.0f);
    EXPECT_NEAR (page.elapsed, 1.0f, 0.04f);
    EXPECT_EQ (ticker.running, 33);

    // 91 frames of 33 ms pass 3 s; from there on the frames are 66 ms.
    while (page.elapsed <= 3.0f)
        page.timerCallback();
    EXPECT_NEAR (page.elapsed, 91 * 0.033f, 1.0e-4f);
    EXPECT_EQ (ticker.running, 66);
    const int starts = ticker.starts;

    page.timerCallback();
    EXPECT_NEAR (page.elapsed, 91 * 0.033f + 0.066f, 1.0e-4f);
    EXPECT_EQ (ticker.starts, starts);   // restarted once, not at every frame
}

TEST_F (ThanksPageTest, LinesFadeInOneAfterAnother)
{
    show (1400, 1100);
    const auto& title = page.items.front();
    const auto& last = page.items.back();
    const int ground = brightestIn (title);

    // Right after showing only the background is drawn.
    page.elapsed = 0.0f;
    EXPECT_LT (brightestIn (title), 40);
    EXPECT_LT (brightestIn (last), 40);

    // The title is fully in at 0.85 s; the last line (order 88) starts at 1.834 s.
    page.elapsed = 0.85f;
    EXPECT_GT (brightestIn (title), 180);
    page.elapsed = 1.83f;
    EXPECT_LT (brightestIn (last), 40);
    page.elapsed = 2.5f;
    EXPECT_GT (brightestIn (last), 80);
    EXPECT_LT (ground, 40);
}

TEST_F (ThanksPageTest, HoveringANameBrightensItWithoutABar)
{
    show (1400, 1100);
    page.elapsed = 5.0f;
    const auto names = itemsOf (Page::Style::name);
    const auto* name = names[3];
    const int index = (int) (name - page.items.data());
    const auto centre = juce::Point<float> (name->x + name->w / 2.0f, name->y + name->h / 2.0f);

    const int plain = brightestIn (*name);
    const auto barArea = juce::Rectangle<float> (0.0f, 1100.0f - 62.0f, 1400.0f, 34.0f);
    const auto barBefore = varo::test::Picture::of (page).countNear (barArea, juce::Colour (0xFF121110), 3);

    varo::test::Mouse mouse (page);
    mouse.move (centre);
    EXPECT_EQ (page.hover, index);
    EXPECT_GT (brightestIn (*name), plain);
    EXPECT_EQ (varo::test::Picture::of (page).countNear (barArea, juce::Colour (0xFF121110), 3), barBefore);

    // The right and bottom edges are outside, the left and top inside.
    mouse.move ({ name->x, name->y });
    EXPECT_EQ (page.hover, index);
    mouse.move ({ name->x + name->w, centre.y });
    EXPECT_NE (page.hover, index);

    mouse.move (centre);
    mouse.exit (centre);
    EXPECT_EQ (page.hover, -1);
    mouse.move ({ 5, 5 });
    EXPECT_EQ (page.hover, -1);
}

TEST (ThanksTitleTest, TheTitleIsTheProductsNameWhenItIsAVaroOne)
{
    struct Case { const char* name; const char* word; int highlighted; bool hand; };
    const Case cases[] = {
        { "VARO ORVATA", "VARO ORVATA", 10, false },
        { "varo orvata", "VARO orvata", 10, false },
        { "VARO   ORVATA  ", "VARO ORVATA", 10, false },
        { "VARO", "VARO", 3, true },
        { "VARO ", "VARO", 3, true },
        { "VARO VARO", "VARO", 3, true },
        { "ORVATA", "VARO", 3, true },
        { "", "VARO", 3, true },
    };

    for (const auto& c : cases)
    {
        const auto title = Page::titleOf (c.name);
        EXPECT_EQ (title.word, c.word) << c.name;
        EXPECT_EQ (title.highlighted, c.highlighted) << c.name;
        EXPECT_EQ (title.hand, c.hand) << c.name;
    }
}

TEST (NameSpotTest, APlainClickInsideOpensTheCreditsAndAMenuClickDoesNot)
{
    NameSpot spot;
    spot.setSize (120, 32);
    int clicks = 0;
    varo::test::Mouse mouse (spot);

    mouse.click ({ 10, 10 });   // no onClick yet: nothing happens
    spot.onClick = [&clicks] { ++clicks; };

    mouse.click ({ 10, 10 }, varo::test::Mouse::right());
    mouse.click ({ 10, 10 }, varo::test::Mouse::with (varo::test::Mouse::left(), juce::ModifierKeys::ctrlModifier));
    mouse.down ({ 10, 10 });
    mouse.up ({ 130, 10 });   // released outside
    EXPECT_EQ (clicks, 0);

    mouse.click ({ 119, 31 });
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (spot.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

} // namespace
} // namespace varo::thanks
