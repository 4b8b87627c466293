// Entry points that draw: block transfers, pixels, lines and filled shapes.
#include "blit.h"
#include "gdi_entry.h"
#include "shapes.h"
#include "base/entry_point.h"

using namespace ce;

namespace {

// The largest brush value that stands for a system colour: (HBRUSH)(COLOR_x + 1).
constexpr uintptr_t lastSystemColorBrush = COLOR_STATICTEXT + 1;

// An area of a scaled context in its surface's pixels: a legacy program's bitmaps are
// stretched onto its windows, and what it copies from them is shrunk.
BlitArea surfaceArea(const Canvas& canvas, BlitArea area)
{
    // At scale 2 an area at (3, 4) of 10 x 5 becomes one at (6, 8) of 20 x 10. Negative sizes keep
    // their sign.
    int s = canvas.scale();
    return BlitArea{area.x * s, area.y * s, area.width * s, area.height * s};
}

// A target on `canvas`, which must be `context`'s canvas at scale 1 (see surfaceArea).
BlitTarget targetOf(const DeviceContext& context, const Canvas& canvas, BlitArea area)
{
    // The target keeps a pointer to the canvas, so the canvas must be a variable that lives until
    // the blit is done.
    return BlitTarget{&canvas, area, context.textColor, context.bkColor};
}

// A source in bitmap coordinates from a source context's logical ones.
BlitSource sourceOf(const DeviceContext& context, BlitArea area)
{
    // Scaling comes before the origin is added, because the origin is already in surface pixels.
    // With scale 2 and origin (100, 0), logical x = 3 becomes 106.
    area = surfaceArea(context.canvas(), area);
    POINT origin = context.origin();
    area.x += origin.x;
    area.y += origin.y;
    return BlitSource{&context.surface(), area, context.bkColor};
}

std::optional<COLORREF> patternOf(const DeviceContext& context)
{
    // A hollow brush gives no pattern colour, which the blit can tell from black.
    if (!context.brush().paints())
        return std::nullopt;
    return context.brush().color();
}

// Shared path of BitBlt, StretchBlt and PatBlt. The raster operation decides whether a source is
// needed; if not, hdcSrc is never looked up, and a null or stale handle there does no harm to the
// call.
BOOL blitBetween(HDC hdcDest, BlitArea destArea, HDC hdcSrc, BlitArea sourceArea, DWORD rop)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return FALSE;
    DeviceContext* dest =
        gdi->objects().lookupAs<DeviceContext>(hdcDest, GdiObjectKind::DeviceContext);
    RasterOp op(rop);
    DeviceContext* source = nullptr;
    if (op.usesSource() && dest)
        source = gdi->objects().lookupAs<DeviceContext>(hdcSrc, GdiObjectKind::DeviceContext);
    if (!dest || (op.usesSource() && !source)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Made before the blit so that pixels a program wrote straight into DIB memory are loaded
    // first; its destructor stores the result back after rasterBlit.
    DrawingScope scope(*dest, source);
    BlitSource from = source ? sourceOf(*source, sourceArea) : BlitSource{};
    // The areas are already multiplied to surface pixels, so the canvas must be at scale 1 or the
    // scale would count twice.
    Canvas canvas = dest->canvas().unscaled();
    rasterBlit(targetOf(*dest, canvas, surfaceArea(dest->canvas(), destArea)), from, op,
               patternOf(*dest));
    return TRUE;
}

// Draws a shape outlined with the context's pen and filled with its brush.
BOOL drawFilledShape(HDC hdc, RECT bounds,
                     void (*draw)(const Canvas&, const Pen&, const Brush&, RECT))
{
    auto context = enterContext(hdc);
    if (!context)
        return FALSE;
    DrawingScope scope(*context);
    // Shapes take logical bounds and the context's own canvas, so here the canvas applies the
    // scale, unlike in the blits.
    draw(context->canvas(), context->pen(), context->brush(), bounds);
    return TRUE;
}

} // namespace

namespace ce::entry {

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    // Both areas get the same logical size, but they can still differ in pixels when the two
    // contexts have different scales.
    return blitBetween(hdc, BlitArea{x, y, cx, cy}, hdcSrc, BlitArea{x1, y1, cx, cy}, rop);
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc,
                       int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop)
{
    return blitBetween(hdcDest, BlitArea{xDest, yDest, wDest, hDest}, hdcSrc,
                       BlitArea{xSrc, ySrc, wSrc, hSrc}, rop);
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    // Refused up front, since there is no source context to give to such an operation.
    if (RasterOp(rop).usesSource()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return blitBetween(hdc, BlitArea{x, y, w, h}, nullptr, BlitArea{0, 0, 0, 0}, rop);
}

BOOL WINAPI TransparentImage(HDC hdcDest, LONG DstX, LONG DstY, LONG DstCx, LONG DstCy, HANDLE hSrc,
                             LONG SrcX, LONG SrcY, LONG SrcCx, LONG SrcCy,
                             COLORREF TransparentColor)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return FALSE;
    auto dest = contextOf(*gdi, hdcDest);
    if (!dest)
        return FALSE;
    // Negative sizes, which StretchBlt passes on, are an error here.
    if (DstCx < 0 || DstCy < 0 || SrcCx < 0 || SrcCy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    BlitArea sourceArea{SrcX, SrcY, SrcCx, SrcCy};
    BlitSource source;
    // The handle may name a context or a bare bitmap, tried in that order. The two shared pointers
    // keep the source alive for the blit, as BlitSource holds a plain pointer to the bitmap.
    std::shared_ptr<DeviceContext> sourceContext = gdi->deviceContext(static_cast<HDC>(hSrc));
    std::shared_ptr<Bitmap> sourceBitmap;
    if (sourceContext) {
        source = sourceOf(*sourceContext, sourceArea);
    } else if ((sourceBitmap = gdi->bitmapOf(static_cast<HBITMAP>(hSrc)))) {
        // A bare bitmap has no origin, scale or background colour, so the area is used as it
        // stands and the colour comes from the destination.
        source = BlitSource{sourceBitmap.get(), sourceArea, dest->bkColor};
    } else {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    DrawingScope scope(*dest, sourceContext.get());
    Canvas canvas = dest->canvas().unscaled();
    transparentBlit(
        targetOf(*dest, canvas, surfaceArea(dest->canvas(), BlitArea{DstX, DstY, DstCx, DstCy})),
        source, TransparentColor & 0x00FFFFFF);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* context = enterDrawingContext(hdc);
    if (!context)
        return CLR_INVALID;
    const Canvas& canvas = context->canvas();
    // Must come before plotVisible, which at scale 1 writes to the row without testing the clip.
    // Leaving here also avoids loading and storing DIB memory for nothing.
    if (!canvas.visible(x, y))
        return CLR_INVALID;
    DrawingScope scope(*context);
    return canvas.plotVisible(x, y, color);
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* context = drawingContextOrNull(hdc);
    if (!context)
        return CLR_INVALID;
    // Reading needs just the load; a DrawingScope would also write the pixels back.
    if (BitmapObject* bitmap = context->isMemory() ? context->bitmapObject() : nullptr)
        bitmap->loadFromBits();
    return context->canvas().read(x, y);
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt)
{
    auto context = enterContext(hdc);
    if (!context)
        return FALSE;
    // A line needs two points, so a single one is an error, not an empty drawing.
    if (!apt || cpt < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawingScope scope(*context);
    drawPolyline(context->canvas(), context->pen(), apt, cpt);
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return drawFilledShape(hdc, RECT{left, top, right, bottom}, drawRectangle);
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return drawFilledShape(hdc, RECT{left, top, right, bottom}, drawEllipse);
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return 0;
    auto context = contextOf(*gdi, hDC);
    if (!context)
        return 0;
    if (!lprc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    COLORREF color = 0;
    bool paints = true;
    auto value = reinterpret_cast<uintptr_t>(hbr);
    // Real brush handles are tried first. A small number that is not one stands for a system
    // colour plus one: 6 asks for index 5. Zero matches neither and fails.
    if (auto brush = gdi->objects().findAs<Brush>(hbr, GdiObjectKind::Brush)) {
        color = brush->color();
        paints = brush->paints();
    } else if (value >= 1 && value <= lastSystemColorBrush) {
        color = GetSysColor(static_cast<int>(value - 1));
    } else {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A hollow brush draws nothing, yet the call still succeeds.
    if (paints) {
        DrawingScope scope(*context);
        context->canvas().fill(*lprc, color);
    }
    return 1;
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc)
{
    auto context = enterContext(hDC);
    if (!context)
        return FALSE;
    if (!lprc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawingScope scope(*context);
    drawFocusRect(context->canvas(), *lprc);
    return TRUE;
}

} // namespace ce::entry
