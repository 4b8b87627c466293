// Writes a bitmap as a PNG file: 8-bit RGB, exactly the bitmap's pixels.
#pragma once

#include "bitmap.h"

#include <filesystem>
#include <string>

namespace ce {

// False with the reason in `error` (without the path) when the file cannot be written.
bool writePng(const Bitmap& bitmap, const std::filesystem::path& path, std::string& error);

} // namespace ce
