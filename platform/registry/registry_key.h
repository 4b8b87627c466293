// A key of the registry tree: named sub-keys (found ignoring case, kept in the case they
// were created with) and values in the order they were first written.
#pragma once

#include "registry_value.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

class RegistryKey {
  public:
    RegistryKey(std::u16string name, RegistryKey* parent);
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    const std::u16string& name() const { return name_; }
    // Null for a root key and for a key that was deleted.
    RegistryKey* parent() const { return parent_; }
    // The path from the root key, "HKEY_LOCAL_MACHINE\SOFTWARE\...", in the created case.
    std::u16string path() const;

    // A deleted key stays alive while handles refer to it, but is no longer in the tree.
    bool deleted() const { return deleted_; }

    std::shared_ptr<RegistryKey> child(std::u16string_view name) const;
    // The existing sub-key of that name, or a new one; `created` tells which.
    std::shared_ptr<RegistryKey> createChild(std::u16string_view name, bool& created);
    // Removes the sub-key with everything below it; false when there is none.
    bool removeChild(std::u16string_view name);
    const std::vector<std::shared_ptr<RegistryKey>>& children() const { return children_; }

    const RegistryValue* value(std::u16string_view name) const;
    // Replaces the data of an existing value in place (keeping its position and the case of
    // its name) or appends a new value.
    void setValue(std::u16string_view name, DWORD type, std::vector<uint8_t> data);
    bool removeValue(std::u16string_view name);
    const std::vector<RegistryValue>& values() const { return values_; }

  private:
    void markDeleted();

    std::u16string name_;
    RegistryKey* parent_;
    bool deleted_ = false;
    std::vector<std::shared_ptr<RegistryKey>> children_;
    std::vector<RegistryValue> values_;
};

// How many levels of keys a root may have below it, as on Win32.
inline constexpr size_t maxKeyDepth = 512;

// The key that `parts` lead to below `key`; null when one of them is missing.
std::shared_ptr<RegistryKey> descendant(std::shared_ptr<RegistryKey> key,
                                        std::span<const std::u16string_view> parts);
// The same, creating the keys that are missing: `createdLast` tells whether the last one was
// new, `createdAny` becomes true when any was. Null, creating nothing, when the key would lie
// deeper than maxKeyDepth.
std::shared_ptr<RegistryKey> createDescendant(std::shared_ptr<RegistryKey> key,
                                              std::span<const std::u16string_view> parts,
                                              bool& createdLast, bool& createdAny);

} // namespace ce
