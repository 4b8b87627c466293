// The resource entry points over a running program's module: finding, loading, bitmaps,
// icons, left-out resources and injected failures.
#include "support/temp_dir.h"

#include "device/device.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "kernel/module_resources.h"
#include "resources/icon_table.h"
#include "resources/resource_file.h"
#include "windows.h"
#include "program_resource_path.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tandemo::test::programResourcePath;

// Builds the faults in a single expression, so that a derived fixture can hand them to the base
// constructor, before any body of its own runs.
ce::Faults faultsFrom(std::initializer_list<const char*> options)
{
    ce::Faults faults;
    for (const char* option : options)
        faults.add(option);
    return faults;
}

// A device running one instance of a module that carries the program's resources.
class ResourceApiTest : public ::testing::Test {
  protected:
    // The profile name must be a known one, since the result of find() is dereferenced unchecked.
    // The faults go in when the device is constructed, so they are in force before the module is
    // registered and launched.
    explicit ResourceApiTest(const char* profile = "qvga", ce::Faults faults = {})
        : device_(*ce::DeviceProfile::find(profile), state_.path(), std::move(faults))
    {
        // The module has to be registered first, because launch() finds it by this name.
        device_.kernel().registerModule(u"withresources.exe", TANDEMO_TEST_MODULE,
                                        programResourcePath());
        process_ = device_.kernel().launch(u"withresources.exe", u"wait");
    }

    // Googletest's fatal assertions cannot be used in a constructor, so the launch is checked
    // here. If it failed, the test body is skipped and instance() is never called on a null
    // process.
    void SetUp() override
    {
        ASSERT_NE(process_, nullptr);
        ASSERT_TRUE(process_->running());
    }

    HINSTANCE instance() const { return process_->instance(); }

    // Declared before device_ because members are built in this order: the folder must exist when
    // the device receives its path, and it is removed only after the device has been destroyed.
    tandemo::test::TempDir state_;
    ce::Device device_;
    ce::Process* process_ = nullptr;
};

// Reads the same resource twice, directly from the file and through the Win32 calls, and compares
// the bytes. The file side serves as the reference.
TEST_F(ResourceApiTest, FindLoadLockAndSizeGiveTheResourceBytes)
{
    std::string error;
    auto file = ce::ResourceFile::load(programResourcePath(), error);
    ASSERT_NE(file, nullptr) << error;
    // lookup() takes the type first and the name second, the reverse of FindResourceW below. Type
    // 5 is RT_DIALOG.
    auto expected = file->lookup(ce::ResourceName::ordinal(5), ce::ResourceName::ordinal(162));
    ASSERT_FALSE(expected.empty());

    HRSRC found = FindResourceW(instance(), MAKEINTRESOURCEW(162), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    // A name written as "#162" means the number 162, so both spellings must give one handle.
    EXPECT_EQ(FindResourceW(instance(), u"#162", RT_DIALOG), found) << "same resource, same handle";
    EXPECT_EQ(SizeofResource(instance(), found), expected.size());
    HGLOBAL loaded = LoadResource(instance(), found);
    ASSERT_NE(loaded, nullptr);
    const void* bytes = LockResource(loaded);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(0, std::memcmp(bytes, expected.data(), expected.size()));
    // FreeResource returns FALSE when it succeeds, and it releases nothing: the pointer obtained
    // earlier stays valid.
    EXPECT_FALSE(FreeResource(loaded));
    EXPECT_EQ(LockResource(loaded), bytes) << "resources stay with their module";

    // A found-resource handle is not loaded data, and made-up handles are nothing.
    EXPECT_EQ(LockResource(reinterpret_cast<HGLOBAL>(found)), nullptr);
    EXPECT_EQ(LockResource(reinterpret_cast<HGLOBAL>(0x7777)), nullptr);
    EXPECT_EQ(LoadResource(instance(), reinterpret_cast<HRSRC>(0x7777)), nullptr);
    EXPECT_EQ(SizeofResource(instance(), reinterpret_cast<HRSRC>(0x7777)), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(ResourceApiTest, MissingResourcesSetTheWin32Error)
{
    struct Case {
        const char* scenario;
        HMODULE module;
        LPCWSTR name;
        LPCWSTR type;
        DWORD error;
    };
    // The rows separate a missing name from a missing type: 124 exists as a bitmap, so asking for
    // it as a string fails on the type, while 999 as a bitmap fails on the name. A module without
    // resources gives a third error.
    const Case cases[] = {
        {"unknown name", instance(), MAKEINTRESOURCEW(999), RT_BITMAP,
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {"name as a string", instance(), u"BANNER", RT_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"type the module does not have", instance(), MAKEINTRESOURCEW(124), RT_STRING,
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"no process has that instance", reinterpret_cast<HMODULE>(0x1230000),
         MAKEINTRESOURCEW(124), RT_BITMAP, ERROR_RESOURCE_DATA_NOT_FOUND},
        {"null module: the device's own process has no resources", nullptr, MAKEINTRESOURCEW(124),
         RT_BITMAP, ERROR_RESOURCE_DATA_NOT_FOUND},
        {"null name", instance(), nullptr, RT_BITMAP, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        // Clears the error of the previous row, which could otherwise pass for the one expected
        // here.
        SetLastError(0);
        EXPECT_EQ(FindResourceW(c.module, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(ResourceApiTest, NullModuleMeansTheCurrentProcess)
{
    // While the scope lives, the program's main thread is the current one, and a null module means
    // its process. Without the scope the same call fails, as the null module row of the test above
    // shows.
    ce::Kernel::ThreadScope scope(process_->mainThread());
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(119), RT_MENU), nullptr);
    EXPECT_NE(LoadBitmapW(nullptr, MAKEINTRESOURCEW(124)), nullptr);
}

TEST_F(ResourceApiTest, LoadBitmapGivesTheBitmapsPixels)
{
    HBITMAP glyph = LoadBitmapW(instance(), MAKEINTRESOURCEW(131));
    ASSERT_NE(glyph, nullptr);
    auto bitmap = device_.gdi().bitmapOf(glyph);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 13);
    EXPECT_EQ(bitmap->height(), 12);
    // Row 0 is the top of the picture. These points differ in colour, so rows read upside down or
    // a shifted palette would be noticed.
    EXPECT_EQ(bitmap->pixel(0, 0), RGB(255, 251, 240)); // key colour
    EXPECT_EQ(bitmap->pixel(5, 1), RGB(4, 4, 4));       // outline
    EXPECT_EQ(bitmap->pixel(6, 2), RGB(192, 192, 192)); // body
    EXPECT_EQ(bitmap->pixel(0, 6), RGB(4, 4, 4));       // arrow's widest row, bottom-up rows
    HBITMAP banner = LoadBitmapW(instance(), MAKEINTRESOURCEW(124));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(device_.gdi().bitmapOf(banner)->width(), 220);
    EXPECT_EQ(device_.gdi().bitmapOf(banner)->height(), 36);
    // The number 119 does exist, but as a menu: the type is part of the lookup.
    EXPECT_EQ(LoadBitmapW(instance(), MAKEINTRESOURCEW(119)), nullptr) << "a menu is no bitmap";
}

// The pixels are decoded once per module, yet every call hands out a bitmap of its own: the
// caller draws in it and deletes it without touching the others.
TEST_F(ResourceApiTest, LoadBitmapGivesEachCallABitmapOfItsOwn)
{
    HBITMAP first = LoadBitmapW(instance(), MAKEINTRESOURCEW(131));
    HBITMAP second = LoadBitmapW(instance(), MAKEINTRESOURCEW(131));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Looks up the resource below the Win32 layer, to ask whether the decoded pixels are stored
    // for this screen depth.
    auto found =
        ce::findModuleResource(device_.kernel(), instance(), MAKEINTRESOURCEW(131), RT_BITMAP);
    ASSERT_TRUE(found);
    EXPECT_NE(ce::decodedResource(*found, device_.gdi().bitsPerPixel()), nullptr)
        << "the decoding is kept for the next load";

    HDC screen = device_.gdi().createScreenDC();
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap selected before is put back before the DC is deleted, so that first is free to be
    // deleted later on.
    HGDIOBJ previous = SelectObject(memory, first);
    // SetPixel returns the colour really stored. An exact match shows that the drawing took
    // effect, without which the check below would prove nothing.
    EXPECT_EQ(SetPixel(memory, 6, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
    SelectObject(memory, previous);
    DeleteDC(memory);
    device_.gdi().releaseDC(screen);
    // Loaded after the drawing on purpose: second shows that bitmaps already handed out are
    // separate, third that the stored decoding was not painted on.
    HBITMAP third = LoadBitmapW(instance(), MAKEINTRESOURCEW(131));
    for (HBITMAP untouched : {second, third})
        EXPECT_EQ(device_.gdi().bitmapOf(untouched)->pixel(6, 2), RGB(192, 192, 192));

    EXPECT_TRUE(DeleteObject(first));
    EXPECT_FALSE(DeleteObject(first)) << "a deleted bitmap's handle is stale";
    BITMAP info{};
    // GetObjectW returns the number of bytes it filled in, so this shows that second is still
    // alive after first was deleted.
    EXPECT_EQ(GetObjectW(second, sizeof(info), &info), int(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 13);
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_TRUE(DeleteObject(third));
}

// Icons follow the opposite rule to bitmaps: repeated loads share one handle until it is
// destroyed.
TEST_F(ResourceApiTest, LoadIconGivesOneSharedMaskedImageUntilDestroyed)
{
    HICON icon = LoadIconW(instance(), MAKEINTRESOURCEW(10000));
    ASSERT_NE(icon, nullptr);
    auto image = ce::IconTable::instance().find(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    ASSERT_NE(image->image, nullptr);
    EXPECT_EQ(image->image->width(), 32);
    EXPECT_EQ(image->transparent.front(), 1) << "corner outside the emblem";
    // The mask has one entry per pixel, row after row, with 1 for see-through. Index 16 * 32 + 16
    // = 528 is the pixel at x = 16, y = 16.
    EXPECT_EQ(image->transparent[16 * 32 + 16], 0) << "middle of the emblem";
    EXPECT_EQ(LoadIconW(instance(), MAKEINTRESOURCEW(10000)), icon) << "one shared icon";
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(ce::IconTable::instance().find(icon), nullptr);
    // Destroying the shared icon must also drop it from what LoadIconW reuses, or this call would
    // return the dead handle.
    HICON again = LoadIconW(instance(), MAKEINTRESOURCEW(10000));
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, icon) << "a destroyed handle is never handed out again";
    EXPECT_EQ(LoadIconW(instance(), MAKEINTRESOURCEW(124)), nullptr) << "a bitmap is no icon";
}

TEST_F(ResourceApiTest, InjectedFailuresFailOneCallEach)
{
    // Obtained before any failure is set up, because the LoadResource row needs a valid handle.
    HRSRC found = FindResourceW(instance(), MAKEINTRESOURCEW(162), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    struct Case {
        const char* function;
        std::function<bool()> call; // true when the call succeeded
    };
    const Case cases[] = {
        {"FindResourceW",
         [&] { return FindResourceW(instance(), MAKEINTRESOURCEW(162), RT_DIALOG) != nullptr; }},
        {"LoadResource", [&] { return LoadResource(instance(), found) != nullptr; }},
        {"LoadBitmapW", [&] { return LoadBitmapW(instance(), MAKEINTRESOURCEW(111)) != nullptr; }},
        {"LoadIconW", [&] { return LoadIconW(instance(), MAKEINTRESOURCEW(10000)) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // Arms one failure under the function's name. The first call uses it up and the second
        // must succeed, so nothing carries over to the next row.
        device_.faults().failNext(c.function);
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(c.call());
    }
}

class LeftOutResourceTest : public ResourceApiTest {
  protected:
    // The option names resource 124, which other tests load successfully from the same module, so
    // its absence here comes from the option alone.
    LeftOutResourceTest() : ResourceApiTest("qvga", faultsFrom({"no-resource:124"})) {}
};

TEST_F(LeftOutResourceTest, ALeftOutResourceDoesNotExist)
{
    SetLastError(0);
    EXPECT_EQ(FindResourceW(instance(), MAKEINTRESOURCEW(124), RT_BITMAP), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadBitmapW(instance(), MAKEINTRESOURCEW(124)), nullptr);
    // Another bitmap still loads, so only the named resource is left out.
    EXPECT_NE(LoadBitmapW(instance(), MAKEINTRESOURCEW(111)), nullptr);
}

class SixteenBitResourceTest : public ResourceApiTest {
  protected:
    SixteenBitResourceTest() : ResourceApiTest("qvga-16bpp") {}
};

TEST_F(SixteenBitResourceTest, BitmapsComeAtTheScreensDepth)
{
    auto bitmap = device_.gdi().bitmapOf(LoadBitmapW(instance(), MAKEINTRESOURCEW(112)));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitsPerPixel(), 16);
    // A 16-bit pixel has fewer than eight bits for each colour, so 128 may not come back exactly.
    // The expected colour goes through the bitmap's own rounding before it is compared.
    EXPECT_EQ(bitmap->pixel(0, 0), bitmap->quantise(RGB(0, 0, 128)));
}

TEST(ResourcesWithoutDevice, EveryEntryPointFailsCleanly)
{
    // The precondition of the test: a device left alive by an earlier test would answer these
    // calls and hide what is checked here.
    ASSERT_EQ(ce::Device::current(), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(124), RT_BITMAP), nullptr);
    // The handle is made up but not null, so a plain null check on it would not be enough to make
    // the call fail.
    EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(1)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(124)), nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(10000)), nullptr);
}

} // namespace
