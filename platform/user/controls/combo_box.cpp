#include "combo_box.h"

#include "control_painting.h"
#include "font_selection.h"
#include "controls_state.h"
#include "core/text.h"
#include "combo_drop_list.h"
#include "list_items.h"

namespace ce {

namespace {

constexpr LRESULT comboOkay = 0;         // CB_OKAY
constexpr UINT showDropDown = 0x014F;    // CB_SHOWDROPDOWN
constexpr UINT getDroppedState = 0x0157; // CB_GETDROPPEDSTATE
constexpr WORD droppingDown = 7;         // CBN_DROPDOWN

struct ComboData {
    ListItems items;
    int selected = -1;
    HFONT font = nullptr;
    HWND list = nullptr; // the open drop-down list
};

bool hasDropDown(HWND window)
{
    LONG type = GetWindowLongW(window, GWL_STYLE) & 0x3;
    return type == CBS_DROPDOWN || type == CBS_DROPDOWNLIST;
}

bool dropped(const ComboData& data)
{
    return data.list && IsWindow(data.list);
}

void showList(HWND window, ComboData& data, bool show)
{
    if (show == dropped(data))
        return;
    if (!show) {
        closeComboList(data.list);
        data.list = nullptr;
        return;
    }
    notifyParent(window, droppingDown);
    data.list = openComboList(window, data.font);
}

LRESULT textOrError(const ComboData& data, WPARAM index, LPARAM buffer)
{
    int i = static_cast<int>(index);
    if (!data.items.valid(i))
        return CB_ERR;
    const std::u16string& text = data.items.text(i);
    if (buffer) {
        // Win32 gives no buffer size here: the caller sized it with CB_GETLBTEXTLEN.
        auto* out = reinterpret_cast<char16_t*>(buffer);
        text.copy(out, text.size());
        out[text.size()] = u'\0';
    }
    return static_cast<LRESULT>(text.size());
}

void showSelection(HWND window, const ComboData& data)
{
    std::u16string text = data.items.valid(data.selected) ? data.items.text(data.selected) : u"";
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
    int arrow = client.bottom - client.top;
    RECT text{client.left + 2 * scale, client.top, client.right - arrow, client.bottom};
    {
        FontSelection selectedFont(dc, data.font);
        SetBkMode(dc, TRANSPARENT);
        if (!IsWindowEnabled(window))
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        if (data.items.valid(data.selected))
            drawText(dc, data.items.text(data.selected), text,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The drop-down arrow: a small triangle pointing down.
    int middleX = client.right - arrow / 2;
    int middleY = (client.top + client.bottom) / 2;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int row = 0; row < 3 * scale; ++row)
        drawLine(dc, middleX - 3 * scale + row, middleY - scale + row, middleX + 3 * scale - row,
                 middleY - scale + row);
    SelectObject(dc, oldPen);
}

LRESULT handleListMessage(HWND window, ComboData& data, UINT message, WPARAM wParam, LPARAM lParam,
                          bool& handled)
{
    handled = true;
    ListItems& items = data.items;
    switch (message) {
    case CB_ADDSTRING: {
        int index = items.add(view(reinterpret_cast<LPCWSTR>(lParam)));
        if (data.selected >= index)
            ++data.selected;
        return index;
    }
    case CB_INSERTSTRING: {
        int index = items.insert(static_cast<int>(wParam), view(reinterpret_cast<LPCWSTR>(lParam)));
        if (index < 0)
            return CB_ERR;
        if (data.selected >= index)
            ++data.selected;
        return index;
    }
    case CB_DELETESTRING: {
        int index = static_cast<int>(wParam);
        if (!items.remove(index))
            return CB_ERR;
        if (data.selected == index) {
            data.selected = -1;
            showSelection(window, data);
        } else if (data.selected > index) {
            --data.selected;
        }
        return items.count();
    }
    case CB_RESETCONTENT:
        items.clear();
        data.selected = -1;
        showSelection(window, data);
        return comboOkay;
    case CB_GETCOUNT: return items.count();
    case CB_GETCURSEL: return data.selected;
    case CB_SETCURSEL: {
        int index = static_cast<int>(wParam);
        data.selected = items.valid(index) ? index : -1;
        showSelection(window, data);
        return items.valid(index) ? index : CB_ERR;
    }
    case CB_GETLBTEXT: return textOrError(data, wParam, lParam);
    case CB_GETLBTEXTLEN: return textOrError(data, wParam, 0);
    case CB_FINDSTRING:
        return items.findPrefix(static_cast<int>(wParam), view(reinterpret_cast<LPCWSTR>(lParam)));
    case CB_FINDSTRINGEXACT:
        return items.findExact(static_cast<int>(wParam), view(reinterpret_cast<LPCWSTR>(lParam)));
    case CB_SELECTSTRING: {
        int index =
            items.findPrefix(static_cast<int>(wParam), view(reinterpret_cast<LPCWSTR>(lParam)));
        if (index < 0)
            return CB_ERR;
        data.selected = index;
        showSelection(window, data);
        return index;
    }
    case CB_GETITEMDATA:
        return items.valid(static_cast<int>(wParam)) ? items.data(static_cast<int>(wParam))
                                                     : CB_ERR;
    case CB_SETITEMDATA:
        if (!items.valid(static_cast<int>(wParam)))
            return CB_ERR;
        items.setData(static_cast<int>(wParam), lParam);
        return comboOkay;
    }
    handled = false;
    return 0;
}

} // namespace

LRESULT CALLBACK comboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlsState* state = ControlsState::current();
    if (!state)
        return DefWindowProcW(window, message, wParam, lParam);
    bool fresh =
        !state->controlData<ComboData>(window) || message == WM_NCCREATE || message == WM_CREATE;
    ComboData* data = &state->controlDataFor<ComboData>(window, message);
    if (fresh)
        data->items = ListItems((GetWindowLongW(window, GWL_STYLE) & CBS_SORT) != 0);
    bool handled = false;
    LRESULT result = handleListMessage(window, *data, message, wParam, lParam, handled);
    if (handled)
        return result;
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
        if (dropped(*data))
            DestroyWindow(data->list);
        state->dropControlData(window);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
