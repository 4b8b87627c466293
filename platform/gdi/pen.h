// A pen: the outline of lines, rectangles and ellipses.
#pragma once

#include "gdi_object.h"

namespace ce {

class Pen : public GdiObject {
  public:
    Pen(int style, int width, COLORREF color) : style_(style), width_(width), color_(color) {}
    GdiObjectKind kind() const override { return GdiObjectKind::Pen; }

    int style() const { return style_; }
    // At least one pixel: a width of 0 draws one pixel wide, as on Win32.
    int width() const { return width_ < 1 ? 1 : width_; }
    COLORREF color() const { return color_; }
    bool draws() const { return style_ != 5; } // PS_NULL

  private:
    int style_;
    int width_;
    COLORREF color_;
};

} // namespace ce
