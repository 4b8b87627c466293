// Picture formats told apart by their signatures, and decoding of any of them.
#pragma once

#include "picture_limits.h"

#include "gdi/bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ce {

enum class PictureFormat { Unknown, Bmp, Gif, Jpeg };

PictureFormat sniffPicture(const std::vector<uint8_t>& data);

// Null with a reason in `error` for unknown formats, damaged data and pictures over the
// limits.
std::shared_ptr<Bitmap> decodePicture(const std::vector<uint8_t>& data, const PictureLimits& limits,
                                      std::string& error);

} // namespace ce
