// Packed DIB decoding: every depth and layout, and hostile data refused without harm.
#include "gdi/dib.h"

#include "wingdi.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Builds a packed DIB with a BITMAPINFOHEADER.
struct DibBuilder {
    // The defaults describe a 2 x 2 image at 24 bits: a row is 2 * 3 = 6 bytes, padded to 8, so a
    // complete rows holds 16 bytes.
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bitsPerPixel = 24;
    uint32_t compression = BI_RGB;
    // Written as given, not derived from palette. In a DIB zero means the full table for the
    // depth, for example 16 entries at 4 bits.
    uint32_t colorsUsed = 0;
    std::vector<uint32_t> masks;   // written after the header
    std::vector<uint32_t> palette; // 0x00RRGGBB as in RGBQUAD order
    // Rows go in stored order, so with a positive height the first one is the bottom of the image.
    std::vector<uint8_t> rows;     // already padded

    // Serialises header, masks, palette and rows back to back without checking one field against
    // another, which lets a test describe an inconsistent image as easily as a valid one.
    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out;
        // Shifting the value out byte by byte gives little-endian output whatever the host's byte
        // order, and keeps struct padding out of the data.
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto put16 = [&](uint16_t v) {
            out.push_back(static_cast<uint8_t>(v));
            out.push_back(static_cast<uint8_t>(v >> 8));
        };
        put32(40);
        // The cast keeps the two's complement bits, so a height of -2 is stored as 0xFFFFFFFE and
        // reads back as -2.
        put32(static_cast<uint32_t>(width));
        put32(static_cast<uint32_t>(height));
        put16(1);
        put16(bitsPerPixel);
        put32(compression);
        // The image size follows rows, so a test that shortens rows also shortens the declared
        // size.
        put32(static_cast<uint32_t>(rows.size()));
        put32(0);
        put32(0);
        put32(colorsUsed);
        put32(0);
        for (uint32_t mask : masks)
            put32(mask);
        for (uint32_t color : palette)
            put32(color);
        out.insert(out.end(), rows.begin(), rows.end());
        return out;
    }
};

std::shared_ptr<ce::Bitmap> decode(const std::vector<uint8_t>& data, int depth, std::string& error)
{
    // The vector's own size is the limit handed to the decoder, so a truncated vector is a
    // truncated DIB.
    return ce::decodeDib(data.data(), data.size(), depth, error);
}

TEST(GdiDib, DecodesEveryDepthAndLayout)
{
    struct Case {
        const char* name;
        DibBuilder dib;
        std::vector<COLORREF> expected; // row by row from the top, 2 x 2
    };
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    std::vector<Case> cases;
    {
        DibBuilder d;
        // Pixels are stored blue, green, red: 0, 0, 255 is red. The last two bytes of each row are
        // padding to a multiple of four.
        d.rows = {0,   0, 255, 255, 255, 255, 0, 0,  // bottom row: red, white
                  255, 0, 0,   0,   255, 0,   0, 0}; // top row: blue, green
        cases.push_back({"24 bottom-up", d, {blue, green, red, white}});
        // The bytes stay the same. A negative height makes the first stored row the top one, so
        // the two expected rows change places.
        d.height = -2;
        cases.push_back({"24 top-down", d, {red, white, blue, green}});
    }
    {
        DibBuilder d;
        d.bitsPerPixel = 8;
        d.palette = {0x00FF0000, 0x0000FF00, 0x000000FF};
        d.colorsUsed = 3;
        d.rows = {2, 7, 0, 0, 0, 1, 0, 0}; // index 7 is beyond the table: black
        cases.push_back({"8 with a short table", d, {red, green, blue, black}});
    }
    {
        DibBuilder d;
        d.bitsPerPixel = 4;
        // colorsUsed stays 0, so all 16 entries have to be present ahead of the pixels.
        d.palette.assign(16, 0);
        d.palette[1] = 0x00FFFFFF;
        d.palette[15] = 0x000000FF;
        // The high nibble is the left pixel: 0x1F in the bottom row gives entry 1 (white), then
        // entry 15 (blue).
        d.rows = {0x1F, 0, 0, 0, 0xF1, 0, 0, 0};
        cases.push_back({"4", d, {blue, white, white, blue}});
    }
    {
        DibBuilder d;
        d.bitsPerPixel = 1;
        d.palette = {0x00FF0000, 0x0000FF00};
        // The top bit is the leftmost pixel: 0x40 is 01 followed by unused bits, so the bottom row
        // is entry 0 (red), then entry 1 (green).
        d.rows = {0x40, 0, 0, 0, 0x80, 0, 0, 0};
        cases.push_back({"1", d, {green, red, red, green}});
    }
    {
        DibBuilder d;
        d.bitsPerPixel = 16; // 5-5-5
        d.height = -2;
        // Little-endian words 0x7C00, 0x03E0, 0x001F and 0x7FFF. Two of them fill four bytes, so
        // no padding is needed. A full five-bit channel of 31 must come out as 255.
        d.rows = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F};
        cases.push_back({"16 five-five-five", d, {red, green, blue, white}});
        d.compression = BI_BITFIELDS; // 5-6-5
        d.masks = {0xF800, 0x07E0, 0x001F};
        d.rows = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF};
        cases.push_back({"16 bit fields", d, {red, green, blue, white}});
    }
    {
        DibBuilder d;
        d.bitsPerPixel = 32;
        d.height = -2;
        // The fourth byte of each pixel is 9 rather than 0 to show that it has no effect on the
        // colour.
        d.rows = {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 255, 255, 255, 9};
        cases.push_back({"32", d, {red, green, blue, white}});
        d.compression = BI_BITFIELDS;
        // The rows are kept and only the masks swap red and blue: bytes 0, 0, 255 now read as
        // blue, while green and white are unaffected.
        d.masks = {0x000000FF, 0x0000FF00, 0x00FF0000}; // red in the first byte
        cases.push_back({"32 bit fields", d, {blue, green, red, white}});
    }
    for (const Case& c : cases) {
        std::string error;
        // Depth 24 keeps eight bits a channel, so the colours can be compared exactly.
        auto bitmap = decode(c.dib.bytes(), 24, error);
        ASSERT_TRUE(bitmap) << c.name << ": " << error;
        ASSERT_EQ(bitmap->width(), 2);
        ASSERT_EQ(bitmap->height(), 2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bitmap->pixel(i % 2, i / 2), c.expected[static_cast<size_t>(i)])
                << c.name << " pixel " << i;
    }
}

TEST(GdiDib, TheTargetDepthQuantises)
{
    DibBuilder d;
    d.width = 1;
    d.height = 1;
    d.rows = {3, 212, 1, 0};
    std::string error;
    auto deep = decode(d.bytes(), 24, error);
    auto shallow = decode(d.bytes(), 16, error);
    ASSERT_TRUE(deep && shallow);
    EXPECT_EQ(deep->pixel(0, 0), RGB(1, 212, 3));
    // The expected value is computed by Bitmap::quantise, so this checks that the decoder agrees
    // with it rather than fixing the rounding here.
    EXPECT_EQ(shallow->pixel(0, 0), ce::Bitmap::quantise(RGB(1, 212, 3), 16));
    EXPECT_EQ(shallow->bitsPerPixel(), 16);
}

TEST(GdiDib, HostileDataIsRefusedWithAReason)
{
    DibBuilder valid;
    valid.rows.assign(16, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    std::vector<Case> cases;
    // Each variant changes a fresh copy of the valid image, so changes don't build up from case to
    // case.
    auto variant = [&](const char* name, auto change) {
        DibBuilder d = valid;
        change(d);
        cases.push_back({name, d.bytes()});
    };
    variant("zero width", [](DibBuilder& d) { d.width = 0; });
    variant("negative width", [](DibBuilder& d) { d.width = -2; });
    variant("zero height", [](DibBuilder& d) { d.height = 0; });
    // This value has no positive counterpart in 32 bits, so negating it to get the row count would
    // overflow.
    variant("most negative height", [](DibBuilder& d) { d.height = INT32_MIN; });
    // The area is 2^60 pixels, a product that wraps to 0 in 32-bit arithmetic and could then pass
    // a size limit.
    variant("huge", [](DibBuilder& d) { d.width = d.height = 1 << 30; });
    variant("wide", [](DibBuilder& d) {
        d.width = 40000;
        d.height = 1;
    });
    variant("odd depth", [](DibBuilder& d) { d.bitsPerPixel = 7; });
    variant("run-length compression", [](DibBuilder& d) {
        d.bitsPerPixel = 8;
        d.compression = 1;
    });
    // A one-bit index can reach two entries, but three are declared and supplied.
    variant("table larger than the depth", [](DibBuilder& d) {
        d.bitsPerPixel = 1;
        d.colorsUsed = 3;
        d.palette = {0, 0, 0};
    });
    // The rows are cleared too, leaving a bare 40-byte header where 256 entries, 1024 bytes, are
    // due.
    variant("table missing", [](DibBuilder& d) {
        d.bitsPerPixel = 8;
        d.rows.clear();
    });
    // The byte removed is padding of the last row, not colour, so the decoder must insist on
    // complete padded rows.
    variant("pixels missing", [](DibBuilder& d) { d.rows.resize(15); });
    variant("scattered mask", [](DibBuilder& d) {
        d.bitsPerPixel = 16;
        d.compression = BI_BITFIELDS;
        // 0xF00F has two separate runs of set bits, so it can't be read with one shift and one
        // width.
        d.masks = {0xF00F, 0x07E0, 0x001F};
    });
    // Each mask is a single run of bits. The depth is the problem, since bit fields belong to 16
    // and 32 bits.
    variant("masks on 24 bits", [](DibBuilder& d) {
        d.compression = BI_BITFIELDS;
        d.masks = {0xFF0000, 0xFF00, 0xFF};
    });
    std::vector<uint8_t> header = valid.bytes();
    cases.push_back({"empty", {}});
    cases.push_back({"header cut", std::vector<uint8_t>(header.begin(), header.begin() + 30)});
    std::vector<uint8_t> strangeSize = header;
    // Byte 0 is the low byte of the header size, which turns 40 into 13.
    strangeSize[0] = 13;
    cases.push_back({"unknown header size", strangeSize});
    std::vector<uint8_t> giantHeader = header;
    giantHeader[2] = 1; // 65576 bytes
    cases.push_back({"header larger than the data", giantHeader});

    for (const Case& c : cases) {
        // A new string for each case, so a message left by an earlier refusal can't satisfy the
        // check.
        std::string error;
        EXPECT_EQ(decode(c.data, 24, error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_EQ(ce::decodeDib(nullptr, 100, 24, error), nullptr);
    // This overload takes one more position or size, given here as one past the end of the data.
    EXPECT_EQ(ce::decodeDib(header.data(), header.size(), header.size() + 1, 24, error), nullptr);
}

TEST(GdiDib, RandomDamageNeverBreaksTheDecoder)
{
    DibBuilder d;
    d.width = 5;
    d.height = 3;
    d.bitsPerPixel = 8;
    d.palette.assign(256, 0x00123456);
    // Five one-byte pixels pad to 8 bytes a row, and three rows make 24.
    d.rows.assign(24, 1);
    const std::vector<uint8_t> original = d.bytes();
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    std::mt19937 random(12345);
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> data = original;
        int changes = 1 + static_cast<int>(random() % 4);
        // The first 48 bytes are the 40-byte header and two palette entries, so most damage lands
        // on fields that steer the decoder.
        for (int i = 0; i < changes; ++i)
            data[random() % 48] = static_cast<uint8_t>(random());
        // About a third of the rounds also cut the data, possibly down to nothing.
        if (random() % 3 == 0)
            data.resize(random() % data.size());
        std::string error;
        auto bitmap = decode(data, 24, error);
        if (bitmap) {
            ++decoded;
            // Damage may still leave a valid image, so success is allowed within the pixel limit.
            // The product is taken in long long so that it can't overflow int.
            EXPECT_LE(static_cast<long long>(bitmap->width()) * bitmap->height(), ce::maxDibPixels);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // If every round were refused, the limit above would never have been tested.
    EXPECT_GT(decoded, 0);
}

} // namespace
