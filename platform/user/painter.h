// Painting: update rectangles, WM_PAINT, BeginPaint/EndPaint with WM_ERASEBKGND (the class
// brush), device contexts on the surfaces of top-level windows, and the frame that
// WS_BORDER and WS_CAPTION draw. Each top-level window keeps its surface between paints;
// its children draw into it at their offset, clipped to themselves and their ancestors.
#pragma once

#include "windows.h"

namespace ce {

class Window;
class WindowManager;

class Painter {
  public:
    explicit Painter(WindowManager& windows);

    // Adds to the update rectangle (null: the whole client area), and to the children under
    // it, which are painted after their parent.
    void invalidate(Window& window, const RECT* clientPart, bool erase);
    // The parent repaints where a child was.
    void invalidateParentArea(Window& child, const RECT& oldRectInParent);
    void validate(Window& window, const RECT* clientPart);
    // UpdateWindow: an immediate WM_PAINT for the window and its children that need one.
    void update(Window& window);

    HDC beginPaint(Window& window, PAINTSTRUCT& paint);
    void endPaint(const PAINTSTRUCT& paint);
    // GetDC (client area) and GetWindowDC (whole window).
    HDC clientDC(Window& window);
    HDC windowDC(Window& window);

    // DefWindowProcW's WM_ERASEBKGND and WM_NCPAINT.
    bool eraseBackground(Window& window, HDC dc);
    void drawFrame(Window& window);

    // A top-level window's surface follows its size, keeping the pixels that still fit; it is
    // resized in place, so device contexts on it draw where the window now is.
    void resizeSurface(Window& topLevel);

    static HBRUSH brushOf(HBRUSH classBrush);

  private:
    RECT visibleClipInRoot(const Window& window, const RECT& partInRoot) const;
    HDC makeDC(Window& window, POINT originInRoot, const RECT& clipInRoot);

    WindowManager& windows_;
};

} // namespace ce
