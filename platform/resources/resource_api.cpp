// Resource entry points over the resources of a module instance: finding and loading raw
// resources, and bitmaps and icons made from them.
#include "icon_table.h"
#include "module_resources.h"
#include "resource_handles.h"

#include "device/device.h"
#include "base/faults.h"
#include "gdi/dib.h"
#include "gdi/gdi.h"
#include "windows.h"

#include <cstdio>

using ce::FoundResource;
using ce::ResourceName;

namespace {

// The icon size LoadIconW picks (SM_CXICON of the device).
constexpr int standardIconSize = 32;

// Converts the Win32 name and type, which may be strings or ordinals, and does the lookup. On
// failure the last error is already set, so callers just return their null value.
std::optional<FoundResource> findResource(ce::Device& device, HMODULE module, LPCWSTR name,
                                          LPCWSTR type)
{
    auto resourceName = ResourceName::fromWin32(name);
    auto resourceType = ResourceName::fromWin32(type);
    if (!resourceName || !resourceType) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    DWORD error = 0;
    auto found = ce::findModuleResource(device, module, *resourceType, *resourceName, error);
    if (!found)
        SetLastError(error);
    return found;
}

// The device for an entry point that can fail: null without one, or with the last error set
// to `injectedError` when a fault is injected for `function`.
ce::Device* enterResources(std::string_view function, DWORD injectedError = ERROR_NOT_ENOUGH_MEMORY)
{
    // Without a current device the last error is left untouched.
    ce::Device* device = ce::Device::current();
    if (device == nullptr)
        return nullptr;
    if (ce::failInjected(function)) {
        SetLastError(injectedError);
        return nullptr;
    }
    return device;
}

// Goes to stderr because the Win32 error code alone cannot say what was wrong with the data. A
// name that cannot be converted prints as "?".
void reportDamaged(const char* function, LPCWSTR name, const std::string& error)
{
    auto resourceName = ResourceName::fromWin32(name);
    std::fprintf(stderr, "%s: resource %s is damaged: %s\n", function,
                 resourceName ? resourceName->describe().c_str() : "?", error.c_str());
}

} // namespace

extern "C" {

// An injected fault reports the resource as not found instead of the default out-of-memory error,
// so it looks like an ordinary failed lookup.
HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
    ce::Device* device = enterResources("FindResourceW", ERROR_RESOURCE_NAME_NOT_FOUND);
    if (device == nullptr)
        return nullptr;
    auto found = findResource(*device, hModule, lpName, lpType);
    return found ? ce::ResourceHandles::instance().find(*found) : nullptr;
}

// The module is not consulted: the HRSRC alone identifies the resource.
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    if (enterResources("LoadResource") == nullptr)
        return nullptr;
    HGLOBAL loaded = ce::ResourceHandles::instance().load(hResInfo);
    if (loaded == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return loaded;
}

// Needs no current device and has no fault injection, since the handle table can answer by itself.
// The cast only satisfies the Win32 signature; the bytes belong to the resource file, which holds
// them as const.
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

// Takes the HRSRC from FindResourceW, not the loaded HGLOBAL, and returns 0 with the last error
// set for a handle that is not known.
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

// Decodes afresh on each call, converting to the device's colour depth, so unlike LoadIconW two
// loads of one resource give separate bitmaps. The new bitmap is handed over to the device's GDI,
// which issues the handle.
HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName)
{
    ce::Device* device = enterResources("LoadBitmapW");
    if (device == nullptr)
        return nullptr;
    auto found = findResource(*device, hInstance, lpBitmapName, RT_BITMAP);
    if (!found)
        return nullptr;
    auto data = found->data();
    std::string error;
    auto bitmap = ce::decodeDib(data.data(), data.size(), device->profile().bitsPerPixel, error);
    if (!bitmap) {
        reportDamaged("LoadBitmapW", lpBitmapName, error);
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    return device->gdi().adoptBitmap(std::move(bitmap));
}

// Works in two lookups: the group directory by the caller's name, then the chosen image by its
// ordinal. The handle is cached under the group, so a second load skips the decoding.
HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName)
{
    ce::Device* device = enterResources("LoadIconW");
    if (device == nullptr)
        return nullptr;
    auto group = findResource(*device, hInstance, lpIconName, RT_GROUP_ICON);
    if (!group)
        return nullptr;
    ce::IconTable& icons = ce::IconTable::instance();
    // Comes after the fault check and the group lookup, so an injected fault or a suppressed group
    // fails even when the icon is already loaded.
    if (HICON loaded = icons.shared(*group))
        return loaded;
    std::string error;
    uint16_t imageId = ce::chooseIconImage(group->data(), standardIconSize, error);
    if (imageId == 0) {
        reportDamaged("LoadIconW", lpIconName, error);
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    // The image is a resource of its own in the same module. If the directory names an ordinal
    // that is absent or suppressed, findResource has set the error and nothing is cached.
    auto image = findResource(*device, hInstance, MAKEINTRESOURCEW(imageId), RT_ICON);
    if (!image)
        return nullptr;
    auto icon = ce::decodeIcon(image->data(), device->profile().bitsPerPixel, error);
    if (!icon) {
        reportDamaged("LoadIconW", lpIconName, error);
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    HICON handle = icons.add(std::move(icon));
    // Recorded only after decoding succeeded, so a failed load is tried again next time.
    icons.share(*group, handle);
    return handle;
}

// Also ends the sharing of an icon from LoadIconW: every holder of that handle loses it, and the
// next load decodes the icon again under a new number.
BOOL WINAPI DestroyIcon(HICON hIcon)
{
    if (!ce::IconTable::instance().destroy(hIcon)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

} // extern "C"
