// The splitter bar image pixel for pixel: gradients along both axes, the two rules, the
// recoloured glyphs with their transparent pixels, the caption with and without its shadow,
// picture mode, the eye images, missing resources and failures.
#include "app/environment.h"
#include "app/main_window.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "program/program_host.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"
#include "support/picture_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using tandemo::test::ProgramHost;

// The glyph and eye tables (tests/support/picture_tables.h), by zone and by image.
const auto& GLYPHS = tandemo::test::kGlyphRows;
const auto& OPEN_EYE = tandemo::test::kOpenEyeRows;
const auto& CLOSED_EYE = tandemo::test::kClosedEyeRows;

// A letter that is not listed gives CLR_INVALID, which no readable pixel can equal, so a wrong
// letter in a table shows up as a mismatch and cannot pass unnoticed.
COLORREF EyeColour(char c)
{
    switch (c) {
    case 'N': return RGB(0, 0, 128);
    case 'X': return RGB(4, 4, 4);
    case 'W': return RGB(255, 255, 255);
    case 'O': return RGB(204, 204, 102);
    case 'L': return RGB(221, 221, 221);
    case 'G': return RGB(192, 192, 192);
    case 'M': return RGB(134, 134, 134);
    case 'B': return RGB(0, 0, 255);
    case 'P': return RGB(153, 255, 153);
    case 'D': return RGB(51, 153, 102);
    }
    return CLR_INVALID;
}

// The recoloured glyph body for a control colour: rows 0, 1 and 2 lighter (a channel that
// would reach 255 stays at 254), rows 3 to 8 the colour itself, rows 9, 10 and 11 darker (down
// to 0 at most).
struct GlyphShades {
    COLORREF control;
    // Seven shades serve all the glyph rows: entries 0 to 2 are rows 0 to 2, entry 3 is shared by
    // rows 3 to 8, and entries 4 to 6 are rows 9 to 11.
    COLORREF rows[7];
};

// The steps are +32, +34 and +36 for the light rows and -18, -20 and -22 for the dark ones,
// clamped per channel. For RGB(240, 0, 10) row 0 gives 272, 32 and 42, so the red stays at 254;
// row 9 gives 222, -18 and -8, so green and blue stay at 0. A control channel of 255 is kept as
// 255 in the middle rows, since the limit of 254 applies to lightening alone.
const GlyphShades kGlyphShades[] = {
    {RGB(255, 212, 255),
     {RGB(254, 244, 254), RGB(254, 246, 254), RGB(254, 248, 254), RGB(255, 212, 255),
      RGB(237, 194, 237), RGB(235, 192, 235), RGB(233, 190, 233)}},
    {RGB(240, 0, 10),
     {RGB(254, 32, 42), RGB(254, 34, 44), RGB(254, 36, 46), RGB(240, 0, 10), RGB(222, 0, 0),
      RGB(220, 0, 0), RGB(218, 0, 0)}},
    {RGB(223, 221, 218),
     {RGB(254, 253, 250), RGB(254, 254, 252), RGB(254, 254, 254), RGB(223, 221, 218),
      RGB(205, 203, 200), RGB(203, 201, 198), RGB(201, 199, 196)}},
    {RGB(18, 20, 22),
     {RGB(50, 52, 54), RGB(52, 54, 56), RGB(54, 56, 58), RGB(18, 20, 22), RGB(0, 2, 4),
      RGB(0, 0, 2), RGB(0, 0, 0)}},
};

// The shade of a body pixel in glyph row `row` for the control colour.
COLORREF ShadeOf(COLORREF control, int row)
{
    // The lookup needs an exact match, so a test that uses a new control colour must add its row
    // to kGlyphShades first. Row 7 picks entry 3, and row 10 picks entry 10 - 5 = 5.
    for (const GlyphShades& shades : kGlyphShades) {
        if (shades.control == control)
            return shades.rows[row <= 2 ? row : row <= 8 ? 3 : row - 5];
    }
    ADD_FAILURE() << "no shades listed for 0x" << std::hex << control;
    return CLR_INVALID;
}

// A gradient channel: start + t/n of the way to stop, truncated. `exact` says the quotient
// has no remainder, where the double arithmetic may land one below.
struct Channel {
    int value;
    bool exact;
};

// The start is scaled by n before the division, so the sum is not negative for channel values and
// truncation rounds down for falling channels too. From 212 to 0 with t = 13 and n = 14 the sum is
// 2968 - 2756 = 212, and 212 / 14 gives 15 with a remainder.
Channel GradientChannel(int start, int stop, int t, int n)
{
    int64_t scaled = (int64_t)start * n + (int64_t)(stop - start) * t;
    return {(int)(scaled / n), scaled % n == 0};
}

// Only an exact quotient gets the tolerance of one, and only downwards. From 0 to 212 at t = 120
// of 240 the value is exactly 106, so 105 passes as well; at t = 239 it is 211 with a remainder,
// and nothing but 211 passes.
bool ChannelMatches(int actual, Channel expected)
{
    return actual == expected.value || (expected.exact && actual == expected.value - 1);
}

// What ExpectBar should find. The control colour matters only where a glyph's body lies, and the
// start and stop colours only where neither a glyph nor a rule covers the gradient.
struct BarLook {
    bool vertical;
    bool rules;
    bool glyphs;
    COLORREF start;
    COLORREF stop;
    COLORREF control;
};

// Compares barDC with the bar the look describes, pixel for pixel; reports the first few
// differences.
void ExpectBar(const BarLook& look, int width)
{
    // The checks below run from the topmost layer down: glyph, then rule, then gradient. There is
    // no branch for caption text, so the bar must have been rendered without a caption.
    int mismatches = 0;
    for (int y = 0; y < SPLITTER_HEIGHT; y++) {
        for (int x = 0; x < width; x++) {
            COLORREF actual = GetPixel(renderedImages.barDC, x, y);
            // Glyph pixels first: they are drawn last.
            char glyph = '.';
            int glyphRow = 0;
            // Zones count from the right edge in steps of 18: on a 240 pixel bar zone 1 starts at
            // x 222 and zone 5 at x 150. The glyphs start at y 1, below the upper rule. A '.' in
            // the table is transparent, so such a pixel falls through to the rule or gradient
            // tests.
            for (int zone = 1; look.glyphs && zone <= 5; zone++) {
                int gx = x - (width - 18 * zone);
                int gy = y - 1;
                if (gx >= 0 && gx < GLYPH_WIDTH && gy >= 0 && gy < GLYPH_HEIGHT &&
                    GLYPHS[zone - 1][gy][gx] != '.') {
                    glyph = GLYPHS[zone - 1][gy][gx];
                    glyphRow = gy;
                }
            }
            bool matches;
            // The 'X' and '+' pixels keep their own colours whatever the control colour is; only
            // the 'o' pixels are shaded by row.
            if (glyph == 'X') {
                matches = actual == RGB(4, 4, 4);
            } else if (glyph == '+') {
                matches = actual == RGB(134, 134, 134);
            } else if (glyph == 'o') {
                matches = actual == ShadeOf(look.control, glyphRow);
            } else if (look.rules && (y == 0 || y == SPLITTER_HEIGHT - 1)) {
                matches = actual == RGB(0, 0, 0);
            } else {
                // The step runs from 0 to n - 1 and never reaches n, which is why the last row or
                // column is still short of the stop colour.
                int t = look.vertical ? y : x;
                int n = look.vertical ? SPLITTER_HEIGHT : width;
                matches =
                    ChannelMatches(
                        GetRValue(actual),
                        GradientChannel(GetRValue(look.start), GetRValue(look.stop), t, n)) &&
                    ChannelMatches(
                        GetGValue(actual),
                        GradientChannel(GetGValue(look.start), GetGValue(look.stop), t, n)) &&
                    ChannelMatches(GetBValue(actual), GradientChannel(GetBValue(look.start),
                                                                      GetBValue(look.stop), t, n));
            }
            // Counting goes on after the fifth report, so the total below still tells a single
            // stray pixel from a bar that is wrong throughout, without flooding the log.
            if (!matches && ++mismatches <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << actual;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Gives each test a running program with known bar settings, so that a test states only what it
// changes. The pixel helpers read renderedImages directly, so they need a successful
// RenderSplitterBitmap before them.
class SplitterBitmapTest : public ::testing::Test {
  protected:
    // The defaults let TEST_F construct the fixture, while a derived fixture can pick another
    // screen profile. The faults are moved into the host, so they are in place before the settings
    // are made.
    explicit SplitterBitmapTest(const char* profile = "qvga", ce::Faults faults = {})
        : host(profile, true, std::move(faults))
    {
        // The caption is switched off because its text would cover gradient pixels that ExpectBar
        // compares. The start and stop colours have one falling, one rising and one constant
        // channel, so a swapped channel or direction shows.
        host.run([&] {
            DiscoverEnvironment();
            Settings* settings = GetSettings();
            settings->setCaption(L"Tandemo");
            settings->setImagePath(L"");
            settings->setColorAxis(AXIS_HORIZONTAL);
            settings->setColorMode(COLOR_GRADIENT);
            settings->setStartColor(RGB(0, 212, 0));
            settings->setStopColor(RGB(0, 0, 212));
            settings->setTextColor(RGB(255, 212, 255));
            settings->setControlColor(RGB(255, 212, 255));
            settings->setTextShadow(true);
            settings->setUseCaption(false);
        });
    }
    // The destructor's body runs before the host member is destroyed, so the images are freed
    // while the program they belong to still exists. This also covers a test that ended early on a
    // failed assertion.
    ~SplitterBitmapTest() override
    {
        host.run([] { FreeSplitterBitmaps(); });
    }

    // The bar's pixels, row by row.
    std::vector<COLORREF> BarPixels()
    {
        // Pixel (x, y) lands at index y * screenWidth + x; the caption test relies on this order
        // when it looks pixels up.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < SPLITTER_HEIGHT; y++)
            for (int x = 0; x < environment.screenWidth; x++)
                pixels.push_back(GetPixel(renderedImages.barDC, x, y));
        return pixels;
    }

    ProgramHost host;
};

TEST_F(SplitterBitmapTest, DrawsTheGradientRulesAndGlyphs)
{
    struct Colours {
        COLORREF start;
        COLORREF stop;
        COLORREF control;
    };
    struct Case {
        const char* scenario;
        DWORD axis;
        DWORD mode;
        const WCHAR* imagePath;
        Colours colours;
        bool vertical;
        bool rules;
    };
    const Colours greenToBlue = {RGB(0, 212, 0), RGB(0, 0, 212), RGB(255, 212, 255)};
    const Colours blueToGreen = {RGB(0, 0, 212), RGB(0, 212, 0), RGB(240, 0, 10)};
    const Colours plain = {RGB(10, 20, 30), RGB(10, 20, 30), RGB(240, 0, 10)};
    const Colours whiteToBlack = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(18, 20, 22)};
    const WCHAR* missing = L"\\My Documents\\missing.bmp";
    // The last two columns are the expected direction and whether the black rules are drawn. An
    // axis or mode outside the named values is included to pin down which branch it takes. Each
    // picture that cannot be used falls back to the gradient in the chosen axis, without rules.
    const Case cases[] = {
        {"horizontal", AXIS_HORIZONTAL, COLOR_GRADIENT, L"", greenToBlue, false, true},
        {"vertical", AXIS_VERTICAL, COLOR_GRADIENT, L"", greenToBlue, true, true},
        {"any other axis runs horizontally", 7, COLOR_GRADIENT, L"", blueToGreen, false, true},
        {"equal colours give a plain bar", AXIS_VERTICAL, COLOR_GRADIENT, L"", plain, true, true},
        {"a picture that cannot be opened: the gradient without rules", AXIS_VERTICAL,
         COLOR_PICTURE, missing, greenToBlue, true, false},
        {"any other mode is picture mode", AXIS_HORIZONTAL, 9, missing, whiteToBlack, false, false},
        {"a damaged picture file", AXIS_HORIZONTAL, COLOR_PICTURE, L"\\My Documents\\broken.jpg",
         greenToBlue, false, false},
        {"a path that leaves the device", AXIS_HORIZONTAL, COLOR_PICTURE,
         L"\\My Documents\\..\\..\\..\\etc\\passwd", greenToBlue, false, false},
    };
    // The host's state directory holds the device's files, so this becomes \My
    // Documents\broken.jpg there. It starts with the JPEG marker bytes but has no image behind
    // them, so it can be opened and fails only when decoded.
    std::filesystem::create_directories(host.stateDir() / "My Documents");
    std::ofstream(host.stateDir() / "My Documents" / "broken.jpg", std::ios::binary)
        << "\xFF\xD8\xFF\xE0 not really a picture";
    // The cases share one program, so each rendering also has to replace the bar left by the case
    // before.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        host.run([&] {
            Settings* settings = GetSettings();
            settings->setColorAxis(test.axis);
            settings->setColorMode(test.mode);
            settings->setImagePath(test.imagePath);
            settings->setStartColor(test.colours.start);
            settings->setStopColor(test.colours.stop);
            settings->setControlColor(test.colours.control);
            ASSERT_TRUE(RenderSplitterBitmap());
            BITMAP bar;
            ASSERT_NE(GetObjectW(renderedImages.barBitmap, sizeof(bar), &bar), 0);
            EXPECT_EQ(bar.bmWidth, 240);
            EXPECT_EQ(bar.bmHeight, 14);
            // Glyphs are expected in every case, including those where the picture failed and the
            // gradient took its place.
            ExpectBar({test.vertical, test.rules, true, test.colours.start, test.colours.stop,
                       test.colours.control},
                      environment.screenWidth);
        });
    }
}

class SplitterBitmapOn16Bits : public SplitterBitmapTest {
  protected:
    SplitterBitmapOn16Bits() : SplitterBitmapTest("qvga-16bpp") {}
};

// A 16-bit screen keeps the glyph body grey exactly, so the glyphs are recoloured there too.
TEST_F(SplitterBitmapOn16Bits, TheGlyphsAreRecolouredToo)
{
    host.run([&] {
        GetSettings()->setControlColor(RGB(240, 0, 10));
        ASSERT_TRUE(RenderSplitterBitmap());
        // SetPixel returns the colour that was really stored, so this shows whether the 16-bit
        // format changes the body grey. If it did, a recolouring that looks for the exact grey
        // would find nothing. Writing to glyphDC does no harm to the bar, which is already drawn.
        COLORREF body = SetPixel(renderedImages.glyphDC, 0, 0, GLYPH_BODY_COLOR);
        EXPECT_EQ(body, GLYPH_BODY_COLOR);
        // None of the unrecoloured grey may be left in the bar, and the control colour must be
        // there in its stored form: blue 10 loses its low three bits and becomes 8, while 240 and
        // 0 have nothing to lose.
        std::vector<COLORREF> pixels = BarPixels();
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), body), 0);
        // Rows 3 to 8 of a glyph's body are the control colour itself, as 5-6-5 keeps it.
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), RGB(240, 0, 8)), 0);
    });
}

TEST_F(SplitterBitmapTest, GradientEndsStopShortOfTheStopColour)
{
    host.run([&] {
        ASSERT_TRUE(RenderSplitterBitmap());
        EXPECT_EQ(GetPixel(renderedImages.barDC, 0, 6), RGB(0, 212, 0));
        // Column 239 is 239/240 of the way: blue is 212 * 239 / 240 = 211.1, cut to 211, and green
        // is 212 / 240 = 0.9, cut to 0.
        EXPECT_EQ(GetPixel(renderedImages.barDC, 239, 6), RGB(0, 0, 211));
        GetSettings()->setColorAxis(AXIS_VERTICAL);
        // Picture mode with a missing file gives the gradient without rules, so the first and last
        // rows can be read; in gradient mode both would be black.
        GetSettings()->setColorMode(COLOR_PICTURE);
        GetSettings()->setImagePath(L"\\My Documents\\missing.bmp");
        ASSERT_TRUE(RenderSplitterBitmap());
        EXPECT_EQ(GetPixel(renderedImages.barDC, 0, 0), RGB(0, 212, 0));
        // Row 13 is 13/14 of the way: green is 212 / 14 = 15.1, cut to 15, and blue is 212 * 13 /
        // 14 = 196.9, cut to 196.
        EXPECT_EQ(GetPixel(renderedImages.barDC, 0, 13), RGB(0, 15, 196));
    });
}

TEST_F(SplitterBitmapTest, RecolourGlyphShadesTheBodyPerRowAndClamps)
{
    host.run([&] {
        // Rendering first creates glyphDC, the scratch space into which RecolourGlyph writes its
        // result.
        ASSERT_TRUE(RenderSplitterBitmap());
        HDC screen = GetDC(NULL);
        HDC source = CreateCompatibleDC(screen);
        // The bitmap is made compatible with the screen, not with the new memory DC, which still
        // holds a monochrome bitmap and would give a monochrome one.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, GLYPH_WIDTH, GLYPH_HEIGHT);
        SelectObject(source, bitmap);
        for (int y = 0; y < GLYPH_HEIGHT; y++)
            for (int x = 0; x < GLYPH_WIDTH; x++)
                SetPixel(source, x, y, GLYPH_BODY_COLOR);
        // Not the body colour: left alone.
        SetPixel(source, 0, 0, RGB(192, 192, 193));
        // The key colour marks transparent pixels, so recolouring must leave it exactly as it is.
        SetPixel(source, 12, 11, GLYPH_KEY_COLOR);
        // The same source serves all four colours. If RecolourGlyph changed its source, the second
        // colour would find no body pixels left to shade.
        for (const GlyphShades& test : kGlyphShades) {
            SCOPED_TRACE(test.control);
            HDC result = RecolourGlyph(source, test.control);
            // The result is the shared scratch DC, not a new one: each call overwrites the last
            // result, so it is compared before the next call, and it is not deleted here.
            ASSERT_EQ(result, renderedImages.glyphDC);
            for (int y = 0; y < GLYPH_HEIGHT; y++) {
                COLORREF shade = ShadeOf(test.control, y);
                for (int x = 0; x < GLYPH_WIDTH; x++) {
                    COLORREF expected = shade;
                    if (x == 0 && y == 0)
                        expected = RGB(192, 192, 193);
                    if (x == 12 && y == 11)
                        expected = GLYPH_KEY_COLOR;
                    EXPECT_EQ(GetPixel(result, x, y), expected) << x << ", " << y;
                }
            }
        }
        // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
        DeleteDC(source);
        DeleteObject(bitmap);
        ReleaseDC(NULL, screen);
    });
}

// The caption is the text drawn at left 3, top -1; its shadow the same text in black one
// pixel right and one pixel down. Monochrome text makes every pixel exact.
TEST_F(SplitterBitmapTest, CaptionLiesOverItsShadowOnePixelUpAndLeft)
{
    const COLORREF plain = RGB(0, 0, 128);
    const COLORREF white = RGB(255, 255, 255);
    // This is 150, where the leftmost glyph zone begins. Glyphs are drawn over the caption, so
    // pixels from there on say nothing certain about the text.
    const int captionArea = 240 - 18 * 5;
    host.run([&] {
        Settings* settings = GetSettings();
        settings->setStartColor(plain);
        settings->setStopColor(plain);
        settings->setTextColor(white);
        ASSERT_TRUE(RenderSplitterBitmap());
        // The three renderings differ only in caption and shadow, so comparing them pixel by pixel
        // separates what the text adds from what the shadow adds. Start and stop are equal, which
        // keeps the background one colour apart from the rules.
        std::vector<COLORREF> bare = BarPixels();

        settings->setUseCaption(true);
        settings->setTextShadow(false);
        ASSERT_TRUE(RenderSplitterBitmap());
        std::vector<COLORREF> textOnly = BarPixels();

        settings->setTextShadow(true);
        ASSERT_TRUE(RenderSplitterBitmap());
        std::vector<COLORREF> withShadow = BarPixels();

        // The same caption drawn by hand at the moved rectangle.
        HDC screen = GetDC(NULL);
        HDC reference = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 240, SPLITTER_HEIGHT);
        SelectObject(reference, bitmap);
        for (int y = 0; y < SPLITTER_HEIGHT; y++)
            for (int x = 0; x < 240; x++)
                SetPixel(reference, x, y, plain);
        SelectObject(reference, environment.uiBoldFont);
        // With an opaque background DrawTextW would fill the character cells with the default
        // background colour, white, and every filled pixel would count as text.
        SetBkMode(reference, TRANSPARENT);
        SetTextColor(reference, white);
        // The rectangle is as high as the bar, 14 pixels, but moved up by one.
        RECT rect = {3, -1, 240, 13};
        DrawTextW(reference, L"Tandemo", -1, &rect, DT_VCENTER);

        auto at = [](const std::vector<COLORREF>& pixels, int x, int y) {
            return pixels[y * 240 + x];
        };
        int textPixels = 0;
        for (int y = 0; y < SPLITTER_HEIGHT; y++) {
            for (int x = 0; x < captionArea; x++) {
                // Text is recognised by being exactly white, which works only because no edge
                // pixel is blended with the background.
                bool text = at(textOnly, x, y) == white;
                textPixels += text ? 1 : 0;
                EXPECT_EQ(text, GetPixel(reference, x, y) == white) << x << ", " << y;
                if (!text) {
                    EXPECT_EQ(at(textOnly, x, y), at(bare, x, y)) << x << ", " << y;
                }
                // A shadow pixel is one whose upper left neighbour is text, unless text covers it:
                // text at (10, 5) makes (11, 6) black if that is not white itself. The x and y
                // guards keep the lookup from running into the previous row or before the start of
                // the vector.
                bool shadow = !text && x > 0 && y > 0 && at(textOnly, x - 1, y - 1) == white;
                COLORREF expected = text ? white : shadow ? RGB(0, 0, 0) : at(bare, x, y);
                EXPECT_EQ(at(withShadow, x, y), expected) << x << ", " << y;
            }
        }
        // Without this, a caption that drew nothing in either place would pass all the comparisons
        // above.
        EXPECT_GT(textPixels, 20) << "the caption was drawn";
        DeleteDC(reference);
        DeleteObject(bitmap);
        ReleaseDC(NULL, screen);
    });
}

// A 24-bit BMP file of the given size: pixel (x, y) is RGB(2x, 20y, 77).
void WritePicture(const std::filesystem::path& path, int width, int height)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16,
    // while a width of 100 needs 300 and gets no padding.
    int stride = (width * 3 + 3) & ~3;
    uint32_t imageSize = stride * height;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Everything starts as
    // zero, so the fields not set below, among them the compression, mean plain uncompressed
    // pixels.
    std::vector<uint8_t> file(54 + imageSize, 0);
    // BMP fields are little-endian, so the bytes are written lowest first whatever the machine's
    // own order is.
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; i++)
            file[at + i] = (uint8_t)(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, (uint32_t)file.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    // A positive height declares the rows to be stored from the bottom up, which the row
    // arithmetic below has to match.
    put32(22, height);
    // The planes and bits-per-pixel fields are 16 bits wide; setting the low byte is enough, as
    // the high byte is already zero.
    file[26] = 1;
    file[28] = 24;
    put32(34, imageSize);
    for (int y = 0; y < height; y++) {
        // Bottom-up rows.
        uint8_t* row = &file[54 + (height - 1 - y) * stride];
        for (int x = 0; x < width; x++) {
            // The bytes of a pixel are in the order blue, green, red. Large pictures wrap: x = 150
            // gives red 300, stored as 44, and y = 13 gives green 260, stored as 4. The RGB macro
            // cuts its arguments to bytes in the same way, so the comparison in the test still
            // holds.
            row[3 * x] = 77;
            row[3 * x + 1] = (uint8_t)(20 * y);
            row[3 * x + 2] = (uint8_t)(2 * x);
        }
    }
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program opens it.
    std::ofstream(path, std::ios::binary).write((const char*)file.data(), file.size());
}

// Neither scaled nor cropped: a narrow, low picture and one larger than the bar.
TEST_F(SplitterBitmapTest, PictureModeShowsThePictureAtItsOwnSize)
{
    struct Case {
        int width;
        int height;
    };
    // The first picture is smaller than the 240 by 14 bar in both directions, the second larger in
    // both.
    const Case cases[] = {{100, 10}, {300, 20}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.width) + " x " + std::to_string(test.height));
        // Both cases write to the same path, so the second passes only if the rendering reads the
        // file again.
        WritePicture(host.stateDir() / "My Documents" / "bar.bmp", test.width, test.height);
        host.run([&] {
            GetSettings()->setColorMode(COLOR_PICTURE);
            GetSettings()->setImagePath(L"\\My Documents\\bar.bmp");
            ASSERT_TRUE(RenderSplitterBitmap());
            BITMAP bar;
            ASSERT_NE(GetObjectW(renderedImages.barBitmap, sizeof(bar), &bar), 0);
            EXPECT_EQ(bar.bmWidth, test.width);
            EXPECT_EQ(bar.bmHeight, test.height);
            // No rules and no gradient; the glyphs lie between x 150 and 240, which is left
            // out of the comparison.
            int mismatches = 0;
            // The loops run over the picture's own size, so for the larger one they also check the
            // columns from 240 on and the rows from 14 on, which would be lost if the bitmap were
            // cut to the bar.
            for (int y = 0; y < test.height; y++)
                for (int x = 0; x < test.width; x++)
                    if ((x < 150 || x >= 240) &&
                        GetPixel(renderedImages.barDC, x, y) != RGB(2 * x, 20 * y, 77))
                        mismatches++;
            EXPECT_EQ(mismatches, 0);
        });
    }
}

TEST_F(SplitterBitmapTest, LoadsTheEyeImagesFirst)
{
    host.run([&] {
        ASSERT_TRUE(RenderSplitterBitmap());
        // Each table is an array of row strings, read as rows[y][x]. The expected colours are
        // fixed, so the control colour must have no effect on these images.
        const std::pair<int, const char* const*> eyes[] = {{IMAGE_EYE_OPEN, OPEN_EYE},
                                                           {IMAGE_EYE_CLOSED, CLOSED_EYE}};
        for (const auto& [index, rows] : eyes) {
            SCOPED_TRACE(index);
            ASSERT_NE(renderedImages.imageDCs[index], nullptr);
            int mismatches = 0;
            for (int y = 0; y < FLOAT_BUTTON_SIZE; y++)
                for (int x = 0; x < FLOAT_BUTTON_SIZE; x++)
                    if (GetPixel(renderedImages.imageDCs[index], x, y) != EyeColour(rows[y][x]))
                        mismatches++;
            EXPECT_EQ(mismatches, 0);
        }
    });
}

// Every device context and bitmap a rendering keeps.
std::vector<HGDIOBJ> RenderedObjects()
{
    // The order is fixed, so the lists from two renderings can be compared entry by entry. Handles
    // that are null are kept in the list; the callers check for them.
    std::vector<HGDIOBJ> made = {renderedImages.barDC, renderedImages.barBitmap,
                                 renderedImages.glyphDC, renderedImages.glyphBitmap};
    for (int i = 0; i < IMAGE_COUNT; i++) {
        made.push_back(renderedImages.imageDCs[i]);
        made.push_back(renderedImages.imageBitmaps[i]);
    }
    return made;
}

TEST_F(SplitterBitmapTest, FreeingDeletesEverythingItMade)
{
    host.run([&] {
        ASSERT_TRUE(RenderSplitterBitmap());
        // The handles are copied before the freeing, which clears the fields and would leave
        // nothing to ask about.
        std::vector<HGDIOBJ> made = RenderedObjects();
        for (HGDIOBJ object : made)
            ASSERT_NE(object, nullptr);
        FreeSplitterBitmaps();
        EXPECT_EQ(renderedImages.barDC, nullptr);
        EXPECT_EQ(renderedImages.barBitmap, nullptr);
        EXPECT_EQ(renderedImages.glyphDC, nullptr);
        EXPECT_EQ(renderedImages.glyphBitmap, nullptr);
        for (int i = 0; i < IMAGE_COUNT; i++) {
            EXPECT_EQ(renderedImages.imageDCs[i], nullptr);
            EXPECT_EQ(renderedImages.imageBitmaps[i], nullptr);
        }
        // GetObjectType answers 0 for a handle that no longer exists. This also catches a bitmap
        // deleted while still selected into its DC, since GDI would keep it.
        for (HGDIOBJ object : made)
            EXPECT_EQ(GetObjectType(object), 0u) << "still exists: " << object;
        // A second call with every field already null must do nothing; the fixture's destructor
        // relies on this as well.
        FreeSplitterBitmaps();
    });
}

// Handles are never reused, so the objects of the first rendering answer as deleted.
TEST_F(SplitterBitmapTest, RenderingAgainReplacesEveryObject)
{
    host.run([&] {
        ASSERT_TRUE(RenderSplitterBitmap());
        std::vector<HGDIOBJ> first = RenderedObjects();
        // Nothing is freed between the two calls, so the second rendering itself has to delete
        // what the first one made.
        ASSERT_TRUE(RenderSplitterBitmap());
        std::vector<HGDIOBJ> second = RenderedObjects();
        for (size_t i = 0; i < first.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(GetObjectType(first[i]), 0u) << "left behind: " << first[i];
            EXPECT_NE(second[i], nullptr);
            EXPECT_NE(second[i], first[i]);
        }
    });
}

TEST_F(SplitterBitmapTest, FailsWithoutTheBarOrItsScratchSpace)
{
    // Each pair names a GDI function and which of its calls fails: with 2 the first call succeeds,
    // so the failure comes when part of the work is already done.
    const std::pair<const char*, int> faults[] = {
        {"GetDC", 1},
        {"CreateCompatibleBitmap", 1},
        {"CreateCompatibleDC", 1},
        {"CreateCompatibleBitmap", 2},
        {"CreateCompatibleDC", 2},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(std::string(fault.first) + " #" + std::to_string(fault.second));
        host.run([&] {
            host.device().faults().failNth(fault.first, fault.second);
            EXPECT_FALSE(RenderSplitterBitmap());
            // Freeing has to cope with a half-made set of images. It also gives the next case an
            // empty start, as all of them run in the same program.
            FreeSplitterBitmaps();
            EXPECT_EQ(renderedImages.barDC, nullptr);
            EXPECT_EQ(renderedImages.barBitmap, nullptr);
        });
    }
}

// A resource bitmap that cannot be loaded ends the loading; the bar is still made.
TEST(SplitterBitmapResources, AMissingBitmapEndsTheLoadingAndLeavesOutTheGlyphs)
{
    struct Case {
        unsigned resource;
        int loaded;
    };
    // The second number is how many images load before the missing one stops the loading. Without
    // 131 there are two, without 135 four, and without 112 none, not even the eyes.
    const Case cases[] = {{131, 2}, {135, 4}, {112, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.resource);
        ce::Faults faults;
        // The resource is suppressed before the host is built, and each case needs its own host
        // for that, so the shared fixture is not used.
        faults.suppressResource(test.resource);
        ProgramHost host("qvga", true, std::move(faults));
        host.run([&] {
            DiscoverEnvironment();
            Settings* settings = GetSettings();
            settings->setColorMode(COLOR_GRADIENT);
            settings->setColorAxis(AXIS_HORIZONTAL);
            // With equal start and stop colours the bar between the rules is a single colour, so
            // any pixel that differs must belong to a glyph.
            settings->setStartColor(RGB(50, 60, 70));
            settings->setStopColor(RGB(50, 60, 70));
            settings->setUseCaption(false);
            ASSERT_TRUE(RenderSplitterBitmap());
            for (int i = 0; i < IMAGE_COUNT; i++)
                EXPECT_EQ(renderedImages.imageDCs[i] != nullptr, i < test.loaded) << i;
            // Zones whose glyph was loaded show it; the others show the bar.
            for (int zone = 1; zone <= 5; zone++) {
                // Zone z shows image z + 1, after the two eye images. With four images loaded
                // zones 1 and 2 are drawn, using images 2 and 3; with two loaded no zone is. The
                // scan starts at y 1 because the black rule at y 0 would count as drawn.
                bool drawn = false;
                for (int y = 1; y <= GLYPH_HEIGHT; y++)
                    for (int x = 0; x < GLYPH_WIDTH; x++)
                        drawn |= GetPixel(renderedImages.barDC, 240 - 18 * zone + x, y) !=
                                 RGB(50, 60, 70);
                EXPECT_EQ(drawn, zone + 1 < test.loaded) << "zone " << zone;
            }
            // No fixture destructor frees the images here, so it is done before this case's host
            // goes away.
            FreeSplitterBitmaps();
        });
    }
}

} // namespace
