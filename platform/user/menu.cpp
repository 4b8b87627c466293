/*
 * Keeps the item list and its command index in step. The index is told after the deque has
 * changed, because it recognises the last place by the new size.
 */
#include "menu.h"

#include <utility>

namespace ce {

const MenuItem* Menu::itemAt(int position) const
{
    if (position < 0 || position >= count())
        return nullptr;
    return &items_[static_cast<size_t>(position)];
}

void Menu::insert(int position, MenuItem item)
{
    if (position < 0 || position > count())
        position = count();
    items_.insert(items_.begin() + position, std::move(item));
    commands_.inserted(items_, position);
}

MenuItem Menu::take(int position)
{
    // `at` throws for a bad position before anything is changed.
    MenuItem item = std::move(items_.at(static_cast<size_t>(position)));
    items_.erase(items_.begin() + position);
    commands_.taken(items_, item, position);
    return item;
}

} // namespace ce
