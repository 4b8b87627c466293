/*
 * Creates fonts and draws fills, frames and labels for the shell's windows. The drawing functions
 * put back the device context state they change, so callers can use them in any order within one
 * paint.
 */
#include "shell_drawing.h"

namespace ce {

HFONT createShellFont(int pixelHeight, bool bold)
{
    LOGFONTW font = {};
    // A negative height asks for the character height without internal leading, not the cell
    // height.
    font.lfHeight = -pixelHeight;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    lstrcpyW(font.lfFaceName, TEXT("Tahoma"));
    return CreateFontIndirectW(&font);
}

void fillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    if (brush == nullptr)
        return;
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void frameSolid(HDC dc, const RECT& rect, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    if (pen == nullptr)
        return;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    // The old objects go back first, because a pen must not be deleted while it is selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void drawLabel(HDC dc, const WCHAR* text, const RECT& rect, COLORREF color, HFONT font, UINT format)
{
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, color);
    RECT box = rect;
    // DT_NOPREFIX makes an ampersand in the text appear as itself.
    DrawTextW(dc, text, -1, &box, format | DT_NOPREFIX);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    if (oldFont)
        SelectObject(dc, oldFont);
}

} // namespace ce
