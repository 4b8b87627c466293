// The items of a list (combo box, list view): texts with item data, kept in insertion
// order or sorted without regard to case as a Win32 list with the sort style is.
#pragma once

#include "windef.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

class ListItems {
  public:
    explicit ListItems(bool sorted = false) : sorted_(sorted) {}

    bool sorted() const { return sorted_; }
    int count() const { return static_cast<int>(order_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }

    // Adds at the sorted place (after any equal texts), or at the end; returns the index.
    int add(std::u16string_view text);
    // Inserts at `index` (-1 or past the end: at the end) without sorting; -1 when the
    // index is out of range.
    int insert(int index, std::u16string_view text);
    bool remove(int index);
    void clear();

    const std::u16string& text(int index) const { return itemAt(index).text; }
    LPARAM data(int index) const { return itemAt(index).data; }
    void setData(int index, LPARAM data) { itemAt(index).data = data; }
    void setText(int index, std::u16string_view text);

    // Win32 searches: start after `after` (-1: from the first item), wrap around once,
    // ignore case. -1 when nothing matches.
    int findExact(int after, std::u16string_view text) const;
    int findPrefix(int after, std::u16string_view prefix) const;

  private:
    struct Item {
        std::u16string text;
        LPARAM data = 0;
    };
    const Item& itemAt(int index) const;
    Item& itemAt(int index);
    // Where the text at `index` sits between its neighbours as the sort wants it.
    bool inOrderAt(int index) const;
    void checkOrderAt(int index);
    int storeItem(std::u16string_view text);
    // Where a search that starts after `after` looks first.
    int startAfter(int after) const;
    template <typename Match> int search(int after, std::u16string_view key, Match match) const;
    template <typename Match> int scan(int after, Match match) const;
    template <typename Match>
    int searchInOrder(int after, std::u16string_view key, Match match) const;

    bool sorted_;
    // A sorted list stays in order unless CB_INSERTSTRING or a text change puts an item out
    // of place; then its searches scan as an unsorted list's do.
    bool inOrder_ = true;
    // The items live in slots that never move; the order is a list of slot numbers, so an
    // insertion or removal in the middle moves small numbers, not items.
    std::vector<Item> slots_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> freeSlots_;
};

} // namespace ce
