// GDI objects and device contexts: handles, selection, deletion, object queries.
#include "gdi_test_device.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using gditest::MemoryCanvas;
using gditest::TestDevice;

TEST(GdiObjects, HandlesStayClearOfTheSystemColourBrushValues)
{
    TestDevice device;
    HGDIOBJ objects[] = {
        CreatePen(PS_SOLID, 1, RGB(1, 2, 3)), CreateSolidBrush(RGB(4, 5, 6)),
        CreateCompatibleDC(device.screen()),  CreateCompatibleBitmap(device.screen(), 4, 4),
        GetStockObject(WHITE_BRUSH),          GetStockObject(SYSTEM_FONT)};
    for (HGDIOBJ object : objects) {
        ASSERT_NE(object, nullptr);
        // Win32 lets a small number, a system colour index plus one, stand in for a brush handle.
        // A real handle in that range could not be told from such a value.
        EXPECT_GT(reinterpret_cast<uintptr_t>(object), 64u);
        EXPECT_LT(reinterpret_cast<uintptr_t>(object), 1u << 30);
    }
    // The third object is the memory context, which has to go through DeleteDC and not
    // DeleteObject.
    DeleteDC(static_cast<HDC>(objects[2]));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfEachKind)
{
    TestDevice device;
    HDC dc = CreateCompatibleDC(device.screen());
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    LOGFONTW logFont{};
    logFont.lfHeight = -11;
    HFONT font = CreateFontIndirectW(&logFont);
    HBITMAP bitmap = CreateCompatibleBitmap(device.screen(), 8, 8);
    ASSERT_TRUE(pen && brush && font && bitmap);

    // A null expectedDefault means that the initial object is only required to exist, not to be a
    // particular stock handle.
    struct Case {
        HGDIOBJ object;
        UINT type;
        HGDIOBJ expectedDefault;
    };
    const Case cases[] = {
        {pen, OBJ_PEN, GetStockObject(BLACK_PEN)},
        {brush, OBJ_BRUSH, GetStockObject(WHITE_BRUSH)},
        {font, OBJ_FONT, GetStockObject(SYSTEM_FONT)},
        {bitmap, OBJ_BITMAP, nullptr}, // the stock 1x1 monochrome bitmap
    };
    for (const Case& c : cases) {
        HGDIOBJ initial = GetCurrentObject(dc, c.type);
        ASSERT_NE(initial, nullptr);
        if (c.expectedDefault) {
            EXPECT_EQ(initial, c.expectedDefault);
        }
        EXPECT_EQ(SelectObject(dc, c.object), initial);
        EXPECT_EQ(GetCurrentObject(dc, c.type), c.object);
        // Selecting it again answers itself; putting the default back answers it too.
        EXPECT_EQ(SelectObject(dc, c.object), c.object);
        // Putting the default back also leaves the context holding none of the test's objects,
        // which the deletions at the end rely on.
        EXPECT_EQ(SelectObject(dc, initial), c.object);
    }
    BITMAP info{};
    // The loop has restored the initial bitmap by now, so this looks at the one a new memory
    // context starts with. A successful query answers the number of bytes written.
    ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(info), &info), sizeof(info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);

    EXPECT_TRUE(DeleteDC(dc));
    for (const Case& c : cases)
        EXPECT_TRUE(DeleteObject(c.object));
}

TEST(GdiObjects, DeletingASelectedObjectFailsUntilItIsDeselected)
{
    TestDevice device;
    HDC dc = CreateCompatibleDC(device.screen());
    HGDIOBJ objects[] = {CreatePen(PS_SOLID, 1, 0), CreateSolidBrush(0),
                         CreateCompatibleBitmap(device.screen(), 2, 2)};
    for (HGDIOBJ object : objects) {
        HGDIOBJ previous = SelectObject(dc, object);
        ASSERT_NE(previous, nullptr);
        // A refused deletion must have no effect: the object keeps its type, and the same call
        // succeeds once the previous object is selected again.
        EXPECT_FALSE(DeleteObject(object));
        EXPECT_NE(GetObjectType(object), 0u); // still alive
        SelectObject(dc, previous);
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(GetObjectType(object), 0u);
    }
    DeleteDC(dc);
}

TEST(GdiObjects, DeleteDCReleasesItsSelections)
{
    TestDevice device;
    HDC dc = CreateCompatibleDC(device.screen());
    HBITMAP bitmap = CreateCompatibleBitmap(device.screen(), 2, 2);
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    SelectObject(dc, bitmap);
    SelectObject(dc, brush);
    // Both objects are still selected at this point. Their deletion afterwards can succeed only if
    // the context gave them up as it went.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, StaleAndForeignHandlesFail)
{
    TestDevice device;
    HDC dc = CreateCompatibleDC(device.screen());
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    ASSERT_TRUE(DeleteObject(brush));
    ASSERT_TRUE(DeleteDC(dc));

    // The variables still hold the old values, but these no longer name anything, so a second
    // deletion is refused.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(GetObjectType(brush), 0u);
    // Each family of calls reports failure in its own way. The pixel functions use CLR_INVALID, as
    // 0 would be a valid black.
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
    RECT rect{0, 0, 1, 1};
    EXPECT_EQ(FillRect(device.screen(), &rect, brush), 0);
    EXPECT_FALSE(BitBlt(device.screen(), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    // A dead handle is not treated like null, which CreateCompatibleDC accepts as a request for a
    // context compatible with the screen.
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 1, 1), nullptr);
    // A device context is not deleted with DeleteObject.
    HDC live = CreateCompatibleDC(device.screen());
    EXPECT_FALSE(DeleteObject(live));
    EXPECT_TRUE(DeleteDC(live));
    // Stock objects survive DeleteObject.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(GdiObjects, ABitmapLivesInOneMemoryContextOnly)
{
    TestDevice device;
    HDC first = CreateCompatibleDC(device.screen());
    HDC second = CreateCompatibleDC(device.screen());
    HBITMAP bitmap = CreateCompatibleBitmap(device.screen(), 3, 3);
    // The initial bitmap is kept because selecting it back is how the first context lets go of the
    // shared one.
    HGDIOBJ original = SelectObject(first, bitmap);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    // Not into a screen or window context at all.
    EXPECT_EQ(SelectObject(device.screen(), bitmap), nullptr);
    SelectObject(first, original);
    // The bitmap is free again, so the selection that was refused above now succeeds.
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    DeleteDC(first);
    // The bitmap is still selected into this context, so the context has to be deleted before the
    // bitmap can be.
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiObjects, ObjectTypes)
{
    TestDevice device;
    HDC memory = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_DASH, 1, 0);
    HBRUSH brush = CreateSolidBrush(0);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    struct Case {
        HGDIOBJ object;
        DWORD type;
    };
    // A memory context and a screen context have different types although both are HDCs, and a
    // null handle answers 0, the value also given for deleted objects.
    const Case cases[] = {{pen, OBJ_PEN},
                          {brush, OBJ_BRUSH},
                          {bitmap, OBJ_BITMAP},
                          {GetStockObject(SYSTEM_FONT), OBJ_FONT},
                          {GetStockObject(NULL_PEN), OBJ_PEN},
                          {GetStockObject(NULL_BRUSH), OBJ_BRUSH},
                          {memory, OBJ_MEMDC},
                          {device.screen(), OBJ_DC},
                          {nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetObjectType(c.object), c.type) << c.object;
    DeleteDC(memory);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(bitmap);
}

TEST(GdiObjects, CompatibleBitmapsTakeTheDepthOfTheContext)
{
    for (const char* profile : {"qvga", "qvga-16bpp"}) {
        TestDevice device(profile);
        int screenDepth = device.device().profile().bitsPerPixel;
        HDC fresh = CreateCompatibleDC(device.screen());
        HDC holding = CreateCompatibleDC(device.screen());
        HBITMAP deep = CreateCompatibleBitmap(device.screen(), 5, 4);
        // From here on this context holds a bitmap of the screen's depth, while fresh keeps its
        // initial one. The two cases below differ in nothing else that matters for the depth.
        SelectObject(holding, deep);
        struct Case {
            HDC dc;
            int cx, cy;
            int width, height, depth;
        };
        // A compatible bitmap takes its depth from the bitmap the context holds, which is why the
        // fresh memory context yields one bit per pixel. A width of 0 is no failure but gives a
        // 1x1 monochrome bitmap.
        const Case cases[] = {
            {device.screen(), 5, 4, 5, 4, screenDepth},
            {fresh, 5, 4, 5, 4, 1}, // the default 1x1 bitmap is monochrome
            {holding, 6, 2, 6, 2, screenDepth},
            {device.screen(), 0, 7, 1, 1, 1},
        };
        for (const Case& c : cases) {
            HBITMAP made = CreateCompatibleBitmap(c.dc, c.cx, c.cy);
            ASSERT_NE(made, nullptr);
            BITMAP info{};
            ASSERT_EQ(GetObjectW(made, sizeof(info), &info), static_cast<int>(sizeof(info)));
            EXPECT_EQ(info.bmWidth, c.width) << profile;
            EXPECT_EQ(info.bmHeight, c.height) << profile;
            EXPECT_EQ(info.bmBitsPixel, c.depth) << profile;
            EXPECT_EQ(info.bmPlanes, 1);
            // Rows are padded to 16 bits. Five pixels at 24 bits are 120 bits, so (120 + 15) / 16
            // gives 8 words or 16 bytes; five monochrome pixels take one word, 2 bytes.
            EXPECT_EQ(info.bmWidthBytes, ((c.width * c.depth + 15) / 16) * 2);
            DeleteObject(made);
        }
        EXPECT_EQ(CreateCompatibleBitmap(device.screen(), -1, 4), nullptr);
        // The product is ten thousand million pixels, more than 32 bits can count, so the size
        // must be refused and not wrapped to a small one.
        EXPECT_EQ(CreateCompatibleBitmap(device.screen(), 100000, 100000), nullptr);
        DeleteDC(fresh);
        // The context goes before the bitmap it holds, as a selected bitmap cannot be deleted.
        DeleteDC(holding);
        DeleteObject(deep);
    }
}

TEST(GdiObjects, CreateBitmapReadsDeviceRowsPaddedToWords)
{
    TestDevice device;
    struct Case {
        UINT depth;
        // Two rows of three pixels, each padded to an even number of bytes.
        std::vector<uint8_t> bits; // 3 x 2 pixels
        COLORREF first, last;      // (0, 0) and (2, 1)
        int storedDepth;
    };
    // In the monochrome case 0xA0 sets pixels 0 and 2 of the first row and 0x20 pixel 2 of the
    // second, and a set bit reads as white. The deeper formats store blue first, so the bytes 1,
    // 2, 3 read back as RGB(3, 2, 1).
    const Case cases[] = {
        {1, {0xA0, 0, 0x20, 0}, RGB(255, 255, 255), RGB(255, 255, 255), 1},
        // 5-6-5 reads back with its low bits zero.
        {16, {0x00, 0xF8, 0, 0, 0, 0, 0, 0, 0, 0, 0x1F, 0x00}, RGB(248, 0, 0), RGB(0, 0, 248), 16},
        // Rows of 9 bytes padded to 10.
        {24,
         {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 0},
         RGB(3, 2, 1),
         RGB(9, 8, 7),
         24},
        {32,
         {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 0},
         RGB(3, 2, 1),
         RGB(9, 8, 7),
         32},
    };
    for (const Case& c : cases) {
        HBITMAP bitmap = CreateBitmap(3, 2, 1, c.depth, c.bits.data());
        ASSERT_NE(bitmap, nullptr) << c.depth;
        MemoryCanvas canvas(device.screen(), bitmap, false);
        EXPECT_EQ(canvas.at(0, 0), c.first) << c.depth;
        // This pixel lies in the second row, so it is found only if the row padding was honoured.
        // At 24 bits it starts at byte 10 + 6 = 16.
        EXPECT_EQ(canvas.at(2, 1), c.last) << c.depth;
        EXPECT_EQ(canvas.at(1, 0), RGB(0, 0, 0)) << c.depth;
        BITMAP info{};
        GetObjectW(bitmap, sizeof(info), &info);
        EXPECT_EQ(info.bmBitsPixel, c.storedDepth);
    }
    // Two planes and a depth of 0 are both refused, even without any bits to read.
    EXPECT_EQ(CreateBitmap(3, 2, 2, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(3, 2, 1, 0, nullptr), nullptr);
}

TEST(GdiObjects, GetObjectAnswersSizesAndRefusesShortBuffers)
{
    TestDevice device;
    HBITMAP bitmap = CreateCompatibleBitmap(device.screen(), 3, 2);
    // With no buffer the call answers the size that is needed.
    EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    BITMAP info{};
    // One byte too few gives 0 and not a shortened record.
    EXPECT_EQ(GetObjectW(bitmap, sizeof(info) - 1, &info), 0);

    LOGFONTW requested{};
    requested.lfHeight = -13;
    requested.lfWeight = FW_BOLD;
    std::memcpy(requested.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    HFONT font = CreateFontIndirectW(&requested);
    LOGFONTW answered{};
    ASSERT_EQ(GetObjectW(font, sizeof(answered), &answered), static_cast<int>(sizeof(LOGFONTW)));
    // The whole record is compared byte by byte, including the unused tail of the face name. This
    // works because both records start out zeroed, and it shows that the request comes back
    // unaltered.
    EXPECT_EQ(std::memcmp(&answered, &requested, sizeof(LOGFONTW)), 0);
    DeleteObject(bitmap);
    DeleteObject(font);
}

TEST(GdiObjects, DeviceCapsComeFromTheProfile)
{
    struct Case {
        const char* profile;
        int width, height, dpi, depth;
    };
    const Case cases[] = {{"qvga", 240, 320, 96, 24},
                          {"vga", 480, 640, 192, 24},
                          {"qvga-16bpp", 240, 320, 96, 16},
                          {"qvga-144dpi", 240, 320, 144, 24}};
    for (const Case& c : cases) {
        TestDevice device(c.profile);
        HDC memory = CreateCompatibleDC(device.screen());
        // The memory context still holds its 1x1 monochrome bitmap here, yet it must answer with
        // the figures of the screen it was made for.
        for (HDC dc : {device.screen(), memory}) {
            EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width) << c.profile;
            EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height) << c.profile;
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dpi) << c.profile;
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpi) << c.profile;
            EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.depth) << c.profile;
            EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1) << c.profile;
        }
        DeleteDC(memory);
        // The surface itself is checked too, so the reported capabilities cannot drift from the
        // pixels that are really there.
        EXPECT_EQ(device.gdi().screen().width(), c.width);
        EXPECT_EQ(device.gdi().screen().bitsPerPixel(), c.depth);
    }
}

TEST(GdiObjects, InjectedFaultsFailTheNamedCall)
{
    ce::Faults faults;
    faults.add("fail:CreateCompatibleDC");
    // The number after the name says how many calls fail. Here the first two do and the third
    // succeeds, while the entry without a number fails one call.
    faults.add("fail:CreateCompatibleBitmap:2");
    TestDevice device("qvga", faults);
    EXPECT_EQ(CreateCompatibleDC(device.screen()), nullptr);
    HDC dc = CreateCompatibleDC(device.screen());
    EXPECT_NE(dc, nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(device.screen(), 2, 2), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(device.screen(), 2, 2), nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(device.screen(), 2, 2);
    EXPECT_NE(bitmap, nullptr);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(GdiObjects, WithoutADeviceEveryCallFailsCleanly)
{
    // Requires that no device is alive, so a device outliving an earlier test in the same process
    // would stop this one here.
    ASSERT_EQ(ce::Device::current(), nullptr);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
    // Even stock objects come from the current device, so without one there is no brush to hand
    // out.
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), nullptr);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x1000)));
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
    // The failure values are the same as for a bad handle: CLR_INVALID for pixels, 0 for text and
    // null for creation.
    EXPECT_EQ(SetPixel(nullptr, 0, 0, 0), CLR_INVALID);
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(DrawTextW(nullptr, u"x", 1, &rect, 0), 0);
    LOGFONTW logFont{};
    EXPECT_EQ(CreateFontIndirectW(&logFont), nullptr);
}

} // namespace
