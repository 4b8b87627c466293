// Builds resource fixtures (menu and dialog templates) as little-endian words.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tandemo::test {

class ResourceBytes {
  public:
    ResourceBytes& word(uint16_t value)
    {
        data.push_back(static_cast<uint8_t>(value & 0xFF));
        data.push_back(static_cast<uint8_t>(value >> 8));
        return *this;
    }
    ResourceBytes& dword(uint32_t value) { return word(value & 0xFFFF).word(value >> 16); }
    // UTF-16 text with its terminating zero.
    ResourceBytes& text(std::u16string_view s)
    {
        for (char16_t c : s)
            word(c);
        return word(0);
    }
    // Pads to the next DWORD boundary, as dialog items are aligned.
    ResourceBytes& align()
    {
        while (data.size() % 4)
            data.push_back(0);
        return *this;
    }
    std::vector<uint8_t> data;
};

} // namespace tandemo::test
