// DecompressImageIndirect: BMP, GIF and JPEG pictures through the data callback, limits,
// and damaged or oversized files refused.
#include "gdi_test_device.h"

#include "imgdecmp.h"
#include "support/colors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace {

using gditest::TestDevice;

using namespace tandemo::test::colors;

// A file that cannot be opened gives an empty vector and no error, so a test that relies on the
// content may want to check for that first.
std::vector<uint8_t> fixture(const char* name)
{
    std::ifstream in(std::string(TANDEMO_TEST_FIXTURES) + "/images/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// The picture the data callback hands out, in pieces no larger than the buffer.
struct Feed {
    // First in the struct, so Feed{bytes} sets the data and leaves the other fields at their
    // defaults.
    std::vector<uint8_t> data;
    // Moves on with each call and is not reset, so a Feed serves one decoding only.
    size_t position = 0;
    int calls = 0;
    int progress = 0;
    BOOL completed = FALSE;
    DWORD chunk = 0; // hand out at most this much per call, 0 = as much as fits
    DWORD lie = 0;   // claim this many bytes instead
};

DWORD CALLBACK feedData(LPSTR buffer, DWORD maxBytes, LPARAM context)
{
    // The pointer travels as the lParam that decompress() sets, which is how one static callback
    // serves many pictures.
    auto* feed = reinterpret_cast<Feed*>(context);
    ++feed->calls;
    // Returns the false count without writing to the buffer or moving on, so the decoder is tested
    // on the number alone.
    if (feed->lie)
        return feed->lie;
    // The smallest of buffer, rest and chunk wins. With 10 bytes left and a chunk of 7 the calls
    // return 7, 3 and then 0, which means the end of the data.
    size_t count = std::min<size_t>(maxBytes, feed->data.size() - feed->position);
    if (feed->chunk)
        count = std::min<size_t>(count, feed->chunk);
    // Leaves before the copy, as an empty vector may have no memory to point at.
    if (count == 0)
        return 0;
    std::memcpy(buffer, feed->data.data() + feed->position, count);
    feed->position += count;
    return static_cast<DWORD>(count);
}

// Counts the calls so that tests can ask for exactly one after a success and none after a refusal.
// No render object is asked for, so the pointer has to be null.
void CALLBACK feedProgress(IImageRender* render, BOOL complete, LPARAM context)
{
    auto* feed = reinterpret_cast<Feed*>(context);
    ++feed->progress;
    feed->completed = complete;
    EXPECT_EQ(render, nullptr);
}

// The bitmap belongs to the test that receives it, which deletes it after a success.
struct Decoded {
    HRESULT result;
    HBITMAP bitmap;
};

// The defaults ask for 24 bits, no override of the transparent colour, and limits of 10000 that
// the fixtures do not come near.
Decoded decompress(Feed& feed, int depth = 24, int maxWidth = 10000, int maxHeight = 10000,
                   COLORREF transparent = CLR_INVALID)
{
    BYTE buffer[1024] = {};
    // A null handle would prove nothing on failure if the variable started as null. Starting from
    // 1, the tests for null show that the function itself cleared it.
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(uintptr_t{1}); // overwritten in every case
    // Fields that are not set below stay zero.
    DecompressImageInfo info{};
    info.dwSize = sizeof(info);
    info.pbBuffer = buffer;
    info.dwBufferMax = sizeof(buffer);
    info.phBM = &bitmap;
    info.iBitDepth = depth;
    info.lParam = reinterpret_cast<LPARAM>(&feed);
    info.iScale = 100;
    info.iMaxWidth = maxWidth;
    info.iMaxHeight = maxHeight;
    info.pfnGetData = feedData;
    info.pfnImageProgress = feedProgress;
    info.crTransparentOverride = transparent;
    HRESULT result = DecompressImageIndirect(&info);
    return {result, bitmap};
}

std::shared_ptr<ce::Bitmap> pictureOf(TestDevice& device, HBITMAP bitmap)
{
    return device.gdi().bitmapOf(bitmap);
}

// Compares channel by channel, because JPEG does not bring back exact colours. The values are
// promoted to int, so a difference may be negative before abs() is applied.
bool near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(ImagingDecompress, DecodesTheBarsExactly)
{
    struct Case {
        const char* file;
        COLORREF transparent; // override, or CLR_INVALID
        COLORREF lastPixel;   // (5, 3)
        COLORREF row3;        // (0, 3)
    };
    // The last pixel is where the cases differ: the transparent pixel of a GIF takes the override
    // colour when one is given, and white when none is.
    const Case cases[] = {
        {"bars24.bmp", CLR_INVALID, white, white},
        {"bars8.bmp", CLR_INVALID, white, white},
        // In the GIFs row 3 is red except the transparent last pixel.
        {"bars.gif", CLR_INVALID, white, red},
        {"bars.gif", RGB(1, 2, 3), RGB(1, 2, 3), red},
        {"bars-interlaced.gif", RGB(9, 9, 9), RGB(9, 9, 9), red},
    };
    for (const Case& c : cases) {
        TestDevice device;
        Feed feed{fixture(c.file)};
        ASSERT_FALSE(feed.data.empty()) << c.file;
        // So small a piece splits headers and colour tables across calls, which a decoder
        // expecting them in a single buffer would not survive.
        feed.chunk = 7; // the callback may hand out little at a time
        Decoded decoded = decompress(feed, 24, 10000, 10000, c.transparent);
        ASSERT_EQ(decoded.result, S_OK) << c.file;
        auto picture = pictureOf(device, decoded.bitmap);
        ASSERT_TRUE(picture) << c.file;
        EXPECT_EQ(picture->width(), 6);
        EXPECT_EQ(picture->height(), 4);
        EXPECT_EQ(picture->bitsPerPixel(), 24);
        // Three bars, each two pixels wide, the same in rows 0 to 2. Row 3 is checked on its own
        // below.
        const COLORREF top[] = {red, red, green, green, blue, blue};
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(picture->pixel(x, y), top[x]) << c.file << " " << x << "," << y;
        }
        EXPECT_EQ(picture->pixel(0, 3), c.row3) << c.file;
        EXPECT_EQ(picture->pixel(5, 3), c.lastPixel) << c.file;
        EXPECT_EQ(feed.progress, 1);
        EXPECT_TRUE(feed.completed);
        // The result is an ordinary bitmap handle.
        BITMAP info{};
        EXPECT_EQ(GetObjectW(decoded.bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
        EXPECT_EQ(info.bmWidth, 6);
        EXPECT_TRUE(DeleteObject(decoded.bitmap));
    }
}

TEST(ImagingDecompress, DecodesJpegBlocks)
{
    struct Case {
        const char* file;
        COLORREF blocks[4]; // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {"blocks.jpg", {red, green, blue, white}},
        {"gray.jpg", {RGB(0, 0, 0), RGB(96, 96, 96), RGB(160, 160, 160), white}},
    };
    for (const Case& c : cases) {
        TestDevice device;
        Feed feed{fixture(c.file)};
        Decoded decoded = decompress(feed);
        ASSERT_EQ(decoded.result, S_OK) << c.file;
        auto picture = pictureOf(device, decoded.bitmap);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 16);
        EXPECT_EQ(picture->height(), 16);
        // The picture consists of four blocks of 8 x 8. These points lie well inside them, away
        // from the edges where JPEG lets neighbouring colours bleed.
        const POINT centres[] = {{4, 4}, {11, 4}, {4, 11}, {11, 11}};
        for (int i = 0; i < 4; ++i) {
            COLORREF seen = picture->pixel(centres[i].x, centres[i].y);
            // Each channel may be off by 12, so white passes from 243 upwards.
            EXPECT_TRUE(near(seen, c.blocks[i], 12))
                << c.file << " block " << i << ": " << std::hex << seen;
        }
    }
}

TEST(ImagingDecompress, TheBitmapHasTheRequestedDepth)
{
    // The screen has 16 bits, so the 24-bit round shows that the depth follows the request and not
    // the device.
    TestDevice device("qvga-16bpp");
    for (int depth : {16, 24}) {
        Feed feed{fixture("bars24.bmp")};
        Decoded decoded = decompress(feed, depth);
        ASSERT_EQ(decoded.result, S_OK);
        auto picture = pictureOf(device, decoded.bitmap);
        EXPECT_EQ(picture->bitsPerPixel(), depth);
        // The program copies it into a bitmap compatible with a context holding it.
        HDC holder = CreateCompatibleDC(device.screen());
        SelectObject(holder, decoded.bitmap);
        // The new bitmap takes its depth from the bitmap selected into the context, so a wrong
        // depth in the decoded one would carry over into the copy.
        HBITMAP copy = CreateCompatibleBitmap(holder, 6, 4);
        BITMAP info{};
        GetObjectW(copy, sizeof(info), &info);
        EXPECT_EQ(info.bmBitsPixel, depth);
        // The context goes first, because the decoded bitmap is still selected into it and could
        // not be deleted before.
        DeleteDC(holder);
        DeleteObject(copy);
        DeleteObject(decoded.bitmap);
    }
}

TEST(ImagingDecompress, PicturesOverTheLimitsAreRefused)
{
    TestDevice device;
    for (const char* file : {"bars24.bmp", "bars.gif", "blocks.jpg"}) {
        // Each pair breaks one limit alone. The bars are 6 x 4, so 5 is too narrow and 3 too low,
        // while 100 is enough for any of the three files.
        for (auto [maxWidth, maxHeight] : {std::pair{5, 100}, std::pair{100, 3}}) {
            Feed feed{fixture(file)};
            Decoded decoded = decompress(feed, 24, maxWidth, maxHeight);
            EXPECT_EQ(decoded.result, E_FAIL) << file;
            EXPECT_EQ(decoded.bitmap, nullptr) << file;
            EXPECT_EQ(feed.progress, 0);
        }
        // blocks.jpg is 16 x 16, so for it this limit is met exactly: a picture as large as the
        // limit is still accepted.
        Feed exact{fixture(file)};
        Decoded fits = decompress(exact, 24, 16, 16);
        EXPECT_EQ(fits.result, S_OK) << file;
        DeleteObject(fits.bitmap);
    }
}

// Sizes as the files claim them, far beyond what may be allocated.
std::vector<uint8_t> withClaimedSize(const char* file, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> data = fixture(file);
    // The first byte is enough to tell the three formats apart here. It is read without a check,
    // so the fixture has to exist.
    if (data[0] == 'B') { // BITMAPINFOHEADER at 14
        // Width at 18 and height at 22, each four bytes with the lowest first.
        for (int i = 0; i < 4; ++i) {
            data[18 + i] = static_cast<uint8_t>(width >> (8 * i));
            data[22 + i] = static_cast<uint8_t>(height >> (8 * i));
        }
    } else if (data[0] == 'G') { // logical screen, then the image descriptor after the table
        // The GIF fields have 16 bits, so only the low half of each size is stored. Just the
        // screen size changes; the frame keeps its own.
        data[6] = static_cast<uint8_t>(width);
        data[7] = static_cast<uint8_t>(width >> 8);
        data[8] = static_cast<uint8_t>(height);
        data[9] = static_cast<uint8_t>(height >> 8);
    } else { // the frame header of the JPEG
        // Looks for the marker FF C0. Two length bytes and the precision follow it, so the height
        // starts 5 bytes on and the width 7, both with the high byte first. The loop bound keeps
        // the last of these writes inside the data.
        for (size_t i = 2; i + 8 < data.size(); ++i) {
            if (data[i] == 0xFF && data[i + 1] == 0xC0) {
                data[i + 5] = static_cast<uint8_t>(height >> 8);
                data[i + 6] = static_cast<uint8_t>(height);
                data[i + 7] = static_cast<uint8_t>(width >> 8);
                data[i + 8] = static_cast<uint8_t>(width);
                break;
            }
        }
    }
    return data;
}

// A GIF of one frame, all of colour 1 (red), placed at the screen's corner. Its data is
// written without compression: a clear code before every second pixel keeps the codes 3 bits
// wide, so any frame size can be made without an encoder.
std::vector<uint8_t> plainGif(uint16_t screenWidth, uint16_t screenHeight, uint16_t frameWidth,
                              uint16_t frameHeight)
{
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    auto put16 = [&](uint16_t value) {
        gif.push_back(static_cast<uint8_t>(value));
        gif.push_back(static_cast<uint8_t>(value >> 8));
    };
    put16(screenWidth);
    put16(screenHeight);
    // The flags announce a global table of two colours, followed by the background index and the
    // aspect byte, then white and red.
    gif.insert(gif.end(), {0xF0, 0, 0, 255, 255, 255, 255, 0, 0}); // two colours: white, red
    gif.push_back(0x2C);
    put16(0);
    put16(0);
    put16(frameWidth);
    put16(frameHeight);
    gif.push_back(0);
    // Clear and end take 4 and 5, so 6 is the first free code. Two pixels after a clear add at
    // most one entry, which keeps the table below 8, where codes would grow to 4 bits.
    gif.push_back(2); // the smallest code size: clear is 4, end is 5
    std::vector<uint8_t> codes;
    uint32_t bits = 0;
    int count = 0;
    // Packs the codes from the lowest bit up. For 4, 1, 1 the bits are 4 + 8 + 64 = 76, so 0x4C is
    // written once 9 bits are there, and one bit stays for the next byte.
    auto code = [&](uint32_t value) {
        bits |= value << count;
        count += 3;
        while (count >= 8) {
            codes.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    // Widened before multiplying, since two 16-bit sizes can give a product too large for an int.
    long long pixels = static_cast<long long>(frameWidth) * frameHeight;
    for (long long i = 0; i < pixels; ++i) {
        if (i % 2 == 0)
            code(4);
        code(1);
    }
    code(5);
    // Writes the bits left over after the end code; without this the end code could be cut off.
    if (count > 0)
        codes.push_back(static_cast<uint8_t>(bits));
    // GIF data comes in blocks that start with their length in one byte, hence 255 at most. An
    // empty block ends the data, and 0x3B the file.
    for (size_t at = 0; at < codes.size(); at += 255) {
        size_t length = std::min<size_t>(255, codes.size() - at);
        gif.push_back(static_cast<uint8_t>(length));
        gif.insert(gif.end(), codes.begin() + static_cast<long>(at),
                   codes.begin() + static_cast<long>(at + length));
    }
    gif.push_back(0);
    gif.push_back(0x3B);
    return gif;
}

// The frame is held to the limits too, not only the logical screen: a small screen with a
// huge frame would otherwise have every pixel of the frame decoded, to be thrown away.
TEST(ImagingDecompress, AGifFrameOverTheLimitsIsRefusedWhateverItsScreen)
{
    TestDevice device;
    // The same generator with a frame that fits, to show that a refusal below is due to the size
    // and not to a badly made file.
    Feed small{plainGif(4, 4, 4, 4)};
    Decoded fits = decompress(small, 24, 100, 100);
    ASSERT_EQ(fits.result, S_OK);
    // The last pixel of the frame, so the data was decoded to its end.
    EXPECT_EQ(pictureOf(device, fits.bitmap)->pixel(3, 3), red);
    DeleteObject(fits.bitmap);

    // The screen of 4 x 4 is within the limit of 100, and so is the frame's height. The frame's
    // width of 200 is the one value over it.
    Feed wide{plainGif(4, 4, 200, 1)};
    Decoded refused = decompress(wide, 24, 100, 100);
    EXPECT_EQ(refused.result, E_FAIL);
    EXPECT_EQ(refused.bitmap, nullptr);
    EXPECT_EQ(wide.progress, 0);
}

TEST(ImagingDecompress, DamagedAndLyingFilesAreRefused)
{
    TestDevice device;
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    std::vector<Case> cases;
    for (const char* file : {"bars24.bmp", "bars8.bmp", "bars.gif", "blocks.jpg", "gray.jpg"}) {
        std::vector<uint8_t> whole = fixture(file);
        // Cuts at nothing, within the signature, within the headers, halfway, and 3 bytes before
        // the end. The last of these needs a decoder that notices even a small loss.
        for (size_t keep : {size_t{0}, size_t{2}, size_t{10}, whole.size() / 2, whole.size() - 3})
            cases.push_back({file, std::vector<uint8_t>(whole.begin(), whole.begin() + keep)});
    }
    cases.push_back({"bmp claims 60000 x 60000", withClaimedSize("bars24.bmp", 60000, 60000)});
    // 6 x 400 is well within the limits passed, so this one has to be refused because the rows are
    // not in the file.
    cases.push_back({"bmp claims more rows", withClaimedSize("bars24.bmp", 6, 400)});
    cases.push_back({"gif claims 65535 square", withClaimedSize("bars.gif", 65535, 65535)});
    cases.push_back({"jpeg claims 65000 square", withClaimedSize("blocks.jpg", 65000, 65000)});
    // Below the caller's limit of 10000 each way, so the refusal cannot come from there.
    cases.push_back({"jpeg claims 6000 square", withClaimedSize("blocks.jpg", 6000, 6000)});
    cases.push_back({"not a picture", {'P', 'K', 3, 4, 0, 0, 0, 0}});
    for (const Case& c : cases) {
        Feed feed{c.data};
        Decoded decoded = decompress(feed);
        EXPECT_EQ(decoded.result, E_FAIL) << c.name << " (" << c.data.size() << " bytes)";
        EXPECT_EQ(decoded.bitmap, nullptr) << c.name;
    }
}

TEST(ImagingDecompress, RandomDamageNeverBreaksTheDecoders)
{
    TestDevice device;
    // With a fixed seed the engine gives the same numbers in each run, so a failure can be
    // repeated.
    std::mt19937 random(2024);
    for (const char* file : {"bars8.bmp", "bars.gif", "bars-interlaced.gif", "blocks.jpg"}) {
        const std::vector<uint8_t> original = fixture(file);
        int refused = 0;
        for (int round = 0; round < 1500; ++round) {
            Feed feed{original};
            // One to three bytes are replaced, and in about a quarter of the rounds the file is
            // also cut short, possibly to nothing.
            int changes = 1 + static_cast<int>(random() % 3);
            for (int i = 0; i < changes; ++i)
                feed.data[random() % feed.data.size()] = static_cast<uint8_t>(random());
            if (random() % 4 == 0)
                feed.data.resize(random() % feed.data.size());
            Decoded result = decompress(feed, 24, 300, 300);
            // Damage may go unnoticed, in pixel data for instance, so success is allowed. The
            // result then has to be a real bitmap within the limits.
            if (result.result == S_OK) {
                auto picture = pictureOf(device, result.bitmap);
                ASSERT_TRUE(picture) << file;
                EXPECT_LE(picture->width(), 300);
                EXPECT_LE(picture->height(), 300);
                // Deleted in the loop, or the bitmaps of up to 1500 rounds per file would pile up.
                DeleteObject(result.bitmap);
            } else {
                ++refused;
                EXPECT_EQ(result.result, E_FAIL) << file;
                EXPECT_EQ(result.bitmap, nullptr) << file;
            }
        }
        // If no round were refused, the damage would not be reaching the decoders' checks and the
        // test would show little.
        EXPECT_GT(refused, 0) << file;
    }
}

TEST(ImagingDecompress, ACallbackThatOverrunsItsBufferIsRefused)
{
    TestDevice device;
    Feed feed{fixture("bars24.bmp")};
    feed.lie = 5000; // more than the 1024-byte buffer
    EXPECT_EQ(decompress(feed).result, E_FAIL);
    // One call means the false count was noticed at once and the callback was not asked again.
    EXPECT_EQ(feed.calls, 1);
}

TEST(ImagingDecompress, BadParametersAndNoDevice)
{
    Feed feed{fixture("bars24.bmp")};
    // Has to come before the device is created below, as the call needs one.
    EXPECT_EQ(decompress(feed).result, E_FAIL); // no device
    TestDevice device;
    EXPECT_EQ(DecompressImageIndirect(nullptr), E_INVALIDARG);
    // All zero, so it has neither a size nor a buffer nor callbacks.
    DecompressImageInfo info{};
    EXPECT_EQ(DecompressImageIndirect(&info), E_INVALIDARG);
    ce::Faults faults;
    faults.add("fail:DecompressImageIndirect");
    // Created while the first device still exists, with the fault set from the start.
    TestDevice failing("qvga", faults);
    Feed again{fixture("bars24.bmp")};
    EXPECT_EQ(decompress(again).result, E_FAIL);
    // The fault hits one call and is then used up, so the next one succeeds on the same device.
    // Each attempt gets a Feed of its own that starts at the first byte.
    Feed third{fixture("bars24.bmp")};
    Decoded decoded = decompress(third);
    EXPECT_EQ(decoded.result, S_OK);
    DeleteObject(decoded.bitmap);
}

} // namespace
