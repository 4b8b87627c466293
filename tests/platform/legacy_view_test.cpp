// A legacy program's view of a VGA screen at the entry points that are not about window
// placement: the points of retrieved messages and GetMessagePos, the update region, and the
// default size of its fonts.
#include "device/device.h"
#include "kernel/kernel.h"
#include "support/resource_bytes.h"
#include "support/temp_dir.h"
#include "user/message_router.h"
#include "user/window.h"
#include "user/window_manager.h"
#include "windows.h"

#include <gtest/gtest.h>

namespace {

// What the last procedure call saw.
struct Seen {
    // The point in client coordinates, packed with x in the low word.
    LPARAM lParam = 0;
    // The message's screen position, as GetMessagePos tells it to the procedure itself.
    DWORD messagePos = 0;
};
// Globals, because a window procedure is handed no pointer of the test's. They outlive a test, so
// SetUp clears them.
Seen seenByLegacy, seenByAware;

LRESULT CALLBACK legacyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // GetMessagePos is called inside the procedure on purpose: its answer depends on whose code is
    // running.
    if (message == WM_LBUTTONDOWN)
        seenByLegacy = {lParam, GetMessagePos()};
    return DefWindowProcW(window, message, wParam, lParam);
}

// Keeps a record of its own, so a test can tell which program's procedure was called and in which
// units.
LRESULT CALLBACK awareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        seenByAware = {lParam, GetMessagePos()};
    return DefWindowProcW(window, message, wParam, lParam);
}

// The casts to WORD keep the low 16 bits, so a negative coordinate packs as it does in a real
// message.
DWORD packed(int x, int y)
{
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// A VGA device without the shell: a legacy process and a high-resolution-aware one, each with
// a window class of its own.
class LegacyView : public testing::Test {
  protected:
    void SetUp() override
    {
        device_ = std::make_unique<ce::Device>(*ce::DeviceProfile::find("vga"), dir_.path());
        ce::Kernel& kernel = device_->kernel();
        kernel.registerBuiltin(u"legacy.exe", [](ce::Process&) {});
        // Only this registration states its awareness; without that argument a program is treated
        // as legacy, as the one above is.
        kernel.registerBuiltin(
            u"aware.exe", [](ce::Process&) {}, ce::HighResolution::Aware);
        legacy_ = kernel.launch(u"legacy.exe", u"");
        aware_ = kernel.launch(u"aware.exe", u"");
        ASSERT_NE(legacy_, nullptr);
        ASSERT_NE(aware_, nullptr);
        ASSERT_TRUE(registerAs(*legacy_, u"LegacyWindow", legacyProc));
        ASSERT_TRUE(registerAs(*aware_, u"AwareWindow", awareProc));
        seenByLegacy = seenByAware = {};
    }

    static bool registerAs(ce::Process& process, const WCHAR* name, WNDPROC procedure)
    {
        // The class belongs to the process whose thread is current, and its procedure is later
        // called in that process's units.
        ce::Kernel::ThreadScope scope(process.mainThread());
        WNDCLASSW wc{};
        wc.lpfnWndProc = procedure;
        wc.lpszClassName = name;
        return RegisterClassW(&wc) != 0;
    }

    // A window of that class made by the legacy process, at its (0, 26, 240, 294): on the
    // screen (0, 52, 480, 588).
    HWND legacyWindowOf(const WCHAR* className)
    {
        // The legacy process makes the window even when the class is the aware program's, so the
        // window's owner and its procedure can differ in units.
        ce::Kernel::ThreadScope scope(legacy_->mainThread());
        return CreateWindowExW(0, className, u"", WS_VISIBLE | WS_POPUP, 0, 26, 240, 268, nullptr,
                               nullptr, nullptr, nullptr);
    }

    // A stylus press at that screen point, queued for the window's thread.
    void pressAt(HWND window, POINT screen)
    {
        ce::Window* w = device_->windows().find(window);
        // A failure here leaves only this helper, not the test that called it.
        ASSERT_NE(w, nullptr);
        // The window's rectangle is in screen pixels and, for these frameless popups, equals the
        // client area. For a window at (0, 52), screen (301, 203) becomes client (301, 151).
        POINT client{screen.x - w->rect().left, screen.y - w->rect().top};
        // Goes straight to the router and past the API's conversions, so odd screen values can be
        // queued that a legacy caller could not express.
        device_->windows().router().postInput(*w, WM_LBUTTONDOWN, MK_LBUTTON,
                                              static_cast<LPARAM>(packed(client.x, client.y)),
                                              screen);
    }

    ce::Kernel& kernel() { return device_->kernel(); }
    ce::Process& legacy() { return *legacy_; }
    ce::Process& aware() { return *aware_; }

  private:
    // Must outlive the device that keeps its state there, hence its place before it.
    tandemo::test::TempDir dir_;
    std::unique_ptr<ce::Device> device_;
    ce::Process* legacy_ = nullptr;
    ce::Process* aware_ = nullptr;
};

TEST_F(LegacyView, RetrievedMessagesAndTheMessagePositionAreInTheCallersUnits)
{
    HWND window = legacyWindowOf(u"LegacyWindow");
    ASSERT_NE(window, nullptr);
    pressAt(window, POINT{301, 203}); // client (301, 151)
    ce::Kernel::ThreadScope scope(legacy().mainThread());
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    // Screen and client points are halved separately and rounded down: 301 to 150, 203 to 101, and
    // the client's 151 to 75.
    EXPECT_EQ(msg.pt.x, 150);
    EXPECT_EQ(msg.pt.y, 101);
    EXPECT_EQ(static_cast<DWORD>(msg.lParam), packed(150, 75));
    EXPECT_EQ(GetMessagePos(), packed(150, 101));
    DispatchMessageW(&msg);
    // The legacy procedure gets the same halves the loop saw, since sender and receiver share
    // their units.
    EXPECT_EQ(static_cast<DWORD>(seenByLegacy.lParam), packed(150, 75));
    EXPECT_EQ(seenByLegacy.messagePos, packed(150, 101));
}

// The legacy thread's copy of a message, dispatched to a window whose procedure is an aware
// process's, delivers the screen's own odd values, not its halves doubled.
TEST_F(LegacyView, ALegacyLoopDispatchesTheExactScreenValues)
{
    // The window is the legacy program's, but its procedure is the aware one's, so dispatching
    // crosses from one scale to the other.
    HWND window = legacyWindowOf(u"AwareWindow");
    ASSERT_NE(window, nullptr);
    pressAt(window, POINT{301, 203});
    ce::Kernel::ThreadScope scope(legacy().mainThread());
    MSG msg{};
    ASSERT_TRUE(GetMessageW(&msg, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN));
    EXPECT_EQ(static_cast<DWORD>(msg.lParam), packed(150, 75));
    DispatchMessageW(&msg);
    // Doubling the 150 and 75 the loop saw would give (300, 150), so the odd pixels can only come
    // from the message as it was queued.
    EXPECT_EQ(static_cast<DWORD>(seenByAware.lParam), packed(301, 151));
    EXPECT_EQ(seenByAware.messagePos, packed(301, 203));

    // A message the program made itself is multiplied.
    MSG made = msg;
    // Once changed, the copy no longer matches the retrieved message, so its own values count:
    // (10, 20) becomes (20, 40) and the point (5, 7) becomes (10, 14).
    made.lParam = static_cast<LPARAM>(packed(10, 20));
    made.pt = POINT{5, 7};
    DispatchMessageW(&made);
    EXPECT_EQ(static_cast<DWORD>(seenByAware.lParam), packed(20, 40));
    EXPECT_EQ(seenByAware.messagePos, packed(10, 14));
}

TEST_F(LegacyView, AnAwareThreadRetrievesTheScreensPoints)
{
    HWND window = nullptr;
    {
        // Created in screen pixels, this window covers the same area as the one legacyWindowOf
        // makes.
        ce::Kernel::ThreadScope scope(aware().mainThread());
        window = CreateWindowExW(0, u"AwareWindow", u"", WS_VISIBLE | WS_POPUP, 0, 52, 480, 536,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    ASSERT_NE(window, nullptr);
    pressAt(window, POINT{301, 203});
    ce::Kernel::ThreadScope scope(aware().mainThread());
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.pt.x, 301);
    EXPECT_EQ(msg.pt.y, 203);
    EXPECT_EQ(GetMessagePos(), packed(301, 203));
}

// Asks for the update rectangle as the given process, whichever process owns the window, so one
// region can be read in both units. FALSE leaves the background unerased.
RECT updateRectAs(ce::Process& process, HWND window, BOOL* has = nullptr)
{
    ce::Kernel::ThreadScope scope(process.mainThread());
    RECT r{};
    BOOL result = GetUpdateRect(window, &r, FALSE);
    if (has != nullptr)
        *has = result;
    return r;
}

void expectRect(const RECT& r, const RECT& expected)
{
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_EQ(r.bottom, expected.bottom);
}

TEST_F(LegacyView, TheUpdateRegionIsInTheCallersUnits)
{
    HWND window = legacyWindowOf(u"LegacyWindow");
    ASSERT_NE(window, nullptr);
    {
        ce::Kernel::ThreadScope scope(legacy().mainThread());
        // A new visible window may have its whole area to paint, so that is cleared first and only
        // the part below remains.
        ASSERT_TRUE(ValidateRect(window, nullptr));
        RECT part{10, 20, 30, 40};
        ASSERT_TRUE(InvalidateRect(window, &part, FALSE));
    }
    expectRect(updateRectAs(legacy(), window), RECT{10, 20, 30, 40});
    // The same region is twice as large for the aware caller, who sees the screen's own pixels.
    expectRect(updateRectAs(aware(), window), RECT{20, 40, 60, 80});

    // Its ValidateRect of what it invalidated leaves nothing to paint.
    {
        ce::Kernel::ThreadScope scope(legacy().mainThread());
        RECT all{10, 20, 30, 40};
        ASSERT_TRUE(ValidateRect(window, &all));
    }
    BOOL has = TRUE;
    updateRectAs(legacy(), window, &has);
    EXPECT_FALSE(has);

    // An odd screen rectangle is seen with every screen pixel it covers.
    {
        ce::Kernel::ThreadScope scope(aware().mainThread());
        RECT odd{21, 21, 23, 25};
        ASSERT_TRUE(InvalidateRect(window, &odd, FALSE));
    }
    // The left and top edges round down from 10.5 to 10, the right and bottom ones up from 11.5 to
    // 12 and from 12.5 to 13. The region was empty before, so nothing else widens the rectangle.
    expectRect(updateRectAs(legacy(), window), RECT{10, 10, 12, 13});
}

TEST_F(LegacyView, ChildWindowFromPointTakesTheCallersPoint)
{
    HWND parent = legacyWindowOf(u"LegacyWindow");
    ASSERT_NE(parent, nullptr);
    ce::Kernel::ThreadScope scope(legacy().mainThread());
    // In legacy units the child spans 10 to 20 both ways, on the screen 20 to 40.
    HWND child = CreateWindowExW(0, u"LegacyWindow", u"", WS_VISIBLE | WS_CHILD, 10, 10, 10, 10,
                                 parent, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    // Both points would give the opposite answer if taken as screen pixels: 15 would miss the
    // child and 25 would hit it.
    EXPECT_EQ(ChildWindowFromPoint(parent, POINT{15, 15}), child);
    EXPECT_EQ(ChildWindowFromPoint(parent, POINT{25, 15}), parent);
    EXPECT_EQ(ChildWindowFromPoint(parent, POINT{239, 10}), parent);
    // The parent is 240 units wide, so 239 is its last column and 240 lies outside, though column
    // 240 of the screen is still within it.
    EXPECT_EQ(ChildWindowFromPoint(parent, POINT{240, 10}), nullptr);
}

// Stays all zero when no font could be made, which expectSameSize then reports through its check
// for a height above 0.
struct Measured {
    TEXTMETRICW metrics{};
    SIZE extent{};
};

// A font of that height made by `process`, measured on `dc`.
Measured measure(ce::Process& process, HDC dc, LONG height)
{
    // The process is current both when the font is made and when it is measured, so the height is
    // read in its units throughout.
    ce::Kernel::ThreadScope scope(process.mainThread());
    LOGFONTW logFont{};
    // A negative height asks for the em size, 0 for the default.
    logFont.lfHeight = height;
    logFont.lfWeight = FW_NORMAL;
    const WCHAR face[] = u"Tahoma";
    // The array includes its terminator, so the face name is copied complete.
    std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
    HFONT font = CreateFontIndirectW(&logFont);
    Measured measured;
    if (font == nullptr)
        return measured;
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextMetricsW(dc, &measured.metrics);
    GetTextExtentPoint32W(dc, u"Capture Bottom", 14, &measured.extent);
    // The old font goes back first, because a font must not be deleted while it is selected.
    SelectObject(dc, previous);
    DeleteObject(font);
    return measured;
}

void expectSameSize(const Measured& a, const Measured& b)
{
    // Two failed measurements would both be zero and so equal, which this check rules out.
    EXPECT_GT(a.metrics.tmHeight, 0);
    EXPECT_EQ(a.metrics.tmHeight, b.metrics.tmHeight);
    EXPECT_EQ(a.metrics.tmAveCharWidth, b.metrics.tmAveCharWidth);
    EXPECT_EQ(a.extent.cx, b.extent.cx);
    EXPECT_EQ(a.extent.cy, b.extent.cy);
}

// lfHeight 0 asks for the default size: a 12-pixel em at the 96 dpi a legacy program sees
// (drawn 24 pixels high on its windows), at 192 dpi a 24-pixel one for an aware program.
TEST_F(LegacyView, ADefaultSizedFontIsTheDefaultOfNinetySixDpi)
{
    HWND window = legacyWindowOf(u"LegacyWindow");
    ASSERT_NE(window, nullptr);
    HDC legacyDC = nullptr, memoryDC = nullptr, awareDC = nullptr;
    {
        // Each context is obtained as the program that will use it, since its units come from
        // there.
        ce::Kernel::ThreadScope scope(legacy().mainThread());
        legacyDC = GetDC(window);
        memoryDC = CreateCompatibleDC(legacyDC);
    }
    {
        ce::Kernel::ThreadScope scope(aware().mainThread());
        awareDC = GetDC(nullptr);
    }
    ASSERT_NE(legacyDC, nullptr);
    ASSERT_NE(memoryDC, nullptr);
    ASSERT_NE(awareDC, nullptr);
    {
        SCOPED_TRACE("the legacy program's window");
        // The default is compared with an explicit em of 12 pixels, so the test depends on no
        // particular font's metrics.
        expectSameSize(measure(legacy(), legacyDC, 0), measure(legacy(), legacyDC, -12));
    }
    {
        SCOPED_TRACE("the legacy program's memory context");
        expectSameSize(measure(legacy(), memoryDC, 0), measure(legacy(), memoryDC, -12));
    }
    {
        SCOPED_TRACE("an aware program on the screen");
        // On the 192 dpi screen the same default is an em of 24 pixels.
        expectSameSize(measure(aware(), awareDC, 0), measure(aware(), awareDC, -24));
    }
    ce::Kernel::ThreadScope scope(legacy().mainThread());
    DeleteDC(memoryDC);
    ReleaseDC(window, legacyDC);
    ReleaseDC(nullptr, awareDC);
}

TEST_F(LegacyView, TheStockFontAndTheEnumeratedFamiliesAreOfNinetySixDpi)
{
    HWND window = legacyWindowOf(u"LegacyWindow");
    ASSERT_NE(window, nullptr);
    HDC legacyDC = nullptr, awareDC = nullptr;
    {
        ce::Kernel::ThreadScope scope(legacy().mainThread());
        legacyDC = GetDC(window);
    }
    {
        ce::Kernel::ThreadScope scope(aware().mainThread());
        awareDC = GetDC(nullptr);
    }
    ASSERT_NE(legacyDC, nullptr);
    ASSERT_NE(awareDC, nullptr);
    struct Case {
        ce::Process* process;
        HDC dc;
        LONG emHeight;
    };
    // The same checks run for both programs, with the em height each should find as its default.
    for (const Case& c : {Case{&legacy(), legacyDC, -12}, Case{&aware(), awareDC, -24}}) {
        SCOPED_TRACE(c.emHeight);
        Measured expected = measure(*c.process, c.dc, c.emHeight);
        // Opened only after measure, which has a scope of its own.
        ce::Kernel::ThreadScope scope(c.process->mainThread());
        TEXTMETRICW stock{};
        // No font has been selected here, so these are the metrics of the font a fresh context
        // starts with.
        ASSERT_TRUE(GetTextMetricsW(c.dc, &stock));
        EXPECT_EQ(stock.tmHeight, expected.metrics.tmHeight);
        LONG enumerated = 0;
        // The callback has no captures and so can serve as a plain function pointer; its result
        // comes back through the LPARAM. Returning 0 stops after the first font.
        EnumFontFamiliesW(
            c.dc, u"Tahoma",
            [](const LOGFONTW* logFont, const TEXTMETRICW*, DWORD, LPARAM out) {
                *reinterpret_cast<LONG*>(out) = logFont->lfHeight;
                return 0;
            },
            reinterpret_cast<LPARAM>(&enumerated));
        // The enumerated lfHeight is the full cell height, positive, and not the em that was asked
        // for.
        EXPECT_EQ(enumerated, expected.metrics.tmHeight);
    }
    ce::Kernel::ThreadScope scope(legacy().mainThread());
    ReleaseDC(window, legacyDC);
    ReleaseDC(nullptr, awareDC);
}

// A legacy program's font given to the device's own drawing (its controls, with WM_SETFONT)
// has the size it has on the program's windows: twice its record's height in screen pixels.
TEST_F(LegacyView, ALegacyFontOnTheScreensContextsIsTwiceItsHeight)
{
    HDC screen = nullptr;
    {
        ce::Kernel::ThreadScope scope(aware().mainThread());
        screen = GetDC(nullptr);
    }
    ASSERT_NE(screen, nullptr);
    HFONT font = nullptr;
    {
        // The legacy program only makes the font; the aware one selects it below, so its size has
        // to follow its maker and not its user.
        ce::Kernel::ThreadScope scope(legacy().mainThread());
        LOGFONTW logFont{};
        logFont.lfHeight = -11;
        const WCHAR face[] = u"Tahoma";
        std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
        font = CreateFontIndirectW(&logFont);
    }
    ASSERT_NE(font, nullptr);
    TEXTMETRICW legacyOnScreen{};
    {
        ce::Kernel::ThreadScope scope(aware().mainThread());
        HGDIOBJ previous = SelectObject(screen, font);
        GetTextMetricsW(screen, &legacyOnScreen);
        SelectObject(screen, previous);
        DeleteObject(font);
    }
    // An em of 11 legacy pixels is 22 on the screen.
    EXPECT_EQ(legacyOnScreen.tmHeight, measure(aware(), screen, -22).metrics.tmHeight);
    // Guards the check above, which would prove nothing if both sizes gave the same height.
    EXPECT_NE(legacyOnScreen.tmHeight, measure(aware(), screen, -11).metrics.tmHeight);
    ce::Kernel::ThreadScope scope(aware().mainThread());
    ReleaseDC(nullptr, screen);
}

TEST_F(LegacyView, ALegacyMemoryContextOfNoContextMeasuresItsScreen)
{
    struct Case {
        ce::Process* process;
        int width, dpi;
    };
    // The legacy program sees half of the 480-pixel width and half of the 192 dpi.
    for (const Case& c : {Case{&legacy(), 240, 96}, Case{&aware(), 480, 192}}) {
        ce::Kernel::ThreadScope scope(c.process->mainThread());
        // With no source context to take the units from, the calling process decides them.
        HDC memory = CreateCompatibleDC(nullptr);
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(GetDeviceCaps(memory, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), c.dpi);
        DeleteDC(memory);
    }
}

// The device lays a legacy program's dialog out in the screen's pixels, with its font at 192
// dpi; the program measures it in its own.
TEST_F(LegacyView, DialogUnitsMapToTheCallersPixels)
{
    tandemo::test::ResourceBytes b;
    // A bare template: style, extended style, no controls, position (0, 0) and a size of 160 by
    // 100 dialog units.
    b.dword(WS_POPUP | DS_SETFONT).dword(0).word(0).word(0).word(0).word(160).word(100);
    // No menu, the default class and an empty title. DS_SETFONT in the style is what makes the
    // point size and face name follow.
    b.word(0).word(0).text(u"").word(8).text(u"Tahoma");
    HWND dialog = nullptr;
    {
        ce::Kernel::ThreadScope scope(legacy().mainThread());
        dialog = CreateDialogIndirectParamW(
            nullptr, reinterpret_cast<const DLGTEMPLATE*>(b.data.data()), nullptr, nullptr, 0);
    }
    ASSERT_NE(dialog, nullptr);
    // Maps one rectangle as either program. The check inside is an EXPECT, because an ASSERT
    // cannot be used in a function that returns a value.
    auto mapped = [&](ce::Process& process) {
        ce::Kernel::ThreadScope scope(process.mainThread());
        RECT r{1, 1, 161, 101};
        EXPECT_TRUE(MapDialogRect(dialog, &r));
        return r;
    };
    auto baseUnits = [](ce::Process& process) {
        ce::Kernel::ThreadScope scope(process.mainThread());
        return GetDialogBaseUnits();
    };
    RECT screen = mapped(aware());
    RECT own = mapped(legacy());
    EXPECT_GT(screen.right, 2 * 160 * 4 / 8); // wider than a 96-dpi dialog of that font
    // Written out by hand, this is the outward rounding of rectangles: left and top down, right
    // and bottom up.
    expectRect(own, RECT{screen.left / 2, screen.top / 2, (screen.right + 1) / 2,
                         (screen.bottom + 1) / 2});
    // The base units are those of the system font of the screen each sees.
    HDC legacyDC = nullptr;
    {
        ce::Kernel::ThreadScope scope(legacy().mainThread());
        legacyDC = GetDC(dialog);
    }
    ASSERT_NE(legacyDC, nullptr);
    // The low word of the base units is the average character width, the high word the height.
    LONG awareUnits = baseUnits(aware());
    LONG legacyUnits = baseUnits(legacy());
    EXPECT_EQ(HIWORD(legacyUnits), measure(legacy(), legacyDC, -12).metrics.tmHeight);
    // Together these two lines let twice the legacy height differ from the aware one by at most 1,
    // since a font at half the size need not come out at exactly half the height.
    EXPECT_LT(2 * HIWORD(legacyUnits), HIWORD(awareUnits) + 2);
    EXPECT_GT(2 * HIWORD(legacyUnits), HIWORD(awareUnits) - 2);
    EXPECT_LT(LOWORD(legacyUnits), LOWORD(awareUnits));
    ce::Kernel::ThreadScope scope(legacy().mainThread());
    ReleaseDC(dialog, legacyDC);
    DestroyWindow(dialog);
}

// A timer procedure has no parameter for the test's own data, so it reports through a global.
int screenWidthSeenByTimer = 0;

// A timer procedure's arguments carry no coordinates; it runs as its program's code, also
// when a device loop (a popup menu, a modal dialog) dispatches it.
TEST_F(LegacyView, ATimerProcedureRunsAsItsProgramsCode)
{
    ce::Kernel::ThreadScope scope(legacy().mainThread());
    // The thread is still the legacy program's, but the running code now belongs to no process, as
    // inside a device loop. DispatchMessageW has to switch to the program's code before it calls
    // the procedure.
    ce::Kernel::CodeScope deviceLoop(kernel(), nullptr);
    MSG timer{};
    timer.message = WM_TIMER;
    timer.wParam = 7;
    // The plus sign turns the lambda into a plain function pointer, which the cast to LPARAM
    // needs.
    timer.lParam = reinterpret_cast<LPARAM>(+[](HWND, UINT, UINT_PTR, DWORD) {
        screenWidthSeenByTimer = GetSystemMetrics(SM_CXSCREEN);
    });
    DispatchMessageW(&timer);
    // Run as the device's own code, the procedure would have seen the screen's full 480 pixels.
    EXPECT_EQ(screenWidthSeenByTimer, 240);
}

} // namespace
