#include "edit_control.h"

#include "control_painting.h"
#include "font_selection.h"
#include "user/control_data.h"
#include "base/text.h"
#include "edit_buffer.h"
#include "user/clipboard.h"
#include "user/window_manager.h"

#include <algorithm>
#include <vector>

namespace ce {

namespace {

constexpr LONG readOnly = 0x0800; // ES_READONLY
constexpr LONG password = 0x0020; // ES_PASSWORD

struct EditData : ControlData {
    EditBuffer buffer;
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;
};

bool multiLine(HWND window)
{
    return (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) != 0;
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

void changed(HWND window, EditData& data)
{
    syncWindowText(window, data.buffer);
    InvalidateRect(window, nullptr, TRUE);
    notifyParent(window, EN_CHANGE);
}

void selectionMoved(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
}

struct Line {
    int start;
    int end; // before its line break
};

std::vector<Line> linesOf(const std::u16string& text, bool multi)
{
    std::vector<Line> lines;
    int start = 0;
    int length = static_cast<int>(text.size());
    if (multi) {
        for (int i = 0; i < length; ++i) {
            if (text[static_cast<size_t>(i)] == u'\n') {
                int end = (i > start && text[static_cast<size_t>(i - 1)] == u'\r') ? i - 1 : i;
                lines.push_back(Line{start, end});
                start = i + 1;
            }
        }
    }
    lines.push_back(Line{start, length});
    return lines;
}

int textWidth(HDC dc, const std::u16string& text, int from, int to)
{
    if (to <= from)
        return 0;
    SIZE extent{};
    GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.c_str() + from), to - from, &extent);
    return extent.cx;
}

int lineHeight(HDC dc)
{
    TEXTMETRICW metrics{};
    return GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 ? metrics.tmHeight : 13;
}

std::u16string shownText(HWND window, const EditBuffer& buffer)
{
    if (GetWindowLongW(window, GWL_STYLE) & password)
        return std::u16string(buffer.text().size(), u'*');
    return buffer.text();
}

void paint(HWND window, HDC dc, const EditData& data)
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
    std::u16string text = shownText(window, data.buffer);
    int height = lineHeight(dc);
    int margin = controlScale(dc);
    int selStart = data.buffer.selectionStart();
    int selEnd = data.buffer.selectionEnd();
    int y = client.top + margin;
    for (const Line& line : linesOf(text, (style & ES_MULTILINE) != 0)) {
        int x = client.left + margin;
        RECT row{x, y, client.right, y + height};
        drawText(dc,
                 std::u16string_view(text).substr(static_cast<size_t>(line.start),
                                                  static_cast<size_t>(line.end - line.start)),
                 row, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        int from = std::max(selStart, line.start);
        int to = std::min(selEnd, line.end);
        if (data.focused && from < to) {
            RECT selected{x + textWidth(dc, text, line.start, from), y,
                          x + textWidth(dc, text, line.start, to), y + height};
            FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
            COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            drawText(dc,
                     std::u16string_view(text).substr(static_cast<size_t>(from),
                                                      static_cast<size_t>(to - from)),
                     selected, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
            SetTextColor(dc, previous);
        }
        int caret = data.buffer.caret();
        if (data.focused && caret >= line.start && caret <= line.end) {
            int caretX = x + textWidth(dc, text, line.start, caret);
            RECT bar{caretX, y, caretX + margin, y + height};
            FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
        y += height;
    }
}

// The text position nearest to a client point.
int positionAt(HWND window, const EditData& data, POINT point)
{
    MeasuringContext context(window, data.font);
    HDC dc = context.dc();
    std::u16string text = shownText(window, data.buffer);
    auto lines = linesOf(text, multiLine(window));
    int margin = controlScale(dc);
    int row = std::clamp((static_cast<int>(point.y) - margin) / lineHeight(dc), 0,
                         static_cast<int>(lines.size()) - 1);
    const Line& line = lines[static_cast<size_t>(row)];
    int best = line.start;
    for (int i = line.start; i <= line.end; ++i) {
        int x = margin + textWidth(dc, text, line.start, i);
        if (x <= point.x)
            best = i;
        if (x - point.x > 0) {
            int previousX = margin + textWidth(dc, text, line.start, best);
            if (x - point.x < point.x - previousX)
                best = i;
            break;
        }
    }
    return best;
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
        selectionMoved(window);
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
    case VK_HOME: {
        int start = 0;
        for (const Line& line : linesOf(buffer.text(), multiLine(window))) {
            if (caret >= line.start && caret <= line.end)
                start = line.start;
        }
        data.buffer.moveCaret(start, shift);
        break;
    }
    case VK_END: {
        int end = buffer.length();
        for (const Line& line : linesOf(buffer.text(), multiLine(window))) {
            if (caret >= line.start && caret <= line.end) {
                end = line.end;
                break;
            }
        }
        data.buffer.moveCaret(end, shift);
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
    selectionMoved(window);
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
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data); }))
        return *answered;
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        data->buffer.setText(create ? std::u16string(view(create->lpszName)) : u"");
        syncWindowText(window, data->buffer);
        return 0;
    }
    case WM_SETTEXT: {
        // As on Win32 the limit holds the user's typing only, not a text set from outside.
        data->buffer.setText(view(reinterpret_cast<LPCWSTR>(lParam)));
        syncWindowText(window, data->buffer);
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
        selectionMoved(window);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (data->tracking) {
            POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
            data->buffer.moveCaret(positionAt(window, *data, point), true);
            selectionMoved(window);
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
        selectionMoved(window);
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
