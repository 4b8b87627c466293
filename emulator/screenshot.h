// The screen as the user sees it: composed from the windows' surfaces, written as PNG.
#pragma once

#include <filesystem>

namespace ce {
class Bitmap;
class Device;
} // namespace ce

namespace ce::emu {

// Composes the screen now (after bringing the task bar up to date) and returns it.
const Bitmap& composeScreen(Device& device);
// Throws std::runtime_error when the file cannot be written.
void writeScreenshot(Device& device, const std::filesystem::path& file);

} // namespace ce::emu
