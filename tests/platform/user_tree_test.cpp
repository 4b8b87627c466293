// The window tree, lookups, texts, classes, system information and painting.
#include "user_test_fixture.h"

#include "gdi/bitmap.h"
#include "gdi/gdi.h"
#include "user/compositor.h"
#include "user/window.h"

namespace tandemo::test {
namespace {

using TreeTest = UserTest;

TEST_F(TreeTest, ParentsOwnersAndSetParent)
{
    HWND top = createApp("top");
    HWND child = create(appThread(), "child", WS_CHILD | WS_VISIBLE, {5, 5, 25, 25}, top);
    HWND owned = create(appThread(), "owned", 0, {0, 0, 10, 10}, child); // owner is the root
    EXPECT_EQ(GetParent(child), top);
    // For a window without WS_CHILD, GetParent answers with the owner. IsChild follows parents
    // only, so it is false for the same pair.
    EXPECT_EQ(GetParent(owned), top);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_TRUE(IsChild(top, child));
    EXPECT_FALSE(IsChild(top, owned));
    EXPECT_EQ(GetWindow(top, GW_CHILD), child);

    // A child made top-level keeps its style and position.
    EXPECT_EQ(SetParent(child, nullptr), top);
    EXPECT_EQ(GetParent(child), nullptr);
    EXPECT_EQ(GetWindowLongW(child, GWL_STYLE) & WS_CHILD, WS_CHILD);
    EXPECT_EQ(rectOf(child), (RECT{5, 5, 25, 25}));
    EXPECT_EQ(zOrder().front(), child);
    // The return value is the former parent, which for a window at top level is the desktop,
    // although GetParent reports null for it.
    EXPECT_EQ(SetParent(child, top), GetDesktopWindow());
    EXPECT_EQ(GetParent(child), top);
    // The top window is already an ancestor of the child, so accepting this would make the tree a
    // ring and any walk up the parents endless.
    EXPECT_EQ(SetParent(top, child), nullptr); // no loops
}

TEST_F(TreeTest, VisibilityNeedsEveryAncestor)
{
    HWND top = createApp("top", 0);
    HWND child = create(appThread(), "child", WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, top);
    // The child has WS_VISIBLE itself, but its parent was created without it. Showing the parent
    // is enough to change the answer, with no call on the child.
    EXPECT_FALSE(IsWindowVisible(child));
    ShowWindow(top, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(TreeTest, FindWindowAndEnumWindows)
{
    HWND a = createApp("a", 0);
    HWND b = createApp("b");
    SetWindowTextW(a, u"Calendar");
    // The class name is matched without regard to case, unlike the title tested two lines down.
    EXPECT_EQ(FindWindowW(u"RECORDING", u"Calendar"), a); // hidden windows count
    EXPECT_EQ(FindWindowW(nullptr, u"Calendar"), a);
    EXPECT_EQ(FindWindowW(nullptr, u"calendar"), nullptr); // titles are exact
    // Both windows are of this class. The one created later lies in front, so the search meets b
    // first.
    EXPECT_EQ(FindWindowW(u"recording", nullptr), b);      // from the top
    EXPECT_EQ(FindWindowW(u"Nothing", nullptr), nullptr);
    std::vector<HWND> seen;
    // The lambda captures nothing, since it has to convert to a plain callback pointer; the vector
    // travels through the LPARAM instead. Returning TRUE keeps the enumeration going.
    EnumWindows(
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // Front to back, and with the hidden window a included.
    EXPECT_EQ(seen, (std::vector<HWND>{b, a}));
}

TEST_F(TreeTest, TextsGoThroughTheWindowProcedure)
{
    HWND a = createApp("a");
    // Drops the messages of the window's creation, so that only the one from SetWindowTextW is
    // left to match.
    recorder.clear();
    EXPECT_TRUE(SetWindowTextW(a, u"Notes"));
    EXPECT_TRUE(recorder.matches({{a, WM_SETTEXT, sent}}));
    WCHAR buffer[4];
    {
        ce::Kernel::ThreadScope scope(appThread());
        // The size counts the terminating null: four places hold "Not" and the null, and the
        // result counts the three characters copied. GetWindowTextLengthW still reports the full
        // five.
        EXPECT_EQ(GetWindowTextW(a, buffer, 4), 3);
        EXPECT_EQ(std::u16string(buffer), u"Not");
        EXPECT_EQ(GetWindowTextLengthW(a), 5);
    }
    WCHAR name[5];
    // The same rule as for texts: five places give four characters of "Recording" and a null.
    EXPECT_EQ(GetClassNameW(a, name, 5), 4);
    EXPECT_EQ(std::u16string(name), u"Reco");
}

TEST_F(TreeTest, StaleHandlesAreNoWindow)
{
    HWND a = createApp("a");
    DestroyWindow(a);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(DestroyWindow(a));
    // Sending has no error value of its own, so a dead window simply yields 0; posting reports the
    // failure as FALSE.
    EXPECT_EQ(SendMessageW(a, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(a, WM_USER, 0, 0));
    RECT r;
    EXPECT_FALSE(GetWindowRect(a, &r));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    HWND b = createApp("b");
    EXPECT_NE(a, b); // handles are not reused
}

TEST_F(TreeTest, ClassesArePerInstanceWithSystemClassesForAll)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = MessageRecorder::recordingProc;
    wc.lpszClassName = u"Mine";
    // With an instance the class belongs to the app's process alone. The fixture's recording class
    // has none, which is why the other process finds it below.
    wc.hInstance = appThread().process().instance();
    ASSERT_NE(RegisterClassW(&wc), 0);
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
    WNDCLASSW info{};
    // Found in spite of the capitals, since class names ignore case.
    EXPECT_TRUE(GetClassInfoW(appThread().process().instance(), u"MINE", &info));
    EXPECT_FALSE(GetClassInfoW(otherThread().process().instance(), u"Mine", &info));
    EXPECT_TRUE(GetClassInfoW(otherThread().process().instance(), kRecordingClass, &info));
    // Creation is tried as the other process, with its own instance, so the app's private class
    // must not be found.
    ce::Kernel::ThreadScope scope(otherThread());
    EXPECT_EQ(CreateWindowExW(0, u"Mine", u"", 0, 0, 0, 1, 1, nullptr, nullptr,
                              otherThread().process().instance(), nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_DOES_NOT_EXIST));
}

TEST_F(TreeTest, WorkAreaAndSettingChange)
{
    HWND a = createApp("a");
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    // The work area leaves out the top 26 rows of the 240 by 320 screen.
    EXPECT_EQ(area, (RECT{0, 26, 240, 320}));
    recorder.clear();
    RECT pane{0, 26, 240, 150};
    // Without SPIF_SENDCHANGE the area changes silently, and the recorder stays empty.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &pane, 0));
    EXPECT_TRUE(recorder.matches({}));
    // Puts the full area back and this time announces it; the message carries the action code in
    // wParam.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, SPIF_SENDCHANGE));
    EXPECT_TRUE(recorder.matches({{a, WM_SETTINGCHANGE, sent | wparam, SPI_SETWORKAREA}}));
    EXPECT_EQ(windows().workArea(), area);
    WCHAR platform[32];
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(platform), platform, 0));
    EXPECT_EQ(std::u16string(platform), u"PocketPC");
    // The size is in bytes. "PocketPC" with its null needs 18 of them at two bytes a character, so
    // four are too few and the call fails.
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, 4, platform, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
}

TEST_F(TreeTest, BadGeometryIsHarmless)
{
    HWND a = createApp("a");
    EXPECT_TRUE(SetWindowPos(a, nullptr, -50000, -50000, 1000000, 1000000, SWP_NOZORDER));
    // The size is added to the position without clipping: -50000 + 1000000 = 950000 for both right
    // and bottom.
    EXPECT_EQ(rectOf(a), (RECT{-50000, -50000, 950000, 950000}));
    pump();
    // Composition has to cope with a window that reaches far beyond the screen on all sides.
    windows().compositor().compose();
    // Neither index names anything: the recording class has no extra bytes, and -1000 is not one
    // of the named longs. Both read as 0.
    EXPECT_EQ(GetWindowLongW(a, 123456), 0);
    EXPECT_EQ(GetWindowLongW(a, -1000), 0);
    EXPECT_EQ(GetWindowTextW(a, nullptr, 10), 0);
    EXPECT_EQ(SendMessageW(a, WM_GETTEXT, 10, 0), 0);
    // With no points to convert, the offset is still returned, cut to 16 bits for each axis:
    // -50000 becomes 15536 in both the low and the high word.
    EXPECT_EQ(MapWindowPoints(a, nullptr, nullptr, 3), MAKELONG(WORD(-50000), WORD(-50000)));
}

TEST_F(TreeTest, EnableWindowSendsWmEnable)
{
    HWND a = createApp("a");
    recorder.clear();
    // The result says whether the window was disabled before the call: no the first time, yes the
    // second and third. The second call changes nothing and therefore sends no WM_ENABLE.
    EXPECT_FALSE(EnableWindow(a, FALSE));
    EXPECT_TRUE(EnableWindow(a, FALSE));
    EXPECT_TRUE(EnableWindow(a, TRUE));
    // Disabling the focus window takes the focus away first.
    EXPECT_TRUE(recorder.matches({
        {a, WM_KILLFOCUS, sent},
        {a, WM_ENABLE, sent | wparam, FALSE},
        {a, WM_ENABLE, sent | wparam, TRUE},
    }));
}

// Filled by noteStyles. It is shared by the whole program run, so a test has to clear it before
// counting entries.
std::vector<STYLESTRUCT> stylesSeen;

LRESULT CALLBACK noteStyles(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam points at the sender's structure, which is good only during the message, so the
    // contents are copied. The message then goes on to the recorder, which sees it as well.
    if (message == WM_STYLECHANGED)
        stylesSeen.push_back(*reinterpret_cast<const STYLESTRUCT*>(lParam));
    return MessageRecorder::recordingProc(hwnd, message, wParam, lParam);
}

TEST_F(TreeTest, SetWindowLongReportsAStyleChangeAfterwards)
{
    ASSERT_TRUE(registerClass(u"Styles", noteStyles));
    HWND a = create(appThread(), "a", WS_VISIBLE, {0, 26, 240, 294}, nullptr, 0, u"Styles");
    // Cleared after the creation, so that only the three calls that follow can add entries.
    stylesSeen.clear();
    recorder.clear();
    SetWindowLongW(a, GWL_STYLE, WS_VISIBLE | 0x2);
    SetWindowLongW(a, GWL_EXSTYLE, WS_EX_CAPTIONOKBTN);
    SetWindowLongW(a, GWL_USERDATA, 5);
    // As on Windows CE: no WM_STYLECHANGING, and only the style longs report.
    EXPECT_TRUE(recorder.matches({
        {a, WM_STYLECHANGED, sent | wparam, static_cast<WPARAM>(GWL_STYLE)},
        {a, WM_STYLECHANGED, sent | wparam, static_cast<WPARAM>(GWL_EXSTYLE)},
    }));
    // Stops the test here if an entry is missing, since the lines below index both.
    ASSERT_EQ(stylesSeen.size(), 2u);
    EXPECT_EQ(stylesSeen[0].styleOld, static_cast<DWORD>(WS_VISIBLE));
    EXPECT_EQ(stylesSeen[0].styleNew, static_cast<DWORD>(WS_VISIBLE | 0x2));
    // The window was created with no extended style, so the old value is 0.
    EXPECT_EQ(stylesSeen[1].styleOld, 0u);
    EXPECT_EQ(stylesSeen[1].styleNew, static_cast<DWORD>(WS_EX_CAPTIONOKBTN));
}

// A procedure that paints its whole client area red and records only WM_PAINT, which makes the
// count of recorded messages the count of paints.
LRESULT CALLBACK paintRed(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        MessageRecorder::current()->record(hwnd, message, wParam, lParam);
        PAINTSTRUCT ps;
        // BeginPaint takes the window's invalid area away. Without it the window would stay
        // invalid and be asked to paint again and again.
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, red);
        // The brush is made anew for each paint and must be deleted here, or every repaint would
        // leave one behind.
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(TreeTest, PaintingAndComposition)
{
    ASSERT_TRUE(registerClass(u"Red", paintRed));
    HWND bordered =
        create(appThread(), "red", WS_VISIBLE | WS_BORDER, {10, 30, 50, 70}, nullptr, 0, u"Red");
    ASSERT_NE(bordered, nullptr);
    RECT client;
    GetClientRect(bordered, &client);
    // The window is 40 by 40, from 10 to 50 and from 30 to 70; a border of one pixel on each side
    // leaves 38 by 38.
    EXPECT_EQ(client, (RECT{0, 0, 38, 38}));
    // Paints at once, without pumping, so exactly one WM_PAINT has been recorded by the next line.
    UpdateWindow(bordered);
    EXPECT_EQ(recorder.messagesOf(bordered).size(), 1u);
    recorder.clear();
    UpdateWindow(bordered); // nothing invalid any more
    pump();
    EXPECT_TRUE(recorder.matches({}));

    windows().compositor().compose();
    ce::Bitmap& screen = device().gdi().screen();
    EXPECT_EQ(screen.pixel(0, 0), RGB(0, 0, 0));     // the desktop
    EXPECT_EQ(screen.pixel(10, 30), RGB(0, 0, 0));   // the border
    EXPECT_EQ(screen.pixel(11, 31), RGB(255, 0, 0)); // the client area
    // The last client pixel: the window's right edge 50 is exclusive, so 49 is the border and 48
    // the client area. The rows work the same way, with 69 and 68.
    EXPECT_EQ(screen.pixel(48, 68), RGB(255, 0, 0));
    EXPECT_EQ(screen.pixel(49, 69), RGB(0, 0, 0));

    // Invalidating makes the window due again, and the paint comes with the pump, once.
    InvalidateRect(bordered, nullptr, TRUE);
    pump();
    EXPECT_EQ(recorder.messagesOf(bordered).size(), 1u);
}

TEST_F(TreeTest, ChildrenPaintIntoTheirRootAtTheirOffsetAfterTheParent)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = paintRed;
    wc.lpszClassName = u"Red";
    ASSERT_NE(RegisterClassW(&wc), 0);
    wc.lpfnWndProc = MessageRecorder::recordingProc;
    // The Win32 convention for a class background taken from a system colour: the colour's index
    // plus one in place of a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"White";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND parent = create(appThread(), "parent", WS_VISIBLE | WS_CLIPCHILDREN, {0, 26, 240, 294},
                         nullptr, 0, u"White");
    HWND child = create(appThread(), "child", WS_CHILD | WS_VISIBLE, {100, 100, 110, 110}, parent,
                        0, u"Red");
    pump();
    std::vector<HWND> painted;
    for (const RecordedMessage& m : recorder.messages()) {
        if (m.message == WM_PAINT)
            painted.push_back(m.hwnd);
    }
    // The parent has to come first, or its background could cover what the child has drawn.
    EXPECT_EQ(painted, (std::vector<HWND>{parent, child}));
    windows().compositor().compose();
    ce::Bitmap& screen = device().gdi().screen();
    EXPECT_EQ(screen.pixel(99, 125), RGB(255, 255, 255));
    // The child's position counts from the parent's client area, which starts at row 26: (100,
    // 100) becomes (100, 126) on the screen. Its last pixel is (109, 135), and the pixels
    // diagonally outside both corners stay white.
    EXPECT_EQ(screen.pixel(100, 126), RGB(255, 0, 0));
    EXPECT_EQ(screen.pixel(109, 135), RGB(255, 0, 0));
    EXPECT_EQ(screen.pixel(110, 136), RGB(255, 255, 255));
    // Repainting the parent repaints the child over it.
    recorder.clear();
    InvalidateRect(parent, nullptr, TRUE);
    pump();
    windows().compositor().compose();
    EXPECT_EQ(screen.pixel(105, 130), RGB(255, 0, 0));
}

TEST_F(TreeTest, TheParentsBackgroundLeavesItsVisibleChildrenOut)
{
    // Windows CE windows always clip their children: a child that draws nothing when asked
    // to paint (no class brush, an empty WM_PAINT) keeps what it showed when its parent's
    // background is erased, and a hidden child does not keep its place.
    WNDCLASSW wc{};
    wc.lpfnWndProc = MessageRecorder::recordingProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"White";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND parent =
        create(appThread(), "parent", WS_VISIBLE, {0, 26, 240, 294}, nullptr, 0, u"White");
    HWND shown = create(appThread(), "shown", WS_CHILD | WS_VISIBLE, {100, 100, 110, 110}, parent);
    HWND hidden = create(appThread(), "hidden", WS_CHILD, {20, 20, 30, 30}, parent);
    pump();
    HDC dc = GetDC(parent);
    RECT everything{0, 0, 240, 268};
    // Turns the picture black first, so that white afterwards marks what the erasing reached and
    // black what it left alone.
    FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(parent, dc);

    InvalidateRect(parent, nullptr, TRUE);
    pump();
    windows().compositor().compose();
    ce::Bitmap& screen = device().gdi().screen();
    struct Case {
        const char* where;
        POINT at;
        COLORREF color;
    };
    // Client positions move down by 26 on the screen. The shown child covers (100, 126) to (109,
    // 135). The hidden one would cover rows 46 to 55, so (25, 51) lies inside it and must be
    // erased like the rest of the parent.
    const Case cases[] = {
        {"the parent beside the child", {99, 126}, RGB(255, 255, 255)},
        {"the shown child's first pixel", {100, 126}, RGB(0, 0, 0)},
        {"the shown child's last pixel", {109, 135}, RGB(0, 0, 0)},
        {"the parent after the child", {110, 136}, RGB(255, 255, 255)},
        {"under the hidden child", {25, 51}, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(screen.pixel(c.at.x, c.at.y), c.color);
    }
    EXPECT_NE(shown, nullptr);
    EXPECT_NE(hidden, nullptr);
}

} // namespace
} // namespace tandemo::test

namespace tandemo::test {
namespace {

TEST_F(TreeTest, InjectedFaultsFailTheCallWithoutSideEffects)
{
    HWND a = createApp("a");
    // Lets the messages of the creation run out before the recorder is cleared; otherwise they
    // would count as side effects of the failing calls.
    pump();
    recorder.clear();
    ce::Faults& faults = device().faults();
    // Each failNext is followed by one call to the function it names, which must fail although its
    // arguments are good.
    faults.failNext("CreateWindowExW");
    EXPECT_EQ(createApp("b"), nullptr);
    faults.failNext("SetWindowPos");
    EXPECT_FALSE(SetWindowPos(a, nullptr, 1, 1, 1, 1, SWP_NOZORDER));
    faults.failNext("PostMessageW");
    EXPECT_FALSE(PostMessageW(a, WM_USER, 0, 0));
    faults.failNext("SetTimer");
    EXPECT_EQ(SetTimer(a, 1, 100, nullptr), 0u);
    faults.failNext("SetForegroundWindow");
    EXPECT_FALSE(SetForegroundWindow(a));
    faults.failNext("SystemParametersInfoW");
    RECT area;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    pump();
    // One check for all the failed calls: nothing was sent or posted. The z-order and timer checks
    // after it show that no second window and no timer were left either.
    EXPECT_TRUE(recorder.matches({}));
    EXPECT_EQ(zOrder(), std::vector<HWND>{a});
    EXPECT_FALSE(windows().nextTimerDue().has_value());
    // The next calls work again.
    EXPECT_TRUE(SetWindowPos(a, nullptr, 1, 1, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE));
}

// A plain TEST without the fixture, because the fixture would create a device. The entry points
// must answer with their failure values when there is none.
TEST(UserWithoutDevice, EntryPointsFailCleanly)
{
    ASSERT_EQ(ce::Device::current(), nullptr);
    HWND fake = reinterpret_cast<HWND>(uintptr_t(0x10));
    EXPECT_EQ(
        CreateWindowExW(0, kRecordingClass, u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    WNDCLASSW wc{};
    wc.lpszClassName = u"X";
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(SendMessageW(fake, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(fake, WM_USER, 0, 0));
    MSG msg;
    // -1 is the error result, kept apart from the 0 that stands for WM_QUIT.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), -1);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(SetWindowPos(fake, nullptr, 0, 0, 0, 0, 0));
    EXPECT_FALSE(IsWindow(fake));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(DefWindowProcW(fake, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), nullptr);
    EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), 0u);
    EXPECT_FALSE(InvalidateRect(nullptr, nullptr, TRUE));
    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetMessagePos(), 0u);
    // This call and the next return nothing to check; the test only asks that they come back.
    keybd_event('A', 0, 0, 0);
    PostQuitMessage(0);
    EXPECT_FALSE(MessageBeep(MB_OK));
    RECT r;
    // Works on the caller's structure alone.
    EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4)); // needs no device
    EXPECT_EQ(r.right, 3);
}

} // namespace
} // namespace tandemo::test

namespace tandemo::test {

TEST_F(UserTest, SystemColourBrushesSurviveDeleteObject)
{
    HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
    ASSERT_NE(window, nullptr);
    // The system owns this brush, so deleting it must have no effect. The same handle coming back
    // would not prove that it still works, so the test goes on to fill a bitmap with it.
    DeleteObject(window);
    EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), window);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    // The old bitmap is kept because it must be selected back before the new one is deleted: a
    // bitmap should not be deleted while a device context holds it.
    HGDIOBJ previous = SelectObject(memory, bitmap);
    RECT all{0, 0, 4, 4};
    EXPECT_NE(FillRect(memory, &all, window), 0);
    EXPECT_EQ(GetPixel(memory, 1, 1), GetSysColor(COLOR_WINDOW));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

} // namespace tandemo::test
