#include "edit_control.h"

#include "control_painting.h"
#include "font_selection.h"
#include "user/control_data.h"
#include "base/text.h"
#include "edit_buffer.h"
#include "edit_lines.h"
#include "edit_view.h"
#include "user/clipboard.h"
#include "user/window.h"
#include "user/window_manager.h"

#include <algorithm>

namespace ce {

namespace {

constexpr LONG readOnly = 0x0800; // ES_READONLY
constexpr LONG password = 0x0020; // ES_PASSWORD

struct EditData : ControlData {
    EditBuffer buffer;
    // The lines of the text as shown, and the selection as last shown: an edit repaints
    // what it changed and no more.
    EditLines lines;
    EditSelection shown;
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;
};

bool multiLine(HWND window)
{
    return (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) != 0;
}

bool isPassword(HWND window)
{
    return (GetWindowLongW(window, GWL_STYLE) & password) != 0;
}

// A password edit shows one line of stars, whatever its text holds.
bool showsLines(HWND window)
{
    return multiLine(window) && !isPassword(window);
}

bool keyDown(int key)
{
    return GetKeyState(key) < 0;
}

// Mirrors the text into the window text, so GetWindowTextW and the title agree.
void syncWindowText(HWND window, const EditBuffer& buffer)
{
    std::u16string text = buffer.text();
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The window text follows an edit by the change alone, not a copy of the whole text. A
// captioned edit shows its text in the caption, which DefWindowProcW redraws; and a window
// text that went its own way (set past the control) is set whole again.
void mirrorChange(HWND window, const EditBuffer& buffer)
{
    const TextChange& change = buffer.lastChange();
    WindowManager* windows = WindowManager::current();
    Window* mirror = windows ? windows->find(window) : nullptr;
    size_t lengthBefore = static_cast<size_t>(buffer.length() - change.inserted + change.removed);
    if (mirror == nullptr || (mirror->style() & WS_CAPTION) == WS_CAPTION ||
        mirror->title().size() != lengthBefore) {
        syncWindowText(window, buffer);
        return;
    }
    mirror->replaceInTitle(
        static_cast<size_t>(change.start), static_cast<size_t>(change.removed),
        std::u16string_view(buffer.text())
            .substr(static_cast<size_t>(change.start), static_cast<size_t>(change.inserted)));
}

// Calls `use` with a view of the control's text measured in its font.
template <typename Use> void withView(HWND window, const EditData& data, Use use)
{
    MeasuringContext context(window, data.font);
    RECT client{};
    GetClientRect(window, &client);
    use(EditView(context.dc(), data.buffer.text(), isPassword(window), data.lines, client));
}

// Lays the lines out afresh when the style now shows them otherwise; false then.
bool linesFitStyle(HWND window, EditData& data)
{
    if (data.lines.multiLine() == showsLines(window))
        return true;
    data.lines.reset(data.buffer.text(), showsLines(window));
    return false;
}

// Where a position of the text before `change` is after it.
int follow(int position, const TextChange& change)
{
    if (position <= change.start)
        return position;
    if (position >= change.start + change.removed)
        return position + change.inserted - change.removed;
    return change.start;
}

// What an edit has already repainted: from `from` on its row to the right edge, and every
// row down to `lastRow`.
struct Repainted {
    int from = 0;
    int lastRow = -1;
};

// A selection inside the repainted part needs nothing more: the pen only moves right along a
// row, so it starts at or right of `from`.
bool covers(const Repainted& repainted, const EditLines& lines, const EditSelection& selection)
{
    return selection.start >= repainted.from && lines.lineOf(selection.end) <= repainted.lastRow;
}

// Repaints the old selection and the new one, where they differ and lie outside what an
// edit repainted; an edit without the focus shows neither.
void selectionMoved(HWND window, EditData& data, const Repainted& repainted = {})
{
    const EditBuffer& buffer = data.buffer;
    EditSelection now{buffer.selectionStart(), buffer.selectionEnd(), buffer.caret()};
    if (now == data.shown)
        return;
    if (data.focused &&
        !(covers(repainted, data.lines, data.shown) && covers(repainted, data.lines, now))) {
        withView(window, data, [&](const EditView& view) {
            for (const EditSelection& selection : {data.shown, now}) {
                if (covers(repainted, data.lines, selection))
                    continue;
                RECT area = view.changedFrom(selection.start, selection.end, false);
                InvalidateRect(window, &area, TRUE);
            }
        });
    }
    data.shown = now;
}

// After an edit: the window text, the lines and the screen follow the change alone.
void changed(HWND window, EditData& data)
{
    const TextChange& change = data.buffer.lastChange();
    mirrorChange(window, data.buffer);
    Repainted repainted;
    if (linesFitStyle(window, data)) {
        int linesBefore = data.lines.count();
        data.lines.apply(data.buffer.text(), change);
        // When lines come or go, every row below moves.
        bool rowsMoved = data.lines.count() != linesBefore;
        int to = change.start + change.inserted;
        withView(window, data, [&](const EditView& view) {
            RECT area = view.changedFrom(change.start, to, rowsMoved);
            InvalidateRect(window, &area, TRUE);
        });
        repainted = Repainted{change.start, rowsMoved ? data.lines.count() - 1
                                                      : std::max(data.lines.lineOf(change.start),
                                                                 data.lines.lineOf(to))};
    } else {
        InvalidateRect(window, nullptr, TRUE);
        repainted = Repainted{0, data.lines.count() - 1};
    }
    data.shown = EditSelection{follow(data.shown.start, change), follow(data.shown.end, change),
                               follow(data.shown.caret, change)};
    selectionMoved(window, data, repainted);
    // As Win32: EN_UPDATE before the changed text shows, EN_CHANGE after.
    notifyParent(window, EN_UPDATE);
    notifyParent(window, EN_CHANGE);
}

// A text set whole: laid out and shown afresh.
void textReplaced(HWND window, EditData& data)
{
    syncWindowText(window, data.buffer);
    data.lines.reset(data.buffer.text(), showsLines(window));
    data.shown = EditSelection{};
}

void paint(HWND window, HDC dc, EditData& data, const RECT& area)
{
    RECT client{};
    GetClientRect(window, &client);
    LONG style = GetWindowLongW(window, GWL_STYLE);
    bool inert = (style & readOnly) || !IsWindowEnabled(window);
    HBRUSH brush = parentBrush(window, inert ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc,
                               inert ? COLOR_STATIC : COLOR_WINDOW);
    FillRect(dc, &client, brush);
    FontSelection selectedFont(dc, data.font);
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(window))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    linesFitStyle(window, data);
    const EditBuffer& buffer = data.buffer;
    EditView(dc, buffer.text(), isPassword(window), data.lines, client)
        .paint(area, EditSelection{buffer.selectionStart(), buffer.selectionEnd(), buffer.caret()},
               data.focused);
}

// The text position nearest to a client point.
int positionAt(HWND window, EditData& data, POINT point)
{
    linesFitStyle(window, data);
    int position = 0;
    withView(window, data, [&](const EditView& view) { position = view.positionAt(point); });
    return position;
}

Clipboard* clipboard()
{
    WindowManager* windows = WindowManager::current();
    return windows ? &windows->clipboard() : nullptr;
}

bool editable(HWND window)
{
    return !(GetWindowLongW(window, GWL_STYLE) & readOnly);
}

void copy(const EditData& data)
{
    if (data.buffer.hasSelection() && clipboard())
        clipboard()->setText(data.buffer.selectedText());
}

void cut(HWND window, EditData& data)
{
    if (!editable(window) || !data.buffer.hasSelection())
        return;
    copy(data);
    if (data.buffer.clearSelection())
        changed(window, data);
}

void paste(HWND window, EditData& data)
{
    if (!editable(window) || !clipboard() || !clipboard()->hasText())
        return;
    std::u16string text = clipboard()->text();
    if (!multiLine(window)) {
        // A single-line edit takes the text up to its first line break.
        text = text.substr(0, text.find_first_of(u"\r\n"));
    }
    if (data.buffer.replaceSelection(text))
        changed(window, data);
}

void undo(HWND window, EditData& data)
{
    if (editable(window) && data.buffer.undo())
        changed(window, data);
}

void onChar(HWND window, EditData& data, char16_t c)
{
    switch (c) {
    case 0x01: // Ctrl+A
        data.buffer.selectAll();
        selectionMoved(window, data);
        return;
    case 0x03: copy(data); return;          // Ctrl+C
    case 0x16: paste(window, data); return; // Ctrl+V
    case 0x18: cut(window, data); return;   // Ctrl+X
    case 0x1A: undo(window, data); return;  // Ctrl+Z
    case u'\b':
        if (editable(window) && data.buffer.backspace())
            changed(window, data);
        return;
    }
    if (!editable(window))
        return;
    if (c == u'\r' || c == u'\n') {
        if (multiLine(window) && data.buffer.replaceSelection(u"\r\n"))
            changed(window, data);
        return;
    }
    if (c < 0x20 && c != u'\t')
        return;
    if (data.buffer.typeCharacter(c))
        changed(window, data);
}

void onKeyDown(HWND window, EditData& data, WPARAM key)
{
    bool shift = keyDown(VK_SHIFT);
    const EditBuffer& buffer = data.buffer;
    int caret = buffer.caret();
    switch (key) {
    case VK_LEFT:
        data.buffer.moveCaret(shift || !buffer.hasSelection() ? caret - 1 : buffer.selectionStart(),
                              shift);
        break;
    case VK_RIGHT:
        data.buffer.moveCaret(shift || !buffer.hasSelection() ? caret + 1 : buffer.selectionEnd(),
                              shift);
        break;
    case VK_HOME:
    case VK_END: {
        // Inside a "\r\n" break the caret is on no line: Home goes to the start of the
        // text, End to its end.
        std::optional<EditLine> line = lineAround(buffer.text(), caret, multiLine(window));
        int target =
            key == VK_HOME ? (line ? line->start : 0) : (line ? line->end : buffer.length());
        data.buffer.moveCaret(target, shift);
        break;
    }
    case VK_DELETE:
        if (shift) {
            cut(window, data);
        } else if (editable(window) && data.buffer.deleteForward()) {
            changed(window, data);
        }
        return;
    default: return;
    }
    selectionMoved(window, data);
}

LRESULT getSelection(const EditData& data, WPARAM wParam, LPARAM lParam)
{
    auto start = static_cast<DWORD>(data.buffer.selectionStart());
    auto end = static_cast<DWORD>(data.buffer.selectionEnd());
    if (wParam)
        *reinterpret_cast<DWORD*>(wParam) = start;
    if (lParam)
        *reinterpret_cast<DWORD*>(lParam) = end;
    return static_cast<LRESULT>(
        static_cast<DWORD>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF))));
}

} // namespace

LRESULT CALLBACK editWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditData* data = controlDataFor<EditData>(window, message);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    // Only the rows the update rectangle crosses are drawn.
    RECT area{};
    if (message == WM_PAINT && !GetUpdateRect(window, &area, FALSE))
        GetClientRect(window, &area);
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data, area); }))
        return *answered;
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        data->buffer.setText(create ? std::u16string(view(create->lpszName)) : u"");
        textReplaced(window, *data);
        return 0;
    }
    case WM_SETTEXT: {
        // As on Win32 the limit holds the user's typing only, not a text set from outside.
        data->buffer.setText(view(reinterpret_cast<LPCWSTR>(lParam)));
        textReplaced(window, *data);
        InvalidateRect(window, nullptr, TRUE);
        // As on Win32, only a single-line edit reports a text set from outside.
        if (!multiLine(window))
            notifyParent(window, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT:
        return copyToBuffer(data->buffer.text(), reinterpret_cast<LPWSTR>(lParam),
                            static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
    case WM_GETTEXTLENGTH: return data->buffer.length();
    case WM_CHAR: onChar(window, *data, static_cast<char16_t>(wParam)); return 0;
    case WM_KEYDOWN: onKeyDown(window, *data, wParam); return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(window);
        POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        data->buffer.moveCaret(positionAt(window, *data, point), keyDown(VK_SHIFT));
        data->tracking = true;
        SetCapture(window);
        selectionMoved(window, *data);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (data->tracking) {
            POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
            data->buffer.moveCaret(positionAt(window, *data, point), true);
            selectionMoved(window, *data);
        }
        return 0;
    case WM_LBUTTONUP:
        if (data->tracking) {
            data->tracking = false;
            if (GetCapture() == window)
                ReleaseCapture();
        }
        return 0;
    case EM_GETSEL: return getSelection(*data, wParam, lParam);
    case EM_SETSEL:
        data->buffer.setSelection(static_cast<int>(wParam), static_cast<int>(lParam));
        selectionMoved(window, *data);
        return 0;
    case EM_REPLACESEL: {
        std::u16string text(view(reinterpret_cast<LPCWSTR>(lParam)));
        if (data->buffer.replaceSelection(text, wParam != 0))
            changed(window, *data);
        return 0;
    }
    case EM_LIMITTEXT: data->buffer.setLimit(static_cast<int>(wParam)); return 0;
    case EM_CANUNDO: return data->buffer.canUndo();
    case EM_UNDO:
    case WM_UNDO:
        if (!editable(window) || !data->buffer.canUndo())
            return FALSE;
        undo(window, *data);
        return TRUE;
    case EM_EMPTYUNDOBUFFER: data->buffer.emptyUndo(); return 0;
    case WM_CUT: cut(window, *data); return 0;
    case WM_COPY: copy(*data); return 0;
    case WM_PASTE: paste(window, *data); return 0;
    case WM_CLEAR:
        if (editable(window) && data->buffer.clearSelection())
            changed(window, *data);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        data->focused = message == WM_SETFOCUS;
        InvalidateRect(window, nullptr, TRUE);
        notifyParent(window, data->focused ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_NCDESTROY: dropControlData(window); break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
