/*
 * Keeps the labels, parameters and current index of a strip of tabs, paints the strip and turns
 * taps into notifications to the parent. The window procedure fetches the window's state, offers
 * the message to the handler shared by the common controls, and then answers the tab messages
 * itself. Painting, tap testing and TCM_GETITEMRECT take their rectangles from the same measuring
 * function, so what is drawn is also what is hit. No rectangle is stored, so a changed label or
 * font counts from the next paint or tap.
 */
#include "tab_control.h"

#include "commctrl.h"
#include "base/text.h"
#include "user/controls/control_painting.h"
#include "user/control_data.h"
#include "user/controls/list_items.h"

#include <vector>

namespace ce {

namespace {

// `current` is -1 while the strip is empty and otherwise an index into `tabs`. With a null `font`
// the device context keeps the font it came with.
struct TabData : ControlData {
    ListItems tabs;
    int current = -1;
    HFONT font = nullptr;
};

// The tabs' rectangles, left to right, each as wide as its text plus a margin.
std::vector<RECT> tabRects(HWND window, const TabData& data)
{
    std::vector<RECT> rects;
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    // The measuring font must be the one paint() draws with, or labels would not fit their tabs.
    HGDIOBJ previous = data.font ? SelectObject(dc, data.font) : nullptr;
    int margin = 6 * controlScale(dc);
    int x = client.left;
    for (int i = 0; i < data.tabs.count(); ++i) {
        const std::u16string& text = data.tabs.text(i);
        SIZE extent{};
        GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.c_str()),
                              static_cast<int>(text.size()), &extent);
        // With a margin of 6, a text 30 pixels wide makes a tab of 42, and the next one starts at
        // x = 42.
        int width = static_cast<int>(extent.cx) + 2 * margin;
        rects.push_back(RECT{x, client.top, x + width, client.bottom});
        x += width;
    }
    if (previous)
        SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return rects;
}

// Sends the notification and waits for the answer, so the header can live on the stack. Without a
// parent the answer is 0, which onStylusDown() takes as leave to change.
LRESULT notify(HWND window, UINT code)
{
    NMHDR header{window, static_cast<UINT_PTR>(GetWindowLongW(window, GWL_ID)), code};
    HWND parent = GetParent(window);
    return parent
               ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header))
               : 0;
}

void paint(HWND window, HDC dc, const TabData& data)
{
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    bool bottom = (GetWindowLongW(window, GWL_STYLE) & TCS_BOTTOM) != 0;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldFont = data.font ? SelectObject(dc, data.font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    // The edge between the tabs and the page, broken under the current tab.
    int edge = bottom ? client.top : client.bottom - 1;
    drawLine(dc, client.left, edge, client.right, edge);
    auto rects = tabRects(window, data);
    for (size_t i = 0; i < rects.size(); ++i) {
        RECT tab = rects[i];
        bool current = static_cast<int>(i) == data.current;
        // The edge line is already drawn, and this fill spans the full height of the strip, so it
        // also covers the line under the current tab.
        if (current)
            FillRect(dc, &tab, GetSysColorBrush(COLOR_WINDOW));
        // The outer side of a tab lies opposite the edge: the last row with TCS_BOTTOM, the first
        // row without it.
        int far = bottom ? tab.bottom - 1 : tab.top;
        drawLine(dc, tab.left, far, tab.right, far);
        drawLine(dc, tab.left, tab.top, tab.left, tab.bottom);
        drawLine(dc, tab.right - 1, tab.top, tab.right - 1, tab.bottom);
        if (current) {
            HPEN background = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
            SelectObject(dc, background);
            drawLine(dc, tab.left + 1, edge, tab.right - 1, edge);
            // A pen cannot be deleted while it is selected, so the frame pen goes back in first.
            // The next tab needs it too.
            SelectObject(dc, pen);
            DeleteObject(background);
        }
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        drawText(dc, data.tabs.text(static_cast<int>(i)), tab,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// A tap on the current tab or beside the tabs changes nothing and sends nothing.
void onStylusDown(HWND window, TabData& data, LPARAM lParam)
{
    POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    auto rects = tabRects(window, data);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!PtInRect(&rects[i], point) || static_cast<int>(i) == data.current)
            continue;
        // The parent may refuse the change by answering TRUE.
        if (notify(window, TCN_SELCHANGING))
            return;
        // The index moves between the two notifications: a parent asking TCM_GETCURSEL gets the
        // old tab during TCN_SELCHANGING and the new one during TCN_SELCHANGE.
        data.current = static_cast<int>(i);
        InvalidateRect(window, nullptr, TRUE);
        notify(window, TCN_SELCHANGE);
        return;
    }
}

} // namespace

LRESULT CALLBACK tabControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TabData* data = controlDataFor<TabData>(window, message);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    // Meaningful for the two item messages only; the other cases must not dereference it.
    auto* item = reinterpret_cast<TCITEMW*>(lParam);
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data); }))
        return *answered;
    switch (message) {
    case TCM_INSERTITEMW: {
        if (!item)
            return -1;
        int index = static_cast<int>(wParam);
        // An index out of range appends the tab instead of failing.
        if (index > data->tabs.count() || index < 0)
            index = data->tabs.count();
        index = data->tabs.insert(index, (item->mask & TCIF_TEXT) ? view(item->pszText) : u"");
        if (item->mask & TCIF_PARAM)
            data->tabs.setData(index, item->lParam);
        // The first tab becomes current. Later the index follows its tab: with B current at 1 in
        // A, B, inserting at 0 moves B and `current` to 2.
        if (data->current < 0)
            data->current = 0;
        else if (data->current >= index && data->tabs.count() > 1)
            ++data->current;
        InvalidateRect(window, nullptr, TRUE);
        return index;
    }
    case TCM_GETITEMW:
        if (!item || !data->tabs.valid(static_cast<int>(wParam)))
            return FALSE;
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
            copyToBuffer(data->tabs.text(static_cast<int>(wParam)), item->pszText,
                         item->cchTextMax);
        if (item->mask & TCIF_PARAM)
            item->lParam = data->tabs.data(static_cast<int>(wParam));
        return TRUE;
    case TCM_GETITEMCOUNT: return data->tabs.count();
    case TCM_DELETEALLITEMS:
        data->tabs.clear();
        // Back to -1, so that the next tab inserted becomes current again.
        data->current = -1;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMRECT: {
        // The tab's rectangle in the control's client coordinates.
        auto* rect = reinterpret_cast<RECT*>(lParam);
        auto rects = tabRects(window, *data);
        if (!rect || wParam >= rects.size())
            return FALSE;
        *rect = rects[wParam];
        return TRUE;
    }
    case TCM_GETCURSEL: return data->current;
    case TCM_SETCURSEL: {
        int previous = data->current;
        // A refused index leaves the current tab alone. An accepted one sends no notification,
        // unlike a tap.
        if (!data->tabs.valid(static_cast<int>(wParam)))
            return -1;
        data->current = static_cast<int>(wParam);
        InvalidateRect(window, nullptr, TRUE);
        return previous;
    }
    case WM_LBUTTONDOWN: onStylusDown(window, *data, lParam); return 0;
    // TCS_BOTTOM is read at each paint, so a repaint is enough to turn the strip over.
    case WM_STYLECHANGED: InvalidateRect(window, nullptr, TRUE); break;
    case WM_NCDESTROY: dropControlData(window); break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
