#pragma once
// The main window's images: the back buffer the whole window is composed in, the glyphs, the key strips.
#include "ui/limage.h"

struct WindowImages {
    Limage backBuffer; // the whole client area
    static constexpr int kGlyphCount = 10;
    enum Glyph {
        Iflat,
        Isharp,
        Iflat_small,
        Isharp_small,
        Iflat_large,
        Isharp_large,
        IplayButton,
        IplayButtonPush,
        IplayButtonWhite,
        IplayButtonWhitePush
    };
    Limage glyphImages[kGlyphCount];
    Limage keyStripImages[4];        // stripes flat, stripes sharp, gradient flat, gradient sharp
    bool keyStripsWithSigns = false; // the strips were built with the small flat and sharp signs
};
