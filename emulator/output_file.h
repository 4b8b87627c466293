// Writing the emulator's output files (dumps, screenshots) with clear errors.
#pragma once

#include <filesystem>
#include <string>

namespace ce::emu {

// Throws std::runtime_error naming the file when its folder is missing or it cannot be
// written.
void checkWritable(const std::filesystem::path& file);
void writeOutputFile(const std::filesystem::path& file, const std::string& contents);

} // namespace ce::emu
