/*
 * Reads icon resources in two stages: choosing one image from an icon directory, then decoding
 * that image into a bitmap plus a byte-per-pixel transparency map. The directory yields only an
 * ordinal, which the caller uses to fetch the image data for the second stage. Fields are
 * assembled byte by byte as little-endian, so neither alignment nor host byte order matters. Sizes
 * are checked before the fixed header fields are read, since the small readers do no bounds checks
 * themselves.
 */
#include "icon.h"

#include "gdi/dib.h"

#include <cstdlib>
#include <cstring>

namespace ce {

namespace {

constexpr size_t groupHeaderSize = 6;
constexpr size_t groupEntrySize = 14;
constexpr size_t infoHeaderSize = 40;

uint16_t word(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t dword(std::span<const uint8_t> bytes, size_t offset)
{
    return word(bytes, offset) | (static_cast<uint32_t>(word(bytes, offset + 2)) << 16);
}

void putDword(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

// The closest width wins, and at equal distance the greater colour depth. For a preferred size of
// 32, widths 16 and 48 are both 16 away, so a 48 at 8 bits beats a 16 at 4 bits; on a full tie the
// earlier entry stays.
uint16_t chooseIconImage(std::span<const uint8_t> group, int preferredSize, std::string& error)
{
    if (group.size() < groupHeaderSize || word(group, 2) != 1) {
        error = "not an icon directory";
        return 0;
    }
    size_t count = word(group, 4);
    if (count == 0 || group.size() < groupHeaderSize + count * groupEntrySize) {
        error = "icon directory with " + std::to_string(count) + " images does not fit";
        return 0;
    }
    uint16_t best = 0;
    int bestDistance = 0;
    int bestDepth = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t entry = groupHeaderSize + i * groupEntrySize;
        // The width is stored in one byte, so 256 is written as 0.
        int width = group[entry] == 0 ? 256 : group[entry];
        int depth = word(group, entry + 6);
        uint16_t id = word(group, entry + 12);
        int distance = std::abs(width - preferredSize);
        if (best == 0 || distance < bestDistance ||
            (distance == bestDistance && depth > bestDepth)) {
            best = id;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    if (best == 0)
        error = "icon directory names no image";
    return best;
}

std::shared_ptr<Icon> decodeIcon(std::span<const uint8_t> data, int bitsPerPixel,
                                 std::string& error)
{
    if (data.size() < infoHeaderSize || dword(data, 0) < infoHeaderSize) {
        error = "icon image without a bitmap header";
        return nullptr;
    }
    const size_t headerSize = dword(data, 0);
    const int32_t width = static_cast<int32_t>(dword(data, 4));
    const int32_t doubleHeight = static_cast<int32_t>(dword(data, 8));
    const int bitCount = word(data, 14);
    const uint32_t colorsUsed = dword(data, 32);
    if (width <= 0 || width > 256 || doubleHeight <= 0 || doubleHeight > 512 ||
        doubleHeight % 2 != 0) {
        error = "icon image of a bad size";
        return nullptr;
    }
    // The header counts the colour rows and mask rows together: a 32-pixel icon says 64.
    const int height = doubleHeight / 2;
    // The colour part is an ordinary DIB of the icon's own height.
    std::vector<uint8_t> colours(data.begin(), data.end());
    // Patched in a copy because the source bytes are read-only; with the doubled height the
    // decoder would take the mask for colour rows.
    putDword(colours, 8, static_cast<uint32_t>(height));
    putDword(colours, 20, 0); // image size: worked out by the decoder
    std::shared_ptr<Bitmap> image = decodeDib(colours.data(), colours.size(), bitsPerPixel, error);
    if (!image)
        return nullptr;

    auto icon = std::make_shared<Icon>();
    icon->width = width;
    icon->height = height;
    icon->image = std::move(image);
    icon->transparent.assign(static_cast<size_t>(width) * height, 0);

    // The 1-bit mask follows the palette and the colour rows, bottom row first.
    size_t paletteEntries = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? (1u << bitCount) : 0);
    // Rows are padded to 4 bytes: 48 pixels at 4 bits are 192 bits, or 24 bytes, and their mask
    // row takes 8. For a 32x32 icon at 4 bits with a 40-byte header, the mask starts at 40 + 64 +
    // 512 = 616.
    size_t colourStride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    size_t maskOffset = headerSize + paletteEntries * 4 + colourStride * height;
    if (bitCount == 32 || maskOffset + maskStride * height > data.size())
        return icon; // no mask: opaque everywhere
    for (int row = 0; row < height; ++row) {
        // Flips the bottom-up mask so that row 0 of the result is the top.
        const uint8_t* bits = data.data() + maskOffset + maskStride * (height - 1 - row);
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of each byte.
            if (bits[x / 8] & (0x80 >> (x % 8)))
                icon->transparent[static_cast<size_t>(row) * width + x] = 1;
        }
    }
    return icon;
}

} // namespace ce
