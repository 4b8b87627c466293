// The device key for a key of the desktop keyboard, named as scripts name keys.
#pragma once

#include "script.h"

#include <SDL_keycode.h>

#include <optional>

namespace ce::emu {

// Letters, digits, punctuation, enter, backspace, delete, tab, escape, space, arrows,
// home/end, page up/down, insert, F1, Shift and Ctrl; nullopt for the others.
std::optional<ScriptKey> deviceKeyFor(SDL_Keycode key);
// True for the keys that type a character: their text arrives as text input.
bool typesText(SDL_Keycode key);

} // namespace ce::emu
