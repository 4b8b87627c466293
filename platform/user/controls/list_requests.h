// The list messages that combo boxes and list boxes answer alike (CB_ADDSTRING and
// LB_ADDSTRING, CB_GETCURSEL and LB_GETCURSEL, ...): one request each on a list's items and
// its selection, with the Win32 return values (CB_ERR and LB_ERR are both -1).
#pragma once

#include "user/control_data.h"
#include "list_items.h"
#include "windows.h"

#include <optional>

namespace ce {

enum class ListRequest {
    Add,
    Insert,
    Delete,
    Reset,
    Count,
    GetSelection,
    SetSelection,
    GetText,
    GetTextLength,
    FindPrefix,
    FindExact,
    SelectPrefix,
    GetData,
    SetData,
};

// Items with the index of the selected one (-1 for none).
struct SelectableList {
    ListItems items;
    int selected = -1;
};

struct ListAnswer {
    LRESULT result = 0;
    bool itemsChanged = false;
    // The selected item is another one (or none) now, not merely at another index.
    bool selectionChanged = false;
};

ListAnswer answerListRequest(SelectableList& list, ListRequest request, WPARAM wParam,
                             LPARAM lParam);

// The two kinds of control that answer the list messages.
enum class ListControl { ComboBox, ListBox };

// The request behind a combo box's or a list box's message; nothing for other messages.
std::optional<ListRequest> listRequestOf(ListControl control, UINT message);

// The data a list control's procedure works with for `message` (see controlDataFor);
// fresh data sorts its items when the window has `sortStyle`. Null when there is no such
// window.
template <typename Data> Data* listControlDataFor(HWND window, UINT message, LONG sortStyle)
{
    if (message != WM_NCCREATE && message != WM_CREATE) {
        if (Data* existing = controlData<Data>(window))
            return existing;
    }
    Data* data = newControlData<Data>(window);
    if (data)
        data->list.items = ListItems((GetWindowLongW(window, GWL_STYLE) & sortStyle) != 0);
    return data;
}

} // namespace ce
