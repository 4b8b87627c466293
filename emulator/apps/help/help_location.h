// Where a help page is: a device path and a section anchor, from the viewer's command line
// ("file:Tandemo.htm#Main_Contents") or from a link inside a document.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ce::apps::help {

// The folder where help files are installed, as on the Pocket PC.
inline constexpr std::u16string_view kHelpFolder = u"\\Windows";

struct HelpLocation {
    std::u16string path; // absolute device path; empty when nothing was named
    std::string anchor;  // UTF-8, without the '#'; empty for the top of the document
};

// The command line "file:NAME#ANCHOR": the prefix and the anchor are optional, a NAME without
// a folder lies in \Windows, an absolute device path is taken as it is.
HelpLocation parseCommandLine(std::u16string_view commandLine);

// A link (UTF-8, as written in the document) followed from the document at `documentPath`:
// "#anchor", "Other.htm#anchor", "sub/Other.htm", "\Windows\Other.htm", "file:Other.htm".
// Nothing for links the viewer does not follow (other schemes such as http: or mailto:).
std::optional<HelpLocation> resolveLink(std::string_view href, std::u16string_view documentPath);

// The device path of a picture or other file named by `source` relative to the document.
std::optional<std::u16string> resolveSource(std::string_view source,
                                            std::u16string_view documentPath);

// The folder of a device path, with its trailing backslash ("\Windows\" for "\Windows\a.htm").
std::u16string folderOf(std::u16string_view path);

// True when both name the same device file (names ignore letter case on the device).
bool samePath(std::u16string_view a, std::u16string_view b);

} // namespace ce::apps::help
