// Reading a whole file of the device through its file API, with a size limit, since a help
// file or picture is whatever someone copied onto the device.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ce::apps::help {

enum class FileReadResult {
    Read,
    NotFound,   // no such file or folder, or a path the device refuses
    TooLarge,   // more than the limit
    Unreadable, // it exists but could not be read
};

// Reads the file at the absolute device path into `bytes` (cleared first).
FileReadResult readDeviceFile(std::u16string_view path, size_t maxBytes, std::string& bytes);

} // namespace ce::apps::help
