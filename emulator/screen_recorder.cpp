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

bool rowsDiffer(const COLORREF* before, const COLORREF* after, int width)
{
    return std::memcmp(before, after, static_cast<size_t>(width) * sizeof(COLORREF)) != 0;
}

} // namespace

RECT changedRect(const COLORREF* before, const COLORREF* after, int width, int height)
{
    auto row = [width](const COLORREF* pixels, int y) {
        return pixels + static_cast<size_t>(y) * width;
    };
    int top = 0;
    while (top < height && !rowsDiffer(row(before, top), row(after, top), width))
        ++top;
    if (top == height)
        return RECT{0, 0, 0, 0};
    int bottom = height;
    while (!rowsDiffer(row(before, bottom - 1), row(after, bottom - 1), width))
        --bottom;
    int left = width;
    int right = 0;
    for (int y = top; y < bottom; ++y) {
        const COLORREF* was = row(before, y);
        const COLORREF* is = row(after, y);
        for (int x = 0; x < left; ++x) {
            if (was[x] != is[x]) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x >= right; --x) {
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
    ms = std::max(ms, latestAt_);
    if (pixels == latest_)
        return;
    // Screens seen at the same time: only the last one was ever on the screen.
    if (ms > latestAt_) {
        closeLatest(ms, false);
        latestAt_ = ms;
    }
    latest_ = pixels;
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
    uint64_t delay = centisAt(ms) - centisAt(latestAt_);
    RECT rect = shown_.empty() ? RECT{0, 0, width_, height_}
                               : changedRect(shown_.data(), latest_.data(), width_, height_);
    if (isEmpty(rect)) {
        // Back to what the frames show already: the frame before lasts longer.
        lengthenHeld(delay);
        return;
    }
    if (delay < kMinDelay) {
        // Too short for viewers to show: the frame before stays for that time, and these
        // changes come with the next frame. The first and the last screens always show.
        if (!last && held_) {
            lengthenHeld(delay);
            return;
        }
        delay = kMinDelay;
    }
    writeHeld();
    hold(rect, 0);
    shown_ = latest_;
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
    tooLarge_ = tooLarge_ || writer_.size() > kMaxBytes;
}

} // namespace ce::emu
