#include "control_reader.h"

#include "commctrl.h"
#include "user/message_router.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_manager.h"
#include "user/window_procedures.h"

#include <algorithm>

namespace ce::emu {

const ControlReader::ListMessages ControlReader::comboBox = {CB_GETCOUNT, CB_GETLBTEXTLEN,
                                                             CB_GETLBTEXT, CB_GETCURSEL};
const ControlReader::ListMessages ControlReader::listBox = {LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT,
                                                            LB_GETCURSEL};

// The controls are asked through their class's procedure, not through the window's
// current one. Any window may be subclassed by a program (Tandemo subclasses the windows it
// captures), and a procedure in that chain would see messages its program never caused
// and could answer for the control, so reading the dump would change what it reads. The
// controls' private data is local to each control's own code, and their class procedure
// answers these queries from it without painting, notifying or queueing anything. The
// call runs as the window's thread, as a sent message does.
std::optional<LRESULT> ControlReader::ask(HWND handle, UINT message, WPARAM wParam,
                                          LPARAM lParam) const
{
    Window* window = windows_.find(handle);
    if (window == nullptr || window->destroying())
        return std::nullopt;
    WNDPROC procedure = windows_.procedures().resolve(window->windowClass().procToken());
    if (procedure == nullptr)
        return std::nullopt;
    return windows_.router().call(procedure, *window, message, wParam, lParam);
}

int ControlReader::itemCount(HWND control, UINT countMessage) const
{
    std::optional<LRESULT> count = ask(control, countMessage);
    return count ? static_cast<int>(std::clamp<LRESULT>(*count, 0, kMaxItems)) : 0;
}

int ControlReader::indexOrNone(std::optional<LRESULT> answer, int count)
{
    return answer && *answer >= 0 && *answer < count ? static_cast<int>(*answer) : -1;
}

int ControlReader::checkState(HWND button) const
{
    constexpr LRESULT indeterminate = 2; // BST_INDETERMINATE
    std::optional<LRESULT> state = ask(button, BM_GETCHECK);
    return state && *state >= BST_UNCHECKED && *state <= indeterminate ? static_cast<int>(*state)
                                                                       : BST_UNCHECKED;
}

std::u16string ControlReader::editText(HWND edit) const
{
    std::optional<LRESULT> length = ask(edit, WM_GETTEXTLENGTH);
    if (!length || *length <= 0)
        return {};
    size_t capacity = static_cast<size_t>(std::min<LRESULT>(*length, kMaxEditText)) + 1;
    std::u16string text(capacity, u'\0');
    std::optional<LRESULT> copied =
        ask(edit, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(text.data()));
    size_t size = copied && *copied > 0 ? std::min(static_cast<size_t>(*copied), capacity - 1) : 0;
    text.resize(std::min(size, text.find(u'\0')));
    return text;
}

std::vector<std::u16string> ControlReader::tabTexts(HWND tabs) const
{
    constexpr int kTabTextLength = 256;
    std::vector<std::u16string> texts;
    int n = itemCount(tabs, TCM_GETITEMCOUNT);
    for (int i = 0; i < n; ++i) {
        char16_t buffer[kTabTextLength + 1] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPWSTR>(buffer);
        item.cchTextMax = kTabTextLength;
        std::optional<LRESULT> got =
            ask(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        if (!got)
            break; // the control went away
        buffer[kTabTextLength] = u'\0';
        // The control may answer with a text of its own rather than the buffer.
        const char16_t* text =
            *got && item.pszText == reinterpret_cast<LPWSTR>(buffer) ? buffer : u"";
        texts.emplace_back(text, std::char_traits<char16_t>::length(text));
    }
    return texts;
}

int ControlReader::tabSelection(HWND tabs) const
{
    int count = itemCount(tabs, TCM_GETITEMCOUNT);
    return indexOrNone(ask(tabs, TCM_GETCURSEL), count);
}

std::optional<RECT> ControlReader::tabRect(HWND tabs, int index) const
{
    RECT rect{};
    std::optional<LRESULT> got =
        ask(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    if (!got || !*got)
        return std::nullopt;
    return rect;
}

std::vector<std::u16string> ControlReader::listTexts(HWND list, const ListMessages& messages) const
{
    std::vector<std::u16string> texts;
    int n = itemCount(list, messages.count);
    for (int i = 0; i < n; ++i) {
        std::optional<LRESULT> length = ask(list, messages.textLength, static_cast<WPARAM>(i));
        if (!length)
            break;
        if (*length <= 0 || *length > kMaxTextLength) {
            texts.emplace_back();
            continue;
        }
        // The control writes the whole text and a null: room for exactly that.
        std::u16string text(static_cast<size_t>(*length) + 1, u'\0');
        std::optional<LRESULT> copied =
            ask(list, messages.text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        size_t size = copied && *copied > 0 ? std::min<size_t>(*copied, *length) : 0;
        text.resize(std::min(size, text.find(u'\0')));
        texts.push_back(std::move(text));
    }
    return texts;
}

int ControlReader::listSelection(HWND list, const ListMessages& messages) const
{
    int count = itemCount(list, messages.count);
    return indexOrNone(ask(list, messages.selection), count);
}

} // namespace ce::emu
