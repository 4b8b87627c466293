/*
 * Converts a help file's bytes to UTF-8 and escapes text for use in HTML. A byte order mark
 * decides the encoding if there is one; without it, bytes that are valid UTF-8 are kept and others
 * are read as Windows-1252.
 */
#include "help_text_encoding.h"

#include "base/text.h"

#include <algorithm>

namespace ce::apps::help {

namespace {

// Windows-1252 characters 0x80 to 0x9F; 0xFFFD where the code page defines none.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

// Joins byte pairs into units: 41 00 in little-endian order is 0x0041. An odd last byte is
// dropped. The casts to unsigned keep bytes from 0x80 up from turning negative.
std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return utf16ToUtf8(units);
}

std::string fromWindows1252(std::string_view bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        // Only 0x80 to 0x9F need the table: 0x80 is entry 0, 0x20AC. Other bytes equal their
        // Unicode value, as 0xE9 does.
        units.push_back(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80]
                                                    : static_cast<char16_t>(byte));
    }
    return utf16ToUtf8(units);
}

} // namespace

std::string helpTextAsUtf8(std::string_view bytes)
{
    std::string text;
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        text = std::string(bytes.substr(3));
    else if (startsWith(bytes, "\xFF\xFE"))
        text = fromUtf16(bytes.substr(2), false);
    else if (startsWith(bytes, "\xFE\xFF"))
        text = fromUtf16(bytes.substr(2), true);
    else
        text = ce::invalidUtf8Offset(bytes) == std::string_view::npos ? std::string(bytes)
                                                                      : fromWindows1252(bytes);
    // The parser gets the text as a C string, which a zero byte would cut short.
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

// Goes through the text once, so the ampersands it adds are not escaped again. Single quotes pass
// unchanged, so an attribute holding the result needs double quotes.
std::string escapedHtml(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        default: result.push_back(c);
        }
    }
    return result;
}

} // namespace ce::apps::help
