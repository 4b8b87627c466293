/*
 * Turns text into key presses for scripts in two ways. A written key name is split at its plus
 * signs into modifiers and a final key, while a single character is matched to the key and shift
 * state that type it. Both answer a ScriptKey with a virtual-key code, or nullopt when nothing
 * fits. One table of names serves both the lookup and the list for error messages, so a name added
 * there is accepted and listed together.
 */
#include "key_names.h"

#include "windows.h"

#include <array>
#include <cctype>

namespace ce::emu {

namespace {

struct NamedKey {
    const char* name;
    uint8_t vk;
};

// Names must be in lower case, since parseKeyName compares them with lowered text. The size must
// equal the number of entries: a larger one would leave null names for the loops to read.
constexpr std::array<NamedKey, 22> kNamedKeys = {{
    {"enter", VK_RETURN},   {"return", VK_RETURN}, {"delete", VK_DELETE}, {"del", VK_DELETE},
    {"backspace", VK_BACK}, {"back", VK_BACK},     {"tab", VK_TAB},       {"escape", VK_ESCAPE},
    {"esc", VK_ESCAPE},     {"space", VK_SPACE},   {"left", VK_LEFT},     {"right", VK_RIGHT},
    {"up", VK_UP},          {"down", VK_DOWN},     {"home", VK_HOME},     {"end", VK_END},
    {"pageup", VK_PRIOR},   {"pagedown", VK_NEXT}, {"insert", VK_INSERT}, {"f1", VK_F1},
    {"shift", VK_SHIFT},    {"ctrl", VK_CONTROL},
}};

std::string lowered(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

} // namespace

std::optional<ScriptKey> parseKeyName(std::string_view name)
{
    ScriptKey key;
    key.name = std::string(name);
    std::string rest = lowered(name);
    // Takes one modifier off the front per turn, so "ctrl+shift+left" ends as "left" with two
    // flags set. A plus that ends the text is no separator: "ctrl+" stays whole and matches no key
    // below.
    for (;;) {
        auto plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size())
            break;
        std::string modifier = rest.substr(0, plus);
        if (modifier == "ctrl" || modifier == "control")
            key.ctrl = true;
        else if (modifier == "shift")
            key.shift = true;
        else if (modifier == "alt")
            key.alt = true;
        else
            return std::nullopt;
        rest.erase(0, plus + 1);
    }
    // The virtual-key code of a letter or digit is its upper-case ASCII value, so "a" and "A" both
    // give 0x41 and neither sets shift.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        key.vk = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(rest[0])));
        return key;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (rest == named.name) {
            key.vk = named.vk;
            return key;
        }
    }
    return std::nullopt;
}

std::optional<ScriptKey> keyForCharacter(char16_t c)
{
    ScriptKey key;
    key.name = c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
    if (c >= u'a' && c <= u'z') {
        key.vk = static_cast<uint8_t>('A' + (c - u'a'));
    } else if (c >= u'A' && c <= u'Z') {
        key.vk = static_cast<uint8_t>(c);
        key.shift = true;
    } else if (c >= u'0' && c <= u'9') {
        key.vk = static_cast<uint8_t>(c);
    } else if (c == u' ') {
        key.vk = VK_SPACE;
    } else if (c == u'\n') {
        key.vk = VK_RETURN;
    } else if (c == u'\t') {
        key.vk = VK_TAB;
    } else {
        // The punctuation keys of the device keyboard (US layout).
        struct Punctuation {
            char16_t plain;
            char16_t shifted;
            uint8_t vk;
        };
        static const Punctuation table[] = {
            {u';', u':', 0xBA},  {u'=', u'+', 0xBB}, {u',', u'<', 0xBC},  {u'-', u'_', 0xBD},
            {u'.', u'>', 0xBE},  {u'/', u'?', 0xBF}, {u'`', u'~', 0xC0},  {u'[', u'{', 0xDB},
            {u'\\', u'|', 0xDC}, {u']', u'}', 0xDD}, {u'\'', u'"', 0xDE},
        };
        // The index is the digit whose key types the character with shift: '!' at 1 gives the key
        // '1', ')' at 0 gives '0'.
        static const char16_t shiftedDigits[] = u")!@#$%^&*(";
        for (int digit = 0; digit < 10; ++digit) {
            if (c == shiftedDigits[digit]) {
                key.vk = static_cast<uint8_t>('0' + digit);
                key.shift = true;
                return key;
            }
        }
        for (const Punctuation& p : table) {
            if (c == p.plain || c == p.shifted) {
                key.vk = p.vk;
                key.shift = c == p.shifted;
                return key;
            }
        }
        return std::nullopt;
    }
    return key;
}

std::string knownKeyNames()
{
    std::string names = "a-z, 0-9";
    for (const NamedKey& named : kNamedKeys) {
        names += ", ";
        names += named.name;
    }
    return names + " (with ctrl+, shift+, alt+)";
}

} // namespace ce::emu
