/*
 * Reads a zero-separated filter into pairs of a description and its patterns, and tests names
 * against such patterns. parseFileTypes walks the raw buffer within fixed limits and passes each
 * second string to splitPatterns. Its result always holds at least one type, so callers may index
 * the first.
 */
#include "file_types.h"

#include "base/text.h"
#include "base/wildcard.h"

namespace ce {

namespace {

constexpr size_t maxPairs = 64;
constexpr size_t maxFilterLength = 4096;

std::u16string_view trimmed(std::u16string_view text)
{
    size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

} // namespace

std::vector<std::u16string> splitPatterns(std::u16string_view list)
{
    std::vector<std::u16string> patterns;
    size_t start = 0;
    // The last piece ends at the end of the text, which puts start one past it and stops the loop.
    // An empty list takes one pass and yields nothing.
    while (start <= list.size()) {
        size_t end = list.find(u';', start);
        if (end == std::u16string_view::npos)
            end = list.size();
        std::u16string_view pattern = trimmed(list.substr(start, end - start));
        if (!pattern.empty())
            patterns.emplace_back(pattern);
        start = end + 1;
    }
    return patterns;
}

bool matchesAnyPattern(std::u16string_view name, const std::vector<std::u16string>& patterns)
{
    for (const std::u16string& pattern : patterns) {
        if (matchesWildcard(name, pattern))
            return true;
    }
    return false;
}

std::vector<FileType> parseFileTypes(const WCHAR* filter)
{
    std::vector<FileType> types;
    if (filter) {
        // Each string ends at its zero, the last pair at an empty string.
        size_t used = 0;
        // Steps over the text and its zero. A string that fills the remaining room leaves used
        // above the limit, so used is compared before each call; otherwise the subtraction would
        // wrap.
        auto next = [&]() -> std::u16string_view {
            std::u16string_view text = view(filter + used, maxFilterLength - used);
            used += text.size() + 1;
            return text;
        };
        while (types.size() < maxPairs && used < maxFilterLength) {
            std::u16string_view description = next();
            if (description.empty() || used >= maxFilterLength)
                break;
            std::vector<std::u16string> patterns = splitPatterns(next());
            if (patterns.empty())
                break;
            types.push_back(FileType{std::u16string(description), std::move(patterns)});
        }
    }
    if (types.empty())
        types.push_back(FileType{u"All Files", {u"*.*"}});
    return types;
}

} // namespace ce
