// Build step: resolves the font families of every built-in device profile with fontconfig
// and writes them to the font cache the platform reads at start (gdi/font_library_cache.h).
#include "base/device_profile.h"
#include "base/text.h"
#include "gdi/font_library.h"
#include "gdi/font_library_cache.h"

#include <fontconfig/fontconfig.h>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: font_cache_writer CACHE-FILE\n";
        return 2;
    }
    // Profiles can share families, so each name is kept once, ignoring case: "Arial" followed by
    // "ARIAL" gives one entry, in the spelling met first.
    std::vector<std::string> names;
    for (const std::string& profileName : ce::DeviceProfile::names()) {
        for (const std::string& name : ce::DeviceProfile::find(profileName)->fontFamilies) {
            bool known = false;
            for (const std::string& listed : names)
                known =
                    known || ce::equalsIgnoreCase(ce::utf8ToUtf16(listed), ce::utf8ToUtf16(name));
            if (!known)
                names.push_back(name);
        }
    }
    // Held for the rest of main, so the raw pointer passed to each lookup stays valid.
    std::shared_ptr<FcConfig> config = ce::FontLibrary::sharedFontconfig();
    std::vector<ce::FontFamily> families;
    for (const std::string& name : names) {
        families.push_back(ce::lookUpFontFamily(config.get(), name));
        // A family without a file only draws a warning: its entry still goes to save, and the exit
        // status can still be 0.
        if (families.back().regular.file.empty())
            std::cerr << "font_cache_writer: no font file for \"" << name
                      << "\"; devices look it up when they start\n";
    }
    std::string error;
    if (!ce::FontCache::save(argv[1], families, error)) {
        std::cerr << "font_cache_writer: " << error << '\n';
        // Status 1 means the save failed, 2 a wrong argument count.
        return 1;
    }
    return 0;
}
