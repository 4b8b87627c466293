// Draws a help page's boxes, text, lines and pictures, given in layout pixels, onto a bitmap
// that holds one band of the screen, through the device's GDI. The bitmap's own edges clip
// the band; clip rectangles the page asks for (overflow: hidden) are checked here.
#pragma once

#include "help_images.h"
#include "layout_scale.h"
#include "text_font.h"

#include "windows.h"

#include <map>
#include <string_view>
#include <vector>

namespace ce::apps::help {

enum class BorderSide { Left, Top, Right, Bottom };

class PagePainter {
  public:
    // `dc` holds a band of `size` screen pixels whose top-left corner shows the page's
    // screen pixel `origin`.
    PagePainter(HDC dc, SIZE size, LayoutScale scale, POINT origin);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    void fill(const RECT& box, COLORREF color);
    // The whole band (the page's canvas colour).
    void fillAll(COLORREF color);
    // Text with its top-left corner at (x, y), its lines `width` long.
    void text(int x, int y, int width, std::u16string_view text, const TextFont& font,
              COLORREF color);
    // A border side of `width` layout pixels inside the edge of `box`.
    void border(BorderSide side, const RECT& box, int width, COLORREF color, bool dashed);
    void ellipse(const RECT& box, COLORREF color, bool filled);
    void image(const HelpImage& picture, const RECT& box);

    // Clip rectangles nest; `box` may be unbounded along an axis.
    void pushClip(const RECT& box);
    void popClip();

  private:
    RECT toScreen(const RECT& box) const;
    // The clip in the band's pixels; false when it leaves nothing.
    bool clipOnScreen(RECT& clip) const;
    bool clipped() const { return !clips_.empty(); }
    // Selects a font or pen, keeping what the context had first so it can be put back.
    void select(HGDIOBJ object, HGDIOBJ& original);
    HBRUSH brush(COLORREF color);
    HPEN pen(COLORREF color, bool dashed);
    void line(POINT from, POINT to, COLORREF color, bool dashed);

    HDC dc_;
    LayoutScale scale_;
    POINT origin_;
    RECT bounds_;
    HDC imageDC_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    HGDIOBJ previousPen_ = nullptr;
    std::vector<RECT> clips_;
    std::map<COLORREF, HBRUSH> brushes_;
    std::map<std::pair<COLORREF, bool>, HPEN> pens_;
};

} // namespace ce::apps::help
