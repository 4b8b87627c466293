// The entries of one host folder as the device's find calls report them: names matched
// against a wildcard pattern, Windows CE attributes, sizes and times.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ce {

struct FoundFile {
    std::u16string name;
    uint32_t attributes = 0;
    uint64_t size = 0;
    uint64_t writeTime = 0; // FILETIME: 100 ns units since 1601
};

// What the device reports for one host file or folder; nothing when it does not exist.
// A name starting with '.' is hidden, a file its owner may not write is read-only.
std::optional<FoundFile> describeHostFile(const std::filesystem::path& host);

// The entries of `folder` whose names match `pattern` (wildcards, or one exact name, either
// without regard to case), sorted by name without regard to case. Symbolic links are listed
// only when `linkAllowed` accepts them; names too long for the find record are left out.
std::vector<FoundFile>
listFolder(const std::filesystem::path& folder, std::u16string_view pattern,
           const std::function<bool(const std::filesystem::path&)>& linkAllowed);

} // namespace ce
