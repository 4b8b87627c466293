// The binary dialog template (DLGTEMPLATE and DLGTEMPLATEEX with their item records) as
// CreateDialogIndirectParamW and the property sheet pages receive it.
#pragma once

#include "resources/resource_reader.h"
#include "winuser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ce {

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal title;
    std::vector<uint8_t> creationData; // without its size word

    // The class to create: ordinals 0x80..0x85 are the predefined controls; known names
    // are given in their registered spelling.
    std::u16string className() const;
    // The window name to pass to CreateWindowExW: the text, or for an ordinal (a resource
    // id) the two units 0xFFFF, id, as Win32 passes it.
    std::u16string windowName() const;
};

struct DialogTemplate {
    bool extended = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::u16string title;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::u16string typeface;
    std::vector<DialogItemTemplate> items;

    // Parses at most `maxSize` bytes; nullopt with a readable `error` when damaged.
    static std::optional<DialogTemplate> parse(const void* data, size_t maxSize,
                                               std::string& error);
    // A template passed by bare pointer: bounded by the resource it lies in (a damaged
    // resource file must not make the reader run past it), else by a size none of ours
    // comes near.
    static std::optional<DialogTemplate> parse(const void* data, std::string& error);
};

// Dialog units to pixels with the base units of a dialog's font, rounded as Win32's MulDiv.
struct DialogUnits {
    int baseX = 0; // average character width in pixels
    int baseY = 0; // character height in pixels

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    RECT toPixels(const RECT& units) const;
};

// Win32's average character width: the extent of "A".."Z" "a".."z" over 52, rounded.
int averageCharWidth(int extentOfAlphabet);

} // namespace ce
