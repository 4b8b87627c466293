#include "list_items.h"

#include "base/text.h"

#include <algorithm>

namespace ce {

int ListItems::add(std::u16string_view text)
{
    auto at = items_.end();
    if (sorted_) {
        at = std::upper_bound(items_.begin(), items_.end(), text,
                              [](std::u16string_view value, const Item& item) {
                                  return compareIgnoreCase(value, item.text) < 0;
                              });
    }
    auto inserted = items_.insert(at, Item{std::u16string(text), 0});
    return static_cast<int>(inserted - items_.begin());
}

int ListItems::insert(int index, std::u16string_view text)
{
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        return -1;
    items_.insert(items_.begin() + index, Item{std::u16string(text), 0});
    return index;
}

bool ListItems::remove(int index)
{
    if (!valid(index))
        return false;
    items_.erase(items_.begin() + index);
    return true;
}

void ListItems::setText(int index, std::u16string_view text)
{
    items_.at(static_cast<size_t>(index)).text = text;
}

template <typename Match> int ListItems::search(int after, Match match) const
{
    int total = count();
    if (total == 0)
        return -1;
    int start = (after < 0 || after >= total) ? 0 : after + 1;
    for (int step = 0; step < total; ++step) {
        int index = (start + step) % total;
        if (match(items_[static_cast<size_t>(index)].text))
            return index;
    }
    return -1;
}

int ListItems::findExact(int after, std::u16string_view text) const
{
    return search(after, [&](const std::u16string& item) { return equalsIgnoreCase(item, text); });
}

int ListItems::findPrefix(int after, std::u16string_view prefix) const
{
    return search(after, [&](const std::u16string& item) {
        return item.size() >= prefix.size() &&
               equalsIgnoreCase(std::u16string_view(item).substr(0, prefix.size()), prefix);
    });
}

} // namespace ce
