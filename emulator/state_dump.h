// The device state as one JSON object: time, profile, screen, work area, foreground, focus,
// capture, the windows front to back with their children, processes, open popup menus, the
// SIP, beeps and the registry.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace ce {
class Device;
}

namespace ce::emu {

nlohmann::json dumpState(Device& device);
// Writes the dump; throws std::runtime_error when the file cannot be written.
void writeStateDump(Device& device, const std::filesystem::path& file);

} // namespace ce::emu
