// The fonts a help page is drawn with: CSS font families mapped onto the device's own
// families, and the GDI fonts made for them, kept until the viewer closes.
#pragma once

#include "windows.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace ce::apps::help {

struct FontStyle {
    int pixels = 11; // character height (em) in screen pixels
    bool bold = false;
    bool italic = false;
};

// The device family for a CSS family list ("Verdana, sans-serif"): a family the device has,
// when the list names one; anything else (serif, sans-serif, monospace, a family the device
// lacks) is Tahoma when the device has it, else DejaVu Sans.
std::u16string deviceFaceFor(std::string_view cssFamilies, bool hasTahoma, bool hasDejaVuSans);

class HelpFonts {
  public:
    HelpFonts() = default;
    HelpFonts(const HelpFonts&) = delete;
    HelpFonts& operator=(const HelpFonts&) = delete;

    // Finds out which families the device has.
    void discover(HDC dc);
    std::u16string faceFor(std::string_view cssFamilies) const;

    // The font of that face and style, made on first use; null when it cannot be made.
    HFONT font(const std::u16string& face, const FontStyle& style);

    // Deletes every font made. Called when the window goes, not from the destructor: a
    // process that is killed never gets that far, and its handles went with it.
    void release();

  private:
    bool hasTahoma_ = true;
    bool hasDejaVuSans_ = true;
    using Key = std::tuple<std::u16string, int, bool, bool>;
    std::map<Key, HFONT> fonts_;
};

} // namespace ce::apps::help
