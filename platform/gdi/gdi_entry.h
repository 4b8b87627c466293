// Shared checks of the GDI entry points.
#pragma once

#include "gdi.h"

#include "windows.h"

#include <memory>

namespace ce {

// The graphics subsystem; null with ERROR_INVALID_HANDLE set when there is no device.
Gdi* enterGdi();
// The graphics subsystem, null without a device; the last error is left alone.
Gdi* gdiOrNull();

// The device context behind a handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<DeviceContext> contextOf(Gdi& gdi, HDC dc);
// The device context behind a handle: enterGdi, then contextOf.
std::shared_ptr<DeviceContext> enterContext(HDC dc);
// The same, without the last error when there is no device.
std::shared_ptr<DeviceContext> contextOrNull(HDC dc);

// enterContext and contextOrNull for a call that is done with the context before any object
// can be deleted: no share of it is taken.
DeviceContext* enterDrawingContext(HDC dc);
DeviceContext* drawingContextOrNull(HDC dc);

} // namespace ce
