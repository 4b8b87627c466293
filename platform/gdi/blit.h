// Block transfers between bitmaps: stretching, raster operations, colour keys, and the
// monochrome conversions of Win32 (text and background colours).
#pragma once

#include "canvas.h"
#include "raster_op.h"

#include <optional>

namespace ce {

struct BlitArea {
    int x, y, width, height; // a negative width or height mirrors
};

struct BlitSource {
    const Bitmap* bitmap = nullptr;
    BlitArea area{0, 0, 0, 0};
    // The source context's background colour: colour pixels equal to it turn white when
    // copied to a monochrome bitmap.
    COLORREF bkColor = RGB(255, 255, 255);
};

struct BlitTarget {
    const Canvas* canvas = nullptr;
    BlitArea area{0, 0, 0, 0};
    // Monochrome source pixels take the text colour (black) and background colour (white).
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
};

// Applies `rop` over the target area; `pattern` is the brush colour, absent for a null brush
// (pattern operations then draw nothing). The source may be absent when `rop` does not use
// one.
void rasterBlit(const BlitTarget& target, const BlitSource& source, RasterOp rop,
                std::optional<COLORREF> pattern);
// Copies the source leaving out its pixels of `key` (compared at the source's depth).
void transparentBlit(const BlitTarget& target, const BlitSource& source, COLORREF key);

} // namespace ce
