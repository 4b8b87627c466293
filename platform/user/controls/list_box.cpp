/*
 * Each message is offered in turn to the list requests, to the handling common to controls and to
 * the list box's own handlers, and goes to the system if none answers. Taps, drags and keys end in
 * one routine that scrolls, selects and notifies the parent. The scroll position is the index of
 * the top item; row height, visible rows and the scroll bar are worked out afresh at each use from
 * the items, the font and the client size, so a change to those needs the top clamped again and a
 * repaint.
 */
#include "list_box.h"

#include "control_painting.h"
#include "user/control_data.h"
#include "font_selection.h"
#include "list_requests.h"
#include "scroll_bar.h"

#include <algorithm>
#include <optional>

namespace ce {

namespace {

// Both kinds of drag hold the mouse capture, and losing it ends them.
enum class Drag { None, Selecting, Thumb };

struct ListBoxData : ControlData {
    SelectableList list;
    HFONT font = nullptr;
    // The item shown in the first row; scrollTo changes it and keeps it in range.
    int top = 0;
    int itemHeight = 0; // set with LB_SETITEMHEIGHT; 0 follows the font
    bool focused = false;
    Drag drag = Drag::None;
    int thumbGrab = 0; // where in the thumb the stylus holds it
    DWORD lastTapTime = 0;
    // -1 while no earlier tap can pair with the next one.
    int lastTapItem = -1;
};

LONG styleOf(HWND window)
{
    return GetWindowLongW(window, GWL_STYLE);
}

// A height set by message wins over the font. Otherwise the text height gets one scale unit above
// and below: 16 pixels at scale 1 give rows of 18.
int itemHeight(HWND window, const ListBoxData& data)
{
    if (data.itemHeight > 0)
        return data.itemHeight;
    MeasuringContext context(window, data.font);
    HDC dc = context.dc();
    TEXTMETRICW metrics{};
    int text = GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 ? metrics.tmHeight : 13;
    return text + 2 * controlScale(dc);
}

RECT clientOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// Rows that fit whole in the view.
int fullRows(HWND window, const ListBoxData& data)
{
    // At least one row is counted even in a view lower than a row, so paging and scrolling can
    // still move. A client height of 100 with rows of 18 gives 5.
    return std::max(1, static_cast<int>(clientOf(window).bottom) / itemHeight(window, data));
}

bool showsScrollBar(HWND window, const ListBoxData& data)
{
    LONG style = styleOf(window);
    if (!(style & WS_VSCROLL))
        return false;
    // LBS_DISABLENOSCROLL keeps the bar when all items fit, but only together with WS_VSCROLL.
    return (style & LBS_DISABLENOSCROLL) || data.list.items.count() > fullRows(window, data);
}

RECT itemArea(HWND window, const ListBoxData& data)
{
    RECT area = clientOf(window);
    if (showsScrollBar(window, data))
        area.right = std::max(area.left, area.right - GetSystemMetrics(SM_CXVSCROLL));
    return area;
}

// The bar is a temporary built from the present state, so nothing has to be kept in step with the
// list; take a new one after scrolling.
VerticalScrollBar scrollBar(HWND window, const ListBoxData& data)
{
    RECT client = clientOf(window);
    RECT bar{std::max(client.left, client.right - GetSystemMetrics(SM_CXVSCROLL)), client.top,
             client.right, client.bottom};
    return VerticalScrollBar(bar, data.list.items.count(), fullRows(window, data), data.top);
}

// The last top that still fills the view: 12 items in 5 rows give 7, and a list that fits gives 0.
int maxTop(HWND window, const ListBoxData& data)
{
    return std::max(0, data.list.items.count() - fullRows(window, data));
}

// Passing the current top is useful too: it brings the position back into range after items or the
// size have changed, and repaints only if it moved.
void scrollTo(HWND window, ListBoxData& data, int top)
{
    top = std::clamp(top, 0, maxTop(window, data));
    if (top != data.top) {
        data.top = top;
        InvalidateRect(window, nullptr, TRUE);
    }
}

void scrollIntoView(HWND window, ListBoxData& data, int index)
{
    if (index < 0)
        return;
    // The view moves no further than needed. With 5 rows from top 0, item 7 makes the top 3, so
    // that it lands in the last full row.
    if (index < data.top)
        scrollTo(window, data, index);
    else if (index >= data.top + fullRows(window, data))
        scrollTo(window, data, index - fullRows(window, data) + 1);
}

RECT itemRect(HWND window, const ListBoxData& data, int index)
{
    RECT area = itemArea(window, data);
    int height = itemHeight(window, data);
    // Items above the top get a negative y and those below the view a y past its bottom; nothing
    // is clipped here.
    int y = (index - data.top) * height;
    return RECT{area.left, y, area.right, y + height};
}

// The item under a client point, or -1.
int itemAt(HWND window, const ListBoxData& data, POINT point)
{
    RECT area = itemArea(window, data);
    if (!PtInRect(&area, point))
        return -1;
    // PtInRect has already ruled out a negative y. A row cut off by the bottom edge still counts,
    // while the blank space after the last item does not.
    int index = data.top + point.y / std::max(1, itemHeight(window, data));
    return data.list.items.valid(index) ? index : -1;
}

void notify(HWND window, WORD code)
{
    if (styleOf(window) & LBS_NOTIFY)
        notifyParent(window, code);
}

// Selects an item the user chose and tells the parent when the choice changed.
void choose(HWND window, ListBoxData& data, int index)
{
    if (!data.list.items.valid(index) || (styleOf(window) & LBS_NOSEL))
        return;
    // Scrolling comes before the comparison, so choosing the selected item again brings it back
    // into view without a notice.
    scrollIntoView(window, data, index);
    if (index == data.list.selected)
        return;
    // Stored before the notice goes out, so a parent that asks for the selection while handling it
    // gets the new one.
    data.list.selected = index;
    InvalidateRect(window, nullptr, TRUE);
    notify(window, LBN_SELCHANGE);
}

void paint(HWND window, HDC dc, const ListBoxData& data)
{
    RECT client = clientOf(window);
    HBRUSH background = parentBrush(window, WM_CTLCOLORLISTBOX, dc, COLOR_WINDOW);
    // Read after the parent has had its WM_CTLCOLORLISTBOX, which may set the text colour in this
    // context, and before the rows below change it.
    COLORREF textColor = IsWindowEnabled(window) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    FillRect(dc, &client, background);
    FontSelection selectedFont(dc, data.font);
    SetBkMode(dc, TRANSPARENT);
    int margin = 2 * controlScale(dc);
    const ListItems& items = data.list.items;
    for (int i = data.top; i < items.count(); ++i) {
        RECT row = itemRect(window, data, i);
        // Tested on the row's top, so a last row that fits only in part is still drawn.
        if (row.top >= client.bottom)
            break;
        bool selected = i == data.list.selected;
        if (selected)
            FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
        RECT text{row.left + margin, row.top, row.right - margin, row.bottom};
        drawText(dc, items.text(i), text,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (selected && data.focused)
            DrawFocusRect(dc, &row);
    }
    if (showsScrollBar(window, data))
        scrollBar(window, data).paint(dc);
}

void onScrollBarDown(HWND window, ListBoxData& data, POINT point)
{
    VerticalScrollBar bar = scrollBar(window, data);
    VerticalScrollBar::Part part = bar.partAt(point);
    if (std::optional<int> top = bar.topAfterPress(part)) {
        scrollTo(window, data, *top);
    } else if (part == VerticalScrollBar::Part::Thumb) {
        data.drag = Drag::Thumb;
        // Keeping the grip stops the thumb from jumping to the stylus: pressed at 46 with its top
        // at 40, it is held at 6, and a move to 60 asks for a thumb top of 54.
        data.thumbGrab = point.y - bar.thumb().top;
        SetCapture(window);
    }
}

void onStylusDown(HWND window, ListBoxData& data, POINT point)
{
    SetFocus(window);
    if (showsScrollBar(window, data) && point.x >= itemArea(window, data).right) {
        onScrollBarDown(window, data, point);
        return;
    }
    int index = itemAt(window, data, point);
    if (index < 0)
        return;
    DWORD now = GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps round. Both taps have to hit
    // the same item, and this is worked out before the tap is recorded below.
    bool doubleTap = index == data.lastTapItem && now - data.lastTapTime <= doubleTapTime;
    choose(window, data, index);
    data.drag = Drag::Selecting;
    SetCapture(window);
    if (doubleTap) {
        // Forgetting the item makes a third quick tap start a new pair instead of counting as
        // another double tap.
        data.lastTapItem = -1;
        notify(window, LBN_DBLCLK);
    } else {
        data.lastTapItem = index;
        data.lastTapTime = now;
    }
}

void onStylusMove(HWND window, ListBoxData& data, POINT point)
{
    if (data.drag == Drag::Thumb) {
        scrollTo(window, data, scrollBar(window, data).topForThumbAt(point.y - data.thumbGrab));
    } else if (data.drag == Drag::Selecting) {
        // Dragging past an edge scrolls one row at a time.
        int height = itemHeight(window, data);
        // Division rounds toward zero, so -5 / 18 would name the top row; -1 names the item above
        // it, which lets the drag scroll up.
        int row = point.y < 0 ? -1 : point.y / std::max(1, height);
        int index = std::clamp(data.top + row, 0, data.list.items.count() - 1);
        choose(window, data, index);
    }
}

void onKeyDown(HWND window, ListBoxData& data, WPARAM key)
{
    int count = data.list.items.count();
    if (count == 0)
        return;
    int current = data.list.selected;
    // A page is one row less than the view, so a row of the old page stays in sight: 5 full rows
    // move by 4.
    int page = std::max(1, fullRows(window, data) - 1);
    std::optional<int> next;
    switch (key) {
    case VK_UP: next = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: next = current + 1; break;
    case VK_PRIOR: next = current - page; break;
    // With nothing selected the page is counted from item 0. Steps past either end are clamped
    // below, so 2 - 4 lands on item 0.
    case VK_NEXT: next = std::max(current, 0) + page; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    }
    if (next)
        choose(window, data, std::clamp(*next, 0, count - 1));
}

// As on Win32, a list box without LBS_NOINTEGRALHEIGHT takes a height of whole rows.
void keepWholeRows(HWND window, const ListBoxData& data, WINDOWPOS* position)
{
    if (!position || (position->flags & SWP_NOSIZE) || (styleOf(window) & LBS_NOINTEGRALHEIGHT))
        return;
    RECT outer{};
    GetWindowRect(window, &outer);
    // What the window has outside its client area, taken from its present size. With a frame of 2
    // and rows of 18, a height of 100 holds 5 rows and becomes 92; a height too small for one row
    // is left alone.
    int frame = (outer.bottom - outer.top) - clientOf(window).bottom;
    int height = itemHeight(window, data);
    int rows = (position->cy - frame) / std::max(1, height);
    if (rows >= 1)
        position->cy = frame + rows * height;
}

// The list box's own messages; nullopt for those it leaves to the defaults.
std::optional<LRESULT> listBoxMessage(HWND window, ListBoxData& data, UINT message, WPARAM wParam,
                                      LPARAM lParam)
{
    // Only the stylus messages and LB_ITEMFROMPOINT use this. The casts to SHORT keep the sign, as
    // a captured drag reports negative coordinates above or left of the window.
    POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    switch (message) {
    case LB_GETTOPINDEX: return data.top;
    case LB_SETTOPINDEX:
        if (!data.list.items.valid(static_cast<int>(wParam)))
            return LB_ERR;
        // A valid index may still be too far down to be the top: with 12 items in 5 rows, asking
        // for 10 gives 7.
        scrollTo(window, data, static_cast<int>(wParam));
        return 0;
    case LB_GETSEL:
        if (!data.list.items.valid(static_cast<int>(wParam)))
            return LB_ERR;
        return static_cast<int>(wParam) == data.list.selected ? 1 : 0;
    case LB_GETITEMHEIGHT: return itemHeight(window, data);
    case LB_SETITEMHEIGHT:
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
            return LB_ERR;
        data.itemHeight = LOWORD(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case LB_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || !data.list.items.valid(static_cast<int>(wParam)))
            return LB_ERR;
        *rect = itemRect(window, data, static_cast<int>(wParam));
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        // A miss answers with the last item in the low word, or 0 for an empty list, wherever the
        // point lies.
        int index = itemAt(window, data, point);
        // The high word says the point lies outside every item.
        return index >= 0 ? index : MAKELRESULT(std::max(0, data.list.items.count() - 1), 1);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: onStylusDown(window, data, point); return 0;
    case WM_MOUSEMOVE: onStylusMove(window, data, point); return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // ReleaseCapture sends WM_CAPTURECHANGED back to this window, and that nested message must
        // only end the drag.
        if (message == WM_LBUTTONUP && GetCapture() == window)
            ReleaseCapture();
        data.drag = Drag::None;
        return 0;
    case WM_KEYDOWN: onKeyDown(window, data, wParam); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        data.focused = message == WM_SETFOCUS;
        InvalidateRect(window, nullptr, TRUE);
        notify(window, data.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    // The adjusted height is written into the caller's structure, and the message still goes on to
    // the default handling.
    case WM_WINDOWPOSCHANGING:
        keepWholeRows(window, data, reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    // A taller view lowers the last allowed top: 12 items at top 7 move to 4 when 5 rows become 8.
    case WM_SIZE: scrollTo(window, data, data.top); return 0;
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    }
    return std::nullopt;
}

} // namespace

LRESULT CALLBACK listBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxData* data = listControlDataFor<ListBoxData>(window, message, LBS_SORT);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    if (std::optional<ListRequest> request = listRequestOf(ListControl::ListBox, message)) {
        ListAnswer answer = answerListRequest(data->list, *request, wParam, lParam);
        // Removed items can leave the top past its range, so it is clamped before the selection is
        // scrolled into view from it.
        if (answer.itemsChanged)
            scrollTo(window, *data, data->top);
        if (request == ListRequest::SetSelection || request == ListRequest::SelectPrefix)
            scrollIntoView(window, *data, data->list.selected);
        if (answer.itemsChanged || answer.selectionChanged)
            InvalidateRect(window, nullptr, TRUE);
        return answer.result;
    }
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data); }))
        return *answered;
    if (auto answered = listBoxMessage(window, *data, message, wParam, lParam))
        return *answered;
    // The last message a window gets, so the data can go; nothing below may use it.
    if (message == WM_NCDESTROY)
        dropControlData(window);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
