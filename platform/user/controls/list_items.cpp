/*
 * Stores the items of a list in slots and their visible order as a separate list of slot numbers,
 * so each position is translated through order_ before an item is reached. Both find methods go
 * through search(), which uses a binary search while a sorted list is still in order and a
 * wrapping scan otherwise. Inserting at a given index or changing a text calls checkOrderAt(),
 * which can turn the binary search off; only clear() turns it on again.
 */
#include "list_items.h"

#include "base/text.h"

#include <algorithm>

namespace ce {

const ListItems::Item& ListItems::itemAt(int index) const
{
    // at() checks the bounds: a negative index becomes a huge size_t and throws, as one past the
    // end does.
    return slots_[order_.at(static_cast<size_t>(index))];
}

ListItems::Item& ListItems::itemAt(int index)
{
    return slots_[order_.at(static_cast<size_t>(index))];
}

int ListItems::storeItem(std::u16string_view text)
{
    // A freed slot is reused before slots_ grows, so slots_ is never longer than the largest
    // number of items held at once.
    if (freeSlots_.empty()) {
        slots_.push_back(Item{std::u16string(text), 0});
        return static_cast<int>(slots_.size() - 1);
    }
    uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[slot] = Item{std::u16string(text), 0};
    return static_cast<int>(slot);
}

int ListItems::add(std::u16string_view text)
{
    auto at = order_.end();
    if (sorted_) {
        // upper_bound lands behind equal texts: adding "b" to "a", "B", "c" gives index 2.
        at = std::upper_bound(order_.begin(), order_.end(), text,
                              [this](std::u16string_view value, uint32_t slot) {
                                  return compareIgnoreCase(value, slots_[slot].text) < 0;
                              });
    }
    auto index = at - order_.begin();
    order_.insert(order_.begin() + index, static_cast<uint32_t>(storeItem(text)));
    return static_cast<int>(index);
}

int ListItems::insert(int index, std::u16string_view text)
{
    if (index == -1)
        index = count();
    // An index equal to count() is allowed and appends; anything larger is refused before a slot
    // is taken.
    if (index < 0 || index > count())
        return -1;
    order_.insert(order_.begin() + index, static_cast<uint32_t>(storeItem(text)));
    checkOrderAt(index);
    return index;
}

bool ListItems::remove(int index)
{
    if (!valid(index))
        return false;
    uint32_t slot = order_[static_cast<size_t>(index)];
    // Emptying the slot drops its text now rather than at its next use. Taking an item out cannot
    // disorder the rest, so inOrder_ stays as it is.
    slots_[slot] = Item{};
    freeSlots_.push_back(slot);
    order_.erase(order_.begin() + index);
    return true;
}

void ListItems::clear()
{
    slots_.clear();
    order_.clear();
    freeSlots_.clear();
    inOrder_ = true;
}

void ListItems::setText(int index, std::u16string_view text)
{
    itemAt(index).text = text;
    // The item keeps its position even in a sorted list; only the search method may change.
    checkOrderAt(index);
}

bool ListItems::inOrderAt(int index) const
{
    // Comparing the two neighbours is enough because the rest was in order before this change;
    // equal texts count as in order.
    const std::u16string& here = text(index);
    if (index > 0 && compareIgnoreCase(text(index - 1), here) > 0)
        return false;
    return index + 1 >= count() || compareIgnoreCase(here, text(index + 1)) <= 0;
}

void ListItems::checkOrderAt(int index)
{
    if (sorted_ && inOrder_ && !inOrderAt(index))
        inOrder_ = false;
}

int ListItems::startAfter(int after) const
{
    // For the last item this returns count(), which scan() wraps to 0 and searchInOrder() must
    // test before reading a text.
    return (after < 0 || after >= count()) ? 0 : after + 1;
}

template <typename Match> int ListItems::scan(int after, Match match) const
{
    int total = count();
    int start = startAfter(after);
    // The item at `after` itself is tried last, and an empty list never reaches the modulo by
    // zero.
    for (int step = 0; step < total; ++step) {
        int index = (start + step) % total;
        if (match(text(index)))
            return index;
    }
    return -1;
}

// In a list in order, the texts that match follow one another from the first text not below
// `key`, so the wrapping scan's answer is the start when it lies among them and else the
// first of them.
template <typename Match>
int ListItems::searchInOrder(int after, std::u16string_view key, Match match) const
{
    auto first = std::lower_bound(order_.begin(), order_.end(), key,
                                  [this](uint32_t slot, std::u16string_view value) {
                                      return compareIgnoreCase(slots_[slot].text, value) < 0;
                                  });
    if (first == order_.end() || !match(slots_[*first].text))
        return -1;
    int firstMatch = static_cast<int>(first - order_.begin());
    int start = startAfter(after);
    if (start <= firstMatch)
        return firstMatch;
    // With "a", "b", "b", "c" and key "b", after 1 starts at 2, which matches; after 2 starts at
    // 3, which does not, so the answer wraps to 1.
    return start < count() && match(text(start)) ? start : firstMatch;
}

template <typename Match>
int ListItems::search(int after, std::u16string_view key, Match match) const
{
    return sorted_ && inOrder_ ? searchInOrder(after, key, match) : scan(after, match);
}

int ListItems::findExact(int after, std::u16string_view text) const
{
    return search(after, text,
                  [&](const std::u16string& item) { return equalsIgnoreCase(item, text); });
}

int ListItems::findPrefix(int after, std::u16string_view prefix) const
{
    return search(after, prefix, [&](const std::u16string& item) {
        return item.size() >= prefix.size() &&
               equalsIgnoreCase(std::u16string_view(item).substr(0, prefix.size()), prefix);
    });
}

} // namespace ce
