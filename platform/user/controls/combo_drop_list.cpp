/*
 * Runs the popup list of a combo box from opening to the pick. openComboList copies the combo's
 * texts, sizes and places the window and gives it the mouse capture; the window procedure then
 * turns presses, drags and releases into scrolling or a highlight. A pick, Escape, a press outside
 * and a lost capture all end in close, which destroys the window and then reports to the combo and
 * its parent. Painting and hit testing share one row geometry, so they must change together.
 */
#include "combo_drop_list.h"

#include "control_painting.h"
#include "font_selection.h"
#include "user/control_data.h"
#include "scroll_bar.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace ce {

namespace {

constexpr WORD selectionChanged = 1; // CBN_SELCHANGE
constexpr WORD closedUp = 8;         // CBN_CLOSEUP
constexpr int visibleRows = 8;

struct ComboListData : ControlData {
    HWND combo = nullptr;
    HFONT font = nullptr;
    std::vector<std::u16string> items;
    int highlighted = -1;
    int top = 0; // the first row in view
    // Set once by close, so that the WM_CAPTURECHANGED its own ReleaseCapture causes does not
    // close the list again.
    bool closing = false;
    bool draggingThumb = false;
    int thumbGrab = 0;
};

int rowHeight(HWND window, const ComboListData& data)
{
    MeasuringContext context(window, data.font);
    HDC dc = context.dc();
    TEXTMETRICW metrics{};
    int height = (GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 ? metrics.tmHeight : 13) +
                 2 * controlScale(dc);
    return height;
}

int count(const ComboListData& data)
{
    return static_cast<int>(data.items.size());
}

bool scrolls(const ComboListData& data)
{
    return count(data) > visibleRows;
}

RECT clientOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// Longer lists scroll with a bar at the right edge, inside the frame.
VerticalScrollBar scrollBar(HWND window, const ComboListData& data)
{
    RECT client = clientOf(window);
    RECT bar{client.right - 1 - GetSystemMetrics(SM_CXVSCROLL), client.top + 1, client.right - 1,
             client.bottom - 1};
    return VerticalScrollBar(bar, count(data), visibleRows, data.top);
}

int rowsRight(HWND window, const ComboListData& data)
{
    RECT client = clientOf(window);
    return scrolls(data) ? client.right - 1 - GetSystemMetrics(SM_CXVSCROLL) : client.right;
}

void scrollTo(HWND window, ComboListData& data, int top)
{
    // With 12 items the last top is 4, which keeps the final 8 rows filled; a list that fits stays
    // at 0.
    top = std::clamp(top, 0, std::max(0, count(data) - visibleRows));
    if (top != data.top) {
        data.top = top;
        InvalidateRect(window, nullptr, FALSE);
    }
}

POINT pointOf(LPARAM lParam)
{
    // Under capture the pointer may be left of or above the window, so the words are read as
    // signed: 0xFFFB is -5, not 65531.
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

int rowAt(HWND window, const ComboListData& data, POINT point)
{
    RECT rows = clientOf(window);
    rows.right = rowsRight(window, data);
    if (!PtInRect(&rows, point))
        return -1;
    // With top 3 and rows of 18, y 40 falls in row 3 + 2 = 5; space below the last item is no row.
    int row = data.top + point.y / std::max(1, rowHeight(window, data));
    return row < count(data) ? row : -1;
}

void close(HWND list, ComboListData& data, int chosen)
{
    if (data.closing)
        return;
    data.closing = true;
    // Copied now because DestroyWindow brings WM_NCDESTROY, which drops the data; nothing may read
    // it afterwards, and the callers return at once.
    HWND combo = data.combo;
    if (GetCapture() == list)
        ReleaseCapture();
    DestroyWindow(list);
    if (!IsWindow(combo))
        return;
    // The combo is updated before the parent hears of it, so a handler that asks for the selection
    // gets the new one; picking the item already selected sends no CBN_SELCHANGE.
    if (chosen >= 0 && chosen != static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0))) {
        SendMessageW(combo, CB_SETCURSEL, chosen, 0);
        notifyParent(combo, selectionChanged);
    }
    notifyParent(combo, closedUp);
}

void paint(HWND window, HDC dc, const ComboListData& data)
{
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    FontSelection selectedFont(dc, data.font);
    SetBkMode(dc, TRANSPARENT);
    int height = rowHeight(window, data);
    int margin = 2 * controlScale(dc);
    int right = rowsRight(window, data);
    for (int i = data.top; i < count(data); ++i) {
        RECT row{client.left, (i - data.top) * height, right, (i - data.top + 1) * height};
        if (row.top >= client.bottom)
            break;
        bool highlighted = i == data.highlighted;
        if (highlighted)
            FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        row.left += margin;
        drawText(dc, data.items[static_cast<size_t>(i)], row,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (scrolls(data))
        scrollBar(window, data).paint(dc);
    // Drawn last, since highlighted rows reach the window's edge and would cover the frame.
    drawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
}

} // namespace

HWND openComboList(HWND combo, HFONT font)
{
    RECT box{};
    if (!GetWindowRect(combo, &box))
        return nullptr;
    std::vector<std::u16string> items;
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // A failed length (CB_ERR is -1) counts as 0; the extra unit holds the terminator
        // CB_GETLBTEXT writes, and is cut off again below.
        LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        std::u16string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
        items.push_back(std::move(text));
    }
    // Made hidden and one pixel high, because the row height is measured through the window and so
    // needs it to exist.
    HWND list =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
                        reinterpret_cast<LPCWSTR>(comboListClassName), TEXT(""), WS_POPUP, box.left,
                        box.bottom, box.right - box.left, 1, nullptr, nullptr, nullptr, nullptr);
    ComboListData* made = list ? newControlData<ComboListData>(list) : nullptr;
    if (!made)
        return nullptr;
    ComboListData& data = *made;
    data.combo = combo;
    data.font = font;
    data.items = std::move(items);
    // With 20 items and item 12 selected, top becomes 5, so the selection is the last row in view;
    // no selection (-1) gives 0.
    data.highlighted = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // The selection starts in view.
    data.top = std::clamp(data.highlighted - visibleRows + 1, 0,
                          std::max(0, static_cast<int>(data.items.size()) - visibleRows));
    // An empty list still gets one row; 3 rows of 18 plus the two frame lines make 56.
    int rows = std::clamp(static_cast<int>(data.items.size()), 1, visibleRows);
    int height = rows * rowHeight(list, data) + 2;
    // On a screen 240 high, a list of 56 under a box from 200 to 220 would end at 276, so it goes
    // to 144.
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Below the box, or above it when it does not fit below.
    int top =
        box.bottom + height <= screenHeight ? box.bottom : std::max<LONG>(0, box.top - height);
    SetWindowPos(list, HWND_TOPMOST, box.left, top, box.right - box.left, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(list);
    SetCapture(list);
    return list;
}

void closeComboList(HWND list)
{
    if (ComboListData* data = controlData<ComboListData>(list))
        close(list, *data, -1);
}

LRESULT CALLBACK comboListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboListData* data = controlData<ComboListData>(window);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (dc)
            paint(window, dc, *data);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        POINT point = pointOf(lParam);
        RECT client = clientOf(window);
        // Capture delivers presses outside the window here as well, and one of those dismisses the
        // list.
        if (!PtInRect(&client, point)) {
            close(window, *data, -1);
            return 0;
        }
        if (scrolls(*data) && point.x >= rowsRight(window, *data)) {
            VerticalScrollBar bar = scrollBar(window, *data);
            VerticalScrollBar::Part part = bar.partAt(point);
            if (std::optional<int> top = bar.topAfterPress(part)) {
                scrollTo(window, *data, *top);
            } else if (part == VerticalScrollBar::Part::Thumb) {
                data->draggingThumb = true;
                // Keeps the pressed spot under the pointer: a thumb at 40 pressed at 46 gives 6,
                // so a pointer at 66 asks for the thumb at 60.
                data->thumbGrab = point.y - bar.thumb().top;
            }
            return 0;
        }
        data->highlighted = rowAt(window, *data, point);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (data->draggingThumb) {
            VerticalScrollBar bar = scrollBar(window, *data);
            scrollTo(window, *data, bar.topForThumbAt(pointOf(lParam).y - data->thumbGrab));
        } else if (wParam & MK_LBUTTON) {
            int row = rowAt(window, *data, pointOf(lParam));
            if (row >= 0 && row != data->highlighted) {
                data->highlighted = row;
                InvalidateRect(window, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        if (data->draggingThumb) {
            data->draggingThumb = false;
            return 0;
        }
        // A release over no row leaves the list open, as with the release of the tap on the box
        // that opened it.
        int row = rowAt(window, *data, pointOf(lParam));
        if (row >= 0)
            close(window, *data, row);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            close(window, *data, -1);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; without it the list could no longer notice
        // presses outside, so it closes.
        if (reinterpret_cast<HWND>(lParam) != window)
            close(window, *data, -1);
        return 0;
    case WM_NCDESTROY: dropControlData(window); break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
