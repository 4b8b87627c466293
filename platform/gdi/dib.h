// Decoding of packed device-independent bitmaps (BITMAPINFOHEADER or BITMAPCOREHEADER,
// colour table, pixel rows) into bitmaps of a chosen depth. The data is treated as hostile:
// every size and offset is checked before use.
#pragma once

#include "bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ce {

// Largest pictures accepted.
constexpr int maxDibSide = 32768;
constexpr long long maxDibPixels = 64LL * 1024 * 1024;

// The pixels follow the header and colour table. Null with a reason in `error` for damaged
// or unsupported data (compressed DIBs other than BI_BITFIELDS are unsupported).
std::shared_ptr<Bitmap> decodeDib(const uint8_t* data, size_t size, int targetBitsPerPixel,
                                  std::string& error);
// The pixels start `bitsOffset` bytes after `data` (a BMP file's bfOffBits less its file
// header).
std::shared_ptr<Bitmap> decodeDib(const uint8_t* data, size_t size, size_t bitsOffset,
                                  int targetBitsPerPixel, std::string& error);

} // namespace ce
