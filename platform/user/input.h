// Stylus and keyboard input of the device. The emulator (scripts, the desktop window), the
// shell's SIP and keybd_event feed it; it posts the messages to the right thread.
#pragma once

#include "windows.h"

#include <array>

namespace ce {

class Window;
class WindowManager;

class Input {
  public:
    explicit Input(WindowManager& windows);

    // Stylus at a screen point. The target is the capture window, else the deepest visible,
    // enabled window under the point; a press first activates its top-level window
    // (WA_CLICKACTIVE) unless that has WS_EX_NOACTIVATE.
    void stylusDown(POINT screenPoint);
    void stylusMove(POINT screenPoint);
    void stylusUp(POINT screenPoint);
    POINT stylusPosition() const { return stylus_; }
    bool stylusPressed() const { return pressed_; }

    // SetCursor: the device draws no pointer, so the cursor is only remembered. Returns the
    // previous one.
    HCURSOR setCursor(HCURSOR cursor)
    {
        HCURSOR previous = cursor_;
        cursor_ = cursor;
        return previous;
    }
    HCURSOR cursor() const { return cursor_; }

    // A device key: WM_KEYDOWN / WM_KEYUP to the focus window of the foreground thread
    // (the foreground window when that thread has no focus).
    void keyDown(BYTE virtualKey);
    void keyUp(BYTE virtualKey);
    void keyEvent(BYTE virtualKey, BYTE scanCode, DWORD flags);
    // A character the SIP types directly: WM_CHAR to the same window.
    void character(char16_t ch);

    // GetAsyncKeyState: the keyboard now; high bit while down, low bit toggled each press.
    SHORT keyState(int virtualKey) const;
    // GetKeyState inside a window procedure: the state as of the key messages retrieved so
    // far, as on Win32, so that keys queued together (Ctrl, A, A up, Ctrl up) are seen with
    // the modifiers that were down when each was pressed.
    SHORT handledKeyState(int virtualKey) const;
    // A message was taken from a queue: key messages move the handled state on.
    void keyRetrieved(const MSG& msg);

    // TranslateMessage: WM_CHAR for a WM_KEYDOWN that makes a character.
    bool translate(const MSG& msg);
    // The character a key makes with the handled Shift and Ctrl state, 0 for none.
    char16_t characterFor(UINT virtualKey) const;

    // The deepest visible, enabled window at a screen point, searched from the front.
    Window* windowAt(POINT screenPoint) const;
    // Where key messages go: the window holding the keyboard, else the focus window of the
    // foreground thread, else the foreground window.
    Window* keyboardTarget() const;
    // A popup menu takes the keyboard while it is open, as menus do on Win32; null gives it
    // back.
    void grabKeyboard(HWND window) { keyboardGrab_ = window; }

  private:
    void postStylus(UINT message, POINT screenPoint, WPARAM keys);
    Window* childAt(Window& window, POINT screenPoint) const;

    WindowManager& windows_;
    POINT stylus_{0, 0};
    bool pressed_ = false;
    HWND keyboardGrab_ = nullptr;
    HCURSOR cursor_ = nullptr;
    std::array<BYTE, 256> keys_{};
    std::array<BYTE, 256> handledKeys_{};
};

} // namespace ce
