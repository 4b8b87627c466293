/*
 * Turns command lines and links into an absolute device path and a section anchor. Both routes
 * trim the text, split off the anchor, and join the rest to a base folder, where dots and mixed
 * slashes are resolved. The base is the help folder for a command line and the current document's
 * folder for a link. Picture sources take the link route and keep only the path.
 */
#include "help_location.h"

#include "base/text.h"

#include <vector>

namespace ce::apps::help {

namespace {

// Longer command lines and links are cut here; no device path is anywhere near as long.
constexpr size_t kMaxLinkLength = 1024;

// Takes char32_t so that one test serves both UTF-8 and UTF-16 text; a byte of a multibyte UTF-8
// character never equals one of these four.
bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

template <class View> View trimmed(View text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isSlash(char16_t c)
{
    return c == u'\\' || c == u'/';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "%20" and the like as the bytes they stand for; a malformed escape stays as written.
std::string percentDecoded(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "%2" at the end stays as it is. "%C3" gives 12
        // * 16 + 3 = 195, one byte of a UTF-8 character, which is why decoding comes before the
        // conversion to UTF-16.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hexDigit(text[i + 1]);
            int low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result.push_back(static_cast<char>(high * 16 + low));
                // Skips the two digits; the loop itself steps past the percent sign.
                i += 2;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

// The scheme of "mailto:x" or "http://x" in lower case; empty when there is none. A single
// letter before the colon is a drive letter, not a scheme.
std::string schemeOf(std::string_view href)
{
    size_t colon = href.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char c = href[i];
        // Digits, plus, minus and dot are allowed after the first character only. Anything else,
        // such as a slash before the colon, means the text is a path.
        if (!isAsciiLetter(c) &&
            !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return {};
        scheme.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    return scheme;
}

// An absolute path with "." dropped and ".." taking away the folder before it (never above
// the root), joined with backslashes.
std::u16string normalised(std::u16string_view path)
{
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is stored too. "\Windows\sub\..\a.htm"
    // collects Windows and sub, drops sub, adds a.htm and becomes "\Windows\a.htm".
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isSlash(path[i]))
            continue;
        std::u16string_view part = path.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == u".")
            continue;
        if (part == u"..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::u16string result;
    for (std::u16string_view part : parts) {
        result += u'\\';
        result += part;
    }
    return result.empty() ? std::u16string(u"\\") : result;
}

// A name starting with a slash ignores the folder. The extra backslash after a folder that already
// ends in one vanishes as an empty part.
std::u16string inFolder(std::u16string_view folder, std::u16string_view name)
{
    if (!name.empty() && isSlash(name.front()))
        return normalised(name);
    std::u16string joined(folder);
    joined += u'\\';
    joined += name;
    return normalised(joined);
}

} // namespace

// Quotes come off before the prefix, and the prefix before the anchor.
// "file:Tandemo.htm#Main_Contents" in quotes gives "\Windows\Tandemo.htm" and "Main_Contents".
HelpLocation parseCommandLine(std::u16string_view commandLine)
{
    std::u16string_view text = trimmed(commandLine.substr(0, kMaxLinkLength));
    // The length check keeps a single quote mark from counting as both the opening and the closing
    // one.
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        text = trimmed(text.substr(1, text.size() - 2));
    constexpr std::u16string_view prefix = u"file:";
    if (text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix))
        text.remove_prefix(prefix.size());

    HelpLocation location;
    size_t hash = text.find(u'#');
    if (hash != std::u16string_view::npos) {
        location.anchor = utf16ToUtf8(trimmed(text.substr(hash + 1)));
        text = text.substr(0, hash);
    }
    text = trimmed(text);
    // With only an anchor, or nothing at all, the path stays empty, which HelpDocument::open
    // answers with its page for no file named.
    if (!text.empty())
        location.path = inFolder(kHelpFolder, text);
    return location;
}

std::optional<HelpLocation> resolveLink(std::string_view href, std::u16string_view documentPath)
{
    std::string_view text = trimmed(href.substr(0, kMaxLinkLength));
    HelpLocation location;
    size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        // The split is made on the text as written and decoded afterwards, so "%23" inside a file
        // name does not start an anchor.
        location.anchor = percentDecoded(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    size_t query = text.find('?');
    if (query != std::string_view::npos)
        text = text.substr(0, query);

    // Tested after the anchor and query are gone, so a colon in either cannot look like a scheme.
    std::string scheme = schemeOf(text);
    if (!scheme.empty()) {
        if (scheme != "file")
            return std::nullopt;
        text.remove_prefix(scheme.size() + 1);
        // "file:///Windows/a.htm" names the device path "/Windows/a.htm".
        if (text.size() >= 3 && text.substr(0, 2) == "//" && text[2] == '/')
            text.remove_prefix(2);
    }
    std::u16string target = utf8ToUtf16(percentDecoded(text));
    // A bare "#anchor" leaves no target and stays in the current document.
    if (target.empty())
        location.path = std::u16string(documentPath);
    else
        location.path = inFolder(folderOf(documentPath), target);
    return location;
}

std::optional<std::u16string> resolveSource(std::string_view source,
                                            std::u16string_view documentPath)
{
    // An empty source would otherwise resolve to the document itself, as an empty link does.
    if (trimmed(source).empty())
        return std::nullopt;
    std::optional<HelpLocation> location = resolveLink(source, documentPath);
    if (!location)
        return std::nullopt;
    return location->path;
}

std::u16string folderOf(std::u16string_view path)
{
    size_t slash = path.find_last_of(u"\\/");
    // A path without a slash is taken to lie in the root.
    if (slash == std::u16string_view::npos)
        return u"\\";
    return std::u16string(path.substr(0, slash + 1));
}

// Compares spelling only: slashes and dots are not resolved here, so both paths should already be
// in the joined form made above.
bool samePath(std::u16string_view a, std::u16string_view b)
{
    return equalsIgnoreCase(a, b);
}

} // namespace ce::apps::help
