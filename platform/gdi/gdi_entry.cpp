#include "gdi_entry.h"

#include "base/faults.h"

namespace ce {

Gdi* enterGdi(std::string_view function)
{
    if (failInjected(function)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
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

std::shared_ptr<DeviceContext> enterContext(std::string_view function, HDC dc)
{
    Gdi* gdi = enterGdi(function);
    return gdi ? contextOf(*gdi, dc) : nullptr;
}

std::shared_ptr<DeviceContext> contextOrNull(HDC dc)
{
    Gdi* gdi = gdiOrNull();
    return gdi ? contextOf(*gdi, dc) : nullptr;
}

} // namespace ce
