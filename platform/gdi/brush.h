// A brush: the fill of rectangles, ellipses and pattern blits. Only solid and null brushes.
#pragma once

#include "gdi_object.h"

namespace ce {

class Brush : public GdiObject {
  public:
    static Brush solid(COLORREF color) { return Brush(color, false); }
    static Brush hollow() { return Brush(0, true); }
    GdiObjectKind kind() const override { return GdiObjectKind::Brush; }

    bool paints() const { return !hollow_; }
    COLORREF color() const { return color_; }

  private:
    Brush(COLORREF color, bool hollow) : color_(color), hollow_(hollow) {}
    COLORREF color_;
    bool hollow_;
};

} // namespace ce
