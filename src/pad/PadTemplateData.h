#pragma once

// The factory pad templates as state slots, one row a template. Axis rows give the slots of
// X, Y, Z, W; corner rows give the slot of corners W, X, Y, Z and whether it pulls down.

namespace varo::pad::data
{

struct AxesRow
{
    const char* name;
    int x, y, z, w;
};

struct CornerRow
{
    const char* name;
    int slot[4];
    bool down[4];
};

constexpr AxesRow kAxesTemplates[] = {
    { "THE HAMMER",       9,  11,  13,  10 },
    { "THE ANVIL",       21,  24,  22,  23 },
    { "THE HATS",        74,  75,  87,  77 },
    { "THE METAL",      102, 103, 100,  99 },
    { "THE HANDS",       37,  38,  35,  34 },
    { "THE TOM",         60,  63,  61,  62 },
    { "THE FIRE",       112, 113, 114,  13 },
    { "ALL THE DECAYS",   9,  22,  87,  35 },
    { "GROOVE",           2,   5,  74,   9 },
};

constexpr CornerRow kCornerTemplates[] = {
    { "SHORT AND LONG", {   9,  22,  87, 100 }, { false, false, false, false } },
    { "INTO THE FIRE",  { 112,  13,  26, 114 }, { false, false, false, false } },
    { "DARK FORGE",     { 114,  75,  10, 113 }, { true,  true,  true,  false } },
};

} // namespace varo::pad::data
