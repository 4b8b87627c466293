// CommDlgExtendedError: why the last common dialog call of the device returned 0 (0 for a
// plain cancel).
#pragma once

#include "windef.h"

namespace ce {

void setExtendedError(DWORD code);
DWORD extendedError();

} // namespace ce
