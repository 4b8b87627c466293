// The device's registry: a tree of keys with values, persisted in the state folder.
// (Contract used by the device; the rest of the class is the registry's own.)
#pragma once

#include "base/device_current.h"

#include "registry_handles.h"
#include "registry_key.h"

#include "windef.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

class Registry : public DeviceCurrent<Registry> {
  public:
    enum class Root { LocalMachine, CurrentUser, ClassesRoot, Users };

    // A registry kept in `file` (the device's is registry.reg in its state folder): loaded
    // when it exists; a damaged file is reported on standard error and whatever could be
    // read is kept.
    explicit Registry(std::filesystem::path file);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Writes DIR/registry.reg atomically (a new file renamed over the old one). When the file
    // is a symbolic link, the file it leads to is replaced, from a new file beside it.
    bool save();
    const std::filesystem::path& file() const { return file_; }
    // The registry's files: the file, its temporary (".new") and the copy of a damaged file
    // (".damaged"), all beside each other. They are the device's own and no program's.
    std::vector<std::filesystem::path> files() const;

    // Something changed since the last save (or load).
    bool changed() const { return changed_; }
    void markChanged() { changed_ = true; }
    // Saves when something changed; what closing or flushing a key does.
    bool saveIfChanged();

    RegistryKey& root(Root root) const { return *roots_[static_cast<size_t>(root)]; }
    // The key behind a predefined root handle or an open handle; null for anything else.
    std::shared_ptr<RegistryKey> keyOf(HKEY handle) const;
    RegistryHandles& handles() { return handles_; }

    // Full paths, for the emulator. The root is "HKEY_LOCAL_MACHINE" or its short form
    // "HKLM" (also HKCU, HKCR, HKU), any case; sub-keys are separated by backslashes.
    std::shared_ptr<RegistryKey> findKey(std::u16string_view path) const;
    // Creates the missing keys along the path; null when the root is not one of the four.
    std::shared_ptr<RegistryKey> createKey(std::u16string_view path);
    bool setValue(std::u16string_view keyPath, std::u16string_view name, DWORD type,
                  std::vector<uint8_t> data);
    // Deletes a key with everything below it; root keys cannot be deleted.
    bool deleteKey(std::u16string_view path);
    bool deleteValue(std::u16string_view keyPath, std::u16string_view name);

    // Every key, roots first in the order LocalMachine, CurrentUser, ClassesRoot, Users,
    // each followed by its sub-keys depth first in creation order, with its full path.
    void forEachKey(
        const std::function<void(const std::u16string& path, const RegistryKey& key)>& visit) const;

    static std::u16string_view rootName(Root root);

  private:
    void load();
    // Keeps the file as found beside it before a save replaces what could not be read.
    void keepDamagedCopy() const;
    std::filesystem::path companion(const char* suffix) const;
    // Splits "ROOT\a\b" into the root key and the sub-key components.
    std::shared_ptr<RegistryKey> parsePath(std::u16string_view path,
                                           std::vector<std::u16string_view>& components) const;

    std::filesystem::path file_;
    std::array<std::shared_ptr<RegistryKey>, 4> roots_;
    RegistryHandles handles_;
    bool changed_ = false;
};

} // namespace ce
