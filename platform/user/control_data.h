// The private data of a window of one of the device's own classes: a control's state, a
// dialog's link to the object behind it. The Window keeps it, so it goes with the window;
// the class's procedure drops it at WM_NCDESTROY.
#pragma once

#include "windows.h"

#include <memory>

namespace ce {

class ControlData {
  public:
    virtual ~ControlData() = default;
};

// The data of a window of the current device; null for no window or no data.
ControlData* findControlData(HWND window);
// Gives the window `data` in place of what it had; false (and `data` dropped) when there
// is no such window.
bool setControlData(HWND window, std::unique_ptr<ControlData> data);
void dropControlData(HWND window);

// The window's data when it is a `Data`; null otherwise.
template <typename Data> Data* controlData(HWND window)
{
    return dynamic_cast<Data*>(findControlData(window));
}

// Fresh data for the window; null when there is no such window.
template <typename Data> Data* newControlData(HWND window)
{
    auto data = std::make_unique<Data>();
    Data* made = data.get();
    return setControlData(window, std::move(data)) ? made : nullptr;
}

// The data a control's procedure works with for `message`: fresh at creation (so a
// reused window never sees old data), else the existing one, made on first use. Null when
// there is no such window.
template <typename Data> Data* controlDataFor(HWND window, UINT message)
{
    if (message != WM_NCCREATE && message != WM_CREATE) {
        if (Data* existing = controlData<Data>(window))
            return existing;
    }
    return newControlData<Data>(window);
}

} // namespace ce
