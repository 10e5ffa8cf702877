/*
 * Checks text lines in which ●, ■, ▲ and ◆ are drawn as paths between runs of ordinary text. Most
 * layout tests paint white text on black, reduce the image to its first and last painted columns,
 * and compare these with the measured width or the edges of the area. The shapes are probed
 * directly as paths, without painting. Measuring and drawing must use the same font height, or the
 * two sides of a comparison no longer belong together.
 */
#include "Painting.h"

#include "look/FontCompat.h"
#include "look/LookAndFeel.h"
#include "look/MarkedText.h"
#include "look/Utf8.h"

namespace varo::orvata
{
namespace
{

using testing::paint;

const juce::Colour ink (0xFFFFFFFF), ground (0xFF000000);

/** The columns (x) that hold any painted pixel, first and last; -1 when none. */
juce::Range<int> paintedColumns (const juce::Image& image)
{
    // The end is the last painted column itself, not one past it: paint in columns 3 to 57 gives {
    // 3, 57 }. Any pixel that differs from the ground counts, so a faint antialiased edge widens
    // the result.
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y) != ground)
            {
                if (first < 0) first = x;
                last = x;
                // One painted pixel settles the column; this leaves the y loop and goes on with
                // the next x.
                break;
            }
    return { first, last };
}

juce::Image drawn (const juce::String& text, juce::Rectangle<float> area, juce::Justification j, bool ellipsis, float height = 40.0f)
{
    return paint (200, 60, [&] (juce::Graphics& g)
    {
        g.setColour (ink);
        g.setFont (LookAndFeel::font (height));
        drawMarkedText (g, text, area, j, ellipsis);
    });
}

TEST (MarkedTextTest, TheUtf8HelperKeepsTheMarks)
{
    const auto marks = varo::utf8 ("●■▲◆");
    // Each mark takes three bytes in UTF-8, so a byte-by-byte reading would give 12 characters
    // here. The assertion also guards the indexing below.
    ASSERT_EQ (marks.length(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (isHouseMark (marks[i])) << i;

    EXPECT_FALSE (isHouseMark ('A'));
    // The dot and the multiplication sign lie outside ASCII too, so being non-ASCII is not enough
    // to count as a mark.
    EXPECT_FALSE (hasHouseMark (varo::utf8 ("1 · 2 × 3")));
    EXPECT_TRUE (hasHouseMark (varo::utf8 ("●  YEMBA 3")));
    EXPECT_EQ (varo::utf8 (nullptr), juce::String());
}

TEST (MarkedTextTest, EachMarkIsAShapeOfItsOwn)
{
    const auto f = LookAndFeel::font (40.0f);
    const auto baseline = 40.0f;

    // Which points of its bounds each shape covers: the top corners, the bottom corners, the
    // middle of the sides, and a point up and right on the diagonal.
    struct Case { const char* mark; bool corners, bottomCorners, sides, diagonal; };
    const Case cases[] = {
        { "●", false, false, true,  true },
        { "■", true,  true,  true,  true },
        { "▲", false, true,  false, false },
        { "◆", false, false, true,  false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mark);
        const auto mark = varo::utf8 (c.mark)[0];
        const auto path = houseMarkPath (mark, f, 0.0f, baseline);
        // Pulled in by a pixel so that the probes fall inside the outline; a point exactly on an
        // edge could go either way.
        const auto box = path.getBounds().reduced (1.0f);
        ASSERT_FALSE (box.isEmpty());

        // Inside its advance, and about as high as a capital above the baseline.
        EXPECT_GE (box.getX(), 0.0f);
        EXPECT_LE (box.getRight(), markAdvance (f));
        EXPECT_LT (box.getBottom(), baseline + 1.0f);
        EXPECT_GT (box.getHeight(), f.getAscent() * 0.3f);

        EXPECT_TRUE (path.contains (box.getCentre()));
        EXPECT_EQ (path.contains (box.getTopLeft()), c.corners);
        EXPECT_EQ (path.contains (box.getBottomLeft()), c.bottomCorners);
        // Halfway up, the triangle's left edge is already a quarter of the width in, so this point
        // is bare, while the diamond has its left tip here.
        EXPECT_EQ (path.contains ({ box.getX(), box.getCentreY() }), c.sides);
        // In units of the box, the offset is 0.3 each way. The disc covers it, as its distance of
        // about 0.42 is under 0.5; the diamond does not, as 0.3 + 0.3 exceeds 0.5. This tells the
        // two apart, since they agree on the other probes.
        EXPECT_EQ (path.contains (box.getCentre() + juce::Point<float> (0.3f * box.getWidth(), -0.3f * box.getHeight())), c.diagonal);
    }

    EXPECT_TRUE (houseMarkPath ('A', f, 0.0f, baseline).isEmpty());
}

TEST (MarkedTextTest, MarksAreDrawnWhereTheFontHasNone)
{
    const auto image = drawn (varo::utf8 ("●"), { 0, 0, 60, 60 }, juce::Justification::centred, false);
    const auto f = LookAndFeel::font (40.0f);
    // Repeats the centring by hand: the area's centre is (30, 30), so the mark starts half an
    // advance to its left, and the baseline is the top of the centred line box plus the ascent.
    const auto box = houseMarkPath (varo::utf8 ("●")[0], f, 30.0f - markAdvance (f) / 2.0f,
                                    30.0f - f.getHeight() / 2.0f + f.getAscent()).getBounds();

    // A solid disc at the place the font's line box puts it.
    EXPECT_EQ (testing::at (image, juce::roundToInt (box.getCentreX()), juce::roundToInt (box.getCentreY())), ink);
    // Just inside the corner of the bounds a disc leaves the ground bare, where a square would
    // cover it.
    EXPECT_EQ (testing::at (image, juce::roundToInt (box.getX()) + 1, juce::roundToInt (box.getY()) + 1), ground);
}

TEST (MarkedTextTest, RunsAroundAMarkKeepTheirPlaces)
{
    const auto f = LookAndFeel::font (40.0f);
    const auto text = varo::utf8 ("A●B");
    const auto width = markedTextWidth (f, text);
    EXPECT_NEAR (width, varo::compat::getStringWidth (f, "A") + markAdvance (f) + varo::compat::getStringWidth (f, "B"), 0.01f);

    // Left-justified from x = 0, the painted line is as wide as measured.
    const auto columns = paintedColumns (drawn (text, { 0, 0, 200, 60 }, juce::Justification::centredLeft, false));
    EXPECT_LE (columns.getStart(), 3);
    EXPECT_NEAR ((float) columns.getEnd(), width, 4.0f);

    // Right-justified, it ends at the right edge.
    const auto right = paintedColumns (drawn (text, { 0, 0, 200, 60 }, juce::Justification::centredRight, false));
    // The image is 200 wide, so its last column is 199; the tolerance leaves room for the blank
    // margin beside the B.
    EXPECT_NEAR ((float) right.getEnd(), 199.0f, 4.0f);
}

TEST (MarkedTextTest, TextWithoutMarksDrawsAsTheFrameworkDrawsIt)
{
    const juce::String text ("VARO ORVATA 0123");
    const juce::Rectangle<float> area (5, 5, 120, 40);

    const auto ours = drawn (text, area, juce::Justification::centred, true, 20.0f);
    const auto theirs = paint (200, 60, [&] (juce::Graphics& g)
    {
        g.setColour (ink);
        g.setFont (LookAndFeel::font (20.0f));
        g.drawText (text, area, juce::Justification::centred, true);
    });

    EXPECT_TRUE (testing::samePixels (ours, theirs));
    EXPECT_FLOAT_EQ (markedTextWidth (LookAndFeel::font (20.0f), text), varo::compat::getStringWidth (LookAndFeel::font (20.0f), text));
}

TEST (MarkedTextTest, ALineTooWideIsCutInsideItsArea)
{
    const auto text = varo::utf8 ("●  YEMBA 3   ■  ZUNTAR 2   ▲  MAVESSA 3");

    for (bool ellipsis : { false, true })
    {
        SCOPED_TRACE (ellipsis);
        // The area spans x 10 to 130. The lower limit of 90 catches a line that is cut far too
        // early, or not drawn.
        const auto columns = paintedColumns (drawn (text, { 10, 0, 120, 60 }, juce::Justification::centredLeft, ellipsis));
        EXPECT_GE (columns.getStart(), 10);
        EXPECT_LE (columns.getEnd(), 131);
        EXPECT_GT (columns.getEnd(), 90);
    }
}

TEST (MarkedTextTest, FittedTextSqueezesThenCuts)
{
    const auto text = varo::utf8 ("● YEMBA  ■ ZUNTAR");
    const auto f = LookAndFeel::font (20.0f);
    const auto width = markedTextWidth (f, text);

    const auto fitted = [&] (int room)
    {
        return paintedColumns (paint (300, 40, [&] (juce::Graphics& g)
        {
            g.setColour (ink);
            g.setFont (f);
            drawMarkedFittedText (g, text, { 0, 0, room, 40 }, juce::Justification::centredLeft, 0.75f);
        }));
    };

    // Room enough: the whole line at its width.
    EXPECT_NEAR ((float) fitted (300).getEnd(), width, 3.0f);

    // 90 % of its width: squeezed to fit, nothing cut.
    const auto squeezed = fitted ((int) (width * 0.9f));
    // With a width of 200 the room is 180: a scale of 0.9 is above the minimum of 0.75, so the
    // paint must end after 160 and by 181.
    EXPECT_LE (squeezed.getEnd(), (int) (width * 0.9f) + 1);
    EXPECT_GT ((float) squeezed.getEnd(), width * 0.8f);

    // Half its width: squeezed as far as allowed, then cut.
    const auto cut = fitted ((int) (width * 0.5f));
    // Even at 0.75 the line is wider than half its width, so squeezing alone cannot make it fit.
    EXPECT_LE (cut.getEnd(), (int) (width * 0.5f) + 1);
}

} // namespace
} // namespace varo::orvata
