/*
 * Computes the geometry of a vertical scroll bar from its area, the total and visible counts and
 * the top item, and draws it. Hit testing and painting share track() and thumb(), so what is
 * pressed matches what is seen. A press is classified by partAt() and turned into a new top by
 * topAfterPress(), while a dragged thumb goes through topForThumbAt(). These only return the new
 * top and leave the object unchanged.
 */
#include "scroll_bar.h"

#include "control_painting.h"

#include <algorithm>

namespace ce {

namespace {

// A small filled triangle pointing up or down, centred in `box`.
void drawArrow(HDC dc, const RECT& box, bool up, int scale)
{
    int middleX = (box.left + box.right) / 2;
    int middleY = (box.top + box.bottom) / 2;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int row = 0; row < 3 * scale; ++row) {
        // The tip is one line at `row` 0 and each further line is wider by a pixel on both sides,
        // going down for an up arrow and up for a down arrow.
        int y = up ? middleY - scale + row : middleY + scale - row;
        drawLine(dc, middleX - row, y, middleX + row + 1, y);
    }
    SelectObject(dc, oldPen);
}

void drawBox(HDC dc, const RECT& box)
{
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    drawFrame(dc, box, GetSysColor(COLOR_WINDOWFRAME));
}

} // namespace

VerticalScrollBar::VerticalScrollBar(RECT area, int total, int visible, int top)
    : area_(area), total_(std::max(0, total)), visible_(std::max(1, visible)),
      top_(std::clamp(top, 0, maxTop()))
{
}

int VerticalScrollBar::arrowHeight() const
{
    int width = area_.right - area_.left;
    // Arrows are square until the bar gets short; the limit of a third keeps room for the track. A
    // width of 13 gives 13 at height 100 but 10 at height 30.
    return std::min(width, (area_.bottom - area_.top) / 3);
}

RECT VerticalScrollBar::track() const
{
    return RECT{area_.left, area_.top + arrowHeight(), area_.right, area_.bottom - arrowHeight()};
}

RECT VerticalScrollBar::thumb() const
{
    RECT t = track();
    int length = t.bottom - t.top;
    // When everything fits there is nothing to scroll, and the empty rectangle tells partAt() and
    // paint() that there is no thumb.
    if (total_ <= visible_ || length <= 0)
        return RECT{t.left, t.top, t.right, t.top};
    // Proportional to the visible share, but at least as long as the bar is wide, or as the track
    // if that is shorter. On a track of 100 and a width of 13, 10 of 50 items give 20, while 10 of
    // 200 give 13 instead of 5.
    int thumbLength =
        std::max(std::min(length, area_.right - area_.left), length * visible_ / total_);
    int travel = length - thumbLength;
    int offset = maxTop() > 0 ? travel * top_ / maxTop() : 0;
    return RECT{t.left, t.top + offset, t.right, t.top + offset + thumbLength};
}

VerticalScrollBar::Part VerticalScrollBar::partAt(POINT point) const
{
    if (!PtInRect(&area_, point))
        return Part::None;
    RECT t = track();
    if (point.y < t.top)
        return Part::LineUp;
    if (point.y >= t.bottom)
        return Part::LineDown;
    RECT th = thumb();
    if (th.bottom <= th.top)
        return Part::None;
    if (point.y < th.top)
        return Part::PageUp;
    if (point.y >= th.bottom)
        return Part::PageDown;
    return Part::Thumb;
}

int VerticalScrollBar::topForThumbAt(int thumbTop) const
{
    RECT t = track();
    RECT th = thumb();
    int travel = (t.bottom - t.top) - (th.bottom - th.top);
    if (travel <= 0)
        return 0;
    int offset = std::clamp(thumbTop - static_cast<int>(t.top), 0, travel);
    // Adding half of `travel` rounds to the nearest item: with a travel of 80 and a largest top of
    // 40, offset 33 gives 17.
    return (offset * maxTop() + travel / 2) / travel;
}

std::optional<int> VerticalScrollBar::topAfterPress(Part part) const
{
    // A page keeps one item of the old view in sight, but moves by at least one when only one item
    // is visible.
    int page = std::max(1, visible_ - 1);
    switch (part) {
    case Part::LineUp: return std::max(0, top_ - 1);
    case Part::LineDown: return std::min(maxTop(), top_ + 1);
    case Part::PageUp: return std::max(0, top_ - page);
    case Part::PageDown: return std::min(maxTop(), top_ + page);
    case Part::Thumb:
    case Part::None: break;
    }
    return std::nullopt;
}

void VerticalScrollBar::paint(HDC dc) const
{
    int scale = controlScale(dc);
    RECT t = track();
    FillRect(dc, &t, GetSysColorBrush(COLOR_SCROLLBAR));
    drawFrame(dc, area_, GetSysColor(COLOR_WINDOWFRAME));
    RECT up{area_.left, area_.top, area_.right, t.top};
    RECT down{area_.left, t.bottom, area_.right, area_.bottom};
    drawBox(dc, up);
    drawBox(dc, down);
    drawArrow(dc, up, true, scale);
    drawArrow(dc, down, false, scale);
    // Drawn last, since the track fill would cover it.
    RECT th = thumb();
    if (th.bottom > th.top)
        drawBox(dc, th);
}

} // namespace ce
