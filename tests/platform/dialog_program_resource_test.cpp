// The program's splash dialog (resource 162 of tandemo.res) as the dialog manager reads it
// and creates it on a device: its size from the template font and its bitmap static.
#include "controls_test_device.h"
#include "resources/resource_file.h"
#include "user/dialog_template.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::filesystem::path resourcePath()
{
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / "tandemo.res";
}

TEST(ProgramDialogTest, SplashTemplateParsesAndCreatesItsBitmapStatic)
{
    std::string error;
    auto file = ce::ResourceFile::load(resourcePath(), error);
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

} // namespace
