// An animated GIF made in memory with giflib: frames of any rectangle of the screen, each shown
// for its delay, repeated for ever. The first frame's colours are the file's colour table; a
// later frame carries a table of its own only when it has a colour that one lacks.
#pragma once

#include "windef.h"

#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

namespace ce::emu {

class GifWriter {
  public:
    // The longest delay one frame can hold, in hundredths of a second.
    static constexpr uint32_t kMaxDelay = 65535;

    // A file for a screen of that size. Throws std::runtime_error when giflib cannot start one.
    GifWriter(int width, int height);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Adds a frame: `pixels` fill `rect` (inside the screen) row by row, and it is shown for
    // `delay` hundredths of a second (at most kMaxDelay). Throws std::runtime_error when a
    // rectangle or a pixel count is wrong or giflib fails.
    void addFrame(const RECT& rect, const std::vector<COLORREF>& pixels, uint32_t delay);
    // Ends the file and answers all of it; no frame can follow.
    std::string finish();
    // The bytes written so far.
    size_t size() const { return bytes_.size(); }
    // How many frames lost colours to the 256 a frame may have.
    int quantisedFrames() const { return quantisedFrames_; }

  private:
    static int appendBytes(GifFileType* gif, const uint8_t* data, int length);
    void begin(const std::vector<COLORREF>& palette);
    void check(int result, const char* what) const;

    int width_;
    int height_;
    GifFileType* gif_ = nullptr;
    std::string bytes_;
    bool begun_ = false;
    std::vector<COLORREF> globalColours_;
    int quantisedFrames_ = 0;
};

} // namespace ce::emu
