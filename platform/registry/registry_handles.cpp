/*
 * Turns shared registry keys into numeric HKEY handles and back, so an open handle keeps its key
 * alive even after the key leaves the tree.
 */
#include "registry_handles.h"

namespace ce {

HKEY RegistryHandles::open(std::shared_ptr<RegistryKey> key)
{
    return reinterpret_cast<HKEY>(keys_.add(std::move(key)));
}

std::shared_ptr<RegistryKey> RegistryHandles::find(HKEY handle) const
{
    const auto* key = keys_.find(reinterpret_cast<uintptr_t>(handle));
    return key ? *key : nullptr;
}

bool RegistryHandles::close(HKEY handle)
{
    return keys_.remove(reinterpret_cast<uintptr_t>(handle));
}

} // namespace ce
