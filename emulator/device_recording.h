// A recording of a device's screen into an animated GIF file: the screen is composed and
// captured each time the device has run until idle, and the file is written when it ends.
#pragma once

#include "screen_recorder.h"

#include "device/device.h"

#include <filesystem>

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
};

} // namespace ce::emu
