// The device's file system: device paths ("\My Documents\x.jpg") mapped into the state
// folder, the open files behind kernel file handles and the folder searches behind find
// handles.
#pragma once

#include "folder_listing.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ce {

class DeviceFiles {
  public:
    explicit DeviceFiles(std::filesystem::path root);
    ~DeviceFiles();

    // Host files the device keeps for itself in the state folder (the registry's, whose
    // registry is no file on a Windows CE device): programs cannot open them
    // (ERROR_ACCESS_DENIED), find them or read their attributes (ERROR_FILE_NOT_FOUND),
    // under any case of their names, through any link that leads to them.
    void reserve(std::vector<std::filesystem::path> hostFiles);

    // The host path of a device path, or nothing when the path is not a plain absolute path
    // inside the device (no drive letters, no "." or ".." parts, no empty names, none of
    // the characters a file name may not hold, no lone surrogates) or leads out of the state
    // folder through a symbolic link. Existing components are matched without regard to letter
    // case, as on the device.
    std::optional<std::filesystem::path> hostPath(std::u16string_view devicePath) const;
    // The same host path before the check that symbolic links keep it inside the state
    // folder: for a caller that walks it without following links and says where one lies.
    std::optional<std::filesystem::path> matchedPath(std::u16string_view devicePath) const;

    // Opens a file; returns a handle number (never 0) or 0 with *error set to a Win32 code.
    uintptr_t open(std::u16string_view devicePath, bool write, uint32_t disposition,
                   uint32_t* error);
    bool close(uintptr_t handle);
    bool isFile(uintptr_t handle) const { return files_.count(handle) != 0; }
    // Reads up to `size` bytes; returns the count, or nothing for a bad handle.
    std::optional<size_t> read(uintptr_t handle, void* buffer, size_t size);
    std::optional<size_t> write(uintptr_t handle, const void* buffer, size_t size);
    std::optional<uint64_t> size(uintptr_t handle) const;

    // FindFirstFileW: `pattern` is a device path whose last component may hold wildcards.
    // The first entry goes to `first`; the handle (never 0) serves findNext. 0 with *error
    // ERROR_PATH_NOT_FOUND (no such folder, a bad path) or ERROR_FILE_NOT_FOUND (no match).
    uintptr_t findFirst(std::u16string_view pattern, FoundFile& first, uint32_t* error);
    // The next entry; nothing with *error ERROR_NO_MORE_FILES or ERROR_INVALID_HANDLE.
    std::optional<FoundFile> findNext(uintptr_t handle, uint32_t* error);
    bool findClose(uintptr_t handle);
    // GetFileAttributesW; nothing with *error ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND.
    std::optional<uint32_t> attributes(std::u16string_view devicePath, uint32_t* error) const;

  private:
    struct Search {
        std::vector<FoundFile> entries;
        size_t next = 0;
    };
    // Whether a host path below the root stays inside the state folder once its symbolic
    // links are followed.
    bool staysInside(const std::filesystem::path& host) const;
    // Whether a host path below the root is one of the reserved files.
    bool reserved(const std::filesystem::path& host) const;
    // The host folder of a device folder path ("" is the root), checked like hostPath.
    std::optional<std::filesystem::path> hostFolder(std::u16string_view deviceFolder) const;
    uintptr_t nextHandle();

    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::vector<std::filesystem::path> reserved_;
    std::map<uintptr_t, std::FILE*> files_;
    std::map<uintptr_t, Search> searches_;
    uintptr_t nextHandle_ = 0x3000;
};

} // namespace ce
