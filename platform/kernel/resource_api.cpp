// Resource entry points over the resources of a module instance: finding and loading raw
// resources.
#include "kernel.h"
#include "module_resources.h"

#include "resources/resource_handles.h"
#include "windows.h"
#include "base/entry_point.h"

namespace ce::entry {

HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
    ce::Kernel* kernel = ce::Kernel::current();
    if (kernel == nullptr)
        return nullptr;
    auto found = ce::findModuleResource(*kernel, hModule, lpName, lpType);
    return found ? ce::ResourceHandles::instance().find(*found) : nullptr;
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    if (ce::Kernel::current() == nullptr)
        return nullptr;
    HGLOBAL loaded = ce::ResourceHandles::instance().load(hResInfo);
    if (loaded == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return loaded;
}

LPVOID WINAPI LockResource(HGLOBAL hResData)
{
    auto found = ce::ResourceHandles::instance().resourceOf(hResData);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The bytes live as long as the module's resources, as on Win32.
    return const_cast<uint8_t*>(found->data().data());
}

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo)
{
    auto found = ce::ResourceHandles::instance().resourceOf(hResInfo);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(found->entry->size);
}

// Resources stay loaded with their module; there is nothing to free (FALSE as on Win32).
BOOL WINAPI FreeResource(HGLOBAL hResData)
{
    return FALSE;
}

} // namespace ce::entry
