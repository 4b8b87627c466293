// The UTF-8 and UTF-16 converters of base/text: every valid form, every kind of ill-formed
// input, one U+FFFD per maximal ill-formed subsequence and the text after it kept.
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs tables of byte and code unit sequences through the converters and compares the text, the
// replaced flag and the offset of the first bad byte. The UTF-8 table also sends its expected
// UTF-16 back through the encoder, so the two directions check each other. This constant is the
// offset that invalidUtf8Offset gives for text with nothing wrong in it, and it doubles as the
// mark of a valid row.
constexpr size_t kValid = std::string_view::npos;

// Makes a failing row readable, since ill-formed bytes may not print: "\xC3\xA9" becomes " c3 a9".
std::string hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        // Where char is signed, 0xC3 would be negative and its shifted value would index before
        // the digits; the cast keeps both halves within 0 to 15.
        auto b = static_cast<unsigned char>(c);
        out += {' ', digits[b >> 4], digits[b & 0xF]};
    }
    return out;
}

TEST(Utf8ToUtf16, DecodesOrReplacesEachSequence)
{
    struct Case {
        const char* scenario;
        std::string utf8;
        std::u16string utf16;
        size_t firstInvalid; // kValid for valid text
    };
    // Offsets count bytes, so the F6 in "hello w\xF6rld" is at 7. A lead byte and the
    // continuations that can still follow it share one U+FFFD: E2 82 before z gives one, but E0 80
    // AF gives three, because 80 cannot follow E0. The last row splits its literal since a hex
    // escape would otherwise swallow the letters b, c and d as further digits.
    const Case cases[] = {
        {"empty", "", u"", kValid},
        {"ASCII", "Tandemo 4.2", u"Tandemo 4.2", kValid},
        {"2 bytes, smallest", "\xC2\x80", u"\u0080", kValid},
        {"2 bytes, largest", "\xDF\xBF", u"\u07FF", kValid},
        {"3 bytes, smallest", "\xE0\xA0\x80", u"\u0800", kValid},
        {"3 bytes, just below the surrogates", "\xED\x9F\xBF", u"\uD7FF", kValid},
        {"3 bytes, just above the surrogates", "\xEE\x80\x80", u"\uE000", kValid},
        {"3 bytes, largest", "\xEF\xBF\xBF", u"\uFFFF", kValid},
        {"U+FFFD itself", "\xEF\xBF\xBD", u"\uFFFD", kValid},
        {"4 bytes, smallest", "\xF0\x90\x80\x80", u"\U00010000", kValid},
        {"4 bytes, largest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", kValid},
        {"mixed", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"caf\u00e9 \u20ac \U0001F600",
         kValid},

        {"a lead byte followed by letters", "hello w\xF6rld", u"hello w\uFFFDrld", 7},
        {"a stray continuation byte", "a\x80z", u"a\uFFFDz", 1},
        {"two stray continuation bytes", "\x80\xBF", u"\uFFFD\uFFFD", 0},
        {"a 2-byte lead at the end", "a\xC3", u"a\uFFFD", 1},
        {"a 3-byte form cut short", "\xE2\x82z", u"\uFFFDz", 0},
        {"a 4-byte form cut short", "\xF0\x9F\x98z", u"\uFFFDz", 0},
        {"a 4-byte form cut short by the end", "\xF0\x9F\x98", u"\uFFFD", 0},
        {"a lead interrupted by another character", "\xE2\xC3\xA9", u"\uFFFD\u00e9", 0},
        {"overlong 2 bytes (C0)", "\xC0\xAF", u"\uFFFD\uFFFD", 0},
        {"overlong 2 bytes (C1)", "\xC1\xBF", u"\uFFFD\uFFFD", 0},
        {"overlong 3 bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", 0},
        {"overlong 4 bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
        {"a high surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", 0},
        {"a low surrogate", "\xED\xBF\xBFz", u"\uFFFD\uFFFD\uFFFDz", 0},
        {"above U+10FFFF (F4 90)", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
        {"above U+10FFFF (F5)", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
        {"bytes that never occur", "\xFE\xFF", u"\uFFFD\uFFFD", 0},
        // The example of the Unicode standard for maximal subparts.
        {"maximal subparts",
         "a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + ":" + hex(c.utf8));
        // Starting from true shows that the converter clears the flag for valid text rather than
        // leaving it untouched.
        bool replaced = true;
        EXPECT_EQ(ce::utf8ToUtf16(c.utf8, &replaced), c.utf16);
        EXPECT_EQ(replaced, c.firstInvalid != kValid);
        EXPECT_EQ(ce::invalidUtf8Offset(c.utf8), c.firstInvalid);
        // Whatever came in, what goes out again is valid UTF-8.
        EXPECT_EQ(ce::invalidUtf8Offset(ce::utf16ToUtf8(c.utf16)), kValid);
        // Only valid text comes back byte for byte; "a\x80z" returns as "a\xEF\xBF\xBDz", its bad
        // byte lost for good.
        if (c.firstInvalid == kValid) {
            EXPECT_EQ(ce::utf16ToUtf8(c.utf16), c.utf8);
        }
    }
}

TEST(Utf16ToUtf8, EncodesOrReplacesEachUnit)
{
    struct Case {
        const char* scenario;
        std::u16string utf16;
        std::string utf8;
        bool replaced;
    };
    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    // In the last row only the first high surrogate is replaced. The second must not be consumed
    // with it, since it still forms a pair with the low one.
    const Case cases[] = {
        {"ASCII", u"ok", "ok", false},
        {"2 bytes", u"\u00e9\u07FF", "\xC3\xA9\xDF\xBF", false},
        {"3 bytes", u"\u20ac\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF", false},
        {"a surrogate pair", {high, low}, "\xF0\x9F\x98\x80", false},
        {"a high surrogate at the end", {u'a', high}, "a\xEF\xBF\xBD", true},
        {"a high surrogate before a letter", {high, u'z'}, "\xEF\xBF\xBDz", true},
        {"a low surrogate alone", {u'a', low, u'z'}, "a\xEF\xBF\xBDz", true},
        {"a pair the wrong way round", {low, high}, "\xEF\xBF\xBD\xEF\xBF\xBD", true},
        {"a high surrogate before a pair", {high, high, low}, "\xEF\xBF\xBD\xF0\x9F\x98\x80", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        // Begins as the opposite of the expected answer, so a converter that never writes the flag
        // fails in every row.
        bool replaced = !c.replaced;
        EXPECT_EQ(ce::utf16ToUtf8(c.utf16, &replaced), c.utf8);
        EXPECT_EQ(replaced, c.replaced);
    }
}

} // namespace
