// Small drawing helpers shared by the shell's windows (plain GDI calls).
#pragma once

#include "windows.h"

namespace ce {

// The shell's UI font: Tahoma where the device has it, `pixelHeight` pixels high.
HFONT createShellFont(int pixelHeight, bool bold);

void fillSolid(HDC dc, const RECT& rect, COLORREF color);
void frameSolid(HDC dc, const RECT& rect, COLORREF color);
// Draws `text` into `rect` with the format flags of DrawTextW, transparently.
void drawLabel(HDC dc, const WCHAR* text, const RECT& rect, COLORREF color, HFONT font,
               UINT format);

// Colours of the shell.
constexpr COLORREF kTaskBarColor = RGB(16, 64, 160);
constexpr COLORREF kTaskBarText = RGB(255, 255, 255);
constexpr COLORREF kBarFace = RGB(220, 224, 232);
constexpr COLORREF kBarText = RGB(0, 0, 0);
constexpr COLORREF kBarEdge = RGB(128, 128, 140);
constexpr COLORREF kTodayBackground = RGB(255, 255, 255);
constexpr COLORREF kTodayBand = RGB(214, 226, 246);
constexpr COLORREF kTodayText = RGB(0, 0, 0);
constexpr COLORREF kKeyFace = RGB(240, 240, 240);
constexpr COLORREF kKeyEdge = RGB(96, 96, 96);

} // namespace ce
