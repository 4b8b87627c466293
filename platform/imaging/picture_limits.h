// What a decoder may produce: size limits, the depth of the bitmap and the colour of
// transparent pixels.
#pragma once

#include "windef.h"

namespace ce {

struct PictureLimits {
    int maxWidth = 0; // larger pictures are refused
    int maxHeight = 0;
    int bitsPerPixel = 24;
    COLORREF transparentColor = RGB(255, 255, 255);

    bool allows(long long width, long long height) const;
};

} // namespace ce
