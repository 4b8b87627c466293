// The registry entry points on a running device: Win32 results, buffers and persistence.
#include "file_bytes.h"
#include "support/temp_dir.h"

#include "device/device.h"
#include "base/text.h"
#include "registry/registry.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <vector>

namespace {

// Runs the Win32 registry calls against a device whose state lives in a temporary folder, and
// checks result codes, caller buffers, the key tree in memory and the text of registry.reg. Most
// tests start from createSettingsKey, which makes or reopens the key at settingsPath, and then
// work through the handle it returns. The calls name no device, so one must be running for them to
// succeed; the last test covers its absence. Changes stay in memory until a close, a flush or the
// end of the device, so a check of the file has to follow one of those.
const WCHAR* const settingsPath = u"SOFTWARE\\Norvaldt\\Tandemo";

// Taking ints lets one list mix character literals with numbers such as 0xfe; each is cut to its
// low 8 bits. Text is spelled out as UTF-16 with the low byte first, so 'T', 0 is one character.
std::vector<uint8_t> bytesOf(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// GoogleTest builds a new instance for each test, so keys, open handles and armed faults do not
// carry over from one test to the next.
class RegistryApiTest : public ::testing::Test {
  protected:
    // The result of find is dereferenced at once, so "qvga" must name an existing profile. The
    // temporary folder becomes the device's state folder.
    RegistryApiTest() : device_(*ce::DeviceProfile::find("qvga"), dir_.path()) {}

    // Opens the key if it already exists, so a test may call this again after closing. A failure
    // is recorded and the test goes on, because the ASSERT macros cannot be used in a function
    // that returns a value. The caller closes the handle.
    HKEY createSettingsKey(DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, settingsPath, 0, nullptr, 0, 0, nullptr, &key,
                                  disposition),
                  ERROR_SUCCESS);
        return key;
    }
    // Reads the file from disk rather than asking the device, so changes not yet saved do not
    // show.
    std::string fileText() const { return tandemo::test::readFile(dir_.path() / "registry.reg"); }

    // Must stay declared before device_: members are built in order and destroyed in reverse, so
    // the folder is there when the device starts and still there when it saves at shutdown.
    tandemo::test::TempDir dir_;
    ce::Device device_;
};

// RegQueryValueExW with every combination of buffer and size that the program uses.
TEST_F(RegistryApiTest, QueryValueReportsSizesAndLeavesSmallBuffersUntouched)
{
    HKEY key = createSettingsKey();
    const auto stored = bytesOf({'T', 0, 'a', 0, 0, 0}); // "Ta" with its terminator
    // The size counts bytes, not characters: three UTF-16 units make 6.
    ASSERT_EQ(RegSetValueExW(key, u"Caption", 0, REG_SZ, stored.data(), 6), ERROR_SUCCESS);

    // bufferSize is what the caller claims on entry and reportedSize is what the call leaves in
    // the same variable. A false withType passes a null type pointer.
    struct Case {
        const char* scenario;
        bool withBuffer;
        bool withType;
        DWORD bufferSize;
        LONG result;
        DWORD reportedSize;
        bool filled;
    };
    // The reported size is the stored 6 bytes even when the call fails, so a caller can allocate
    // and retry. A null buffer with size 0 is a successful size query, while a real buffer with
    // size 0 is one that is too small.
    const Case cases[] = {
        {"exact buffer", true, true, 6, ERROR_SUCCESS, 6, true},
        {"larger buffer", true, true, 32, ERROR_SUCCESS, 6, true},
        {"buffer one byte short", true, true, 5, ERROR_MORE_DATA, 6, false},
        {"zero-size buffer", true, false, 0, ERROR_MORE_DATA, 6, false},
        {"null buffer asks for the size", false, true, 0, ERROR_SUCCESS, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        // The fill byte makes stray writes visible. At 40 bytes the buffer is larger than the
        // largest claimed size, 32, leaving room to notice a small overrun.
        std::vector<uint8_t> buffer(40, 0xCC);
        DWORD size = c.bufferSize;
        DWORD type = 0xDEAD;
        // The value was stored as "Caption", so this also shows that value names match without
        // regard to case.
        LONG result = RegQueryValueExW(key, u"caption", nullptr, c.withType ? &type : nullptr,
                                       c.withBuffer ? buffer.data() : nullptr, &size);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(size, c.reportedSize);
        // The type is delivered even with ERROR_MORE_DATA, as in the case one byte short. Where no
        // type pointer was passed, the marker must survive.
        EXPECT_EQ(type, c.withType ? DWORD(REG_SZ) : DWORD(0xDEAD));
        if (c.filled) {
            EXPECT_EQ(0, std::memcmp(buffer.data(), stored.data(), stored.size()));
            EXPECT_EQ(buffer[6], 0xCC) << "wrote past the data";
        } else {
            EXPECT_EQ(buffer, std::vector<uint8_t>(40, 0xCC)) << "buffer was touched";
        }
    }
    RegCloseKey(key);
}

TEST_F(RegistryApiTest, MissingValuesAndBadArguments)
{
    HKEY key = createSettingsKey();
    DWORD value = 7;
    ASSERT_EQ(RegSetValueExW(key, u"Color Axis", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
              ERROR_SUCCESS);
    BYTE buffer[8];
    DWORD size = sizeof(buffer);
    DWORD reserved = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Upgrade", nullptr, nullptr, buffer, &size),
              ERROR_FILE_NOT_FOUND);
    // A buffer without a size pointer is refused, as its capacity is unknown.
    EXPECT_EQ(RegQueryValueExW(key, u"Color Axis", nullptr, nullptr, buffer, nullptr),
              ERROR_INVALID_PARAMETER);
    // The reserved argument has to be null; even a pointer to zero is refused.
    EXPECT_EQ(RegQueryValueExW(key, u"Color Axis", &reserved, nullptr, buffer, &size),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteValueW(key, u"Upgrade"), ERROR_FILE_NOT_FOUND);
    // Null data is refused here because the size claims 4 bytes.
    EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    // Starts as a non-null marker so that the check below proves a failed open clears the caller's
    // handle.
    HKEY result = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Nobody", 0, 0, &result),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(result, nullptr);
    // A path is relative to its root key and may not begin with a backslash.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"\\SOFTWARE", 0, 0, &result),
              ERROR_INVALID_PARAMETER);
    // After C++ escaping the path holds two backslashes in a row, which leaves an empty key name
    // between them.
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"a\\\\b", 0, nullptr, 0, 0, nullptr, &result, nullptr),
        ERROR_INVALID_PARAMETER);
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"a", 0, nullptr, 0, 0, nullptr, nullptr, nullptr),
        ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

// Every type keeps exactly the bytes it was given; REG_SZ gets no terminator added.
TEST_F(RegistryApiTest, ValuesKeepTheirTypeAndBytes)
{
    struct Case {
        const char16_t* name;
        DWORD type;
        std::vector<uint8_t> data;
    };
    // The awkward cases are text of 3 bytes, which ends in half a character, a value with no
    // bytes, and an empty name, which stands for the key's default value.
    const Case cases[] = {
        {u"text", REG_SZ, bytesOf({'A', 0, 'b', 0, 0, 0})},
        {u"text without terminator", REG_SZ, bytesOf({'A', 0, 'b', 0})},
        {u"odd text", REG_SZ, bytesOf({'A', 0, 'b'})},
        {u"number", REG_DWORD, bytesOf({0x2a, 0, 0, 0x80})},
        {u"binary", REG_BINARY, bytesOf({0, 1, 0xfe, 0xff, 0x10})},
        {u"empty binary", REG_BINARY, {}},
        {u"list", REG_MULTI_SZ, bytesOf({'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0})},
        {u"", REG_EXPAND_SZ, bytesOf({'%', 0, 0, 0})},
    };
    HKEY key = createSettingsKey();
    // All values are written before any is read back, so one that overwrote another would be
    // caught.
    for (const Case& c : cases)
        ASSERT_EQ(RegSetValueExW(key, c.name, 0, c.type, c.data.data(),
                                 static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(ce::utf16ToUtf8(c.name));
        std::vector<uint8_t> buffer(16, 0xCC);
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD type = 0;
        ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, buffer.data(), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        // Cutting the buffer to the returned size makes the next comparison check length and
        // content together; the empty value must give an empty vector.
        buffer.resize(size);
        EXPECT_EQ(buffer, c.data);
    }
    // The default value is also reached through a null name.
    DWORD size = 0;
    // Only the size is asked for: 4 bytes, the '%' and its terminator stored under the empty name
    // above.
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    RegCloseKey(key);
}

TEST_F(RegistryApiTest, KeysAreFoundIgnoringCaseAndKeepTheirCreatedCase)
{
    DWORD disposition = 0;
    HKEY key = createSettingsKey(&disposition);
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    HKEY again = nullptr;
    // Differs from settingsPath only in case, so it must open the same key instead of making a
    // second one.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"software\\NORVALDT\\tandemo", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &again, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    DWORD one = 1;
    ASSERT_EQ(RegSetValueExW(again, u"Use Caption", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
              ERROR_SUCCESS);
    DWORD read = 0;
    DWORD size = 4;
    // Written through one handle and read through the other with no close between them: both refer
    // to the same live key.
    EXPECT_EQ(RegQueryValueExW(key, u"USE CAPTION", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(&read), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(read, 1u);

    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE", 0, 0, &software), ERROR_SUCCESS);
    WCHAR name[32];
    // Counts characters, not bytes. On entry it includes room for the terminator; on return it
    // does not, hence 8 for "Norvaldt".
    DWORD length = 32;
    ASSERT_EQ(RegEnumKeyExW(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(ce::view(name)), u"Norvaldt");
    EXPECT_EQ(length, 8u);
    length = 8; // no room for the terminator
    EXPECT_EQ(RegEnumKeyExW(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    length = 32;
    // SOFTWARE has a single subkey, so index 1 is already past the end.
    EXPECT_EQ(RegEnumKeyExW(software, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    // findKey accepts the short root names in either case, while path() gives the long root name
    // and the case used at creation.
    EXPECT_NE(device_.registry().findKey(u"HKLM\\software\\norvaldt\\TANDEMO"), nullptr);
    EXPECT_EQ(device_.registry().findKey(u"hklm\\SOFTWARE\\NORVALDT")->path(),
              u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt");
    RegCloseKey(software);
    RegCloseKey(again);
    RegCloseKey(key);
    // The header keeps the spelling of the first create, not that of the later one that only
    // opened the key.
    EXPECT_NE(fileText().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo]"),
              std::string::npos);
}

TEST_F(RegistryApiTest, KeysGoNoDeeperThan512Levels)
{
    std::u16string path = u"Deep";
    // "Deep" is level 1 and the loop adds 511 more, which reaches exactly 512 below the root.
    for (int level = 1; level < 512; ++level)
        path += u"\\k";
    HKEY deepest = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &deepest, nullptr),
              ERROR_SUCCESS);
    HKEY below = nullptr;
    // The limit counts from the root, not from the handle passed in: "one" would be level 513 and
    // "more" level 514.
    EXPECT_EQ(RegCreateKeyExW(deepest, u"one\\more", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &below,
                              nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(below, nullptr);
    RegCloseKey(deepest);
    // Nothing of the refused path was made; the deepest key is written and read back.
    EXPECT_EQ(device_.registry().findKey(u"HKCU\\" + path + u"\\one"), nullptr);
    // A separate Registry parses the file saved by the close above, so the reader must accept the
    // full depth as well.
    ce::Registry reread(device_.stateDir() / "registry.reg");
    EXPECT_NE(reread.findKey(u"HKEY_CURRENT_USER\\" + path), nullptr);
}

TEST_F(RegistryApiTest, EnumeratesValuesInCreationOrder)
{
    HKEY key = createSettingsKey();
    const char16_t* names[] = {u"Caption", u"Color Axis", u"Start Color"};
    for (const char16_t* name : names) {
        DWORD zero = 0;
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<BYTE*>(&zero), 4);
    }
    DWORD five = 5;
    // Setting an existing name in another case replaces its data only; the value keeps index 0 and
    // the spelling "Caption".
    RegSetValueExW(key, u"CAPTION", 0, REG_DWORD, reinterpret_cast<BYTE*>(&five), 4); // in place
    for (DWORD i = 0; i < 3; ++i) {
        WCHAR name[32];
        DWORD length = 32;
        DWORD type = 0;
        DWORD data = 0;
        DWORD size = 4;
        ASSERT_EQ(RegEnumValueW(key, i, name, &length, nullptr, &type,
                                reinterpret_cast<BYTE*>(&data), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::u16string(ce::view(name)), names[i]);
        EXPECT_EQ(length, std::char_traits<char16_t>::length(names[i]));
        // Only the first value was set again, so it reads 5 and the others keep 0.
        EXPECT_EQ(data, i == 0 ? 5u : 0u);
    }
    WCHAR small[4];
    DWORD length = 4;
    // "Caption" needs 8 characters with its terminator and only 4 are offered.
    EXPECT_EQ(RegEnumValueW(key, 0, small, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    // The length is both input and output, so it is set afresh before the next call.
    length = 32;
    WCHAR name[32];
    EXPECT_EQ(RegEnumValueW(key, 3, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(RegistryApiTest, StaleAndDeletedHandles)
{
    HKEY key = createSettingsKey();
    HKEY child = nullptr;
    // Creates "Panes" on the way to "Top", giving the branch two levels to delete later.
    ASSERT_EQ(RegCreateKeyExW(key, u"Panes\\Top", 0, nullptr, 0, 0, nullptr, &child, nullptr),
              ERROR_SUCCESS);
    // Closing the parent's handle leaves child usable; the two handles are independent.
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(key, u"x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(
        RegQueryValueExW(reinterpret_cast<HKEY>(0x12345), u"x", nullptr, nullptr, nullptr, &size),
        ERROR_INVALID_HANDLE);

    // Deleting removes the whole branch; a handle still open inside it is told so.
    HKEY norvaldt = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Norvaldt", 0, 0, &norvaldt),
              ERROR_SUCCESS);
    // Succeeds although the key still has subkeys and child is open inside it.
    EXPECT_EQ(RegDeleteKeyW(norvaldt, u"Tandemo"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(norvaldt, u"Tandemo"), ERROR_FILE_NOT_FOUND);
    DWORD one = 1;
    // The handle is still known but its key is gone, so the error differs from the
    // ERROR_INVALID_HANDLE given for a closed handle.
    EXPECT_EQ(RegSetValueExW(child, u"x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
              ERROR_KEY_DELETED);
    // A handle to a deleted key must still be closed, and that succeeds.
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    HKEY reopened = nullptr;
    EXPECT_EQ(
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Norvaldt\\Tandemo\\Panes", 0, 0, &reopened),
        ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    RegCloseKey(norvaldt);
    // The first close had saved the key to the file, so its absence shows that a later save drops
    // deleted branches.
    EXPECT_EQ(fileText().find("Tandemo"), std::string::npos);
}

// Changes reach the file when the key is closed or flushed, never before, and the file is
// replaced by a new one rather than rewritten in place.
TEST_F(RegistryApiTest, CloseAndFlushPersistAtomically)
{
    HKEY key = createSettingsKey();
    // This first save provides the file that the hard link below refers to.
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    ASSERT_TRUE(std::filesystem::exists(dir_.path() / "registry.reg"));
    // A second name for the file as it is now: an in-place rewrite would change it too.
    std::filesystem::create_hard_link(dir_.path() / "registry.reg", dir_.path() / "before.reg");
    const std::string before = fileText();

    key = createSettingsKey();
    DWORD value = 0x2a;
    ASSERT_EQ(RegSetValueExW(key, u"Upgrade", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
              ERROR_SUCCESS);
    EXPECT_EQ(fileText(), before) << "written before close or flush";
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    EXPECT_NE(fileText().find("\"Upgrade\"=dword:0000002a"), std::string::npos);
    // Replacing registry.reg gives that name a new file, while before.reg still leads to the old
    // one with its old text.
    EXPECT_EQ(tandemo::test::readFile(dir_.path() / "before.reg"), before)
        << "the old file was rewritten in place";
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "registry.reg.new"));

    value = 3;
    ASSERT_EQ(RegSetValueExW(key, u"Upgrade", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
              ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_NE(fileText().find("\"Upgrade\"=dword:00000003"), std::string::npos);

    // What was saved is what a new device reads.
    ce::Registry reloaded(dir_.path() / "registry.reg");
    auto settings = reloaded.findKey(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->value(u"Upgrade"), nullptr);
    // The number is stored with its low byte first, so 3 becomes 3, 0, 0, 0.
    EXPECT_EQ(settings->value(u"Upgrade")->data, bytesOf({3, 0, 0, 0}));
}

TEST_F(RegistryApiTest, InjectedFailuresFailOnlyTheChosenCalls)
{
    HKEY key = nullptr;
    // Faults are armed by entry point name, and this one is used up by the next call of that name.
    device_.faults().failNext("RegCreateKeyExW");
    EXPECT_NE(
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, settingsPath, 0, nullptr, 0, 0, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
    // The failed create must leave no part of the path behind, not even the key above the last
    // one.
    EXPECT_EQ(device_.registry().findKey(u"HKLM\\SOFTWARE\\Norvaldt"), nullptr);
    key = createSettingsKey();

    DWORD value = 1;
    // The count starts when the fault is armed: "a" passes, "b" is the second call and fails, and
    // "c" passes again.
    device_.faults().failNth("RegSetValueExW", 2);
    EXPECT_EQ(RegSetValueExW(key, u"a", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
              ERROR_SUCCESS);
    EXPECT_NE(RegSetValueExW(key, u"b", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, u"c", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
              ERROR_SUCCESS);
    DWORD size = 0;
    // The injected failure stored nothing, so the value is reported as missing.
    EXPECT_EQ(RegQueryValueExW(key, u"b", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    device_.faults().failNext("RegQueryValueExW");
    EXPECT_NE(RegQueryValueExW(key, u"a", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, u"a", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    RegCloseKey(key);
}

// A value set and never closed or flushed still reaches the file when the device shuts
// down, and the next device on the same state folder starts with it.
TEST(RegistryAcrossDevices, ShutdownSavesAndTheNextDeviceReads)
{
    tandemo::test::TempDir state;
    const auto& profile = *ce::DeviceProfile::find("qvga");
    {
        // The inner block ends this device's life before the next one starts on the same folder.
        // The key is left open on purpose, so only the shutdown can save the value.
        ce::Device device(profile, state.path());
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Unclosed", 0, nullptr, 0, 0, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        DWORD value = 9;
        ASSERT_EQ(
            RegSetValueExW(key, u"Left open", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
            ERROR_SUCCESS);
    }
    ce::Device next(profile, state.path());
    HKEY key = nullptr;
    // The lower-case name also shows that case is ignored for keys read back from the file.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"unclosed", 0, 0, &key), ERROR_SUCCESS);
    DWORD value = 0;
    DWORD size = sizeof(value);
    EXPECT_EQ(RegQueryValueExW(key, u"Left open", nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                               &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 9u);
    RegCloseKey(key);
}

TEST(RegistryWithoutDevice, EveryEntryPointFailsCleanly)
{
    // Uses TEST rather than the fixture so that no device is running. It also relies on earlier
    // tests' devices no longer being current once destroyed.
    ASSERT_EQ(ce::Device::current(), nullptr);
    // Even with no device, a failing create must clear the caller's handle, which the non-null
    // start makes visible.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_NE(
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, settingsPath, 0, nullptr, 0, 0, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, settingsPath, 0, 0, &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_NE(RegQueryValueExW(HKEY_LOCAL_MACHINE, u"x", nullptr, nullptr, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_NE(RegSetValueExW(HKEY_LOCAL_MACHINE, u"x", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    // With a device running, closing a predefined root succeeds, so this failure comes from the
    // missing device alone.
    EXPECT_NE(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_NE(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

} // namespace
