// A compiled resource file (.res) of a module: resources by type and name.
// (Contract used by the kernel; the rest of the class is the resource reader's own.)
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace ce {

class ResourceFile {
public:
    // Reads and checks a .res file; null with a readable `error` when it is missing or
    // damaged.
    static std::shared_ptr<ResourceFile> load(const std::filesystem::path& path,
                                              std::string& error);
    ~ResourceFile();
};

} // namespace ce
