// The "Type" list of the open-file form: the description and pattern pairs of an
// OPENFILENAME filter ("Graphic Images\0*.bmp;*.gif;*.jpg\0\0"), and matching file names
// against a pattern list (';'-separated wildcards, letters without regard to case).
#pragma once

#include "windef.h"

#include <string>
#include <string_view>
#include <vector>

namespace ce {

struct FileType {
    std::u16string description;
    std::vector<std::u16string> patterns;
};

// The pairs of a filter, read no further than 64 pairs or 4096 characters (a record from a
// program is not trusted to end). A pair without patterns ends the list. No filter, or an
// empty one, gives the single type "All Files" (*.*).
std::vector<FileType> parseFileTypes(const WCHAR* filter);

// ';'-separated patterns, each trimmed of spaces; empty ones are dropped.
std::vector<std::u16string> splitPatterns(std::u16string_view list);
bool matchesAnyPattern(std::u16string_view name, const std::vector<std::u16string>& patterns);

} // namespace ce
