/*
 * Gives the controls their link to the parent window, by synchronous messages for notifications
 * and colours, and small drawing helpers that leave the device context's pen and brush as they
 * found them.
 */
#include "control_painting.h"

#include <algorithm>

namespace ce {

void notifyParent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (!parent)
        return;
    WORD id = static_cast<WORD>(GetWindowLongW(control, GWL_ID));
    // SendMessageW returns only after the parent has handled the code, so the control may have
    // changed, or be gone, by then.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

HBRUSH parentBrush(HWND control, UINT ctlColorMessage, HDC dc, int fallbackColor)
{
    HWND parent = GetParent(control);
    LRESULT answer = parent ? SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(control))
                            : 0;
    if (answer)
        return reinterpret_cast<HBRUSH>(answer);
    // With no answer the text colour is left alone; only the background colour is set, and the
    // system brush needs no deleting.
    SetBkColor(dc, GetSysColor(fallbackColor));
    return GetSysColorBrush(fallbackColor);
}

std::u16string windowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    int copied = GetWindowTextW(window, reinterpret_cast<LPWSTR>(text.data()), length + 1);
    text.resize(static_cast<size_t>(std::max(0, copied)));
    return text;
}

int controlScale(HDC dc)
{
    // Whole steps only: 96 and 144 dpi give 1, 192 gives 2, and less than 96 still gives 1.
    return std::max(1, GetDeviceCaps(dc, LOGPIXELSY) / 96);
}

void drawLine(HDC dc, int x1, int y1, int x2, int y2)
{
    POINT points[2] = {{x1, y1}, {x2, y2}};
    Polyline(dc, points, 2);
}

void drawFrame(HDC dc, const RECT& rect, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, oldBrush);
    // The pen must leave the device context before it is deleted.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void drawText(HDC dc, std::u16string_view text, RECT rect, UINT format)
{
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()), &rect,
              format);
}

} // namespace ce
