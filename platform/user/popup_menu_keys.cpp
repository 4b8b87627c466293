// The keys in an open popup menu, as on Win32: Down and Up move the selection through the
// items of the innermost level, Right and Enter open a submenu at its first item, Left and
// Escape close it again, Escape on the outermost level and Enter on a grayed item or on no
// item end the menu without a command; a mnemonic letter takes its item.
#include "popup_menu.h"

#include "menu.h"

namespace ce {

void PopupMenuStack::onKey(const MSG& message)
{
    if (levels_.empty() || stylusDown_)
        return;
    if (message.message == WM_KEYDOWN) {
        // The letter of a key arrives as WM_CHAR, ahead of what else is waiting.
        TranslateMessage(&message);
        onKeyDown(static_cast<UINT>(message.wParam));
    } else if (message.message == WM_CHAR) {
        onLetter(static_cast<char16_t>(message.wParam));
    }
}

void PopupMenuStack::onKeyDown(UINT vk)
{
    size_t level = levels_.size() - 1;
    const Menu* menu = menuOf(level);
    if (!menu)
        return;
    int selected = levels_[level].highlighted;
    switch (vk) {
    case VK_DOWN:
    case VK_UP:
        select(level,
               nextMenuItem(*menu, selected, vk == VK_DOWN ? MenuStep::Forward : MenuStep::Back),
               SelectedBy::Keys);
        return;
    case VK_RIGHT:
        if (selected >= 0)
            openSubmenu(level, selected, SelectedBy::Keys);
        return;
    case VK_LEFT:
    case VK_ESCAPE:
        if (level > 0)
            closeLevelsAbove(level);
        else if (vk == VK_ESCAPE)
            cancel();
        return;
    case VK_RETURN: activate(level, selected, SelectedBy::Keys); return;
    }
}

void PopupMenuStack::onLetter(char16_t letter)
{
    if (letter < u' ')
        return; // Enter, Escape and the like act as keys
    size_t level = levels_.size() - 1;
    HMENU handle = levels_[level].menu;
    const Menu* menu = menuOf(level);
    if (!menu)
        return;
    std::vector<int> items = itemsWithMnemonic(*menu, letter);
    if (items.size() == 1) {
        select(level, items.front(), SelectedBy::Keys);
        activate(level, items.front(), SelectedBy::Keys);
        return;
    }
    if (!items.empty()) {
        // Several items share the letter: it moves to the next of them and takes none.
        int selected = levels_[level].highlighted;
        int next = items.front();
        for (int item : items) {
            if (item > selected) {
                next = item;
                break;
            }
        }
        select(level, next, SelectedBy::Keys);
        return;
    }
    LRESULT answer = notifier_.unknownLetter(handle, letter);
    if (levels_.size() != level + 1 || done_)
        return; // the owner closed levels meanwhile
    int item = LOWORD(answer);
    switch (HIWORD(answer)) {
    case MNC_CLOSE: cancel(); return;
    case MNC_EXECUTE:
        select(level, item, SelectedBy::Keys);
        activate(level, item, SelectedBy::Keys);
        return;
    case MNC_SELECT: select(level, item, SelectedBy::Keys); return;
    default: MessageBeep(MB_OK); return;
    }
}

} // namespace ce
