// The graphics subsystem: the handle table of GDI objects, stock objects, fonts and the
// screen bitmap the compositor draws into.
// (Contract used by the window manager; the rest of the class is the graphics subsystem's.)
#pragma once

#include "bitmap.h"
#include "windef.h"

#include <memory>

namespace ce {

class Device;

class Gdi {
public:
    explicit Gdi(Device& device);
    ~Gdi();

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
};

} // namespace ce
