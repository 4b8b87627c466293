/*
 * Turns the raw bytes of a script into UTF-8 and rejects text it cannot read for certain. The byte
 * order mark picks the path: a UTF-16 mark leads to decoding unit by unit, a UTF-8 mark is
 * dropped, and bytes without a mark are first tested for the NUL pattern of UTF-16. Whatever is
 * taken as UTF-8 must then pass a strict check before it is copied out.
 */
#include "script_text.h"

#include "script_error.h"

#include "base/text.h"

#include <algorithm>
#include <cstdio>

namespace ce::emu {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr const char* kSaveAs = "; save it as UTF-8, or as UTF-16 with a byte order mark";

std::string hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

void requireUtf8(std::string_view text)
{
    size_t bad = invalidUtf8Offset(text);
    if (bad == std::string_view::npos)
        return;
    std::string_view before = text.substr(0, bad);
    int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    size_t lastBreak = before.rfind('\n');
    size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    throw ScriptError(line, "the script is not UTF-8 text (byte " +
                                hex(static_cast<unsigned char>(text[bad]), 2) + " at column " +
                                std::to_string(bad - lineStart + 1) + ")" + kSaveAs);
}

// ASCII saved as UTF-16 without a byte order mark is valid UTF-8 with a NUL in every other
// byte: say what it is rather than report its first command as unknown.
bool looksLikeUtf16(std::string_view bytes)
{
    // At most the first 64 bytes are sampled, and fewer than two whole pairs are too little to
    // judge by.
    size_t pairs = std::min<size_t>(bytes.size() / 2, 32);
    if (pairs < 2)
        return false;
    size_t evenNuls = 0;
    size_t oddNuls = 0;
    for (size_t i = 0; i < pairs; ++i) {
        evenNuls += bytes[2 * i] == '\0' ? 1 : 0;
        oddNuls += bytes[2 * i + 1] == '\0' ? 1 : 0;
    }
    // The pattern must hold for the whole sample: "r\0u\0" has two pairs, two odd NULs and no even
    // ones. A single sampled unit outside this pattern sends the text on to the UTF-8 check
    // instead.
    return (evenNuls == pairs && oddNuls == 0) || (oddNuls == pairs && evenNuls == 0);
}

std::string unpairedSurrogate(char16_t unit)
{
    return "the UTF-16 script has an unpaired surrogate (" + hex(unit, 4) + ")";
}

std::string utf16AsUtf8(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    int line = 1;
    bool waitingForLow = false;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        auto unit =
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        // The two flags agree in valid text: D83D sets waitingForLow and DE00 is then low. With
        // D83D followed by 0041 they differ, and the unit reported is D83D, the last one stored.
        bool low = unit >= 0xDC00 && unit < 0xE000;
        // A low surrogate without a high one, or a high one followed by anything else.
        if (low != waitingForLow)
            throw ScriptError(line, unpairedSurrogate(waitingForLow ? units.back() : unit));
        waitingForLow = unit >= 0xD800 && unit < 0xDC00;
        if (unit == u'\n')
            ++line;
        units.push_back(unit);
    }
    if (waitingForLow)
        throw ScriptError(line, unpairedSurrogate(units.back()));
    // The loop leaves a lone last byte unread. This test comes after the one for a pending high
    // surrogate, so a file cut inside a pair is reported as an unpaired surrogate.
    if (bytes.size() % 2 != 0)
        throw ScriptError(line, "the UTF-16 script ends inside a character (an odd number of "
                                "bytes)");
    return utf16ToUtf8(units);
}

} // namespace

std::string scriptTextAsUtf8(std::string_view bytes)
{
    if (bytes.substr(0, kUtf16LittleEndianMark.size()) == kUtf16LittleEndianMark)
        return utf16AsUtf8(bytes.substr(kUtf16LittleEndianMark.size()), false);
    if (bytes.substr(0, kUtf16BigEndianMark.size()) == kUtf16BigEndianMark)
        return utf16AsUtf8(bytes.substr(kUtf16BigEndianMark.size()), true);
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        bytes.remove_prefix(kUtf8Mark.size());
    else if (looksLikeUtf16(bytes))
        throw ScriptError(1, std::string("the script looks like UTF-16 without a byte order "
                                         "mark") +
                                 kSaveAs);
    requireUtf8(bytes);
    return std::string(bytes);
}

} // namespace ce::emu
