/*
 * Turns the entries of a host folder into the records that the device's find calls return.
 * listFolder filters each entry by name, length and link permission, then describeHostFile builds
 * its record from the host's status, size and write time. Where the host cannot answer, the entry
 * is left out, or its size or time stays 0.
 */
#include "folder_listing.h"

#include "base/text.h"
#include "base/wildcard.h"
#include "winbase.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace ce {

namespace {

// FILETIME ticks between 1601-01-01 and 1970-01-01.
constexpr uint64_t unixEpochTicks = 116444736000000000ULL;

uint64_t fileTimeOf(std::filesystem::file_time_type time)
{
    using namespace std::chrono;
    auto since1970 = duration_cast<nanoseconds>(file_clock::to_sys(time).time_since_epoch());
    // One tick is 100 ns: a file written one second after 1970 has 1,000,000,000 ns, so 10,000,000
    // ticks are added to unixEpochTicks.
    long long ticks = since1970.count() / 100;
    // A time before 1970 becomes 0, as a negative count would wrap to a huge value in the unsigned
    // cast.
    return ticks < 0 ? 0 : unixEpochTicks + static_cast<uint64_t>(ticks);
}

} // namespace

std::optional<FoundFile> describeHostFile(const std::filesystem::path& host)
{
    namespace fs = std::filesystem;
    std::error_code failure;
    // status() follows symbolic links, so a link is described by its target and a dangling one
    // gives nothing.
    fs::file_status status = fs::status(host, failure);
    if (failure || !fs::exists(status))
        return std::nullopt;
    FoundFile found;
    found.name = utf8ToUtf16(host.filename().string());
    bool folder = fs::is_directory(status);
    if (folder)
        found.attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!found.name.empty() && found.name[0] == u'.')
        found.attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (!folder && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        found.attributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is set last and only when nothing else
    // applies.
    if (found.attributes == 0)
        found.attributes = FILE_ATTRIBUTE_NORMAL;
    if (!folder) {
        uintmax_t size = fs::file_size(host, failure);
        found.size = failure ? 0 : static_cast<uint64_t>(size);
    }
    // A successful call clears `failure`, so a size that could not be read does not cost the file
    // its time.
    fs::file_time_type written = fs::last_write_time(host, failure);
    if (!failure)
        found.writeTime = fileTimeOf(written);
    return found;
}

std::vector<FoundFile>
listFolder(const std::filesystem::path& folder, std::u16string_view pattern,
           const std::function<bool(const std::filesystem::path&)>& linkAllowed)
{
    namespace fs = std::filesystem;
    std::vector<FoundFile> found;
    bool wildcard = hasWildcard(pattern);
    std::error_code failure;
    // An exact name is searched for in this loop too, as a direct host lookup could miss a name
    // that differs only in case. A folder that cannot be opened yields no entries.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure)) {
        std::u16string name = utf8ToUtf16(entry.path().filename().string());
        // A name of exactly MAX_PATH units is skipped as well: it would leave no room for the
        // terminating zero.
        if (name.size() >= MAX_PATH)
            continue;
        if (wildcard ? !matchesWildcard(name, pattern) : !equalsIgnoreCase(name, pattern))
            continue;
        std::error_code linkFailure;
        if (entry.is_symlink(linkFailure) && !linkAllowed(entry.path()))
            continue;
        if (std::optional<FoundFile> file = describeHostFile(entry.path())) {
            file->name = std::move(name);
            found.push_back(std::move(*file));
        }
    }
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
        return compareIgnoreCase(a.name, b.name) < 0;
    });
    return found;
}

} // namespace ce
