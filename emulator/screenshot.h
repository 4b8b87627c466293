// The screen as the user sees it: composed from the windows' surfaces, written as PNG.
#pragma once

#include "windef.h"

#include <filesystem>

namespace ce {
class Bitmap;
class Device;
} // namespace ce

namespace ce::emu {

// Composes what changed on the screen now (after bringing the task bar up to date) and
// returns the screen.
const Bitmap& composeScreen(Device& device);
// The same, saying which part of the screen changed (empty when none); a screen that did
// not change is not composed at all.
RECT composeChanges(Device& device);
// Throws std::runtime_error when the file cannot be written.
void writeScreenshot(Device& device, const std::filesystem::path& file);

} // namespace ce::emu
