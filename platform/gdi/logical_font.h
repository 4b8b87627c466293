// An HFONT: the LOGFONTW it was made from and the font it was mapped to.
#pragma once

#include "font.h"
#include "gdi_object.h"
#include "wingdi.h"

#include <memory>
#include <string>

namespace ce {

class LogicalFont : public GdiObject {
  public:
    LogicalFont(const LOGFONTW& logFont, std::shared_ptr<Font> font, std::string family)
        : logFont_(logFont), font_(std::move(font)), family_(std::move(family))
    {
    }
    GdiObjectKind kind() const override { return GdiObjectKind::Font; }

    const LOGFONTW& logFont() const { return logFont_; }
    const Font& font() const { return *font_; }
    // The font as a context of `scale` draws it: on a legacy program's window the record's
    // sizes are in its units, so the font drawn there is `scale` times as high.
    const Font& fontAt(int scale) const { return scale > 1 && scaled_ ? *scaled_ : *font_; }
    void setScaledFont(std::shared_ptr<Font> scaled) { scaled_ = std::move(scaled); }
    // The font a legacy program's contexts of `scale` measure and its bitmaps get: the same
    // but where the size depends on the screen (a height of 0, the stock font), whose size is
    // that of the 96-dpi screen it sees.
    const Font& measuredAt(int scale) const
    {
        if (scale > 1)
            return legacy_ ? *legacy_ : *font_;
        return legacyUnits_ && scaled_ ? *scaled_ : *font_;
    }
    // Made by a legacy program: on a context of the screen's units it is the font drawn on
    // the program's windows.
    void setMadeInLegacyUnits(bool legacyUnits) { legacyUnits_ = legacyUnits; }
    void setLegacyFont(std::shared_ptr<Font> font) { legacy_ = std::move(font); }
    // GetTextMetricsW's answer for this font on a context of `scale` on a device of `dpi`
    // dots per inch.
    TEXTMETRICW textMetrics(int dpi, int scale = 1) const;
    // The family of the device the face name was mapped to.
    const std::string& family() const { return family_; }

  private:
    LOGFONTW logFont_;
    std::shared_ptr<Font> font_;
    std::shared_ptr<Font> scaled_;
    std::shared_ptr<Font> legacy_;
    bool legacyUnits_ = false;
    std::string family_;
};

} // namespace ce
