/*
 * Saves resolved font families as lines of text and reads them back only if the whole file still
 * holds true. Each family takes a regular line and a bold line, and each line carries the size and
 * modification time its font file had when written. Loading compares these with the files as they
 * are now, and a single bad or outdated line discards the entire cache. The process loads its
 * cache on first use and keeps the outcome, good or bad, until it ends.
 */
#include "font_library_cache.h"

#include "base/text.h"

#include <dlfcn.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace ce {

namespace {

// Compared as a whole line on loading. A change to the line layout needs a different header, or
// files in the former layout would be read by the new rules.
constexpr std::string_view header = "tandemo-font-cache 1";
constexpr const char* cacheFileName = "fonts.cache";
// Far more than the devices' few families need; a larger file is not one of ours.
constexpr size_t maxCacheBytes = 64 * 1024;
constexpr size_t maxFamilies = 64;
constexpr int maxFaceIndex = 0xFFFF;

// What a face's file looks like now: its size and modification time (in the file clock's
// ticks), or nothing when it cannot be read.
struct FileStamp {
    uintmax_t size = 0;
    long long modified = 0;
    bool operator==(const FileStamp&) const = default;
};

// Uses the overloads that report through `error`, so a file that vanishes between the steps gives
// nothing instead of an exception.
std::optional<FileStamp> stampOf(const std::string& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return FileStamp{size, static_cast<long long>(modified.time_since_epoch().count())};
}

bool fitsALine(std::string_view text)
{
    // Tabs separate fields and newlines separate records, so a value holding either would shift
    // everything after it. Empty values are refused because `readFace` refuses them too.
    return !text.empty() && text.find_first_of("\t\r\n") == std::string_view::npos;
}

template <typename Number> bool parseNumber(std::string_view text, Number& value)
{
    // The number must fill the field: "12x", an empty field and a value too large for the type all
    // fail.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    // Empty parts are kept, so "a\t\tb" gives three parts, and even an empty text gives one. The
    // parts point into `text`, which must outlive them.
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// One line: family, style, face index, size, modification time, file. The face is taken
// only when its file still has that size and time.
bool readFace(std::string_view line, std::string& family, bool& bold, FontFace& face)
{
    std::vector<std::string_view> fields = split(line, '\t');
    // The path must be absolute, so its meaning does not depend on the working directory of the
    // process that reads it.
    if (fields.size() != 6 || fields[0].empty() || fields[5].empty() || fields[5][0] != '/')
        return false;
    if (fields[1] != "regular" && fields[1] != "bold")
        return false;
    FileStamp stamp;
    if (!parseNumber(fields[2], face.index) || face.index < 0 || face.index > maxFaceIndex ||
        !parseNumber(fields[3], stamp.size) || !parseNumber(fields[4], stamp.modified))
        return false;
    family = std::string(fields[0]);
    bold = fields[1] == "bold";
    face.file = std::string(fields[5]);
    // A file that cannot be read has no stamp, and an empty optional never equals a stamp, so a
    // missing file counts as stale. The outputs are already filled in by then; callers must ignore
    // them on false.
    return stampOf(face.file) == stamp;
}

bool writeFace(std::ostream& out, const std::string& family, const char* style,
               const FontFace& face, std::string& error)
{
    // An empty path has no stamp, so a family with a regular face but no bold one makes the save
    // fail. `lookUpFontFamily` avoids this by repeating the regular face as bold.
    std::optional<FileStamp> stamp = stampOf(face.file);
    if (!stamp || !fitsALine(face.file) || face.file[0] != '/') {
        error = "cannot use the font file \"" + face.file + "\"";
        return false;
    }
    out << family << '\t' << style << '\t' << face.index << '\t' << stamp->size << '\t'
        << stamp->modified << '\t' << face.file << '\n';
    return true;
}

} // namespace

bool FontCache::save(const std::filesystem::path& path, const std::vector<FontFamily>& families,
                     std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    out << header << '\n';
    for (const FontFamily& family : families) {
        if (family.regular.file.empty())
            continue;
        if (!fitsALine(family.name)) {
            error = "the family name \"" + family.name + "\" cannot be stored";
            return false;
        }
        if (!writeFace(out, family.name, "regular", family.regular, error) ||
            !writeFace(out, family.name, "bold", family.bold, error))
            return false;
    }
    // Closing flushes the buffered text, so an error such as a full disk may show only after this.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::optional<FontCache> FontCache::load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    // One byte more than the limit tells a full-size file from a larger one: 65,536 bytes pass,
    // while a longer file yields 65,537 and is refused.
    text.resize(maxCacheBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > maxCacheBytes || text.empty() || text.back() != '\n')
        return std::nullopt;
    // Without this the final newline would produce an extra empty line and upset the count below.
    // A text without that newline was refused above as cut short.
    text.pop_back();
    std::vector<std::string_view> lines = split(text, '\n');
    // The header, then a regular and a bold line for each family.
    if (lines.front() != header || lines.size() % 2 != 1 || lines.size() / 2 > maxFamilies)
        return std::nullopt;
    FontCache cache;
    // The line count is odd, so `i + 1` always exists: three families make seven lines, with pairs
    // starting at 1, 3 and 5.
    for (size_t i = 1; i < lines.size(); i += 2) {
        FontFamily family;
        std::string boldName;
        bool regularIsBold = false, boldIsBold = false;
        // The two lines must come as regular then bold under exactly the same name. A name already
        // held in another letter case is refused as well, since `find` would never reach the
        // second entry.
        if (!readFace(lines[i], family.name, regularIsBold, family.regular) ||
            !readFace(lines[i + 1], boldName, boldIsBold, family.bold) || regularIsBold ||
            !boldIsBold || boldName != family.name || cache.find(family.name))
            return std::nullopt;
        cache.families_.push_back(std::move(family));
    }
    return cache;
}

std::filesystem::path FontCache::processCachePath()
{
    // Beside the platform library, where the build writes it.
    Dl_info self{};
    // The address of a function in this code leads to the loaded module that contains it. On
    // failure the path is empty, which `load` treats as a missing cache.
    if (dladdr(reinterpret_cast<void*>(&FontCache::processCachePath), &self) == 0 ||
        self.dli_fname == nullptr)
        return {};
    std::error_code error;
    // Links are resolved first, so the directory is that of the real library file and not of a
    // link to it.
    std::filesystem::path library = std::filesystem::canonical(self.dli_fname, error);
    return error ? std::filesystem::path() : library.parent_path() / cacheFileName;
}

const FontCache* FontCache::forProcess()
{
    // A failed load is remembered too, so a cache written later is not noticed by a running
    // process. Returned pointers stay valid because the object is never replaced.
    static const std::optional<FontCache> cache = load(processCachePath());
    return cache ? &*cache : nullptr;
}

const FontFamily* FontCache::find(std::string_view name) const
{
    std::u16string wanted = utf8ToUtf16(name);
    for (const FontFamily& family : families_) {
        if (equalsIgnoreCase(utf8ToUtf16(family.name), wanted))
            return &family;
    }
    return nullptr;
}

} // namespace ce
