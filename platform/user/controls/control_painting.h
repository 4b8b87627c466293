// What the standard controls share: notifying the parent, asking it for colours, the font
// set with WM_SETFONT, and drawing helpers over public GDI calls.
#pragma once

#include "windows.h"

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

} // namespace ce
