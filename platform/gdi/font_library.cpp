/*
 * Turns a device's list of family names into font files once, at construction, and then hands out
 * fonts for logical fonts on request. The constructor asks the process's font cache first and
 * falls back to a fontconfig lookup for a name it lacks. A request then goes through name
 * resolution, the choice of the regular or bold face, and a map of weak references, so equal
 * requests share one font while somebody holds it. Enumeration takes the same path, so its figures
 * come from the font that would be drawn with.
 */
#include "font_library.h"

#include "font_library_cache.h"
#include "logical_font.h"

#include "base/device_profile.h"
#include "base/faults.h"
#include "base/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <iostream>

namespace ce {

std::shared_ptr<FcConfig> FontLibrary::sharedFontconfig()
{
    // Devices live on one host thread, one after another or side by side; the weak share
    // lets the last of them take fontconfig's memory with it.
    static std::weak_ptr<FcConfig> shared;
    // A null result from fontconfig is not kept, so the next call tries to load again.
    if (std::shared_ptr<FcConfig> config = shared.lock())
        return config;
    FcConfig* loaded = FcInitLoadConfigAndFonts();
    if (!loaded)
        return nullptr;
    // FcFini must come after the configuration is destroyed, and it runs only when the last owner
    // lets go, because it tears down fontconfig's state for the whole process.
    std::shared_ptr<FcConfig> config(loaded, [](FcConfig* ending) {
        FcConfigDestroy(ending);
        FcFini();
    });
    shared = config;
    return config;
}

bool wantsBold(const LOGFONTW& logFont)
{
    // Weights collapse to two faces: 600 and above gives bold, 500 gives regular.
    return logFont.lfWeight >= FW_SEMIBOLD;
}

FontLibrary::FontLibrary(const DeviceProfile& profile, const Faults& faults)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::cerr << "tandemo: cannot start FreeType; the device has no fonts\n";
        return;
    }
    // Ownership is shared so that FreeType can outlive this object for as long as a font made from
    // it keeps its share.
    library_ = std::shared_ptr<FT_LibraryRec_>(library, [](FT_Library l) { FT_Done_FreeType(l); });
    const FontCache* cache = FontCache::forProcess();
    for (const std::string& name : profile.fontFamilies) {
        if (faults.fontSuppressed(name))
            continue;
        const Family* cached = cache ? cache->find(name) : nullptr;
        // fontconfig is started only at the first name the cache lacks; with a complete cache it
        // never loads. A null configuration is still passed on, since the lookup also knows some
        // fixed paths.
        if (!cached && !fontconfig_)
            fontconfig_ = sharedFontconfig();
        Family family = cached ? *cached : lookUpFontFamily(fontconfig_.get(), name);
        if (family.regular.file.empty()) {
            std::cerr << "tandemo: no font file for the family \"" << name
                      << "\"; the device goes without it\n";
            continue;
        }
        // The profile's order is kept because the first family is the substitute for unknown face
        // names.
        families_.push_back(std::move(family));
    }
    if (families_.empty() && !profile.fontFamilies.empty())
        std::cerr << "tandemo: none of the device's font families has a font file here "
                     "(Tahoma comes from fonts-wine, DejaVu Sans from fonts-dejavu-core); "
                     "text cannot be drawn\n";
}

FontLibrary::~FontLibrary() = default;

const FontLibrary::Family* FontLibrary::resolve(std::u16string_view faceName) const
{
    for (const Family& family : families_) {
        // The stored names are UTF-8 and the requested one is UTF-16, so they are compared as
        // UTF-16.
        if (equalsIgnoreCase(utf8ToUtf16(family.name), faceName))
            return &family;
    }
    return families_.empty() ? nullptr : &families_.front();
}

std::shared_ptr<Font> FontLibrary::font(const LOGFONTW& logFont, int dpi, std::string* familyName)
{
    const Family* family = resolve(view(logFont.lfFaceName, static_cast<size_t>(LF_FACESIZE)));
    if (!family || !library_)
        return nullptr;
    // Set as soon as a family is resolved, so the caller gets the name even when making the font
    // fails below.
    if (familyName)
        *familyName = family->name;
    FontRequest request;
    const FontFace& face = wantsBold(logFont) ? family->bold : family->regular;
    request.file = face.file;
    request.faceIndex = face.index;
    // 0 asks for the default size: a 12-pixel em at 96 dots per inch.
    request.defaultEm = std::max(1, (12 * dpi + 48) / 96);
    // The map key leaves out `defaultEm`, so the default has to become an explicit height here.
    // Otherwise height 0 at two resolutions would find the same font. At 100 dpi, (1200 + 48) / 96
    // gives 13, stored as -13.
    request.logicalHeight = logFont.lfHeight == 0 ? -request.defaultEm : logFont.lfHeight;
    // Crisp monochrome glyphs, as a Pocket PC draws them, unless smoothing is asked for.
    request.antialiased =
        logFont.lfQuality == ANTIALIASED_QUALITY || logFont.lfQuality == CLEARTYPE_QUALITY;
    request.weight = wantsBold(logFont) ? FW_BOLD : FW_NORMAL;
    request.italic = logFont.lfItalic != 0;
    // The index operator adds an empty entry for a new request; it counts as expired, so the sweep
    // below removes it along with those of released fonts.
    if (auto existing = cache_[request].lock())
        return existing;
    std::erase_if(cache_, [](const auto& entry) { return entry.second.expired(); });
    try {
        auto made = std::make_shared<Font>(library_, request);
        cache_[request] = made;
        return made;
    } catch (const std::exception& error) {
        std::cerr << "tandemo: " << error.what() << '\n';
        return nullptr;
    }
}

std::optional<FontLibrary::Description> FontLibrary::describe(const Family& family, int dpi)
{
    LOGFONTW logFont{};
    // Negative, so that the 12-pixel em is measured as a character height and not as a cell
    // height.
    logFont.lfHeight = -std::max(1, (12 * dpi + 48) / 96);
    logFont.lfWeight = FW_NORMAL;
    copyToBuffer(utf8ToUtf16(family.name), logFont.lfFaceName, LF_FACESIZE);
    // The family is found again by its name, so it should be one of this library's own; an unknown
    // name would be described with the first family's font.
    auto made = font(logFont, dpi);
    if (!made)
        return std::nullopt;
    Description description{logFont, LogicalFont(logFont, made, family.name).textMetrics(dpi)};
    // As enumerated: the cell height and the usual precisions of an outline font.
    description.logFont.lfHeight = description.metrics.tmHeight;
    description.logFont.lfWidth = description.metrics.tmAveCharWidth;
    description.logFont.lfCharSet = ANSI_CHARSET;
    description.logFont.lfOutPrecision = 3;  // stroke precision
    description.logFont.lfClipPrecision = 2; // stroke precision
    description.logFont.lfQuality = 1;       // draft
    description.logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return description;
}

} // namespace ce
