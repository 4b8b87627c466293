/*
 * Translates SDL key codes into device keys, first through a table of named keys and then, for
 * printing keys, by the character itself. Both ways end in the lookups by key name and character.
 */
#include "desktop/desktop_keys.h"

#include "key_names.h"

#include <array>
#include <string>

namespace ce::emu {

namespace {

struct DesktopKeyName {
    SDL_Keycode key;
    const char* name; // as parseKeyName knows it
};

// The count must match the entries: a surplus element would have key 0, which is SDLK_UNKNOWN, and
// a null name.
constexpr std::array<DesktopKeyName, 20> kNamedKeys = {{
    {SDLK_RETURN, "enter"},  {SDLK_KP_ENTER, "enter"},    {SDLK_BACKSPACE, "backspace"},
    {SDLK_DELETE, "delete"}, {SDLK_TAB, "tab"},           {SDLK_ESCAPE, "escape"},
    {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},       {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},     {SDLK_HOME, "home"},         {SDLK_END, "end"},
    {SDLK_PAGEUP, "pageup"}, {SDLK_PAGEDOWN, "pagedown"}, {SDLK_INSERT, "insert"},
    {SDLK_F1, "f1"},         {SDLK_LSHIFT, "shift"},      {SDLK_RSHIFT, "shift"},
    {SDLK_LCTRL, "ctrl"},    {SDLK_RCTRL, "ctrl"},
}};

} // namespace

bool typesText(SDL_Keycode key)
{
    // Space (0x20) to tilde (0x7E). Delete is 0x7F and falls outside.
    return key >= 0x20 && key < 0x7F;
}

std::optional<ScriptKey> deviceKeyFor(SDL_Keycode key)
{
    for (const DesktopKeyName& named : kNamedKeys) {
        if (named.key == key)
            return parseKeyName(named.name);
    }
    if (!typesText(key))
        return std::nullopt;
    // SDL names the printable keys by their unshifted character.
    std::optional<ScriptKey> result = keyForCharacter(static_cast<char16_t>(key));
    // Shift arrives as a key of its own, so only the key is kept, even for a character that needs
    // Shift.
    if (result)
        result->shift = false;
    return result;
}

} // namespace ce::emu
