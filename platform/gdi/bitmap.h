// A bitmap: pixels in memory at the device's colour depth. It keeps the bounding rectangle
// of what was written since it was last asked, so the compositor redraws only that.
#pragma once

#include "windef.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ce {

class Bitmap {
  public:
    // A bitmap of that size; bitsPerPixel 24 keeps every colour, 16 quantises to 5-6-5 as
    // real 16-bit screens do, 1 is monochrome. Pixels start black. Other depths are kept as
    // the nearest of these (2..16 as 16, 25..32 as 32, which keeps every colour like 24).
    // A size below 1 is taken as 1.
    Bitmap(int width, int height, int bitsPerPixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    RECT bounds() const { return RECT{0, 0, width_, height_}; }

    // Pixels as COLORREF values (0x00BBGGRR). Reading outside gives CLR_INVALID; writing
    // outside does nothing. Written colours are quantised to the depth.
    COLORREF pixel(int x, int y) const;
    void setPixel(int x, int y, COLORREF color);
    void fill(const RECT& rect, COLORREF color);
    // The colour as it reads back after being written at this depth.
    COLORREF quantise(COLORREF color) const;
    static COLORREF quantise(COLORREF color, int bitsPerPixel);

    // Copies a rectangle of `source` to (x, y), clipped to both bitmaps and to `clip`
    // (in this bitmap's coordinates). Rows of the same depth move whole; the source may be
    // this bitmap, overlapping or not.
    void copyFrom(const Bitmap& source, const RECT& sourceRect, int x, int y, const RECT& clip);

    // Changes the size in place, keeping the pixels that still fit from the top left; new
    // pixels are black. The memory is reused unless the new size needs more, or less than
    // a quarter of it.
    void resize(int width, int height);

    // The bounding rectangle of the pixels written (or resized) since the last
    // clearChanges(); empty when none. A new bitmap counts as written everywhere.
    RECT changedArea() const;
    void clearChanges();
    // Counts a rectangle as written, for pixels changed other than through this class.
    void markChanged(const RECT& rect);

    // The pixels row by row: the first width() * height() of them (a bitmap made smaller
    // keeps its memory, so there may be more).
    const std::vector<COLORREF>& pixels() const { return pixels_; }
    // The pixels of row y (inside the bitmap), for transfers that move whole rows; the
    // whole row counts as written.
    COLORREF* row(int y)
    {
        changed_.left = 0;
        changed_.right = width_;
        changed_.top = std::min<LONG>(changed_.top, y);
        changed_.bottom = std::max<LONG>(changed_.bottom, y + 1);
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    // Row y (0 <= y < height()), width() pixels.
    const COLORREF* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

  private:
    int width_;
    int height_;
    int bitsPerPixel_;
    std::vector<COLORREF> pixels_;
    // Kept as an inverted rectangle when empty, so that adding a pixel is four min/max.
    RECT changed_;
};

// The depth a bitmap asked for with `bitsPerPixel` really has.
int normalisedDepth(int bitsPerPixel);

} // namespace ce
