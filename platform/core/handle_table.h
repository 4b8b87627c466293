// Maps small handle numbers to the objects they name. Numbers are never reused, so a stale
// handle keeps answering "no such object".
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace ce {

template <typename Object> class HandleTable {
  public:
    // `first` is the number of the first handle, `step` the distance between two.
    HandleTable(uintptr_t first, uintptr_t step) : next_(first), step_(step) {}

    uintptr_t add(std::unique_ptr<Object> object)
    {
        uintptr_t number = next_;
        next_ += step_;
        objects_.emplace(number, std::move(object));
        return number;
    }

    // The number the next add() issues.
    uintptr_t nextNumber() const { return next_; }

    Object* find(uintptr_t number) const
    {
        auto it = objects_.find(number);
        return it == objects_.end() ? nullptr : it->second.get();
    }

    // Takes the object out of the table; the caller decides when it dies.
    std::unique_ptr<Object> remove(uintptr_t number)
    {
        auto it = objects_.find(number);
        if (it == objects_.end())
            return nullptr;
        std::unique_ptr<Object> object = std::move(it->second);
        objects_.erase(it);
        return object;
    }

    size_t size() const { return objects_.size(); }

  private:
    std::map<uintptr_t, std::unique_ptr<Object>> objects_;
    uintptr_t next_;
    uintptr_t step_;
};

} // namespace ce
