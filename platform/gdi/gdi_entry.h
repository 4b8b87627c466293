// Shared checks of the GDI entry points.
#pragma once

#include "gdi.h"

#include "windows.h"

#include <memory>
#include <string_view>

namespace ce {

// The graphics subsystem for an entry point that can fail: null, with the last error set,
// when there is no device or a fault is injected for `function`.
Gdi* enterGdi(std::string_view function);
// The graphics subsystem for an entry point that cannot fail (null without a device).
Gdi* gdiOrNull();

// The device context behind a handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<DeviceContext> contextOf(Gdi& gdi, HDC dc);
// The device context for an entry point that can fail: enterGdi, then contextOf.
std::shared_ptr<DeviceContext> enterContext(std::string_view function, HDC dc);
// The device context for an entry point that cannot fail: null without a device or for a
// stale handle (ERROR_INVALID_HANDLE).
std::shared_ptr<DeviceContext> contextOrNull(HDC dc);

} // namespace ce
