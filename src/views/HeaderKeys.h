#pragma once

#include "views/Learnable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace varo::orvata::ui
{

/** A key of the header drawn as a pictogram (see Pictograms.h) in the current palette: dim,
    brighter under the mouse, in the first accent when on, over a tint while on or pressed. The
    text is the key's name and its tooltip. */
class IconKey : public juce::Button
{
public:
    IconKey (const juce::String& keyText, int pictogram);
    ~IconKey() override;

    /** The pictogram number, 0..9 (6 and anything above 9 draw no pictogram). */
    const int icon;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

/** The key that opens the VIEW menu (skins and sizes): a circle with its right half filled. */
class SkinButton : public juce::Button
{
public:
    explicit SkinButton (const juce::String& name = "skin");
    ~SkinButton() override;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

/** One key of the header as the editor builds it. */
struct HeaderKey
{
    int icon;
    bool learnable;          // RANDOM can be driven by MIDI
    const char* text;        // name, and tooltip unless `tooltip` is set
    const char* tooltip;     // the longer tooltip of MIDI and OUTS, else null
};

/** The nine icon keys of the header, in pictogram order. */
const HeaderKey (&headerKeys())[9];

/** A key made from its row: a Learnable<IconKey> when the row is learnable. */
std::unique_ptr<IconKey> makeHeaderKey (const HeaderKey& key);

} // namespace varo::orvata::ui
