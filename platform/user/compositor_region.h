// A part of the screen as a short list of disjoint rectangles: what is still uncovered while
// the compositor works from the front window to the back.
#pragma once

#include "windef.h"

#include <cstddef>
#include <vector>

namespace ce {

// The smallest rectangle holding both (an empty one adds nothing).
RECT unite(const RECT& a, const RECT& b);
RECT offsetRect(const RECT& rect, LONG dx, LONG dy);
bool sameRect(const RECT& a, const RECT& b);

class RectangleList {
  public:
    // More rectangles than this and subtract() refuses: the caller takes a slower way that
    // needs no list, so scattered windows cannot make the list grow without bound.
    static constexpr size_t kMaxRectangles = 64;

    // The whole of `area` (nothing when it is empty).
    explicit RectangleList(const RECT& area);

    bool empty() const { return rectangles_.empty(); }
    const std::vector<RECT>& rectangles() const { return rectangles_; }

    // Takes `rect` out. False, leaving the list as it was, when the result would hold more
    // than kMaxRectangles.
    bool subtract(const RECT& rect);

    // Calls `visit(part)` for each non-empty intersection of the list with `rect`.
    template <typename Visit> void forEachPartIn(const RECT& rect, Visit visit) const
    {
        for (const RECT& r : rectangles_) {
            RECT part{r.left > rect.left ? r.left : rect.left, r.top > rect.top ? r.top : rect.top,
                      r.right < rect.right ? r.right : rect.right,
                      r.bottom < rect.bottom ? r.bottom : rect.bottom};
            if (part.left < part.right && part.top < part.bottom)
                visit(part);
        }
    }

  private:
    std::vector<RECT> rectangles_;
    std::vector<RECT> scratch_;
};

} // namespace ce
