// A recording of a device's screen into an animated GIF file: each time the device has run
// until idle, what changed on the screen is composed and captured, and the file is written
// when the recording ends. An idle with nothing new on the screen costs nothing.
#pragma once

#include "screen_recorder.h"

#include "device/device.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace ce::emu {

class DeviceRecording final : public IdleObserver {
  public:
    // Starts with the screen as it is now. Throws std::runtime_error as GifWriter does.
    DeviceRecording(Device& device, std::filesystem::path file);
    // Stops watching; a recording not finished writes nothing.
    ~DeviceRecording();
    DeviceRecording(const DeviceRecording&) = delete;
    DeviceRecording& operator=(const DeviceRecording&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Ends the recording now and writes the file as the other outputs are written. Throws
    // std::runtime_error "cannot write 'FILE': reason".
    void finish();

    void deviceIdle() override;

  private:
    Device& device_;
    std::filesystem::path file_;
    ScreenRecorder recorder_;
    bool watching_ = true;
    // The compositor's change count after the last capture; none before the first.
    std::optional<uint64_t> seenChanges_;
};

} // namespace ce::emu
