/*
 * Converts between UTF-8 and UTF-16 and compares, folds and copies UTF-16 text. A single decoder
 * reads one UTF-8 character at a time and reports how many bytes it took; both the conversion and
 * the validity check advance by that length, so they agree on what is ill-formed. Bad input never
 * stops a conversion: it becomes U+FFFD and is reported through an optional flag. The functions
 * keep no state between calls.
 */
#include "text.h"

namespace ce {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t code;
    size_t length; // bytes taken; for an ill-formed sequence, its maximal subpart
    bool valid;
};

// Decodes the character at text[at] (at < text.size()). The ranges of the second byte after
// E0, ED, F0 and F4 leave out the overlong forms, the surrogates and what lies above
// U+10FFFF, so any byte out of range ends an ill-formed sequence before that byte.
Decoded decodeUtf8(std::string_view text, size_t at)
{
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1, true};
    size_t continuations = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only begin overlong forms, so they fall through to the last branch together
    // with stray continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacement, 1, false};
    }
    // Counts the lead byte from the start, so even a failed decode takes at least one byte and the
    // callers' loops always advance.
    size_t length = 1;
    for (size_t i = 0; i < continuations; ++i, ++length) {
        // Text that ends inside a character gives one replacement for the bytes present: E2 82 at
        // the end returns length 2.
        if (at + length >= text.size())
            return {kReplacement, length, false};
        auto next = static_cast<unsigned char>(text[at + length]);
        // The offending byte is not counted, so it is decoded next in its own right: E2 41 gives
        // U+FFFD and then 'A'.
        if (next < low || next > high)
            return {kReplacement, length, false};
        code = (code << 6) | (next & 0x3F);
        // The narrowed range applies to the second byte only; later bytes may be anything from 80
        // to BF.
        low = 0x80;
        high = 0xBF;
    }
    return {code, length, true};
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view text, bool* replaced)
{
    std::u16string result;
    // Enough for any input, since no sequence yields more units than it has bytes; four bytes give
    // at most two units.
    result.reserve(text.size());
    bool anyReplaced = false;
    for (size_t i = 0; i < text.size();) {
        Decoded decoded = decodeUtf8(text, i);
        i += decoded.length;
        anyReplaced |= !decoded.valid;
        char32_t code = decoded.code;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600; its upper bits 0x3D give D83D and its lower ten bits 0x200
            // give DE00.
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(code));
        }
    }
    if (replaced != nullptr)
        *replaced = anyReplaced;
    return result;
}

std::string utf16ToUtf8(std::u16string_view text, bool* replaced)
{
    std::string result;
    // Exact for ASCII only; other characters take two or more bytes and may make the string grow.
    result.reserve(text.size());
    bool anyReplaced = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high surrogate counts as a pair only when a low one follows directly. Otherwise it
        // alone is replaced, and the next unit is read on its own.
        if (isHighSurrogate(code) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(code) || isLowSurrogate(code)) {
            code = kReplacement;
            anyReplaced = true;
        }
        appendUtf8(result, code);
    }
    if (replaced != nullptr)
        *replaced = anyReplaced;
    return result;
}

size_t invalidUtf8Offset(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        Decoded decoded = decodeUtf8(text, i);
        if (!decoded.valid)
            return i;
        i += decoded.length;
    }
    return std::string_view::npos;
}

std::u16string_view view(const WCHAR* text)
{
    if (text == nullptr)
        return {};
    return std::u16string_view(chars(text));
}

std::u16string_view view(const WCHAR* text, size_t maxLength)
{
    if (text == nullptr)
        return {};
    size_t length = 0;
    // The limit is tested before the character, so a buffer of maxLength units without a
    // terminator is not read past its end.
    while (length < maxLength && text[length] != 0)
        ++length;
    return std::u16string_view(chars(text), length);
}

char16_t foldCase(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    // The Latin-1 capitals lie 0x20 below their small letters; D7 is the multiplication sign and
    // has no case. Letters beyond Latin-1 are returned unchanged, so they compare
    // case-sensitively.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 0x20);
    return c;
}

int compareIgnoreCase(std::u16string_view a, std::u16string_view b)
{
    size_t count = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < count; ++i) {
        // Most compared characters are the same as they stand; only the others are folded.
        if (a[i] == b[i])
            continue;
        char16_t x = foldCase(a[i]);
        char16_t y = foldCase(b[i]);
        // The order is that of the folded code units, not of any language; when one text is the
        // start of the other, the shorter comes first.
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && compareIgnoreCase(a, b) == 0;
}

int copyToBuffer(std::u16string_view text, WCHAR* buffer, int capacity)
{
    if (buffer == nullptr || capacity <= 0)
        return 0;
    size_t count = text.size();
    // One unit is kept for the terminator: "hello" into a capacity of 4 copies "hel" and returns
    // 3.
    if (count > static_cast<size_t>(capacity - 1))
        count = static_cast<size_t>(capacity - 1);
    for (size_t i = 0; i < count; ++i)
        buffer[i] = static_cast<WCHAR>(text[i]);
    buffer[count] = 0;
    return static_cast<int>(count);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace ce
