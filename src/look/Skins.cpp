/*
 * Turns the constant colour tables into Palette objects and tells which one is in force. The skins
 * are built on the first getPalette call and the box looks on the first boxLook call; both then
 * stay in function-local statics, so callers share them by reference or pointer. Callers change
 * the state by writing through the references that currentSkin and followedBox return, and
 * currentPalette reads the lent look before the skin.
 */
#include "look/Skins.h"

#include "look/PaletteData.h"

#include <array>

namespace varo::orvata
{

namespace
{

int skinIndex (Skin skin) noexcept
{
    const auto index = static_cast<int> (skin);
    // An unknown value becomes 0, so 7 is named VARO and the names array is not read out of
    // bounds.
    return index >= 0 && index < kNumSkins ? index : 0;
}

Palette makeSkinPalette (int skin)
{
    using namespace palettes;

    // The colour fields in the order of the table's rows c0 .. c11.
    static constexpr juce::Colour Palette::* ramp[] = { &Palette::c0, &Palette::c1, &Palette::c2, &Palette::c3,
                                                        &Palette::c4, &Palette::c5, &Palette::c6, &Palette::c7,
                                                        &Palette::c8, &Palette::c9, &Palette::c10, &Palette::c11 };
    Palette p;
    // The row number indexes ramp as well as the table, so the twelve colour rows must start at 0
    // and stay consecutive.
    for (int row = rowC0; row <= rowC11; ++row)
        p.*ramp[row] = juce::Colour (kSkinColours[row][skin]);

    p.heading = kSkinHeading[skin];
    // kSameAsInk marks an entry to take from the ramp, so this must follow the loop that fills c8
    // and c7.
    p.text = kSkinColours[rowText][skin] == kSameAsInk ? p.c8 : juce::Colour (kSkinColours[rowText][skin]);
    p.header = kSkinColours[rowHeader][skin] == kSameAsInk ? p.c7 : juce::Colour (kSkinColours[rowHeader][skin]);
    p.light = kSkinLight[skin];
    p.finish = kSkinFinish[skin];
    return p;
}

Palette makeLook (const palettes::LookRow& row)
{
    Palette p;
    p.c0 = juce::Colour (row.c0);
    p.c1 = juce::Colour (row.c1);
    p.c2 = juce::Colour (row.c2);
    p.c3 = juce::Colour (row.c3);
    p.c4 = juce::Colour (row.c4);
    p.c5 = juce::Colour (row.c5);
    // c6 reuses the outline colour, so c2 must be set first.
    p.c6 = p.c2;
    p.c7 = juce::Colour (row.c7);
    p.c8 = juce::Colour (row.c8);
    p.c9 = juce::Colour (row.c9);
    p.c10 = juce::Colour (row.c10);
    // The warm accent is the base skin's: BLANCO's for a light look, VARO's for a dark one.
    p.c11 = getPalette (row.light ? Skin::BLANCO : Skin::VARO).c11;
    p.heading = false;
    p.text = juce::Colour (row.text);
    p.header = juce::Colour (row.header);
    p.light = row.light;
    p.finish = row.finish;
    return p;
}

} // namespace

juce::String skinName (Skin skin)
{
    static const char* const names[kNumSkins] = { "VARO", "NOCHE", "BLANCO", "SILVER", "BERLIN" };
    return names[skinIndex (skin)];
}

bool Palette::operator== (const Palette& o) const noexcept
{
    // The raw finish is compared, so a light palette with -1 differs from one with 1, although
    // bodyFinish gives 1 for both.
    return c0 == o.c0 && c1 == o.c1 && c2 == o.c2 && c3 == o.c3 && c4 == o.c4 && c5 == o.c5
        && c6 == o.c6 && c7 == o.c7 && c8 == o.c8 && c9 == o.c9 && c10 == o.c10 && c11 == o.c11
        && heading == o.heading && text == o.text && header == o.header && light == o.light
        && finish == o.finish;
}

const Palette& getPalette (Skin skin)
{
    // Each skin's palette has its own one-time guard; all five are filled on the first call.
    static const Palette varo = makeSkinPalette (0);
    static const Palette noche = makeSkinPalette (1);
    static const Palette blanco = makeSkinPalette (2);
    static const Palette silver = makeSkinPalette (3);
    static const Palette berlin = makeSkinPalette (4);

    switch (static_cast<int> (skin))
    {
        case 1: return noche;
        case 2: return blanco;
        case 3: return silver;
        case 4: return berlin;
        default: return varo;
    }
}

int& currentSkin()
{
    static int skin = static_cast<int> (Skin::NOCHE);
    return skin;
}

const Palette*& followedBox()
{
    // Not owned: whatever is lent must outlive the loan, as the pointers from boxLook do.
    static const Palette* lent = nullptr;
    return lent;
}

const Palette& currentPalette()
{
    if (const auto* lent = followedBox())
        return *lent;

    return getPalette (static_cast<Skin> (currentSkin()));
}

const Palette* boxLook (int box)
{
    using namespace palettes;

    struct Looks
    {
        std::array<Palette, kNumLooks> palettes;
        std::array<int, 30> rowOfBox;
    };

    static const Looks looks = []
    {
        Looks l;
        // Row 0 is a real look, so -1 marks the boxes without one.
        l.rowOfBox.fill (-1);

        for (int row = 0; row < kNumLooks; ++row)
        {
            // makeLook calls getPalette, so getPalette must not call boxLook, or this
            // initialisation would re-enter itself.
            l.palettes[(size_t) row] = makeLook (kLooks[row]);
            l.rowOfBox[(size_t) kLooks[row].box] = row;
        }

        return l;
    }();

    if (box < 0 || box >= (int) looks.rowOfBox.size())
        return nullptr;

    const auto row = looks.rowOfBox[(size_t) box];
    return row < 0 ? nullptr : &looks.palettes[(size_t) row];
}

} // namespace varo::orvata
