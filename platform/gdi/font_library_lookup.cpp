/*
 * Finds the regular and bold font files of a family by name. Two families have fixed paths, one of
 * them only as a second choice after fontconfig; other names depend on fontconfig alone. An answer
 * from fontconfig counts only if both family and weight are what was asked for, so a substitute
 * shows up as an empty face. A missing bold face is then replaced by the regular one.
 */
#include "font_library_lookup.h"

#include "base/text.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <initializer_list>

namespace ce {

namespace {

constexpr const char* wineFonts = "/usr/share/wine/fonts";
constexpr const char* dejavuFonts = "/usr/share/fonts/truetype/dejavu";

bool isFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The face fontconfig picks for `family` in `style`, if its family really is that one
// (fontconfig otherwise answers with a substitute).
FontFace fontconfigFace(FcConfig* config, const std::string& family, bool bold)
{
    // Without a configuration the result is an empty face, which leaves the fixed paths as the
    // only source.
    if (!config)
        return {};
    FontFace result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // Both substitution steps must precede the match: the first applies the configuration's rules,
    // the second fills in what the pattern still leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &outcome)) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int weight = 0;
        int index = 0;
        // The weight test stops a regular file from passing as bold, and the reverse. A semibold
        // match, weight 180 against 200 for bold, is refused for a bold request but accepted for a
        // regular one.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
            equalsIgnoreCase(utf8ToUtf16(reinterpret_cast<const char*>(matchedFamily)),
                             utf8ToUtf16(family)) &&
            (weight >= FC_WEIGHT_BOLD) == bold) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
            // The strings belong to `match`, so the path is copied before the pattern is
            // destroyed.
            result = {reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

FontFace firstExisting(std::initializer_list<FontFace> candidates)
{
    // The order of the candidates is the order of preference; empty faces from a failed lookup are
    // skipped because `isFile` refuses an empty path.
    for (const FontFace& candidate : candidates) {
        if (isFile(candidate.file))
            return candidate;
    }
    return {};
}

} // namespace

FontFamily lookUpFontFamily(FcConfig* config, const std::string& name)
{
    FontFamily family{name, {}, {}};
    if (equalsIgnoreCase(utf8ToUtf16(name), u"Tahoma")) {
        // fontconfig is not asked for this family, so it resolves even with a null configuration.
        family.regular = firstExisting({{std::string(wineFonts) + "/tahoma.ttf"}});
        family.bold = firstExisting({{std::string(wineFonts) + "/tahomabd.ttf"}});
    } else if (equalsIgnoreCase(utf8ToUtf16(name), u"DejaVu Sans")) {
        family.regular = firstExisting(
            {fontconfigFace(config, name, false), {std::string(dejavuFonts) + "/DejaVuSans.ttf"}});
        family.bold = firstExisting({fontconfigFace(config, name, true),
                                     {std::string(dejavuFonts) + "/DejaVuSans-Bold.ttf"}});
    } else {
        family.regular = fontconfigFace(config, name, false);
        family.bold = fontconfigFace(config, name, true);
    }
    // After this the bold face is empty only if the regular one is too, which `FontCache::save`
    // relies on. The reverse does not hold: a family found only in bold keeps an empty regular
    // face, and `FontLibrary` drops it.
    if (family.bold.file.empty())
        family.bold = family.regular;
    return family;
}

} // namespace ce
