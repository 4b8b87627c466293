// The open HKEY handles of the device: small numbers mapped to keys. Numbers are never
// reused, so a closed handle stays invalid instead of naming some later key.
#pragma once

#include "registry_key.h"

#include "base/handle_table.h"
#include "windef.h"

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
    // Handle numbers stay below the predefined root handles (0x80000000 and up).
    HandleTable<std::shared_ptr<RegistryKey>> keys_{0x100, 1, 0x7FFFFFF0};
};

} // namespace ce
