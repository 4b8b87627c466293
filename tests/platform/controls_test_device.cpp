/*
 * Sets up a simulated device with a parent window for the control under test, feeds it stylus
 * input and reads back what was drawn and what the parent was told. The parent's window procedure
 * adds messages to lists that are shared by the whole program, and the accessors hand these out. A
 * new ControlsDevice empties them, so only one should be in use at a time. Input takes effect when
 * the message queue is pumped, which tap does itself after each half of the tap.
 */
#include "controls_test_device.h"

#include "base/device_profile.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <algorithm>

namespace controlstest {

namespace {

// Kept outside the class because the window procedure is a plain function with no device at hand.
std::vector<Notification> recorded;
std::vector<DRAWITEMSTRUCT> drawnItems;

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range test relies on the WM_CTLCOLOR messages having consecutive numbers, from the
    // message box to the static.
    if (message == WM_COMMAND || message == WM_DRAWITEM ||
        (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC))
        recorded.push_back(Notification{message, wParam, lParam});
    // Copied because the structure belongs to the sender and may be gone once the message returns.
    if (message == WM_DRAWITEM)
        drawnItems.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    // Recorded messages are passed on too, so a control still gets the default answer, such as a
    // brush for its colours.
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// The profile must be a known one, as the result of find is dereferenced unchecked.
ControlsDevice::ControlsDevice(const std::string& profile)
    : device_(std::make_unique<ce::Device>(*ce::DeviceProfile::find(profile), dir_.path()))
{
    recorded.clear();
    drawnItems.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = TEXT("ControlsTestParent");
    RegisterClassW(&wc);
    parent_ = CreateWindowExW(0, TEXT("ControlsTestParent"), TEXT("Parent"), WS_POPUP | WS_VISIBLE,
                              0, 26, 240, 268, nullptr, nullptr, nullptr, nullptr);
}

ControlsDevice::~ControlsDevice()
{
    recorded.clear();
    for (HFONT font : fonts_)
        DeleteObject(font);
}

int Drawn::count(COLORREF colour) const
{
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

// Gives the first and last column of the area with a pixel unlike the background, or {-1, -1} if
// there is none. Ink in columns 4, 5 and 9 gives {4, 9}.
std::pair<int, int> Drawn::inkColumns(COLORREF background, RECT area) const
{
    std::pair<int, int> columns{-1, -1};
    for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x) {
        for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y) {
            if (at(x, y) == background)
                continue;
            if (columns.first < 0)
                columns.first = x;
            columns.second = x;
            // One such pixel settles the column, so the rest of it is skipped.
            break;
        }
    }
    return columns;
}

Drawn ControlsDevice::drawn(HWND window)
{
    return drawnWindow(window);
}

Drawn drawnWindow(HWND window)
{
    // Carries out any pending paint first, so the pixels show the current state of the control.
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    Drawn result;
    result.width = client.right;
    result.height = client.bottom;
    HDC dc = GetDC(window);
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x)
            result.pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(window, dc);
    return result;
}

HFONT createTahoma(LONG height, LONG weight)
{
    LOGFONTW logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    std::u16string face = u"Tahoma";
    // copy writes no terminator; the zeroed structure supplies it.
    face.copy(reinterpret_cast<char16_t*>(logFont.lfFaceName), face.size());
    return CreateFontIndirectW(&logFont);
}

HFONT ControlsDevice::font(LONG height, LONG weight)
{
    // The device keeps the font and deletes it in its destructor, so callers must not delete it.
    fonts_.push_back(createTahoma(height, weight));
    return fonts_.back();
}

std::vector<Notification>& ControlsDevice::notifications()
{
    return recorded;
}

std::vector<std::pair<int, int>> ControlsDevice::commands() const
{
    // Turns each WM_COMMAND into the control's id and its notification code, in order of arrival.
    std::vector<std::pair<int, int>> result;
    for (const Notification& n : recorded) {
        if (n.message == WM_COMMAND)
            result.emplace_back(LOWORD(n.wParam), HIWORD(n.wParam));
    }
    return result;
}

HWND ControlsDevice::createChild(const char16_t* className, const char16_t* text, DWORD style,
                                 int id, RECT rect)
{
    // The rectangle holds corners, so {10, 10, 110, 110} makes a 100 x 100 child. For a child
    // window the menu argument carries the id.
    return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(className), reinterpret_cast<LPCWSTR>(text),
                           WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

std::vector<DRAWITEMSTRUCT>& ControlsDevice::drawItems()
{
    return drawnItems;
}

void ControlsDevice::pump()
{
    MSG message;
    // Runs until the queue is empty, which includes messages posted by the handlers on the way.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ControlsDevice::tap(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    device_->windows().input().stylusDown(client);
    // The control must have handled the press before the stylus is lifted.
    pump();
    device_->windows().input().stylusUp(client);
    pump();
}

std::u16string ControlsDevice::textOf(HWND window) const
{
    // Longer texts are cut to 511 characters plus the terminator.
    WCHAR buffer[512] = {};
    int length = GetWindowTextW(window, buffer, 512);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length));
}

} // namespace controlstest
