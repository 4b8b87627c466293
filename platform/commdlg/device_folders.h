// The device's folders and files as the open-file form shows them, read with the public
// find calls: the folder tree under "\My Documents" and the matching files of one folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ce {

inline constexpr const char16_t* myDocumentsPath = u"\\My Documents";

struct FolderEntry {
    std::u16string path;
    int depth = 0;
};

// `root` and every folder below it, depth first, each level in name order, hidden folders
// left out; at most 256 folders and 16 levels, so that a loop of links ends.
std::vector<FolderEntry> folderTree(std::u16string_view root);

// The files of `folder` (folders and hidden files left out) that match one of `patterns`.
std::vector<std::u16string> matchingFiles(std::u16string_view folder,
                                          const std::vector<std::u16string>& patterns);

// `folder` and `name` joined by one backslash ("\" and "x" give "\x").
std::u16string joinPath(std::u16string_view folder, std::u16string_view name);
// The last component of a path.
std::u16string_view lastComponent(std::u16string_view path);
bool isFolder(std::u16string_view path);
bool isFile(std::u16string_view path);

} // namespace ce
