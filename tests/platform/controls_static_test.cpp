// Static controls: a bitmap shown at (0, 0) unscaled with the control sized to it, image
// handles through STM_SETIMAGE / STM_GETIMAGE, and the parent asked for the colours.
#include "controls_test_device.h"
#include "support/colors.h"

#include <gtest/gtest.h>

namespace {

using namespace tandemo::test::colors;

// A 20 x 10 red bitmap with one blue pixel at (1, 1).
HBITMAP markedBitmap()
{
    // The caller owns the bitmap and must delete it. The blue pixel lies off the corner, so a
    // shifted or stretched picture shows up when single pixels are read.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 10);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(red);
    RECT all{0, 0, 20, 10};
    FillRect(memory, &all, brush);
    SetPixel(memory, 1, 1, blue);
    // Frees the bitmap from this DC, since it can be selected into only one DC at a time and the
    // control needs it for painting.
    SelectObject(memory, previous);
    DeleteObject(brush);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

TEST(StaticControlTest, BitmapIsShownUnscaledAtTheOriginAndSizesTheControl)
{
    controlstest::ControlsDevice device;
    // Created at 100 x 50, so the later 20 x 10 can only come from the bitmap.
    HWND picture = device.createChild(u"STATIC", u"", SS_BITMAP, 1026, RECT{10, 10, 110, 60});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    HBITMAP bitmap = markedBitmap();
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)),
              0);
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0),
              reinterpret_cast<LRESULT>(bitmap));
    RECT client{};
    GetClientRect(picture, &client);
    EXPECT_EQ(client.right, 20);
    EXPECT_EQ(client.bottom, 10);

    UpdateWindow(picture);
    HDC dc = GetDC(picture);
    EXPECT_EQ(GetPixel(dc, 0, 0), red);
    EXPECT_EQ(GetPixel(dc, 1, 1), blue);
    // The far corner of the bitmap, which proves that it is shown in full.
    EXPECT_EQ(GetPixel(dc, 19, 9), red);
    ReleaseDC(picture, dc);

    HBITMAP second = markedBitmap();
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(bitmap))
        << "the previous image comes back to the caller";
    // The window goes first, so the two DeleteObject calls succeed only if the control has not
    // deleted either bitmap.
    DestroyWindow(picture);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(second)) << "an image set by the caller stays the caller's";
}

TEST(StaticControlTest, TextStaticAsksItsParentForColoursWhenPainted)
{
    controlstest::ControlsDevice device;
    HWND label = device.createChild(u"STATIC", u"Preferences", SS_LEFT, 1015);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(device.textOf(label), u"Preferences");
    // The parent is asked while the control paints, so the painting must happen before the records
    // are searched.
    UpdateWindow(label);
    bool asked = false;
    // WM_CTLCOLORSTATIC carries the control's window in lParam, which ties the question to this
    // label.
    for (const auto& n : device.notifications())
        asked |= n.message == WM_CTLCOLORSTATIC && n.lParam == reinterpret_cast<LPARAM>(label);
    EXPECT_TRUE(asked);
    ASSERT_TRUE(SetWindowTextW(label, TEXT("Other")));
    EXPECT_EQ(device.textOf(label), u"Other");
}

} // namespace
