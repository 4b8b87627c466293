// The open HKEY handles of the device: small numbers mapped to keys. Numbers are never
// reused, so a closed handle stays invalid instead of naming some later key.
#pragma once

#include "registry_key.h"

#include "windef.h"

#include <map>
#include <memory>

namespace ce {

class RegistryHandles {
  public:
    HKEY open(std::shared_ptr<RegistryKey> key);
    // The key of an open handle; null for a stale or unknown handle.
    std::shared_ptr<RegistryKey> find(HKEY handle) const;
    bool close(HKEY handle);
    size_t openCount() const { return keys_.size(); }

  private:
    std::map<uintptr_t, std::shared_ptr<RegistryKey>> keys_;
    uintptr_t next_ = 0x100;
};

} // namespace ce
