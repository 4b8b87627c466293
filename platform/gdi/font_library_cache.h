// The font families resolved in advance: the build looks the devices' families up once and
// writes their faces, with each file's size and modification time, to a file beside the
// platform library. A process reads it once and opens the faces with FreeType directly,
// without starting fontconfig.
#pragma once

#include "font_library_lookup.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

class FontCache {
  public:
    // Writes `families` (those without a regular face are left out) with the size and
    // modification time of their files. False with `error` set when it cannot.
    static bool save(const std::filesystem::path& path, const std::vector<FontFamily>& families,
                     std::string& error);

    // The cache at `path`; nothing when it is missing, malformed, or stale: a file it names
    // is gone or has another size or modification time.
    static std::optional<FontCache> load(const std::filesystem::path& path);

    // This process's cache, read once from beside the platform library; null without one.
    static const FontCache* forProcess();
    static std::filesystem::path processCachePath();

    // The family of that name (letter case ignored); null when the cache does not hold it.
    const FontFamily* find(std::string_view name) const;
    const std::vector<FontFamily>& families() const { return families_; }

  private:
    std::vector<FontFamily> families_;
};

} // namespace ce
