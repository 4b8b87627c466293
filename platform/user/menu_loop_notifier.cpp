/*
 * Tells a popup menu's owner window what its menu loop is doing, using SendMessageW, so the owner
 * has handled each message before the loop goes on. begin stores the owner and the TPM_ flags that
 * the other calls rely on, so it must run before them; the remaining methods change nothing here.
 */
#include "menu_loop_notifier.h"

namespace ce {

namespace {

WPARAM handleParam(HMENU menu)
{
    return reinterpret_cast<WPARAM>(menu);
}

} // namespace

void MenuLoopNotifier::begin(HWND owner, UINT flags)
{
    owner_ = owner;
    flags_ = flags;
}

void MenuLoopNotifier::entering(HMENU menu) const
{
    if (!opening())
        return;
    // wParam TRUE: the loop is TrackPopupMenuEx's, not a menu bar's.
    SendMessageW(owner_, WM_ENTERMENULOOP, TRUE, 0);
    SendMessageW(owner_, WM_INITMENU, handleParam(menu), 0);
    // Position 0 stands for the top-level popup, and FALSE says it is not a window menu.
    SendMessageW(owner_, WM_INITMENUPOPUP, handleParam(menu), MAKELPARAM(0, FALSE));
}

void MenuLoopNotifier::popupOpening(HMENU submenu, int position) const
{
    if (opening())
        SendMessageW(owner_, WM_INITMENUPOPUP, handleParam(submenu), MAKELPARAM(position, FALSE));
}

void MenuLoopNotifier::selected(HMENU menu, int position, const MenuItem& item, SelectedBy by) const
{
    // A submenu item is named by its position, any other by its command.
    UINT named = item.hasSubmenu() ? static_cast<UINT>(position) : item.id;
    SendMessageW(owner_, WM_MENUSELECT, MAKEWPARAM(named, menuSelectFlags(item, by)),
                 reinterpret_cast<LPARAM>(menu));
}

LRESULT MenuLoopNotifier::unknownLetter(HMENU menu, char16_t letter) const
{
    // MF_POPUP tells the owner the letter was typed in a popup.
    return SendMessageW(owner_, WM_MENUCHAR, MAKEWPARAM(letter, MF_POPUP),
                        reinterpret_cast<LPARAM>(menu));
}

void MenuLoopNotifier::ended() const
{
    SendMessageW(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageW(owner_, WM_EXITMENULOOP, TRUE, 0);
}

} // namespace ce
