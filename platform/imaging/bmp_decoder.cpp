/*
 * Checks the headers of a BMP file held in memory and leaves the pixels to decodeDib. The declared
 * size is tested against the limits before decoding where the header is long enough, and the
 * decoded bitmap is tested again afterwards. Each failure returns null.
 */
#include "bmp_decoder.h"

#include "gdi/dib.h"

#include <cstring>

namespace ce {

namespace {

constexpr size_t fileHeaderSize = 14;

// Reads little-endian bytes singly, so the address need not be aligned. The caller must ensure
// that four bytes are there.
uint32_t read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

std::shared_ptr<Bitmap> decodeBmpFile(const std::vector<uint8_t>& data, const PictureLimits& limits,
                                      std::string& error)
{
    // These 30 bytes cover every read32 call below.
    if (data.size() < fileHeaderSize + 16) {
        error = "BMP file too short";
        return nullptr;
    }
    const uint8_t* dib = data.data() + fileHeaderSize;
    size_t dibSize = data.size() - fileHeaderSize;
    // The width and height sit at the same place in both header kinds worth checking first.
    uint32_t headerSize = read32(dib);
    if (headerSize >= 40) {
        long long width = static_cast<int32_t>(read32(dib + 4));
        long long height = static_cast<int32_t>(read32(dib + 8));
        // A negative height is judged by its magnitude; in long long even the lowest 32-bit value
        // can be negated.
        if (!limits.allows(width, height < 0 ? -height : height)) {
            error = "BMP picture too large or empty";
            return nullptr;
        }
    }
    uint32_t bitsOffset = read32(data.data() + 10);
    // The offset counts from the start of the file, but decodeDib gets it relative to the DIB: 54
    // becomes 40. The lower bound keeps that subtraction from wrapping round.
    if (bitsOffset < fileHeaderSize || bitsOffset > data.size()) {
        error = "BMP pixel offset outside the file";
        return nullptr;
    }
    auto bitmap = decodeDib(dib, dibSize, bitsOffset - fileHeaderSize, limits.bitsPerPixel, error);
    // With a header shorter than 40 bytes, this is the first check of the size.
    if (bitmap && !limits.allows(bitmap->width(), bitmap->height())) {
        error = "BMP picture too large";
        return nullptr;
    }
    return bitmap;
}

} // namespace ce
