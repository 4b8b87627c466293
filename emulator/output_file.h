// Writing the emulator's output files (dumps, screenshots): a complete new file or the old
// one, never a part, and errors that say why.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace ce::emu {

// Throws std::runtime_error "cannot write 'FILE': reason" when the file could not be written
// where it is: its folder is missing, a new file cannot be made in it (the reason as the
// system gives it), or the file is a folder. A file is made and removed again to find out.
void checkWritable(const std::filesystem::path& file);

// Answers "" when it wrote the file at `path`, else the reason it did not.
using FileWriter = std::function<std::string(const std::filesystem::path& path)>;

// Writes a temporary file in the folder of `file` with `write`, flushes it to the disk and
// renames it over `file`, so that a failure (a full disk) leaves the old file as it was and
// no partial one. A symbolic link is written through: its target is replaced. A device or a
// pipe (/dev/stdout) is written directly. Throws std::runtime_error "cannot write 'FILE':
// reason".
void replaceOutputFile(const std::filesystem::path& file, const FileWriter& write);
void writeOutputFile(const std::filesystem::path& file, const std::string& contents);

} // namespace ce::emu
