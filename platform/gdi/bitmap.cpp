#include "bitmap.h"

#include "wingdi.h"

#include <algorithm>
#include <limits>
#include <cstring>

namespace ce {

namespace {

constexpr RECT kNothingChanged{std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max(),
                               std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min()};

void include(RECT& area, LONG left, LONG top, LONG right, LONG bottom)
{
    area.left = std::min(area.left, left);
    area.top = std::min(area.top, top);
    area.right = std::max(area.right, right);
    area.bottom = std::max(area.bottom, bottom);
}

// Expands a channel of `bits` bits back to 8 bits as 16-bit displays read it back: the
// low bits are zero, so white reads as (248, 252, 248) and a multiple of 8 is exact.
uint32_t expand(uint32_t value, int bits)
{
    return value << (8 - bits);
}

// Sets `count` pixels to `value`: a few by hand, the rest copied from them in doubling
// pieces of up to 1 KiB, which the C library moves with vector instructions.
void fillPixels(COLORREF* to, size_t count, COLORREF value)
{
    constexpr size_t kLargestPiece = 256;
    size_t done = std::min<size_t>(count, 16);
    std::fill(to, to + done, value);
    while (done < count) {
        size_t more = std::min({done, count - done, kLargestPiece});
        std::memcpy(to + done, to, more * sizeof(COLORREF));
        done += more;
    }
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
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0), changed_(bounds())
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
    if (!contains(x, y))
        return;
    // At 24 and 32 bits a colour is kept as it is: no call for the commonest depth.
    pixels_[static_cast<size_t>(y) * width_ + x] =
        bitsPerPixel_ >= 24 ? color & 0x00FFFFFF : quantise(color);
    include(changed_, x, y, x + 1, y + 1);
}

void Bitmap::fill(const RECT& rect, COLORREF color)
{
    int left = std::max<int>(rect.left, 0), right = std::min<int>(rect.right, width_);
    int top = std::max<int>(rect.top, 0), bottom = std::min<int>(rect.bottom, height_);
    if (left >= right || top >= bottom)
        return;
    // The first row is filled, the others are copies of it.
    size_t count = static_cast<size_t>(right - left);
    COLORREF* first = pixels_.data() + static_cast<size_t>(top) * width_ + left;
    fillPixels(first, count, quantise(color));
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(first + static_cast<size_t>(y - top) * width_, first, count * sizeof(COLORREF));
    include(changed_, left, top, right, bottom);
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
    if (left >= right || top >= bottom)
        return;
    bool sameDepth = source.bitsPerPixel_ == bitsPerPixel_ ||
                     (source.bitsPerPixel_ >= 24 && bitsPerPixel_ >= 24);
    long count = right - left;
    long sx = left - x + sourceRect.left;
    // Within one bitmap, a copy downwards takes the rows from the bottom so that none is
    // overwritten before it is read.
    bool upwards = &source == this && top - y + sourceRect.top < top;
    for (long i = 0; i < bottom - top; ++i) {
        long dy = upwards ? bottom - 1 - i : top + i;
        long sy = dy - y + sourceRect.top;
        const COLORREF* from = source.pixels_.data() + static_cast<size_t>(sy) * source.width_ + sx;
        COLORREF* to = pixels_.data() + static_cast<size_t>(dy) * width_ + left;
        if (sameDepth) {
            std::memmove(to, from, static_cast<size_t>(count) * sizeof(COLORREF));
        } else {
            for (long n = 0; n < count; ++n)
                to[n] = quantise(from[n]);
        }
    }
    include(changed_, left, top, right, bottom);
}

void Bitmap::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_)
        return;
    size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t keptRows = static_cast<size_t>(std::min(height, height_));
    size_t oldWidth = static_cast<size_t>(width_);
    size_t newWidth = static_cast<size_t>(width);
    if (needed > pixels_.capacity() || needed < pixels_.capacity() / 4) {
        std::vector<COLORREF> fresh(needed, 0);
        size_t keptColumns = std::min(oldWidth, newWidth);
        for (size_t y = 0; y < keptRows; ++y)
            std::memcpy(fresh.data() + y * newWidth, pixels_.data() + y * oldWidth,
                        keptColumns * sizeof(COLORREF));
        pixels_.swap(fresh);
    } else {
        // The buffer only grows here, so that a window resized back and forth neither
        // reallocates nor has its pixels cleared twice.
        if (needed > pixels_.size())
            pixels_.resize(needed);
        COLORREF* data = pixels_.data();
        if (newWidth < oldWidth) {
            // Rows move towards the start: the first row first.
            for (size_t y = 1; y < keptRows; ++y)
                std::memmove(data + y * newWidth, data + y * oldWidth, newWidth * sizeof(COLORREF));
        } else if (newWidth > oldWidth) {
            // Rows move towards the end: the last row first, each followed by black.
            for (size_t y = keptRows; y-- > 0;) {
                std::memmove(data + y * newWidth, data + y * oldWidth, oldWidth * sizeof(COLORREF));
                fillPixels(data + y * newWidth + oldWidth, newWidth - oldWidth, 0);
            }
        }
        fillPixels(data + keptRows * newWidth, needed - keptRows * newWidth, 0);
    }
    width_ = width;
    height_ = height;
    changed_ = bounds();
}

RECT Bitmap::changedArea() const
{
    if (changed_.left >= changed_.right || changed_.top >= changed_.bottom)
        return RECT{};
    return changed_;
}

void Bitmap::clearChanges()
{
    changed_ = kNothingChanged;
}

void Bitmap::markChanged(const RECT& rect)
{
    RECT part{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
              std::min<LONG>(rect.right, width_), std::min<LONG>(rect.bottom, height_)};
    if (part.left < part.right && part.top < part.bottom)
        include(changed_, part.left, part.top, part.right, part.bottom);
}

} // namespace ce
