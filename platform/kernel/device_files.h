// The device's file system: device paths ("\My Documents\x.jpg") mapped into the state
// folder, and the open files behind kernel file handles.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace ce {

class DeviceFiles {
  public:
    explicit DeviceFiles(std::filesystem::path root);
    ~DeviceFiles();

    // The host path of a device path, or nothing when the path is not a plain absolute path
    // inside the device (no drive letters, no "." or ".." parts, no empty names). Existing
    // components are matched without regard to letter case, as on the device.
    std::optional<std::filesystem::path> hostPath(std::u16string_view devicePath) const;

    // Opens a file; returns a handle number (never 0) or 0 with *error set to a Win32 code.
    uintptr_t open(std::u16string_view devicePath, bool write, uint32_t disposition,
                   uint32_t* error);
    bool close(uintptr_t handle);
    bool isFile(uintptr_t handle) const { return files_.count(handle) != 0; }
    // Reads up to `size` bytes; returns the count, or nothing for a bad handle.
    std::optional<size_t> read(uintptr_t handle, void* buffer, size_t size);
    std::optional<size_t> write(uintptr_t handle, const void* buffer, size_t size);
    std::optional<uint64_t> size(uintptr_t handle) const;

  private:
    std::filesystem::path root_;
    std::map<uintptr_t, std::FILE*> files_;
    uintptr_t nextHandle_ = 0x3000;
};

} // namespace ce
