/*
 * Keeps the entries as a stack with the newest at the vector's back; a push at capacity drops the
 * front one first.
 */
#include "navigation_history.h"

namespace ce::apps::help {

void NavigationHistory::push(HistoryEntry entry)
{
    if (entries_.size() >= kCapacity)
        entries_.erase(entries_.begin());
    entries_.push_back(std::move(entry));
}

std::optional<HistoryEntry> NavigationHistory::pop()
{
    if (entries_.empty())
        return std::nullopt;
    HistoryEntry entry = std::move(entries_.back());
    entries_.pop_back();
    return entry;
}

} // namespace ce::apps::help
