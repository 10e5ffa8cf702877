// THE LINE's picture: the line routine and its buffer, the sun, the wires, the lit post, the glow
// and when buffers and images are made anew.

#include "views/line/LineView.h"

#include "views/LineStage.h"
#include "views/ViewHarness.h"
#include "views/line/LineNoise.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using ui::LineView;
using varo::test::Picture;
using varo::test::ViewBuilder;

namespace
{

// The stage with access to the view's buffers, so that tests can draw single lines and read what
// each pixel has gathered. Anything that reads a buffer needs a paint first, because paint is what
// allocates it.
struct Scene : varo::test::LineStage
{
    using LineStage::LineStage;

    Picture paint (float scale = 1.0f) { return Picture::of (line, scale); }

    /** A frame on which no band tears the lines (the chance never drops to zero). */
    void stillLines()
    {
        line.glitchBase = 0.0f;
        line.glitch = 0.0f;
        // Steps by two because the noise is taken from frame / 2, so a pair of frames shares its
        // torn bands. The loop has no limit, but with 24 bands at a chance of 0.02 about 0.98^24,
        // or 62 %, of the pairs are clean if the hash is evenly spread, so it ends soon.
        for (int frame = 0;; frame += 2)
        {
            bool torn = false;
            for (int band = 0; band < 24; ++band)
                torn = torn || varo::orvata::ui::linenoise::hash (band, frame / 2, 0, varo::orvata::ui::linenoise::kBandChance) < 0.02f;
            if (! torn)
            {
                line.frameCount = frame;
                return;
            }
        }
    }

    /** An allocated, empty buffer to draw single lines into. */
    void emptyBuffer()
    {
        // Painting first gives the buffers their size; what it drew is then wiped.
        paint();
        std::fill (line.accum.begin(), line.accum.end(), 0.0f);
        // An empty range of rows, with the top below the bottom, so the first line drawn sets both
        // ends.
        line.dirtyTop = line.bufH;
        line.dirtyBottom = -1;
        stillLines();
    }

    // Four floats for each pixel, alpha last. In a buffer 940 wide, pixel (2, 1) has its alpha at
    // (940 + 2) * 4 + 3 = 3771.
    float alphaAt (int x, int y) const { return line.accum[((size_t) y * (size_t) line.bufW + (size_t) x) * 4 + 3]; }

    // A line shares its alpha between neighbouring rows, so only the sum over the column gives the
    // whole of it.
    float columnAlpha (int x) const
    {
        float sum = 0.0f;
        for (int y = 0; y < line.bufH; ++y)
            sum += alphaAt (x, y);
        return sum;
    }

};

// Tells the accent from greys: red must exceed blue by more than 40, and pixels that are nearly
// transparent don't count.
bool warm (juce::Colour c) { return c.getAlpha() > 30 && (int) c.getRed() > (int) c.getBlue() + 40; }

int countImage (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

} // namespace

TEST (LineScene, LinesAddTheirAlphaOnceAcrossTheirPathAndRespectTheMask)
{
    Scene s;
    s.emptyBuffer();

    // Mostly horizontal: each column it crosses takes the alpha times the slope's stretch.
    s.line.line (100.5f, 30.25f, 300.5f, 40.25f, juce::Colours::white, 0.5f);
    // The line falls 10 over 200 columns, a slope of 0.05, so each column takes about 1.00125
    // times the alpha, the length of line within it.
    const float stretch = std::sqrt (1.0f + 0.05f * 0.05f);
    for (int x : { 120, 200, 299 })
        EXPECT_NEAR (s.columnAlpha (x), 0.5f * stretch, 1.0e-4f) << x;
    EXPECT_EQ (s.columnAlpha (99), 0.0f);
    EXPECT_EQ (s.columnAlpha (302), 0.0f);
    // The line runs from y = 30.25 to 40.25 and touches the row below as well, so the range ends
    // at 41, not 40.
    EXPECT_EQ (s.line.dirtyTop, 30);
    EXPECT_EQ (s.line.dirtyBottom, 41);

    // Faint lines are skipped; mostly vertical ones step over the rows.
    s.line.line (500.0f, 10.0f, 500.0f, 60.0f, juce::Colours::white, 0.003f);
    EXPECT_EQ (s.columnAlpha (500), 0.0f);
    s.line.line (500.3f, 10.0f, 500.3f, 60.0f, juce::Colours::white, 2.0f); // alpha capped at 1
    EXPECT_NEAR (s.alphaAt (500, 20) + s.alphaAt (501, 20), 1.0f, 1.0e-5f);
    // At x = 500.3 the line gives 0.7 to column 500 and 0.3 to column 501. Together they make 1,
    // although an alpha of 2 was asked for.
    EXPECT_NEAR (s.alphaAt (500, 20), 0.7f, 1.0e-4f);
    EXPECT_EQ (s.alphaAt (500, 9), 0.0f);
    // The end is exclusive: from 10 to 60 the last row drawn is 59.
    EXPECT_EQ (s.alphaAt (500, 60), 0.0f);

    // While the mask is on, pixels at or below it stay out.
    std::fill (s.line.mask.begin(), s.line.mask.end(), 50.0f);
    s.line.maskOn = true;
    s.line.line (700.0f, 10.0f, 700.0f, 80.0f, juce::Colours::white, 1.0f);
    // Off again before the last line, which is meant to meet nothing but the buffer's edges.
    s.line.maskOn = false;
    EXPECT_GT (s.alphaAt (700, 49), 0.0f);
    EXPECT_EQ (s.alphaAt (700, 50), 0.0f);
    EXPECT_EQ (s.alphaAt (700, 70), 0.0f);

    // Lines leaving the buffer are cut, not wrapped.
    s.line.line (-50.0f, 20.0f, 2000.0f, 60.0f, juce::Colours::white, 1.0f);
    // The line starts 50 columns outside and reaches column 0 at about y = 20 + 50 * 40 / 2050 =
    // 21, so the part inside must still be drawn.
    EXPECT_GT (s.columnAlpha (0), 0.0f);
}

TEST (LineScene, BuffersFollowTheSizeAndTheDisplayDensity)
{
    {
        Scene empty (0, 0);
        // A view of no size has no picture of its own, so it is painted into a surface of one
        // pixel. Its buffers must still be at least 1 by 1.
        Picture::draw (1, 1, 1.0f, [&] (juce::Graphics& g) { empty.line.paint (g); });
        EXPECT_EQ (empty.line.bufW, 1);
        EXPECT_EQ (empty.line.bufH, 1);
    }

    Scene s;
    s.paint();
    EXPECT_EQ (s.line.bufW, 940);
    EXPECT_EQ (s.line.bufH, 98);
    // The glow is a quarter of the buffer, rounded up: 940 / 4 = 235 and 98 / 4 = 24.5, which
    // becomes 25.
    EXPECT_EQ (s.line.bloomImage.getWidth(), 235);
    EXPECT_EQ (s.line.bloomImage.getHeight(), 25);
    // The addresses are kept so that a new allocation during the rebuilds below would show as a
    // changed pointer.
    const auto* accum = s.line.accum.data();
    const auto* image = s.line.image.getPixelData();
    const auto* bloom = s.line.bloomImage.getPixelData();
    const auto* spread = s.line.bloomSpread.getPixelData();

    // Rebuilds at one size reuse every buffer.
    for (int i = 0; i < 3; ++i)
    {
        s.line.dirty = true;
        s.paint();
    }
    EXPECT_EQ (s.line.accum.data(), accum);
    EXPECT_EQ (s.line.image.getPixelData(), image);
    EXPECT_EQ (s.line.bloomImage.getPixelData(), bloom);
    EXPECT_EQ (s.line.bloomSpread.getPixelData(), spread);

    // 940 * 1.75 = 1645, and 98 * 1.75 = 171.5 is rounded up to 172. At a density of 3 the scale
    // stops at 2, which limits the size of the buffers.
    s.paint (1.75f);
    EXPECT_FLOAT_EQ (s.line.pixelScale, 1.75f);
    EXPECT_EQ (s.line.bufW, 1645);
    EXPECT_EQ (s.line.bufH, 172);
    s.paint (3.0f);
    EXPECT_FLOAT_EQ (s.line.pixelScale, 2.0f);

    s.line.setSize (600, 120);
    s.paint();
    EXPECT_EQ (s.line.bufW, 600);
    EXPECT_EQ (s.line.bufH, 120);
}

TEST (LineScene, TheGlowAndTheSharpImageAreMadeOnlyByARebuild)
{
    Scene s;
    s.paint();
    ASSERT_TRUE (s.line.bloomReady);
    EXPECT_FALSE (s.line.dirty);

    // Everything drawn lies within the rows the rebuild reports.
    for (int y = 0; y < s.line.bufH; ++y)
    {
        if (y >= s.line.dirtyTop && y <= s.line.dirtyBottom)
            continue;
        for (int x = 0; x < s.line.bufW; ++x)
            ASSERT_EQ (s.alphaAt (x, y), 0.0f) << y;
    }
    EXPECT_EQ (s.line.shownTop, s.line.dirtyTop);
    EXPECT_EQ (s.line.shownBottom, s.line.dirtyBottom);

    // Markers in rows the picture covers, one in each image.
    const auto marker = juce::Colour (0xFF102030);
    // The glow has a quarter of the height, so row / 4 is the glow's row over the same part of the
    // picture. Both rows are ones a rebuild writes, so a marker that survives shows that there was
    // none.
    const int row = s.line.dirtyBottom, cell = row / 4;
    s.line.bloomImage.setPixelAt (0, cell, marker);
    s.line.image.setPixelAt (0, row, marker);
    s.paint();
    EXPECT_EQ (s.line.bloomImage.getPixelAt (0, cell), marker);
    EXPECT_EQ (s.line.image.getPixelAt (0, row), marker);

    // A pressed zone rebuilds at every paint.
    s.line.touch.active = 1;
    // dirty is still false here, so the pressed zone alone causes the rebuild.
    s.paint();
    EXPECT_NE (s.line.bloomImage.getPixelAt (0, cell), marker);
    EXPECT_NE (s.line.image.getPixelAt (0, row), marker);
    // Released again, so that the next rebuild can come only from dirty.
    s.line.touch.active = varo::anima::Touch::none;

    s.line.image.setPixelAt (0, row, marker);
    s.line.dirty = true;
    s.paint();
    EXPECT_NE (s.line.image.getPixelAt (0, row), marker);
}

TEST (LineScene, TheSpreadGlowIsTheGlowStretchedOverThePicture)
{
    Scene s;
    s.paint();
    ASSERT_TRUE (s.line.bloomReady);

    // What the renderer makes of the quarter-size glow at medium quality, drawn over the view.
    juce::Image stretched (juce::Image::ARGB, s.line.bufW, s.line.bufH, true);
    {
        juce::Graphics g (stretched);
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        g.drawImage (s.line.bloomImage, { 0.0f, 0.0f, (float) s.line.bufW, (float) s.line.bufH },
                     juce::RectanglePlacement::stretchToFit);
    }
    int lit = 0, off = 0;
    // Leaves out a border of two pixels and compares the view's own spreading with the renderer's.
    for (int y = 2; y < s.line.bufH - 2; ++y)
        for (int x = 2; x < s.line.bufW - 2; ++x)
        {
            const auto a = s.line.bloomSpread.getPixelAt (x, y), b = stretched.getPixelAt (x, y);
            lit += b.getAlpha() > 8 ? 1 : 0;
            // A difference of up to 6 in alpha is accepted. The pixels beyond it must stay under a
            // fiftieth of the lit ones, and the lower limit on lit keeps two blank images from
            // passing.
            off += std::abs ((int) a.getAlpha() - (int) b.getAlpha()) > 6 ? 1 : 0;
        }
    EXPECT_GT (lit, 1000);
    EXPECT_LT (off, lit / 50);
}

TEST (LineScene, TheSunStandsByTheTone)
{
    Scene s (1000, 200);
    const auto picture = [&s] (float tone) {
        s.setPlain (slot::tilt, tone);
        // The new tone is meant to show in this very paint, so the rebuild is asked for directly.
        s.line.dirty = true;
        return s.paint();
    };
    const auto geo = s.line.geometry();
    // Both heights point to a horizon at y = 88 in a view 200 high: 78 + 0.05 * 200 and 38 + 0.25
    // * 200.
    EXPECT_EQ (geo.sunCentre (-1.0f), juce::Point<float> (865.0f, 78.0f)); // lowest, 0.05 h up
    EXPECT_FLOAT_EQ (geo.sunRadius (-1.0f), 40.0f);
    EXPECT_EQ (geo.sunCentre (1.0f), juce::Point<float> (865.0f, 38.0f));  // highest, 0.25 h up
    EXPECT_FLOAT_EQ (geo.sunRadius (1.0f), 52.0f);

    const auto low = picture (-1.0f), high = picture (1.0f);
    const auto accent = currentPalette().c10;
    const auto distance = [] (juce::Colour a, juce::Colour b) {
        return std::abs ((int) a.getRed() - (int) b.getRed()) + std::abs ((int) a.getGreen() - (int) b.getGreen())
             + std::abs ((int) a.getBlue() - (int) b.getBlue());
    };
    // Above the horizon's lines and between the stripes: sun where each puts it, sky elsewhere.
    const struct { juce::Point<float> at; const Picture& sun; const Picture& sky; } probes[] = {
        { { 865, 20 }, high, low }, { { 850, 44 }, low, high } };
    // The sun's picture has to be nearer the accent by more than 60. (865, 20) is 18 from the high
    // sun's centre, within its radius of 52, and 58 from the low one's, outside its 40. (850, 44)
    // lies within both circles, so there the outlines alone don't tell the two apart.
    for (const auto& p : probes)
        EXPECT_LT (distance (p.sun.at (p.at.x, p.at.y), accent) + 60, distance (p.sky.at (p.at.x, p.at.y), accent)) << p.at.toString();

    // Clipped at the horizon: below it both pictures are the same.
    for (float x : { 830.0f, 865.0f, 900.0f })
        EXPECT_EQ (low.at (x, 90), high.at (x, 90));
}

TEST (LineScene, ALaneThatNeverPlayedIsOneFaintLineAndAPlayedOneShowsItsHit)
{
    Scene s;
    s.emptyBuffer();
    const auto geo = s.line.geometry();
    const float alpha = 0.55f;
    s.line.buildWire (7, juce::Colours::white, alpha);
    for (float d : { 0.1f, 0.35f, 0.6f })
    {
        const float p = ui::LineGeometry::perspective (d);
        // A lane without a hit has a single line at 0.35 of the usual strength, so the column's
        // sum is that line's alpha.
        EXPECT_NEAR (s.columnAlpha ((int) geo.x (d)), (0.45f + 0.35f * p) * alpha * 0.35f, 0.012f) << d;
    }

    // Lines add to what is already in the buffer, so the faint one has to be wiped before the
    // second measurement.
    s.emptyBuffer();
    ViewBuilder b;
    b.trace (7, 1, 0.8f);
    // The trace is handed straight to the view, without a tick, so nothing else about the view
    // changes.
    s.line.traces[7] = b.view.scopes[7];
    s.line.buildWire (7, juce::Colours::white, alpha);
    for (float d : { 0.1f, 0.35f, 0.6f })
    {
        const float p = ui::LineGeometry::perspective (d);
        // A played lane has two curves at full strength and a little light besides. The tolerance
        // is a quarter because a curve's slope raises the sum of a column, as the stretch does for
        // a straight line.
        const float curves = 2.0f * (0.45f + 0.35f * p) * alpha + 0.1f + 0.06f * p;
        EXPECT_NEAR (s.columnAlpha ((int) geo.x (d)), curves, 0.25f * curves) << d;
    }
}

TEST (LineScene, OnlyThePlayingStepsPostIsLit)
{
    Scene s;
    for (int lane = 0; lane < 8; ++lane)
        s.setPlain (soundSlot (lane), 8.0f + (float) lane); // grey ZUNTAR marks
    s.paint();
    // No warm pixel may exist before a step plays; otherwise the count further down would not
    // prove that the post is lit.
    EXPECT_EQ (countImage (s.line.image, warm), 0);

    ViewBuilder b;
    b.running().step (3);
    s.line.tick (b, 1000.0, true);
    ASSERT_EQ (s.line.playStep, 3);
    s.line.dirty = true;
    s.paint();
    EXPECT_GT (countImage (s.line.image, warm), 40);

    // Around post 3 only.
    const auto geo = s.line.geometry();
    // The sixteen posts are spread over depths from 0 to 0.92, so post 3 is at 0.92 * 3 / 15 =
    // 0.184. Warm pixels more than 20 columns from it count as elsewhere.
    const int x3 = (int) geo.x (0.92f * 3.0f / 15.0f);
    int elsewhere = 0;
    for (int y = 0; y < s.line.bufH; ++y)
        for (int x = 0; x < s.line.bufW; ++x)
            if (std::abs (x - x3) > 20 && warm (s.line.image.getPixelAt (x, y)))
                ++elsewhere;
    EXPECT_EQ (elsewhere, 0);
}

TEST (LineScene, LightPalettesDarkenTheGroundAndFlashesTurnLinesIntoIt)
{
    Scene s;
    // The look is shared by the views and is set before painting, since the inks checked below are
    // those in use after the paint.
    followedBox() = boxLook (25); // a white box: a light ground
    s.paint();
    EXPECT_TRUE (s.line.ink.light);
    EXPECT_EQ (s.line.ink.red, juce::Colour (0xFFC42E26));
    EXPECT_EQ (s.line.ink.cyan, juce::Colour (0xFF147896));
    const float ground = s.line.ink.plate.getPerceivedBrightness();
    int lines = 0, darker = 0;
    for (int y = 0; y < s.line.bufH; ++y)
        for (int x = 0; x < s.line.bufW; ++x)
        {
            const auto c = s.line.image.getPixelAt (x, y);
            if (c.getAlpha() < 60)
                continue;
            ++lines;
            // A pixel counts as darker only when it is at least 0.2 below the ground's brightness.
            // Nine tenths must be, which leaves room for lighter marks and soft edges.
            darker += c.getPerceivedBrightness() < ground - 0.2f ? 1 : 0;
        }
    EXPECT_GT (lines, 500);
    EXPECT_GT (darker, lines * 9 / 10);

    // The flash: every line drawn in the ground's colour.
    s.line.invert = 1.0f;
    s.line.dirty = true;
    s.paint();
    for (int y = 0; y < s.line.bufH; y += 3)
        for (int x = 0; x < s.line.bufW; x += 3)
        {
            const auto c = s.line.image.getPixelAt (x, y);
            // Only strong pixels are compared. The image stores colours multiplied by alpha, and
            // at a low alpha the rounding alone could move red by more than the 4 allowed.
            if (c.getAlpha() <= 100)
                continue;
            ASSERT_LT (std::abs ((int) c.getRed() - (int) s.line.ink.plate.getRed()), 4);
        }
}

TEST (LineScene, AStrongGlitchSplitsThePictureInRedAndCyanBars)
{
    Scene s;
    // Goes through the picture in strips one pixel high and keeps the largest number of reddish
    // pixels found in a row.
    const auto widestRedRow = [] (const Picture& p) {
        int widest = 0;
        for (int y = 0; y < 98; ++y)
            widest = juce::jmax (widest, p.count ({ 0, (float) y, 940, 1 }, [] (juce::Colour c) {
                return (int) c.getRed() > (int) c.getGreen() + 40;
            }));
        return widest;
    };
    EXPECT_LT (widestRedRow (s.paint()), 100);
    // dirty is not set: a change of glitch shows at the next paint by itself. A bar has to cover
    // more than 900 of the 940 columns, where the calm picture stays under 100.
    s.line.glitch = 1.0f;
    EXPECT_GT (widestRedRow (s.paint()), 900);
}
