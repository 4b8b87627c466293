/*
 * Turns a packed DIB into a Bitmap in two stages. readLayout parses and checks the header, masks
 * and colour table and finds where the pixels start; decodeDib then checks that all rows are
 * present, picks the channel masks and converts pixel by pixel. Nothing is allocated for the
 * picture until its size, depth and data length have passed. A failure at any stage returns null
 * or an empty optional with the reason in the error string.
 */
#include "dib.h"

#include "wingdi.h"

#include <bit>
#include <optional>
#include <vector>

namespace ce {

namespace {

uint16_t read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// One colour channel of a BI_BITFIELDS mask, scaled to 8 bits.
class Channel {
  public:
    explicit Channel(uint32_t mask) : mask_(mask)
    {
        // A zero mask stays valid and yields 0. Its shift is left at 0, since countr_zero would
        // give 32, too far to shift a 32-bit value.
        if (mask == 0)
            return;
        shift_ = std::countr_zero(mask);
        bits_ = std::popcount(mask);
    }
    // Masks must be one run of bits.
    bool valid() const { return mask_ == 0 || ((mask_ >> shift_) + 1 == (1ULL << bits_)); }
    uint32_t value(uint32_t pixel) const
    {
        if (mask_ == 0)
            return 0;
        // 64-bit arithmetic, because a wide mask times 255 would overflow 32 bits. Adding half of
        // max rounds to nearest: with mask 0x7C00 (shift 10, 5 bits) a raw 16 gives (4080 + 15) /
        // 31 = 132, and 31 gives 255.
        uint64_t raw = (pixel & mask_) >> shift_;
        uint64_t max = (1ULL << bits_) - 1;
        return static_cast<uint32_t>((raw * 255 + max / 2) / max);
    }

  private:
    uint32_t mask_;
    int shift_ = 0;
    int bits_ = 0;
};

bool validDepth(int bpp)
{
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

struct DibLayout {
    long long width = 0;
    long long height = 0; // positive
    bool topDown = false;
    int bitsPerPixel = 0;
    uint32_t compression = BI_RGB;
    std::vector<COLORREF> palette;
    uint32_t masks[3] = {0, 0, 0};
    size_t bitsStart = 0;
};

std::optional<DibLayout> readLayout(const uint8_t* data, size_t size,
                                    std::optional<size_t> bitsOffset, std::string& error)
{
    DibLayout layout;
    // Four bytes are enough to read the header size, which decides how much more must be there.
    if (!data || size < 4) {
        error = "bitmap data too short for a header";
        return std::nullopt;
    }
    uint32_t headerSize = read32(data);
    size_t paletteEntry = 4;
    size_t offset = 0;
    // The core header has 16-bit unsigned sides and three-byte colour entries. It cannot express a
    // top-down picture, so topDown stays false.
    if (headerSize == 12) {
        if (size < 12) {
            error = "bitmap header truncated";
            return std::nullopt;
        }
        layout.width = read16(data + 4);
        layout.height = read16(data + 6);
        if (read16(data + 8) != 1) {
            error = "bitmap with more than one plane";
            return std::nullopt;
        }
        layout.bitsPerPixel = read16(data + 10);
        paletteEntry = 3;
        offset = 12;
    } else if (headerSize >= 40 && headerSize <= 1024) {
        if (size < headerSize) {
            error = "bitmap header truncated";
            return std::nullopt;
        }
        layout.width = static_cast<int32_t>(read32(data + 4));
        // Widened before the sign is flipped, so even the lowest 32-bit height can be negated; the
        // size check below then refuses it. A negative height means that the first stored row is
        // the top one.
        long long height = static_cast<int32_t>(read32(data + 8));
        layout.topDown = height < 0;
        layout.height = height < 0 ? -height : height;
        if (read16(data + 12) != 1) {
            error = "bitmap with more than one plane";
            return std::nullopt;
        }
        layout.bitsPerPixel = read16(data + 14);
        layout.compression = read32(data + 16);
        // Checked here as well as below, because the colour table code shifts by the depth before
        // the common check is reached.
        if (!validDepth(layout.bitsPerPixel)) {
            error = "unsupported bitmap depth " + std::to_string(layout.bitsPerPixel);
            return std::nullopt;
        }
        uint32_t colorsUsed = read32(data + 32);
        offset = headerSize;
        if (layout.compression == BI_BITFIELDS) {
            // Headers of 52 bytes or more hold the masks themselves, at offset 40, and their
            // length is already checked. A shorter header is followed by 12 bytes of masks, which
            // push the colour table back.
            if (headerSize >= 52) {
                for (int i = 0; i < 3; ++i)
                    layout.masks[i] = read32(data + 40 + 4 * i);
            } else {
                if (size < offset + 12) {
                    error = "bitmap colour masks truncated";
                    return std::nullopt;
                }
                for (int i = 0; i < 3; ++i)
                    layout.masks[i] = read32(data + offset + 4 * i);
                offset += 12;
            }
        } else if (layout.compression != BI_RGB) {
            error = "compressed bitmaps are not supported";
            return std::nullopt;
        }
        if (layout.bitsPerPixel <= 8) {
            if (colorsUsed > (1u << layout.bitsPerPixel)) {
                error = "bitmap colour table larger than its depth allows";
                return std::nullopt;
            }
            // A count of zero means a full table: 16 entries at 4 bits per pixel. A smaller count
            // is kept, so pixels may carry an index past the end of the table.
            layout.palette.resize(colorsUsed ? colorsUsed : (1u << layout.bitsPerPixel));
        } else if (colorsUsed > 0) {
            // A colour table that only suggests colours: skipped.
            if (colorsUsed > 65536) {
                error = "bitmap colour table too large";
                return std::nullopt;
            }
            // At most 65536 * 4 = 262144 bytes are skipped; whether they exist is checked with the
            // colour table below.
            offset += static_cast<size_t>(colorsUsed) * 4;
        }
    } else {
        error = "unknown bitmap header size " + std::to_string(headerSize);
        return std::nullopt;
    }

    int bpp = layout.bitsPerPixel;
    if (!validDepth(bpp)) {
        error = "unsupported bitmap depth " + std::to_string(bpp);
        return std::nullopt;
    }
    if (layout.compression == BI_BITFIELDS && bpp != 16 && bpp != 32) {
        error = "colour masks on a bitmap that is not 16 or 32 bits deep";
        return std::nullopt;
    }
    // The sides are tested before the product, which therefore stays at or below 32768 * 32768 and
    // cannot overflow.
    if (layout.width <= 0 || layout.height <= 0 || layout.width > maxDibSide ||
        layout.height > maxDibSide || layout.width * layout.height > maxDibPixels) {
        error = "bitmap size " + std::to_string(layout.width) + " x " +
                std::to_string(layout.height) + " out of range";
        return std::nullopt;
    }
    // The core header has no colour count, so its table is taken as full.
    if (bpp <= 8 && layout.palette.empty() && headerSize == 12)
        layout.palette.resize(1u << bpp);
    if (headerSize == 12 && bpp > 8 && bpp != 24) {
        error = "unsupported bitmap depth for its header";
        return std::nullopt;
    }
    size_t paletteBytes = layout.palette.size() * paletteEntry;
    // The first test must come first: size - offset is unsigned and would wrap if offset were
    // larger.
    if (offset > size || size - offset < paletteBytes) {
        error = "bitmap colour table truncated";
        return std::nullopt;
    }
    for (size_t i = 0; i < layout.palette.size(); ++i) {
        const uint8_t* entry = data + offset + i * paletteEntry;
        // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored.
        layout.palette[i] = RGB(entry[2], entry[1], entry[0]);
    }
    offset += paletteBytes;
    // A given offset replaces the computed one, so a gap after the colour table is allowed. The
    // check that follows lets decodeDib subtract it from size without wrapping.
    layout.bitsStart = bitsOffset ? *bitsOffset : offset;
    if (layout.bitsStart > size) {
        error = "bitmap pixel offset beyond the data";
        return std::nullopt;
    }
    return layout;
}

} // namespace

std::shared_ptr<Bitmap> decodeDib(const uint8_t* data, size_t size, int targetBitsPerPixel,
                                  std::string& error)
{
    // This pass finds where the pixels start; the other overload parses the header again with that
    // offset.
    auto layout = readLayout(data, size, std::nullopt, error);
    if (!layout)
        return nullptr;
    return decodeDib(data, size, layout->bitsStart, targetBitsPerPixel, error);
}

std::shared_ptr<Bitmap> decodeDib(const uint8_t* data, size_t size, size_t bitsOffset,
                                  int targetBitsPerPixel, std::string& error)
{
    auto layout = readLayout(data, size, bitsOffset, error);
    if (!layout)
        return nullptr;
    const int bpp = layout->bitsPerPixel;
    // Rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
    // = 8 words, so 32 bytes for 30 used.
    const long long stride = ((layout->width * bpp + 31) / 32) * 4;
    if (static_cast<unsigned long long>(stride) * layout->height > size - layout->bitsStart) {
        error = "bitmap pixels truncated";
        return nullptr;
    }

    bool bitfields = layout->compression == BI_BITFIELDS;
    // The layouts used without explicit masks: 5 bits per channel at depth 16, 8 bits at depth 32.
    // Other depths build the channels too but never read them.
    uint32_t defaultMasks[3] = {bpp == 16 ? 0x7C00u : 0xFF0000u, bpp == 16 ? 0x03E0u : 0xFF00u,
                                bpp == 16 ? 0x001Fu : 0xFFu};
    Channel red(bitfields ? layout->masks[0] : defaultMasks[0]);
    Channel green(bitfields ? layout->masks[1] : defaultMasks[1]);
    Channel blue(bitfields ? layout->masks[2] : defaultMasks[2]);
    if (!red.valid() || !green.valid() || !blue.valid()) {
        error = "bitmap colour masks are not runs of bits";
        return nullptr;
    }

    const int width = static_cast<int>(layout->width), height = static_cast<int>(layout->height);
    auto bitmap = std::make_shared<Bitmap>(width, height, targetBitsPerPixel);
    const uint8_t* bits = data + layout->bitsStart;
    // An index beyond a short colour table gives black instead of reading past it.
    auto paletteColor = [&](uint32_t index) {
        return index < layout->palette.size() ? layout->palette[index] : RGB(0, 0, 0);
    };
    for (int y = 0; y < height; ++y) {
        // Bottom-up data stores the last row first, so in a picture 10 high, y = 0 reads stored
        // row 9.
        int row = layout->topDown ? y : height - 1 - y;
        const uint8_t* p = bits + static_cast<size_t>(stride) * row;
        for (int x = 0; x < width; ++x) {
            COLORREF color = 0;
            switch (bpp) {
            // The leftmost pixel is in the highest bit: x = 10 reads byte 1, shifted right by 5.
            case 1: color = paletteColor((p[x >> 3] >> (7 - (x & 7))) & 1); break;
            // Two pixels share a byte, the even x in its upper half.
            case 4: color = paletteColor((p[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
            case 8: color = paletteColor(p[x]); break;
            case 16: {
                uint32_t value = read16(p + 2 * x);
                color = RGB(red.value(value), green.value(value), blue.value(value));
                break;
            }
            case 24: color = RGB(p[3 * x + 2], p[3 * x + 1], p[3 * x]); break;
            default: {
                uint32_t value = read32(p + 4 * x);
                color = RGB(red.value(value), green.value(value), blue.value(value));
                break;
            }
            }
            bitmap->setPixel(x, y, color);
        }
    }
    return bitmap;
}

} // namespace ce
