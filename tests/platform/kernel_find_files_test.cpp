// Searching the device's folders: FindFirstFileW / FindNextFileW / FindClose and
// GetFileAttributesW over a fixture tree, wildcards in the last component only, the path
// rules of the file calls, and symbolic links that must not lead out of the state folder.
#include "found_files.h"

#include "device/device.h"
#include "base/device_profile.h"
#include "base/wildcard.h"
#include "support/temp_dir.h"

#include "windows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks wildcard matching by itself, then the Win32 file search and attribute calls against a
// small folder tree on the host. The fixture builds the tree in a temporary folder and creates a
// device on it, and a derived fixture adds symbolic links. Most tests are tables of paths with the
// names, attributes or error code expected. Expected sizes and listings depend on the files
// written in SetUp, so a change there has to be carried into the tables.
TEST(Wildcard, MatchesStarsAndQuestionMarksIgnoringCase)
{
    struct Case {
        const char16_t* name;
        const char16_t* pattern;
        bool matches;
    };
    // A star may have to give way and try again: in "abcbc" against "a*bc" the first "bc" fits but
    // leaves text over, so the star must take "bc" and let the second one match. A question mark
    // takes exactly one character, and "*.*" matches even a name without a dot, while "*." does
    // not.
    const Case cases[] = {
        {u"bar.jpg", u"*.jpg", true},
        {u"BAR.JPG", u"*.jpg", true},
        {u"bar.jpeg", u"*.jpg", false},
        {u"bar.jpeg", u"*.jpeg", true},
        {u"bar.jpg.txt", u"*.jpg", false},
        {u"a.b.jpg", u"*.jpg", true},
        {u"README", u"*.*", true},
        {u"README", u"*.", false},
        {u"foo.bmp", u"?oo.bmp", true},
        {u"oo.bmp", u"?oo.bmp", false},
        {u"abc", u"a*c", true},
        {u"ac", u"a*c", true},
        {u"abcbc", u"a*bc", true},
        {u"abcb", u"a*bc", false},
        {u"x", u"*", true},
        {u"", u"*", true},
        {u"bar.gif", u"bar.gif", true},
        {u"bar.gif", u"bar.gi", false},
        {u"aaaaaaaaab", u"*a*a*a*b", true},
        {u"aaaaaaaaaa", u"*a*a*a*b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ce::matchesWildcard(c.name, c.pattern), c.matches)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) << " ~ "
            << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
}

// Builds the tree and the device afresh for each test, so files made by one test are not seen by
// another.
class FindFilesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        fs::path docs = dir_.path() / "My Documents";
        fs::create_directories(docs / "Pictures");
        // The byte counts matter: RecordsCarryAttributesAndSizes expects 3 for this file, 6 for
        // a.gif and 1 for .hidden.
        write(docs / "Bar.JPG", "123");
        write(docs / "foo.bmp", "BM");
        write(docs / "README", "");
        write(docs / ".hidden", "x");
        write(docs / "Pictures" / "a.gif", "GIF89a");
        write(docs / "Pictures" / "b.jpeg", "");
        device_ = std::make_unique<ce::Device>(*ce::DeviceProfile::find("qvga"), dir_.path());
    }

    static void write(const fs::path& path, const std::string& bytes)
    {
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement. Binary mode keeps its size equal to the bytes given.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Returns the names found and the error the search ended with: ERROR_NO_MORE_FILES after a
    // full listing, or the reason when nothing could be listed.
    static std::pair<std::vector<std::u16string>, DWORD> find(const char16_t* pattern)
    {
        return tandemo::test::foundFiles(pattern);
    }

    // Declared before the device so that it is destroyed after it; the folder must outlive the
    // device that uses it.
    tandemo::test::TempDir dir_;
    std::unique_ptr<ce::Device> device_;
};

using Names = std::vector<std::u16string>;

TEST_F(FindFilesTest, PatternsInTheLastComponentListMatchingEntriesByName)
{
    struct Case {
        const char16_t* pattern;
        Names names;
    };
    // Names come back with their stored spelling, sorted without regard to case: foo.bmp stands
    // before Pictures, which a plain comparison of character codes would reverse. There are no "."
    // or ".." entries. Forward slashes work as separators, and a pattern without wildcards finds
    // the entry itself.
    const Case cases[] = {
        {u"\\My Documents\\*.jpg", {u"Bar.JPG"}},
        {u"\\my documents\\*.JPG", {u"Bar.JPG"}},
        {u"\\My Documents\\*", {u".hidden", u"Bar.JPG", u"foo.bmp", u"Pictures", u"README"}},
        {u"\\My Documents\\*.*", {u".hidden", u"Bar.JPG", u"foo.bmp", u"Pictures", u"README"}},
        {u"\\My Documents\\?oo.*", {u"foo.bmp"}},
        {u"\\My Documents\\FOO.BMP", {u"foo.bmp"}},
        {u"\\My Documents\\Pictures\\*", {u"a.gif", u"b.jpeg"}},
        {u"/My Documents/Pictures/*.jpeg", {u"b.jpeg"}},
        {u"\\*", {u"My Documents"}},
        {u"\\My Documents", {u"My Documents"}},
    };
    for (const Case& c : cases) {
        auto [names, end] = find(c.pattern);
        // The pattern's length is printed to tell which row failed.
        EXPECT_EQ(names, c.names) << std::u16string(c.pattern).size();
        EXPECT_EQ(end, static_cast<DWORD>(ERROR_NO_MORE_FILES));
    }
}

TEST_F(FindFilesTest, BadPatternsAndMissingEntriesSayWhy)
{
    struct Case {
        const char16_t* pattern;
        DWORD error;
    };
    // ERROR_FILE_NOT_FOUND means the folder was reached but nothing in it matched.
    // ERROR_PATH_NOT_FOUND covers a folder that is missing, a file used as a folder, and paths
    // refused for their form.
    const Case cases[] = {
        {u"\\My Documents\\*.xyz", ERROR_FILE_NOT_FOUND},
        {u"\\My Documents\\missing.txt", ERROR_FILE_NOT_FOUND},
        {u"\\Missing\\*", ERROR_PATH_NOT_FOUND},
        {u"\\My*\\*.jpg", ERROR_PATH_NOT_FOUND}, // wildcards in the last component only
        {u"\\My Documents\\..\\*", ERROR_PATH_NOT_FOUND},
        {u"\\My Documents\\Pictures\\..", ERROR_PATH_NOT_FOUND},
        {u"C:\\*", ERROR_PATH_NOT_FOUND},
        {u"My Documents\\*", ERROR_PATH_NOT_FOUND},
        {u"\\My Documents\\", ERROR_PATH_NOT_FOUND},
        {u"\\My Documents\\foo.bmp\\*", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        auto [names, error] = find(c.pattern);
        EXPECT_TRUE(names.empty());
        EXPECT_EQ(error, c.error) << std::u16string(c.pattern).size();
    }
}

TEST_F(FindFilesTest, RecordsCarryAttributesAndSizes)
{
    struct Case {
        const char16_t* pattern;
        DWORD attributes;
        DWORD size;
    };
    // A directory reports size 0, and a name that starts with a dot is reported as hidden.
    const Case cases[] = {
        {u"\\My Documents\\Bar.jpg", FILE_ATTRIBUTE_NORMAL, 3},
        {u"\\My Documents\\Pictures\\a.gif", FILE_ATTRIBUTE_NORMAL, 6},
        {u"\\My Documents\\Pictures", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"\\My Documents\\.hidden", FILE_ATTRIBUTE_HIDDEN, 1},
    };
    for (const Case& c : cases) {
        WIN32_FIND_DATAW data{};
        HANDLE search = FindFirstFileW(c.pattern, &data);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        EXPECT_EQ(data.dwFileAttributes, c.attributes);
        EXPECT_EQ(data.nFileSizeLow, c.size);
        EXPECT_EQ(data.nFileSizeHigh, 0u);
        // File times count 100-nanosecond steps from 1601, so the high half is non-zero for any
        // time later than about seven minutes into that year.
        EXPECT_GT(data.ftLastWriteTime.dwHighDateTime, 0u) << "a time after 1601";
        // The search record and the direct query must agree on the same entry.
        EXPECT_EQ(GetFileAttributesW(c.pattern), c.attributes);
        FindClose(search);
    }
}

TEST_F(FindFilesTest, FindHandlesAreKernelHandlesClosedOnlyWithFindClose)
{
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(u"\\My Documents\\Pictures\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The refused CloseHandle must leave the search usable. Pictures holds two files, so after the
    // first one there is still b.jpeg for FindNextFileW to return.
    EXPECT_FALSE(CloseHandle(search)) << "not a file handle";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(FindNextFileW(search, &data)) << "still open";
    EXPECT_TRUE(FindClose(search));
    // Once closed, the handle is refused by FindClose and FindNextFileW alike, with the same
    // error.
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    HANDLE file = CreateFileW(u"\\My Documents\\foo.bmp", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The reverse mix-up: FindClose must refuse a file handle and leave it open, or the
    // CloseHandle below would fail.
    EXPECT_FALSE(FindClose(file)) << "not a find handle";
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FindFilesTest, AttributesOfPathsFollowThePathRules)
{
    struct Case {
        const char16_t* path;
        DWORD attributes;
        DWORD error;
    };
    // Wildcards are not expanded here: "*.bmp" is refused as a path although foo.bmp would match.
    // The root by itself is a valid directory.
    const Case cases[] = {
        {u"\\", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"\\MY DOCUMENTS", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"\\My Documents\\readme", FILE_ATTRIBUTE_NORMAL, 0},
        {u"\\My Documents\\missing.bmp", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {u"\\Missing\\x.bmp", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {u"\\My Documents\\..\\My Documents", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {u"\\My Documents\\*.bmp", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {u"D:\\", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {u"", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Clears the error left by the row before, so rows expecting 0 prove that a successful
        // call leaves the last error alone.
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesW(c.path), c.attributes) << std::u16string(c.path).size();
        EXPECT_EQ(GetLastError(), c.error) << std::u16string(c.path).size();
    }
    // The prefix has 14 characters, which makes 314 in all, beyond the 260 of MAX_PATH. The answer
    // is a path error, not a missing file.
    std::u16string tooLong = u"\\My Documents\\" + std::u16string(300, u'a');
    EXPECT_EQ(GetFileAttributesW(tooLong.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// Adds links to the tree: three that lead to a second temporary folder outside the device's root,
// and one that stays inside.
class LinkedFilesTest : public FindFilesTest {
  protected:
    void SetUp() override
    {
        // Has to run first, because the links are placed in the My Documents folder it creates.
        FindFilesTest::SetUp();
        write(outside_.path() / "secret.txt", "secret");
        fs::path docs = dir_.path() / "My Documents";
        fs::create_directory_symlink(outside_.path(), docs / "outside");
        fs::create_symlink(outside_.path() / "secret.txt", docs / "secret.txt");
        // The target planted.txt is never created, so this link points at nothing until something
        // writes through it.
        fs::create_symlink(outside_.path() / "planted.txt", docs / "dangling.txt");
        fs::create_directory_symlink(docs / "Pictures", docs / "Shortcut");
    }

    tandemo::test::TempDir outside_;
};

TEST_F(LinkedFilesTest, LinksOutOfTheStateFolderAreNeitherListedNorFollowed)
{
    auto [names, end] = find(u"\\My Documents\\*");
    // The links outside, secret.txt and dangling.txt are missing from the list, while Shortcut
    // remains because it leads to Pictures.
    EXPECT_EQ(names,
              (Names{u".hidden", u"Bar.JPG", u"foo.bmp", u"Pictures", u"README", u"Shortcut"}))
        << "links that lead inside stay";
    EXPECT_EQ(find(u"\\My Documents\\outside\\*").second, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(find(u"\\My Documents\\Shortcut\\*").first, (Names{u"a.gif", u"b.jpeg"}));

    // Covers a file reached through a linked folder, a link to a file, and the linked folder
    // itself.
    for (const char16_t* path : {u"\\My Documents\\outside\\secret.txt",
                                 u"\\My Documents\\secret.txt", u"\\My Documents\\outside"}) {
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE);
        // CreateFileW ran last, so this is its error; it is the one given for a path that does not
        // exist.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    }
}

TEST_F(LinkedFilesTest, ADanglingLinkCannotPlantAFileOutside)
{
    // CREATE_ALWAYS makes a missing file, so following the link on the host would create
    // planted.txt outside the root.
    HANDLE file = CreateFileW(u"\\My Documents\\dangling.txt", GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(fs::exists(outside_.path() / "planted.txt"));
    HANDLE inside = CreateFileW(u"\\My Documents\\Shortcut\\new.txt", GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(inside, INVALID_HANDLE_VALUE) << "a link that stays inside is followed";
    CloseHandle(inside);
    // The new file must turn up in the real folder behind Shortcut, which shows that the write
    // went through the link.
    EXPECT_TRUE(fs::exists(dir_.path() / "My Documents" / "Pictures" / "new.txt"));
}

} // namespace
