// A bitmap: pixels in memory at the device's colour depth.
#pragma once

#include "windef.h"

#include <cstdint>
#include <vector>

namespace ce {

class Bitmap {
public:
    // A bitmap of that size; bitsPerPixel 24 keeps every colour, 16 quantises to 5-6-5 as
    // real 16-bit screens do, 1 is monochrome. Pixels start black.
    Bitmap(int width, int height, int bitsPerPixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }

    // Pixels as COLORREF values (0x00BBGGRR). Reading outside gives CLR_INVALID; writing
    // outside does nothing. Written colours are quantised to the depth.
    COLORREF pixel(int x, int y) const;
    void setPixel(int x, int y, COLORREF color);
    void fill(const RECT& rect, COLORREF color);
    // The colour as it reads back after being written at this depth.
    COLORREF quantise(COLORREF color) const;

    // Copies a rectangle of `source` to (x, y), clipped to both bitmaps and to `clip`
    // (in this bitmap's coordinates).
    void copyFrom(const Bitmap& source, const RECT& sourceRect, int x, int y, const RECT& clip);

    const std::vector<COLORREF>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    int bitsPerPixel_;
    std::vector<COLORREF> pixels_;
};

} // namespace ce
