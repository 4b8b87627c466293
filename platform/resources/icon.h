// An icon loaded from a module's resources: the colour image and its transparency mask.
#pragma once

#include "gdi/bitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ce {

struct Icon {
    int width = 0;
    int height = 0;
    std::shared_ptr<Bitmap> image;
    // One byte per pixel, row 0 at the top: 1 where the icon is transparent.
    std::vector<uint8_t> transparent;
};

// Picks the image of an RT_GROUP_ICON directory closest to `preferredSize` pixels and
// returns its RT_ICON ordinal; 0 with `error` set when the directory is damaged or empty.
uint16_t chooseIconImage(std::span<const uint8_t> group, int preferredSize, std::string& error);

// Decodes an RT_ICON image (a DIB of twice the icon's height: colours, then a 1-bit mask)
// at the given colour depth; null with `error` set when the data is damaged.
std::shared_ptr<Icon> decodeIcon(std::span<const uint8_t> data, int bitsPerPixel,
                                 std::string& error);

} // namespace ce
