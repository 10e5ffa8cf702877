// The editing views' pictures: the step grid over a busy pattern, the song view over a song of
// nine slots, the bass lane over a line with accents and slides, each stopped and playing (the
// bass lane also silenced), inside panels on the instrument body as the editor places them.

#include "Gallery.h"

#include "model/OrvataParams.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/BassLane.h"
#include "views/HistoryPanel.h"
#include "views/SongView.h"
#include "views/StepGrid.h"

#include <cstdlib>

namespace varo::gallery
{
namespace
{

using namespace varo::orvata;

constexpr int kMargin = 24;
constexpr int kViewWidth = 742; // the step grid's width in the base editor
constexpr int kPageWidth = kViewWidth + 4 * kMargin;

/** The processor keeps the user's MIDI map and writes its description file: while a page is
    painted, the home folder is a temporary one. */
struct TemporaryHome
{
    juce::File folder = juce::File::createTempFile ("gallery-home");
    juce::String saved = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";

    TemporaryHome()
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (saved.isNotEmpty())
            ::setenv ("HOME", saved.toRawUTF8(), 1);
        folder.deleteRecursively();
    }
};

/** A processor holding pattern A busy on all eight lanes (the tom muted, fourteen steps), a
    song of nine slots and a bass line with accents and slides. */
struct Scene
{
    TemporaryHome home;
    VaroOrvataProcessor processor;

    Scene()
    {
        auto s = processor.liveValues();
        const char* const rows[kNumLanes] = { "X...x...X...x.x.", "....X..x....X..x", "....x.......x...", "..x..x..x..x..x.",
                                              "x.....x...x.....", "x.x.x.x.X.x.x.x.", "..X...X...X...X.", "...x...x...x..xx" };
        for (int lane = 0; lane < kNumLanes; ++lane)
            masks (rows[lane], s[(size_t) stepsSlot (lane, 0)], s[(size_t) stepsSlot (lane, 0) + 1]);
        s[(size_t) laneSlot (4, kMute)] = 1.0f;
        s[(size_t) soundSlot (1)] = 12.0f; // a ZUNTAR snare
        s[(size_t) soundSlot (3)] = 11.0f; // ZUNTAR's MULTI, a name of its own
        s[slot::length] = 14.0f;

        const int patterns[] = { 0, 0, 1, 2, 0, 1, 3, 7, 4 };
        const int repeats[] = { 2, 1, 4, 1, 8, 2, 16, 1, 3 };
        s[slot::songLength] = 9.0f;
        s[slot::songLoop] = 1.0f;
        for (int k = 0; k < 9; ++k)
        {
            s[(size_t) songSlot (k)] = (float) patterns[k];
            s[(size_t) songSlot (k) + 1] = (float) repeats[k];
        }

        s[slot::bassOn] = 1.0f;
        s[slot::bassMute] = 0.0f;
        s[slot::bassOctave] = 1.0f;
        s[slot::bassTranspose] = 0.0f;
        processor.setValues (s, ui::HistoryPanel::name ("GALLERY"));

        const int notes[16] = { 0, -1, 12, 7, 0, 0, -1, 24, 3, 5, 7, 10, -1, 12, 19, 0 };
        for (int i = 0; i < 16; ++i)
            if (notes[i] >= 0)
                processor.paintBass (0, i, i % 5 == 0 ? 2 : 1, notes[i], i == 2 || i == 3 || i == 9 || i == 10 || i == 15);
    }

    void set (int slotIndex, float value)
    {
        auto s = processor.liveValues();
        s[(size_t) slotIndex] = value;
        processor.setValues (s, ui::HistoryPanel::name ("GALLERY"));
    }

    /** The snapshot of the engine while pattern A plays its seventh step (the song in its
        seventh slot, fourth round), two lanes and the bass still ringing. */
    static View playing()
    {
        View v;
        v.running = true;
        v.step = 6;
        v.pattern = 0;
        v.songMode = true;
        v.songSlot = 6;
        v.songRepeat = 3;
        v.flash[0] = 0.9f;
        v.flash[5] = 0.45f;
        v.bassMeter = 0.35f;
        v.bassNote = 43;
        return v;
    }
};

/** A panel as the editor draws its sections, with the view inside it. */
void section (juce::Graphics& g, int y, int viewHeight, const juce::String& title, juce::Component& view)
{
    LookAndFeel::drawPanel (g, juce::Rectangle<int> (kMargin, y, kPageWidth - 2 * kMargin, viewHeight + 40), 0.0f, title, true);
    view.setBounds (0, 0, kViewWidth, viewHeight);
    paintComponent (g, view, { 2 * kMargin, y + 32 });
}

int sectionsHeight (int count, int viewHeight) { return kMargin + count * (viewHeight + 40 + kMargin); }

//==============================================================================
constexpr int kGridHeight = 216;

void paintStepGrid (juce::Graphics& g, const Shot&)
{
    LookAndFeel::drawBackground (g, { 0, 0, kPageWidth, sectionsHeight (2, kGridHeight) });
    Scene scene;
    ui::StepGrid grid (scene.processor);

    section (g, kMargin, kGridHeight, "01  PATTERN A  STOPPED", grid);
    grid.view = Scene::playing();
    section (g, 2 * kMargin + kGridHeight + 40, kGridHeight, "02  PATTERN A  PLAYING", grid);
}

//==============================================================================
constexpr int kSongHeight = kGridHeight - 22;

void paintSong (juce::Graphics& g, const Shot&)
{
    LookAndFeel::drawBackground (g, { 0, 0, kPageWidth, sectionsHeight (2, kSongHeight) });
    Scene scene;
    ui::SongView song (scene.processor);

    scene.set (slot::play, 0.0f);
    section (g, kMargin, kSongHeight, "01  SONG  PLAY ON A", song);
    scene.set (slot::play, (float) kPlaySong);
    song.view = Scene::playing();
    section (g, 2 * kMargin + kSongHeight + 40, kSongHeight, "02  SONG  PLAYING", song);
}

//==============================================================================
constexpr int kBassHeight = 68;

void paintBassLane (juce::Graphics& g, const Shot&)
{
    LookAndFeel::drawBackground (g, { 0, 0, kPageWidth, sectionsHeight (3, kBassHeight) });
    Scene scene;
    ui::BassLane bass (scene.processor);
    const int step = kBassHeight + 40 + kMargin;

    section (g, kMargin, kBassHeight, "01  BASS  STOPPED", bass);
    bass.view = Scene::playing();
    section (g, kMargin + step, kBassHeight, "02  BASS  PLAYING", bass);
    scene.set (slot::bassMute, 1.0f);
    bass.view = View();
    section (g, kMargin + 2 * step, kBassHeight, "03  BASS  MUTED", bass);
}

const Family family ("editing", []
{
    return std::vector<Page> {
        { "step-grid", kPageWidth, sectionsHeight (2, kGridHeight), paintStepGrid },
        { "song", kPageWidth, sectionsHeight (2, kSongHeight), paintSong },
        { "bass-lane", kPageWidth, sectionsHeight (3, kBassHeight), paintBassLane },
    };
});

} // namespace
} // namespace varo::gallery
