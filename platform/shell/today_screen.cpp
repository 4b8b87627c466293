/*
 * Builds and runs the home page as nested windows: a desktop popup, a host filling it, and inside
 * the host a view that draws the page, plus an empty face window on some profiles. Sizes travel
 * downwards: a work area change resizes the desktop, whose WM_SIZE resizes the host, whose WM_SIZE
 * resizes the view and face. Refresh requests travel to one place, refreshView(), from a message
 * to the view or from a message or timer at the host. Parents must be created before children, and
 * any child may be missing, so the code between them accepts null handles.
 */
#include "today_screen.h"

#include "aygshell.h"
#include "menu_bar.h"
#include "shell.h"
#include "shell_drawing.h"
#include "shell_window.h"

namespace ce {

namespace {

// The static window procedures have no object of their own and find it here. Null, when there is
// no shell or no screen yet, sends their messages to DefWindowProcW.
TodayScreen* today()
{
    Shell* shell = Shell::current();
    return shell ? shell->todayScreen() : nullptr;
}

// The lines of the Today page below the date band.
constexpr const WCHAR* kTodayLines[] = {
    TEXT("Owner: Pocket PC User"),
    TEXT("No upcoming appointments"),
    TEXT("No unread messages"),
    TEXT("No active tasks"),
};

// Has the signature paintWindow() calls back with. The desktop and host use it so that they show
// the page colour wherever no child covers them.
void paintBackground(HDC dc, const RECT& area)
{
    fillSolid(dc, area, kTodayBackground);
}

} // namespace

TodayScreen::TodayScreen(Shell& shell) : shell_(shell) {}

TodayScreen::~TodayScreen()
{
    if (headingFont_)
        DeleteObject(headingFont_);
    if (textFont_)
        DeleteObject(textFont_);
}

// Returns null for a null parent as well as for a suppressed class, so a missing window takes its
// descendants with it and the caller needs no checks.
HWND TodayScreen::createChild(HINSTANCE instance, const WCHAR* className, HWND parent)
{
    if (parent == nullptr ||
        shell_.faults().windowSuppressed(reinterpret_cast<const char16_t*>(className)))
        return nullptr;
    // The child starts at the full size of its parent; later size changes go through fillParent().
    RECT client;
    GetClientRect(parent, &client);
    return CreateWindowExW(0, className, TEXT(""), WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                           client.bottom, parent, nullptr, instance, nullptr);
}

bool TodayScreen::create(HINSTANCE instance)
{
    // Checked before anything is registered or allocated, so a suppressed desktop leaves nothing
    // behind.
    if (shell_.faults().windowSuppressed(reinterpret_cast<const char16_t*>(kDesktopClass)))
        return false;
    // All four classes are needed even if a profile has no face window; the first failure stops
    // the rest.
    if (!registerShellClass(instance, kDesktopClass, &TodayScreen::desktopProc) ||
        !registerShellClass(instance, kHostClass, &TodayScreen::hostProc) ||
        !registerShellClass(instance, kViewClass, &TodayScreen::viewProc) ||
        !registerShellClass(instance, kFaceClass, &TodayScreen::faceProc))
        return false;
    const ShellGeometry& g = shell_.geometry();
    headingFont_ = createShellFont(g.scaled(12), true);
    textFont_ = createShellFont(g.scaled(11), false);

    RECT r = g.today();
    // Created without WS_VISIBLE, so that it appears with its children in place at the ShowWindow
    // below.
    desktop_ =
        CreateWindowExW(0, kDesktopClass, TEXT("Desktop"), WS_POPUP, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (desktop_ == nullptr)
        return false;
    // Only the desktop is essential. If the host is suppressed, host_ is null, the view and face
    // are then null too, and create() still succeeds with a plain background.
    host_ = createChild(instance, kHostClass, desktop_);
    view_ = createChild(instance, kViewClass, host_);
    if (shell_.profile().todayFace)
        face_ = createChild(instance, kFaceClass, host_);
    // The view is the host's first child, above the face.
    if (view_ != nullptr)
        SetWindowPos(view_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(desktop_, SW_SHOW);
    // Must follow the creation of the desktop, whose handle becomes the bar's parent. A failure
    // here leaves menuBar_ null and does not fail create().
    createMenuBar(instance);
    return true;
}

void TodayScreen::createMenuBar(HINSTANCE instance)
{
    SHMENUBARINFO info = {};
    info.cbSize = sizeof(info);
    info.hwndParent = desktop_;
    // Asks for a bar without a menu resource; the two buttons are added by message afterwards.
    info.dwFlags = SHCMBF_EMPTYBAR;
    info.hInstRes = instance;
    if (!SHCreateMenuBar(&info))
        return;
    menuBar_ = info.hwndMB;
    // wParam is the command id that comes back in WM_COMMAND to the desktop, and lParam is the
    // label.
    SendMessageW(menuBar_, SHCMBM_ADDBUTTON, kCalendarCommand,
                 reinterpret_cast<LPARAM>(TEXT("Calendar")));
    SendMessageW(menuBar_, SHCMBM_ADDBUTTON, kInboxCommand,
                 reinterpret_cast<LPARAM>(TEXT("Inbox")));
}

void TodayScreen::startApplication(const WCHAR* image)
{
    PROCESS_INFORMATION info = {};
    CreateProcessW(image, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info);
}

void TodayScreen::fillParent(HWND child, HWND parent)
{
    // Either window may have been suppressed, or not be created yet when its parent gets its first
    // WM_SIZE.
    if (child == nullptr || parent == nullptr)
        return;
    RECT client;
    GetClientRect(parent, &client);
    // SWP_NOMOVE keeps the child at its origin, and SWP_NOZORDER keeps the view above the face
    // when both are resized.
    SetWindowPos(child, nullptr, 0, 0, client.right, client.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void TodayScreen::refreshView()
{
    // Counted before the check, so a request is recorded even when there is no view to repaint.
    shell_.countTodayRefresh();
    if (view_ == nullptr)
        return;
    repaintNow(view_, true);
}

LRESULT CALLBACK TodayScreen::desktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TodayScreen* screen = today();
    return screen ? screen->handleDesktop(hwnd, message, wParam, lParam)
                  : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK TodayScreen::hostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TodayScreen* screen = today();
    return screen ? screen->handleHost(hwnd, message, wParam, lParam)
                  : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK TodayScreen::viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TodayScreen* screen = today();
    return screen ? screen->handleView(hwnd, message, wParam, lParam)
                  : DefWindowProcW(hwnd, message, wParam, lParam);
}

// The face window draws nothing and needs no TodayScreen object, so it works without the lookup
// the other procedures make.
LRESULT CALLBACK TodayScreen::faceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // The empty paint validates the window. Without BeginPaint and EndPaint the update region
        // would stay and WM_PAINT would keep coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT TodayScreen::handleDesktop(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The height leaves out the menu bar. For a work area from 26 to 320 and a bar height of 26 it
    // is 320 - 26 - 26 = 268. If the work area cannot be read, the window keeps its place.
    case WM_SETTINGCHANGE:
        // Like every shell window, the Today screen follows the work area.
        if (wParam == SPI_SETSIPINFO || wParam == SPI_SETWORKAREA) {
            RECT work;
            if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
                SetWindowPos(hwnd, nullptr, work.left, work.top, work.right - work.left,
                             work.bottom - work.top - shell_.geometry().barHeight(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        return 0;
    // The second step of the size chain: the host is resized here, and its own WM_SIZE passes the
    // size on.
    case WM_SIZE: fillParent(host_, hwnd); return 0;
    // Reports the background as erased. WM_PAINT fills the area itself, so a separate erase would
    // only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWindow(hwnd, paintBackground);
    // Arrives here because createMenuBar() named the desktop as the bar's parent. Ids other than
    // the two buttons are ignored.
    case WM_COMMAND:
        if (LOWORD(wParam) == kCalendarCommand)
            startApplication(TEXT("calendar.exe"));
        else if (LOWORD(wParam) == kInboxCommand)
            startApplication(TEXT("inbox.exe"));
        return 0;
    case WM_CLOSE:
        // The Today screen cannot be closed.
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT TodayScreen::handleHost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kHostRefresh:
        // Both parameters must match. The same message with other values is consumed without a
        // repaint or a count.
        if (wParam == kHostRefreshWParam && lParam == kHostRefreshLParam)
            refreshView();
        return 0;
    case WM_TIMER:
        // Timers with other ids are consumed without a refresh.
        if (wParam == kHostRefreshTimer)
            refreshView();
        return 0;
    case WM_SIZE:
        fillParent(view_, hwnd);
        fillParent(face_, hwnd);
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWindow(hwnd, paintBackground);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT TodayScreen::handleView(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Unlike the host's message, this one needs no particular parameters.
    case kViewRefresh: refreshView(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWindow(hwnd, [this](HDC dc, const RECT&) { paintView(dc); });
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void TodayScreen::paintView(HDC dc)
{
    const ShellGeometry& g = shell_.geometry();
    RECT client;
    GetClientRect(view_, &client);
    // The whole client area is filled first because WM_ERASEBKGND draws nothing.
    fillSolid(dc, client, kTodayBackground);

    // The date band.
    RECT band = {0, 0, client.right, g.scaled(22)};
    fillSolid(dc, band, kTodayBand);
    RECT dateText = band;
    dateText.left += g.scaled(6);
    drawLabel(dc, TEXT("Monday, January 5, 2004"), dateText, kTodayText, headingFont_,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    int lineHeight = g.scaled(24);
    // Rows follow each other without gaps below the band. If scaled() returned its argument, the
    // band would end at 22, y would start at 26, and the four rows would begin at 26, 50, 74 and
    // 98.
    int y = band.bottom + g.scaled(4);
    for (const WCHAR* line : kTodayLines) {
        RECT row = {g.scaled(8), y, client.right - g.scaled(4), y + lineHeight};
        drawLabel(dc, line, row, kTodayText, textFont_, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        // The separator is the last pixel line inside the row, so it does not add to the row
        // height: a row from 26 to 50 has it at 49. It is drawn after the text and so lies on top.
        RECT rule = {g.scaled(4), row.bottom - 1, client.right - g.scaled(4), row.bottom};
        fillSolid(dc, rule, kTodayBand);
        y += lineHeight;
    }
}

} // namespace ce
