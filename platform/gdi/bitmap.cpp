#include "bitmap.h"

#include "wingdi.h"

#include <algorithm>

namespace ce {

namespace {

// Expands a channel of `bits` bits back to 8 bits as 16-bit displays read it back: the
// low bits are zero, so white reads as (248, 252, 248) and a multiple of 8 is exact.
uint32_t expand(uint32_t value, int bits)
{
    return value << (8 - bits);
}

} // namespace

int normalisedDepth(int bitsPerPixel)
{
    if (bitsPerPixel <= 1)
        return 1;
    if (bitsPerPixel <= 16)
        return 16;
    if (bitsPerPixel <= 24)
        return 24;
    return 32;
}

Bitmap::Bitmap(int width, int height, int bitsPerPixel)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      bitsPerPixel_(normalisedDepth(bitsPerPixel)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0)
{
}

COLORREF Bitmap::quantise(COLORREF color, int bitsPerPixel)
{
    uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    switch (bitsPerPixel) {
    case 1:
        // The nearer of black and white.
        return r + g + b > 382 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    case 16: return RGB(expand(r >> 3, 5), expand(g >> 2, 6), expand(b >> 3, 5));
    default: return color & 0x00FFFFFF;
    }
}

COLORREF Bitmap::quantise(COLORREF color) const
{
    return quantise(color, bitsPerPixel_);
}

COLORREF Bitmap::pixel(int x, int y) const
{
    if (!contains(x, y))
        return CLR_INVALID;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Bitmap::setPixel(int x, int y, COLORREF color)
{
    if (contains(x, y))
        pixels_[static_cast<size_t>(y) * width_ + x] = quantise(color);
}

void Bitmap::fill(const RECT& rect, COLORREF color)
{
    int left = std::max<int>(rect.left, 0), right = std::min<int>(rect.right, width_);
    int top = std::max<int>(rect.top, 0), bottom = std::min<int>(rect.bottom, height_);
    COLORREF value = quantise(color);
    for (int y = top; y < bottom; ++y) {
        auto row = pixels_.begin() + static_cast<ptrdiff_t>(y) * width_;
        std::fill(row + left, row + std::max(left, right), value);
    }
}

void Bitmap::copyFrom(const Bitmap& source, const RECT& sourceRect, int x, int y, const RECT& clip)
{
    // Work out the destination rectangle, then clip it against everything.
    long left = x, top = y;
    long right = x + (static_cast<long>(sourceRect.right) - sourceRect.left);
    long bottom = y + (static_cast<long>(sourceRect.bottom) - sourceRect.top);
    // The source rectangle clipped to the source bitmap, moved to the destination.
    left = std::max(left, x + (0L - sourceRect.left));
    top = std::max(top, y + (0L - sourceRect.top));
    right = std::min(right, x + (static_cast<long>(source.width_) - sourceRect.left));
    bottom = std::min(bottom, y + (static_cast<long>(source.height_) - sourceRect.top));
    left = std::max({left, 0L, static_cast<long>(clip.left)});
    top = std::max({top, 0L, static_cast<long>(clip.top)});
    right = std::min({right, static_cast<long>(width_), static_cast<long>(clip.right)});
    bottom = std::min({bottom, static_cast<long>(height_), static_cast<long>(clip.bottom)});
    bool sameDepth = source.bitsPerPixel_ == bitsPerPixel_ ||
                     (source.bitsPerPixel_ >= 24 && bitsPerPixel_ >= 24);
    for (long dy = top; dy < bottom; ++dy) {
        long sy = dy - y + sourceRect.top;
        for (long dx = left; dx < right; ++dx) {
            long sx = dx - x + sourceRect.left;
            COLORREF value = source.pixels_[static_cast<size_t>(sy) * source.width_ + sx];
            pixels_[static_cast<size_t>(dy) * width_ + dx] = sameDepth ? value : quantise(value);
        }
    }
}

} // namespace ce
