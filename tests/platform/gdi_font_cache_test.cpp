// The font cache the build writes: it holds what fontconfig finds, and a process trusts it
// only while every file it names is unchanged.
#include "file_bytes.h"
#include "support/temp_dir.h"

#include "gdi/font_library.h"
#include "gdi/font_library_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(FontCache, TheBuiltCacheHoldsWhatFontconfigFinds)
{
    const ce::FontCache* cache = ce::FontCache::forProcess();
    ASSERT_NE(cache, nullptr) << "no usable cache at " << ce::FontCache::processCachePath();
    // Lower case on purpose: family lookup ignores case.
    ASSERT_NE(cache->find("tahoma"), nullptr);
    ASSERT_NE(cache->find("DejaVu Sans"), nullptr);
    EXPECT_EQ(cache->find("DejaVu Serif"), nullptr) << "no profile uses it";
    // Each cached family is looked up again through fontconfig, so the test also fails if the
    // installed fonts have changed since the cache was written.
    auto config = ce::FontLibrary::sharedFontconfig();
    for (const ce::FontFamily& family : cache->families()) {
        SCOPED_TRACE(family.name);
        ce::FontFamily found = ce::lookUpFontFamily(config.get(), family.name);
        EXPECT_EQ(family.regular, found.regular);
        EXPECT_EQ(family.bold, found.bold);
    }
}

// Two families over copies of a real font file, saved to a cache in a folder of the test's.
class SavedFontCache : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on
        // the saved cache.
        const ce::FontCache* built = ce::FontCache::forProcess();
        ASSERT_NE(built, nullptr);
        std::string font = tandemo::test::readFile(built->find("Tahoma")->regular.file);
        ASSERT_FALSE(font.empty());
        regular = dir.path() / "regular.ttf";
        bold = dir.path() / "bold.ttf";
        // Both files get the same bytes, so the two faces differ only in their paths.
        tandemo::test::writeFile(regular, font);
        tandemo::test::writeFile(bold, font);
        // The bold file belongs to Sans alone, Mono uses one file for both faces, and Missing has
        // no file at all.
        families = {{"Sans", {regular.string(), 0}, {bold.string(), 0}},
                    {"Mono", {regular.string(), 0}, {regular.string(), 0}},
                    {"Missing", {}, {}}};
        std::string error;
        ASSERT_TRUE(ce::FontCache::save(cachePath(), families, error)) << error;
    }
    fs::path cachePath() const { return dir.path() / "fonts.cache"; }

    tandemo::test::TempDir dir;
    fs::path regular, bold;
    std::vector<ce::FontFamily> families;
};

TEST_F(SavedFontCache, LoadsTheFamiliesSavedLeavingOutThoseWithoutFiles)
{
    auto cache = ce::FontCache::load(cachePath());
    ASSERT_TRUE(cache);
    // Three families were saved. Missing is dropped without making the save or the load fail.
    ASSERT_EQ(cache->families().size(), 2u);
    EXPECT_EQ(cache->families()[0].name, "Sans");
    EXPECT_EQ(cache->families()[0].bold, families[0].bold);
    ASSERT_NE(cache->find("MONO"), nullptr);
    EXPECT_EQ(cache->find("Mono")->bold, families[1].regular);
    EXPECT_EQ(cache->find("Missing"), nullptr);
}

TEST_F(SavedFontCache, AChangedOrMissingFontFileMakesTheCacheStale)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(const fs::path& file);
    };
    const Case cases[] = {
        {"removed", [](const fs::path& file) { fs::remove(file); }},
        {"grown", [](const fs::path& file) { tandemo::test::writeFile(file, "not a font"); }},
        {"touched",
         [](const fs::path& file) {
             // Contents and size stay the same, so the modification time alone must give the
             // change away. Five seconds exceeds the resolution of coarse file system clocks.
             fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
         }},
    };
    // An untouched copy that the cache doesn't name, from which the bold file is restored before
    // each case.
    const fs::path saved = dir.path() / "saved.ttf";
    fs::copy_file(bold, saved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(saved, bold, fs::copy_options::overwrite_existing);
        std::string error;
        // The cache is saved again because restoring the file may change what was recorded about
        // it. The load that follows proves the cache good, so the later refusal can only come from
        // the change.
        ASSERT_TRUE(ce::FontCache::save(cachePath(), families, error)) << error;
        ASSERT_TRUE(ce::FontCache::load(cachePath()));
        c.change(bold);
        // Only Sans uses the bold file, yet the whole cache is refused, Mono included.
        EXPECT_FALSE(ce::FontCache::load(cachePath()));
    }
}

TEST_F(SavedFontCache, DamagedCachesAreRefused)
{
    std::string good = tandemo::test::readFile(cachePath());
    // The first line is the header, so this is where the first family's regular line starts. The
    // bold line of the same family follows at secondFace.
    size_t firstFace = good.find('\n') + 1;
    size_t secondFace = good.find('\n', firstFace) + 1;
    std::string sansRegular = good.substr(firstFace, secondFace - firstFace);
    struct Case {
        const char* what;
        std::string text;
    };
    // A face line has six tab-separated fields, starting with family, style, face index and size
    // and ending with the path. Most cases keep the valid header and spoil what follows. "another
    // header" cuts at firstFace - 1 to keep the newline that ends the header line.
    const Case cases[] = {
        {"empty", ""},
        {"another header", "tandemo-font-cache 2" + good.substr(firstFace - 1)},
        {"no final newline", good.substr(0, good.size() - 1)},
        {"a family without its bold line", good.substr(0, secondFace)},
        {"a regular line for the bold one", good.substr(0, secondFace) + sansRegular},
        {"a family twice", good + good.substr(firstFace)},
        {"a missing field", good.substr(0, firstFace) + "Sans\tregular\t0\t1\t/x\n"},
        {"a negative face index",
         good.substr(0, firstFace) +
             std::string(sansRegular).replace(sansRegular.find("\t0\t"), 3, "\t-1\t")},
        {"a relative path", good.substr(0, firstFace) + "Sans\tregular\t0\t1\t2\tx.ttf\n"},
        {"a size that is not a number",
         good.substr(0, firstFace) + "Sans\tregular\t0\tbig\t2\t/x.ttf\n"},
        {"too large", good + std::string(70 * 1024, '#') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the good cache while the font files stay as they were, so the text is all that
        // changes between cases.
        tandemo::test::writeFile(cachePath(), c.text);
        EXPECT_FALSE(ce::FontCache::load(cachePath()));
    }
    // An absent cache gives the same empty result as a damaged one, not an exception.
    EXPECT_FALSE(ce::FontCache::load(dir.path() / "absent.cache"));
}

} // namespace
