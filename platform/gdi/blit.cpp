#include "blit.h"

#include "wingdi.h"

#include <algorithm>
#include <cstdlib>

namespace ce {

namespace {

// Maps each target pixel of the visible area to its source pixel and hands both to `apply`.
template <class Apply>
void forEachPixel(const BlitTarget& target, const BlitSource* source, Apply apply)
{
    const Canvas& canvas = *target.canvas;
    long width = std::labs(static_cast<long>(target.area.width));
    long height = std::labs(static_cast<long>(target.area.height));
    // A negative extent mirrors: x = 3 with width -4 covers pixels 0 to 3, as on Win32.
    long left =
        target.area.width < 0 ? static_cast<long>(target.area.x) - width + 1 : target.area.x;
    long top =
        target.area.height < 0 ? static_cast<long>(target.area.y) - height + 1 : target.area.y;
    RECT clip = canvas.logicalClip();
    long fromX = std::max<long>(left, clip.left), toX = std::min<long>(left + width, clip.right);
    long fromY = std::max<long>(top, clip.top), toY = std::min<long>(top + height, clip.bottom);
    if (fromX >= toX || fromY >= toY)
        return;

    long sourceWidth = 0, sourceHeight = 0;
    bool mirrorX = false, mirrorY = false;
    if (source) {
        sourceWidth = std::labs(static_cast<long>(source->area.width));
        sourceHeight = std::labs(static_cast<long>(source->area.height));
        if (sourceWidth == 0 || sourceHeight == 0)
            return;
        mirrorX = (source->area.width < 0) != (target.area.width < 0);
        mirrorY = (source->area.height < 0) != (target.area.height < 0);
    }
    long sourceLeft = 0, sourceTop = 0;
    if (source) {
        sourceLeft = source->area.width < 0 ? static_cast<long>(source->area.x) - sourceWidth + 1
                                            : source->area.x;
        sourceTop = source->area.height < 0 ? static_cast<long>(source->area.y) - sourceHeight + 1
                                            : source->area.y;
    }
    for (long y = fromY; y < toY; ++y) {
        long sy = 0;
        if (source) {
            long offset = ((y - top) * sourceHeight) / height;
            sy = sourceTop + (mirrorY ? sourceHeight - 1 - offset : offset);
        }
        for (long x = fromX; x < toX; ++x) {
            COLORREF sourcePixel = 0;
            if (source) {
                long offset = ((x - left) * sourceWidth) / width;
                long sx = sourceLeft + (mirrorX ? sourceWidth - 1 - offset : offset);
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

} // namespace

void rasterBlit(const BlitTarget& target, const BlitSource& source, RasterOp rop,
                std::optional<COLORREF> pattern)
{
    if (rop.usesPattern() && !pattern)
        return;
    const Canvas& canvas = *target.canvas;
    COLORREF patternColor = pattern ? canvas.bitmap().quantise(*pattern) : 0;
    bool withSource = rop.usesSource() && source.bitmap;
    if (rop.usesSource() && !source.bitmap)
        return;
    forEachPixel(target, withSource ? &source : nullptr, [&](int x, int y, COLORREF pixel) {
        COLORREF s = withSource ? convert(pixel, target, source) : 0;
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
