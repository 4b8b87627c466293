/*
 * Holds a picture to the given limits and the DIB maximums; sides are bounded before they are
 * multiplied.
 */
#include "picture_limits.h"

#include "gdi/dib.h"

namespace ce {

bool PictureLimits::allows(long long width, long long height) const
{
    return width > 0 && height > 0 && width <= maxWidth && height <= maxHeight &&
           width <= maxDibSide && height <= maxDibSide && width * height <= maxDibPixels;
}

} // namespace ce
