// Where the stylus was for the message being handled.
#pragma once

#include <windows.h>

// The message position in screen coordinates. Taken from GetMessagePos rather than from the
// message's own parameters, which a mouse message gives in client coordinates and a timer
// message not at all; x is the low 16 bits, y the high 16 bits, each unsigned.
inline POINT MessagePoint()
{
    DWORD position = GetMessagePos();
    POINT point = {static_cast<LONG>(LOWORD(position)), static_cast<LONG>(HIWORD(position))};
    return point;
}
