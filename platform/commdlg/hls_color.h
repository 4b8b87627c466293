// A colour as hue, luminosity and saturation on the 0-240 scales of the colour chooser
// (hue 0 is red, 80 green, 160 blue), converted to and from RGB.
#pragma once

#include "windef.h"

namespace ce {

struct HlsColor {
    static constexpr int scale = 240;
    // The hue given to greys, which have none.
    static constexpr int greyHue = scale * 2 / 3;

    int hue = 0;
    int luminosity = 0;
    int saturation = 0;

    static HlsColor fromRgb(COLORREF color);
    COLORREF toRgb() const;

    bool operator==(const HlsColor&) const = default;
};

} // namespace ce
