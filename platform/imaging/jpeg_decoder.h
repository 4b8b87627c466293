// JPEG files, with libjpeg. Data the library has to warn about counts as damaged.
#pragma once

#include "picture_limits.h"

#include "gdi/bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ce {

// Null with a reason in `error` for damaged data and pictures over the limits.
std::shared_ptr<Bitmap> decodeJpeg(const std::vector<uint8_t>& data, const PictureLimits& limits,
                                   std::string& error);

} // namespace ce
