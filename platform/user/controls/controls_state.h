// Per-device tables of platform parts above the window manager. A new window manager gets a
// fresh state when it registers the standard controls.
#pragma once

#include "windef.h"

#include <map>
#include <memory>

namespace ce {

class WindowManager;

class ControlsState {
  public:
    // One object of that type for the device, made on first use (tables of other
    // platform parts that live as long as the device's controls).
    template <typename Object> Object& shared()
    {
        auto& entry = shared_[tagOf<Object>()];
        if (!entry)
            entry = std::make_shared<Object>();
        return *static_cast<Object*>(entry.get());
    }

    // The state of the current device; null when no device is running.
    static ControlsState* current();
    // Replaces whatever state was kept for this window manager (a new device).
    static void resetFor(const WindowManager& windows);

  private:
    template <typename Data> static const void* tagOf()
    {
        static const char tag = 0;
        return &tag;
    }

    std::map<const void*, std::shared_ptr<void>> shared_;
};

} // namespace ce
