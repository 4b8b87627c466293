/*
 * Chooses a font face that the device really has and builds a logical font from it. Both the
 * existence test and the last fallback rest on one enumeration helper that keeps the first family
 * reported. createUiFont joins the two halves: the face with its fallback, and the point size
 * converted to pixels.
 */
#include "ui_font.h"

#include "base/text.h"

#include "winuser.h"

#include <algorithm>

namespace ce {

namespace {

int CALLBACK noteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found)
{
    auto* name = reinterpret_cast<std::u16string*>(found);
    if (name->empty())
        *name = std::u16string(view(font->lfFaceName, LF_FACESIZE));
    // Nonzero continues the enumeration; later families are ignored because the name is already
    // filled.
    return 1;
}

// The first family EnumFontFamiliesW reports for `face` (all families when null).
std::u16string firstFamily(const WCHAR* face)
{
    std::u16string found;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return found;
    EnumFontFamiliesW(screen, face, noteFamily, reinterpret_cast<LPARAM>(&found));
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

bool fontFamilyExists(std::u16string_view face)
{
    // The copy supplies the terminating null that a string_view need not have.
    std::u16string name(face);
    return !name.empty() &&
           equalsIgnoreCase(firstFamily(reinterpret_cast<const WCHAR*>(name.c_str())), face);
}

std::u16string uiFaceName()
{
    for (std::u16string_view face :
         {std::u16string_view(u"Tahoma"), std::u16string_view(u"DejaVu Sans")}) {
        if (fontFamilyExists(face))
            return std::u16string(face);
    }
    return firstFamily(nullptr);
}

std::u16string availableFace(std::u16string_view face)
{
    return fontFamilyExists(face) ? std::u16string(face) : uiFaceName();
}

LONG pointsToHeight(int pointSize)
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    if (dpi <= 0)
        dpi = 96;
    // Adding 36, half of 72, rounds to the nearest pixel: 11 points at 96 dpi give (1056 + 36) /
    // 72 = 15. The minus sign asks for character height instead of cell height.
    return -static_cast<LONG>((pointSize * dpi + 36) / 72);
}

HFONT createUiFont(std::u16string_view face, int pointSize, LONG weight)
{
    LOGFONTW font{};
    font.lfHeight = pointsToHeight(pointSize);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::u16string chosen = availableFace(face);
    // At most 31 units are copied, so the zeroed structure keeps its terminator.
    size_t length = std::min<size_t>(chosen.size(), LF_FACESIZE - 1);
    std::copy_n(chosen.begin(), length, reinterpret_cast<char16_t*>(font.lfFaceName));
    return CreateFontIndirectW(&font);
}

} // namespace ce
