// Text helpers shared by the platform: UTF-16 conversions and comparisons, hex digits.
#pragma once

#include <string>
#include <string_view>

#include "windef.h"

namespace ce {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// Views of the program's WCHAR strings (null is the empty string).
std::u16string_view view(const WCHAR* text);
std::u16string_view view(const WCHAR* text, size_t maxLength);
inline const char16_t* chars(const WCHAR* text)
{
    return reinterpret_cast<const char16_t*>(text);
}

char16_t foldCase(char16_t c);
bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b);
int compareIgnoreCase(std::u16string_view a, std::u16string_view b);

// Copies `text` into a WCHAR buffer of `capacity` units, always terminated when capacity > 0.
// Returns the number of units copied, the terminator excluded.
int copyToBuffer(std::u16string_view text, WCHAR* buffer, int capacity);

// The value of a hex digit (either case), -1 for any other character.
int hexDigit(char c);

} // namespace ce
