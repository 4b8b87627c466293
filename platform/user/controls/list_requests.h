// The list messages that combo boxes and list boxes answer alike (CB_ADDSTRING and
// LB_ADDSTRING, CB_GETCURSEL and LB_GETCURSEL, ...): one request each on a list's items and
// its selection, with the Win32 return values (CB_ERR and LB_ERR are both -1).
#pragma once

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

// The request behind a message in a table of (message, request) pairs.
struct ListMessage {
    UINT message;
    ListRequest request;
};
template <size_t N>
std::optional<ListRequest> listRequestOf(const ListMessage (&table)[N], UINT message)
{
    for (const ListMessage& entry : table) {
        if (entry.message == message)
            return entry.request;
    }
    return std::nullopt;
}

} // namespace ce
