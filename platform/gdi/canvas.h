// Where a device context draws: a bitmap seen through a logical origin and a clip rectangle,
// and a scale: each logical pixel of a canvas of scale 2 is a square of 2 x 2 pixels of the
// bitmap (the window of a legacy program on a high-resolution screen).
#pragma once

#include "bitmap.h"

namespace ce {

class Canvas {
  public:
    // `origin` is where logical (0, 0) lies on the bitmap; `clip` is in the bitmap's
    // coordinates and is narrowed to the bitmap.
    Canvas(Bitmap& bitmap, POINT origin, const RECT& clip, int scale = 1);
    // A canvas on no bitmap: every point lies outside its clip.
    Canvas() = default;

    Bitmap& bitmap() const { return *bitmap_; }
    int depth() const { return bitmap_->bitsPerPixel(); }
    // Where logical (0, 0) lies on the bitmap.
    POINT origin() const { return origin_; }
    int scale() const { return scale_; }
    // The same bitmap, origin and clip at scale 1: logical units are the bitmap's pixels
    // there, `scale` times this canvas's units.
    Canvas unscaled() const { return Canvas(*bitmap_, origin_, clip_); }
    // The clip rectangle in logical coordinates.
    RECT logicalClip() const;
    bool visible(int x, int y) const
    {
        if (scale_ != 1)
            return !isEmptyBlock(block(x, y));
        long sx = static_cast<long>(x) + origin_.x, sy = static_cast<long>(y) + origin_.y;
        return sx >= clip_.left && sx < clip_.right && sy >= clip_.top && sy < clip_.bottom;
    }
    // The same canvas with the clip narrowed to `rect` (logical coordinates).
    Canvas clippedTo(const RECT& rect) const;

    // Logical coordinates; nothing happens outside the clip, reads there give CLR_INVALID.
    void plot(int x, int y, COLORREF color) const;
    // Plots a point known to be visible; answers the colour as the bitmap keeps it.
    COLORREF plotVisible(int x, int y, COLORREF color) const
    {
        if (scale_ != 1)
            return plotBlock(x, y, color);
        COLORREF kept = bitmap_->quantise(color);
        bitmap_->row(y + origin_.y)[x + origin_.x] = kept;
        return kept;
    }
    COLORREF read(int x, int y) const;
    void fill(const RECT& rect, COLORREF color) const;
    // Inverts every colour bit, as the XOR of DrawFocusRect and DSTINVERT do.
    void invert(int x, int y) const;

  private:
    // The bitmap's pixels of logical pixel (x, y), within the clip.
    RECT block(int x, int y) const;
    static bool isEmptyBlock(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
    COLORREF plotBlock(int x, int y, COLORREF color) const;
    // A logical rectangle in the bitmap's coordinates (not clipped).
    RECT toBitmap(const RECT& rect) const;

    Bitmap* bitmap_ = nullptr;
    POINT origin_{0, 0};
    RECT clip_{0, 0, 0, 0};
    int scale_ = 1;
};

// Rectangle arithmetic.
RECT intersect(const RECT& a, const RECT& b);
bool isEmpty(const RECT& rect);

} // namespace ce
