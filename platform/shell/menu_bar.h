// An application's menu bar ("menu_worker"): owned by the application's window, at the
// bottom of the screen, created by SHCreateMenuBar. Its buttons send WM_COMMAND to the owner.
#pragma once

#include "windows.h"

#include <string>
#include <vector>

namespace ce {

class Shell;

// Adds a button to a menu bar: wParam the command id, lParam the text (LPCWSTR). For images
// without a resource file, which cannot name a menu resource in SHCreateMenuBar.
constexpr UINT SHCMBM_ADDBUTTON = WM_USER + 0x1F0;

class MenuBar {
  public:
    MenuBar(Shell& shell, HWND owner);
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    static constexpr const WCHAR* kClassName = TEXT("menu_worker");

    // Registers the class once for every process (a global class of the shell).
    static bool registerClass(HINSTANCE shellInstance);

    // Creates the window on the calling thread; `menu` (may be null) gives the buttons.
    bool create(HINSTANCE shellInstance, bool hidden, HMENU menu);
    HWND hwnd() const { return hwnd_; }
    HWND owner() const { return owner_; }

    struct Button {
        std::u16string text;
        UINT id = 0;
        RECT rect = {};
    };
    const std::vector<Button>& buttons() const { return buttons_; }
    void addButton(UINT id, std::u16string text);

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void layout();
    void paint(HDC dc);
    void addButtonsFrom(HMENU menu);

    Shell& shell_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    std::vector<Button> buttons_;
    int pressed_ = -1;
};

} // namespace ce
