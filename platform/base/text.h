// Text helpers shared by the platform: UTF-16 conversions and comparisons, hex digits.
#pragma once

#include <string>
#include <string_view>

#include "windef.h"

namespace ce {

// UTF-8 to UTF-16. Text that is not valid UTF-8 (a byte that cannot start a character, a
// missing continuation byte, an overlong form, a surrogate, a code point above U+10FFFF)
// gives one U+FFFD for each maximal ill-formed subsequence, as Unicode recommends, and the
// characters after it are kept. `replaced`, when given, is set to whether that happened.
std::u16string utf8ToUtf16(std::string_view text, bool* replaced = nullptr);
// UTF-16 to UTF-8; a lone surrogate gives U+FFFD, so the result is always valid UTF-8.
std::string utf16ToUtf8(std::u16string_view text, bool* replaced = nullptr);
// The offset of the first ill-formed sequence in `text`; npos when it is valid UTF-8.
size_t invalidUtf8Offset(std::string_view text);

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
