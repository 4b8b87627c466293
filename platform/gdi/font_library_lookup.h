// Where a font family's faces live on this machine: fixed paths for the families the device
// ships with, fontconfig for the rest.
#pragma once

#include <string>

struct _FcConfig; // fontconfig's FcConfig

namespace ce {

// One face of a family: its file and its index within the file.
struct FontFace {
    std::string file;
    int index = 0;
    bool operator==(const FontFace&) const = default;
};

struct FontFamily {
    std::string name;
    FontFace regular; // no file when the family is not here
    FontFace bold;    // the regular face when the family has no bold one
};

// Finds the faces of `name`; `config` may be null, which leaves only the fixed paths.
FontFamily lookUpFontFamily(_FcConfig* config, const std::string& name);

} // namespace ce
