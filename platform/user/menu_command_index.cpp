/*
 * Finds a command's position and the positions of submenu items from two containers of slots. Menu
 * reports each change after making it; a change at either end is patched in, and others may only
 * set `stale_`. The lookups that receive the items rebuild a stale index first.
 * `submenuItemPosition` does not, so it must follow `submenuItemCount` with no change of the menu
 * in between.
 */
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
    // The new item is already counted, so the last position is count - 1. The first item of an
    // empty menu also comes this way.
    if (position == count - 1) {
        remember(item.id, item.hasSubmenu(), slotOf(position));
    } else if (position == 0) {
        // If the front was slot 0 it is now -1, and the item in slot 0 is found at 0 - (-1) =
        // position 1 without being touched.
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
    // With slots 0, 1 and 2, taking the first makes `firstSlot_` 1, so slot 2 now means position
    // 1. The entry must be forgotten before the front moves on.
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
    // Edits of text, state or type alone leave the index valid.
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
        plainItems_.emplace(id, slot);
}

void MenuCommandIndex::forget(UINT id, bool submenu, Slot slot)
{
    bool found = false;
    if (submenu) {
        found = eraseSorted(submenuItems_, slot);
    } else {
        // Items may share an id, so the slot decides which entry goes.
        auto [entry, end] = plainItems_.equal_range(id);
        while (entry != end && entry->second != slot)
            ++entry;
        if (entry != end) {
            plainItems_.erase(entry);
            found = true;
        }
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
    auto [entry, end] = plainItems_.equal_range(id);
    if (entry == end)
        return -1;
    Slot first = entry->second;
    // Entries with the same id come in no useful order, so the smallest slot is sought: slots 3
    // and 1 with the front at 1 give position 0.
    for (++entry; entry != end; ++entry)
        first = std::min(first, entry->second);
    return static_cast<int>(first - firstSlot_);
}

int MenuCommandIndex::submenuItemCount(const Items& items)
{
    refresh(items);
    return static_cast<int>(submenuItems_.size());
}

int MenuCommandIndex::submenuItemPosition(int index) const
{
    // `index` is not checked and must be from 0 to the count less one.
    return static_cast<int>(submenuItems_[static_cast<size_t>(index)] - firstSlot_);
}

} // namespace ce
