// The registry file: export text, round trips, damaged files and the path interface the
// emulator uses. These run on the Registry class alone.
#include "file_bytes.h"
#include "support/temp_dir.h"

#include "base/text.h"
#include "registry/registry.h"
#include "registry/registry_file.h"
#include "winreg.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Encodes text as UTF-16 with the low byte first and a two-byte terminator, so u"x" becomes 78 00
// 00 00. The bytes are split off by mask and shift rather than copied from memory, so the expected
// data is the same on a host of either byte order. A character above U+FFFF arrives here as two
// surrogates and gives four bytes.
Bytes utf16z(std::u16string_view text)
{
    Bytes bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// A registry loaded from `file`, with what loading it wrote on standard error.
struct Loaded {
    // Held by pointer so that a Loaded can be returned and moved whether or not a Registry itself
    // can be.
    std::unique_ptr<ce::Registry> registry;
    std::string errors;
};

// The Registry constructor reads the file, so the capture has to start before the object is made.
// Googletest allows one capture of standard error at a time: a test must not call this while a
// capture of its own is still open.
Loaded load(const std::filesystem::path& file)
{
    testing::internal::CaptureStderr();
    auto registry = std::make_unique<ce::Registry>(file);
    // Members of a braced list are evaluated from left to right, and the registry is fully built
    // by now, so the captured text holds everything that loading wrote.
    return {std::move(registry), testing::internal::GetCapturedStderr()};
}

// Every key with its values, as "path|name" -> (type, bytes).
std::map<std::u16string, std::pair<DWORD, Bytes>> contents(const ce::Registry& registry)
{
    std::map<std::u16string, std::pair<DWORD, Bytes>> all;
    registry.forEachKey([&](const std::u16string& path, const ce::RegistryKey& key) {
        // The key gets an entry of its own, with type 0 and no bytes, so a key without values
        // still counts. The default value has an empty name and lands under "path|", which keeps
        // it apart from the entry of the key.
        all[path] = {0, {}};
        for (const ce::RegistryValue& value : key.values())
            all[path + u"|" + value.name] = {value.type, value.data};
    });
    return all;
}

// Spelled with the full root name, as the file writes it. Tests that go through HKLM or another
// letter case must arrive at this same key.
const char16_t* const tandemoKey = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo";

// One save is checked twice: first as text, against lines a registry export must contain, then by
// loading it into a second registry and comparing names, types and bytes with the table. The first
// check catches a writer and a reader that agree with each other on a wrong format.
TEST(RegistryFile, EveryTypeAndEscapeSurvivesSaveAndLoad)
{
    tandemo::test::TempDir dir;
    Bytes longBinary;
    // The cast keeps the low eight bits, so the sequence wraps: i = 36 gives 252 and i = 37 gives
    // 259 - 256 = 3. High and low byte values both occur in the data.
    for (int i = 0; i < 100; ++i)
        longBinary.push_back(static_cast<uint8_t>(i * 7));
    struct Case {
        std::u16string name;
        DWORD type;
        Bytes data;
    };
    // The order of the rows matters, because the reloaded values are compared by index. Several
    // rows hold data that the plain form of their type cannot express: text without its
    // terminator, text with an odd number of bytes, a REG_DWORD of two bytes. They have to come
    // back byte for byte, not tidied up.
    const std::vector<Case> cases = {
        {u"Caption", REG_SZ, utf16z(u"Tandemo")},
        {u"Image Path", REG_SZ, utf16z(u"\\My Documents\\a \"quoted\" pic.bmp")},
        {u"Unicode", REG_SZ, utf16z(u"caf\u00e9 \u20ac \U0001F600")},
        {u"Empty text", REG_SZ, utf16z(u"")},
        {u"Text without terminator", REG_SZ, {'a', 0, 'b', 0}},
        {u"Odd text", REG_SZ, {'a', 0, 'b'}},
        {u"Text with a newline", REG_SZ, utf16z(u"one\r\ntwo")},
        {u"Color Axis", REG_DWORD, {0x2a, 0, 0, 0}},
        {u"Top bit", REG_DWORD, {0xff, 0xff, 0xff, 0xff}},
        {u"Short dword", REG_DWORD, {1, 2}},
        {u"Eye Position", REG_BINARY, {0x70, 0, 0, 0, 5, 0, 0, 0}},
        {u"Long binary", REG_BINARY, longBinary},
        {u"Empty binary", REG_BINARY, {}},
        {u"List", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
        {u"Quad", 11, {1, 2, 3, 4, 5, 6, 7, 8}},
        {u"a \"name\" with \\ in it", REG_SZ, utf16z(u"x")},
        {u"", REG_SZ, utf16z(u"default")},
    };
    {
        // The inner scope ends this registry before the file is examined, so what follows depends
        // on the disk alone.
        ce::Registry registry(dir.path() / "registry.reg");
        for (const Case& c : cases)
            ASSERT_TRUE(registry.setValue(tandemoKey, c.name, c.type, c.data));
        // A key with no values must still get a section line, or it would be lost on reload. The
        // short root HKCU is expected in the file as HKEY_CURRENT_USER.
        ASSERT_TRUE(registry.createKey(u"HKCU\\Empty\\Key"));
        ASSERT_TRUE(registry.setValue(u"HKEY_USERS\\Mixed Case", u"v", REG_DWORD, {1, 0, 0, 0}));
        ASSERT_TRUE(registry.save());
    }
    std::string text = tandemo::test::readFile(dir.path() / "registry.reg");
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the header.
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
    // Lines are looked for anywhere, in no order. A dword has eight hex digits, so 2a 00 00 00
    // reads 0000002a. Data that does not fit its type's plain form falls back to hex with the type
    // number in brackets: the two-byte dword becomes hex(4), the odd text hex(1), and type 11 is
    // written in hex as b. Backslashes and quotes inside a string each gain a backslash.
    const char* expectedLines[] = {
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo]\n",
        "\"Caption\"=\"Tandemo\"\n",
        "\"Image Path\"=\"\\\\My Documents\\\\a \\\"quoted\\\" pic.bmp\"\n",
        "\"Color Axis\"=dword:0000002a\n",
        "\"Eye Position\"=hex:70,00,00,00,05,00,00,00\n",
        "\"Short dword\"=hex(4):01,02\n",
        "\"Odd text\"=hex(1):61,00,62\n",
        "\"Quad\"=hex(b):01,02,03,04,05,06,07,08\n",
        "@=\"default\"\n",
        "[HKEY_CURRENT_USER\\Empty\\Key]\n",
    };
    for (const char* line : expectedLines)
        EXPECT_NE(text.find(line), std::string::npos) << "missing line " << line;

    Loaded loaded = load(dir.path() / "registry.reg");
    // The reader must accept everything the writer produces, unusual rows included, without a
    // single message.
    EXPECT_EQ(loaded.errors, "");
    ce::Registry& reloaded = *loaded.registry;
    auto key = reloaded.findKey(tandemoKey);
    ASSERT_NE(key, nullptr);
    // This has to be an ASSERT: the loop below indexes the loaded values by the size of the table
    // and would run past the end of a shorter list.
    ASSERT_EQ(key->values().size(), cases.size());
    // Comparing by index also checks that values keep the order in which they were first set,
    // through both the save and the load.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(ce::utf16ToUtf8(cases[i].name));
        EXPECT_EQ(key->values()[i].name, cases[i].name);
        EXPECT_EQ(key->values()[i].type, cases[i].type);
        EXPECT_EQ(key->values()[i].data, cases[i].data);
    }
    EXPECT_NE(reloaded.findKey(u"HKEY_CURRENT_USER\\Empty\\Key"), nullptr);
    // The lookup uses the short root and another letter case, while path() must answer with the
    // full root and the spelling the key was created with.
    EXPECT_EQ(reloaded.findKey(u"HKU\\MIXED CASE")->path(), u"HKEY_USERS\\Mixed Case");
}

// Covers forms that a hand-edited or exported file may use but that this writer's own output does
// not show: a byte order mark, CRLF line ends, comments, loose spacing, deletions and a key opened
// twice.
TEST(RegistryFile, ReadsTheFormsOfAnExport)
{
    // No file exists at this path, so the registry starts empty and read() fills it straight from
    // the string.
    ce::Registry registry("/nonexistent/registry.reg");
    // The lines act in order. "gone" is set and then removed by the minus sign, key B is created
    // and then deleted by the minus inside its brackets, and the last section reopens A in lower
    // case so that the default value joins the two already there. The backslash after 01 continues
    // the hex list on the next line, whose indentation is ignored.
    auto problems = ce::RegistryFile::read("\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                                           "\r\n"
                                           "; settings\r\n"
                                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\r\n"
                                           "\"n\"=DWORD:2A\r\n"
                                           "  \"b\" = hex:01,\\\r\n"
                                           "    02,ff\r\n"
                                           "\"gone\"=\"x\"\r\n"
                                           "\"gone\"=-\r\n"
                                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\B]\r\n"
                                           "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\B]\r\n"
                                           "[hkey_local_machine\\software\\a]\r\n"
                                           "@=\"d\"\r\n",
                                           registry);
    EXPECT_TRUE(problems.empty());
    auto key = registry.findKey(u"HKLM\\SOFTWARE\\A");
    ASSERT_NE(key, nullptr);
    // The three are n, b and the default value; "gone" must have left nothing behind.
    ASSERT_EQ(key->values().size(), 3u);
    // The two digits 2A stand for the number 42, stored as four bytes with the lowest first.
    EXPECT_EQ(key->value(u"n")->data, (Bytes{0x2a, 0, 0, 0}));
    EXPECT_EQ(key->value(u"b")->data, (Bytes{1, 2, 0xff}));
    EXPECT_EQ(key->value(u"")->data, utf16z(u"d"));
    EXPECT_EQ(registry.findKey(u"HKLM\\SOFTWARE\\B"), nullptr);
    // A single child shows two things at once: B is gone, and the lower-case section did not make
    // a second key beside A.
    EXPECT_EQ(registry.findKey(u"HKLM\\SOFTWARE")->children().size(), 1u);
}

TEST(RegistryFile, ReadsAnExportWrittenInUtf16)
{
    // U+FEFF at the front turns into the bytes FF FE once the low byte is written first, and that
    // mark tells the reader the encoding. The accented letter and the CJK character check that
    // both bytes of a unit are used.
    std::u16string text = u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n"
                          u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo]\r\n"
                          u"\"Caption\"=\"Caf\u00e9 \u65e5\"\r\n"
                          u"\"splitterPosition\"=dword:00000064\r\n";
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    ce::Registry registry("/nonexistent/registry.reg");
    EXPECT_TRUE(ce::RegistryFile::read(bytes, registry).empty());
    auto key = registry.findKey(tandemoKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->value(u"Caption")->data, utf16z(u"Caf\u00e9 \u65e5"));
    // dword:00000064 is hexadecimal, so the stored number is 100.
    EXPECT_EQ(key->value(u"splitterPosition")->data, (Bytes{100, 0, 0, 0}));
}

// A damaged file: each bad line is reported with its number, everything else is kept, and
// the file as found is copied aside before a save can replace it.
TEST(RegistryFile, DamagedFilesKeepWhatCanBeRead)
{
    struct Case {
        const char* scenario;
        std::string text;
        std::vector<std::string> errors;  // "registry.reg:LINE: " prefixes, in order
        std::vector<std::u16string> kept; // value names found under tandemoKey
    };
    const std::string header = "Windows Registry Editor Version 5.00\n";
    const std::string section = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo]\n";
    // Builds a section line with 513 keys below the root, a depth the reader has to refuse.
    std::string tooDeep = "[HKEY_LOCAL_MACHINE";
    for (int level = 0; level < 513; ++level)
        tooDeep += "\\k";
    tooDeep += "]\n";
    const Case cases[] = {
        {"bad header", "REGEDIT9\n" + section + "\"a\"=dword:1\n", {"registry.reg:1: "}, {u"a"}},
        {"bad line",
         header + section + "\"a\"=dword:1\ngarbage\n\"b\"=dword:2\n",
         {"registry.reg:4: "},
         {u"a", u"b"}},
        {"bad hex",
         header + section + "\"a\"=hex:01,zz\n\"b\"=hex:1,2\n",
         {"registry.reg:3: "},
         {u"b"}},
        {"bad hex on a continued line",
         header + section + "\"a\"=hex:01,\\\n  0g\n\"b\"=dword:2\n",
         {"registry.reg:3: "},
         {u"b"}},
        {"unterminated string",
         header + section + "\"a\"=\"open\n\"b\"=\"closed\"\n",
         {"registry.reg:3: "},
         {u"b"}},
        {"unterminated name",
         header + section + "\"a=dword:1\n\"b\"=dword:2\n",
         {"registry.reg:3: "},
         {u"b"}},
        {"bad dword",
         header + section + "\"a\"=dword:123456789\n\"b\"=dword:2\n",
         {"registry.reg:3: "},
         {u"b"}},
        {"unknown root",
         header + "[HKEY_NOWHERE\\x]\n\"lost\"=dword:1\n" + section + "\"b\"=dword:2\n",
         {"registry.reg:2: "},
         {u"b"}},
        {"value before any key",
         header + "\"a\"=dword:1\n" + section + "\"b\"=dword:2\n",
         {"registry.reg:2: "},
         {u"b"}},
        {"unclosed section",
         header + "[HKEY_LOCAL_MACHINE\\x\n\"lost\"=dword:1\n" + section + "\"b\"=dword:2\n",
         {"registry.reg:2: "},
         {u"b"}},
        {"a key deeper than a registry may go",
         header + tooDeep + "\"lost\"=dword:1\n" + section + "\"b\"=dword:2\n",
         {"registry.reg:2: "},
         {u"b"}},
        {"binary garbage",
         header + section + "\"a\"=dword:1\n\x01\xff\xfe\x80\n",
         {"registry.reg:4: "},
         {u"a"}},
        // Text that is not UTF-8 is kept with U+FFFD and reported.
        {"a text that is not UTF-8",
         header + section + "\"Name\"=\"hello w\xf6rld\"\n\"b\"=dword:2\n",
         {"registry.reg:3: "},
         {u"Name", u"b"}},
        {"a value name that is not UTF-8",
         header + section + "\"N\xc3\"=dword:1\n",
         {"registry.reg:3: "},
         {u"N\uFFFD"}},
        {"a key name that is not UTF-8",
         header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\xed\xa0\x80]\n\"a\"=dword:1\n" + section +
             "\"b\"=dword:2\n",
         {"registry.reg:2: "},
         {u"b"}},
        // A line that starts a key or a value is never the rest of a continued hex value.
        {"a continued value cut short by a key line",
         header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"a\"=hex:01,\\\n" + section +
             "\"b\"=dword:2\n",
         {"registry.reg:3: "},
         {u"b"}},
        {"a continued value cut short by a value line",
         header + section + "\"a\"=hex:01,\\\n\"b\"=dword:2\n",
         {"registry.reg:3: "},
         {u"b"}},
        {"a continued value cut short by a blank line",
         header + section + "\"a\"=hex:01,\\\n\n\"b\"=dword:2\n",
         {"registry.reg:3: "},
         {u"b"}},
        {"a continued value at the end of the file",
         header + section + "\"b\"=dword:2\n\"a\"=hex:01,\\\n",
         {"registry.reg:4: "},
         {u"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        // A new folder for each row, so a copy of a damaged file left by an earlier row cannot
        // satisfy the checks of this one.
        tandemo::test::TempDir dir;
        tandemo::test::writeFile(dir.path() / "registry.reg", c.text);
        Loaded loaded = load(dir.path() / "registry.reg");
        const std::string& errors = loaded.errors;
        ce::Registry& registry = *loaded.registry;
        // The search resumes after the previous match, so the prefixes have to appear in the order
        // listed.
        size_t position = 0;
        for (const std::string& prefix : c.errors) {
            size_t found = errors.find(prefix, position);
            EXPECT_NE(found, std::string::npos) << "stderr: " << errors;
            // npos is the largest size_t, and adding to it would wrap: with a prefix of 16
            // characters the next search would start at 15.
            if (found != std::string::npos)
                position = found + prefix.size();
        }
        // One line per problem, then where the damaged file is kept.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'),
                  static_cast<long>(c.errors.size()) + 1)
            << errors;
        EXPECT_NE(errors.find("registry.reg.damaged"), std::string::npos) << errors;
        // The copy must equal the input byte for byte, invalid bytes included, because a later
        // save writes only what could be understood.
        EXPECT_EQ(tandemo::test::readFile(dir.path() / "registry.reg.damaged"), c.text);
        auto key = registry.findKey(tandemoKey);
        ASSERT_NE(key, nullptr);
        std::vector<std::u16string> names;
        for (const auto& value : key->values())
            names.push_back(value.name);
        // Comparing the whole list proves that the good values were kept in file order and also
        // that the bad one did not slip in half read.
        EXPECT_EQ(names, c.kept);
    }
}

// Invalid text loses nothing after the bad bytes, and the file written back is valid UTF-8
// that reads again without complaint.
TEST(RegistryFile, InvalidTextIsKeptReportedAndWrittenBackValid)
{
    struct Case {
        const char* scenario;
        std::string file;
        std::string reason; // of the one problem, after "registry.reg:3: "
    };
    // The byte F6 cannot begin a valid UTF-8 sequence. It stands in the middle of a word so that
    // the letters after it show whether reading went on.
    const std::string utf8File = "Windows Registry Editor Version 5.00\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo]\n"
                                 "\"Name\"=\"hello w\xf6rld\"\n";
    // These two bytes are the UTF-16 byte order mark, low byte first. The text after it contains
    // DC00, the second half of a surrogate pair without its first half.
    std::string utf16File = "\xFF\xFE";
    const std::u16string utf16Text = u"Windows Registry Editor Version 5.00\r\n"
                                     u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo]\r\n"
                                     u"\"Name\"=\"hello w\xDC00rld\"\r\n";
    // Appending a list of two chars keeps the zero high bytes; appending them as a C string would
    // stop at the first zero.
    for (char16_t c : utf16Text)
        utf16File += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    const Case cases[] = {
        {"UTF-8 with a bad byte", utf8File,
         "text that is not valid UTF-8, read with U+FFFD in place of each bad sequence"},
        {"UTF-16 with a lone surrogate", utf16File,
         "text that is not valid UTF-16 (a lone surrogate), read with U+FFFD in its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        tandemo::test::TempDir dir;
        tandemo::test::writeFile(dir.path() / "registry.reg", c.file);
        {
            Loaded loaded = load(dir.path() / "registry.reg");
            // The reason is matched together with its line end, so the first line on standard
            // error has to be exactly this, with nothing added.
            EXPECT_EQ(loaded.errors.rfind("registry.reg:3: " + c.reason + "\n", 0), 0u)
                << loaded.errors;
            ce::Registry& registry = *loaded.registry;
            EXPECT_EQ(tandemo::test::readFile(dir.path() / "registry.reg.damaged"), c.file);
            auto key = registry.findKey(tandemoKey);
            ASSERT_NE(key, nullptr);
            ASSERT_NE(key->value(u"Name"), nullptr);
            // One bad unit becomes one U+FFFD, and "rld" after it survives.
            EXPECT_EQ(key->value(u"Name")->data, utf16z(u"hello w\uFFFDrld"));
            // Saving replaces the damaged file, so the copy set aside is compared before this
            // point.
            ASSERT_TRUE(registry.save());
        }
        std::string written = tandemo::test::readFile(dir.path() / "registry.reg");
        EXPECT_EQ(ce::invalidUtf8Offset(written), std::string::npos) << written;
        // EF BF BD is U+FFFD in UTF-8. Both inputs end up as the same line, since the file is
        // written as UTF-8 even when it was read as UTF-16.
        EXPECT_NE(written.find("\"Name\"=\"hello w\xEF\xBF\xBDrld\"\n"), std::string::npos)
            << written;
        // The replacement character is ordinary valid text on the next load, so the damage is
        // reported once and not at every start.
        EXPECT_EQ(load(dir.path() / "registry.reg").errors, "");
    }
}

// A file that is absent and one that cannot be read both leave a usable, empty registry; the
// difference shows when saving.
TEST(RegistryFile, MissingOrUnreadableFileGivesAnEmptyRegistry)
{
    tandemo::test::TempDir dir;
    ce::Registry missing(dir.path() / "registry.reg");
    EXPECT_TRUE(missing.root(ce::Registry::Root::LocalMachine).children().empty());

    // A folder under the file's name exists but cannot be read or replaced as a file, which
    // provokes the failure without depending on permissions or on the user running the test.
    std::filesystem::create_directory(dir.path() / "folder.reg");
    // The capture only keeps the message out of the test output; its text is not checked.
    testing::internal::CaptureStderr();
    ce::Registry unreadable(dir.path() / "folder.reg");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(unreadable.root(ce::Registry::Root::LocalMachine).children().empty());
    testing::internal::CaptureStderr();
    // A failed save has to show in both ways: false for the caller and a message for the user.
    EXPECT_FALSE(unreadable.save());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");

    // An empty registry saves as the header alone.
    ASSERT_TRUE(missing.save());
    // The four roots always exist but get no section lines while they are empty.
    EXPECT_EQ(tandemo::test::readFile(dir.path() / "registry.reg"),
              "Windows Registry Editor Version 5.00\n\n");
}

// A registry.reg that is a symbolic link: saved through the link, which stays a link, from a
// temporary file beside the file it leads to.
TEST(RegistryFile, ALinkedFileIsWrittenThroughItsLinks)
{
    namespace fs = std::filesystem;
    // Static storage lets the lambdas below use the string without capturing it.
    static const std::string old = "Windows Registry Editor Version 5.00\n"
                                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\n";
    struct Case {
        const char* scenario;
        // Makes state/registry.reg; returns the file a save must write.
        std::function<fs::path(const fs::path& root)> make;
    };
    const Case cases[] = {
        {"a relative link to an existing file",
         [](const fs::path& root) {
             tandemo::test::writeFile(root / "real" / "registry.reg", old);
             // A relative target is resolved from the folder holding the link, here state, not
             // from the working directory of the test.
             fs::create_symlink("../real/registry.reg", root / "state" / "registry.reg");
             return root / "real" / "registry.reg";
         }},
        {"a chain of links",
         [](const fs::path& root) {
             // The path runs from state/registry.reg over middle.reg to target.reg. Following one
             // link only would end at middle.reg, which is itself a link.
             tandemo::test::writeFile(root / "real" / "target.reg", old);
             fs::create_symlink(root / "real" / "target.reg", root / "real" / "middle.reg");
             fs::create_symlink(root / "real" / "middle.reg", root / "state" / "registry.reg");
             return root / "real" / "target.reg";
         }},
        {"a link to a file not made yet",
         [](const fs::path& root) {
             // The link dangles on purpose: loading must treat it as a file that does not exist
             // yet, silently, and saving must create the target.
             fs::create_symlink(root / "real" / "later.reg", root / "state" / "registry.reg");
             return root / "real" / "later.reg";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        tandemo::test::TempDir root;
        // create_symlink does not make parent folders, so both have to exist before the case sets
        // up its links.
        fs::create_directories(root.path() / "real");
        fs::create_directories(root.path() / "state");
        fs::path target = c.make(root.path());
        fs::path link = root.path() / "state" / "registry.reg";
        {
            Loaded loaded = load(link);
            EXPECT_EQ(loaded.errors, "");
            ce::Registry& registry = *loaded.registry;
            ASSERT_TRUE(registry.setValue(tandemoKey, u"Caption", REG_SZ, utf16z(u"Split")));
            ASSERT_TRUE(registry.save());
        }
        // Renaming a new file onto the link's own path would turn the link into a regular file,
        // and the real file would keep its old contents.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_NE(tandemo::test::readFile(target).find("\"Caption\"=\"Split\""), std::string::npos);
        EXPECT_EQ(std::distance(fs::directory_iterator(root.path() / "state"), {}), 1)
            << "nothing but the link in the state folder";
        // The temporary file takes the target's name with ".new" added and must be gone after a
        // successful save.
        EXPECT_FALSE(fs::exists(target.string() + ".new"));
        // Reads once more through the link, as the next start of the program would.
        ce::Registry reloaded(link);
        EXPECT_NE(reloaded.findKey(tandemoKey), nullptr);
    }
}

// Two arrangements of links that a save must not write through: a loop, which has no final file,
// and a link waiting at the name of the temporary file.
TEST(RegistryFile, ALoopOfLinksOrAPlantedTemporaryIsNeverWrittenThrough)
{
    namespace fs = std::filesystem;
    tandemo::test::TempDir dir;
    // Each link names the other, so resolving a.reg never ends at a file. The first can be created
    // before its target exists because the target is not checked.
    fs::create_symlink(dir.path() / "b.reg", dir.path() / "a.reg");
    fs::create_symlink(dir.path() / "a.reg", dir.path() / "b.reg");
    {
        // The capture covers the load as well as the save, so the message is searched for and not
        // compared with the whole text.
        testing::internal::CaptureStderr();
        ce::Registry looped(dir.path() / "a.reg");
        // Loading through the loop leaves a registry that still accepts values; only the save
        // fails.
        ASSERT_TRUE(looped.setValue(tandemoKey, u"x", REG_DWORD, {1, 0, 0, 0}));
        EXPECT_FALSE(looped.save());
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("a.reg: cannot be written: "), std::string::npos) << errors;
        EXPECT_TRUE(fs::is_symlink(dir.path() / "a.reg")) << "the link is left as it was";
        EXPECT_TRUE(fs::is_symlink(dir.path() / "b.reg"));
    }

    // A link where the temporary file goes is replaced, not followed.
    tandemo::test::writeFile(dir.path() / "victim.txt", "keep me");
    // The save of registry.reg uses registry.reg.new as its temporary file. Opening that name
    // without care would follow the link and overwrite victim.txt.
    fs::create_symlink(dir.path() / "victim.txt", dir.path() / "registry.reg.new");
    ce::Registry registry(dir.path() / "registry.reg");
    ASSERT_TRUE(registry.setValue(tandemoKey, u"x", REG_DWORD, {1, 0, 0, 0}));
    ASSERT_TRUE(registry.save());
    EXPECT_EQ(tandemo::test::readFile(dir.path() / "victim.txt"), "keep me");
    // exists() follows links and victim.txt is still there, so false here means that the link
    // itself is gone.
    EXPECT_FALSE(fs::exists(dir.path() / "registry.reg.new"));
    // symlink_status looks at the entry without following it. Had the link been renamed into
    // place, this would report a link and not a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / "registry.reg")));
}

// The interface of the emulator's "reg set" / "reg delete" and of the state dump.
TEST(RegistryPaths, SetDeleteAndVisitByFullPath)
{
    ce::Registry registry("/nonexistent/registry.reg");
    EXPECT_TRUE(registry.setValue(u"HKLM\\SOFTWARE\\Norvaldt\\Tandemo", u"Caption", REG_SZ,
                                  utf16z(u"Split")));
    // The lower-case spelling must reach the keys made by the call above, with only Sub being new.
    // Missing keys along a path are created by setValue.
    EXPECT_TRUE(registry.setValue(u"HKEY_LOCAL_MACHINE\\software\\norvaldt\\tandemo\\Sub", u"x",
                                  REG_DWORD, {1, 0, 0, 0}));
    EXPECT_TRUE(registry.changed());
    EXPECT_FALSE(registry.setValue(u"HKEY_NOWHERE\\x", u"x", REG_DWORD, {1, 0, 0, 0}));
    // The literal stands for two backslashes in a row, which is an empty key name, and such a path
    // is refused.
    EXPECT_FALSE(registry.setValue(u"HKLM\\\\x", u"x", REG_DWORD, {1, 0, 0, 0}));

    std::vector<std::u16string> paths;
    registry.forEachKey(
        [&](const std::u16string& path, const ce::RegistryKey&) { paths.push_back(path); });
    // A parent comes before its children, and the roots come in a fixed order even when empty. The
    // list also shows that the two refused calls created nothing and that the first spelling of
    // each key was kept.
    const std::vector<std::u16string> expected = {
        u"HKEY_LOCAL_MACHINE",
        u"HKEY_LOCAL_MACHINE\\SOFTWARE",
        u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt",
        u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo",
        u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo\\Sub",
        u"HKEY_CURRENT_USER",
        u"HKEY_CLASSES_ROOT",
        u"HKEY_USERS",
    };
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(ce::registryTypeName(REG_SZ), "REG_SZ");
    EXPECT_EQ(ce::registryTypeName(REG_DWORD), "REG_DWORD");
    EXPECT_EQ(ce::registryTypeName(REG_BINARY), "REG_BINARY");

    EXPECT_FALSE(registry.deleteValue(u"HKLM\\SOFTWARE\\Norvaldt\\Tandemo", u"Missing"));
    // Value names ignore letter case too: the value was set as Caption.
    EXPECT_TRUE(registry.deleteValue(u"HKLM\\SOFTWARE\\Norvaldt\\Tandemo", u"caption"));
    EXPECT_TRUE(registry.findKey(tandemoKey)->values().empty());
    // A root cannot be deleted, whatever lies under it.
    EXPECT_FALSE(registry.deleteKey(u"HKLM"));
    // Deleting a key takes its whole subtree along, here Tandemo and Sub, and the second attempt
    // below fails because nothing is left to delete.
    EXPECT_TRUE(registry.deleteKey(u"hklm\\SOFTWARE\\Norvaldt"));
    EXPECT_EQ(registry.findKey(tandemoKey), nullptr);
    EXPECT_FALSE(registry.deleteKey(u"HKLM\\SOFTWARE\\Norvaldt"));
    EXPECT_EQ(contents(registry).size(), 5u); // four roots and SOFTWARE
}

} // namespace
