/*
 * Resolves the current device and then a context handle for the entry points, setting the last
 * error where a step fails. Each lookup comes in a form that shares ownership of the context and
 * one that returns a plain pointer.
 */
#include "gdi_entry.h"

namespace ce {

Gdi* enterGdi()
{
    Gdi* gdi = Gdi::current();
    if (!gdi)
        SetLastError(ERROR_INVALID_HANDLE);
    return gdi;
}

Gdi* gdiOrNull()
{
    return Gdi::current();
}

std::shared_ptr<DeviceContext> contextOf(Gdi& gdi, HDC dc)
{
    auto context = gdi.deviceContext(dc);
    if (!context)
        SetLastError(ERROR_INVALID_HANDLE);
    return context;
}

std::shared_ptr<DeviceContext> enterContext(HDC dc)
{
    Gdi* gdi = enterGdi();
    return gdi ? contextOf(*gdi, dc) : nullptr;
}

std::shared_ptr<DeviceContext> contextOrNull(HDC dc)
{
    // Only the missing device is silent; a stale handle still sets ERROR_INVALID_HANDLE through
    // contextOf.
    Gdi* gdi = gdiOrNull();
    return gdi ? contextOf(*gdi, dc) : nullptr;
}

namespace {

DeviceContext* drawingContextOf(Gdi& gdi, HDC dc)
{
    // A handle of another kind, such as a brush, fails like an unknown one.
    auto* context = gdi.objects().lookupAs<DeviceContext>(dc, GdiObjectKind::DeviceContext);
    if (!context)
        SetLastError(ERROR_INVALID_HANDLE);
    return context;
}

} // namespace

DeviceContext* enterDrawingContext(HDC dc)
{
    Gdi* gdi = enterGdi();
    return gdi ? drawingContextOf(*gdi, dc) : nullptr;
}

DeviceContext* drawingContextOrNull(HDC dc)
{
    Gdi* gdi = gdiOrNull();
    return gdi ? drawingContextOf(*gdi, dc) : nullptr;
}

} // namespace ce
