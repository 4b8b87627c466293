/*
 * Turns the text of the name field into one of four outcomes, and writes an accepted path back
 * into the caller's record. chooseFile tests in a fixed order: nothing typed, wildcards, a path
 * out of reach, a folder, then a file with or without the default extension. The existence flags
 * matter only once no such file was found. Neither function keeps state between calls.
 */
#include "file_choice.h"

#include "device_folders.h"

#include "base/text.h"
#include "base/wildcard.h"
#include "kernel/kernel.h"

#include <algorithm>

namespace ce {

namespace {

constexpr size_t defaultExtensionLength = 3;

std::u16string cleaned(std::u16string_view typed)
{
    // Text of nothing but spaces and quotes finds no first character and becomes an empty name,
    // which chooseFile refuses.
    size_t first = typed.find_first_not_of(u" \"");
    size_t last = typed.find_last_not_of(u" \"");
    std::u16string name(first == std::u16string_view::npos ? std::u16string_view()
                                                           : typed.substr(first, last - first + 1));
    std::replace(name.begin(), name.end(), u'/', u'\\');
    return name;
}

// A path the device's file calls accept (the rules of DeviceFiles::hostPath).
bool reachable(std::u16string_view path)
{
    Kernel* kernel = Kernel::current();
    return kernel && kernel->files().hostPath(path).has_value();
}

bool hasExtension(std::u16string_view path)
{
    // Looks at the last component only, so a dot in a folder name does not count as an extension.
    return lastComponent(path).find(u'.') != std::u16string_view::npos;
}

std::u16string folderOf(std::u16string_view path)
{
    // A separator at index 0 is kept: the folder of "\a.txt" is "\", not an empty string.
    size_t slash = path.find_last_of(u'\\');
    return std::u16string(path.substr(0, slash == 0 ? 1 : slash));
}

// Buffer sizes arrive unsigned; one above 0x7FFFFFFF would turn negative as an int, so it is
// capped there.
int capacity(DWORD size)
{
    return static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF));
}

FileChoice refuse(std::u16string message)
{
    return FileChoice{FileChoice::Kind::Refuse, {}, std::move(message)};
}

} // namespace

FileChoice chooseFile(std::u16string_view folder, std::u16string_view typed,
                      const FileChoiceRules& rules)
{
    std::u16string name = cleaned(typed);
    if (name.empty())
        return refuse(u"Type a name or tap a file.");
    if (hasWildcard(name))
        return FileChoice{FileChoice::Kind::Filter, name, {}};
    std::u16string path = name[0] == u'\\' ? name : joinPath(folder, name);
    if (!reachable(path))
        return refuse(name + u" is not a valid name.");
    if (isFolder(path))
        return FileChoice{FileChoice::Kind::OpenFolder, path, {}};

    // With the default extension "text", "notes" is first tried as "notes.tex"; plain "notes" is
    // taken only when that file is missing and "notes" exists.
    std::u16string candidate = path;
    if (!rules.defaultExtension.empty() && !hasExtension(path))
        candidate += u"." + rules.defaultExtension.substr(0, defaultExtensionLength);
    // A name typed without its extension may still be the name of a file.
    if (!isFile(candidate) && candidate != path && isFile(path))
        candidate = path;
    if (isFile(candidate))
        return FileChoice{FileChoice::Kind::Accept, candidate, {}};
    if (rules.flags & OFN_FILEMUSTEXIST)
        return refuse(std::u16string(lastComponent(candidate)) + u" was not found.");
    if ((rules.flags & OFN_PATHMUSTEXIST) && !isFolder(folderOf(candidate)))
        return refuse(u"The folder " + folderOf(candidate) + u" was not found.");
    // Tested again because the appended extension may have changed the path since the first test.
    if (!reachable(candidate))
        return refuse(name + u" is not a valid name.");
    return FileChoice{FileChoice::Kind::Accept, candidate, {}};
}

bool storeFileChoice(OPENFILENAMEW& record, std::u16string_view path)
{
    // Counts the terminator: a path of 10 characters needs nMaxFile to be at least 11.
    size_t needed = path.size() + 1;
    if (needed > record.nMaxFile) {
        // The size goes into a single 16-bit unit, hence the cap at 0xFFFF.
        if (record.lpstrFile && record.nMaxFile > 0)
            record.lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(needed, 0xFFFF));
        return false;
    }
    copyToBuffer(path, record.lpstrFile, capacity(record.nMaxFile));
    std::u16string_view name = lastComponent(path);
    // For "\My Documents\a.txt" the name starts at 14 and its dot is at 1 within the name, so
    // nFileOffset is 14 and nFileExtension 16.
    size_t nameAt = path.size() - name.size();
    size_t dot = name.find_last_of(u'.');
    record.nFileOffset = static_cast<WORD>(nameAt);
    // After the dot of the extension; the terminator without one; 0 for a trailing dot.
    if (dot == std::u16string_view::npos)
        record.nFileExtension = static_cast<WORD>(path.size());
    else if (dot + 1 == name.size())
        record.nFileExtension = 0;
    else
        record.nFileExtension = static_cast<WORD>(nameAt + dot + 1);
    if (record.lpstrFileTitle && record.nMaxFileTitle > 0)
        copyToBuffer(name, record.lpstrFileTitle, capacity(record.nMaxFileTitle));
    // Set when the extension is not the default one, as documented.
    record.Flags &= ~DWORD(OFN_EXTENSIONDIFFERENT);
    if (record.lpstrDefExt) {
        std::u16string_view extension =
            dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
        if (!equalsIgnoreCase(extension, view(record.lpstrDefExt, MAX_PATH)))
            record.Flags |= OFN_EXTENSIONDIFFERENT;
    }
    return true;
}

} // namespace ce
