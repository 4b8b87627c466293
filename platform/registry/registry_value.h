// One named value of a registry key: its type and its bytes, stored exactly as written.
#pragma once

#include "windef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ce {

struct RegistryValue {
    std::u16string name; // empty for the key's default value
    DWORD type = 0;
    std::vector<uint8_t> data;
};

// "REG_SZ", "REG_DWORD", ...; "REG_0x1f" style for types without a name.
std::string registryTypeName(DWORD type);

} // namespace ce
