// Entry points that make images from a module's resources: LoadBitmapW and LoadIconW, and
// DestroyIcon for the icons they give.
#include "gdi/dib.h"
#include "gdi/gdi.h"
#include "kernel/module_resources.h"
#include "resources/icon_table.h"
#include "resources/resource_name.h"
#include "windows.h"
#include "base/entry_point.h"
#include "kernel/kernel.h"

#include <cstdio>

using ce::ResourceName;

namespace {

// The icon size LoadIconW picks (SM_CXICON of the device).
constexpr int standardIconSize = 32;

void reportDamaged(const char* function, LPCWSTR name, const std::string& error)
{
    // The name may be an integer id or a string. One that cannot be interpreted is printed as "?",
    // so the report still appears.
    auto resourceName = ResourceName::fromWin32(name);
    std::fprintf(stderr, "%s: resource %s is damaged: %s\n", function,
                 resourceName ? resourceName->describe().c_str() : "?", error.c_str());
}

} // namespace

namespace ce::entry {

HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName)
{
    ce::Kernel* kernel = ce::Kernel::current();
    ce::Gdi* gdi = ce::Gdi::current();
    if (kernel == nullptr || gdi == nullptr)
        return nullptr;
    auto found = ce::findModuleResource(*kernel, hInstance, lpBitmapName, RT_BITMAP);
    if (!found)
        return nullptr;
    std::string error;
    // The pixels are decoded for the colour depth of the current device. The lambda captures error
    // by reference, which is how the decoder's reason reaches the report below.
    auto pixels = ce::decodeOnce<ce::Bitmap>(*found, gdi->bitsPerPixel(), [&] {
        auto data = found->data();
        return ce::decodeDib(data.data(), data.size(), gdi->bitsPerPixel(), error);
    });
    if (!pixels) {
        reportDamaged("LoadBitmapW", lpBitmapName, error);
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    // Every call hands out a bitmap of its own, which the caller draws in and deletes.
    return gdi->adoptBitmap(std::make_shared<ce::Bitmap>(*pixels));
}

// An icon takes two lookups: the group resource lists the available images, and the chosen image
// is a separate RT_ICON resource in the same module. Damaged data is reported and sets
// ERROR_BAD_FORMAT; a failed lookup just returns null, with no error set here.
HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName)
{
    ce::Kernel* kernel = ce::Kernel::current();
    ce::Gdi* gdi = ce::Gdi::current();
    if (kernel == nullptr || gdi == nullptr)
        return nullptr;
    auto group = ce::findModuleResource(*kernel, hInstance, lpIconName, RT_GROUP_ICON);
    if (!group)
        return nullptr;
    ce::IconTable& icons = ce::IconTable::instance();
    // Unlike bitmaps, icons are shared: loading the same group again returns the existing handle
    // without choosing or decoding an image.
    if (HICON loaded = icons.shared(*group))
        return loaded;
    std::string error;
    uint16_t imageId = ce::chooseIconImage(group->data(), standardIconSize, error);
    // Zero serves as the failure value, with the reason in error, so it is never looked up as an
    // image id.
    if (imageId == 0) {
        reportDamaged("LoadIconW", lpIconName, error);
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    auto image = ce::findModuleResource(*kernel, hInstance, MAKEINTRESOURCEW(imageId), RT_ICON);
    if (!image)
        return nullptr;
    auto icon = ce::decodeIcon(image->data(), gdi->bitsPerPixel(), error);
    if (!icon) {
        reportDamaged("LoadIconW", lpIconName, error);
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    HICON handle = icons.add(std::move(icon));
    // The handle is shared only once decoding has succeeded, so a failed load leaves no entry
    // behind and the next call tries again.
    icons.share(*group, handle);
    return handle;
}

BOOL WINAPI DestroyIcon(HICON hIcon)
{
    // The table decides whether the handle can be destroyed; its refusal is reported to the caller
    // as ERROR_INVALID_HANDLE.
    if (!ce::IconTable::instance().destroy(hIcon)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

} // namespace ce::entry
