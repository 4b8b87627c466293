/*
 * Rectangle arithmetic with exclusive right and bottom edges, and the list that cuts one rectangle
 * out of many. subtract() builds its result in scratch_ and swaps it in only when it is short
 * enough, so a refusal leaves rectangles_ untouched.
 */
#include "compositor_region.h"

#include <algorithm>

namespace ce {

namespace {

bool isEmptyRect(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

bool overlap(const RECT& a, const RECT& b)
{
    // The comparisons are strict, so rectangles that merely share an edge do not overlap and are
    // not split.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

RECT unite(const RECT& a, const RECT& b)
{
    // Empty rectangles are sorted out first, or their coordinates would stretch the result.
    if (isEmptyRect(a))
        return isEmptyRect(b) ? RECT{} : b;
    if (isEmptyRect(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT offsetRect(const RECT& rect, LONG dx, LONG dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RectangleList::RectangleList(const RECT& area)
{
    if (!isEmptyRect(area))
        rectangles_.push_back(area);
}

bool RectangleList::subtract(const RECT& cut)
{
    if (isEmptyRect(cut))
        return true;
    scratch_.clear();
    for (const RECT& r : rectangles_) {
        if (!overlap(r, cut)) {
            scratch_.push_back(r);
            continue;
        }
        // What is left of r: the bands above and below the cut, then the pieces beside it.
        LONG top = std::max(r.top, cut.top), bottom = std::min(r.bottom, cut.bottom);
        // Cutting {2,2,6,6} from {0,0,10,10} leaves {0,0,10,2}, {0,6,10,10}, {0,2,2,6} and
        // {6,2,10,6}. The side pieces span only the cut's height, which keeps the list disjoint.
        if (r.top < top)
            scratch_.push_back(RECT{r.left, r.top, r.right, top});
        if (bottom < r.bottom)
            scratch_.push_back(RECT{r.left, bottom, r.right, r.bottom});
        if (r.left < cut.left)
            scratch_.push_back(RECT{r.left, top, cut.left, bottom});
        if (cut.right < r.right)
            scratch_.push_back(RECT{cut.right, top, r.right, bottom});
    }
    if (scratch_.size() > kMaxRectangles)
        return false;
    rectangles_.swap(scratch_);
    return true;
}

} // namespace ce
