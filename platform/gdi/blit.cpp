#include "blit.h"

#include "wingdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ce {

namespace {

// The pixels an area covers, left to right and top to bottom. A negative extent mirrors:
// x = 3 with width -4 covers pixels 0 to 3, as on Win32.
struct Span {
    long left, top, width, height;
};

Span spanOf(const BlitArea& area)
{
    long width = std::labs(static_cast<long>(area.width));
    long height = std::labs(static_cast<long>(area.height));
    long left = area.width < 0 ? static_cast<long>(area.x) - width + 1 : area.x;
    long top = area.height < 0 ? static_cast<long>(area.y) - height + 1 : area.y;
    return Span{left, top, width, height};
}

// The part of a target span inside the canvas's clip, in logical coordinates.
struct Visible {
    long fromX, toX, fromY, toY;
    bool empty() const { return fromX >= toX || fromY >= toY; }
};

Visible visiblePart(const Canvas& canvas, const Span& span)
{
    RECT clip = canvas.logicalClip();
    return Visible{
        std::max<long>(span.left, clip.left), std::min<long>(span.left + span.width, clip.right),
        std::max<long>(span.top, clip.top), std::min<long>(span.top + span.height, clip.bottom)};
}

// Maps each target pixel of the visible area to its source pixel and hands both to `apply`.
template <class Apply>
void forEachPixel(const BlitTarget& target, const BlitSource* source, Apply apply)
{
    Span to = spanOf(target.area);
    Visible visible = visiblePart(*target.canvas, to);
    if (visible.empty())
        return;

    Span from{0, 0, 0, 0};
    bool mirrorX = false, mirrorY = false;
    if (source) {
        from = spanOf(source->area);
        if (from.width == 0 || from.height == 0)
            return;
        mirrorX = (source->area.width < 0) != (target.area.width < 0);
        mirrorY = (source->area.height < 0) != (target.area.height < 0);
    }
    for (long y = visible.fromY; y < visible.toY; ++y) {
        long sy = 0;
        if (source) {
            long offset = ((y - to.top) * from.height) / to.height;
            sy = from.top + (mirrorY ? from.height - 1 - offset : offset);
        }
        for (long x = visible.fromX; x < visible.toX; ++x) {
            COLORREF sourcePixel = 0;
            if (source) {
                long offset = ((x - to.left) * from.width) / to.width;
                long sx = from.left + (mirrorX ? from.width - 1 - offset : offset);
                // Parts of the source outside its bitmap leave the target alone.
                if (sx < 0 || sy < 0 || sx >= source->bitmap->width() ||
                    sy >= source->bitmap->height())
                    continue;
                sourcePixel = source->bitmap->pixel(static_cast<int>(sx), static_cast<int>(sy));
            }
            apply(static_cast<int>(x), static_cast<int>(y), sourcePixel);
        }
    }
}

// The source pixel as the target's depth sees it, with the Win32 monochrome rules.
COLORREF convert(COLORREF pixel, const BlitTarget& target, const BlitSource& source)
{
    bool sourceMono = source.bitmap->bitsPerPixel() == 1;
    bool targetMono = target.canvas->depth() == 1;
    if (sourceMono && !targetMono)
        return pixel == RGB(0, 0, 0) ? target.textColor : target.bkColor;
    if (!sourceMono && targetMono)
        return pixel == source.bitmap->quantise(source.bkColor) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return pixel;
}

// An operation without source or destination paints one colour: filled a row at a time.
void fillArea(const BlitTarget& target, COLORREF color)
{
    Visible visible = visiblePart(*target.canvas, spanOf(target.area));
    if (visible.empty())
        return;
    target.canvas->fill(RECT{static_cast<LONG>(visible.fromX), static_cast<LONG>(visible.fromY),
                             static_cast<LONG>(visible.toX), static_cast<LONG>(visible.toY)},
                        color);
}

// SRCCOPY without stretching or mirroring, between depths that need no monochrome conversion,
// copied a row at a time; false leaves the transfer to the pixel by pixel path. A source
// overlapping the target is read as it was before the copy, as on Win32.
bool copyRows(const BlitTarget& target, const BlitSource& source)
{
    const BlitArea& to = target.area;
    const BlitArea& from = source.area;
    if (std::labs(static_cast<long>(to.width)) != std::labs(static_cast<long>(from.width)) ||
        std::labs(static_cast<long>(to.height)) != std::labs(static_cast<long>(from.height)) ||
        (to.width < 0) != (from.width < 0) || (to.height < 0) != (from.height < 0))
        return false;
    Bitmap& dest = target.canvas->bitmap();
    const Bitmap& src = *source.bitmap;
    if ((dest.bitsPerPixel() == 1) != (src.bitsPerPixel() == 1))
        return false;
    Span targetSpan = spanOf(to), sourceSpan = spanOf(from);
    Visible visible = visiblePart(*target.canvas, targetSpan);
    // Source pixel = target pixel + shift; parts of the source outside its bitmap are left out.
    long shiftX = sourceSpan.left - targetSpan.left, shiftY = sourceSpan.top - targetSpan.top;
    visible.fromX = std::max(visible.fromX, -shiftX);
    visible.toX = std::min(visible.toX, src.width() - shiftX);
    visible.fromY = std::max(visible.fromY, -shiftY);
    visible.toY = std::min(visible.toY, src.height() - shiftY);
    if (visible.empty())
        return true;

    POINT origin = target.canvas->origin();
    long count = visible.toX - visible.fromX;
    long destX = visible.fromX + origin.x, sourceX = visible.fromX + shiftX;
    long rows = visible.toY - visible.fromY;
    // Copying within one bitmap downwards goes bottom-up, so no row is read after it is written.
    bool bottomUp = &dest == &src && origin.y > shiftY;
    bool quantise = dest.bitsPerPixel() == 16 && src.bitsPerPixel() != 16;
    for (long i = 0; i < rows; ++i) {
        long y = bottomUp ? visible.toY - 1 - i : visible.fromY + i;
        COLORREF* out = dest.row(static_cast<int>(y + origin.y)) + destX;
        const COLORREF* in = src.row(static_cast<int>(y + shiftY)) + sourceX;
        if (quantise)
            std::transform(in, in + count, out, [&](COLORREF c) { return dest.quantise(c); });
        else
            std::memmove(out, in, static_cast<size_t>(count) * sizeof(COLORREF));
    }
    return true;
}

} // namespace

void rasterBlit(const BlitTarget& target, const BlitSource& source, RasterOp rop,
                std::optional<COLORREF> pattern)
{
    if (rop.usesPattern() && !pattern)
        return;
    const Canvas& canvas = *target.canvas;
    COLORREF patternColor = pattern ? canvas.bitmap().quantise(*pattern) : 0;
    if (!rop.usesSource() && !rop.usesDestination()) {
        fillArea(target, rop.apply(patternColor, 0, 0));
        return;
    }
    bool withSource = rop.usesSource() && source.bitmap;
    if (rop.usesSource() && !source.bitmap)
        return;
    if (rop.copiesSource() && copyRows(target, source))
        return;
    // A source that is the target is read as it was before the transfer.
    BlitSource from = source;
    std::optional<Bitmap> before;
    if (withSource && source.bitmap == &canvas.bitmap())
        from.bitmap = &before.emplace(*source.bitmap);
    forEachPixel(target, withSource ? &from : nullptr, [&](int x, int y, COLORREF pixel) {
        COLORREF s = withSource ? convert(pixel, target, from) : 0;
        COLORREF d = rop.usesDestination() ? canvas.read(x, y) : 0;
        canvas.plot(x, y, rop.apply(patternColor, s, d));
    });
}

void transparentBlit(const BlitTarget& target, const BlitSource& source, COLORREF key)
{
    if (!source.bitmap)
        return;
    COLORREF sourceKey = source.bitmap->quantise(key);
    forEachPixel(target, &source, [&](int x, int y, COLORREF pixel) {
        if (pixel != sourceKey)
            target.canvas->plot(x, y, convert(pixel, target, source));
    });
}

} // namespace ce
