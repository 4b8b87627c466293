/*
 * Maps a registry value type to printable text, using the number as an index into a table of names
 * and falling back to hex beyond its end.
 */
#include "registry_value.h"

#include <cstdio>

namespace ce {

std::string registryTypeName(DWORD type)
{
    static const char* const names[] = {"REG_NONE",
                                        "REG_SZ",
                                        "REG_EXPAND_SZ",
                                        "REG_BINARY",
                                        "REG_DWORD",
                                        "REG_DWORD_BIG_ENDIAN",
                                        "REG_LINK",
                                        "REG_MULTI_SZ",
                                        "REG_RESOURCE_LIST",
                                        "REG_FULL_RESOURCE_DESCRIPTOR",
                                        "REG_RESOURCE_REQUIREMENTS_LIST",
                                        "REG_QWORD"};
    // The order of the table is the numbering: 1 gives REG_SZ and 11 gives REG_QWORD, while 12 is
    // past the end and becomes "REG_0xc". The longest result, eight hex digits, fits the buffer.
    if (type < sizeof(names) / sizeof(names[0]))
        return names[type];
    char buffer[24];
    std::snprintf(buffer, sizeof(buffer), "REG_0x%x", static_cast<unsigned>(type));
    return buffer;
}

} // namespace ce
