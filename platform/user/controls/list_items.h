// The items of a list (combo box, list view): texts with item data, kept in insertion
// order or sorted without regard to case as a Win32 list with the sort style is.
#pragma once

#include "windef.h"

#include <string>
#include <string_view>
#include <vector>

namespace ce {

class ListItems {
  public:
    explicit ListItems(bool sorted = false) : sorted_(sorted) {}

    bool sorted() const { return sorted_; }
    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }

    // Adds at the sorted place (after any equal texts), or at the end; returns the index.
    int add(std::u16string_view text);
    // Inserts at `index` (-1 or past the end: at the end) without sorting; -1 when the
    // index is out of range.
    int insert(int index, std::u16string_view text);
    bool remove(int index);
    void clear() { items_.clear(); }

    const std::u16string& text(int index) const
    {
        return items_.at(static_cast<size_t>(index)).text;
    }
    LPARAM data(int index) const { return items_.at(static_cast<size_t>(index)).data; }
    void setData(int index, LPARAM data) { items_.at(static_cast<size_t>(index)).data = data; }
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
    template <typename Match> int search(int after, Match match) const;

    bool sorted_;
    std::vector<Item> items_;
};

} // namespace ce
