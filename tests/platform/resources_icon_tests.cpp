// Icon directories and icon images as LoadIconW reads them, damaged ones included.
#include "resources/icon.h"
#include "windows.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint16_t v)
{
    b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
}
void put32(Bytes& b, uint32_t v)
{
    put16(b, uint16_t(v));
    put16(b, uint16_t(v >> 16));
}

// An RT_GROUP_ICON directory with one entry per (size, bit count, id).
Bytes groupOf(std::vector<std::tuple<int, int, uint16_t>> images, uint16_t type = 1)
{
    Bytes bytes;
    // The directory header takes six bytes: a reserved zero, the type (1 for icons, 2 for cursors)
    // and the number of entries.
    put16(bytes, 0);
    put16(bytes, type);
    put16(bytes, uint16_t(images.size()));
    // An entry takes 14 bytes: width, height, colour count, a reserved byte, planes, bit count,
    // image length and image id. The length is left at 0, and the cases below still expect a
    // choice.
    for (const auto& [size, depth, id] : images) {
        bytes.insert(bytes.end(), {uint8_t(size), uint8_t(size), 0, 0});
        put16(bytes, 1);
        put16(bytes, uint16_t(depth));
        put32(bytes, 0);
        put16(bytes, id);
    }
    return bytes;
}

TEST(IconDirectory, PicksTheImageClosestToTheStandardSize)
{
    struct Case {
        const char* scenario;
        Bytes group;
        uint16_t chosen; // 0: refused
    };
    // The 6 + 2 * 14 = 34 bytes are cut to 31: the header still promises two entries, but the
    // second has 11 of its 14 bytes.
    Bytes cutShort = groupOf({{16, 24, 1}, {32, 24, 2}});
    cutShort.resize(cutShort.size() - 3);
    const Case cases[] = {
        {"16 and 32 pixels", groupOf({{16, 24, 1}, {32, 24, 2}}), 2},
        {"32 pixels listed first", groupOf({{32, 24, 7}, {16, 24, 8}}), 7},
        {"only 16 pixels", groupOf({{16, 24, 3}}), 3},
        {"two 32-pixel images: the deeper one", groupOf({{32, 4, 4}, {32, 24, 5}}), 5},
        {"empty data", {}, 0},
        {"a cursor directory", groupOf({{32, 24, 1}}, 2), 0},
        {"no images", groupOf({}), 0},
        {"entries cut short", cutShort, 0},
        {"entry naming image 0", groupOf({{32, 24, 0}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        std::string error;
        EXPECT_EQ(ce::chooseIconImage(c.group, 32, error), c.chosen);
        // Id 0 doubles as the refusal value, so an entry naming image 0 cannot be chosen, and a
        // message must be there exactly when 0 comes back.
        EXPECT_EQ(error.empty(), c.chosen != 0) << error;
    }
}

// A 2 x 2 icon image: colours bottom row first, then the 1-bit mask.
Bytes smallIcon(bool withMask)
{
    Bytes bytes;
    put32(bytes, 40);
    put32(bytes, 2);
    put32(bytes, 4); // twice the height: colours and mask
    put16(bytes, 1);
    put16(bytes, 24);
    // The last six fields of the 40-byte header are zero, compression among them, which means
    // uncompressed pixels.
    for (int i = 0; i < 6; ++i)
        put32(bytes, 0);
    // Bottom row: blue, green; top row: red, white (B, G, R order), each padded to 8 bytes.
    bytes.insert(bytes.end(), {255, 0, 0, 0, 255, 0, 0, 0});
    bytes.insert(bytes.end(), {0, 0, 255, 255, 255, 255, 0, 0});
    // Mask rows hold one bit per pixel, the leftmost in the top bit, padded to 4 bytes: 0x40 marks
    // x = 1 and 0x80 marks x = 0.
    if (withMask) {
        bytes.insert(bytes.end(), {0x40, 0, 0, 0}); // bottom row: right pixel transparent
        bytes.insert(bytes.end(), {0x80, 0, 0, 0}); // top row: left pixel transparent
    }
    return bytes;
}

TEST(IconImage, ColoursAndMaskComeOutTopRowFirst)
{
    std::string error;
    auto icon = ce::decodeIcon(smallIcon(true), 24, error);
    ASSERT_NE(icon, nullptr) << error;
    EXPECT_EQ(icon->width, 2);
    EXPECT_EQ(icon->height, 2);
    EXPECT_EQ(icon->image->pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(icon->image->pixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(icon->image->pixel(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(icon->image->pixel(1, 1), RGB(0, 255, 0));
    // The mask rows are turned over like the colours: 0x80 of the top row gives 1, 0 and 0x40 of
    // the bottom row gives 0, 1.
    EXPECT_EQ(icon->transparent, (std::vector<uint8_t>{1, 0, 0, 1}));

    // The header still gives the doubled height of 4, yet an image without its mask must decode as
    // fully opaque instead of being refused.
    auto opaque = ce::decodeIcon(smallIcon(false), 24, error);
    ASSERT_NE(opaque, nullptr) << error;
    EXPECT_EQ(opaque->transparent, (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(IconImage, DamagedImagesAreRefused)
{
    // The offsets used below are those of the header size (0), the width (4) and the doubled
    // height (8).
    auto withField = [](size_t at, uint32_t value) {
        Bytes bytes = smallIcon(true);
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* scenario;
        Bytes bytes;
    };
    Bytes truncatedHeader = smallIcon(true);
    truncatedHeader.resize(20);
    // 44 bytes leave the full header and 4 of the 16 colour bytes.
    Bytes truncatedColours = smallIcon(true);
    truncatedColours.resize(44);
    // 0xFFFFFFFC is -4 as a signed height, and 3 cannot be split into equal halves for colours and
    // mask.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", truncatedHeader},
        {"header size below 40", withField(0, 12)},
        {"zero width", withField(4, 0)},
        {"odd double height", withField(8, 3)},
        {"negative height", withField(8, 0xFFFFFFFC)},
        {"huge width", withField(4, 100000)},
        {"colours cut short", truncatedColours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        std::string error;
        EXPECT_EQ(ce::decodeIcon(c.bytes, 24, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
