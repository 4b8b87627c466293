// The program's splash dialog (resource 162 of tandemo.res) as the dialog manager reads it
// and creates it on a device: its size from the template font and its bitmap static.
#include "controls_test_device.h"
#include "kernel/kernel.h"
#include "kernel/process.h"
#include "resources/resource_file.h"
#include "user/dialog_template.h"
#include "program_resource_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using tandemo::test::programResourcePath;

// Checks one dialog resource in two ways. The first test parses the raw template bytes, compares
// the fields, then creates the dialog from those same bytes with no instance, so it only asks that
// the control exists. The second launches a probe process, gives it the resource file and creates
// the dialog through that process's instance, which lets the static's bitmap be fetched, measured
// and compared with what is on screen. In both tests the resource file must load before anything
// else can run.
TEST(ProgramDialogTest, SplashTemplateParsesAndCreatesItsBitmapStatic)
{
    std::string error;
    auto file = ce::ResourceFile::load(programResourcePath(), error);
    ASSERT_NE(file, nullptr) << error;
    auto bytes = file->lookup(ce::ResourceName::ordinal(5), ce::ResourceName::ordinal(162));
    ASSERT_FALSE(bytes.empty());
    auto parsed = ce::DialogTemplate::parse(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->cx, 153);
    EXPECT_EQ(parsed->cy, 26);
    EXPECT_EQ(parsed->typeface, u"MS Sans Serif");
    EXPECT_EQ(parsed->pointSize, 8);
    EXPECT_TRUE(parsed->style & WS_POPUP);
    EXPECT_TRUE(parsed->style & WS_BORDER);
    ASSERT_EQ(parsed->items.size(), 1u);
    const auto& picture = parsed->items[0];
    EXPECT_EQ(picture.className(), u"STATIC");
    EXPECT_EQ(picture.id, 1026u);
    EXPECT_EQ(picture.style & 0x1F, static_cast<DWORD>(SS_BITMAP));
    EXPECT_TRUE(picture.title.isOrdinal);
    EXPECT_EQ(picture.title.ordinal, 124);

    controlstest::ControlsDevice device;
    HWND dialog = CreateDialogIndirectParamW(
        nullptr, reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), device.parent(), nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_NE(GetDlgItem(dialog, 1026), nullptr);
    DestroyWindow(dialog);
}

// The resource file has to be attached to the probe before FindResourceW, because the template is
// looked up through the probe's instance. That same instance goes to the dialog creation.
TEST(ProgramDialogTest, SplashStaticShowsBitmap124OfTheDialogsInstanceUnscaled)
{
    controlstest::ControlsDevice device;
    ce::Kernel& kernel = device.device().kernel();
    kernel.registerBuiltin(u"probe.exe", [](ce::Process&) {});
    ce::Process* probe = kernel.launch(u"probe.exe", u"");
    ASSERT_NE(probe, nullptr);
    std::string error;
    std::shared_ptr<const ce::ResourceFile> resources =
        ce::ResourceFile::load(programResourcePath(), error);
    ASSERT_NE(resources, nullptr) << error;
    probe->setResources(resources);
    ce::Kernel::ThreadScope scope(probe->mainThread());
    HINSTANCE instance = probe->instance();

    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(162), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    auto dialogTemplate = static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(instance, found)));
    HWND dialog = CreateDialogIndirectParamW(instance, dialogTemplate, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    HWND picture = GetDlgItem(dialog, 1026);
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(bitmap, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 220);
    EXPECT_EQ(info.bmHeight, 36);
    RECT client{};
    GetClientRect(picture, &client);
    EXPECT_EQ(client.right, 220) << "the static takes the bitmap's size";
    EXPECT_EQ(client.bottom, 36);

    // No message loop runs here, so both windows are made to paint now; otherwise the pixels read
    // below could predate the drawing.
    UpdateWindow(dialog);
    UpdateWindow(picture);
    HDC shown = GetDC(picture);
    HDC source = CreateCompatibleDC(shown);
    HGDIOBJ previous = SelectObject(source, bitmap);
    int differing = 0;
    // Samples a grid instead of every pixel: y takes 0 to 35 in fives (8 rows) and x takes 0 to
    // 217 in sevens (32 columns), 256 comparisons in all. A shifted or scaled picture would make
    // some of them differ.
    for (int y = 0; y < 36; y += 5) {
        for (int x = 0; x < 220; x += 7)
            differing += GetPixel(shown, x, y) != GetPixel(source, x, y);
    }
    EXPECT_EQ(differing, 0) << "drawn at (0, 0) pixel for pixel";
    // The bitmap is selected out before its DC is deleted.
    SelectObject(source, previous);
    DeleteDC(source);
    ReleaseDC(picture, shown);
    DestroyWindow(dialog);
}

} // namespace
