// The settings record: what a first run writes, how far damaged or partial values load, what
// is written back at the end, and a device whose key cannot be opened.
#include "program/program_host.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

using tandemo::test::ProgramHost;
using tandemo::test::Utf8;

using tandemo::test::SETTINGS_KEY;

// Copies the value in memory order, as the registry stores it: on a little-endian host 0x0000D400
// becomes the bytes 00 D4 00 00.
std::vector<BYTE> Dword(DWORD value)
{
    std::vector<BYTE> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// REG_SZ data, two bytes to a unit. The buffer starts zeroed and has room for one more unit when
// terminated is true, so the terminator needs no copying: "abc" gives 8 bytes, or 6 without it.
std::vector<BYTE> Text(const std::u16string& text, bool terminated = true)
{
    std::vector<BYTE> bytes((text.size() + (terminated ? 1 : 0)) * 2, 0);
    std::memcpy(bytes.data(), text.data(), text.size() * 2);
    return bytes;
}

// Puts x in bytes 0 to 3 and y in bytes 4 to 7, the layout of a POINT. Negative coordinates keep
// their two's complement form, so Pair(-3, 200) begins with FD FF FF FF.
std::vector<BYTE> Pair(LONG x, LONG y)
{
    std::vector<BYTE> bytes(8);
    std::memcpy(bytes.data(), &x, 4);
    std::memcpy(bytes.data() + 4, &y, 4);
    return bytes;
}

// One value in the raw form the registry API takes, so that stored and expected data can be
// compared byte for byte. The name is a borrowed pointer and must outlive the record; the lists
// below use literals.
struct RegistryValue {
    const WCHAR* name;
    DWORD type;
    std::vector<BYTE> data;
};

// The sixteen values, in their order, as the defaults make them on a 240-pixel-wide screen.
std::vector<RegistryValue> DefaultValues()
{
    // The order matters to the partial-load test, which counts by position: Caption is 0, Image
    // Path 9, Eye Position 10 and Upgrade 15. Colours have red in the lowest byte, so 0x0000D400
    // is RGB(0, 212, 0).
    return {
        {L"Caption", REG_SZ, Text(u"Tandemo")},
        {L"Color Axis", REG_DWORD, Dword(0)},
        {L"Start Color", REG_DWORD, Dword(0x0000D400)},
        {L"Stop Color", REG_DWORD, Dword(0x00D40000)},
        {L"Text Color", REG_DWORD, Dword(0x00FFD4FF)},
        {L"Control Color", REG_DWORD, Dword(0x00FFD4FF)},
        {L"Text Shadow", REG_DWORD, Dword(1)},
        {L"Use Caption", REG_DWORD, Dword(1)},
        {L"Color Mode", REG_DWORD, Dword(0)},
        {L"Image Path", REG_SZ, Text(u"")},
        {L"Eye Position", REG_BINARY, Pair(112, 5)},
        {L"Eye Animation", REG_DWORD, Dword(1)},
        {L"SIP Autosize", REG_DWORD, Dword(1)},
        {L"Auto Capture", REG_DWORD, Dword(1)},
        {L"Window Autosize", REG_DWORD, Dword(1)},
        {L"Upgrade", REG_DWORD, Dword(0)},
    };
}

// The same values, none of them the default.
std::vector<RegistryValue> CustomValues()
{
    // Names and order have to match DefaultValues, because the partial-load test mixes the two
    // lists by index. Upgrade is 2, the number the running program stores itself, so a start on
    // this full record leaves the eye where it is.
    return {
        {L"Caption", REG_SZ, Text(u"Split")},
        {L"Color Axis", REG_DWORD, Dword(1)},
        {L"Start Color", REG_DWORD, Dword(0x00112233)},
        {L"Stop Color", REG_DWORD, Dword(0x00445566)},
        {L"Text Color", REG_DWORD, Dword(0x00778899)},
        {L"Control Color", REG_DWORD, Dword(0x00AABBCC)},
        {L"Text Shadow", REG_DWORD, Dword(0)},
        {L"Use Caption", REG_DWORD, Dword(0)},
        {L"Color Mode", REG_DWORD, Dword(1)},
        {L"Image Path", REG_SZ, Text(u"\\My Documents\\bar.bmp")},
        {L"Eye Position", REG_BINARY, Pair(-3, 200)},
        {L"Eye Animation", REG_DWORD, Dword(0)},
        {L"SIP Autosize", REG_DWORD, Dword(0)},
        {L"Auto Capture", REG_DWORD, Dword(0)},
        {L"Window Autosize", REG_DWORD, Dword(0)},
        {L"Upgrade", REG_DWORD, Dword(2)},
    };
}

// Reads and writes the settings key through the registry API, as the program's process.
class SettingsKey {
  public:
    explicit SettingsKey(ProgramHost& host) : host_(host) {}

    // Gives an empty result when the key cannot be opened, the value is missing or its data
    // exceeds the buffer; callers cannot tell these apart. The longest data written here, 256
    // characters with a terminator, takes 514 bytes. The result keeps the caller's name pointer.
    std::optional<RegistryValue> Read(const WCHAR* name)
    {
        std::optional<RegistryValue> result;
        host_.run([&] {
            HKEY key = NULL;
            // This return leaves the lambda, not Read, which then hands back the empty result.
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, 0, &key) != ERROR_SUCCESS)
                return;
            BYTE buffer[2048];
            DWORD size = sizeof(buffer);
            DWORD type = 0;
            // The query replaces size with the number of bytes stored, so the copied data has its
            // exact length and a missing or extra terminator shows up in a comparison.
            if (RegQueryValueExW(key, name, NULL, &type, buffer, &size) == ERROR_SUCCESS)
                result = RegistryValue{name, type, std::vector<BYTE>(buffer, buffer + size)};
            RegCloseKey(key);
        });
        return result;
    }

    // Opens the key without creating it, so that asking does not bring it into being.
    bool Exists()
    {
        bool exists = false;
        host_.run([&] {
            HKEY key = NULL;
            exists = RegOpenKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, 0, &key) == ERROR_SUCCESS;
            if (exists)
                RegCloseKey(key);
        });
        return exists;
    }

    // Creates the key if it is not there, so that a test can store values before a record has ever
    // been built. A failed ASSERT here returns from the lambda: it marks the test as failed, but
    // the caller carries on.
    void Write(const RegistryValue& value)
    {
        host_.run([&] {
            HKEY key = NULL;
            ASSERT_EQ(
                RegCreateKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, NULL, 0, 0, NULL, &key, NULL),
                ERROR_SUCCESS);
            ASSERT_EQ(RegSetValueExW(key, value.name, 0, value.type, value.data.data(),
                                     (DWORD)value.data.size()),
                      ERROR_SUCCESS);
            RegCloseKey(key);
        });
    }

    // The key has to exist, but the result of the deletion is not checked, so a value that is
    // already gone does not fail the test.
    void Delete(const WCHAR* name)
    {
        host_.run([&] {
            HKEY key = NULL;
            ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, 0, &key), ERROR_SUCCESS);
            RegDeleteValueW(key, name);
            RegCloseKey(key);
        });
    }

    void WriteAll(const std::vector<RegistryValue>& values)
    {
        for (const RegistryValue& value : values)
            Write(value);
    }

    // Looks at the listed values and ignores others in the key, so a test can name just the part
    // it cares about. A missing value ends the comparison, since there is nothing to dereference;
    // a wrong type or wrong data is reported and the loop goes on.
    void ExpectHolds(const std::vector<RegistryValue>& values)
    {
        for (const RegistryValue& value : values) {
            std::optional<RegistryValue> stored = Read(value.name);
            ASSERT_TRUE(stored.has_value()) << Utf8(value.name);
            EXPECT_EQ(stored->type, value.type) << Utf8(value.name);
            EXPECT_EQ(stored->data, value.data) << Utf8(value.name);
        }
    }

  private:
    // A reference, so the host must outlive this object; the tests declare the host first.
    ProgramHost& host_;
};

// Builds a record as static initialisation does, lets body look at it, and ends it as
// process exit does.
void WithRecord(ProgramHost& host, const std::function<void(Settings&)>& body)
{
    // Construction, body and destruction share one run, because the record reaches the registry as
    // the current process. The body may use a SettingsKey, whose own run calls then nest inside
    // this one.
    host.run([&] {
        auto settings = std::make_unique<Settings>();
        body(*settings);
        // The destructor saves the record, so what a test reads from the key after WithRecord
        // returns includes that last save.
        settings.reset();
    });
}

TEST(SettingsRecord, FirstRunWritesAllSixteenValuesWithTheirDefaults)
{
    // The shell is not booted: the record needs a process, the registry and the screen's size, but
    // no task bar or Today screen.
    ProgramHost host("qvga", false);
    SettingsKey key(host);
    WithRecord(host, [&](Settings& settings) {
        EXPECT_EQ(Utf8(settings.getCaption()), "Tandemo");
        EXPECT_EQ(settings.getEyePosition().x, 112);
        EXPECT_EQ(settings.getEyePosition().y, 5);
        EXPECT_EQ(settings.getRevision(), 0u);
        // Written by the constructor, before the record ends.
        key.ExpectHolds(DefaultValues());
        EXPECT_TRUE(settings.Load()) << "every value exists now";
    });
}

// Upgrade is last in the order, so a revision of 2 shows that the load ran to the end. The closing
// check comes after the destructor's save and shows that loading and saving again changes no byte.
TEST(SettingsRecord, AStoredRecordLoadsIntoEveryField)
{
    ProgramHost host("qvga", false);
    SettingsKey key(host);
    key.WriteAll(CustomValues());
    WithRecord(host, [&](Settings& settings) {
        EXPECT_EQ(Utf8(settings.getCaption()), "Split");
        EXPECT_EQ(settings.getColorAxis(), 1u);
        EXPECT_EQ(settings.getStartColor(), 0x00112233u);
        EXPECT_EQ(settings.getStopColor(), 0x00445566u);
        EXPECT_EQ(settings.getTextColor(), 0x00778899u);
        EXPECT_EQ(settings.getControlColor(), 0x00AABBCCu);
        EXPECT_FALSE(settings.getTextShadow());
        EXPECT_FALSE(settings.getUseCaption());
        EXPECT_EQ(settings.getColorMode(), 1u);
        EXPECT_EQ(Utf8(settings.getImagePath()), "\\My Documents\\bar.bmp");
        EXPECT_EQ(settings.getEyePosition().x, -3);
        EXPECT_EQ(settings.getEyePosition().y, 200);
        EXPECT_FALSE(settings.getEyeAnimation());
        EXPECT_FALSE(settings.getSipAutosize());
        EXPECT_FALSE(settings.getAutoCapture());
        EXPECT_FALSE(settings.getWindowAutosize());
        EXPECT_EQ(settings.getRevision(), 2u);
    });
    key.ExpectHolds(CustomValues());
}

// A load stops at the first value that is missing or too large: the values before it keep
// what was stored, that value and the later ones their defaults, and the constructor writes
// the whole record again.
TEST(SettingsRecord, ALoadStopsAtTheFirstBadValueAndTheRecordIsRewritten)
{
    struct Case {
        const char* scenario;
        const WCHAR* badValue;
        // Null: the value is deleted.
        const std::vector<BYTE>* badData;
        // The bad value's position in the record's order, which is also the number of values
        // loaded before it.
        size_t valuesLoaded;
    };
    // Each is just too large for its field. Caption holds 16 units, or 32 bytes, and 16 characters
    // with their terminator take 34. Image Path holds 256 units, or 512 bytes, and 256 characters
    // with a terminator take 514. A POINT has 8 bytes, not 12.
    const std::vector<BYTE> longCaption = Text(u"ABCDEFGHIJKLMNOP");
    const std::vector<BYTE> longPath = Text(std::u16string(256, u'x'));
    const std::vector<BYTE> longPair(12, 1);
    const Case cases[] = {
        {"no Upgrade value", L"Upgrade", nullptr, 15},
        {"no Caption value", L"Caption", nullptr, 0},
        {"a Caption of 16 characters", L"Caption", &longCaption, 0},
        {"an Image Path of 256 characters", L"Image Path", &longPath, 9},
        {"an Eye Position of 12 bytes", L"Eye Position", &longPair, 10},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        ProgramHost host("qvga", false);
        SettingsKey key(host);
        key.WriteAll(CustomValues());
        if (test.badData != nullptr)
            key.Write({test.badValue, REG_SZ, *test.badData});
        else
            key.Delete(test.badValue);

        std::vector<RegistryValue> expected = DefaultValues();
        std::vector<RegistryValue> custom = CustomValues();
        // With a bad Image Path, valuesLoaded is 9: entries 0 to 8, Caption to Color Mode, are
        // taken from the custom list, while Image Path to Upgrade stay at their defaults.
        for (size_t i = 0; i < test.valuesLoaded; i++)
            expected[i] = custom[i];
        WithRecord(host, [&](Settings& settings) {
            key.ExpectHolds(expected);
            // Upgrade comes last, so whichever value stops the load, the revision stays at its
            // default of 0, even where the key held 2.
            EXPECT_EQ(settings.getRevision(), 0u);
        });
        // The same list must still hold after the destructor's save, which writes from memory and
        // not from the key's old content.
        key.ExpectHolds(expected);
    }
}

TEST(SettingsRecord, StoredTextIsAlwaysTerminated)
{
    struct Case {
        const char* scenario;
        std::vector<BYTE> stored;
        const char* caption;
    };
    // The first text is 32 bytes, exactly the field's size, so the load accepts it, but the last
    // unit must be the terminator and the P is lost. The same text stored with its terminator
    // would be 34 bytes and would stop the load, as in the test before.
    const Case cases[] = {
        {"16 units without a terminator fill the buffer", Text(u"ABCDEFGHIJKLMNOP", false),
         "ABCDEFGHIJKLMNO"},
        {"a short text without a terminator", Text(u"abc", false), "abc"},
        {"an empty text", Text(u""), ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        ProgramHost host("qvga", false);
        SettingsKey key(host);
        key.WriteAll(CustomValues());
        key.Write({L"Caption", REG_SZ, test.stored});
        WithRecord(host, [&](Settings& settings) {
            EXPECT_EQ(Utf8(settings.getCaption()), test.caption);
            EXPECT_EQ(settings.getRevision(), 2u) << "the load went on to the last value";
        });
    }
}

// The record keeps the number it loaded rather than reducing it to 0 or 1: the getter reads 5 as
// true and the save writes 5 back. The setter stores 1 for true, even when the field already reads
// as true.
TEST(SettingsRecord, ABooleanStoredAsFiveReadsTrueAndIsWrittenBackUnlessSet)
{
    struct Case {
        const char* scenario;
        bool setInBetween;
        DWORD written;
    };
    const Case cases[] = {
        {"left alone", false, 5},
        {"set by the preferences", true, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        ProgramHost host("qvga", false);
        SettingsKey key(host);
        key.WriteAll(CustomValues());
        key.Write({L"Text Shadow", REG_DWORD, Dword(5)});
        WithRecord(host, [&](Settings& settings) {
            EXPECT_TRUE(settings.getTextShadow());
            if (test.setInBetween)
                settings.setTextShadow(true);
        });
        key.ExpectHolds({{L"Text Shadow", REG_DWORD, Dword(test.written)}});
    }
}

TEST(SettingsRecord, TheEndOfTheProcessSavesWhatChangedInMemory)
{
    ProgramHost host("qvga", false);
    SettingsKey key(host);
    // The constructor has already filled the key with defaults, so the values expected below must
    // have been written after it.
    WithRecord(host, [&](Settings& settings) {
        settings.setCaption(L"Hello");
        settings.setEyePosition(POINT{7, -9});
        settings.setWindowAutosize(false);
        settings.setRevision(2);
        // RGB puts red in the lowest byte, so this is stored as 0x00030201.
        settings.setStopColor(RGB(1, 2, 3));
    });
    key.ExpectHolds({
        {L"Caption", REG_SZ, Text(u"Hello")},
        {L"Eye Position", REG_BINARY, Pair(7, -9)},
        {L"Window Autosize", REG_DWORD, Dword(0)},
        {L"Upgrade", REG_DWORD, Dword(2)},
        {L"Stop Color", REG_DWORD, Dword(0x00030201)},
    });
}

TEST(SettingsRecord, TextWritersKeepWithinTheirFields)
{
    ProgramHost host("qvga", false);
    host.run([&] {
        Settings settings;
        std::u16string longText(300, u'k');
        // char16_t and WCHAR are distinct types, so the units are copied one by one. The range
        // leaves out the string's terminator, which is therefore added by hand.
        std::vector<WCHAR> text(longText.begin(), longText.end());
        text.push_back(0);
        settings.setCaption(text.data());
        settings.setImagePath(text.data());
        // Of the 300 characters, each field keeps one fewer than its size, 15 of 16 and 255 of
        // 256, because the last unit is the terminator.
        EXPECT_EQ(Utf8(settings.getCaption()), std::string(15, 'k'));
        EXPECT_EQ(Utf8(settings.getImagePath()), std::string(255, 'k'));
    });
}

TEST(SettingsRecord, WithoutItsKeyTheRecordKeepsItsDefaultsAndPersistsNothing)
{
    ProgramHost host("qvga", false);
    SettingsKey key(host);
    // Set after the host is built and before the record, so the record's own attempt to create the
    // key is the one that fails. Load and Save returning false afterwards shows that it does not
    // try again.
    host.device().faults().failNext("RegCreateKeyExW");
    WithRecord(host, [&](Settings& settings) {
        EXPECT_EQ(Utf8(settings.getCaption()), "Tandemo");
        EXPECT_TRUE(settings.getSipAutosize());
        EXPECT_EQ(settings.getStartColor(), RGB(0, 212, 0));
        EXPECT_FALSE(settings.Load());
        EXPECT_FALSE(settings.Save());
    });
    EXPECT_FALSE(key.Exists());
}

TEST(SettingsRecord, AFailedWriteEndsTheSave)
{
    ProgramHost host("qvga", false);
    SettingsKey key(host);
    WithRecord(host, [&](Settings& settings) {
        // The three values are removed so that finding one again proves this Save wrote it.
        key.Delete(L"Upgrade");
        key.Delete(L"Color Axis");
        key.Delete(L"Caption");
        // Set inside the body, since the constructor's first-run writes would otherwise use up the
        // count. Save writes in record order: the first call stores Caption, the second fails on
        // Color Axis, and Upgrade, the sixteenth, is not reached.
        host.device().faults().failNth("RegSetValueExW", 2);
        EXPECT_FALSE(settings.Save());
        // These checks have to stay inside the body, because the end of the record saves once more
        // and could fill the gaps.
        EXPECT_TRUE(key.Read(L"Caption").has_value());
        EXPECT_FALSE(key.Read(L"Color Axis").has_value()) << "the failed value";
        EXPECT_FALSE(key.Read(L"Upgrade").has_value()) << "a value after it";
    });
}

// The record through the running program: written at start when incomplete, the float
// button's one-time move of the eye, and the save at exit.
TEST(SettingsThroughTheProgram, StartAndExitWriteTheRecord)
{
    struct Case {
        const char* scenario;
        bool storeCustom;
        const WCHAR* deleted;
        std::vector<RegistryValue> afterStart;
        std::vector<RegistryValue> afterExit;
    };
    // Upgrade decides whether the eye is moved. At its default of 0, whether on a first run or
    // because the value is missing, the program puts the eye at (0, 0) and stores 2 during the
    // start. A stored 2 leaves the eye at (-3, 200). In the second case the values before Upgrade
    // still load, which is why Split and the custom Start Color survive.
    const Case cases[] = {
        {"a device without the key",
         false,
         nullptr,
         {{L"Caption", REG_SZ, Text(u"Tandemo")}, {L"Upgrade", REG_DWORD, Dword(2)}},
         {{L"Caption", REG_SZ, Text(u"Tandemo")},
          {L"Eye Position", REG_BINARY, Pair(0, 0)},
          {L"Upgrade", REG_DWORD, Dword(2)}}},
        {"a record without Upgrade",
         true,
         L"Upgrade",
         {{L"Caption", REG_SZ, Text(u"Split")}, {L"Upgrade", REG_DWORD, Dword(2)}},
         {{L"Caption", REG_SZ, Text(u"Split")},
          {L"Start Color", REG_DWORD, Dword(0x00112233)},
          {L"Eye Position", REG_BINARY, Pair(0, 0)},
          {L"Upgrade", REG_DWORD, Dword(2)}}},
        {"a full record keeps the eye where it was",
         true,
         nullptr,
         {{L"Eye Position", REG_BINARY, Pair(-3, 200)}},
         {{L"Caption", REG_SZ, Text(u"Split")},
          {L"Eye Position", REG_BINARY, Pair(-3, 200)},
          {L"Upgrade", REG_DWORD, Dword(2)}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        // Here the shell is booted, because the real module runs as a process of its own. The
        // SettingsKey still works as the probe process and sees the same device registry.
        ProgramHost host("qvga");
        SettingsKey key(host);
        if (test.storeCustom)
            key.WriteAll(CustomValues());
        if (test.deleted != nullptr)
            key.Delete(test.deleted);
        ce::Process* program = host.launchProgram(u"");
        ASSERT_NE(program, nullptr);
        // Three simulated seconds let the program finish its start, including the write of
        // Upgrade, before the key is read.
        host.device().advance(3000);
        ASSERT_TRUE(program->running());
        key.ExpectHolds(test.afterStart);
        // Stale values, which only the save at the end of the process puts right.
        key.Write({L"Caption", REG_SZ, Text(u"Stale")});
        // Caption and Upgrade appear in all three afterExit lists, so a missing save at exit fails
        // in whichever case is run.
        key.Write({L"Upgrade", REG_DWORD, Dword(0)});
        // Posted rather than sent, so the call returns at once and the program handles the close
        // when the device runs on below.
        host.run([&] { PostMessageW(FindWindowW(L"Tandemo", L"Tandemo"), WM_CLOSE, 0, 0); });
        host.device().runUntilIdle();
        EXPECT_FALSE(program->running());
        key.ExpectHolds(test.afterExit);
    }
}

TEST(SettingsThroughTheProgram, ABooleanStoredAsFiveIsWrittenBackAsFive)
{
    ProgramHost host("qvga");
    SettingsKey key(host);
    key.WriteAll(CustomValues());
    key.Write({L"Auto Capture", REG_DWORD, Dword(5)});
    ce::Process* program = host.launchProgram(u"");
    ASSERT_NE(program, nullptr);
    host.device().advance(3000);
    // The program has loaded the 5 by now. Finding 5 again after the exit therefore means the save
    // wrote the loaded number from memory: an untouched key would hold 0, and a value reduced to a
    // boolean would be 1.
    key.Write({L"Auto Capture", REG_DWORD, Dword(0)});
    host.run([&] { PostMessageW(FindWindowW(L"Tandemo", L"Tandemo"), WM_CLOSE, 0, 0); });
    host.device().runUntilIdle();
    EXPECT_FALSE(program->running());
    key.ExpectHolds({{L"Auto Capture", REG_DWORD, Dword(5)}});
}

} // namespace
