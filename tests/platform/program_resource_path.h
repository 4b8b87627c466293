// Where the build puts the program's compiled resources: beside the running test binary.
#pragma once

#include <filesystem>

namespace tandemo::test {

inline std::filesystem::path programResourcePath()
{
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / "tandemo.res";
}

} // namespace tandemo::test
