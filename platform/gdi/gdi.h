// The graphics subsystem: the handle table of GDI objects, stock objects, fonts and the
// screen bitmap the compositor draws into.
#pragma once

#include "base/device_current.h"

#include "bitmap.h"
#include "device_context.h"
#include "font_library.h"
#include "gdi_object.h"

#include "base/device_profile.h"
#include "base/faults.h"
#include "windef.h"

#include <array>
#include <memory>

namespace ce {

class LogicalFont;

class Gdi : public DeviceCurrent<Gdi> {
  public:
    // `faults` leaves font families out.
    Gdi(const DeviceProfile& profile, const Faults& faults);
    ~Gdi();
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

    // The composed screen, screenWidth x screenHeight at the profile's depth.
    Bitmap& screen();

    // A device context that draws into `surface` (a window's surface) with the logical
    // origin (0, 0) at `origin` and every drawing clipped to `clip`, both in the surface's
    // coordinates. Released with releaseDC.
    HDC createWindowDC(std::shared_ptr<Bitmap> surface, POINT origin, const RECT& clip);
    // The screen device context (GetDC(NULL)).
    HDC createScreenDC();
    bool releaseDC(HDC dc);

    // The bitmap behind an HBITMAP, or null for a stale or foreign handle.
    std::shared_ptr<Bitmap> bitmapOf(HBITMAP bitmap) const;
    // Wraps a bitmap made by the platform (resources, decoders) in a new HBITMAP.
    HBITMAP adoptBitmap(std::shared_ptr<Bitmap> bitmap);

    // A brush that lives as long as the device and that DeleteObject leaves alone, as the
    // system colour brushes of GetSysColorBrush.
    HBRUSH createPermanentBrush(COLORREF color);

    // The rest is for the GDI entry points.
    GdiObjectTable& objects() { return objects_; }
    FontLibrary& fonts() { return fonts_; }
    const DeviceProfile& profile() const { return profile_; }
    int dpi() const;
    int bitsPerPixel() const;

    std::shared_ptr<DeviceContext> deviceContext(HDC dc) const;
    HGDIOBJ stockObject(int index) const;
    // A memory device context with the stock 1x1 monochrome bitmap selected.
    HDC createMemoryDC();
    // SelectObject: the previous object of that kind, or null (the object is unknown, a
    // bitmap in another context, a bitmap for a window context).
    HGDIOBJ select(HDC dc, HGDIOBJ object);
    bool deleteDC(HDC dc);
    // DeleteObject: false for unknown handles, device contexts and selected objects.
    bool deleteObject(HGDIOBJ object);
    HFONT createFont(const LOGFONTW& logFont);

  private:
    HDC addContext(std::shared_ptr<DeviceContext> context);
    // How a legacy program's contexts use the font: its record `legacy` is in the program's
    // units, measured there and drawn at `scale` times the height on its windows.
    void addLegacyView(LogicalFont& logical, const LOGFONTW& legacy);

    const DeviceProfile& profile_;
    GdiObjectTable objects_;
    FontLibrary fonts_;
    std::shared_ptr<Bitmap> screen_;
    std::array<HGDIOBJ, DEFAULT_PALETTE + 1> stock_{};
    HBITMAP defaultBitmap_ = nullptr;
};

} // namespace ce
