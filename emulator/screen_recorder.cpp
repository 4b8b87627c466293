/*
 * Turns a series of screens into GIF frames that hold only what changed. Each capture is compared
 * with the latest screen; once time has moved on, that screen is closed, and its difference from
 * what the frames already show becomes the held frame. A held frame is written only when another
 * follows or the recording ends, because its delay may still grow. Ending the recording closes the
 * last screen and writes the held frame before the file is completed.
 */
#include "screen_recorder.h"

#include "gdi/bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ce::emu {

namespace {

bool isEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT intersect(const RECT& a, const RECT& b)
{
    RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    return isEmpty(both) ? RECT{} : both;
}

RECT unite(const RECT& a, const RECT& b)
{
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Copies `area` of one screen `width` pixels wide into another.
void copyArea(const std::vector<COLORREF>& from, std::vector<COLORREF>& to, int width,
              const RECT& area)
{
    for (int y = area.top; y < area.bottom; ++y) {
        size_t first = static_cast<size_t>(y) * width + area.left;
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(first), area.right - area.left,
                    to.begin() + static_cast<std::ptrdiff_t>(first));
    }
}

} // namespace

// Finds the smallest rectangle in the area that covers every difference, trimming equal rows first
// and then columns. The area must lie inside both screens.
RECT changedRect(const COLORREF* before, const COLORREF* after, int width, const RECT& area)
{
    if (isEmpty(area))
        return RECT{};
    size_t span = static_cast<size_t>(area.right - area.left);
    auto at = [width, &area](const COLORREF* pixels, int y) {
        return pixels + static_cast<size_t>(y) * width + area.left;
    };
    auto rowDiffers = [&](int y) {
        return std::memcmp(at(before, y), at(after, y), span * sizeof(COLORREF)) != 0;
    };
    int top = area.top;
    while (top < area.bottom && !rowDiffers(top))
        ++top;
    if (top == area.bottom)
        return RECT{};
    int bottom = area.bottom;
    // Needs no lower bound, since the row at top is known to differ and stops it.
    while (!rowDiffers(bottom - 1))
        --bottom;
    // The edges start crossed, and each row looks only outside what is found so far. In an area 10
    // wide, differences at 4 and 6 give 4 to 7; one at 2 in the next row then moves only the left
    // edge.
    int left = area.right;
    int right = area.left;
    for (int y = top; y < bottom; ++y) {
        const COLORREF* was = before + static_cast<size_t>(y) * width;
        const COLORREF* is = after + static_cast<size_t>(y) * width;
        for (int x = area.left; x < left; ++x) {
            if (was[x] != is[x]) {
                left = x;
                break;
            }
        }
        for (int x = area.right - 1; x >= right; --x) {
            if (was[x] != is[x]) {
                right = x + 1;
                break;
            }
        }
    }
    return RECT{left, top, right, bottom};
}

ScreenRecorder::ScreenRecorder(int width, int height)
    : width_(width), height_(height), writer_(width, height)
{
}

void ScreenRecorder::capture(const Bitmap& screen, uint64_t ms)
{
    capture(screen, RECT{0, 0, width_, height_}, ms);
}

void ScreenRecorder::capture(const Bitmap& screen, const RECT& changed, uint64_t ms)
{
    if (screen.width() != width_ || screen.height() != height_ || tooLarge_)
        return;
    const std::vector<COLORREF>& pixels = screen.pixels();
    if (!started_) {
        started_ = true;
        start_ = ms;
        latest_ = pixels;
        latestAt_ = ms;
        return;
    }
    // A time before the latest one counts as the latest, so the unsigned subtraction of times
    // cannot wrap.
    ms = std::max(ms, latestAt_);
    RECT change = changedRect(latest_.data(), pixels.data(), width_,
                              intersect(changed, RECT{0, 0, width_, height_}));
    if (isEmpty(change))
        return;
    // Screens seen at the same time: only the last one was ever on the screen.
    if (ms > latestAt_) {
        // Must come before the copy below, because it makes the frame from the old contents of
        // latest_.
        closeLatest(ms, false);
        latestAt_ = ms;
    }
    copyArea(pixels, latest_, width_, change);
    unshown_ = unite(unshown_, change);
}

std::string ScreenRecorder::finish(uint64_t ms)
{
    if (started_ && !tooLarge_) {
        closeLatest(std::max(ms, latestAt_), true);
        writeHeld();
    }
    if (tooLarge_)
        throw std::runtime_error("the recording grew past " + std::to_string(kMaxBytes >> 20) +
                                 " MiB; record a shorter stretch");
    return writer_.finish();
}

void ScreenRecorder::closeLatest(uint64_t ms, bool last)
{
    // Both ends are converted before subtracting, so successive delays add up to the converted
    // whole and rounding does not pile up.
    uint64_t delay = centisAt(ms) - centisAt(latestAt_);
    RECT rect = shown_.empty() ? RECT{0, 0, width_, height_}
                               : changedRect(shown_.data(), latest_.data(), width_, unshown_);
    if (isEmpty(rect)) {
        // Back to what the frames show already: the frame before lasts longer.
        unshown_ = RECT{};
        lengthenHeld(delay);
        return;
    }
    if (delay < kMinDelay) {
        // Too short for viewers to show: the frame before stays for that time, and these
        // changes come with the next frame. The first and the last screens always show.
        if (!last && held_) {
            // unshown_ is left as it is, so the next close still finds these changes.
            lengthenHeld(delay);
            return;
        }
        delay = kMinDelay;
    }
    writeHeld();
    hold(rect, 0);
    if (shown_.empty())
        shown_ = latest_;
    else
        copyArea(latest_, shown_, width_, rect);
    unshown_ = RECT{};
    // Comes after shown_ is filled, because a long delay takes its filler pixel from there.
    lengthenHeld(delay);
}

void ScreenRecorder::hold(const RECT& rect, uint32_t delay)
{
    Frame frame{rect, {}, delay};
    int width = rect.right - rect.left;
    frame.pixels.reserve(static_cast<size_t>(width) * (rect.bottom - rect.top));
    for (int y = rect.top; y < rect.bottom; ++y) {
        auto first = latest_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + rect.left;
        frame.pixels.insert(frame.pixels.end(), first, first + width);
    }
    held_ = std::move(frame);
}

void ScreenRecorder::lengthenHeld(uint64_t delay)
{
    if (!held_)
        return;
    // A frame holds at most kMaxDelay; a longer stay goes on in frames of one unchanged pixel.
    while (held_->delay + delay > GifWriter::kMaxDelay) {
        // A held delay of 65000 lengthened by 1000 takes 535 here, and the other 465 go to the
        // one-pixel frame.
        delay -= GifWriter::kMaxDelay - held_->delay;
        held_->delay = GifWriter::kMaxDelay;
        writeHeld();
        held_ = Frame{RECT{0, 0, 1, 1}, {shown_.front()}, 0};
    }
    held_->delay += static_cast<uint32_t>(delay);
}

void ScreenRecorder::writeHeld()
{
    if (!held_)
        return;
    writer_.addFrame(held_->rect, held_->pixels, held_->delay);
    held_.reset();
    // Checked after the write, so the frame that passes the limit is already in the file; later
    // captures are then ignored and finish throws.
    tooLarge_ = tooLarge_ || writer_.size() > kMaxBytes;
}

} // namespace ce::emu
