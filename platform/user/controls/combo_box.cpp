/*
 * Runs the combo box window: messages change a SelectableList kept with the window, and the box
 * shows the selected item as its text. A message is tried first as a list request, then as one the
 * controls share, then against the cases for dropping the list and for teardown. The drop-down is
 * a separate popup that sends its messages back to this window, so a pick made there takes the
 * same path as one made by a program.
 */
#include "combo_box.h"

#include "control_painting.h"
#include "font_selection.h"
#include "user/control_data.h"
#include "base/text.h"
#include "combo_drop_list.h"
#include "list_requests.h"

namespace ce {

namespace {

constexpr UINT showDropDown = 0x014F;    // CB_SHOWDROPDOWN
constexpr UINT getDroppedState = 0x0157; // CB_GETDROPPEDSTATE
constexpr WORD droppingDown = 7;         // CBN_DROPDOWN

struct ComboData : ControlData {
    SelectableList list;
    HFONT font = nullptr;
    HWND dropList = nullptr; // the open drop-down list
};

// The low two style bits hold one number, not separate flags, so the type is compared whole:
// CBS_SIMPLE (1) has no list to drop.
bool hasDropDown(HWND window)
{
    LONG type = GetWindowLongW(window, GWL_STYLE) & 0x3;
    return type == CBS_DROPDOWN || type == CBS_DROPDOWNLIST;
}

// The popup can close itself without clearing this handle, so the handle counts only while
// IsWindow confirms it.
bool dropped(const ComboData& data)
{
    return data.dropList && IsWindow(data.dropList);
}

void showList(HWND window, ComboData& data, bool show)
{
    if (show == dropped(data))
        return;
    if (!show) {
        closeComboList(data.dropList);
        data.dropList = nullptr;
        return;
    }
    // Sent before the list opens, because openComboList copies the items once: a parent that fills
    // the combo in this notification still sees them listed.
    notifyParent(window, droppingDown);
    data.dropList = openComboList(window, data.font);
}

void showSelection(HWND window, const ComboData& data)
{
    const SelectableList& list = data.list;
    std::u16string text = list.items.valid(list.selected) ? list.items.text(list.selected) : u"";
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    InvalidateRect(window, nullptr, TRUE);
}

void paint(HWND window, HDC dc, const ComboData& data)
{
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH brush = parentBrush(window, WM_CTLCOLOREDIT, dc, COLOR_WINDOW);
    FillRect(dc, &client, brush);
    drawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    int scale = controlScale(dc);
    // The arrow area is as wide as the box is high: a 100 by 20 box at scale 1 leaves x 2 to 80
    // for the text.
    int arrow = client.bottom - client.top;
    RECT text{client.left + 2 * scale, client.top, client.right - arrow, client.bottom};
    {
        FontSelection selectedFont(dc, data.font);
        SetBkMode(dc, TRANSPARENT);
        if (!IsWindowEnabled(window))
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        if (data.list.items.valid(data.list.selected))
            drawText(dc, data.list.items.text(data.list.selected), text,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The drop-down arrow: a small triangle pointing down.
    int middleX = client.right - arrow / 2;
    int middleY = (client.top + client.bottom) / 2;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // At scale 1 the rows reach 3, 2 and 1 pixels either side of the middle, so they narrow
    // downwards.
    for (int row = 0; row < 3 * scale; ++row)
        drawLine(dc, middleX - 3 * scale + row, middleY - scale + row, middleX + 3 * scale - row,
                 middleY - scale + row);
    SelectObject(dc, oldPen);
}

} // namespace

LRESULT CALLBACK comboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboData* data = listControlDataFor<ComboData>(window, message, CBS_SORT);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    if (std::optional<ListRequest> request = listRequestOf(ListControl::ComboBox, message)) {
        ListAnswer answer = answerListRequest(data->list, *request, wParam, lParam);
        if (answer.selectionChanged)
            showSelection(window, *data);
        return answer.result;
    }
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data); }))
        return *answered;
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(window);
        if (hasDropDown(window))
            showList(window, *data, !dropped(*data));
        return 0;
    case showDropDown:
        if (hasDropDown(window))
            showList(window, *data, wParam != 0);
        return TRUE;
    case getDroppedState: return dropped(*data);
    case WM_NCDESTROY:
        // The popup has no owner, so it would outlive the combo; its handle must be read before
        // the data is dropped.
        if (dropped(*data))
            DestroyWindow(data->dropList);
        dropControlData(window);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
