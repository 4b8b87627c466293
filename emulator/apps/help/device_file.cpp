/*
 * Reads a whole file into a string under a size limit and reports why when it cannot. The size is
 * checked before reading and again by the read loop.
 */
#include "device_file.h"

#include "windows.h"

#include <algorithm>

namespace ce::apps::help {

namespace {

constexpr DWORD kChunk = 64 * 1024;

// Closes the handle when the read is over, however it ends.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle()
    {
        if (valid())
            CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null, so both are tested.
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

} // namespace

// `bytes` holds content only when the result is Read, and is empty for the others. An empty file
// also gives Read.
FileReadResult readDeviceFile(std::u16string_view path, size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    // A view need not end in a null character, which CreateFileW requires.
    std::u16string name(path);
    FileHandle file(CreateFileW(reinterpret_cast<const WCHAR*>(name.c_str()), GENERIC_READ,
                                FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.valid()) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? FileReadResult::NotFound
                   : FileReadResult::Unreadable;
    }
    DWORD high = 0;
    DWORD size = GetFileSize(file.get(), &high);
    // 0xFFFFFFFF means the size could not be told; the loop then enforces the limit alone.
    if (high != 0 || (size != 0xFFFFFFFF && size > maxBytes))
        return FileReadResult::TooLarge;
    // Read in chunks up to one byte past the limit, in case the file grew since.
    while (bytes.size() <= maxBytes) {
        size_t at = bytes.size();
        // With a limit of 100000, the first read asks for 65536 bytes and the next for 34465;
        // reaching 100001 proves the file too large.
        DWORD want = static_cast<DWORD>(std::min<size_t>(kChunk, maxBytes + 1 - at));
        bytes.resize(at + want);
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + at, want, &got, nullptr)) {
            bytes.clear();
            return FileReadResult::Unreadable;
        }
        bytes.resize(at + std::min(got, want));
        if (got == 0)
            break;
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return FileReadResult::TooLarge;
    }
    return FileReadResult::Read;
}

} // namespace ce::apps::help
