// The drum scopes with the engine's own captures: hits that have finished, hits still being
// captured, older hits fading behind, a muted lane, a soloed one, a lane on its own output, a
// lane never hit and a frame still lit by its hit.

#include "Gallery.h"

#include "engine/Engine.h"
#include "views/ScopeBank.h"

#include <memory>

namespace varo::gallery
{
namespace
{

using scope::Bank;
using scope::Channel;

constexpr int kBlock = 512;

/** Renders `blocks` blocks of the default kit, `lanes` struck at the start with a velocity. */
void strike (orvata::Engine& engine, const orvata::State& state, std::initializer_list<int> lanes, float velocity, int blocks)
{
    juce::AudioBuffer<float> buffer (2, kBlock);
    orvata::Hit hits[8];
    int n = 0;
    for (const int lane : lanes)
        hits[n++] = { 7 * n, lane, velocity, 0.0f, 1, false };

    const orvata::Transport stopped;
    for (int b = 0; b < blocks; ++b)
    {
        buffer.clear();
        engine.process (state, buffer, stopped, hits, b == 0 ? n : 0, nullptr);
    }
}

/** The bank after a few rounds of hits, fed as the editor feeds it: made once for every picture. */
Bank& playedBank()
{
    static const auto bank = [] {
        auto engine = std::make_unique<orvata::Engine>();
        engine->prepare (48000.0);
        const auto state = orvata::defaultState();
        auto made = std::make_unique<Bank>();

        const char* const names[] = { "1 KICK", "2 SNARE", "SOLO  3 CLAP", "4 RIM", "5 TOM", "6 CLOSED HAT", "7 OPEN HAT", "8 METAL" };
        const char* const details[] = { "Y 1996", "Z 1987  > OUT 3", "M 2004", "Q TESKA", "Y 2001", "Z 1995", "M 1980", "Q 2014" };
        Channel channels[Bank::kScopes];
        const auto feed = [&] {
            orvata::View view;
            engine->copyView (view);
            for (int i = 0; i < Bank::kScopes; ++i)
            {
                channels[i].name = names[i];
                channels[i].detail = details[i];
                channels[i].muted = i == 6;
                channels[i].trace = view.scopes[i];
            }
            made->feed (channels);
        };

        // Three rounds that finish their captures, louder each time; the metal stays unhit.
        for (const float velocity : { 0.5f, 0.7f, 0.9f })
        {
            strike (*engine, state, { 0, 1, 2, 3, 4, 5, 6 }, velocity, 100);
            feed();
        }
        // A last round caught while the captures run; the kick and the rim are left out.
        strike (*engine, state, { 1, 2, 4, 5, 6 }, 1.0f, 6);
        feed();
        for (auto& f : made->flash)
            f = 0.0f;
        made->flash[2] = 0.6f;
        made->setBounds (0, 0, 1188, 90);
        return made;
    }();
    return *bank;
}

void paintBank (juce::Graphics& g, const Shot&)
{
    orvata::LookAndFeel::drawBackground (g, { 0, 0, 1260, 138 });
    orvata::LookAndFeel::drawPanel (g, juce::Rectangle<int> (24, 8, 1212, 122), 0.0f, "01  THE SCOPES", true);

    // The bank is shared by every picture; its style follows the skin being painted.
    auto& bank = playedBank();
    bank.style = [] { return scope::Style::fromPalette (orvata::currentPalette()); };
    paintComponent (g, bank, { 36, 34 });
}

const Family family ("scopes", []
{
    return std::vector<Page> { { "bank", 1260, 138, paintBank } };
});

} // namespace
} // namespace varo::gallery
