// One entry of a menu: a text command, a separator or a submenu.
#pragma once

#include "winuser.h"

#include <string>

namespace ce {

struct MenuItem {
    std::u16string text;
    UINT id = 0;
    // MFT_* bits (MFT_SEPARATOR, MF_MENUBREAK, MF_OWNERDRAW, ...).
    UINT type = MFT_STRING;
    // MFS_* bits (MF_GRAYED, MF_DISABLED, MF_CHECKED).
    UINT state = 0;
    HMENU submenu = nullptr;
    ULONG_PTR data = 0;

    bool separator() const { return (type & MFT_SEPARATOR) != 0; }
    // Windows CE does not tell grayed from disabled: either bit makes the item inert.
    bool grayed() const { return (state & (MF_GRAYED | MF_DISABLED)) != 0; }
    bool checked() const { return (state & MF_CHECKED) != 0; }
    bool hasSubmenu() const { return submenu != nullptr; }
    // What a popup menu shows: the text without its '&' mnemonic marks and accelerator.
    std::u16string displayText() const;
};

} // namespace ce
