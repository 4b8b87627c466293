/*
 * Picks a device font family for a CSS family list and keeps one GDI font for each face and style
 * asked for. Discovery enumerates the device's families and records whether the two known ones are
 * there; the choice of face then depends on those flags, so discovery should run first. Fonts stay
 * in the map until release, which invalidates the handles handed out.
 */
#include "help_fonts.h"

#include "base/text.h"

#include <algorithm>

namespace ce::apps::help {

namespace {

constexpr std::u16string_view kTahoma = u"Tahoma";
constexpr std::u16string_view kDejaVuSans = u"DejaVu Sans";

// Strips quotes as well as blanks, so a quoted CSS name compares equal to the bare face name.
std::string_view trimmedFamily(std::string_view name)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    while (!name.empty() && blank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && blank(name.back()))
        name.remove_suffix(1);
    return name;
}

struct FamilyPresence {
    bool tahoma = false;
    bool dejaVuSans = false;
};

// Called once for each family; a flag once set stays set, and returning 1 keeps the enumeration
// going.
int CALLBACK noteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM context)
{
    auto* presence = reinterpret_cast<FamilyPresence*>(context);
    std::u16string_view face = view(font->lfFaceName, LF_FACESIZE);
    presence->tahoma = presence->tahoma || equalsIgnoreCase(face, kTahoma);
    presence->dejaVuSans = presence->dejaVuSans || equalsIgnoreCase(face, kDejaVuSans);
    return 1;
}

} // namespace

std::u16string deviceFaceFor(std::string_view cssFamilies, bool hasTahoma, bool hasDejaVuSans)
{
    size_t start = 0;
    // The `<=` lets an empty list or a trailing comma give one last empty name, which matches
    // nothing. For "Verdana, Tahoma" the first pass moves start to 8 and the second finds Tahoma.
    while (start <= cssFamilies.size()) {
        size_t comma = cssFamilies.find(',', start);
        if (comma == std::string_view::npos)
            comma = cssFamilies.size();
        std::u16string family =
            utf8ToUtf16(trimmedFamily(cssFamilies.substr(start, comma - start)));
        if (hasTahoma && equalsIgnoreCase(family, kTahoma))
            return std::u16string(kTahoma);
        if (hasDejaVuSans && equalsIgnoreCase(family, kDejaVuSans))
            return std::u16string(kDejaVuSans);
        start = comma + 1;
    }
    // With neither family present the answer is still Tahoma, and GDI picks a substitute.
    return std::u16string(hasTahoma || !hasDejaVuSans ? kTahoma : kDejaVuSans);
}

void HelpFonts::discover(HDC dc)
{
    FamilyPresence presence;
    EnumFontFamiliesW(dc, nullptr, noteFamily, reinterpret_cast<LPARAM>(&presence));
    hasTahoma_ = presence.tahoma;
    hasDejaVuSans_ = presence.dejaVuSans;
}

std::u16string HelpFonts::faceFor(std::string_view cssFamilies) const
{
    return deviceFaceFor(cssFamilies, hasTahoma_, hasDejaVuSans_);
}

HFONT HelpFonts::font(const std::u16string& face, const FontStyle& style)
{
    Key key(face, style.pixels, style.bold, style.italic);
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second;
    LOGFONTW description = {};
    // A negative height asks for the em height, not the cell height; at least 1, because 0 would
    // mean a default size.
    description.lfHeight = -std::max(1, style.pixels);
    description.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = style.italic;
    description.lfCharSet = DEFAULT_CHARSET;
    // Plain glyphs, as a Pocket PC without ClearType draws them.
    description.lfQuality = DEFAULT_QUALITY;
    copyToBuffer(face, description.lfFaceName, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&description);
    // A failure is not stored, so the next request tries again.
    if (font != nullptr)
        fonts_.emplace(std::move(key), font);
    return font;
}

void HelpFonts::release()
{
    for (auto& [key, font] : fonts_)
        DeleteObject(font);
    fonts_.clear();
}

} // namespace ce::apps::help
