// The font families of the device: the profile's families that have font files here, less
// those a fault suppresses. Makes the fonts that logical fonts are mapped to.
#pragma once

#include "font.h"
#include "font_library_lookup.h"
#include "wingdi.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

struct DeviceProfile;
class Faults;

class FontLibrary {
  public:
    // Takes the families from the process's font cache, and looks those it lacks up with
    // fontconfig; writes a clear message to stderr when the device ends up with no font at
    // all (text calls then fail).
    FontLibrary(const DeviceProfile& profile, const Faults& faults);
    ~FontLibrary();

    using Family = FontFamily;
    const std::vector<Family>& families() const { return families_; }

    // The family a face name maps to: the device's family of that name (letter case
    // ignored), otherwise the first family the device has. Null when it has none.
    const Family* resolve(std::u16string_view faceName) const;

    // What EnumFontFamiliesW reports for a family: a record of a 12-pixel-em font (scaled
    // with the dpi) and its metrics. Nothing when the font cannot be made.
    struct Description {
        LOGFONTW logFont;
        TEXTMETRICW metrics;
    };
    std::optional<Description> describe(const Family& family, int dpi);

    // The font for a logical font at `dpi`; fonts of equal size and face are shared.
    // Null when the device has no fonts or the font file cannot be read.
    std::shared_ptr<Font> font(const LOGFONTW& logFont, int dpi, std::string* family = nullptr);

    // fontconfig's configuration, shared by every font library that needed it and is alive.
    // When the last one goes, the configuration is destroyed and fontconfig frees everything
    // it holds (FcFini).
    static std::shared_ptr<_FcConfig> sharedFontconfig();

  private:
    std::shared_ptr<_FcConfig> fontconfig_;
    std::shared_ptr<FT_LibraryRec_> library_;
    std::vector<Family> families_;
    std::map<FontRequest, std::weak_ptr<Font>> cache_;
};

// Whether a logical font asks for the bold face.
bool wantsBold(const LOGFONTW& logFont);

} // namespace ce
