// Entry points for device contexts and GDI objects.
#include "gdi_entry.h"
#include "base/entry_point.h"
#include "base/legacy_scaling.h"

#include <cstring>

using namespace ce;

namespace {

// Bitmaps larger than this are refused as out of memory.
constexpr long long maxBitmapPixels = 64LL * 1024 * 1024;
constexpr int maxBitmapSide = 32768;

bool acceptableSize(int width, int height)
{
    // Both limits apply: 32768 x 2048 is exactly 64 Mi pixels and passes, while 32768 x 2049 fails
    // on the area. The product is formed in 64 bits, and only once both sides are known to be in
    // range.
    if (width <= 0 || height <= 0 || width > maxBitmapSide || height > maxBitmapSide ||
        static_cast<long long>(width) * height > maxBitmapPixels) {
        // A negative side is a bad argument; a zero or oversized one counts as out of memory. The
        // callers that allow empty sizes turn them into 1x1 before coming here.
        SetLastError(width < 0 || height < 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    return true;
}

// Reads the initial pixels CreateBitmap gets: device-dependent rows padded to 16 bits.
void loadDeviceBits(Bitmap& bitmap, int bitsPerPixel, const uint8_t* bits)
{
    // Rounds the row up to whole 16-bit words: 10 pixels at 1 bit take 2 bytes, and 3 pixels at 24
    // bits take 9 bytes padded to 10.
    size_t stride = ((static_cast<size_t>(bitmap.width()) * bitsPerPixel + 15) / 16) * 2;
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint8_t* row = bits + stride * y;
        for (int x = 0; x < bitmap.width(); ++x) {
            COLORREF color = 0;
            switch (bitsPerPixel) {
            case 1:
                // The leftmost pixel is the highest bit of its byte: x = 10 reads bit 5 of row[1].
                // A set bit is white.
                color = (row[x / 8] >> (7 - x % 8)) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
                break;
            case 16: {
                // Low byte first, with 5 bits of red, 6 of green and 5 of blue from the top down.
                unsigned value = row[2 * x] | (row[2 * x + 1] << 8);
                unsigned r = (value >> 11) & 31, g = (value >> 5) & 63, b = value & 31;
                // The top bits are repeated in the low ones so that the full range is reached: red
                // 31 becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
                color = RGB((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
                break;
            }
            // Bytes are stored blue, green, red, the reverse of RGB's arguments. The 32-bit case
            // below is the same with a fourth byte that is ignored.
            case 24: color = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            default: color = RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
            }
            bitmap.setPixel(x, y, color);
        }
    }
}

// Sets one colour of a device context (the text or background colour), answering the
// previous one, or CLR_INVALID for a stale handle.
COLORREF exchangeColor(HDC hdc, COLORREF DeviceContext::*field, COLORREF color)
{
    auto context = contextOrNull(hdc);
    if (!context)
        return CLR_INVALID;
    // The high byte is dropped on storing, so 0x01123456 becomes 0x00123456 and no colour stored
    // here can be mistaken for CLR_INVALID.
    COLORREF previous = (*context).*field;
    (*context).*field = color & 0x00FFFFFF;
    return previous;
}

COLORREF readColor(HDC hdc, COLORREF DeviceContext::*field)
{
    auto context = contextOrNull(hdc);
    return context ? (*context).*field : CLR_INVALID;
}

} // namespace

namespace ce::entry {

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return nullptr;
    // A null handle is valid and stands for the screen, whereas a stale one fails. The test below
    // tells the two apart, since both leave `compatible` null.
    auto compatible = hdc ? contextOf(*gdi, hdc) : nullptr;
    if (hdc && !compatible)
        return nullptr;
    HDC memory = gdi->createMemoryDC();
    // A legacy program's memory context answers GetDeviceCaps as its window contexts do.
    if (auto made = memory ? gdi->deviceContext(memory) : nullptr)
        made->setScale(compatible ? compatible->scale() : LegacyScaling::callerScale());
    return memory;
}

BOOL WINAPI DeleteDC(HDC hdc)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return FALSE;
    if (!gdi->deleteDC(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return nullptr;
    auto context = contextOf(*gdi, hdc);
    if (!context)
        return nullptr;
    // A memory context passes on the depth of its surface, not the screen's. A new one holds the
    // 1-bit stock bitmap, so a bitmap made compatible with it is monochrome until a deeper one is
    // selected.
    int depth = context->isMemory() ? context->surface().bitsPerPixel() : gdi->bitsPerPixel();
    if (cx == 0 || cy == 0) {
        // An empty size gives a 1x1 monochrome bitmap, as on Win32.
        cx = cy = 1;
        depth = 1;
    }
    if (!acceptableSize(cx, cy))
        return nullptr;
    return gdi->adoptBitmap(std::make_shared<Bitmap>(cx, cy, depth));
}

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount,
                            const void* lpBits)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return nullptr;
    if (nPlanes != 1 || nBitCount == 0 || nBitCount > 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The initial pixels are dropped along with the size, since the caller's buffer describes an
    // empty bitmap and must not be read for the 1x1 one.
    if (nWidth == 0 || nHeight == 0) {
        nWidth = nHeight = 1;
        nBitCount = 1;
        lpBits = nullptr;
    }
    if (!acceptableSize(nWidth, nHeight))
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>(nWidth, nHeight, static_cast<int>(nBitCount));
    if (lpBits)
        loadDeviceBits(*bitmap, bitmap->bitsPerPixel(), static_cast<const uint8_t*>(lpBits));
    return gdi->adoptBitmap(std::move(bitmap));
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* lpbmi, UINT iUsage, void** ppvBits,
                                HANDLE hSection, DWORD dwOffset)
{
    Gdi* gdi = enterGdi();
    // Cleared ahead of every check, so a caller that looks only at the pointer sees null after any
    // failure.
    if (ppvBits)
        *ppvBits = nullptr;
    if (!gdi)
        return nullptr;
    // The context is only validated; the depth comes from the header.
    if (hdc && !contextOf(*gdi, hdc))
        return nullptr;
    if (!lpbmi || hSection || iUsage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& header = lpbmi->bmiHeader;
    // INT32_MIN is refused because its negation below would overflow an int.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        (header.biBitCount != 24 && header.biBitCount != 32) || header.biCompression != BI_RGB ||
        header.biHeight == INT32_MIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The sign of the height gives the row order, a negative one meaning top-down: -240 makes a
    // bitmap 240 high with the top-down flag set. Unlike CreateBitmap, a zero size is refused
    // here.
    int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (!acceptableSize(header.biWidth, height))
        return nullptr;
    auto object =
        BitmapObject::dibSection(header.biWidth, height, header.biBitCount, header.biHeight < 0);
    // Must be read before the object is moved into the table, which leaves `object` empty.
    if (ppvBits)
        *ppvBits = object->bits();
    return static_cast<HBITMAP>(gdi->objects().add(std::move(object)));
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return nullptr;
    // Checked separately from select, whose null does not say what was wrong: a stale context
    // gives ERROR_INVALID_HANDLE, a refused object ERROR_INVALID_PARAMETER.
    if (!contextOf(*gdi, hdc))
        return nullptr;
    HGDIOBJ previous = gdi->select(hdc, h);
    if (!previous)
        SetLastError(ERROR_INVALID_PARAMETER);
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return FALSE;
    // An object still selected into a context fails the same way as an unknown handle, and stays
    // usable.
    if (!gdi->deleteObject(ho)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int i)
{
    Gdi* gdi = gdiOrNull();
    return gdi ? gdi->stockObject(i) : nullptr;
}

int WINAPI GetObjectW(HGDIOBJ h, int c, LPVOID pv)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return 0;
    auto object = gdi->objects().find(h);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A null buffer asks for the size needed, whatever `c` holds. A buffer that is too short gets
    // nothing at all, not a truncated structure.
    auto copyOut = [&](const void* data, int size) -> int {
        if (!pv)
            return size;
        if (c < size) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(pv, data, static_cast<size_t>(size));
        return size;
    };
    switch (object->kind()) {
    case GdiObjectKind::Bitmap: {
        auto& bitmapObject = static_cast<BitmapObject&>(*object);
        const Bitmap& bitmap = *bitmapObject.bitmap();
        BITMAP info{};
        info.bmWidth = bitmap.width();
        info.bmHeight = bitmap.height();
        info.bmPlanes = 1;
        info.bmBitsPixel = static_cast<WORD>(bitmap.bitsPerPixel());
        // Only a DIB section exposes its pixels, with the stride they really have. For other
        // bitmaps bmBits stays null and the stride is computed with 16-bit padding: 17 pixels at 1
        // bit give 32 / 16 * 2 = 4 bytes.
        if (bitmapObject.isDibSection()) {
            info.bmWidthBytes = bitmapObject.stride();
            info.bmBits = bitmapObject.bits();
        } else {
            info.bmWidthBytes = ((bitmap.width() * bitmap.bitsPerPixel() + 15) / 16) * 2;
        }
        return copyOut(&info, sizeof(info));
    }
    case GdiObjectKind::Font: {
        const LOGFONTW& logFont = static_cast<LogicalFont&>(*object).logFont();
        return copyOut(&logFont, sizeof(logFont));
    }
    // Pens, brushes and device contexts are known handles but have no description here.
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ h)
{
    Gdi* gdi = gdiOrNull();
    // A missing device and an unknown handle end alike, with ERROR_INVALID_HANDLE set.
    auto object = gdi ? gdi->objects().find(h) : nullptr;
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (object->kind()) {
    case GdiObjectKind::Pen: return OBJ_PEN;
    case GdiObjectKind::Brush: return OBJ_BRUSH;
    case GdiObjectKind::Font: return OBJ_FONT;
    case GdiObjectKind::Bitmap: return OBJ_BITMAP;
    case GdiObjectKind::DeviceContext:
        return static_cast<DeviceContext&>(*object).isMemory() ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    Gdi* gdi = gdiOrNull();
    if (!gdi)
        return nullptr;
    auto context = contextOf(*gdi, hdc);
    if (!context)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return context->selectedHandle(GdiObjectKind::Pen);
    case OBJ_BRUSH: return context->selectedHandle(GdiObjectKind::Brush);
    case OBJ_FONT: return context->selectedHandle(GdiObjectKind::Font);
    case OBJ_BITMAP: return context->selectedHandle(GdiObjectKind::Bitmap);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    Gdi* gdi = gdiOrNull();
    auto context = gdi ? contextOf(*gdi, hdc) : nullptr;
    if (!context)
        return 0;
    const DeviceProfile& profile = gdi->profile();
    // A legacy program's contexts measure the screen it sees.
    int scale = context->scale();
    // Sizes and dpi are divided by the same scale, so they stay consistent: at scale 2 a 480-pixel
    // width reads as 240 and 192 dpi as 96. Depth is not scaled.
    switch (index) {
    case HORZRES: return profile.screenWidth / scale;
    case VERTRES: return profile.screenHeight / scale;
    case BITSPIXEL: return profile.bitsPerPixel;
    case PLANES: return 1;
    // Up to 8 bits the count is a power of two, 256 at 8 bits; deeper screens answer -1.
    case NUMCOLORS: return profile.bitsPerPixel > 8 ? -1 : 1 << profile.bitsPerPixel;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800; // bit blts, large bitmaps, stretching
    case LOGPIXELSX:
    case LOGPIXELSY: return profile.dpi / scale;
    default: return 0;
    }
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return nullptr;
    // Width 0 is accepted; only negative widths and those above 1024 are refused.
    if ((iStyle != PS_SOLID && iStyle != PS_DASH && iStyle != PS_NULL) || cWidth < 0 ||
        cWidth > 1024) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HPEN>(
        gdi->objects().add(std::make_shared<Pen>(iStyle, cWidth, color & 0x00FFFFFF)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return nullptr;
    return static_cast<HBRUSH>(
        gdi->objects().add(std::make_shared<Brush>(Brush::solid(color & 0x00FFFFFF))));
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color)
{
    return exchangeColor(hdc, &DeviceContext::textColor, color);
}

COLORREF WINAPI GetTextColor(HDC hdc)
{
    return readColor(hdc, &DeviceContext::textColor);
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color)
{
    return exchangeColor(hdc, &DeviceContext::bkColor, color);
}

COLORREF WINAPI GetBkColor(HDC hdc)
{
    return readColor(hdc, &DeviceContext::bkColor);
}

int WINAPI SetBkMode(HDC hdc, int mode)
{
    auto context = contextOrNull(hdc);
    if (!context)
        return 0;
    // Anything but the two modes is refused before the context changes. Neither mode is 0, so a 0
    // answer can be told from a previous mode.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int previous = context->bkMode;
    context->bkMode = mode;
    return previous;
}

int WINAPI GetBkMode(HDC hdc)
{
    auto context = contextOrNull(hdc);
    return context ? context->bkMode : 0;
}

} // namespace ce::entry
