// Carries out a script's commands on a booted device.
#pragma once

#include "script.h"

#include "windows.h"

namespace ce {
class Device;
}

namespace ce::emu {

class ScriptRunner {
  public:
    explicit ScriptRunner(Device& device) : device_(device) {}

    // Throws ScriptError for the first command that cannot be carried out.
    void run(const Script& script);
    void run(const ScriptCommand& command);

    // How long a tap holds the stylus down, and the time between the moves of a drag.
    static constexpr uint32_t kTapMs = 100;
    static constexpr uint32_t kDragStepMs = 20;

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
    void settle();

    Device& device_;
    POINT stylus_ = {0, 0};
};

} // namespace ce::emu
