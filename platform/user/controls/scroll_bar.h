// A vertical scroll bar that a control draws inside its own client area (the device has no
// non-client scroll bars): an arrow box at each end and a thumb on the track between them
// whose length and place show which rows of the content are in view.
#pragma once

#include "windows.h"

#include <optional>

namespace ce {

class VerticalScrollBar {
  public:
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

    // `area` is the bar's rectangle in the control; `total` rows of content, `visible` of
    // them in view, the first in view is `top`.
    VerticalScrollBar(RECT area, int total, int visible, int top);

    Part partAt(POINT point) const;
    RECT thumb() const;
    // The first row in view when the thumb is dragged so that its top lies at `thumbTop`.
    int topForThumbAt(int thumbTop) const;
    // The first row in view after a press on an arrow (one row) or on the track beside the
    // thumb (a view less one row); nothing for the thumb and outside the bar.
    std::optional<int> topAfterPress(Part part) const;
    // The largest first row that still fills the view.
    int maxTop() const { return total_ > visible_ ? total_ - visible_ : 0; }

    void paint(HDC dc) const;

  private:
    int arrowHeight() const;
    RECT track() const;

    RECT area_;
    int total_;
    int visible_;
    int top_;
};

} // namespace ce
