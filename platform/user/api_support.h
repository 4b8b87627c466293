// Shared checks of the window manager's entry points.
#pragma once

#include "base/legacy_scaling.h"
#include "window_manager.h"
#include "windows.h"

namespace ce {

class Window;

// How the process whose code called the entry point sees the screen.
LegacyScaling callerScaling(const WindowManager& windows);

// The window behind a handle; null with ERROR_INVALID_WINDOW_HANDLE set when there is none.
Window* windowFromHandle(HWND handle);
// The same, with the window manager.
Window* windowFromHandle(HWND handle, WindowManager*& windows);

} // namespace ce
