/*
 * Turns SDL events into device input and runs the device until idle after each one it takes, so
 * that an event's effects are complete before the next. The left mouse button acts as the stylus.
 * Keys go one of two ways: a printing key without Ctrl waits for SDL's text event, while other
 * known keys are passed on as presses and releases.
 */
#include "desktop/desktop_input.h"

#include "desktop/desktop_keys.h"
#include "key_names.h"

#include "device/device.h"
#include "base/text.h"
#include "gdi/bitmap.h"
#include "gdi/gdi.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <algorithm>
#include <string>

namespace ce::emu {

// Each block of scale_ by scale_ window pixels is one device pixel: at scale 2, x = 301 gives 150.
// The clamp matters when a drag leaves the window: on a screen 240 wide, x = 500 gives 239 and not
// 250.
POINT DesktopInput::devicePoint(int x, int y) const
{
    const Bitmap& screen = device_.gdi().screen();
    return POINT{std::clamp(x / scale_, 0, screen.width() - 1),
                 std::clamp(y / scale_, 0, screen.height() - 1)};
}

bool DesktopInput::handle(const SDL_Event& event)
{
    Input& input = device_.windows().input();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            return false;
        stylusDown_ = true;
        input.stylusDown(devicePoint(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        // A stylus has no hover, so motion counts only between a left press and its release.
        if (!stylusDown_)
            return false;
        input.stylusMove(devicePoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !stylusDown_)
            return false;
        stylusDown_ = false;
        input.stylusUp(devicePoint(event.button.x, event.button.y));
        break;
    case SDL_KEYDOWN: key(event.key, true); break;
    case SDL_KEYUP: key(event.key, false); break;
    case SDL_TEXTINPUT: text(event.text.text); break;
    default: return false;
    }
    device_.runUntilIdle();
    return true;
}

void DesktopInput::key(const SDL_KeyboardEvent& event, bool down)
{
    std::optional<ScriptKey> key = deviceKeyFor(event.keysym.sym);
    if (!key)
        return;
    Input& input = device_.windows().input();
    if (!down) {
        // A key whose press was left to text input is not in the set, so no stray release is sent.
        // Asking the set and not the modifiers also releases the C of ctrl+c when Ctrl is let go
        // first.
        if (keysDown_.erase(key->vk) != 0)
            input.keyUp(key->vk);
        return;
    }
    // A key that types comes as text input, unless Ctrl makes it a command (ctrl+c).
    if (typesText(event.keysym.sym) && (event.keysym.mod & KMOD_CTRL) == 0)
        return;
    // Desktop key repeat sends further presses, but the set holds the key once and one release
    // ends them.
    keysDown_.insert(key->vk);
    input.keyDown(key->vk);
}

void DesktopInput::text(const char* utf8)
{
    for (char16_t c : utf8ToUtf16(utf8))
        typeCharacter(c);
}

// As a script's `type` does: the key that makes the character, with Shift as needed, else
// the character as the SIP types it. A Shift the user holds already counts.
void DesktopInput::typeCharacter(char16_t c)
{
    Input& input = device_.windows().input();
    std::optional<ScriptKey> key = keyForCharacter(c);
    bool shiftHeld = (input.keyState(VK_SHIFT) & 0x8000) != 0;
    // With Shift held and Caps Lock on, the text can be a lower-case letter, which its key would
    // turn into a capital.
    if (!key || (shiftHeld && !key->shift)) {
        input.character(c);
        device_.runUntilIdle();
        return;
    }
    bool pressShift = key->shift && !shiftHeld;
    if (pressShift)
        input.keyDown(VK_SHIFT);
    input.keyDown(key->vk);
    // Runs while the key and Shift are still down, so a program that reads the key state finds
    // them held.
    device_.runUntilIdle();
    input.keyUp(key->vk);
    if (pressShift)
        input.keyUp(VK_SHIFT);
    device_.runUntilIdle();
}

} // namespace ce::emu
