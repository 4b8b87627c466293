#include "menu_command_index.h"

#include <algorithm>

namespace ce {

namespace {

template <typename Slots, typename Slot> void insertSorted(Slots& slots, Slot slot)
{
    slots.insert(std::upper_bound(slots.begin(), slots.end(), slot), slot);
}

// False when `slot` is not in `slots`.
template <typename Slots, typename Slot> bool eraseSorted(Slots& slots, Slot slot)
{
    auto at = std::lower_bound(slots.begin(), slots.end(), slot);
    if (at == slots.end() || *at != slot)
        return false;
    slots.erase(at);
    return true;
}

} // namespace

void MenuCommandIndex::inserted(const Items& items, int position)
{
    if (stale_)
        return;
    int count = static_cast<int>(items.size());
    const MenuItem& item = items[static_cast<size_t>(position)];
    if (position == count - 1) {
        remember(item.id, item.hasSubmenu(), slotOf(position));
    } else if (position == 0) {
        --firstSlot_;
        remember(item.id, item.hasSubmenu(), firstSlot_);
    } else {
        stale_ = true;
    }
}

void MenuCommandIndex::taken(const Items& items, const MenuItem& item, int position)
{
    if (items.empty()) {
        // Nothing left to index: start afresh.
        stale_ = false;
        firstSlot_ = 0;
        plainItems_.clear();
        submenuItems_.clear();
        return;
    }
    if (stale_)
        return;
    if (position == 0) {
        forget(item.id, item.hasSubmenu(), firstSlot_);
        ++firstSlot_;
    } else if (position == static_cast<int>(items.size())) {
        forget(item.id, item.hasSubmenu(), slotOf(position));
    } else {
        stale_ = true;
    }
}

void MenuCommandIndex::changed(UINT id, bool hadSubmenu, const MenuItem& item, int position)
{
    if (stale_ || (id == item.id && hadSubmenu == item.hasSubmenu()))
        return;
    forget(id, hadSubmenu, slotOf(position));
    remember(item.id, item.hasSubmenu(), slotOf(position));
}

void MenuCommandIndex::remember(UINT id, bool submenu, Slot slot)
{
    if (submenu)
        insertSorted(submenuItems_, slot);
    else
        insertSorted(plainItems_[id], slot);
}

void MenuCommandIndex::forget(UINT id, bool submenu, Slot slot)
{
    bool found = false;
    if (submenu) {
        found = eraseSorted(submenuItems_, slot);
    } else if (auto entry = plainItems_.find(id); entry != plainItems_.end()) {
        found = eraseSorted(entry->second, slot);
        if (entry->second.empty())
            plainItems_.erase(entry);
    }
    // An entry that is not where it should be: trust the items, not the index.
    if (!found)
        stale_ = true;
}

void MenuCommandIndex::refresh(const Items& items)
{
    if (!stale_)
        return;
    stale_ = false;
    firstSlot_ = 0;
    plainItems_.clear();
    submenuItems_.clear();
    for (size_t position = 0; position < items.size(); ++position)
        remember(items[position].id, items[position].hasSubmenu(), static_cast<Slot>(position));
}

int MenuCommandIndex::firstPlainItem(const Items& items, UINT id)
{
    refresh(items);
    auto entry = plainItems_.find(id);
    if (entry == plainItems_.end() || entry->second.empty())
        return -1;
    return static_cast<int>(entry->second.front() - firstSlot_);
}

int MenuCommandIndex::submenuItemCount(const Items& items)
{
    refresh(items);
    return static_cast<int>(submenuItems_.size());
}

int MenuCommandIndex::submenuItemPosition(int index) const
{
    return static_cast<int>(submenuItems_[static_cast<size_t>(index)] - firstSlot_);
}

} // namespace ce
