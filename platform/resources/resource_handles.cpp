/*
 * Turns found resources into small integer handles and back. find gives an entry a slot and
 * returns its number, load adds loadedTag to that number, and both resourceOf overloads check the
 * tag before slot locks the weakly held file. Slots are appended and not removed, so a number
 * keeps naming the same entry address.
 */
#include "resource_handles.h"

namespace ce {

namespace {
// Loaded-data handles carry this bit, so an HRSRC is never taken for an HGLOBAL.
constexpr uintptr_t loadedTag = 0x40000000;
} // namespace

ResourceHandles& ResourceHandles::instance()
{
    static ResourceHandles handles;
    return handles;
}

HRSRC ResourceHandles::find(const FoundResource& resource)
{
    auto known = byEntry_.find(resource.entry);
    if (known != byEntry_.end()) {
        // The same address may belong to a newer file once the old one is gone.
        slots_[known->second].file = resource.file;
        return reinterpret_cast<HRSRC>(known->second + 1);
    }
    // The number is the index plus one, so null is never a valid handle. The first resource gets
    // HRSRC 1 and, once loaded, HGLOBAL 0x40000001.
    slots_.push_back(Slot{resource.file, resource.entry});
    byEntry_[resource.entry] = slots_.size() - 1;
    return reinterpret_cast<HRSRC>(slots_.size());
}

HGLOBAL ResourceHandles::load(HRSRC handle)
{
    if (!resourceOf(handle))
        return nullptr;
    return reinterpret_cast<HGLOBAL>(reinterpret_cast<uintptr_t>(handle) | loadedTag);
}

std::optional<FoundResource> ResourceHandles::slot(uintptr_t number) const
{
    if (number == 0 || number > slots_.size())
        return std::nullopt;
    const Slot& slot = slots_[number - 1];
    // The file is locked before the entry is handed out, because the entry pointer leads into that
    // file's own list.
    auto file = slot.file.lock();
    if (!file)
        return std::nullopt;
    return FoundResource{std::move(file), slot.entry};
}

std::optional<FoundResource> ResourceHandles::resourceOf(HRSRC handle) const
{
    auto number = reinterpret_cast<uintptr_t>(handle);
    if ((number & loadedTag) != 0)
        return std::nullopt;
    return slot(number);
}

std::optional<FoundResource> ResourceHandles::resourceOf(HGLOBAL handle) const
{
    auto number = reinterpret_cast<uintptr_t>(handle);
    if ((number & loadedTag) == 0)
        return std::nullopt;
    return slot(number & ~loadedTag);
}

std::optional<size_t> ResourceHandles::bytesFrom(const void* address) const
{
    auto at = reinterpret_cast<uintptr_t>(address);
    for (size_t i = 0; i < slots_.size(); ++i) {
        std::optional<FoundResource> found = slot(i + 1);
        if (!found)
            continue;
        std::span<const uint8_t> bytes = found->data();
        auto begin = reinterpret_cast<uintptr_t>(bytes.data());
        // The end is exclusive: for 100 bytes, an address 40 bytes in gives 60, and one 100 bytes
        // in is no match.
        if (at >= begin && at < begin + bytes.size())
            return begin + bytes.size() - at;
    }
    return std::nullopt;
}

} // namespace ce
