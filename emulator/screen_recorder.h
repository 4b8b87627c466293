// Turns the screens seen at device times into the frames of an animated GIF: one frame per
// change, holding only the rectangle that changed, shown for as long as the screen stayed so.
#pragma once

#include "gif_writer.h"

#include "windef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ce {
class Bitmap;
}

namespace ce::emu {

// The smallest rectangle holding every pixel inside `area` that differs between two screens
// `width` pixels wide (row after row); empty when they are the same there. `area` lies inside
// the screens. Each row's part in `area` is compared whole first.
RECT changedRect(const COLORREF* before, const COLORREF* after, int width, const RECT& area);

class ScreenRecorder {
  public:
    // The encoded file may grow to this; a longer recording fails rather than fill the memory.
    static constexpr size_t kMaxBytes = size_t{256} << 20;
    // The shortest delay a frame gets, in hundredths of a second: viewers show shorter ones
    // (0 and 1) as a tenth of a second.
    static constexpr uint64_t kMinDelay = 2;

    // For a screen of that size. Throws std::runtime_error as GifWriter does.
    ScreenRecorder(int width, int height);

    // The screen as it is at device time `ms` (never earlier than the last one). The first
    // call starts the recording. A screen of another size is ignored.
    void capture(const Bitmap& screen, uint64_t ms);
    // The same, where no pixel outside `changed` differs from the screen of the call before:
    // only that part is compared and copied.
    void capture(const Bitmap& screen, const RECT& changed, uint64_t ms);
    // Ends the recording at device time `ms` and answers the GIF. Throws std::runtime_error
    // when it grew past kMaxBytes.
    std::string finish(uint64_t ms);
    int quantisedFrames() const { return writer_.quantisedFrames(); }

  private:
    struct Frame {
        RECT rect{};
        std::vector<COLORREF> pixels;
        uint32_t delay = 0; // hundredths of a second
    };

    // Hundredths of a second from the start to `ms`, rounded, so that each frame's delay is
    // the difference of two such times and the rounding never adds up.
    uint64_t centisAt(uint64_t ms) const { return (ms - start_ + 5) / 10; }
    // The latest screen has lasted until `ms`: it becomes a frame, held until its delay is
    // known. The first and the last are kept, shown for at least kMinDelay.
    void closeLatest(uint64_t ms, bool last);
    void hold(const RECT& rect, uint32_t delay);
    void lengthenHeld(uint64_t delay);
    void writeHeld();

    int width_;
    int height_;
    GifWriter writer_;
    bool started_ = false;
    bool tooLarge_ = false;
    uint64_t start_ = 0;
    std::vector<COLORREF> latest_;
    uint64_t latestAt_ = 0;
    // What the frames so far show; empty before the first one.
    std::vector<COLORREF> shown_;
    // Where latest_ may differ from shown_.
    RECT unshown_{};
    std::optional<Frame> held_;
};

} // namespace ce::emu
