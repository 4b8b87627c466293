/*
 * Maps logical coordinates to the pixels of one bitmap through an origin, a scale and a clip. The
 * constructor narrows the clip to the bitmap and clippedTo can only shrink it, so areas cut by
 * block or fill stay inside the bitmap. A scale of 1 takes short paths for single points; larger
 * scales work on a square of pixels.
 */
#include "canvas.h"

#include "wingdi.h"

#include <algorithm>
#include <limits>

namespace ce {

RECT intersect(const RECT& a, const RECT& b)
{
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    // Disjoint rectangles would come out inverted; they collapse to zero width or height instead.
    if (result.right < result.left)
        result.right = result.left;
    if (result.bottom < result.top)
        result.bottom = result.top;
    return result;
}

bool isEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

Canvas::Canvas(Bitmap& bitmap, POINT origin, const RECT& clip, int scale)
    : bitmap_(&bitmap), origin_(origin), clip_(intersect(clip, bitmap.bounds())),
      scale_(scale < 1 ? 1 : scale)
{
}

namespace {

// Rounds towards minus infinity, where plain C++ division rounds towards zero: -3 by 2 gives -((3
// + 1) / 2) = -2, not -1. Points left of or above the origin need this.
long divideDown(long value, long by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

LONG bounded(long long value)
{
    return static_cast<LONG>(std::clamp<long long>(value, std::numeric_limits<LONG>::min(),
                                                   std::numeric_limits<LONG>::max()));
}

} // namespace

RECT Canvas::logicalClip() const
{
    // Every logical pixel that shows at least in part.
    long s = scale_;
    // Negating twice turns rounding down into rounding up for the right and bottom edges: 5 at
    // scale 2 gives 3.
    return RECT{static_cast<LONG>(divideDown(clip_.left - origin_.x, s)),
                static_cast<LONG>(divideDown(clip_.top - origin_.y, s)),
                static_cast<LONG>(-divideDown(-(clip_.right - origin_.x), s)),
                static_cast<LONG>(-divideDown(-(clip_.bottom - origin_.y), s))};
}

RECT Canvas::toBitmap(const RECT& rect) const
{
    // Widened before multiplying so that a large coordinate cannot overflow; bounded then pins the
    // result to the range of LONG.
    long long s = scale_;
    return RECT{bounded(rect.left * s + origin_.x), bounded(rect.top * s + origin_.y),
                bounded(rect.right * s + origin_.x), bounded(rect.bottom * s + origin_.y)};
}

RECT Canvas::block(int x, int y) const
{
    return intersect(toBitmap(RECT{x, y, x + 1, y + 1}), clip_);
}

COLORREF Canvas::plotBlock(int x, int y, COLORREF color) const
{
    bitmap_->fill(block(x, y), color);
    return bitmap_->quantise(color);
}

Canvas Canvas::clippedTo(const RECT& rect) const
{
    Canvas narrowed = *this;
    narrowed.clip_ = intersect(toBitmap(rect), clip_);
    return narrowed;
}

void Canvas::plot(int x, int y, COLORREF color) const
{
    if (scale_ != 1) {
        plotBlock(x, y, color);
        return;
    }
    if (visible(x, y))
        bitmap_->setPixel(x + origin_.x, y + origin_.y, color);
}

COLORREF Canvas::read(int x, int y) const
{
    if (!visible(x, y))
        return CLR_INVALID;
    if (scale_ != 1) {
        RECT r = block(x, y);
        return bitmap_->pixel(r.left, r.top);
    }
    return bitmap_->pixel(x + origin_.x, y + origin_.y);
}

void Canvas::fill(const RECT& rect, COLORREF color) const
{
    RECT area = intersect(toBitmap(rect), clip_);
    if (isEmpty(area))
        return;
    bitmap_->fill(area, color);
}

void Canvas::invert(int x, int y) const
{
    RECT r = block(x, y);
    for (long py = r.top; py < r.bottom; ++py) {
        for (long px = r.left; px < r.right; ++px) {
            int bx = static_cast<int>(px), by = static_cast<int>(py);
            bitmap_->setPixel(bx, by, ~bitmap_->pixel(bx, by) & 0x00FFFFFF);
        }
    }
}

} // namespace ce
