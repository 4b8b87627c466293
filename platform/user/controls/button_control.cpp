/*
 * Runs push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons from one
 * window procedure, which tells them apart by style bits. Each message first fetches the window's
 * ButtonData, then goes to commonControlMessage() along with a paint callback; what that leaves
 * unanswered reaches the switch. Mouse and keyboard input change the pushed state and end in
 * click(), which updates automatic check states and notifies the parent. State changes only
 * invalidate the window, and paint() later draws from the same ButtonData.
 */
#include "button_control.h"

#include "control_painting.h"
#include "font_selection.h"
#include "user/control_data.h"
#include "base/text.h"

#include <algorithm>

namespace ce {

namespace {

// The kind is a number in the low four style bits, not a set of flags, so it is masked out and
// compared whole.
constexpr LONG typeMask = 0x0F;
constexpr LONG check3State = 0x05;      // BS_3STATE
constexpr LONG autoCheck3State = 0x06;  // BS_AUTO3STATE
constexpr LRESULT pushedState = 0x0004; // BST_PUSHED
constexpr LRESULT focusState = 0x0008;  // BST_FOCUS
constexpr UINT disabledItem = 0x0004;   // ODS_DISABLED
constexpr LONG alignMask = BS_CENTER;   // BS_LEFT | BS_RIGHT

struct ButtonData : ControlData {
    HFONT font = nullptr;
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    // A mouse press is under way. This stays true while the pointer is dragged off the button,
    // when `pushed` turns false.
    bool tracking = false;
};

// Read from the style at each use, because BM_SETSTYLE can change the kind of a living button.
LONG buttonType(HWND window)
{
    return GetWindowLongW(window, GWL_STYLE) & typeMask;
}

bool isCheckBox(LONG type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == check3State ||
           type == autoCheck3State;
}

bool isRadio(LONG type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Other window classes give the low style bits other meanings, so a sibling's class is checked
// before its button type is.
bool isButtonWindow(HWND window)
{
    WCHAR name[16] = {};
    GetClassNameW(window, name, 16);
    return equalsIgnoreCase(view(name), buttonClassName);
}

void redraw(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
}

// Unchecks the other automatic radio buttons of the window's group: the siblings from the
// nearest WS_GROUP at or before it up to the next WS_GROUP.
void uncheckGroupSiblings(HWND window)
{
    HWND first = window;
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        // Without any WS_GROUP before it, the group starts at the first sibling.
        if (!previous)
            break;
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // The first window usually carries WS_GROUP itself and must not end the walk. With A
        // (WS_GROUP), B, C and D (WS_GROUP), a click on C goes back to A, unchecks A and B, and
        // stops at D.
        if (sibling != first && (GetWindowLongW(sibling, GWL_STYLE) & WS_GROUP))
            break;
        // BM_SETCHECK sends no BN_CLICKED, so the parent hears only from the button that was
        // clicked.
        if (sibling != window && isButtonWindow(sibling) &&
            buttonType(sibling) == BS_AUTORADIOBUTTON)
            SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The check state changes before the parent is notified, so a BN_CLICKED handler that asks for it
// gets the new one. Kinds that are not automatic keep their state and leave it to the parent. The
// handler may destroy the window, which drops `data`, so nothing may use `data` after the
// notification.
void click(HWND window, ButtonData& data)
{
    switch (buttonType(window)) {
    case BS_AUTOCHECKBOX:
        data.check = data.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        redraw(window);
        break;
    case autoCheck3State:
        // Cycles unchecked (0), checked (1), indeterminate (2) and back to 0.
        data.check = (data.check + 1) % 3;
        redraw(window);
        break;
    case BS_AUTORADIOBUTTON:
        data.check = BST_CHECKED;
        redraw(window);
        uncheckGroupSiblings(window);
        break;
    case BS_GROUPBOX: return;
    }
    notifyParent(window, BN_CLICKED);
}

void paintOwnerDrawn(HWND window, HDC dc, const ButtonData& data, const RECT& client)
{
    HBRUSH brush = parentBrush(window, WM_CTLCOLORBTN, dc, COLOR_BTNFACE);
    FillRect(dc, &client, brush);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetWindowLongW(window, GWL_ID));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (data.pushed ? ODS_SELECTED : 0) | (data.focused ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(window) ? 0 : disabledItem);
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = client;
    // The parent draws during this call, so the item and its device context need to last only
    // until it returns.
    SendMessageW(GetParent(window), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// The label's DT_ alignment: BS_LEFT, BS_RIGHT or BS_CENTER, else the kind's default.
UINT labelAlignment(HWND window, UINT byDefault)
{
    // The mask covers both alignment bits, so BS_CENTER, which is both together, is a case of its
    // own; neither bit set means the default.
    switch (GetWindowLongW(window, GWL_STYLE) & alignMask) {
    case BS_LEFT: return DT_LEFT;
    case BS_RIGHT: return DT_RIGHT;
    case BS_CENTER: return DT_CENTER;
    }
    return byDefault;
}

// Where a one-line label lands in `area` with that alignment, as DrawTextW puts it.
RECT labelRect(HDC dc, std::u16string_view label, const RECT& area, UINT alignment)
{
    // DT_CALCRECT only measures: it fills in the rectangle and draws nothing.
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(label.data()), static_cast<int>(label.size()),
              &measured, DT_SINGLELINE | DT_CALCRECT);
    // The width is held to the area, so a label that is too long starts at the left edge under any
    // alignment. A label 40 wide in an area from 20 to 120 starts at 80 when right-aligned and at
    // 50 when centred.
    LONG width = std::min<LONG>(measured.right, area.right - area.left);
    LONG left = alignment == DT_RIGHT    ? area.right - width
                : alignment == DT_CENTER ? (area.left + area.right - width) / 2
                                         : area.left;
    LONG top = (area.top + area.bottom - measured.bottom) / 2;
    return RECT{left, top, left + width, top + measured.bottom};
}

void paintPushButton(HWND window, HDC dc, const ButtonData& data, const RECT& client, LONG type)
{
    // The returned brush is not used: the face and the text take system colours below.
    parentBrush(window, WM_CTLCOLORBTN, dc, COLOR_BTNFACE);
    int scale = controlScale(dc);
    FillRect(dc, &client, GetSysColorBrush(data.pushed ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    RECT frame = client;
    COLORREF frameColor = GetSysColor(COLOR_WINDOWFRAME);
    // A default button at scale 2 gets four nested frames, each one pixel further in, where a
    // plain one gets two.
    for (int i = 0; i < (type == BS_DEFPUSHBUTTON ? 2 : 1) * scale; ++i) {
        drawFrame(dc, frame, frameColor);
        InflateRect(&frame, -1, -1);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!IsWindowEnabled(window) ? COLOR_GRAYTEXT
                                 : data.pushed            ? COLOR_HIGHLIGHTTEXT
                                                          : COLOR_BTNTEXT));
    // A label aligned to a side keeps clear of the frame.
    RECT text = client;
    InflateRect(&text, -4 * scale, 0);
    drawText(dc, windowText(window), text,
             labelAlignment(window, DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
    if (data.focused) {
        RECT focus = client;
        // Three units in clears even the default button's frame, which is two units thick.
        InflateRect(&focus, -3 * scale, -3 * scale);
        DrawFocusRect(dc, &focus);
    }
}

void drawMark(HDC dc, const RECT& mark, const ButtonData& data, LONG type, int scale)
{
    // The device context belongs to the caller, so its pen and brush are kept and put back at the
    // end.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    if (isRadio(type)) {
        Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
        if (data.check == BST_CHECKED) {
            SelectObject(dc, GetStockObject(BLACK_BRUSH));
            // An inset of 3 units on each side leaves a dot 5 units wide in the 11-unit circle.
            Ellipse(dc, mark.left + 3 * scale, mark.top + 3 * scale, mark.right - 3 * scale,
                    mark.bottom - 3 * scale);
        }
    } else {
        Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
        // The indeterminate state draws the same tick as the checked one.
        if (data.check != BST_UNCHECKED) {
            int x = mark.left + 2 * scale;
            int middle = mark.top + (mark.bottom - mark.top) / 2;
            // The tick gets its thickness from the same line drawn again one pixel lower. At scale
            // 1 in a box at 0,0 the first line runs (2,4), (4,7), (9,2) and the second (2,5),
            // (4,8), (9,3).
            for (int i = 0; i < 2 * scale; ++i) {
                POINT points[3] = {{x, middle - scale + i},
                                   {x + 2 * scale, middle + 2 * scale + i},
                                   {x + 7 * scale, middle - 3 * scale + i}};
                Polyline(dc, points, 3);
            }
        }
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// The box (or circle) at the left, or with BS_LEFTTEXT at the right; the label beside it,
// aligned within the rest by BS_LEFT, BS_RIGHT or BS_CENTER.
void paintCheckOrRadio(HWND window, HDC dc, const ButtonData& data, const RECT& client, LONG type)
{
    HBRUSH brush = parentBrush(window, WM_CTLCOLORSTATIC, dc, COLOR_STATIC);
    FillRect(dc, &client, brush);
    int scale = controlScale(dc);
    int box = 11 * scale;
    int gap = 4 * scale;
    int top = (client.top + client.bottom - box) / 2;
    bool boxAtRight = (GetWindowLongW(window, GWL_STYLE) & BS_LEFTTEXT) != 0;
    LONG boxLeft = boxAtRight ? client.right - box : client.left;
    RECT mark{boxLeft, top, boxLeft + box, top + box};
    drawMark(dc, mark, data, type, scale);
    // In a client area 100 wide at scale 1, a box at the left takes 0 to 11 and the text 15 to
    // 100; a box at the right takes 89 to 100 and the text 0 to 85.
    RECT text = boxAtRight ? RECT{client.left, client.top, mark.left - gap, client.bottom}
                           : RECT{mark.right + gap, client.top, client.right, client.bottom};
    SetBkMode(dc, TRANSPARENT);
    // Only a disabled button overrides the text colour; otherwise one the parent set while
    // answering WM_CTLCOLORSTATIC stands.
    if (!IsWindowEnabled(window))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::u16string label = windowText(window);
    UINT alignment = labelAlignment(window, DT_LEFT);
    drawText(dc, label, text, alignment | DT_VCENTER | DT_SINGLELINE);
    if (data.focused && !label.empty()) {
        // The focus rectangle goes round the label only.
        RECT focus = labelRect(dc, label, text, alignment);
        InflateRect(&focus, 1, 1);
        DrawFocusRect(dc, &focus);
    }
}

void paintGroupBox(HWND window, HDC dc, const RECT& client)
{
    HBRUSH brush = parentBrush(window, WM_CTLCOLORSTATIC, dc, COLOR_STATIC);
    std::u16string text = windowText(window);
    SIZE extent{};
    GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.c_str()),
                          static_cast<int>(text.size()), &extent);
    RECT frame = client;
    // The top line runs through the middle of the caption: a caption 16 high puts it 8 down.
    frame.top += extent.cy / 2;
    drawFrame(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
    if (!text.empty()) {
        // This strip is filled after the frame is drawn, to break the line behind the caption. A
        // caption 50 wide clears 6 to 60 and is drawn from 8, which leaves 2 pixels free on either
        // side.
        RECT label{client.left + 6, client.top, client.left + 10 + extent.cx,
                   client.top + extent.cy};
        FillRect(dc, &label, brush);
        label.left += 2;
        SetBkMode(dc, TRANSPARENT);
        drawText(dc, text, label, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
}

void paint(HWND window, HDC dc, const ButtonData& data)
{
    RECT client{};
    GetClientRect(window, &client);
    LONG type = buttonType(window);
    // The font is selected before the branches because they measure text in this device context as
    // well as draw it.
    FontSelection selectedFont(dc, data.font);
    if (type == BS_OWNERDRAW)
        paintOwnerDrawn(window, dc, data, client);
    else if (isCheckBox(type) || isRadio(type))
        paintCheckOrRadio(window, dc, data, client, type);
    else if (type == BS_GROUPBOX)
        paintGroupBox(window, dc, client);
    else
        paintPushButton(window, dc, data, client, type);
}

bool pointInside(HWND window, LPARAM lParam)
{
    RECT client{};
    GetClientRect(window, &client);
    // While the mouse is captured the pointer can be left of or above the window, so the halves
    // are read as signed: 0xFFFF means -1, not 65535.
    POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    return PtInRect(&client, point) != FALSE;
}

} // namespace

LRESULT CALLBACK buttonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ButtonData* data = controlDataFor<ButtonData>(window, message);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data->font,
                                             [&](HDC dc) { paint(window, dc, *data); }))
        return *answered;
    switch (message) {
    case WM_NCHITTEST:
        // Passes the mouse on to the windows beneath, so a group box does not block the controls
        // it surrounds.
        if (buttonType(window) == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double-click and has to push the button like
    // the first.
    case WM_LBUTTONDBLCLK:
        SetCapture(window);
        data->tracking = true;
        data->pushed = true;
        SetFocus(window);
        redraw(window);
        return 0;
    case WM_MOUSEMOVE:
        // Redraws only when the pointer crosses the edge, not on every move.
        if (data->tracking && data->pushed != pointInside(window, lParam)) {
            data->pushed = !data->pushed;
            redraw(window);
        }
        return 0;
    case WM_LBUTTONUP:
        if (!data->tracking)
            return 0;
        // Cleared before the capture is released, so that the resulting WM_CAPTURECHANGED finds no
        // press to cancel.
        data->tracking = false;
        data->pushed = false;
        if (GetCapture() == window)
            ReleaseCapture();
        redraw(window);
        // Releasing outside the button abandons the press without a click.
        if (pointInside(window, lParam))
            click(window, *data);
        return 0;
    case WM_CAPTURECHANGED:
        // Capture lost in the middle of a press cancels it, and the later button release then does
        // nothing.
        if (data->tracking) {
            data->tracking = false;
            data->pushed = false;
            redraw(window);
        }
        return 0;
    case WM_KEYDOWN:
        // A held key repeats WM_KEYDOWN; the repeats are ignored once the button is pushed.
        if (wParam == VK_SPACE && !data->pushed) {
            data->pushed = true;
            redraw(window);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && data->pushed) {
            data->pushed = false;
            redraw(window);
            click(window, *data);
        }
        return 0;
    // Clicks at once, without showing the button as pushed.
    case BM_CLICK: click(window, *data); return 0;
    case BM_GETCHECK: return data->check;
    case BM_SETCHECK: {
        LONG type = buttonType(window);
        UINT check = static_cast<UINT>(wParam);
        if (!(isCheckBox(type) || isRadio(type)))
            return 0;
        // Only the three-state kinds can hold 2: a BS_AUTOCHECKBOX sent 2 stores 1, and any kind
        // sent 7 stores 1.
        if (check > 2 || (check == 2 && type != check3State && type != autoCheck3State))
            check = BST_CHECKED;
        if (data->check != check) {
            data->check = check;
            redraw(window);
        }
        return 0;
    }
    case BM_GETSTATE:
        // The check value fits in the low two bits, clear of the flags: checked, pushed and
        // focused together give 1 + 4 + 8 = 13.
        return data->check | (data->pushed ? pushedState : 0) | (data->focused ? focusState : 0);
    case BM_SETSTATE:
        // Changes only the pushed look; no click follows, whichever way it goes.
        if (data->pushed != (wParam != 0)) {
            data->pushed = wParam != 0;
            redraw(window);
        }
        return 0;
    case BM_SETSTYLE: {
        LONG style = GetWindowLongW(window, GWL_STYLE);
        // Only the low word, which holds the button styles, is replaced; window styles such as
        // WS_GROUP and WS_VISIBLE in the high word stay.
        SetWindowLongW(window, GWL_STYLE, (style & ~0xFFFF) | static_cast<LONG>(wParam & 0xFFFF));
        if (lParam)
            redraw(window);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        data->focused = message == WM_SETFOCUS;
        redraw(window);
        break;
    case WM_SETTEXT: {
        // The default procedure stores the text, which painting reads back through windowText().
        LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        redraw(window);
        return result;
    }
    // `data` dangles from here on, so this case leads straight to the default procedure, which is
    // not given it.
    case WM_NCDESTROY: dropControlData(window); break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
