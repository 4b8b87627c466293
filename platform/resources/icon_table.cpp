#include "icon_table.h"

namespace ce {

IconTable& IconTable::instance()
{
    static IconTable table;
    return table;
}

HICON IconTable::add(std::shared_ptr<Icon> icon)
{
    uintptr_t number = next_++;
    icons_.emplace(number, std::move(icon));
    return reinterpret_cast<HICON>(number);
}

std::shared_ptr<Icon> IconTable::find(HICON handle) const
{
    auto it = icons_.find(reinterpret_cast<uintptr_t>(handle));
    return it == icons_.end() ? nullptr : it->second;
}

bool IconTable::destroy(HICON handle)
{
    return icons_.erase(reinterpret_cast<uintptr_t>(handle)) > 0;
}

HICON IconTable::shared(const FoundResource& group) const
{
    auto it = shared_.find(group.entry);
    if (it == shared_.end() || it->second.file.lock() != group.file || !find(it->second.handle))
        return nullptr;
    return it->second.handle;
}

void IconTable::share(const FoundResource& group, HICON handle)
{
    shared_[group.entry] = Sharing{group.file, handle};
}

} // namespace ce
