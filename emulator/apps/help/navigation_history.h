// The pages the viewer came from, for its Back button: each with the place it was scrolled to.
#pragma once

#include "help_location.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace ce::apps::help {

struct HistoryEntry {
    HelpLocation location;
    int top = 0; // layout pixels
};

class NavigationHistory {
  public:
    // The oldest entries go beyond this many.
    static constexpr size_t kCapacity = 64;

    void push(HistoryEntry entry);
    std::optional<HistoryEntry> pop();
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

  private:
    std::vector<HistoryEntry> entries_;
};

} // namespace ce::apps::help
