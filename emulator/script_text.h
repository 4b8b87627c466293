// The text of a script file: UTF-8, with or without a byte order mark, or UTF-16 with its
// byte order mark (little or big endian), as editors on other systems save it.
#pragma once

#include <string>
#include <string_view>

namespace ce::emu {

// The script's text as UTF-8 without a byte order mark. Throws ScriptError naming the line:
// for bytes that are not UTF-8 (overlong forms, surrogates and code points above U+10FFFF
// included) in a file without a UTF-16 byte order mark, for what looks like UTF-16 without
// one, and for UTF-16 that ends inside a character or holds an unpaired surrogate.
std::string scriptTextAsUtf8(std::string_view bytes);

} // namespace ce::emu
