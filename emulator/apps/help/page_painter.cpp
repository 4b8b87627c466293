/*
 * Turns drawing calls in layout pixels into GDI calls on one band of the screen. Boxes are scaled,
 * moved by the band's origin and then tested against or cut to the band and the pushed clip
 * rectangles. Pens, brushes and the memory context for pictures are made when first needed and
 * kept until the destructor. The target context must outlive the painter, because the destructor
 * still selects its first font and pen back into it.
 */
#include "page_painter.h"

#include <algorithm>

namespace ce::apps::help {

namespace {

// Coordinates are held well inside what GDI's 32-bit arithmetic takes, however large a box
// the page asks for.
constexpr int kFar = 1 << 28;
// Thicker borders are drawn this thick.
constexpr int kMaxBorderPixels = 64;

// Takes a long long so that callers can subtract before the value is narrowed: 3,000,000,000 comes
// back as 268,435,456.
int held(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -kFar, kFar));
}

// Right and bottom are exclusive, so boxes that only touch do not meet: 0 to 10 against 10 to 20
// leaves 10 to 10, which is empty. The target is changed even when the result is false.
bool intersect(RECT& target, const RECT& other)
{
    target.left = std::max(target.left, other.left);
    target.top = std::max(target.top, other.top);
    target.right = std::min(target.right, other.right);
    target.bottom = std::min(target.bottom, other.bottom);
    return target.left < target.right && target.top < target.bottom;
}

bool contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

PagePainter::PagePainter(HDC dc, SIZE size, LayoutScale scale, POINT origin)
    : dc_(dc), scale_(scale), origin_(origin), bounds_{0, 0, size.cx, size.cy}
{
    // Text is drawn over fills and pictures, so its character cells must not paint a background of
    // their own.
    SetBkMode(dc_, TRANSPARENT);
}

PagePainter::~PagePainter()
{
    // The first font and pen go back before anything is deleted, since GDI objects should not be
    // deleted while selected. Brushes need no such step here, as ellipse puts the earlier brush
    // back itself.
    if (previousFont_ != nullptr)
        SelectObject(dc_, previousFont_);
    if (previousPen_ != nullptr)
        SelectObject(dc_, previousPen_);
    for (auto& [color, brush] : brushes_)
        DeleteObject(brush);
    for (auto& [key, pen] : pens_)
        DeleteObject(pen);
    if (imageDC_ != nullptr)
        DeleteDC(imageDC_);
}

// Only the first replaced object is kept; later calls would get back a font or pen selected by
// this painter.
void PagePainter::select(HGDIOBJ object, HGDIOBJ& original)
{
    HGDIOBJ previous = SelectObject(dc_, object);
    if (original == nullptr)
        original = previous;
}

// Values are held once before scaling, so the scaled result fits an int, and again after the
// origin is taken off. At 192 dpi with origin.y 150, layout row 100 becomes 200 and then band row
// 50. Each edge is rounded by itself, so two boxes sharing a layout edge also share the screen
// edge, without a gap.
RECT PagePainter::toScreen(const RECT& box) const
{
    auto x = [&](long value) {
        return held(static_cast<long long>(scale_.toScreen(held(value))) - origin_.x);
    };
    auto y = [&](long value) {
        return held(static_cast<long long>(scale_.toScreen(held(value))) - origin_.y);
    };
    return RECT{x(box.left), y(box.top), x(box.right), y(box.bottom)};
}

// Starts from the whole band and narrows it by every pushed box. After false, the rectangle is
// only partly worked out and must not be used.
bool PagePainter::clipOnScreen(RECT& clip) const
{
    clip = bounds_;
    for (const RECT& box : clips_) {
        if (!intersect(clip, toScreen(box)))
            return false;
    }
    return true;
}

// The painter owns the brush, so callers must not delete it. A failed creation is not stored, and
// the next call for that colour tries again.
HBRUSH PagePainter::brush(COLORREF color)
{
    auto found = brushes_.find(color);
    if (found != brushes_.end())
        return found->second;
    HBRUSH made = CreateSolidBrush(color);
    if (made != nullptr)
        brushes_.emplace(color, made);
    return made;
}

// Pens are one pixel wide because PS_DASH gives dashes only at that width; border builds thickness
// from several lines.
HPEN PagePainter::pen(COLORREF color, bool dashed)
{
    auto key = std::make_pair(color, dashed);
    auto found = pens_.find(key);
    if (found != pens_.end())
        return found->second;
    HPEN made = CreatePen(dashed ? PS_DASH : PS_SOLID, 1, color);
    if (made != nullptr)
        pens_.emplace(key, made);
    return made;
}

void PagePainter::fill(const RECT& box, COLORREF color)
{
    RECT clip;
    RECT area = toScreen(box);
    // FillRect knows nothing of the pushed boxes, so the area itself is cut down first.
    if (!clipOnScreen(clip) || !intersect(area, clip))
        return;
    if (HBRUSH solid = brush(color))
        FillRect(dc_, &area, solid);
}

void PagePainter::fillAll(COLORREF color)
{
    RECT clip;
    if (!clipOnScreen(clip))
        return;
    if (HBRUSH solid = brush(color))
        FillRect(dc_, &clip, solid);
}

void PagePainter::text(int x, int y, int width, std::u16string_view text, const TextFont& font,
                       COLORREF color)
{
    RECT clip;
    if (font.font == nullptr || text.empty() || !clipOnScreen(clip))
        return;
    // Only the left, right and top edges are used later, so the box has no height. The width sets
    // how far the underline and strike-out run, not where the text ends.
    RECT box = toScreen(RECT{x, y, x + std::max(0, width), y});
    select(font.font, previousFont_);
    SetTextColor(dc_, color);
    // The length is passed along, so the text needs no terminating null. Without pushed boxes the
    // bitmap's edges are enough to clip it.
    ExtTextOutW(dc_, box.left, box.top, clipped() ? ETO_CLIPPED : 0, clipped() ? &clip : nullptr,
                reinterpret_cast<const WCHAR*>(text.data()), static_cast<UINT>(text.size()),
                nullptr);
    // Underline just below the baseline, strike-out through the middle of the small letters.
    int thickness = std::max(1, font.pixels / 11);
    // For a 22-pixel font with ascent 18 at row 100, lines are 2 pixels thick: the underline
    // starts at row 120 and the strike-out at 111.
    auto rule = [&](int top) {
        RECT line = {box.left, top, box.right, top + thickness};
        if (intersect(line, clip)) {
            if (HBRUSH solid = brush(color))
                FillRect(dc_, &line, solid);
        }
    };
    if (font.underline)
        rule(box.top + font.ascent + std::max(1, font.pixels / 11));
    if (font.strikeOut)
        rule(box.top + font.ascent - font.pixels / 3);
}

// Unlike the public drawing methods, this takes points already in the band's pixels.
void PagePainter::line(POINT from, POINT to, COLORREF color, bool dashed)
{
    HPEN stroke = pen(color, dashed);
    if (stroke == nullptr)
        return;
    select(stroke, previousPen_);
    POINT points[2] = {from, to};
    Polyline(dc_, points, 2);
}

void PagePainter::border(BorderSide side, const RECT& box, int width, COLORREF color, bool dashed)
{
    RECT clip;
    RECT edge = toScreen(box);
    if (width <= 0 || !clipOnScreen(clip))
        return;
    // The side's thickness on the screen, and the strip of the box it covers.
    switch (side) {
    case BorderSide::Left:
        // The inner edge is scaled as a position, not the width as a length, so it meets content
        // laid out at that same edge. At 144 dpi a 1-pixel border from layout 1 to 2 covers screen
        // 1 to 3. The minimum keeps a border wider than its box inside it.
        edge.right = std::min<long>(edge.right, toScreen(RECT{box.left + width, 0, 0, 0}).left);
        break;
    case BorderSide::Right:
        edge.left = std::max<long>(edge.left, toScreen(RECT{box.right - width, 0, 0, 0}).left);
        break;
    case BorderSide::Top:
        edge.bottom = std::min<long>(edge.bottom, toScreen(RECT{0, box.top + width, 0, 0}).top);
        break;
    case BorderSide::Bottom:
        edge.top = std::max<long>(edge.top, toScreen(RECT{0, box.bottom - width, 0, 0}).top);
        break;
    }
    bool across = side == BorderSide::Top || side == BorderSide::Bottom;
    // Thick borders keep their outer edge.
    if (across && edge.bottom - edge.top > kMaxBorderPixels) {
        if (side == BorderSide::Top)
            edge.bottom = edge.top + kMaxBorderPixels;
        else
            edge.top = edge.bottom - kMaxBorderPixels;
    } else if (!across && edge.right - edge.left > kMaxBorderPixels) {
        if (side == BorderSide::Left)
            edge.right = edge.left + kMaxBorderPixels;
        else
            edge.left = edge.right - kMaxBorderPixels;
    }
    // Clipping follows the thickness cap, so the 64 pixels are counted from the box's outer edge
    // and not from the edge of the clip.
    if (!intersect(edge, clip))
        return;
    // One-pixel lines along the side, as many as it is thick.
    if (across) {
        // Polyline leaves out its end point, which fits the exclusive right and bottom edges.
        for (LONG y = edge.top; y < edge.bottom; ++y)
            line(POINT{edge.left, y}, POINT{edge.right, y}, color, dashed);
    } else {
        for (LONG x = edge.left; x < edge.right; ++x)
            line(POINT{x, edge.top}, POINT{x, edge.bottom}, color, dashed);
    }
}

// Ellipse is given no clip, and trimming its box would draw a smaller ellipse instead of cutting
// this one, hence the test for the whole box.
void PagePainter::ellipse(const RECT& box, COLORREF color, bool filled)
{
    RECT clip;
    RECT area = toScreen(box);
    // A list bullet is small: it is drawn whole or not at all.
    if (!clipOnScreen(clip) || !contains(clip, area) || area.right <= area.left ||
        area.bottom <= area.top)
        return;
    HPEN outline = pen(color, false);
    HBRUSH inside = filled ? brush(color) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    if (outline == nullptr || inside == nullptr)
        return;
    select(outline, previousPen_);
    // The brush is swapped back at once, so the destructor can delete the cached brushes.
    HGDIOBJ previousBrush = SelectObject(dc_, inside);
    Ellipse(dc_, area.left, area.top, area.right, area.bottom);
    SelectObject(dc_, previousBrush);
}

void PagePainter::image(const HelpImage& picture, const RECT& box)
{
    RECT clip;
    RECT area = toScreen(box);
    RECT visible = area;
    if (picture.bitmap == nullptr || !clipOnScreen(clip) || !intersect(visible, clip))
        return;
    if (imageDC_ == nullptr)
        imageDC_ = CreateCompatibleDC(dc_);
    if (imageDC_ == nullptr)
        return;
    // Both lengths are above zero here, because the box has just been found to overlap the clip;
    // the divisions below rely on that.
    long width = area.right - area.left;
    long height = area.bottom - area.top;
    // The part of the picture that lands on the visible part of the box.
    auto sourceX = [&](long x) {
        return static_cast<int>((x - area.left) * picture.width / width);
    };
    auto sourceY = [&](long y) {
        return static_cast<int>((y - area.top) * picture.height / height);
    };
    // Cutting the box also cuts the source: a 200-pixel picture shown 100 wide, visible from 25 to
    // 75, is read from 50 to 150.
    int left = sourceX(visible.left), right = sourceX(visible.right);
    int top = sourceY(visible.top), bottom = sourceY(visible.bottom);
    if (right <= left || bottom <= top)
        return;
    HGDIOBJ previous = SelectObject(imageDC_, picture.bitmap);
    if (width == picture.width && height == picture.height)
        BitBlt(dc_, visible.left, visible.top, visible.right - visible.left,
               visible.bottom - visible.top, imageDC_, left, top, SRCCOPY);
    else
        StretchBlt(dc_, visible.left, visible.top, visible.right - visible.left,
                   visible.bottom - visible.top, imageDC_, left, top, right - left, bottom - top,
                   SRCCOPY);
    // A bitmap can be selected into only one context at a time, so the picture is let go after
    // each drawing.
    SelectObject(imageDC_, previous);
}

// Boxes stay in layout pixels and are converted at each drawing call.
void PagePainter::pushClip(const RECT& box)
{
    clips_.push_back(box);
}

// A pop without a matching push does nothing.
void PagePainter::popClip()
{
    if (!clips_.empty())
        clips_.pop_back();
}

} // namespace ce::apps::help
