/*
 * Translates combo box and list box messages into shared requests and carries them out on a list
 * and its selection. A control's message goes through listRequestOf() first, and the request it
 * yields goes to answerListRequest() with the original parameters. Besides the return value, the
 * answer carries flags that say whether the items or the selection changed; nothing is repainted
 * or notified here. The selected index is adjusted with each insertion and deletion so that it
 * stays on the same item.
 */
#include "list_requests.h"

#include "base/text.h"

namespace ce {

namespace {

constexpr LRESULT listError = -1;

// Each request with the message that asks for it of a combo box and of a list box.
struct ListMessages {
    ListRequest request;
    UINT comboBox;
    UINT listBox;
};
// A new request needs a row here as well as a case in answerListRequest(), or no message will lead
// to it.
constexpr ListMessages listMessages[] = {
    {ListRequest::Add, CB_ADDSTRING, LB_ADDSTRING},
    {ListRequest::Insert, CB_INSERTSTRING, LB_INSERTSTRING},
    {ListRequest::Delete, CB_DELETESTRING, LB_DELETESTRING},
    {ListRequest::Reset, CB_RESETCONTENT, LB_RESETCONTENT},
    {ListRequest::Count, CB_GETCOUNT, LB_GETCOUNT},
    {ListRequest::GetSelection, CB_GETCURSEL, LB_GETCURSEL},
    {ListRequest::SetSelection, CB_SETCURSEL, LB_SETCURSEL},
    {ListRequest::GetText, CB_GETLBTEXT, LB_GETTEXT},
    {ListRequest::GetTextLength, CB_GETLBTEXTLEN, LB_GETTEXTLEN},
    {ListRequest::FindPrefix, CB_FINDSTRING, LB_FINDSTRING},
    {ListRequest::FindExact, CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
    {ListRequest::SelectPrefix, CB_SELECTSTRING, LB_SELECTSTRING},
    {ListRequest::GetData, CB_GETITEMDATA, LB_GETITEMDATA},
    {ListRequest::SetData, CB_SETITEMDATA, LB_SETITEMDATA},
};

LRESULT textOrError(const ListItems& items, WPARAM index, LPARAM buffer)
{
    int i = static_cast<int>(index);
    if (!items.valid(i))
        return listError;
    const std::u16string& text = items.text(i);
    // Without a buffer only the length is answered, which is how GetTextLength uses this. The
    // length leaves out the terminator, so the buffer must hold one character more than the
    // result.
    if (buffer) {
        // Win32 gives no buffer size here: the caller sized it with the length request.
        auto* out = reinterpret_cast<char16_t*>(buffer);
        text.copy(out, text.size());
        out[text.size()] = u'\0';
    }
    return static_cast<LRESULT>(text.size());
}

std::u16string_view textArgument(LPARAM lParam)
{
    return view(reinterpret_cast<LPCWSTR>(lParam));
}

} // namespace

std::optional<ListRequest> listRequestOf(ListControl control, UINT message)
{
    for (const ListMessages& entry : listMessages) {
        // Only the column of the asking control is compared, so a combo box does not answer an LB_
        // message.
        if ((control == ListControl::ComboBox ? entry.comboBox : entry.listBox) == message)
            return entry.request;
    }
    return std::nullopt;
}

ListAnswer answerListRequest(SelectableList& list, ListRequest request, WPARAM wParam,
                             LPARAM lParam)
{
    ListItems& items = list.items;
    // The cast turns a WPARAM of -1 back into int -1, which means the end for Insert, a search
    // from the first item for the find requests and no selection for SetSelection.
    int index = static_cast<int>(wParam);
    ListAnswer answer;
    switch (request) {
    case ListRequest::Add:
    case ListRequest::Insert: {
        int at = request == ListRequest::Add ? items.add(textArgument(lParam))
                                             : items.insert(index, textArgument(lParam));
        if (at < 0) {
            answer.result = listError;
            break;
        }
        // The selected item moved down by one: with 2 selected, an insertion at 1 makes it 3. It
        // is still the same item, so selectionChanged stays false. No selection (-1) is always
        // below `at` and is left alone.
        if (list.selected >= at)
            ++list.selected;
        answer.result = at;
        answer.itemsChanged = true;
        break;
    }
    case ListRequest::Delete:
        if (!items.remove(index)) {
            answer.result = listError;
            break;
        }
        // Deleting the selected item leaves nothing selected rather than its neighbour. Deleting
        // an earlier one only shifts the index: with 3 selected, deleting 1 makes it 2.
        if (list.selected == index) {
            list.selected = -1;
            answer.selectionChanged = true;
        } else if (list.selected > index) {
            --list.selected;
        }
        answer.result = items.count();
        answer.itemsChanged = true;
        break;
    case ListRequest::Reset:
        items.clear();
        list.selected = -1;
        // The selection is reported as changed even if nothing was selected before.
        answer.itemsChanged = answer.selectionChanged = true;
        break;
    case ListRequest::Count: answer.result = items.count(); break;
    case ListRequest::GetSelection: answer.result = list.selected; break;
    case ListRequest::SetSelection:
        // -1 clears the selection and still answers the error value, as on Win32.
        list.selected = items.valid(index) ? index : -1;
        answer.result = items.valid(index) ? index : listError;
        answer.selectionChanged = true;
        break;
    case ListRequest::GetText: answer.result = textOrError(items, wParam, lParam); break;
    case ListRequest::GetTextLength: answer.result = textOrError(items, wParam, 0); break;
    case ListRequest::FindPrefix:
        // Here `index` is the item to search after, not one to act on, so it is not checked with
        // valid(); an index outside the list starts the search at the first item.
        answer.result = items.findPrefix(index, textArgument(lParam));
        break;
    case ListRequest::FindExact:
        answer.result = items.findExact(index, textArgument(lParam));
        break;
    case ListRequest::SelectPrefix: {
        int found = items.findPrefix(index, textArgument(lParam));
        answer.result = found < 0 ? listError : found;
        // A failed search keeps the old selection and reports no change.
        if (found >= 0) {
            list.selected = found;
            answer.selectionChanged = true;
        }
        break;
    }
    case ListRequest::GetData:
        answer.result = items.valid(index) ? items.data(index) : listError;
        break;
    case ListRequest::SetData:
        if (!items.valid(index)) {
            answer.result = listError;
            break;
        }
        // The result stays at its initial 0, which tells success from the error value.
        items.setData(index, lParam);
        break;
    }
    return answer;
}

} // namespace ce
