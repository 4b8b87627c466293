// The handle table of menus: HMENU values are small numbers that map to Menu objects and
// are never reused, so a stale handle is answered with "no such menu".
#pragma once

#include "base/handle_table.h"
#include "menu.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace ce {

class MenuTable {
  public:
    struct Location {
        HMENU menu = nullptr;
        int position = 0;
    };

    HMENU create(bool popup);
    Menu* find(HMENU menu) const;
    bool contains(HMENU menu) const { return find(menu) != nullptr; }
    // Destroys the menu and every submenu reachable from it. False for a stale handle.
    bool destroy(HMENU menu);
    size_t size() const { return menus_.size(); }

    // The item with command `id` in `menu` or, depth first, in its submenus. As on Win32 a
    // submenu item whose own id matches counts only when no deeper item does.
    std::optional<Location> findCommand(HMENU menu, UINT id) const;
    // The item named by MF_BYPOSITION / MF_BYCOMMAND addressing.
    std::optional<Location> locate(HMENU menu, UINT item, bool byPosition) const;
    const MenuItem* itemAt(const Location& location) const;
    // Applies `change` to the item at `location`; false when there is none.
    template <typename Change> bool change(const Location& location, Change change)
    {
        Menu* menu = find(location.menu);
        return menu && menu->change(location.position, change);
    }

  private:
    std::optional<Location> findCommand(HMENU menu, UINT id, int depth) const;
    void destroy(HMENU menu, int depth);

    HandleTable<std::unique_ptr<Menu>> menus_{0x5001};
};

} // namespace ce
