// GIF files, with giflib: the first frame on the logical screen, transparent pixels in the
// transparent colour.
#pragma once

#include "picture_limits.h"

#include "gdi/bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ce {

// Null with a reason in `error` for damaged data and pictures over the limits.
std::shared_ptr<Bitmap> decodeGif(const std::vector<uint8_t>& data, const PictureLimits& limits,
                                  std::string& error);

} // namespace ce
