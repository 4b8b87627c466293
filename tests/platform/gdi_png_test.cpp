// PNG writing: exactly the bitmap's pixels, read back with libpng.
#include "gdi/png_writer.h"
#include "support/temp_dir.h"

#include "wingdi.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

namespace {

// Writes small bitmaps as PNG files into a temporary folder and checks the result, at 24 and at 16
// bits per pixel. readRgb decodes a file into rows of three bytes per pixel with no padding. When
// decoding fails it returns an empty vector and leaves width and height alone, so the caller's
// zeros stop the test at the size checks before the vector is indexed. The other test needs a
// failed write to put its reason in the error string.
std::vector<uint8_t> readRgb(const std::filesystem::path& path, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST(GdiPng, WritesEveryPixelExactly)
{
    for (int depth : {24, 16}) {
        tandemo::test::TempDir dir;
        ce::Bitmap bitmap(7, 3, depth);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 7; ++x)
                bitmap.setPixel(x, y, RGB(x * 36, y * 100 + 1, 255 - x * 30 - y));
        }
        std::string error;
        auto file = dir.path() / "shot.png";
        ASSERT_TRUE(ce::writePng(bitmap, file, error)) << error;
        int width = 0, height = 0;
        std::vector<uint8_t> rgb = readRgb(file, width, height);
        ASSERT_EQ(width, 7);
        ASSERT_EQ(height, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 7; ++x) {
                const uint8_t* p = &rgb[static_cast<size_t>(y * 7 + x) * 3];
                // Compared with what the bitmap holds, not with the colour set above, because 16
                // bits per pixel cannot keep all 24 bits of it.
                EXPECT_EQ(RGB(p[0], p[1], p[2]), bitmap.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(GdiPng, AnUnwritablePathIsAnError)
{
    tandemo::test::TempDir dir;
    ce::Bitmap bitmap(2, 2, 24);
    std::string error;
    EXPECT_FALSE(ce::writePng(bitmap, dir.path() / "missing" / "shot.png", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

} // namespace
