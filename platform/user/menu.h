// A menu: an ordered list of items, some of which open submenus (by handle).
#pragma once

#include "menu_command_index.h"
#include "menu_item.h"

#include <deque>

namespace ce {

class Menu {
  public:
    explicit Menu(bool popup) : popup_(popup) {}

    bool popup() const { return popup_; }
    int count() const { return static_cast<int>(items_.size()); }
    const MenuItem* itemAt(int position) const;
    const std::deque<MenuItem>& items() const { return items_; }

    // Inserts before `position`; a position past the end appends.
    void insert(int position, MenuItem item);
    // Takes the item out and returns it (the caller decides about its submenu).
    MenuItem take(int position);
    // Applies `change` to the item at `position`; false when there is none.
    template <typename Change> bool change(int position, Change change)
    {
        if (position < 0 || position >= count())
            return false;
        MenuItem& item = items_[static_cast<size_t>(position)];
        UINT id = item.id;
        bool hadSubmenu = item.hasSubmenu();
        change(item);
        commands_.changed(id, hadSubmenu, item, position);
        return true;
    }

    // The first item without a submenu whose id is `id`, or -1.
    int firstPlainItem(UINT id) const { return commands_.firstPlainItem(items_, id); }
    // The positions of the items that open submenus, in order.
    int submenuItemCount() const { return commands_.submenuItemCount(items_); }
    int submenuItemPosition(int index) const { return commands_.submenuItemPosition(index); }

  private:
    bool popup_;
    // A deque, so that taking the first item moves no other.
    std::deque<MenuItem> items_;
    // Kept up to date by every change above; rebuilt when a lookup finds it stale.
    mutable MenuCommandIndex commands_;
};

} // namespace ce
