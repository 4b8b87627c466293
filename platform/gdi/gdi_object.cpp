#include "gdi_object.h"

namespace ce {

HGDIOBJ GdiObjectTable::add(std::shared_ptr<GdiObject> object, bool permanent)
{
    if (!object)
        return nullptr;
    uintptr_t value = next_;
    next_ += handleStep;
    entries_[value] = Entry{std::move(object), permanent};
    return reinterpret_cast<HGDIOBJ>(value);
}

std::shared_ptr<GdiObject> GdiObjectTable::find(HGDIOBJ handle) const
{
    auto it = entries_.find(reinterpret_cast<uintptr_t>(handle));
    return it == entries_.end() ? nullptr : it->second.object;
}

bool GdiObjectTable::isPermanent(HGDIOBJ handle) const
{
    auto it = entries_.find(reinterpret_cast<uintptr_t>(handle));
    return it != entries_.end() && it->second.permanent;
}

bool GdiObjectTable::remove(HGDIOBJ handle)
{
    auto it = entries_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    return true;
}

} // namespace ce
