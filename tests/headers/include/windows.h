// windows.h of a Windows CE SDK: the desktop one found next on the include path, plus the
// names Windows CE adds.
#pragma once

#include_next <windows.h>

#include "ce_extras.h"
