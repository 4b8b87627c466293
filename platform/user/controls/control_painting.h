// What the standard controls share: notifying the parent, asking it for colours, the font
// set with WM_SETFONT, and drawing helpers over public GDI calls.
#pragma once

#include "windows.h"

#include <optional>
#include <string>

namespace ce {

// WM_COMMAND to the parent with the control's id and `code`.
void notifyParent(HWND control, WORD code);
// The brush the parent answers for WM_CTLCOLOR* (it also sets the colours in `dc`); the
// system brush of `fallbackColor` when the parent gives none.
HBRUSH parentBrush(HWND control, UINT ctlColorMessage, HDC dc, int fallbackColor);
// The window's text.
std::u16string windowText(HWND window);
// Pixels per 96-dpi pixel of the screen.
int controlScale(HDC dc);
void drawLine(HDC dc, int x1, int y1, int x2, int y2);
// A one-pixel frame in `color` just inside `rect`.
void drawFrame(HDC dc, const RECT& rect, COLORREF color);
void drawText(HDC dc, std::u16string_view text, RECT rect, UINT format);

// The messages every standard control answers alike: WM_SETFONT and WM_GETFONT with the
// control's `font`, WM_ENABLE (a repaint at once, as disabled controls draw grey),
// WM_ERASEBKGND (its WM_PAINT covers every pixel) and WM_PAINT through `paint(dc)`. Nullopt
// for every other message.
template <typename Paint>
std::optional<LRESULT> commonControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            HFONT& font, Paint paint)
{
    switch (message) {
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (dc)
            paint(dc);
        EndPaint(window, &ps);
        return 0;
    }
    }
    return std::nullopt;
}

} // namespace ce
