/*
 * Runs an application's button bar: buttons come from a menu or from messages, are laid out from
 * left to right, and a click posts WM_COMMAND to the owner. The window procedure finds its object
 * through Shell, by handle once the bar is added there and through creatingMenuBar while the
 * window is being created. layout sets the rectangles that painting and hit testing share, so it
 * must run after a change to the buttons. The object's life ends with its window, when
 * WM_NCDESTROY makes the shell drop it.
 */
#include "menu_bar.h"

#include "shell.h"
#include "shell_drawing.h"
#include "shell_window.h"

#include <algorithm>

namespace ce {

MenuBar::MenuBar(Shell& shell, HWND owner) : shell_(shell), owner_(owner) {}

MenuBar::~MenuBar()
{
    // Covers a bar whose window was never created; after WM_NCDESTROY the font is already gone and
    // font_ is null.
    if (font_)
        DeleteObject(font_);
}

bool MenuBar::registerClass(HINSTANCE shellInstance)
{
    return registerShellClass(shellInstance, kClassName, &MenuBar::windowProc, CS_GLOBALCLASS);
}

bool MenuBar::create(HINSTANCE shellInstance, bool hidden, HMENU menu)
{
    const ShellGeometry& g = shell_.geometry();
    // Font and buttons must be ready before the window is, because WM_CREATE arrives inside
    // CreateWindowExW and measures the buttons with this font.
    font_ = createShellFont(g.scaled(11), true);
    if (menu != nullptr)
        addButtonsFrom(menu);
    RECT r = g.menuBar();
    // The first messages come before the handle is known to the shell, so the bar is announced
    // here. It is withdrawn afterwards, or another unknown window of the class would be taken for
    // this one.
    shell_.setCreatingMenuBar(this);
    hwnd_ = CreateWindowExW(WS_EX_NOACTIVATE, kClassName, TEXT(""),
                            WS_POPUP | (hidden ? 0 : WS_VISIBLE), r.left, r.top, r.right - r.left,
                            r.bottom - r.top, owner_, nullptr, shellInstance, nullptr);
    shell_.setCreatingMenuBar(nullptr);
    return hwnd_ != nullptr;
}

void MenuBar::addButtonsFrom(HMENU menu)
{
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        WCHAR text[64] = {};
        // Filled afresh for each item because GetMenuItemInfoW overwrites cch with the length it
        // found. The buffer holds 63 characters and a terminator.
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_TYPE;
        info.dwTypeData = text;
        info.cch = 64;
        if (!GetMenuItemInfoW(menu, i, TRUE, &info) || (info.fType & MFT_SEPARATOR))
            continue;
        buttons_.push_back({std::u16string(reinterpret_cast<const char16_t*>(text)), info.wID, {}});
    }
}

void MenuBar::addButton(UINT id, std::u16string text)
{
    buttons_.push_back({std::move(text), id, {}});
    // Without a window nothing can be measured yet; WM_CREATE lays out the buttons added until
    // then.
    if (hwnd_ != nullptr) {
        layout();
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

void MenuBar::layout()
{
    const ShellGeometry& g = shell_.geometry();
    RECT client;
    GetClientRect(hwnd_, &client);
    // Each button is as wide as its text needs, at least a quarter of the QVGA bar.
    HDC dc = GetDC(hwnd_);
    // Measures with the font that paint uses, so labels fit. The old font is selected back before
    // the DC is released.
    HGDIOBJ oldFont = dc && font_ ? SelectObject(dc, font_) : nullptr;
    int x = 0;
    for (Button& button : buttons_) {
        // At a scale of one, a text 50 pixels wide gives 50 + 12 = 62, and one of 20 stays at 52.
        // A failed measurement also leaves this minimum.
        int width = g.scaled(52);
        SIZE extent = {};
        if (dc != nullptr &&
            GetTextExtentPoint32W(dc, reinterpret_cast<const WCHAR*>(button.text.c_str()),
                                  static_cast<int>(button.text.size()), &extent))
            width = std::max(width, static_cast<int>(extent.cx) + g.scaled(12));
        button.rect = {x, 0, x + width, client.bottom};
        x += width;
    }
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    if (dc != nullptr)
        ReleaseDC(hwnd_, dc);
}

LRESULT CALLBACK MenuBar::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Shell* shell = Shell::current();
    MenuBar* bar = nullptr;
    if (shell != nullptr) {
        bar = shell->menuBar(hwnd);
        if (bar == nullptr && shell->creatingMenuBar() != nullptr) {
            bar = shell->creatingMenuBar();
            // Stored here because layout, called for WM_CREATE, needs hwnd_ before CreateWindowExW
            // has returned it to create.
            bar->hwnd_ = hwnd;
        }
    }
    if (bar == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return bar->handle(hwnd, message, wParam, lParam);
}

LRESULT MenuBar::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: layout(); return 0;
    case SHCMBM_ADDBUTTON:
        if (lParam == 0)
            return FALSE;
        addButton(static_cast<UINT>(wParam),
                  std::u16string(reinterpret_cast<const char16_t*>(lParam)));
        return TRUE;
    case WM_SIZE: layout(); return 0;
    // Claims the background is erased, which avoids flicker; paint fills the whole client area
    // itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWindow(hwnd, [this](HDC dc, const RECT&) { paint(dc); });
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        POINT point = mousePosition(lParam);
        // Stays -1 when the point is on no button.
        int hit = -1;
        for (size_t i = 0; i < buttons_.size(); ++i) {
            if (PtInRect(&buttons_[i].rect, point))
                hit = static_cast<int>(i);
        }
        if (message == WM_LBUTTONDOWN) {
            pressed_ = hit;
        } else {
            // A click counts only when press and release hit the same button: down on button 1 and
            // up on button 2 posts nothing. The test for hit >= 0 matters since both values may be
            // -1. The command is posted, not sent, so this handler finishes before the owner acts
            // on it, even if the owner then destroys the bar.
            if (hit >= 0 && hit == pressed_)
                PostMessageW(owner_, WM_COMMAND, MAKEWPARAM(buttons_[hit].id, 0),
                             reinterpret_cast<LPARAM>(hwnd));
            pressed_ = -1;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_NCDESTROY: {
        // Default handling runs first and its result is kept in a local, because no member may be
        // touched after removeMenuBar. Clearing font_ keeps the destructor from deleting the font
        // a second time.
        LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        if (font_)
            DeleteObject(font_);
        font_ = nullptr;
        shell_.removeMenuBar(hwnd); // deletes this object
        return result;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void MenuBar::paint(HDC dc)
{
    RECT client;
    GetClientRect(hwnd_, &client);
    fillSolid(dc, client, kBarFace);
    RECT edge = {0, 0, client.right, 1};
    fillSolid(dc, edge, kBarEdge);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& button = buttons_[i];
        // The pressed button swaps its colours; the other buttons keep the bar face filled above.
        bool pressed = static_cast<int>(i) == pressed_;
        if (pressed)
            fillSolid(dc, button.rect, kKeyEdge);
        drawLabel(dc, reinterpret_cast<const WCHAR*>(button.text.c_str()), button.rect,
                  pressed ? kKeyFace : kBarText, font_, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The divider is the button's last pixel column, drawn after the fill so that it also
        // shows on a pressed button.
        RECT divider = {button.rect.right - 1, client.top + 4, button.rect.right,
                        client.bottom - 4};
        fillSolid(dc, divider, kBarEdge);
    }
}

} // namespace ce
