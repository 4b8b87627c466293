// Carries out a script's commands on a booted device.
#pragma once

#include "script.h"

#include "windows.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ce {
class Device;
}

namespace ce::emu {

class DeviceRecording;

class ScriptRunner {
  public:
    explicit ScriptRunner(Device& device);
    // A recording still going when the runner goes writes nothing.
    ~ScriptRunner();
    ScriptRunner(ScriptRunner&&) noexcept;

    // Called before each command and after each kCheckpointMs of a wait; it may throw to stop
    // the run there (StopSignals::checkpoint).
    void setCheckpoint(std::function<void()> checkpoint) { checkpoint_ = std::move(checkpoint); }
    // What `launch` says of an image the device does not know, instead of "unknown image"
    // (tandemo.exe when its module is missing).
    void explainUnknownImage(const std::string& image, const std::string& reason);

    // Throws ScriptError for the first command that cannot be carried out, named after the
    // script's file. A recording (`record FILE`) still going at the end is written then.
    void run(const Script& script);
    void run(const ScriptCommand& command);
    // Lets `ms` of device time pass in steps of kCheckpointMs, a checkpoint after each; the
    // timers fire exactly as in one step.
    void wait(uint32_t ms);

    // How long a tap holds the stylus down, and the time between the moves of a drag.
    static constexpr uint32_t kTapMs = 100;
    static constexpr uint32_t kDragStepMs = 20;
    static constexpr uint32_t kCheckpointMs = 1000;

  private:
    POINT resolve(const ScriptPoint& point, const ScriptCommand& command) const;
    HWND findWindow(const std::string& name, const ScriptCommand& command) const;
    void stylusDown(POINT point);
    void stylusMove(POINT point);
    void stylusUp(POINT point);
    // Stylus down, `ms` of device time, up.
    void press(POINT point, uint32_t ms);
    void tapTab(const ScriptCommand& command);
    void putFile(const ScriptCommand& command);
    void pressKey(const ScriptKey& key);
    void typeText(const ScriptCommand& command);
    void chooseMenu(const ScriptCommand& command);
    void launch(const ScriptCommand& command);
    void kill(const ScriptCommand& command);
    void changeRegistry(const ScriptCommand& command);
    void startRecording(const ScriptCommand& command);
    // Writes the recording; a failure is an error of that line.
    void finishRecording(int line);
    void settle();

    Device& device_;
    POINT stylus_ = {0, 0};
    std::function<void()> checkpoint_;
    std::map<std::u16string, std::string> unknownImageReasons_;
    std::unique_ptr<DeviceRecording> recording_;
    int recordingLine_ = 0;
};

} // namespace ce::emu
