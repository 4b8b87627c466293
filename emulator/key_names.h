// The device keys a script can name ("enter", "ctrl+c", "delete", ...) and the keys that
// type a character.
#pragma once

#include "script.h"

#include <optional>
#include <string>
#include <string_view>

namespace ce::emu {

// "ctrl+shift+left" and the like; nullopt for an unknown name.
std::optional<ScriptKey> parseKeyName(std::string_view name);
// The key (with shift) that types `c`; nullopt when the device keyboard has no such key.
std::optional<ScriptKey> keyForCharacter(char16_t c);
// The names `parseKeyName` knows besides letters and digits, for error messages.
std::string knownKeyNames();

} // namespace ce::emu
