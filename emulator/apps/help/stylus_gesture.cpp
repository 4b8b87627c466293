/*
 * Tells a tap from a drag: once the stylus strays more than slop_ from its starting point along
 * either axis, the gesture stays a drag until release, even if it comes back.
 */
#include "stylus_gesture.h"

#include <cstdlib>

namespace ce::apps::help {

void StylusGesture::press(POINT point)
{
    pressed_ = true;
    dragging_ = false;
    start_ = point;
}

bool StylusGesture::move(POINT point)
{
    if (!pressed_)
        return false;
    if (std::labs(static_cast<long>(point.x) - start_.x) > slop_ ||
        std::labs(static_cast<long>(point.y) - start_.y) > slop_)
        dragging_ = true;
    return dragging_;
}

bool StylusGesture::release(POINT point)
{
    if (!pressed_)
        return false;
    bool tap = !move(point);
    pressed_ = false;
    dragging_ = false;
    return tap;
}

} // namespace ce::apps::help
