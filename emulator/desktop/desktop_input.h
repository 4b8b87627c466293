// The desktop's mouse and keyboard as the device's stylus and keys.
#pragma once

#include "windows.h"

#include <SDL_events.h>

#include <set>

namespace ce {
class Device;
}

namespace ce::emu {

class DesktopInput {
  public:
    DesktopInput(Device& device, int scale) : device_(device), scale_(scale) {}

    // Hands a mouse, key or text event to the device and runs it until idle; false for
    // other events.
    bool handle(const SDL_Event& event);

    // The device point under a window pixel, held to the screen.
    POINT devicePoint(int x, int y) const;

  private:
    void key(const SDL_KeyboardEvent& event, bool down);
    void text(const char* utf8);
    void typeCharacter(char16_t c);

    Device& device_;
    int scale_;
    bool stylusDown_ = false;
    // The device keys pressed through key events, so that only their releases follow.
    std::set<BYTE> keysDown_;
};

} // namespace ce::emu
