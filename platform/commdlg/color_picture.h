// The two pictures of the chooser's full-open part, each tapped or dragged with the stylus
// to pick part of a colour: the colour picture ("rainbow", hue from left to right and
// saturation from the bottom up, at middle luminosity, with a cross at the current pair)
// and the luminosity bar beside it (the current hue and saturation from white at the top to
// black at the bottom, with an arrow at the current luminosity). Both tell the parent
// WM_COMMAND with pictureChanged while the stylus moves them.
#pragma once

#include "hls_color.h"

#include "windows.h"

namespace ce {

inline constexpr const char16_t* colorPictureClassName = u"ColorRainbow";
inline constexpr const char16_t* luminosityBarClassName = u"ColorLuminosity";
LRESULT CALLBACK colorPictureWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK luminosityBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

enum ColorPictureMessage : UINT {
    pictureSetColor = WM_USER + 10, // lParam: packHls of the current colour
    pictureGetColor,                // packHls of the colour as the picture has it
};
inline constexpr WORD pictureChanged = 1;

// The three values in one LPARAM: hue, saturation, luminosity in bytes 0, 1, 2.
LPARAM packHls(const HlsColor& color);
HlsColor unpackHls(LPARAM packed);

} // namespace ce
