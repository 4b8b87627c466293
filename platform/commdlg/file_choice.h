// What the open-file form makes of the name typed (or tapped) when OK is pressed, and how
// the chosen path goes back into the caller's OPENFILENAME.
#pragma once

#include "commdlg.h"

#include <string>
#include <string_view>

namespace ce {

struct FileChoice {
    enum class Kind {
        Accept,     // `path` is the answer
        OpenFolder, // `path` names a folder: show it
        Filter,     // the name holds wildcards: list the files of the folder that match it
        Refuse,     // `message` says why; the form stays open
    };
    Kind kind = Kind::Refuse;
    std::u16string path;
    std::u16string message;
};

struct FileChoiceRules {
    DWORD flags = 0;                 // OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST
    std::u16string defaultExtension; // appended, at most three characters, to a name without one
};

// `typed` is relative to `folder` unless it starts with a backslash (a device path).
// Surrounding spaces and quotes are dropped; forward slashes become backslashes.
FileChoice chooseFile(std::u16string_view folder, std::u16string_view typed,
                      const FileChoiceRules& rules);

// Writes `path` into lpstrFile (with nFileOffset, nFileExtension and lpstrFileTitle). When
// it does not fit in nMaxFile characters, the first unit of lpstrFile holds the size needed
// and the answer is false.
bool storeFileChoice(OPENFILENAMEW& record, std::u16string_view path);

} // namespace ce
