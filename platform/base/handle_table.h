// Maps small handle numbers to the objects they name, in constant time: a number is an index
// into pages of slots. Numbers are never reused, so a stale handle keeps answering "no such
// object"; a page whose numbers have all been issued and removed is freed, so the table stays
// as large as the handles alive, plus a pointer per page ever made. Each kind of handle has a
// table of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ce {

template <typename Value> class HandleTable {
  public:
    // Numbers run from `first` (above 0) in steps of `step`, staying below `end`.
    explicit HandleTable(uintptr_t first, uintptr_t step = 1, uintptr_t end = UINTPTR_MAX)
        : first_(first), next_(first), step_(step), end_(end)
    {
    }

    // The number of the new entry; 0 when the numbers are used up.
    uintptr_t add(Value value)
    {
        if (next_ >= end_)
            return 0;
        uintptr_t number = next_;
        next_ += step_;
        size_t index = indexOf(number);
        if (index / pageSize >= pages_.size())
            pages_.push_back(std::make_unique<Page>());
        Page& page = *pages_[index / pageSize];
        page.slots[index % pageSize].emplace(std::move(value));
        ++page.live;
        ++size_;
        return number;
    }

    // The number the next add() issues.
    uintptr_t nextNumber() const { return next_; }

    // The entry behind a number; null for a stale or unknown one.
    Value* find(uintptr_t number)
    {
        std::optional<Value>* slot = slotOf(number);
        return slot && *slot ? &**slot : nullptr;
    }
    const Value* find(uintptr_t number) const
    {
        return const_cast<HandleTable*>(this)->find(number);
    }

    // Takes the entry out of the table; the caller decides when it dies.
    std::optional<Value> take(uintptr_t number)
    {
        std::optional<Value>* slot = slotOf(number);
        if (!slot || !*slot)
            return std::nullopt;
        std::optional<Value> value(std::move(*slot));
        slot->reset();
        release(indexOf(number));
        return value;
    }

    // Forgets the entry; false when the number is unknown.
    bool remove(uintptr_t number) { return take(number).has_value(); }

    size_t size() const { return size_; }

  private:
    static constexpr size_t pageSize = 64;
    struct Page {
        std::array<std::optional<Value>, pageSize> slots;
        size_t live = 0;
    };

    size_t indexOf(uintptr_t number) const { return (number - first_) / step_; }

    // The slot of an issued number, or null.
    std::optional<Value>* slotOf(uintptr_t number)
    {
        if (number < first_ || number >= next_ || (number - first_) % step_ != 0)
            return nullptr;
        size_t index = indexOf(number);
        Page* page = pages_[index / pageSize].get();
        return page ? &page->slots[index % pageSize] : nullptr;
    }

    // One entry of the page of `index` is gone; the page goes once none of its numbers can
    // be issued or found any more.
    void release(size_t index)
    {
        --size_;
        std::unique_ptr<Page>& page = pages_[index / pageSize];
        bool allIssued = (index / pageSize + 1) * pageSize <= indexOf(next_);
        if (--page->live == 0 && allIssued)
            page.reset();
    }

    std::vector<std::unique_ptr<Page>> pages_;
    size_t size_ = 0;
    uintptr_t first_;
    uintptr_t next_;
    uintptr_t step_;
    uintptr_t end_;
};

} // namespace ce
