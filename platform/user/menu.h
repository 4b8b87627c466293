// A menu: an ordered list of items, some of which open submenus (by handle).
#pragma once

#include "menu_item.h"

#include <vector>

namespace ce {

class Menu {
  public:
    explicit Menu(bool popup) : popup_(popup) {}

    bool popup() const { return popup_; }
    int count() const { return static_cast<int>(items_.size()); }
    MenuItem* itemAt(int position);
    const MenuItem* itemAt(int position) const;
    const std::vector<MenuItem>& items() const { return items_; }

    // Inserts before `position`; a position past the end appends.
    void insert(int position, MenuItem item);
    // Takes the item out and returns it (the caller decides about its submenu).
    MenuItem take(int position);

  private:
    bool popup_;
    std::vector<MenuItem> items_;
};

} // namespace ce
