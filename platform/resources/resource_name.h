// The type or name of a resource: a 16-bit ordinal or a string (strings compare ignoring
// case, as resource names do on Win32).
#pragma once

#include "windef.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ce {

class ResourceName {
  public:
    static ResourceName ordinal(uint16_t id);
    static ResourceName text(std::u16string name);
    // From a Win32 argument: MAKEINTRESOURCE(id), "#id" or a name. Null for a null pointer.
    static std::optional<ResourceName> fromWin32(LPCWSTR name);

    bool isOrdinal() const { return isOrdinal_; }
    uint16_t id() const { return id_; }
    const std::u16string& name() const { return name_; }

    bool matches(const ResourceName& other) const;
    // "124" or "\"NAME\"", for messages.
    std::string describe() const;

  private:
    bool isOrdinal_ = true;
    uint16_t id_ = 0;
    std::u16string name_;
};

} // namespace ce
