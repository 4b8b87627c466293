// Reads a whole picture through the caller's data callback into memory, up to a limit.
#pragma once

#include "imgdecmp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ce {

class PictureReader {
  public:
    // Pictures larger than this are refused.
    static constexpr size_t maxBytes = 64 * 1024 * 1024;

    // Calls pfnGetData with the caller's buffer (or one of ours when it gave none) until it
    // answers 0. Nothing when the data is too large or the callback claims more bytes than
    // the buffer holds.
    static std::optional<std::vector<uint8_t>> readAll(const DecompressImageInfo& info,
                                                       std::string& error);
};

} // namespace ce
