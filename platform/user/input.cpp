/*
 * Turns stylus and key events into posted window messages and keeps the key state that goes with
 * them. Stylus events go to the capturing window or to the one found under the point, key events
 * to the keyboard target. There are two key tables: keys_ changes as the event arrives,
 * handledKeys_ when keyRetrieved sees the message taken from the queue. Characters are derived
 * from the second, so keyRetrieved must see a key message before translate does; Shift then counts
 * as it stood at that message, however far the input has run ahead.
 */
#include "input.h"

#include "activation.h"
#include "message_router.h"
#include "window.h"
#include "window_manager.h"
#include "window_stack.h"

#include "base/device_profile.h"

#include <algorithm>

namespace ce {

namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

bool contains(const RECT& r, POINT p)
{
    // The right and bottom edges are outside, so windows that touch never both claim a point: a
    // window from 0 to 240 contains 239 but not 240.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

Input::Input(WindowManager& windows) : windows_(windows) {}

Window* Input::childAt(Window& window, POINT p) const
{
    for (Window* child : window.children()) {
        if (child->visibleFlag() && contains(child->screenRect(), p)) {
            // Null makes the caller settle for the parent, so a disabled child passes the point to
            // the window that contains it. Siblings later in the list are not tried.
            if (!child->enabled())
                return nullptr;
            Window* deeper = childAt(*child, p);
            return deeper ? deeper : child;
        }
    }
    return nullptr;
}

Window* Input::windowAt(POINT p) const
{
    for (Window* top : windows_.stack().frontToBack()) {
        if (!top->visibleFlag() || !contains(top->screenRect(), p))
            continue;
        // A disabled top-level window swallows the point instead of letting it through to a window
        // behind. This keeps taps on the disabled owner of a modal dialog from having any effect.
        if (!top->enabled())
            return nullptr;
        Window* child = childAt(*top, p);
        return child ? child : top;
    }
    return nullptr;
}

void Input::postStylus(UINT message, POINT p, WPARAM keys)
{
    // The touch screen reports no point beyond its edges.
    const DeviceProfile& profile = windows_.profile();
    p.x = std::clamp<LONG>(p.x, 0, profile.screenWidth - 1);
    p.y = std::clamp<LONG>(p.y, 0, profile.screenHeight - 1);
    // The position is kept even if no window takes the event, because key messages carry it as
    // their point.
    stylus_ = p;
    Window* target = windows_.activation().capture();
    bool captured = target != nullptr;
    if (target == nullptr)
        target = windowAt(p);
    if (target == nullptr)
        return;
    // A press activates; with the capture set, the capturing window takes it as it is.
    if (message == WM_LBUTTONDOWN && !captured) {
        // Activation can run window code that destroys the target, so its handle is kept and
        // looked up again; the old pointer could dangle. If the window is gone, the press is
        // dropped.
        HWND handle = target->handle();
        Window& root = target->root();
        if (!(root.exStyle() & WS_EX_NOACTIVATE))
            windows_.activation().activate(&root, WA_CLICKACTIVE);
        target = windows_.find(handle);
        if (target == nullptr)
            return;
    }
    POINT origin = target->clientOriginOnScreen();
    // With the capture set, the point may lie left of or above the client area. An x of 50 with an
    // origin of 60 gives -10, stored as 0xFFF6, which the receiver must read as a signed 16-bit
    // value.
    LPARAM lParam =
        MAKELPARAM(static_cast<WORD>(p.x - origin.x), static_cast<WORD>(p.y - origin.y));
    windows_.router().postInput(*target, message, keys, lParam, p);
}

void Input::stylusDown(POINT p)
{
    // The button state is recorded before the message is posted, so it holds even when no window
    // receives the press, and later moves carry MK_LBUTTON.
    pressed_ = true;
    keys_[VK_LBUTTON] = kDown;
    postStylus(WM_LBUTTONDOWN, p, MK_LBUTTON);
}

void Input::stylusMove(POINT p)
{
    postStylus(WM_MOUSEMOVE, p, pressed_ ? MK_LBUTTON : 0);
}

void Input::stylusUp(POINT p)
{
    pressed_ = false;
    keys_[VK_LBUTTON] = 0;
    postStylus(WM_LBUTTONUP, p, 0);
}

Window* Input::keyboardTarget() const
{
    if (keyboardGrab_ != nullptr) {
        // The grab is held as a handle, so one whose window no longer exists is simply passed over
        // in favour of the focus, then the foreground window. The result can still be null.
        if (Window* grab = windows_.find(keyboardGrab_))
            return grab;
    }
    Activation& activation = windows_.activation();
    if (Window* focus = activation.focus())
        return focus;
    return activation.foreground();
}

namespace {

// A key going down toggles it (when it was up); going up clears the down bit.
void applyKey(BYTE& state, bool up)
{
    if (up) {
        state &= ~kDown;
    } else {
        // Auto-repeat must not toggle again, hence the test. From 0x00, a press gives 0x81,
        // repeats leave it, the release gives 0x01, and the next press gives 0x80.
        if (!(state & kDown))
            state ^= kToggled;
        state |= kDown;
    }
}

SHORT stateOf(const std::array<BYTE, 256>& keys, int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    BYTE state = keys[static_cast<size_t>(vk)];
    // Left and right variants count as the generic key too.
    if (vk == VK_SHIFT || vk == VK_CONTROL) {
        BYTE left = keys[vk == VK_SHIFT ? VK_LSHIFT : VK_LCONTROL];
        BYTE right = keys[vk == VK_SHIFT ? VK_RSHIFT : VK_RCONTROL];
        // Only the down bit is merged from the two sides; the toggle bit remains that of the
        // generic key itself.
        state |= (left | right) & kDown;
    }
    // The result has the layout of GetKeyState: the top bit means down, which makes the value
    // negative, and bit 0 means toggled. Codes outside 0 to 255 give 0.
    SHORT result = (state & kDown) ? static_cast<SHORT>(0x8000) : 0;
    if (state & kToggled)
        result |= 1;
    return result;
}

} // namespace

void Input::keyEvent(BYTE vk, BYTE scan, DWORD flags)
{
    bool up = (flags & KEYEVENTF_KEYUP) != 0;
    // This must be read before applyKey changes the state, or every press would look like a
    // repeat.
    bool wasDown = (keys_[vk] & kDown) != 0;
    applyKey(keys_[vk], up);
    Window* target = keyboardTarget();
    if (target == nullptr) {
        // No message carries this key: the handled state follows at once.
        applyKey(handledKeys_[vk], up);
        return;
    }
    // The low word is the repeat count and bits 16 to 23 the scan code. With scan code 0x1E, a
    // first press gives 0x001E0001, a repeat 0x401E0001 and a release 0xC01E0001.
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan) << 16);
    if (up)
        lParam |= static_cast<LPARAM>(0xC0000000u);
    else if (wasDown)
        lParam |= static_cast<LPARAM>(0x40000000);
    windows_.router().postInput(*target, up ? WM_KEYUP : WM_KEYDOWN, vk, lParam, stylus_);
}

void Input::keyDown(BYTE vk)
{
    keyEvent(vk, 0, 0);
}

void Input::keyUp(BYTE vk)
{
    keyEvent(vk, 0, KEYEVENTF_KEYUP);
}

void Input::character(char16_t ch)
{
    // The character is posted directly, without key messages, so neither key table changes. It is
    // dropped if there is no target.
    if (Window* target = keyboardTarget())
        windows_.router().postInput(*target, WM_CHAR, ch, 1, stylus_);
}

SHORT Input::keyState(int vk) const
{
    return stateOf(keys_, vk);
}

SHORT Input::handledKeyState(int vk) const
{
    return stateOf(handledKeys_, vk);
}

void Input::keyRetrieved(const MSG& msg)
{
    // The bound on wParam protects the 256-entry table, since a posted key message can carry any
    // value.
    if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam < 256)
        applyKey(handledKeys_[msg.wParam], msg.message == WM_KEYUP);
}

// Returns 0 for a key that makes no character. Ctrl with a letter gives a control code, such as 1
// for Ctrl+A and 26 for Ctrl+Z; Ctrl with another key gives none.
char16_t Input::characterFor(UINT vk) const
{
    bool shift = (handledKeyState(VK_SHIFT) & 0x8000) != 0;
    bool ctrl = (handledKeyState(VK_CONTROL) & 0x8000) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl)
            return static_cast<char16_t>(vk - 'A' + 1);
        return static_cast<char16_t>(shift ? vk : vk - 'A' + 'a');
    }
    if (ctrl)
        return 0;
    if (vk >= '0' && vk <= '9') {
        static const char16_t shifted[] = u")!@#$%^&*(";
        // The string is indexed by digit, starting with the shifted 0: Shift+3 picks entry 3, '#'.
        return shift ? shifted[vk - '0'] : static_cast<char16_t>(vk);
    }
    struct Punctuation {
        UINT vk;
        char16_t plain;
        char16_t shifted;
    };
    static const Punctuation table[] = {
        {VK_SPACE, u' ', u' '},      {VK_RETURN, u'\r', u'\r'},  {VK_BACK, 8, 8},
        {VK_TAB, u'\t', u'\t'},      {VK_ESCAPE, 0x1B, 0x1B},    {VK_OEM_1, u';', u':'},
        {VK_OEM_PLUS, u'=', u'+'},   {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
        {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},     {VK_OEM_3, u'`', u'~'},
        {VK_OEM_4, u'[', u'{'},      {VK_OEM_5, u'\\', u'|'},    {VK_OEM_6, u']', u'}'},
        {VK_OEM_7, u'\'', u'"'},     {VK_MULTIPLY, u'*', u'*'},  {VK_ADD, u'+', u'+'},
        {VK_SUBTRACT, u'-', u'-'},   {VK_DECIMAL, u'.', u'.'},   {VK_DIVIDE, u'/', u'/'},
    };
    for (const Punctuation& p : table) {
        if (p.vk == vk)
            return shift ? p.shifted : p.plain;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
    return 0;
}

bool Input::translate(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    char16_t ch = characterFor(static_cast<UINT>(msg.wParam));
    if (ch == 0)
        return false;
    // The window may have been destroyed since the key message was queued; no character is posted
    // then.
    Window* window = windows_.find(msg.hwnd);
    if (window == nullptr)
        return false;
    // The copy keeps the window, lParam and point of the key message, which itself stays unchanged
    // for the caller to dispatch. The character goes to the thread of the window.
    MSG charMsg = msg;
    charMsg.message = WM_CHAR;
    charMsg.wParam = ch;
    windows_.router().postTranslated(window->threadId(), charMsg);
    return true;
}

} // namespace ce
