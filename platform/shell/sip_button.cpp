/*
 * Shows a small topmost button that toggles the SIP on a tap and draws itself inverted while the
 * SIP is up. It keeps no on/off state: each paint asks the shell whether the SIP is visible, so
 * update() must follow a change for the picture to match. Messages reach the object through the
 * current shell, and fall to DefWindowProcW while the shell has no button object.
 */
#include "sip_button.h"

#include "shell.h"
#include "shell_drawing.h"
#include "shell_window.h"

namespace ce {

SipButton::SipButton(Shell& shell) : shell_(shell) {}

bool SipButton::create(HINSTANCE instance)
{
    if (shell_.faults().windowSuppressed(reinterpret_cast<const char16_t*>(kClassName)))
        return false;
    if (!registerShellClass(instance, kClassName, &SipButton::windowProc))
        return false;
    RECT r = shell_.geometry().sipButton();
    // WS_EX_NOACTIVATE keeps a tap from activating the button and so taking the focus from the
    // program being typed into.
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, kClassName,
                            WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    return hwnd_ != nullptr;
}

void SipButton::update()
{
    if (hwnd_ == nullptr || !IsWindow(hwnd_))
        return;
    repaintNow(hwnd_, false);
}

LRESULT CALLBACK SipButton::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Shell* shell = Shell::current();
    SipButton* button = shell ? shell->sipButtonWindow() : nullptr;
    if (button == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return button->handle(hwnd, message, wParam, lParam);
}

LRESULT SipButton::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Claims the erase as done, since paint() fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWindow(hwnd, [this](HDC dc, const RECT&) { paint(dc); });
    case WM_LBUTTONUP: shell_.toggleSip(); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void SipButton::paint(HDC dc)
{
    const ShellGeometry& g = shell_.geometry();
    RECT client;
    GetClientRect(hwnd_, &client);
    bool down = shell_.sipVisible();
    fillSolid(dc, client, down ? kKeyEdge : kBarFace);
    RECT edge = {0, 0, client.right, 1};
    fillSolid(dc, edge, kBarEdge);

    // A small keyboard: a frame with three rows of keys.
    RECT board = {g.scaled(8), g.scaled(7), client.right - g.scaled(8),
                  client.bottom - g.scaled(6)};
    COLORREF ink = down ? kKeyFace : kBarText;
    frameSolid(dc, board, ink);
    int keyWidth = g.scaled(3);
    for (int row = 0; row < 3; ++row) {
        int y = board.top + g.scaled(2) + row * g.scaled(4);
        // At scale 1 the client is 36 by 26 and the board spans x 8 to 28, so keys start at 10,
        // 14, 18 and 22; one at 26 would cross the right margin.
        for (int x = board.left + g.scaled(2); x + keyWidth <= board.right - g.scaled(2);
             x += keyWidth + g.scaled(1)) {
            RECT key = {x, y, x + keyWidth, y + g.scaled(2)};
            fillSolid(dc, key, ink);
        }
    }
}

} // namespace ce
