// The bytes of a help file as the UTF-8 text the HTML parser reads. Pocket PC help files are
// UTF-8, UTF-16 with a byte order mark, or in the device's ANSI code page (Windows-1252).
#pragma once

#include <string>
#include <string_view>

namespace ce::apps::help {

// UTF-8 without a byte order mark; NUL characters become spaces, so the text can be passed on
// as a C string without being cut short.
std::string helpTextAsUtf8(std::string_view bytes);

// `text` with &, <, > and " written as character references, for generated pages.
std::string escapedHtml(std::string_view text);

} // namespace ce::apps::help
