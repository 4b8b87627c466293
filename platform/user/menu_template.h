// The binary RT_MENU resource: the standard format (a 4-byte header, then items with
// MF_POPUP / MF_END flags and UTF-16 texts) and the extended one (version 1).
#pragma once

#include "winuser.h"

#include <optional>
#include <string>
#include <vector>

namespace ce {

class MenuTable;

struct MenuTemplateItem {
    std::u16string text;
    UINT id = 0;
    UINT type = MFT_STRING; // MFT_SEPARATOR, MF_MENUBREAK, MF_MENUBARBREAK, MF_OWNERDRAW
    UINT state = 0;         // MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool popup = false;
    std::vector<MenuTemplateItem> children;
};

class MenuTemplate {
  public:
    // Parses a resource; nullopt with a readable `error` when it is damaged.
    static std::optional<MenuTemplate> parse(const void* data, size_t size, std::string& error);

    const std::vector<MenuTemplateItem>& items() const { return items_; }

    // Builds the menu (a menu bar whose popups are popup menus) in `table`.
    HMENU build(MenuTable& table) const;

  private:
    std::vector<MenuTemplateItem> items_;
};

} // namespace ce
