// The functions a shared object exports or imports, read from its dynamic symbol table.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace tandemo::test {

enum class Symbols { Exported, Imported };

// The global function symbols of that kind with C names (none mangled as C++), or nothing when
// the file is not a 64-bit ELF object.
std::set<std::string> dynamicFunctions(const std::filesystem::path& file, Symbols which);

} // namespace tandemo::test
