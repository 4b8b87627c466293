// Maps small handle numbers to the objects they name, in constant time (a hash of the number).
// Numbers are never reused, so a stale handle keeps answering "no such object". Each kind of
// handle has a table of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace ce {

template <typename Value> class HandleTable {
  public:
    // Numbers run from `first` (above 0) in steps of `step`, staying below `end`.
    explicit HandleTable(uintptr_t first, uintptr_t step = 1, uintptr_t end = UINTPTR_MAX)
        : next_(first), step_(step), end_(end)
    {
    }

    // The number of the new entry; 0 when the numbers are used up.
    uintptr_t add(Value value)
    {
        if (next_ >= end_)
            return 0;
        uintptr_t number = next_;
        next_ += step_;
        entries_.emplace(number, std::move(value));
        return number;
    }

    // The number the next add() issues.
    uintptr_t nextNumber() const { return next_; }

    // The entry behind a number; null for a stale or unknown one.
    Value* find(uintptr_t number)
    {
        auto it = entries_.find(number);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const Value* find(uintptr_t number) const
    {
        auto it = entries_.find(number);
        return it == entries_.end() ? nullptr : &it->second;
    }

    // Takes the entry out of the table; the caller decides when it dies.
    std::optional<Value> take(uintptr_t number)
    {
        auto it = entries_.find(number);
        if (it == entries_.end())
            return std::nullopt;
        std::optional<Value> value(std::move(it->second));
        entries_.erase(it);
        return value;
    }

    // Forgets the entry; false when the number is unknown.
    bool remove(uintptr_t number) { return entries_.erase(number) > 0; }

    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<uintptr_t, Value> entries_;
    uintptr_t next_;
    uintptr_t step_;
    uintptr_t end_;
};

} // namespace ce
