// Where the commands of one menu sit, so that MF_BYCOMMAND lookups need no walk through
// its items. Entries are slots, not positions: a slot is the position plus the number of
// items taken off the front (less those put in front), so taking the first item, as
// DeleteMenu(0) does, or adding one at either end leaves every other entry as it is. A change
// in the middle makes the index stale, and the next lookup rebuilds it once.
#pragma once

#include "menu_item.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace ce {

class MenuCommandIndex {
  public:
    using Items = std::deque<MenuItem>;

    // The item at `position` of `items` has just been put there.
    void inserted(const Items& items, int position);
    // `item` was at `position` of `items`, which no longer holds it.
    void taken(const Items& items, const MenuItem& item, int position);
    // The item at `position` had `id` and a submenu or none as `hadSubmenu` says.
    void changed(UINT id, bool hadSubmenu, const MenuItem& item, int position);

    // The first position of an item without a submenu whose id is `id`, or -1.
    int firstPlainItem(const Items& items, UINT id);
    // The positions of the items that open submenus, in order.
    int submenuItemCount(const Items& items);
    int submenuItemPosition(int index) const;

  private:
    using Slot = int64_t;
    void refresh(const Items& items);
    void remember(UINT id, bool submenu, Slot slot);
    void forget(UINT id, bool submenu, Slot slot);
    Slot slotOf(int position) const { return firstSlot_ + position; }

    bool stale_ = false;
    Slot firstSlot_ = 0;
    // The slots of the items without submenus by id; ids are rarely shared.
    std::unordered_multimap<UINT, Slot> plainItems_;
    std::deque<Slot> submenuItems_;
};

} // namespace ce
