// The fonts of the device's user interface: menus, dialogs and controls use the template's
// face when the device has it, else the device's own face (Tahoma, else DejaVu Sans).
#pragma once

#include "wingdi.h"

#include <string>
#include <string_view>

namespace ce {

bool fontFamilyExists(std::u16string_view face);
// Tahoma when the device has it, else DejaVu Sans, else the first family it has.
std::u16string uiFaceName();
// `face` when the device has it, else uiFaceName().
std::u16string availableFace(std::u16string_view face);
// Character height in pixels of a point size on this screen (Win32's -MulDiv(pt, dpi, 72)).
LONG pointsToHeight(int pointSize);
// A font of that face and point size (an unknown face falls back as above). Delete it with
// DeleteObject.
HFONT createUiFont(std::u16string_view face, int pointSize, LONG weight = FW_NORMAL);

} // namespace ce
