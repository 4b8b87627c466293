/*
 * Converts between RGB and hue, luminosity and saturation in integer arithmetic, rounding at each
 * division. fromRgb works from the highest and lowest channel; toRgb derives two levels from
 * luminosity and saturation and lets the hue place each channel between them. Rounding means that
 * a round trip need not return the exact colour.
 */
#include "hls_color.h"

#include "wingdi.h"

#include <algorithm>

namespace ce {

namespace {

constexpr int rgbMax = 255;
constexpr int hlsMax = HlsColor::scale;

// Rounded integer division of non-negative numbers.
int divideRounded(int numerator, int denominator)
{
    return (numerator + denominator / 2) / denominator;
}

// One RGB channel from the two levels m1 <= m2 (on the 0-240 scale) and a hue offset.
int channel(int m1, int m2, int hue)
{
    // Callers pass hues shifted by a third of the circle either way, so -80 has to wrap to 160.
    hue = ((hue % hlsMax) + hlsMax) % hlsMax;
    int value;
    if (hue < hlsMax / 6)
        value = m1 + divideRounded((m2 - m1) * hue, hlsMax / 6);
    else if (hue < hlsMax / 2)
        value = m2;
    else if (hue < hlsMax * 2 / 3)
        value = m1 + divideRounded((m2 - m1) * (hlsMax * 2 / 3 - hue), hlsMax / 6);
    else
        value = m1;
    return std::clamp(divideRounded(value * rgbMax, hlsMax), 0, rgbMax);
}

} // namespace

HlsColor HlsColor::fromRgb(COLORREF color)
{
    int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int high = std::max({r, g, b});
    int low = std::min({r, g, b});
    HlsColor hls;
    hls.luminosity = ((high + low) * hlsMax + rgbMax) / (2 * rgbMax);
    // Greys leave here, before the divisions by spread, which would be zero.
    if (high == low) {
        hls.hue = greyHue;
        return hls;
    }
    int spread = high - low;
    int sum = high + low;
    // Both divisors are above zero here, since two different channels can sum to neither 0 nor
    // 510.
    hls.saturation = hls.luminosity <= hlsMax / 2
                         ? (spread * hlsMax + sum / 2) / sum
                         : (spread * hlsMax + (2 * rgbMax - sum) / 2) / (2 * rgbMax - sum);
    // How far each channel lies below the highest, in sixths of the hue circle.
    auto below = [&](int c) { return ((high - c) * (hlsMax / 6) + spread / 2) / spread; };
    int hue;
    if (r == high)
        hue = below(b) - below(g);
    else if (g == high)
        hue = hlsMax / 3 + below(r) - below(b);
    else
        hue = hlsMax * 2 / 3 + below(g) - below(r);
    // Reds that lean to blue come out negative: (255, 0, 128) gives 20 - 40 = -20, stored as 220.
    hls.hue = ((hue % hlsMax) + hlsMax) % hlsMax;
    hls.saturation = std::clamp(hls.saturation, 0, hlsMax);
    return hls;
}

COLORREF HlsColor::toRgb() const
{
    int h = std::clamp(hue, 0, hlsMax);
    int l = std::clamp(luminosity, 0, hlsMax);
    int s = std::clamp(saturation, 0, hlsMax);
    if (s == 0) {
        int grey = divideRounded(l * rgbMax, hlsMax);
        return RGB(grey, grey, grey);
    }
    int m2 = l <= hlsMax / 2 ? divideRounded(l * (hlsMax + s), hlsMax)
                             : l + s - divideRounded(l * s, hlsMax);
    // The two levels lie evenly around the luminosity. Pure red (hue 0, luminosity 120, saturation
    // 240) gives m2 = 240 and m1 = 0, and so 255, 0, 0.
    int m1 = 2 * l - m2;
    return RGB(channel(m1, m2, h + hlsMax / 3), channel(m1, m2, h),
               channel(m1, m2, h - hlsMax / 3));
}

} // namespace ce
