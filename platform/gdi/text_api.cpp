// Entry points for fonts and text.
#include "gdi_entry.h"
#include "text_output.h"

#include "base/text.h"
#include "base/entry_point.h"

#include <cstring>
#include <string>
#include <vector>

using namespace ce;

namespace {

// Strings longer than this are refused rather than laid out.
constexpr size_t maxTextLength = 1 << 20;

// The text of a counted or terminated string; false for a bad count.
bool textOf(LPCWSTR text, int count, std::u16string_view& result)
{
    // Null text is accepted only with a count of 0; result is then left as the caller's empty
    // view.
    if (!text)
        return count == 0;
    // A negative count means a terminated string. A view that reaches the limit is refused as too
    // long, so such a string may have at most 1048575 units, while a counted one may have 1048576.
    if (count < 0) {
        result = view(text, maxTextLength);
        return result.size() < maxTextLength;
    }
    if (static_cast<size_t>(count) > maxTextLength)
        return false;
    result = std::u16string_view(chars(text), static_cast<size_t>(count));
    return true;
}

} // namespace

namespace ce::entry {

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return nullptr;
    if (!lplf) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HFONT font = gdi->createFont(*lplf);
    if (!font)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return font;
}

// Reports every family when the name is null, otherwise those whose name matches without regard to
// case. The result is the callback's last return value, or 1 if it was never called.
int WINAPI EnumFontFamiliesW(HDC hdc, LPCWSTR lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return 0;
    auto context = contextOf(*gdi, hdc);
    if (!context)
        return 0;
    if (!lpProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string_view wanted = view(lpLogfont, LF_FACESIZE);
    // A copy: the callback may make fonts.
    std::vector<FontLibrary::Family> families = gdi->fonts().families();
    int result = 1;
    for (const FontLibrary::Family& family : families) {
        // Family names are kept in UTF-8 and must be converted before the comparison.
        if (lpLogfont && !equalsIgnoreCase(utf8ToUtf16(family.name), wanted))
            continue;
        // A legacy program's context describes them at the dpi it sees.
        auto record = gdi->fonts().describe(family, gdi->dpi() / context->scale());
        if (!record)
            continue;
        // The record belongs to this pass of the loop, so the callback's pointers are good only
        // until it returns. A return of 0 ends the enumeration.
        result = lpProc(&record->logFont, &record->metrics, TRUETYPE_FONTTYPE, lParam);
        if (result == 0)
            break;
    }
    return result;
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl)
{
    auto context = enterContext(hdc);
    if (!context)
        return FALSE;
    std::u16string_view text;
    // textOf would read a negative count as a terminated string, so it is refused here first.
    if (!psizl || c < 0 || !textOf(lpString, c, text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const LogicalFont* font = context->font();
    if (!font) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The same measured font that drawTextRun takes its advances from, so the size agrees with
    // text drawn without explicit advances.
    const Font& measured = font->measuredAt(context->scale());
    psizl->cx = measured.textWidth(text);
    psizl->cy = measured.metrics().height;
    return TRUE;
}

// Takes the Gdi and the context separately because both are needed: the dpi is divided by the
// context's scale, so 192 dpi at scale 2 is described as 96.
BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm)
{
    Gdi* gdi = enterGdi();
    if (!gdi)
        return FALSE;
    auto context = contextOf(*gdi, hdc);
    if (!context)
        return FALSE;
    if (!lptm) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!context->font()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *lptm = context->font()->textMetrics(gdi->dpi() / context->scale(), context->scale());
    return TRUE;
}

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString,
                        UINT c, const int* lpDx)
{
    auto context = enterContext(hdc);
    if (!context)
        return FALSE;
    std::u16string_view text;
    // The length is checked before the cast: a count above INT_MAX could turn negative, and textOf
    // would then look for a terminator instead.
    if (c > maxTextLength || !textOf(lpString, static_cast<int>(c), text) ||
        ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !lprect)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawingScope scope(*context);
    Canvas canvas = context->canvas();
    // The background goes down before the text, which it would otherwise cover. It is filled even
    // when the text is empty.
    if (options & ETO_OPAQUE)
        canvas.fill(*lprect, context->bkColor);
    if (options & ETO_CLIPPED)
        canvas = canvas.clippedTo(*lprect);
    if (!text.empty() && context->font())
        drawTextRun(*context, canvas, TextRun{x, y, text, lpDx, {}});
    return TRUE;
}

int WINAPI DrawTextW(HDC hDC, LPCWSTR lpString, int nCount, LPRECT lpRect, UINT uFormat)
{
    auto context = enterContext(hDC);
    if (!context)
        return 0;
    std::u16string_view text;
    // Of the negative counts only -1, for a terminated string, is accepted.
    if (!lpRect || !lpString || nCount < -1 || !textOf(lpString, nCount, text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!context->font()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    DrawingScope scope(*context);
    // The rectangle is passed by reference, so with DT_CALCRECT the new size lands directly in the
    // caller's structure.
    return drawFormattedText(*context, text, *lpRect, uFormat);
}

} // namespace ce::entry
