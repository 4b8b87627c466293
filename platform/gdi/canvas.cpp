#include "canvas.h"

#include "wingdi.h"

#include <algorithm>

namespace ce {

RECT intersect(const RECT& a, const RECT& b)
{
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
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

Canvas::Canvas(Bitmap& bitmap, POINT origin, const RECT& clip)
    : bitmap_(&bitmap), origin_(origin), clip_(intersect(clip, bitmap.bounds()))
{
}

RECT Canvas::logicalClip() const
{
    return RECT{clip_.left - origin_.x, clip_.top - origin_.y, clip_.right - origin_.x,
                clip_.bottom - origin_.y};
}

Canvas Canvas::clippedTo(const RECT& rect) const
{
    RECT logical = intersect(rect, logicalClip());
    return Canvas(*bitmap_, origin_,
                  RECT{logical.left + origin_.x, logical.top + origin_.y, logical.right + origin_.x,
                       logical.bottom + origin_.y});
}

void Canvas::plot(int x, int y, COLORREF color) const
{
    if (visible(x, y))
        bitmap_->setPixel(x + origin_.x, y + origin_.y, color);
}

COLORREF Canvas::read(int x, int y) const
{
    if (!visible(x, y))
        return CLR_INVALID;
    return bitmap_->pixel(x + origin_.x, y + origin_.y);
}

void Canvas::fill(const RECT& rect, COLORREF color) const
{
    RECT area = intersect(rect, logicalClip());
    if (isEmpty(area))
        return;
    bitmap_->fill(RECT{area.left + origin_.x, area.top + origin_.y, area.right + origin_.x,
                       area.bottom + origin_.y},
                  color);
}

void Canvas::invert(int x, int y) const
{
    if (visible(x, y))
        plot(x, y, ~read(x, y) & 0x00FFFFFF);
}

} // namespace ce
