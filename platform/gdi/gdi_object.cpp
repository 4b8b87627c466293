/*
 * Converts between HGDIOBJ values and the integer keys of the handle table that owns the objects.
 */
#include "gdi_object.h"

namespace ce {

HGDIOBJ GdiObjectTable::add(std::shared_ptr<GdiObject> object, bool permanent)
{
    // A null object gets no entry, so every handle found leads to an object.
    if (!object)
        return nullptr;
    return reinterpret_cast<HGDIOBJ>(entries_.add(Entry{std::move(object), permanent}));
}

std::shared_ptr<GdiObject> GdiObjectTable::find(HGDIOBJ handle) const
{
    const Entry* entry = entries_.find(reinterpret_cast<uintptr_t>(handle));
    // The returned share keeps the object alive even if its handle is removed meanwhile.
    return entry ? entry->object : nullptr;
}

GdiObject* GdiObjectTable::lookup(HGDIOBJ handle) const
{
    const Entry* entry = entries_.find(reinterpret_cast<uintptr_t>(handle));
    return entry ? entry->object.get() : nullptr;
}

bool GdiObjectTable::isPermanent(HGDIOBJ handle) const
{
    const Entry* entry = entries_.find(reinterpret_cast<uintptr_t>(handle));
    return entry && entry->permanent;
}

bool GdiObjectTable::remove(HGDIOBJ handle)
{
    return entries_.remove(reinterpret_cast<uintptr_t>(handle));
}

} // namespace ce
