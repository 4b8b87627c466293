/*
 * Implements the list view as one window procedure over a per-window record of items, selected
 * index and font. Each message is offered first to handleItemMessage(), then to the handling
 * shared by common controls, which is given the paint routine, and last to the switch for taps and
 * destruction. Painting and tap handling both derive positions from rowHeight(), so a tap finds
 * the row that was drawn there. Changes to items or selection invalidate the whole window instead
 * of drawing at once.
 */
#include "list_view.h"

#include "commctrl.h"
#include "control_painting.h"
#include "font_selection.h"
#include "user/control_data.h"
#include "base/text.h"
#include "list_items.h"

#include <algorithm>

namespace ce {

namespace {

struct ListViewData : ControlData {
    // Default construction leaves the list unsorted, so items stay at the positions the messages
    // give them.
    ListItems items;
    int selected = -1;
    HFONT font = nullptr;
};

int rowHeight(HDC dc)
{
    TEXTMETRICW metrics{};
    // The 13 stands in when the font cannot be measured, so a row always has some height; at scale
    // 1 it gives a row of 17 pixels.
    int text = GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 ? metrics.tmHeight : 13;
    return text + 4 * controlScale(dc);
}

// For use outside painting, where no device context is at hand; it measures with the window's own
// font so that the result agrees with paint().
int rowHeight(HWND window, const ListViewData& data)
{
    MeasuringContext context(window, data.font);
    HDC dc = context.dc();
    int height = rowHeight(dc);
    return height;
}

void paint(HWND window, HDC dc, const ListViewData& data)
{
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    // The font must be selected before rowHeight() is called, since that measures whatever font
    // the context holds.
    FontSelection selectedFont(dc, data.font);
    SetBkMode(dc, TRANSPARENT);
    int height = rowHeight(dc);
    int margin = 3 * controlScale(dc);
    // Stops at the first row that begins below the client area; a row partly visible is still
    // drawn. With rows of 17 in a height of 100, rows 0 to 5 are drawn.
    for (int i = 0; i < data.items.count() && i * height < client.bottom; ++i) {
        RECT row{client.left, i * height, client.right, (i + 1) * height};
        bool selected = i == data.selected;
        if (selected)
            FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // The margin is added after the highlight is filled, so the highlight spans the full width
        // and only the text is indented.
        row.left += margin;
        drawText(dc, data.items.text(i), row, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// Fills only the fields the mask asks for. Texts exist for column 0 alone, so other columns read
// as empty. The caller must pass a valid index.
void readItem(const ListViewData& data, int index, LVITEMW& item)
{
    if (item.mask & LVIF_TEXT && item.pszText && item.cchTextMax > 0)
        copyToBuffer(item.iSubItem == 0 ? data.items.text(index) : u"", item.pszText,
                     item.cchTextMax);
    if (item.mask & LVIF_PARAM)
        item.lParam = data.items.data(index);
    if (item.mask & LVIF_STATE)
        item.state = (index == data.selected ? LVIS_SELECTED : 0) & item.stateMask;
}

void writeItem(ListViewData& data, int index, const LVITEMW& item)
{
    if ((item.mask & LVIF_TEXT) && item.iSubItem == 0)
        data.items.setText(index, view(item.pszText));
    if (item.mask & LVIF_PARAM)
        data.items.setData(index, item.lParam);
    // Setting the state moves the single selection here. Clearing it matters only for the selected
    // item: with 2 selected, clearing item 5 leaves 2 selected.
    if ((item.mask & LVIF_STATE) && (item.stateMask & LVIS_SELECTED))
        data.selected =
            (item.state & LVIS_SELECTED) ? index : (data.selected == index ? -1 : data.selected);
}

// `handled` is separate from the result because 0 is also a real answer, such as the count of an
// empty list.
LRESULT handleItemMessage(HWND window, ListViewData& data, UINT message, WPARAM wParam,
                          LPARAM lParam, bool& handled)
{
    handled = true;
    auto* item = reinterpret_cast<LVITEMW*>(lParam);
    int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_GETITEMCOUNT: return data.items.count();
    case LVM_INSERTITEMW: {
        if (!item || item->iSubItem != 0)
            return -1;
        // Clamping turns a position past the end into an append: item 99 in a list of 3 goes to 3.
        // The insertion therefore cannot fail on its index.
        int at = std::clamp(item->iItem, 0, data.items.count());
        at = data.items.insert(at, (item->mask & LVIF_TEXT) ? view(item->pszText) : u"");
        // The old selection must shift before writeItem() runs, because that may select the new
        // item; shifted afterwards, the selection would land one row too low.
        if (data.selected >= at)
            ++data.selected;
        writeItem(data, at, *item);
        InvalidateRect(window, nullptr, TRUE);
        return at;
    }
    case LVM_SETITEMW:
        if (!item || !data.items.valid(item->iItem))
            return FALSE;
        writeItem(data, item->iItem, *item);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case LVM_GETITEMW:
        if (!item || !data.items.valid(item->iItem))
            return FALSE;
        readItem(data, item->iItem, *item);
        return TRUE;
    case LVM_SETITEMTEXTW:
        if (!item || !data.items.valid(index))
            return FALSE;
        if (item->iSubItem == 0)
            data.items.setText(index, view(item->pszText));
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case LVM_GETITEMTEXTW: {
        if (!item || !data.items.valid(index) || !item->pszText || item->cchTextMax <= 0)
            return 0;
        return copyToBuffer(item->iSubItem == 0 ? data.items.text(index) : u"", item->pszText,
                            item->cchTextMax);
    }
    case LVM_DELETEITEM:
        if (!data.items.remove(index))
            return FALSE;
        // The selection follows its item: it is cleared with the deleted one and moves up by one
        // when an earlier item goes.
        if (data.selected == index)
            data.selected = -1;
        else if (data.selected > index)
            --data.selected;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case LVM_DELETEALLITEMS:
        data.items.clear();
        data.selected = -1;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    handled = false;
    return 0;
}

} // namespace

LRESULT CALLBACK listViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListViewData* data = controlDataFor<ListViewData>(window, message);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    bool handled = false;
    LRESULT result = handleItemMessage(window, *data, message, wParam, lParam, handled);
    if (handled)
        return result;
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data); }))
        return *answered;
    switch (message) {
    case WM_LBUTTONDOWN: {
        SetFocus(window);
        // The SHORT cast keeps the sign of a coordinate above the client area. With rows of 17, a
        // tap at y 40 hits row 2; a tap below the last item clears the selection.
        int row = static_cast<SHORT>(HIWORD(lParam)) / std::max(1, rowHeight(window, *data));
        data->selected = data->items.valid(row) ? row : -1;
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    // This breaks rather than returns so that the default procedure still sees the message; `data`
    // must not be used after this point.
    case WM_NCDESTROY: dropControlData(window); break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
