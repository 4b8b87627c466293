#include "registry_handles.h"

namespace ce {

namespace {
// Handle numbers stay below the predefined root handles (0x80000000 and up).
constexpr uintptr_t lastHandle = 0x7FFFFFF0;
} // namespace

HKEY RegistryHandles::open(std::shared_ptr<RegistryKey> key)
{
    if (next_ >= lastHandle)
        return nullptr;
    uintptr_t number = next_++;
    keys_.emplace(number, std::move(key));
    return reinterpret_cast<HKEY>(number);
}

std::shared_ptr<RegistryKey> RegistryHandles::find(HKEY handle) const
{
    auto it = keys_.find(reinterpret_cast<uintptr_t>(handle));
    return it == keys_.end() ? nullptr : it->second;
}

bool RegistryHandles::close(HKEY handle)
{
    return keys_.erase(reinterpret_cast<uintptr_t>(handle)) > 0;
}

} // namespace ce
