/*
 * Expands a format into a growing string first and copies it to the caller's buffer only at the
 * end, which is how the full length is known even when the output is cut. Each specification is
 * read as flags, width, size prefix and conversion letter; its text is built in a separate field
 * so that padding can be applied before it joins the result.
 */
#include "text_format.h"

#include <string>

namespace ce {

namespace {

// Division yields the lowest digit first, so digits are collected in scratch and emitted
// backwards: 26 in base 16 gives 'a', then '1', and comes out as "1a". The loop runs at least
// once, so 0 prints as "0".
void appendNumber(std::u16string& out, unsigned long long value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char16_t scratch[32];
    int length = 0;
    do {
        scratch[length++] = static_cast<char16_t>(digits[value % base]);
        value /= base;
    } while (value != 0);
    while (length > 0)
        out.push_back(scratch[--length]);
}

} // namespace

size_t formatText(WCHAR* buffer, size_t capacity, const WCHAR* format, va_list arguments)
{
    std::u16string out;
    for (const WCHAR* p = format; p != nullptr && *p != 0; ++p) {
        if (*p != u'%') {
            out.push_back(static_cast<char16_t>(*p));
            continue;
        }
        ++p;
        bool leftAlign = false;
        bool zeroPad = false;
        // Flags come before the width, so in "%08x" the 0 is taken here and 8 is left as the
        // width.
        for (; *p == u'-' || *p == u'0'; ++p) {
            if (*p == u'-')
                leftAlign = true;
            else
                zeroPad = true;
        }
        size_t width = 0;
        for (; *p >= u'0' && *p <= u'9'; ++p)
            width = width * 10 + static_cast<size_t>(*p - u'0');
        bool narrow = false;
        bool isLong = false;
        if (*p == u'h') {
            narrow = true;
            ++p;
        } else if (*p == u'l') {
            isLong = true;
            ++p;
        }
        std::u16string field;
        switch (*p) {
        case u's':
            if (narrow) {
                const char* text = va_arg(arguments, const char*);
                // Each byte becomes one UTF-16 unit of the same value; the unsigned cast keeps
                // bytes above 0x7F from being sign-extended.
                for (; text != nullptr && *text != 0; ++text)
                    field.push_back(static_cast<unsigned char>(*text));
            } else {
                const WCHAR* text = va_arg(arguments, const WCHAR*);
                if (text == nullptr)
                    field = u"(null)";
                for (; text != nullptr && *text != 0; ++text)
                    field.push_back(static_cast<char16_t>(*text));
            }
            break;
        case u'c': field.push_back(static_cast<char16_t>(va_arg(arguments, int))); break;
        case u'd':
        case u'i': {
            long long value = isLong ? va_arg(arguments, long) : va_arg(arguments, int);
            if (value < 0) {
                field.push_back(u'-');
                // Adding 1 before negating avoids overflow for the lowest value, which has no
                // positive counterpart. For -5 this computes -(-4) = 4, then 5.
                appendNumber(field, static_cast<unsigned long long>(-(value + 1)) + 1, 10, false);
            } else {
                appendNumber(field, static_cast<unsigned long long>(value), 10, false);
            }
            break;
        }
        case u'u':
        case u'x':
        case u'X': {
            unsigned long long value =
                isLong ? va_arg(arguments, unsigned long) : va_arg(arguments, unsigned);
            appendNumber(field, value, *p == u'u' ? 10 : 16, *p == u'X');
            break;
        }
        case u'%': field.push_back(u'%'); break;
        // The format ended inside a specification. Stepping back lets the loop's increment land on
        // the terminator again instead of passing it.
        case 0: --p; continue;
        // An unknown letter is printed as itself and takes no argument.
        default: field.push_back(static_cast<char16_t>(*p)); break;
        }
        // The width is a minimum and never cuts. Zeros go after a minus sign: "%05d" with -42 pads
        // by 2 and gives "-0042". Left alignment overrides zero padding.
        if (field.size() < width) {
            size_t pad = width - field.size();
            if (leftAlign)
                field.append(pad, u' ');
            else if (zeroPad && *p != u's' && *p != u'c')
                field.insert(field[0] == u'-' ? 1 : 0, pad, u'0');
            else
                field.insert(0, pad, u' ');
        }
        out += field;
    }
    if (buffer != nullptr && capacity > 0) {
        // One unit is kept for the terminator: "hello" with capacity 4 stores "hel" and still
        // returns 5.
        size_t count = out.size() < capacity ? out.size() : capacity - 1;
        for (size_t i = 0; i < count; ++i)
            buffer[i] = static_cast<WCHAR>(out[i]);
        buffer[count] = 0;
    }
    return out.size();
}

} // namespace ce
