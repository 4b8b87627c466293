/*
 * Decodes a binary dialog template into a DialogTemplate and converts dialog units to pixels. One
 * ResourceReader moves through the data in strict field order: header, optional font, then one
 * record per control, so a field read with the wrong width would shift everything after it. Reads
 * are not checked singly; the reader's failure state is tested after the header and after each
 * control, and a failure gives up the whole template with an error text. The parse overload
 * without a size only works out a bound and calls the other.
 */
#include "dialog_template.h"

#include "base/text.h"
#include "resources/resource_handles.h"

#include <algorithm>
#include <array>

namespace ce {

namespace {

constexpr WORD extendedSignature = 0xFFFF;
constexpr size_t maxTemplateSize = 64 * 1024;
constexpr DWORD shellFont = 0x48; // DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS

struct PredefinedClass {
    WORD ordinal;
    const char16_t* name;
};
constexpr std::array<PredefinedClass, 6> predefinedClasses{{
    {0x0080, u"BUTTON"},
    {0x0081, u"EDIT"},
    {0x0082, u"STATIC"},
    {0x0083, u"LISTBOX"},
    {0x0084, u"SCROLLBAR"},
    {0x0085, u"COMBOBOX"},
}};

int mulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // The product is formed in 64 bits so that it cannot overflow an int. Half the denominator is
    // added away from zero because C++ division truncates: -5 * 6 / 4 is -30 / 4, computed as (-30
    // - 2) / 4 = -8.
    long long product = static_cast<long long>(number) * numerator;
    long long half = denominator / 2;
    long long rounded =
        product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(rounded);
}

bool parseItem(ResourceReader& reader, bool extended, DialogItemTemplate& item)
{
    // The names and creation data of the preceding record have variable length, so the padding up
    // to the next 4-byte boundary must be skipped first.
    reader.align(4);
    // The two forms order these fields differently: the extended one puts the help id and extended
    // style ahead of the style.
    if (extended) {
        item.helpId = reader.dword();
        item.exStyle = reader.dword();
        item.style = reader.dword();
    } else {
        item.style = reader.dword();
        item.exStyle = reader.dword();
    }
    item.x = reader.shortValue();
    item.y = reader.shortValue();
    item.cx = reader.shortValue();
    item.cy = reader.shortValue();
    item.id = extended ? reader.dword() : reader.word();
    item.windowClass = reader.nameOrOrdinal();
    item.title = reader.nameOrOrdinal();
    WORD extra = reader.word();
    if (extra > 0) {
        // The size word of the standard form counts itself; the extended form does not.
        size_t dataSize = extended ? extra : (extra >= 2 ? extra - 2u : 0u);
        // A size word of 6 means 4 data bytes in the standard form and 6 in the extended one. The
        // failure test ends the loop early when a damaged size word points past the data.
        for (size_t i = 0; i < dataSize && !reader.failed(); ++i)
            item.creationData.push_back(reader.byte());
    }
    return !reader.failed();
}

} // namespace

std::u16string DialogItemTemplate::className() const
{
    // Ordinal 0x80 and the name "button" both give "BUTTON". An ordinal outside the table becomes
    // its decimal form, so 0x90 gives "#144"; an unknown name is returned as written.
    for (const PredefinedClass& known : predefinedClasses) {
        if (windowClass.isOrdinal ? windowClass.ordinal == known.ordinal
                                  : equalsIgnoreCase(windowClass.name, known.name))
            return known.name;
    }
    if (windowClass.isOrdinal)
        return u"#" + utf8ToUtf16(std::to_string(windowClass.ordinal));
    return windowClass.name;
}

std::u16string DialogItemTemplate::windowName() const
{
    if (title.isOrdinal)
        return std::u16string{char16_t(0xFFFF), char16_t(title.ordinal)};
    return title.name;
}

std::optional<DialogTemplate> DialogTemplate::parse(const void* data, size_t maxSize,
                                                    std::string& error)
{
    ResourceReader reader(data, maxSize);
    DialogTemplate result;
    WORD first = reader.word();
    WORD second = reader.word();
    // A standard template has its style in these two words, low half first: 0x0040 and 0x80C8 make
    // 0x80C80040. The extended form puts 1 and the signature there instead.
    result.extended = first == 1 && second == extendedSignature;
    WORD count = 0;
    if (result.extended) {
        result.helpId = reader.dword();
        result.exStyle = reader.dword();
        result.style = reader.dword();
    } else {
        result.style = first | (static_cast<DWORD>(second) << 16);
        result.exStyle = reader.dword();
    }
    count = reader.word();
    result.x = reader.shortValue();
    result.y = reader.shortValue();
    result.cx = reader.shortValue();
    result.cy = reader.shortValue();
    result.menu = reader.nameOrOrdinal();
    result.windowClass = reader.nameOrOrdinal();
    result.title = reader.string();
    // The font fields exist only when the style announces them; reading them regardless would
    // consume the start of the first control. In the standard form weight, italic and charset keep
    // their zero defaults.
    if (result.style & (result.extended ? shellFont : DS_SETFONT)) {
        result.hasFont = true;
        result.pointSize = reader.word();
        if (result.extended) {
            result.weight = reader.word();
            result.italic = reader.byte();
            result.charset = reader.byte();
        }
        result.typeface = reader.string();
    }
    if (reader.failed()) {
        error = "dialog template ends inside its header";
        return std::nullopt;
    }
    for (WORD i = 0; i < count; ++i) {
        DialogItemTemplate item;
        if (!parseItem(reader, result.extended, item)) {
            error = "dialog template ends inside control " + std::to_string(i + 1) + " of " +
                    std::to_string(count);
            return std::nullopt;
        }
        result.items.push_back(std::move(item));
    }
    return result;
}

// Four horizontal units make one average character width and eight vertical units one character
// height. With baseX 6, 50 units give 75 pixels; with baseY 13, 14 units give 22.75, rounded to
// 23.
int DialogUnits::toPixelsX(int units) const
{
    return mulDiv(units, baseX, 4);
}

int DialogUnits::toPixelsY(int units) const
{
    return mulDiv(units, baseY, 8);
}

RECT DialogUnits::toPixels(const RECT& units) const
{
    // Each edge is rounded by itself, so the resulting width can differ from a converted width:
    // with baseX 6, edges 1 and 2 become 2 and 3, while a width of 1 becomes 2.
    return RECT{toPixelsX(units.left), toPixelsY(units.top), toPixelsX(units.right),
                toPixelsY(units.bottom)};
}

int averageCharWidth(int extentOfAlphabet)
{
    // Dividing by 26 first and then halving with rounding equals a rounded division by 52: an
    // extent of 330 gives (12 + 1) / 2 = 6, and 338, exactly 6.5 per character, gives 7.
    return (extentOfAlphabet / 26 + 1) / 2;
}

std::optional<DialogTemplate> DialogTemplate::parse(const void* data, std::string& error)
{
    // A pointer for which no resource bound is known gets the 64 KiB limit, and a larger resource
    // is cut to the same limit.
    size_t bound = ResourceHandles::instance().bytesFrom(data).value_or(maxTemplateSize);
    return parse(data, std::min(bound, maxTemplateSize), error);
}

} // namespace ce
