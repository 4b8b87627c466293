// The swatch grid of the colour chooser (its basic and its custom colours): colours in
// rows of 16 cells filling the control, one of them selected. A tap selects a cell and
// tells the parent (WM_COMMAND with swatchChosen); the parent sets and reads the colours
// and the selection with the messages below.
#pragma once

#include "windows.h"

namespace ce {

inline constexpr const char16_t* swatchGridClassName = u"ColorSwatchGrid";
LRESULT CALLBACK swatchGridWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr int swatchColumns = 16;

enum SwatchGridMessage : UINT {
    swatchSetColors = WM_USER + 1, // wParam: count (at most 64), lParam: const COLORREF*
    swatchSetColor,                // wParam: index, lParam: the colour
    swatchGetColor,                // wParam: index; the colour, or CLR_INVALID
    swatchSetSelection,            // wParam: index, or -1 for none
    swatchGetSelection,            // the selected index, or -1
};
inline constexpr WORD swatchChosen = 1;

} // namespace ce
