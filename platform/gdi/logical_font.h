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
    // GetTextMetricsW's answer for this font on a device of `dpi` dots per inch.
    TEXTMETRICW textMetrics(int dpi) const;
    // The family of the device the face name was mapped to.
    const std::string& family() const { return family_; }

  private:
    LOGFONTW logFont_;
    std::shared_ptr<Font> font_;
    std::string family_;
};

} // namespace ce
