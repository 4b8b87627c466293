/*
 * Keeps a one-part status strip: its text, its font and its place along the parent's bottom edge.
 * The height follows from the font, so the bar places itself at creation, after a font change and
 * on a WM_SIZE that arrives outside a position change. Placing it calls SetWindowPos, which itself
 * leads to WM_WINDOWPOSCHANGED and from there to WM_SIZE; the positionChanges counter marks that
 * stretch, so the bar does not answer its own move with another one.
 */
#include "status_bar.h"

#include "commctrl.h"
#include "control_painting.h"
#include "font_selection.h"
#include "user/control_data.h"
#include "base/text.h"

namespace ce {

namespace {

struct StatusBarData : ControlData {
    std::u16string text;
    HFONT font = nullptr;
    int positionChanges = 0; // WM_WINDOWPOSCHANGED being handled (they may nest)
};

// The height is that of the text plus six scaled pixels: 13 + 6 = 19 at scale 1, or 26 + 12 = 38
// for a font 26 high at scale 2. The 13 also stands in when the font cannot be measured.
int barHeight(HWND window, const StatusBarData& data)
{
    MeasuringContext context(window, data.font);
    HDC dc = context.dc();
    TEXTMETRICW metrics{};
    int textHeight = GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 ? metrics.tmHeight : 13;
    int scale = controlScale(dc);
    return textHeight + 6 * scale;
}

// Like the real control: the full width of the parent's client area, at its bottom.
void placeAtBottom(HWND window, const StatusBarData& data)
{
    HWND parent = GetParent(window);
    RECT client{};
    if (!parent || !GetClientRect(parent, &client))
        return;
    // In a parent whose client area is 240 x 268, a bar 19 high gets its top at 249 and the width
    // 240.
    int height = barHeight(window, data);
    SetWindowPos(window, nullptr, 0, client.bottom - height, client.right, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void paint(HWND window, HDC dc, const StatusBarData& data)
{
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    drawLine(dc, client.left, client.top, client.right, client.top);
    // A pen cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    FontSelection selectedFont(dc, data.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text{client.left + 3 * controlScale(dc), client.top, client.right, client.bottom};
    drawText(dc, data.text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

LRESULT CALLBACK statusBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    StatusBarData* data = controlDataFor<StatusBarData>(window, message);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data); })) {
        if (message == WM_SETFONT)
            placeAtBottom(window, *data); // its height follows the font
        return *answered;
    }
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (create)
            data->text = std::u16string(view(create->lpszName));
        placeAtBottom(window, *data);
        return 0;
    }
    // It places itself when its parent forwards WM_SIZE; a geometry given to it with
    // SetWindowPos (whose WM_SIZE comes from DefWindowProcW) is kept.
    case WM_WINDOWPOSCHANGED: {
        // DefWindowProcW sends WM_SIZE from inside this call, and the raised count makes the
        // WM_SIZE case leave the geometry alone. Code run by the call may also destroy the window.
        ++data->positionChanges;
        LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (IsWindow(window)) // else its data went with it
            --data->positionChanges;
        return result;
    }
    case WM_SIZE:
        if (data->positionChanges == 0)
            placeAtBottom(window, *data);
        return 0;
    case SB_SETTEXTW:
        // Only the one part of a simple bar is shown; its text is the window text too.
        if (LOWORD(wParam) != 0 && LOWORD(wParam) != 255)
            return TRUE;
        data->text = std::u16string(view(reinterpret_cast<LPCWSTR>(lParam)));
        // This goes straight to the default procedure, so the WM_SETTEXT case below does not store
        // the text a second time.
        DefWindowProcW(window, WM_SETTEXT, 0, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    // Leaving the switch lets DefWindowProcW store the window title as well.
    case WM_SETTEXT:
        data->text = std::u16string(view(reinterpret_cast<LPCWSTR>(lParam)));
        InvalidateRect(window, nullptr, TRUE);
        break;
    // The message carries no buffer size, so the caller must provide room for the text and its
    // terminator: six units for "Ready", whose length SB_GETTEXTLENGTHW reports as 5.
    case SB_GETTEXTW:
        if (lParam) {
            auto* out = reinterpret_cast<char16_t*>(lParam);
            data->text.copy(out, data->text.size());
            out[data->text.size()] = u'\0';
        }
        return MAKELONG(data->text.size(), 0);
    case SB_GETTEXTLENGTHW: return MAKELONG(data->text.size(), 0);
    // Both are accepted without effect, as the bar has a single part.
    case SB_SETPARTS:
    case SB_SIMPLE: return TRUE;
    case WM_NCDESTROY: dropControlData(window); break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
