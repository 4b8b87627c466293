// The printf-style formatting behind wsprintfW and StringCchPrintfW, on UTF-16 text.
#pragma once

#include "windef.h"

#include <cstdarg>
#include <cstddef>

namespace ce {

// Formats into `buffer` (capacity units, always terminated when capacity > 0). Understands
// %s %c %d %i %u %x %X %% with an optional '-' or '0' flag and a width; %ls and %hs are
// wide and narrow strings. Returns the full length the result would have, so a result of
// capacity or more means it was cut.
size_t formatText(WCHAR* buffer, size_t capacity, const WCHAR* format, va_list arguments);

} // namespace ce
