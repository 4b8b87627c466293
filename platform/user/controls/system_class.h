// Registering a window class of the platform: a system class (no instance, CS_GLOBALCLASS)
// that windows of every module instance can be created with.
#pragma once

#include "windows.h"

namespace ce {

class WindowManager;

struct SystemClass {
    const char16_t* name;
    WNDPROC procedure;
    int windowExtraBytes;
};

// False when a system class of that name exists already.
bool registerSystemClass(WindowManager& windows, const SystemClass& description);
// The same with the current device's window manager (the common controls register late).
bool registerSystemClass(const SystemClass& description);

} // namespace ce
