#include "device_files.h"

#include "core/text.h"
#include "winbase.h"

#include <system_error>
#include <vector>

namespace ce {

DeviceFiles::DeviceFiles(std::filesystem::path root) : root_(std::move(root)) {}

DeviceFiles::~DeviceFiles()
{
    for (auto& [handle, file] : files_)
        std::fclose(file);
}

std::optional<std::filesystem::path> DeviceFiles::hostPath(std::u16string_view devicePath) const
{
    if (devicePath.empty() || (devicePath[0] != u'\\' && devicePath[0] != u'/'))
        return std::nullopt;
    std::vector<std::u16string> parts;
    std::u16string part;
    for (size_t i = 1; i <= devicePath.size(); ++i) {
        char16_t c = i < devicePath.size() ? devicePath[i] : u'\\';
        if (c == u'\\' || c == u'/') {
            if (part.empty() || part == u"." || part == u"..")
                return std::nullopt;
            parts.push_back(part);
            part.clear();
        } else if (c == 0 || c == u':' || c < 0x20) {
            return std::nullopt;
        } else {
            part.push_back(c);
        }
    }
    std::filesystem::path host = root_;
    for (const std::u16string& name : parts) {
        std::string wanted = utf16ToUtf8(name);
        std::filesystem::path next = host / wanted;
        std::error_code failure;
        if (!std::filesystem::exists(next, failure) &&
            std::filesystem::is_directory(host, failure)) {
            for (const auto& entry : std::filesystem::directory_iterator(host, failure)) {
                std::u16string existing = utf8ToUtf16(entry.path().filename().string());
                if (equalsIgnoreCase(existing, name)) {
                    next = entry.path();
                    break;
                }
            }
        }
        host = next;
    }
    return host;
}

uintptr_t DeviceFiles::open(std::u16string_view devicePath, bool write, uint32_t disposition,
                            uint32_t* error)
{
    std::optional<std::filesystem::path> path = hostPath(devicePath);
    if (!path) {
        *error = ERROR_PATH_NOT_FOUND;
        return 0;
    }
    std::error_code failure;
    bool exists = std::filesystem::is_regular_file(*path, failure);
    const char* mode = nullptr;
    switch (disposition) {
    case OPEN_EXISTING: mode = exists ? (write ? "r+b" : "rb") : nullptr; break;
    case CREATE_NEW: mode = exists ? nullptr : "w+b"; break;
    case CREATE_ALWAYS: mode = "w+b"; break;
    case OPEN_ALWAYS: mode = exists ? (write ? "r+b" : "rb") : "w+b"; break;
    case TRUNCATE_EXISTING: mode = exists ? "w+b" : nullptr; break;
    default: *error = ERROR_INVALID_PARAMETER; return 0;
    }
    if (mode == nullptr) {
        *error = exists ? ERROR_ALREADY_EXISTS : ERROR_FILE_NOT_FOUND;
        return 0;
    }
    std::FILE* file = std::fopen(path->c_str(), mode);
    if (file == nullptr) {
        *error = ERROR_ACCESS_DENIED;
        return 0;
    }
    uintptr_t handle = nextHandle_;
    nextHandle_ += 4;
    files_[handle] = file;
    return handle;
}

bool DeviceFiles::close(uintptr_t handle)
{
    auto it = files_.find(handle);
    if (it == files_.end())
        return false;
    std::fclose(it->second);
    files_.erase(it);
    return true;
}

std::optional<size_t> DeviceFiles::read(uintptr_t handle, void* buffer, size_t size)
{
    auto it = files_.find(handle);
    if (it == files_.end())
        return std::nullopt;
    return std::fread(buffer, 1, size, it->second);
}

std::optional<size_t> DeviceFiles::write(uintptr_t handle, const void* buffer, size_t size)
{
    auto it = files_.find(handle);
    if (it == files_.end())
        return std::nullopt;
    return std::fwrite(buffer, 1, size, it->second);
}

std::optional<uint64_t> DeviceFiles::size(uintptr_t handle) const
{
    auto it = files_.find(handle);
    if (it == files_.end())
        return std::nullopt;
    long here = std::ftell(it->second);
    std::fseek(it->second, 0, SEEK_END);
    long end = std::ftell(it->second);
    std::fseek(it->second, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

} // namespace ce
