// Per-device state of the standard controls: their private data per window and the tables
// of other platform parts. A new window manager gets a fresh state when it registers the
// standard controls.
#pragma once

#include "windef.h"

#include <map>
#include <memory>

namespace ce {

class WindowManager;

class ControlsState {
  public:
    // The private data of a control window, made when the control is created and dropped
    // when it is destroyed. Null when the window has no data of that type.
    template <typename Data> Data* controlData(HWND window)
    {
        auto it = controlData_.find(window);
        if (it == controlData_.end() || it->second.tag != tagOf<Data>())
            return nullptr;
        return static_cast<Data*>(it->second.data.get());
    }
    template <typename Data> Data& newControlData(HWND window)
    {
        auto data = std::make_shared<Data>();
        Data& result = *data;
        controlData_[window] = Entry{tagOf<Data>(), std::move(data)};
        return result;
    }
    void dropControlData(HWND window) { controlData_.erase(window); }
    // The data a control's procedure works with for `message`: fresh at creation (so a
    // reused handle never sees old data), else the existing one, made on first use.
    template <typename Data> Data& controlDataFor(HWND window, UINT message)
    {
        if (message != 0x0081 /* WM_NCCREATE */ && message != 0x0001 /* WM_CREATE */) {
            if (Data* existing = controlData<Data>(window))
                return *existing;
        }
        return newControlData<Data>(window);
    }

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
    struct Entry {
        const void* tag = nullptr;
        std::shared_ptr<void> data;
    };
    template <typename Data> static const void* tagOf()
    {
        static const char tag = 0;
        return &tag;
    }

    std::map<HWND, Entry> controlData_;
    std::map<const void*, std::shared_ptr<void>> shared_;
};

} // namespace ce
