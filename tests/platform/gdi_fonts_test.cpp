// Fonts: the device's families, font mapping, heights and weights.
#include "gdi_text_support.h"

#include "base/text.h"
#include "gdi/font_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using gditest::inkBounds;
using gditest::inkCount;
using gditest::makeFont;
using gditest::MemoryCanvas;
using gditest::TestDevice;

// Holds one call's arguments by value. The records collect is handed by pointer belong to the
// enumeration, so a test that reads them afterwards needs its own copies.
struct Enumerated {
    std::u16string face;
    LOGFONTW logFont;
    TEXTMETRICW metrics;
    DWORD type;
};

// Carries state through the callback's LPARAM in both directions: collect appends to seen and
// hands back answer. A nonzero answer lets the enumeration go on, and 0 ends it after the current
// record.
struct Enumeration {
    std::vector<Enumerated> seen;
    int answer = 1;
};

int CALLBACK collect(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type,
                     LPARAM context)
{
    // The context must be the address of a live Enumeration. Locals of the caller will do, because
    // the callback runs before EnumFontFamiliesW returns.
    auto* enumeration = reinterpret_cast<Enumeration*>(context);
    enumeration->seen.push_back(
        {std::u16string(ce::view(logFont->lfFaceName)), *logFont, *metrics, type});
    return enumeration->answer;
}

std::vector<std::u16string> familiesOf(HDC dc, LPCWSTR name = nullptr)
{
    Enumeration enumeration;
    // The return value is dropped, so a refused call and a device with no matching family both
    // come out as an empty list.
    EnumFontFamiliesW(dc, name, collect, reinterpret_cast<LPARAM>(&enumeration));
    std::vector<std::u16string> faces;
    for (const Enumerated& e : enumeration.seen)
        faces.push_back(e.face);
    return faces;
}

TEST(GdiFonts, EnumerationListsTheDeviceFamiliesOncePerFamily)
{
    struct Case {
        const char* profile;
        const char* fault;
        std::vector<std::u16string> expected;
    };
    // The expected lists are compared in order, so they fix the sequence of the families as well
    // as their presence. A "no-font:" fault takes the named family away and leaves the other one.
    const Case cases[] = {
        {"qvga", nullptr, {u"Tahoma", u"DejaVu Sans"}},
        {"vga", nullptr, {u"Tahoma", u"DejaVu Sans"}},
        {"qvga", "no-font:Tahoma", {u"DejaVu Sans"}},
        {"qvga", "no-font:DejaVu Sans", {u"Tahoma"}},
        {"qvga-notahoma", nullptr, {u"DejaVu Sans"}},
    };
    for (const Case& c : cases) {
        // The faults have to be collected before the device exists, because its constructor takes
        // them.
        ce::Faults faults;
        if (c.fault)
            faults.add(c.fault);
        TestDevice device(c.profile, faults);
        EXPECT_EQ(familiesOf(device.screen()), c.expected) << c.profile;
    }
}

TEST(GdiFonts, EnumeratedRecordsDescribeAUsableFont)
{
    TestDevice device;
    Enumeration enumeration;
    // The call answers with what the callback last returned, here the default answer of 1.
    ASSERT_EQ(EnumFontFamiliesW(device.screen(), nullptr, collect,
                                reinterpret_cast<LPARAM>(&enumeration)),
              1);
    ASSERT_FALSE(enumeration.seen.empty());
    for (const Enumerated& e : enumeration.seen) {
        EXPECT_EQ(e.type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
        // A positive lfHeight means the cell height, so the record agrees with tmHeight and not
        // with the smaller em height.
        EXPECT_EQ(e.logFont.lfHeight, e.metrics.tmHeight);
        EXPECT_GT(e.metrics.tmHeight, 8);
        // Ascent and descent must add up to the cell without a gap, since text placement takes the
        // baseline as top plus tmAscent.
        EXPECT_EQ(e.metrics.tmAscent + e.metrics.tmDescent, e.metrics.tmHeight);
        EXPECT_EQ(e.logFont.lfWeight, FW_NORMAL);
        EXPECT_EQ(e.logFont.lfItalic, 0);
        EXPECT_GT(e.logFont.lfWidth, 0);
    }
}

TEST(GdiFonts, EnumerationByNameAndStopping)
{
    TestDevice device;
    // The name is matched without regard to case, but the record carries the device's own spelling
    // of the face.
    EXPECT_EQ(familiesOf(device.screen(), u"tahoma"), std::vector<std::u16string>{u"Tahoma"});
    // Enumerating an absent name finds nothing. This differs from creating a font, where an absent
    // face is mapped to the first family.
    EXPECT_TRUE(familiesOf(device.screen(), u"Courier New").empty());

    Enumeration stopping;
    // With two families on the device, stopping on the first record leaves exactly one in seen,
    // and the callback's 0 becomes the result of the call.
    stopping.answer = 0;
    EXPECT_EQ(
        EnumFontFamiliesW(device.screen(), nullptr, collect, reinterpret_cast<LPARAM>(&stopping)),
        0);
    EXPECT_EQ(stopping.seen.size(), 1u);
    EXPECT_EQ(EnumFontFamiliesW(device.screen(), nullptr, nullptr, 0), 0);
    // The context is 0 here, so collect would go through a null pointer if the call got as far as
    // running it. The bad handle must be refused first.
    EXPECT_EQ(EnumFontFamiliesW(reinterpret_cast<HDC>(0x99999), nullptr, collect, 0), 0);
}

// The interface font the program makes: the enumerated Tahoma record with lfHeight
// LOGPIXELSY x 8.5 x (-1/72), truncated.
TEST(GdiFonts, EightAndAHalfPointFontsHaveTheirPixelHeight)
{
    struct Case {
        const char* profile;
        LONG height;
    };
    // Worked out: 96 x 8.5 / 72 is 11.33 and gives -11, and 192 dpi gives 22.67 and so -22. At 144
    // dpi the quotient is 17 exactly, so a product a hair short of it would truncate to -16.
    const Case cases[] = {{"qvga", -11}, {"qvga-144dpi", -17}, {"vga", -22}};
    for (const Case& c : cases) {
        TestDevice device(c.profile);
        double computed = GetDeviceCaps(device.screen(), LOGPIXELSY) * 8.5 * (-1.0 / 72);
        // The cast drops the fraction towards zero. Rounding to the nearest would turn -22.67 into
        // -23 and miss the expected height.
        ASSERT_EQ(static_cast<LONG>(computed), c.height);

        Enumeration enumeration;
        EnumFontFamiliesW(device.screen(), u"Tahoma", collect,
                          reinterpret_cast<LPARAM>(&enumeration));
        // Exactly one record must arrive, because the next line indexes it without another check.
        ASSERT_EQ(enumeration.seen.size(), 1u);
        LOGFONTW logFont = enumeration.seen[0].logFont;
        logFont.lfHeight = c.height;
        // The enumerated record has a width that belongs to its own height. Zero lets the width
        // follow the new height in the face's normal proportions.
        logFont.lfWidth = 0;
        logFont.lfWeight = FW_NORMAL;
        HFONT font = CreateFontIndirectW(&logFont);
        ASSERT_NE(font, nullptr);

        MemoryCanvas canvas(device.screen(), 60, 60);
        SelectObject(canvas.dc(), font);
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &metrics));
        // The character height is the em: cell height less internal leading.
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -c.height) << c.profile;
        // Transparent mode leaves the cell around the glyph unpainted, so the bounds measured
        // below come from the letter alone.
        SetBkMode(canvas.dc(), TRANSPARENT);
        ExtTextOutW(canvas.dc(), 5, 5, 0, nullptr, u"H", 1, nullptr);
        RECT ink = inkBounds(canvas, RECT{0, 0, 60, 60});
        // A capital H stands on the baseline and is about 0.73 em high in Tahoma.
        EXPECT_EQ(ink.bottom, 5 + metrics.tmAscent) << c.profile;
        double capital = (ink.bottom - ink.top) / static_cast<double>(-c.height);
        // The tolerance allows for whole pixel rows. At 11 pixels only 8 rows fit (0.727), as 7
        // gives 0.636 and 9 gives 0.818; at 22 pixels, 15 to 17 rows pass.
        EXPECT_NEAR(capital, 0.73, 0.08) << c.profile;
        // The font is taken out of the context before it is deleted, since GDI objects are not to
        // be deleted while selected.
        SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
}

TEST(GdiFonts, APositiveHeightIsTheCellHeight)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 4, 4);
    for (LONG height : {10, 13, 16, 24}) {
        for (const char16_t* face : {u"Tahoma", u"DejaVu Sans"}) {
            HFONT font = makeFont(face, height);
            HGDIOBJ old = SelectObject(canvas.dc(), font);
            TEXTMETRICW metrics{};
            GetTextMetricsW(canvas.dc(), &metrics);
            // One pixel either way is accepted, so a request for 13 may be met by a cell of 12, 13
            // or 14.
            EXPECT_LE(std::abs(metrics.tmHeight - height), 1) << height;
            SelectObject(canvas.dc(), old);
            DeleteObject(font);
        }
    }
}

// At every size: with the face's own small bitmaps and with outlines, including a bold
// face whose outlines are drawn light.
TEST(GdiFonts, BoldIsHeavierAndWider)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 200, 40);
    SetBkMode(canvas.dc(), TRANSPARENT);
    for (const char16_t* face : {u"Tahoma", u"DejaVu Sans"}) {
        for (LONG height : {-11, -13, -17, -22}) {
            // The three arrays are indexed by bold: element 0 is the normal font and element 1 the
            // bold one.
            int ink[2] = {0, 0};
            LONG width[2] = {0, 0};
            LONG weight[2] = {0, 0};
            for (int bold = 0; bold < 2; ++bold) {
                HFONT font = makeFont(face, height, bold ? FW_BOLD : FW_NORMAL);
                HGDIOBJ old = SelectObject(canvas.dc(), font);
                RECT all{0, 0, 200, 40};
                // The canvas is reused by every pass. Without this fill the ink of the earlier
                // words would stay and be counted again.
                FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                ExtTextOutW(canvas.dc(), 0, 0, 0, nullptr, u"Splitter", 8, nullptr);
                ink[bold] = inkCount(canvas, all);
                SIZE size{};
                GetTextExtentPoint32W(canvas.dc(), u"Splitter", 8, &size);
                width[bold] = size.cx;
                TEXTMETRICW metrics{};
                GetTextMetricsW(canvas.dc(), &metrics);
                weight[bold] = metrics.tmWeight;
                SelectObject(canvas.dc(), old);
                DeleteObject(font);
            }
            // The bold word needs more than a third of extra ink. The sum is done in whole
            // numbers: with 100 normal pixels the bound is 133, so bold needs at least 134.
            EXPECT_GT(ink[1], ink[0] * 4 / 3) << height;
            EXPECT_GT(width[1], width[0]) << height;
            EXPECT_EQ(weight[0], FW_NORMAL);
            // The metrics must report the weight asked for, whatever way the heavier strokes were
            // made.
            EXPECT_EQ(weight[1], FW_BOLD);
        }
    }
}

// The column of the leftmost ink in a row, or -1.
int firstInk(const MemoryCanvas& canvas, int y, int width)
{
    // Only pure white counts as background, so the caller has to clear the canvas to white first.
    // A smoothed edge pixel already counts as ink.
    for (int x = 0; x < width; ++x) {
        if (canvas.at(x, y) != RGB(255, 255, 255))
            return x;
    }
    // An empty row gives -1, which two empty rows would share, so callers should pick rows known
    // to hold ink.
    return -1;
}

TEST(GdiFonts, ItalicSlantsTheGlyphs)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 40, 40);
    SetBkMode(canvas.dc(), TRANSPARENT);
    for (BYTE italic : {BYTE{0}, BYTE{1}}) {
        // The record is zeroed, so the fields left alone ask for defaults and the slant is the
        // only difference between the two passes.
        LOGFONTW logFont{};
        logFont.lfHeight = -24;
        logFont.lfItalic = italic;
        std::memcpy(logFont.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
        HFONT font = CreateFontIndirectW(&logFont);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        RECT all{0, 0, 40, 40};
        FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The letter "l" is a plain vertical stem, so its left edge shows the slant directly.
        // Starting at x 10 leaves room on both sides for a leaning glyph.
        ExtTextOutW(canvas.dc(), 10, 0, 0, nullptr, u"l", 1, nullptr);
        RECT ink = inkBounds(canvas, all);
        // Both rows lie one pixel inside the ink, away from its outermost rows. With ink from 4 to
        // an exclusive bottom of 24, rows 5 and 22 are compared.
        int top = firstInk(canvas, ink.top + 1, 40), bottom = firstInk(canvas, ink.bottom - 2, 40);
        if (italic) {
            // A slanted stem has its upper end further to the right, so the difference is
            // positive, and at an em of 24 pixels it must be at least 3 columns.
            EXPECT_GE(top - bottom, 3);
        } else {
            EXPECT_EQ(top, bottom);
        }
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas.dc(), &metrics);
        EXPECT_EQ(metrics.tmItalic, italic);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

// Measures with the font selected only for the call, so the caller may delete it straight
// afterwards. The length is passed along, so the view needs no terminator, and a failed
// measurement leaves a width of 0.
SIZE extentOf(HDC dc, HFONT font, std::u16string_view text)
{
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size;
}

TEST(GdiFonts, AFaceTheDeviceLacksMapsToItsFirstFamily)
{
    const std::u16string_view sample = u"Mapping of faces";
    {
        TestDevice device;
        MemoryCanvas canvas(device.screen(), 2, 2);
        HFONT tahoma = makeFont(u"Tahoma", -11), dejavu = makeFont(u"DejaVu Sans", -11);
        HFONT other = makeFont(u"Courier New", -11), unnamed = makeFont(u"", -11);
        SIZE expected = extentOf(canvas.dc(), tahoma, sample);
        // The widths serve as the mark of a face. Were the two families equally wide for this
        // sample, the equalities that follow would prove nothing.
        EXPECT_NE(extentOf(canvas.dc(), dejavu, sample).cx, expected.cx);
        EXPECT_EQ(extentOf(canvas.dc(), other, sample).cx, expected.cx);
        EXPECT_EQ(extentOf(canvas.dc(), unnamed, sample).cx, expected.cx);
        for (HFONT font : {tahoma, dejavu, other, unnamed})
            DeleteObject(font);
    }
    {
        // With Tahoma gone, DejaVu Sans is the first family, and Tahoma itself becomes the unknown
        // face that is mapped to it.
        TestDevice device("qvga-notahoma");
        MemoryCanvas canvas(device.screen(), 2, 2);
        HFONT tahoma = makeFont(u"Tahoma", -11), dejavu = makeFont(u"DejaVu Sans", -11);
        EXPECT_EQ(extentOf(canvas.dc(), tahoma, sample).cx,
                  extentOf(canvas.dc(), dejavu, sample).cx);
        // The record keeps the face that was asked for.
        LOGFONTW answered{};
        GetObjectW(tahoma, sizeof(answered), &answered);
        EXPECT_EQ(ce::view(answered.lfFaceName), u"Tahoma");
        DeleteObject(tahoma);
        DeleteObject(dejavu);
    }
}

TEST(GdiFonts, ADeviceWithoutFontFilesSaysSoAndDrawsNoText)
{
    tandemo::test::TempDir dir;
    // The profile is copied, so replacing its families here leaves the one that find answers with
    // untouched for other tests.
    ce::DeviceProfile profile = *ce::DeviceProfile::find("qvga");
    profile.fontFamilies = {"No Such Family Anywhere"};
    // The warning is expected while the device is being constructed, so the capture encloses just
    // that step. It must be ended before another capture can begin.
    testing::internal::CaptureStderr();
    ce::Device device(profile, dir.path());
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("No Such Family Anywhere"), std::string::npos) << message;
    EXPECT_NE(message.find("text cannot be drawn"), std::string::npos) << message;

    HDC screen = device.gdi().createScreenDC();
    EXPECT_TRUE(familiesOf(screen).empty());
    // With an empty family list there is no first family to fall back on, so font creation answers
    // null instead of a substitute.
    EXPECT_EQ(makeFont(u"Tahoma", -11), nullptr);
    RECT rect{0, 0, 50, 20};
    EXPECT_EQ(DrawTextW(screen, u"x", 1, &rect, 0), 0);
    TEXTMETRICW metrics{};
    EXPECT_FALSE(GetTextMetricsW(screen, &metrics));
    // This context was taken from the device directly, so the test hands it back while the device
    // is still alive.
    device.gdi().releaseDC(screen);
}

TEST(GdiFonts, OtherFamiliesComeFromFontconfig)
{
    tandemo::test::TempDir dir;
    ce::DeviceProfile profile = *ce::DeviceProfile::find("qvga");
    // Tahoma is put second on purpose. If Arial then measures like DejaVu Serif, the fallback goes
    // by position in the list and not by a preferred name.
    profile.fontFamilies = {"DejaVu Serif", "Tahoma"};
    ce::Device device(profile, dir.path());
    HDC screen = device.gdi().createScreenDC();
    EXPECT_EQ(familiesOf(screen), (std::vector<std::u16string>{u"DejaVu Serif", u"Tahoma"}));
    // The first family is where unknown faces go.
    MemoryCanvas canvas(screen, 2, 2);
    HFONT serif = makeFont(u"DejaVu Serif", -11), unknown = makeFont(u"Arial", -11);
    EXPECT_EQ(extentOf(canvas.dc(), serif, u"Families").cx,
              extentOf(canvas.dc(), unknown, u"Families").cx);
    DeleteObject(serif);
    DeleteObject(unknown);
    device.gdi().releaseDC(screen);
}

// fontconfig's configuration lives as long as some device does: the last to go releases it,
// and a device made after that loads it afresh and still finds its families.
TEST(GdiFonts, FontconfigIsSharedByTheDevicesAliveAndReleasedWithTheLast)
{
    ce::DeviceProfile profile = *ce::DeviceProfile::find("qvga");
    profile.fontFamilies = {"DejaVu Serif"};
    // The second round starts after the first has released everything, so it shows that the
    // configuration can be loaded again.
    for (int generation = 0; generation < 2; ++generation) {
        SCOPED_TRACE("generation " + std::to_string(generation));
        // A weak pointer watches the configuration without keeping it alive. A shared one held
        // here would itself prevent the release checked at the end.
        std::weak_ptr<_FcConfig> config;
        {
            tandemo::test::TempDir firstDir, secondDir;
            auto first = std::make_unique<ce::Device>(profile, firstDir.path());
            config = ce::FontLibrary::sharedFontconfig();
            ASSERT_FALSE(config.expired());
            {
                ce::Device second(profile, secondDir.path());
                // Both devices must see the same object. The shared pointers made for the
                // comparison are temporaries and are gone after this statement.
                EXPECT_EQ(ce::FontLibrary::sharedFontconfig(), config.lock());
                HDC screen = second.gdi().createScreenDC();
                EXPECT_EQ(familiesOf(screen), std::vector<std::u16string>{u"DejaVu Serif"});
                second.gdi().releaseDC(screen);
            }
            EXPECT_FALSE(config.expired()) << "the first device still uses it";
            // The first device is destroyed here, before the temporary directories it was built on
            // leave scope. It is the last owner, so the configuration should go with it.
            first.reset();
        }
        EXPECT_TRUE(config.expired());
    }
}

TEST(GdiFonts, HostileHeightsAreBoundedNotFatal)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 8, 8);
    // The values probe both ends of the range: INT32_MIN cannot be negated in 32 bits, -100000
    // asks for an enormous em, and 1 for a cell of a single pixel.
    for (LONG height : {INT32_MIN, INT32_MAX, -100000, 1}) {
        HFONT font = makeFont(u"Tahoma", height);
        ASSERT_NE(font, nullptr) << height;
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        RECT rect{0, 0, 8, 8};
        // Nothing is checked about the pixels or the result. The point is that drawing with such a
        // font comes back at all.
        DrawTextW(canvas.dc(), u"W", 1, &rect, 0);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

} // namespace
