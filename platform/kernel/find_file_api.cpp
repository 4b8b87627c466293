// Kernel entry points that search folders and read attributes: thin checks in front of
// DeviceFiles.
#include "windows.h"

#include "base/entry_point.h"
#include "base/text.h"
#include "kernel.h"

namespace {

ce::DeviceFiles* files()
{
    ce::Kernel* kernel = ce::Kernel::current();
    return kernel ? &kernel->files() : nullptr;
}

FILETIME fileTime(uint64_t ticks)
{
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

// The record of one entry; the device keeps no creation or access times of its own, so
// both repeat the time of the last write.
void fill(const ce::FoundFile& found, WIN32_FIND_DATAW& data)
{
    data = WIN32_FIND_DATAW{};
    data.dwFileAttributes = found.attributes;
    data.ftCreationTime = data.ftLastAccessTime = data.ftLastWriteTime = fileTime(found.writeTime);
    data.nFileSizeHigh = static_cast<DWORD>(found.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(found.size & 0xFFFFFFFF);
    ce::copyToBuffer(found.name, data.cFileName, MAX_PATH);
}

// The path argument, or nothing (with the last error set) when it is longer than a device
// path may be.
std::optional<std::u16string_view> pathArgument(LPCWSTR path)
{
    std::u16string_view text = ce::view(path, MAX_PATH);
    if (text.size() >= MAX_PATH) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    return text;
}

} // namespace

namespace ce::entry {

HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData)
{
    ce::DeviceFiles* f = files();
    if (f == nullptr || lpFileName == nullptr || lpFindFileData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::optional<std::u16string_view> pattern = pathArgument(lpFileName);
    if (!pattern)
        return INVALID_HANDLE_VALUE;
    ce::FoundFile first;
    uint32_t error = 0;
    uintptr_t handle = f->findFirst(*pattern, first, &error);
    if (handle == 0) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    fill(first, *lpFindFileData);
    return reinterpret_cast<HANDLE>(handle);
}

BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData)
{
    ce::DeviceFiles* f = files();
    if (f == nullptr || lpFindFileData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    uint32_t error = 0;
    std::optional<ce::FoundFile> next = f->findNext(reinterpret_cast<uintptr_t>(hFindFile), &error);
    if (!next) {
        SetLastError(error);
        return FALSE;
    }
    fill(*next, *lpFindFileData);
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE hFindFile)
{
    ce::DeviceFiles* f = files();
    if (f == nullptr || !f->findClose(reinterpret_cast<uintptr_t>(hFindFile))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName)
{
    ce::DeviceFiles* f = files();
    if (f == nullptr || lpFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::optional<std::u16string_view> path = pathArgument(lpFileName);
    if (!path)
        return INVALID_FILE_ATTRIBUTES;
    uint32_t error = 0;
    std::optional<uint32_t> attributes = f->attributes(*path, &error);
    if (!attributes) {
        SetLastError(error);
        return INVALID_FILE_ATTRIBUTES;
    }
    return *attributes;
}

} // namespace ce::entry
