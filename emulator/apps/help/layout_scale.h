// Layout pixels and screen pixels. Documents are laid out in CSS pixels (1/96 inch) and
// drawn at the screen's dpi, so a page looks the same on a 96 dpi QVGA screen and, twice
// as sharp, on a 192 dpi VGA one.
#pragma once

namespace ce::apps::help {

class LayoutScale {
  public:
    explicit LayoutScale(int dpi = 96) : dpi_(dpi > 0 ? dpi : 96) {}

    int dpi() const { return dpi_; }
    // Whole screen pixels per layout pixel, so that shifting the picture by a whole number
    // of layout pixels gives the same pixels as drawing it again.
    bool whole() const { return dpi_ % 96 == 0; }

    // A layout coordinate on the screen (rounded down).
    int toScreen(int layout) const { return floorDiv(static_cast<long long>(layout) * dpi_, 96); }
    // A screen distance in layout pixels, rounded down or up.
    int toLayout(int screen) const { return floorDiv(static_cast<long long>(screen) * 96, dpi_); }
    int toLayoutCeil(int screen) const
    {
        return -floorDiv(-static_cast<long long>(screen) * 96, dpi_);
    }

  private:
    static int floorDiv(long long value, long long by)
    {
        long long quotient = value / by;
        if ((value % by != 0) && ((value < 0) != (by < 0)))
            --quotient;
        return static_cast<int>(quotient);
    }

    int dpi_;
};

} // namespace ce::apps::help
