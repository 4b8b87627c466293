#include "gdi_entry.h"

#include "core/faults.h"

namespace ce {

Gdi* enterGdi(std::string_view function)
{
    if (failInjected(function)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Gdi* gdi = currentGdi();
    if (!gdi)
        SetLastError(ERROR_INVALID_HANDLE);
    return gdi;
}

Gdi* gdiOrNull()
{
    return currentGdi();
}

std::shared_ptr<DeviceContext> contextOf(Gdi& gdi, HDC dc)
{
    auto context = gdi.deviceContext(dc);
    if (!context)
        SetLastError(ERROR_INVALID_HANDLE);
    return context;
}

} // namespace ce
