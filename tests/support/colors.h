// The plain colours the drawing tests paint and read back.
#pragma once

#include "windows.h"

namespace tandemo::test::colors {

inline constexpr COLORREF white = RGB(255, 255, 255);
inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF red = RGB(255, 0, 0);
inline constexpr COLORREF green = RGB(0, 255, 0);
inline constexpr COLORREF blue = RGB(0, 0, 255);

} // namespace tandemo::test::colors
