/*
 * Lists folders and files through the Win32 find calls and takes paths apart or joins them.
 * folderTree and matchingFiles both read a folder through forEachEntry and filter what it reports.
 * A folder that cannot be searched simply yields no entries, so callers cannot tell it from an
 * empty one.
 */
#include "device_folders.h"

#include "file_types.h"

#include "windows.h"

#include <functional>

namespace ce {

namespace {

// The root counts towards both limits, so the deepest entry has depth 15.
constexpr size_t maxFolders = 256;
constexpr int maxDepth = 16;

// Calls `visit` with each entry of `folder`.
void forEachEntry(std::u16string_view folder,
                  const std::function<void(const WIN32_FIND_DATAW&)>& visit)
{
    std::u16string pattern = joinPath(folder, u"*");
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(reinterpret_cast<LPCWSTR>(pattern.c_str()), &data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        visit(data);
    } while (FindNextFileW(search, &data));
    FindClose(search);
}

void addFolders(std::u16string_view folder, int depth, std::vector<FolderEntry>& tree)
{
    if (depth >= maxDepth)
        return;
    // The names are collected first so that the search handle is closed before going deeper;
    // recursing inside the search would hold one open per level.
    std::vector<std::u16string> children;
    forEachEntry(folder, [&](const WIN32_FIND_DATAW& entry) {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
            children.push_back(
                joinPath(folder, reinterpret_cast<const char16_t*>(entry.cFileName)));
    });
    for (const std::u16string& child : children) {
        if (tree.size() >= maxFolders)
            return;
        // Added before its own subfolders, so an entry's parent is the nearest earlier entry with
        // a smaller depth.
        tree.push_back(FolderEntry{child, depth});
        addFolders(child, depth + 1, tree);
    }
}

DWORD attributesOf(std::u16string_view path)
{
    // A view need not end in a null character, which the call requires, hence the copy.
    std::u16string text(path);
    return GetFileAttributesW(reinterpret_cast<LPCWSTR>(text.c_str()));
}

} // namespace

std::vector<FolderEntry> folderTree(std::u16string_view root)
{
    // The root is listed without checking that it exists.
    std::vector<FolderEntry> tree{FolderEntry{std::u16string(root), 0}};
    addFolders(root, 1, tree);
    return tree;
}

std::vector<std::u16string> matchingFiles(std::u16string_view folder,
                                          const std::vector<std::u16string>& patterns)
{
    std::vector<std::u16string> names;
    forEachEntry(folder, [&](const WIN32_FIND_DATAW& entry) {
        std::u16string name(reinterpret_cast<const char16_t*>(entry.cFileName));
        if (!(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) &&
            matchesAnyPattern(name, patterns))
            names.push_back(std::move(name));
    });
    return names;
}

std::u16string joinPath(std::u16string_view folder, std::u16string_view name)
{
    std::u16string path(folder);
    // An empty folder also gets the backslash, so the name ends up under the root.
    if (path.empty() || (path.back() != u'\\' && path.back() != u'/'))
        path.push_back(u'\\');
    path.append(name);
    return path;
}

std::u16string_view lastComponent(std::u16string_view path)
{
    size_t slash = path.find_last_of(u"\\/");
    // A path that ends in a separator gives an empty name; one without separators is returned
    // whole.
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

bool isFolder(std::u16string_view path)
{
    DWORD attributes = attributesOf(path);
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the directory test, so it is ruled
    // out first. A missing path is neither folder nor file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(std::u16string_view path)
{
    DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace ce
