/*
 * Converts coordinates between a scaled-down process and the device's pixels by one whole factor
 * held in each object. Towards the device everything is multiplied, so the rounding choices lie in
 * the other direction: points go down, while lengths and the far edges of rectangles go up. The
 * packed forms split an LPARAM into 16-bit halves, convert each half and pack them again. The
 * source of the caller's scale is a single shared pointer, separate from the per-object factor.
 */
#include "legacy_scaling.h"

#include "device_profile.h"

namespace ce {

namespace {

// Division rounding towards minus infinity and towards plus infinity.
int divideDown(int value, int by)
{
    int quotient = value / by;
    // Integer division truncates towards zero, so only a negative value with a remainder needs the
    // extra step: -3 by 2 gives -1, then -2.
    return (value % by != 0 && value < 0) ? quotient - 1 : quotient;
}

int divideUp(int value, int by)
{
    int quotient = value / by;
    return (value % by != 0 && value > 0) ? quotient + 1 : quotient;
}

LPARAM packSigned(int x, int y)
{
    return static_cast<LPARAM>(
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))));
}

int low16(LPARAM packed)
{
    // The cast to short restores the sign: a half of 0xFFFF is -1, not 65535.
    return static_cast<short>(LOWORD(static_cast<DWORD>(packed)));
}

int high16(LPARAM packed)
{
    return static_cast<short>(HIWORD(static_cast<DWORD>(packed)));
}

} // namespace

namespace {

int (*callerScaleSource)() = nullptr;

} // namespace

int LegacyScaling::callerScale()
{
    int scale = callerScaleSource ? callerScaleSource() : 1;
    return scale < 1 ? 1 : scale;
}

void LegacyScaling::setCallerScaleSource(int (*source)())
{
    callerScaleSource = source;
}

int LegacyScaling::legacyScaleOf(const DeviceProfile& profile)
{
    int scale = profile.dpi / 96;
    // Whole division gives 192 / 96 = 2 and 120 / 96 = 1; below 96 dpi it gives 0, which is raised
    // to 1 because the factor is used as a divisor.
    return scale < 1 ? 1 : scale;
}

int LegacyScaling::toLegacy(int value) const
{
    return divideDown(value, scale_);
}

int LegacyScaling::lengthToLegacy(int value) const
{
    return divideUp(value, scale_);
}

RECT LegacyScaling::toDevice(const RECT& r) const
{
    return RECT{toDevice(r.left), toDevice(r.top), toDevice(r.right), toDevice(r.bottom)};
}

RECT LegacyScaling::toLegacy(const RECT& r) const
{
    if (scale_ == 1)
        return r;
    // With scale 2, left 3 and right 5 become 1 and 3, which cover device pixels 2 up to 6.
    return RECT{divideDown(r.left, scale_), divideDown(r.top, scale_), divideUp(r.right, scale_),
                divideUp(r.bottom, scale_)};
}

LPARAM LegacyScaling::packedToDevice(LPARAM packed) const
{
    return packSigned(toDevice(low16(packed)), toDevice(high16(packed)));
}

LPARAM LegacyScaling::packedToLegacy(LPARAM packed) const
{
    return packSigned(toLegacy(low16(packed)), toLegacy(high16(packed)));
}

LPARAM LegacyScaling::packedSizeToLegacy(LPARAM packed) const
{
    // The halves stay unsigned here, so a width above 32767 is not taken for a negative one.
    DWORD value = static_cast<DWORD>(packed);
    return static_cast<LPARAM>(
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(lengthToLegacy(LOWORD(value))),
                                    static_cast<WORD>(lengthToLegacy(HIWORD(value))))));
}

LPARAM LegacyScaling::packedSizeToDevice(LPARAM packed) const
{
    DWORD value = static_cast<DWORD>(packed);
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(
        static_cast<WORD>(toDevice(LOWORD(value))), static_cast<WORD>(toDevice(HIWORD(value))))));
}

WINDOWPOS LegacyScaling::toLegacy(const WINDOWPOS& pos) const
{
    WINDOWPOS seen = pos;
    // The size comes from the converted edges, so it depends on the position: with scale 2, a
    // width of 2 at x 3 becomes 2, but at x 4 it becomes 1.
    RECT rect = toLegacy(RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy});
    seen.x = rect.left;
    seen.y = rect.top;
    seen.cx = rect.right - rect.left;
    seen.cy = rect.bottom - rect.top;
    return seen;
}

WINDOWPOS LegacyScaling::toDevice(const WINDOWPOS& pos) const
{
    WINDOWPOS result = pos;
    result.x = toDevice(pos.x);
    result.y = toDevice(pos.y);
    result.cx = toDevice(pos.cx);
    result.cy = toDevice(pos.cy);
    return result;
}

} // namespace ce
