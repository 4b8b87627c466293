#include "raster_op.h"

namespace ce {

COLORREF RasterOp::apply(COLORREF pattern, COLORREF source, COLORREF destination) const
{
    // Bit i of the code is the result for pattern bit (i & 4), source bit (i & 2) and
    // destination bit (i & 1).
    COLORREF result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!((code_ >> i) & 1))
            continue;
        COLORREF p = (i & 4) ? pattern : ~pattern;
        COLORREF s = (i & 2) ? source : ~source;
        COLORREF d = (i & 1) ? destination : ~destination;
        result |= p & s & d;
    }
    return result & 0x00FFFFFF;
}

} // namespace ce
