/*
 * Runs a control that shows either text or one bitmap, chosen by the type bits of its window
 * style. Each message first fetches the window's StaticData and is then offered to
 * commonControlMessage along with the font and a paint callback; what that leaves unanswered
 * reaches the switch. The bitmap comes from the template name at WM_CREATE or later from
 * STM_SETIMAGE, and ownsBitmap records which, so that WM_NCDESTROY deletes only a bitmap the
 * control loaded itself.
 */
#include "static_control.h"

#include "control_painting.h"
#include "font_selection.h"
#include "user/control_data.h"

namespace ce {

namespace {

// The type is a number in the low five bits, not a set of flags: SS_BITMAP (0x0E) contains the bit
// of SS_RIGHT (0x02), so the masked value is compared whole.
constexpr LONG typeMask = 0x1F;
constexpr WORD clickedNotification = 0; // STN_CLICKED

struct StaticData : ControlData {
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    bool ownsBitmap = false; // loaded from the template, so the control deletes it
};

bool isBitmapStatic(HWND window)
{
    return (GetWindowLongW(window, GWL_STYLE) & typeMask) == SS_BITMAP;
}

// As on Win32, a bitmap static takes the size of its bitmap.
void fitToBitmap(HWND window, HBITMAP bitmap)
{
    // With no bitmap, or one that GetObjectW cannot describe, the control keeps its size.
    BITMAP info{};
    if (bitmap && GetObjectW(bitmap, sizeof(info), &info))
        SetWindowPos(window, nullptr, 0, 0, info.bmWidth, info.bmHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without a name the control stays empty until STM_SETIMAGE supplies a bitmap.
void loadTemplateBitmap(HWND window, const CREATESTRUCTW& create, StaticData& data)
{
    const WCHAR* name = create.lpszName;
    if (!name || !name[0])
        return;
    // The dialog manager passes a resource id as the units 0xFFFF, id.
    LPCWSTR resource = name[0] == 0xFFFF ? MAKEINTRESOURCEW(name[1]) : name;
    data.bitmap = LoadBitmapW(create.hInstance, resource);
    data.ownsBitmap = data.bitmap != nullptr;
}

void paint(HWND window, HDC dc, const StaticData& data)
{
    RECT client{};
    GetClientRect(window, &client);
    LONG style = GetWindowLongW(window, GWL_STYLE);
    HBRUSH brush = parentBrush(window, WM_CTLCOLORSTATIC, dc, COLOR_STATIC);
    FillRect(dc, &client, brush);
    if ((style & typeMask) == SS_BITMAP) {
        BITMAP info{};
        if (!data.bitmap || !GetObjectW(data.bitmap, sizeof(info), &info))
            return;
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, data.bitmap);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        // The bitmap must leave the context before that is deleted, so that it can be selected
        // again at the next paint.
        SelectObject(source, previous);
        DeleteDC(source);
        return;
    }
    // Types the switch does not name, SS_LEFT among them, keep this left-aligned, wrapped format.
    UINT format = DT_LEFT | DT_WORDBREAK;
    switch (style & typeMask) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // This comes after parentBrush, so grey replaces a text colour set on the context while the
    // brush was fetched.
    if (style & WS_DISABLED)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    FontSelection selectedFont(dc, data.font);
    SetBkMode(dc, TRANSPARENT);
    drawText(dc, windowText(window), client, format);
}

} // namespace

LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    StaticData* data = controlDataFor<StaticData>(window, message);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data); }))
        return *answered;
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (create && isBitmapStatic(window)) {
            loadTemplateBitmap(window, *create, *data);
            fitToBitmap(window, data->bitmap);
            // The name was the bitmap's resource id, not a text to show.
            DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u""));
        }
        return 0;
    }
    // A bitmap static reports success but stores nothing. WM_CREATE gets past this case by calling
    // DefWindowProcW directly when it clears the name.
    case WM_SETTEXT: {
        if (isBitmapStatic(window))
            return TRUE;
        LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_NCHITTEST:
        // Only a notifying static takes the stylus; others let it through to the parent.
        if (!(GetWindowLongW(window, GWL_STYLE) & SS_NOTIFY))
            return HTTRANSPARENT;
        break;
    case WM_LBUTTONUP:
        if (GetWindowLongW(window, GWL_STYLE) & SS_NOTIFY)
            notifyParent(window, clickedNotification);
        return 0;
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP)
            return 0;
        // As on Win32 the previous image goes back to the caller, who deletes it.
        HBITMAP previous = data->bitmap;
        data->bitmap = reinterpret_cast<HBITMAP>(lParam);
        // The new bitmap belongs to the caller, and so from now on does the previous one, even if
        // it was loaded from the template.
        data->ownsBitmap = false;
        fitToBitmap(window, data->bitmap);
        InvalidateRect(window, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE: return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(data->bitmap) : 0;
    case WM_NCDESTROY:
        // The bitmap handle lives in the control data, so it is deleted before the data is
        // dropped; `data` must not be used after that.
        if (data->ownsBitmap && data->bitmap)
            DeleteObject(data->bitmap);
        dropControlData(window);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
