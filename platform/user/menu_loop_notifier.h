// What the owner of a popup menu is told of its loop, in Win32's order: WM_ENTERMENULOOP,
// WM_INITMENU and WM_INITMENUPOPUP as it opens, WM_INITMENUPOPUP for each submenu, a
// WM_MENUSELECT at each change of selection, WM_MENUCHAR for a letter no item has, and at
// the end WM_MENUSELECT with 0xFFFF and no menu, then WM_EXITMENULOOP. TPM_NONOTIFY keeps
// back the opening messages; the selection, WM_MENUCHAR and the end still arrive.
#pragma once

#include "menu_navigation.h"

#include "winuser.h"

namespace ce {

class MenuLoopNotifier {
  public:
    void begin(HWND owner, UINT flags);
    HWND owner() const { return owner_; }

    void entering(HMENU menu) const;
    void popupOpening(HMENU submenu, int position) const;
    // The item at `position` of `menu` is now the selected one.
    void selected(HMENU menu, int position, const MenuItem& item, SelectedBy by) const;
    // The owner's answer (MNC_ in the high word) to a letter no item of `menu` has.
    LRESULT unknownLetter(HMENU menu, char16_t letter) const;
    void ended() const;

  private:
    bool opening() const { return !(flags_ & TPM_NONOTIFY); }

    HWND owner_ = nullptr;
    UINT flags_ = 0;
};

} // namespace ce
