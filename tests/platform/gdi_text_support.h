// For the text tests: fonts by face and height, and where ink landed.
#pragma once

#include "gdi_test_device.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace gditest {

inline HFONT makeFont(std::u16string_view face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTW logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    std::memcpy(logFont.lfFaceName, face.data(),
                std::min<size_t>(face.size(), LF_FACESIZE - 1) * sizeof(WCHAR));
    return CreateFontIndirectW(&logFont);
}

// The bounding box of the pixels that are not `background`; empty when there are none.
inline RECT inkBounds(const MemoryCanvas& canvas, const RECT& area,
                      COLORREF background = RGB(255, 255, 255))
{
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (canvas.at(x, y) == background)
                continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    if (box.left >= box.right)
        return RECT{0, 0, 0, 0};
    return box;
}

inline int inkCount(const MemoryCanvas& canvas, const RECT& area,
                    COLORREF background = RGB(255, 255, 255))
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += canvas.at(x, y) != background;
    }
    return count;
}

// Every pixel of the area, to compare two drawings.
inline std::string pixelsOf(const MemoryCanvas& canvas, const RECT& area)
{
    std::string result;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            result += std::to_string(canvas.at(x, y)) + ' ';
        result += '\n';
    }
    return result;
}

} // namespace gditest
