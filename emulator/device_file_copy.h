// Copies a host file onto the device (the script's `file put`).
#pragma once

#include <filesystem>
#include <string_view>

namespace ce {
class DeviceFiles;
}

namespace ce::emu {

// Copies `hostFile` to `devicePath` ("\My Documents\bar.jpg") under the device's state
// folder `stateDir`, making the folders it needs and replacing a file of that name. The
// device path follows the device's rules (DeviceFiles::hostPath). Every folder on the way
// is opened without following symbolic links, so nothing outside the state folder can be
// written even through a link placed in it; the file is written to a temporary name
// beside its place and renamed over it. Throws std::runtime_error with the reason.
void copyToDevice(const DeviceFiles& files, const std::filesystem::path& stateDir,
                  const std::filesystem::path& hostFile, std::u16string_view devicePath);

} // namespace ce::emu
