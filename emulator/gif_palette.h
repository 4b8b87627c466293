// The colour table of a GIF frame: the frame's own colours when it has at most 256, else 256
// chosen by median cut, each the most frequent colour of its part, so the colours the screen
// uses most stay exact.
#pragma once

#include "windef.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ce::emu {

struct IndexedPixels {
    std::vector<COLORREF> colours; // at most kMaxGifColours, sorted
    std::vector<uint8_t> indices;  // one per pixel, into `colours`
    bool exact = true;             // every pixel keeps its colour
};

constexpr size_t kMaxGifColours = 256;

// `pixels` as indices into a table of at most kMaxGifColours colours.
IndexedPixels indexPixels(const std::vector<COLORREF>& pixels);

// The indices of `pixels` in `palette` (sorted), when every one of them is in it.
bool indexInto(const std::vector<COLORREF>& palette, const std::vector<COLORREF>& pixels,
               std::vector<uint8_t>& indices);

} // namespace ce::emu
