/*
 * Maps device paths onto a host folder tree and serves opening, reading, writing, searching and
 * attribute queries from it. A path is split and matched to existing names, checked against links
 * that leave the root, and then compared with the reserved files before anything is opened or
 * described. Open files and searches sit in two maps keyed from one counter, so a number cannot
 * mean both. Reserving files affects later calls only; handles already given out keep working.
 */
#include "device_files.h"

#include "base/text.h"
#include "winbase.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace ce {

namespace {

// Characters no device file name may hold; the wildcards among them belong to find patterns.
bool forbiddenInName(char16_t c)
{
    return c < 0x20 || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' ||
           c == u'|';
}

bool isSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

// Whether `path` lies in `folder` (both canonical), compared component by component.
bool within(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Whole components must match: "/a/state2/x" differs from "/a/state" at its last component,
    // where a string prefix test would accept it. The folder itself counts as within.
    auto [folderEnd, pathAt] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end();
}

} // namespace

DeviceFiles::DeviceFiles(std::filesystem::path root) : root_(std::move(root))
{
    std::error_code failure;
    // Links are resolved in this copy only; host paths are still built from root_ as given. The
    // weak form also accepts a root whose last parts do not exist yet.
    canonicalRoot_ = std::filesystem::weakly_canonical(root_, failure);
    if (failure)
        canonicalRoot_ = root_.lexically_normal();
}

DeviceFiles::~DeviceFiles()
{
    // Closing flushes what stdio still buffers. Searches hold plain lists and need no release.
    for (auto& [handle, file] : files_)
        std::fclose(file);
}

void DeviceFiles::reserve(std::vector<std::filesystem::path> hostFiles)
{
    // Replaces the earlier list; it does not add to it.
    reserved_ = std::move(hostFiles);
}

bool DeviceFiles::reserved(const std::filesystem::path& host) const
{
    namespace fs = std::filesystem;
    if (reserved_.empty())
        return false;
    // Compared where links lead: by name, ignoring case as the device does, in the folder of
    // a reserved file, and as the very file a reserved one is or leads to.
    std::error_code failure;
    fs::path folder = fs::weakly_canonical(host.parent_path(), failure);
    // Skipped when the folder failed to resolve, so one test of failure covers both steps.
    fs::path resolved = failure ? fs::path() : fs::weakly_canonical(host, failure);
    if (failure)
        return true; // what cannot be resolved cannot be shown to be someone else's
    std::u16string name = utf8ToUtf16(host.filename().string());
    for (const fs::path& file : reserved_) {
        std::error_code ignored;
        // The name test also covers a reserved file that does not exist yet, which has no target
        // to compare: "STORE.DAT" is caught when "store.dat" is reserved in the same folder.
        if (equalsIgnoreCase(name, utf8ToUtf16(file.filename().string())) &&
            folder == fs::weakly_canonical(file.parent_path(), ignored))
            return true;
        // Catches a link with a different name. A reserved entry that fails to resolve yields an
        // empty path, which matches nothing.
        if (resolved == fs::weakly_canonical(file, ignored))
            return true;
    }
    return false;
}

bool DeviceFiles::staysInside(const std::filesystem::path& host) const
{
    namespace fs = std::filesystem;
    std::error_code failure;
    // A dangling link is refused too: creating the file would create its target, wherever
    // that is.
    fs::path walked = root_;
    for (const fs::path& part : host.lexically_relative(root_)) {
        walked /= part;
        // Looks at the link itself, not its target. Once a component is missing, nothing below it
        // can exist, so the walk ends.
        fs::file_status own = fs::symlink_status(walked, failure);
        if (!fs::exists(own))
            break;
        if (fs::is_symlink(own) && !fs::exists(walked, failure))
            return false;
    }
    // Resolves the existing part and appends the rest, so a file about to be created can be
    // checked too. A link to another place inside the root passes.
    fs::path resolved = fs::weakly_canonical(host, failure);
    return !failure && within(resolved, canonicalRoot_);
}

std::optional<std::filesystem::path> DeviceFiles::hostPath(std::u16string_view devicePath) const
{
    std::optional<std::filesystem::path> host = matchedPath(devicePath);
    if (!host || !staysInside(*host))
        return std::nullopt;
    return host;
}

std::optional<std::filesystem::path> DeviceFiles::matchedPath(std::u16string_view devicePath) const
{
    if (devicePath.empty() || !isSeparator(devicePath[0]))
        return std::nullopt;
    std::vector<std::u16string> parts;
    std::u16string part;
    // Runs one step past the end, where an invented separator flushes the last part. "\A\b.txt"
    // gives "A" and "b.txt"; "\A\" and "\" leave an empty part and are refused, so callers handle
    // the root themselves.
    for (size_t i = 1; i <= devicePath.size(); ++i) {
        char16_t c = i < devicePath.size() ? devicePath[i] : u'\\';
        if (isSeparator(c)) {
            if (part.empty() || part == u"." || part == u"..")
                return std::nullopt;
            parts.push_back(part);
            part.clear();
        } else if (forbiddenInName(c)) {
            return std::nullopt;
        } else {
            part.push_back(c);
        }
    }
    std::filesystem::path host = root_;
    for (const std::u16string& name : parts) {
        bool loneSurrogate = false;
        std::string wanted = utf16ToUtf8(name, &loneSurrogate);
        if (loneSurrogate)
            return std::nullopt;
        std::filesystem::path next = host / wanted;
        std::error_code failure;
        // An exact name wins; the folder is scanned only when it is missing. Without a match, next
        // keeps the caller's spelling, which becomes the name of a newly created file.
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

std::optional<std::filesystem::path> DeviceFiles::hostFolder(std::u16string_view deviceFolder) const
{
    // Cutting "\x.txt" at its last separator leaves an empty folder, which hostPath would refuse.
    if (deviceFolder.empty())
        return root_;
    return hostPath(deviceFolder);
}

uintptr_t DeviceFiles::nextHandle()
{
    uintptr_t handle = nextHandle_;
    // Files and searches both draw from here: 0x3000, 0x3004 and so on. Closing does not give a
    // number back, so a stale handle does not reach a newer file.
    nextHandle_ += 4;
    return handle;
}

uintptr_t DeviceFiles::open(std::u16string_view devicePath, bool write, uint32_t disposition,
                            uint32_t* error)
{
    std::optional<std::filesystem::path> path = hostPath(devicePath);
    if (!path) {
        *error = ERROR_PATH_NOT_FOUND;
        return 0;
    }
    if (reserved(*path)) {
        *error = ERROR_ACCESS_DENIED;
        return 0;
    }
    std::error_code failure;
    // A folder is not a regular file, so OPEN_EXISTING on one reports that the file was not found.
    bool exists = std::filesystem::is_regular_file(*path, failure);
    const char* mode = nullptr;
    // "r" modes keep the content and need an existing file; "w+b" creates the file or empties it.
    // A null mode means the disposition and the file's presence disagree.
    switch (disposition) {
    case OPEN_EXISTING: mode = exists ? (write ? "r+b" : "rb") : nullptr; break;
    case CREATE_NEW: mode = exists ? nullptr : "w+b"; break;
    case CREATE_ALWAYS: mode = "w+b"; break;
    case OPEN_ALWAYS: mode = exists ? (write ? "r+b" : "rb") : "w+b"; break;
    case TRUNCATE_EXISTING: mode = exists ? "w+b" : nullptr; break;
    default: *error = ERROR_INVALID_PARAMETER; return 0;
    }
    // Only CREATE_NEW leaves the mode null for an existing file, so exists alone selects the right
    // error.
    if (mode == nullptr) {
        *error = exists ? ERROR_ALREADY_EXISTS : ERROR_FILE_NOT_FOUND;
        return 0;
    }
    std::FILE* file = std::fopen(path->c_str(), mode);
    if (file == nullptr) {
        *error = ERROR_ACCESS_DENIED;
        return 0;
    }
    uintptr_t handle = nextHandle();
    files_[handle] = file;
    return handle;
}

bool DeviceFiles::close(uintptr_t handle)
{
    auto it = files_.find(handle);
    if (it == files_.end())
        return false;
    std::fclose(it->second);
    // With the entry gone, a second close returns false instead of closing the stream twice.
    files_.erase(it);
    return true;
}

std::optional<size_t> DeviceFiles::read(uintptr_t handle, void* buffer, size_t size)
{
    auto it = files_.find(handle);
    if (it == files_.end())
        return std::nullopt;
    // A short count, or 0 at the end of the file, is still a result; nothing is returned only for
    // an unknown handle.
    return std::fread(buffer, 1, size, it->second);
}

std::optional<size_t> DeviceFiles::write(uintptr_t handle, const void* buffer, size_t size)
{
    auto it = files_.find(handle);
    if (it == files_.end())
        return std::nullopt;
    // Counts bytes accepted by stdio, which may hold them in its buffer until a flush, a seek or
    // the close.
    return std::fwrite(buffer, 1, size, it->second);
}

std::optional<uint64_t> DeviceFiles::size(uintptr_t handle) const
{
    auto it = files_.find(handle);
    if (it == files_.end())
        return std::nullopt;
    // Measures by seeking to the end, then puts the position back so that the next read or write
    // continues where it was.
    long here = std::ftell(it->second);
    std::fseek(it->second, 0, SEEK_END);
    long end = std::ftell(it->second);
    std::fseek(it->second, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

uintptr_t DeviceFiles::findFirst(std::u16string_view pattern, FoundFile& first, uint32_t* error)
{
    // "\Docs\*.jpg" splits at index 5 into folder "\Docs" and name "*.jpg"; "\*" leaves an empty
    // folder, the root.
    size_t slash = pattern.find_last_of(u"\\/");
    std::u16string_view name =
        slash == std::u16string_view::npos ? pattern : pattern.substr(slash + 1);
    // Wildcards are allowed in the last component only; the folder part goes through hostFolder,
    // which refuses them.
    bool badName = slash == std::u16string_view::npos || name.empty() || name == u"." ||
                   name == u".." || std::any_of(name.begin(), name.end(), [](char16_t c) {
                       return c != u'*' && c != u'?' && forbiddenInName(c);
                   });
    std::optional<std::filesystem::path> folder =
        badName ? std::nullopt : hostFolder(pattern.substr(0, slash));
    std::error_code failure;
    if (!folder || !std::filesystem::is_directory(*folder, failure)) {
        *error = ERROR_PATH_NOT_FOUND;
        return 0;
    }
    Search search;
    // Takes the whole listing now, so findNext walks a fixed list whatever happens in the folder
    // later.
    search.entries = listFolder(
        *folder, name, [this](const std::filesystem::path& link) { return staysInside(link); });
    // Must precede the empty test, so that a pattern matching only reserved files reports no
    // match.
    search.entries.erase(std::remove_if(search.entries.begin(), search.entries.end(),
                                        [&](const FoundFile& entry) {
                                            return reserved(*folder / utf16ToUtf8(entry.name));
                                        }),
                         search.entries.end());
    if (search.entries.empty()) {
        *error = ERROR_FILE_NOT_FOUND;
        return 0;
    }
    // Copied out before the search is moved into the map; next starts at 1 because entry 0 is
    // already delivered.
    first = search.entries.front();
    search.next = 1;
    uintptr_t handle = nextHandle();
    searches_[handle] = std::move(search);
    return handle;
}

std::optional<FoundFile> DeviceFiles::findNext(uintptr_t handle, uint32_t* error)
{
    auto it = searches_.find(handle);
    if (it == searches_.end()) {
        *error = ERROR_INVALID_HANDLE;
        return std::nullopt;
    }
    Search& search = it->second;
    // With two entries, findFirst gives entry 0, findNext gives entry 1, and the next call stops
    // here. The handle stays valid until findClose.
    if (search.next >= search.entries.size()) {
        *error = ERROR_NO_MORE_FILES;
        return std::nullopt;
    }
    return search.entries[search.next++];
}

bool DeviceFiles::findClose(uintptr_t handle)
{
    return searches_.erase(handle) > 0;
}

std::optional<uint32_t> DeviceFiles::attributes(std::u16string_view devicePath,
                                                uint32_t* error) const
{
    // hostPath refuses a lone separator, so the root is recognised here and skips the reserved
    // check.
    bool root = devicePath.size() == 1 && isSeparator(devicePath[0]);
    std::optional<std::filesystem::path> host = root ? root_ : hostPath(devicePath);
    if (host && !root && reserved(*host)) {
        *error = ERROR_FILE_NOT_FOUND;
        return std::nullopt;
    }
    std::optional<FoundFile> found = host ? describeHostFile(*host) : std::nullopt;
    if (found)
        return found->attributes;
    // Missing in an existing folder is "file not found"; anything else is a bad path.
    size_t slash = devicePath.find_last_of(u"\\/");
    // For "\x" the cut leaves "", which hostFolder turns into the root, so a missing top-level
    // name is "file not found". A refused path has no host and skips the lookup.
    std::optional<std::filesystem::path> folder = host && slash != std::u16string_view::npos
                                                      ? hostFolder(devicePath.substr(0, slash))
                                                      : std::nullopt;
    std::error_code failure;
    *error = folder && std::filesystem::is_directory(*folder, failure) ? ERROR_FILE_NOT_FOUND
                                                                       : ERROR_PATH_NOT_FOUND;
    return std::nullopt;
}

} // namespace ce
