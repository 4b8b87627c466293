// Faults aimed at the device's entry points: every row of base/entry_points.h fails as it says,
// the commonest fail as their documentation says and leave the device as it was, and the table
// holds every function the device exports.
#include "base/entry_point.h"
#include "commdlg/common_dialogs.h"
#include "support/elf_symbols.h"
#include "user/window.h"
#include "user_test_fixture.h"

#include <dlfcn.h>

#include <functional>
#include <set>
#include <type_traits>

using namespace ce::failure;

namespace {

constexpr DWORD kUntouched = 0x5EED;

// Calls an entry point with every argument empty: a failing call must not look at them.
template <typename R, typename... A> R callWithNothing(R (*function)(A...))
{
    return function(A{}...);
}
template <typename R, typename... A> R callWithNothing(R (*function)(A..., ...))
{
    return function(A{}...);
}

// Makes the next call of `function` fail and says what of its failure differs from `error` and
// the result `expected` gives; empty when nothing does.
template <typename Function, typename Expected>
std::string failureDiffers(ce::Device& device, const char* name, Function* function,
                           ce::ErrorReport error, Expected expected)
{
    device.faults().failNext(name);
    SetLastError(kUntouched);
    device.commonDialogs().setExtendedError(kUntouched);
    std::string problems;
    if constexpr (std::is_void_v<ce::EntryResult<Function>>) {
        callWithNothing(function);
    } else if (callWithNothing(function) != expected()) {
        problems += "another result; ";
    }
    using Channel = ce::ErrorReport::Channel;
    DWORD lastError = error.channel == Channel::LastError ? error.code : kUntouched;
    if (GetLastError() != lastError)
        problems += "last error " + std::to_string(GetLastError()) + "; ";
    DWORD dialogError = error.channel == Channel::DialogError ? error.code : kUntouched;
    if (CommDlgExtendedError() != dialogError)
        problems += "dialog error " + std::to_string(CommDlgExtendedError()) + "; ";
    if (device.faults().armed(name))
        problems += "the fault is still waiting; ";
    return problems;
}

struct FailableRow {
    const char* name;
    std::function<std::string(ce::Device&)> failureDiffers;
};

#define CE_ENTRY_POINT(NAME, PARAMETERS, RESULT, ERROR)                                            \
    {#NAME, [](ce::Device& device) {                                                               \
         return failureDiffers(device, #NAME, &::NAME, ERROR, [] {                                 \
             return static_cast<ce::EntryResult<decltype(::NAME)>>(RESULT);                        \
         });                                                                                       \
     }},
#define CE_VARIADIC_ENTRY_POINT CE_ENTRY_POINT
#define CE_INFALLIBLE_ENTRY_POINT(NAME)
const FailableRow failableRows[] = {
#include "base/entry_points.h"
};
#undef CE_ENTRY_POINT
#undef CE_VARIADIC_ENTRY_POINT
#undef CE_INFALLIBLE_ENTRY_POINT

class EntryPointFaults : public tandemo::test::UserTest {
  protected:
    // Calls as the application's thread, so the calls are a program's.
    ce::Kernel::ThreadScope asApp() { return ce::Kernel::ThreadScope(appThread()); }
};

TEST_F(EntryPointFaults, EveryFailableEntryPointFailsAsItsRowSays)
{
    auto scope = asApp();
    for (const FailableRow& row : failableRows)
        EXPECT_EQ(row.failureDiffers(device()), "") << row.name;
}

// An entry point the device calls inside another, on the program's behalf, neither fails nor
// counts: the program's own next call is the one that fails.
TEST_F(EntryPointFaults, TheDevicesOwnCallsInsideAnEntryPointNeverFail)
{
    HWND parent = createApp("parent");
    HWND child = create(appThread(), "child", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, parent);
    auto scope = asApp();
    SetWindowLongW(child, GWL_ID, 7);
    device().faults().failNext("GetDlgItem");
    device().faults().failNext("SetWindowTextW");
    EXPECT_TRUE(SetDlgItemTextW(parent, 7, u"seven"));
    EXPECT_EQ(windows().find(child)->title(), u"seven");
    EXPECT_EQ(GetDlgItem(parent, 7), nullptr);
    EXPECT_FALSE(SetWindowTextW(child, u"eight"));
    EXPECT_EQ(GetDlgItem(parent, 7), child);
}

TEST(EntryPointTable, HoldsEveryFunctionThePlatformExports)
{
    Dl_info library{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&GetWindowRect), &library), 0);
    std::set<std::string> exported =
        tandemo::test::dynamicFunctions(library.dli_fname, tandemo::test::Symbols::Exported);
    ASSERT_GT(exported.size(), 200u);
    const std::vector<std::string>& table = ce::entryPointNames();
    EXPECT_EQ(exported, std::set<std::string>(table.begin(), table.end()));
}

// The failures the documentation gives for the calls a program makes most, each with the
// device left as it was.
TEST_F(EntryPointFaults, TheCommonestFailAsDocumentedAndChangeNothing)
{
    HWND window = createApp("app");
    auto scope = asApp();
    ce::Faults& faults = device().faults();
    auto failing = [&](const char* function) {
        faults.failNext(function);
        SetLastError(kUntouched);
    };

    RECT rect = {1, 2, 3, 4};
    failing("GetWindowRect");
    EXPECT_FALSE(GetWindowRect(window, &rect));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(rect.right, 3);

    failing("CreateWindowExW");
    EXPECT_EQ(CreateWindowExW(0, tandemo::test::kRecordingClass, u"", 0, 0, 0, 9, 9, nullptr,
                              nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(windows().topLevelWindows().size(), 1u);

    failing("SetTimer");
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_FALSE(windows().nextTimerDue().has_value());

    failing("GetDC");
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));

    HDC dc = GetDC(window);
    HGDIOBJ before = GetCurrentObject(dc, OBJ_BRUSH);
    failing("SelectObject");
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), before);
    ReleaseDC(window, dc);

    // Its documentation gives no last error.
    failing("GetSystemMetrics");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetLastError(), kUntouched);

    failing("SystemParametersInfoW");
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0));
    EXPECT_EQ(rect.right, 3);

    // The registry answers with the error; the last error is left alone.
    HKEY key = nullptr;
    failing("RegOpenKeyExW");
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, 0, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(GetLastError(), kUntouched);

    WCHAR text[8] = u"before";
    failing("StringCchPrintfW");
    EXPECT_EQ(StringCchPrintfW(text, 8, u"%d", 5), STRSAFE_E_INVALID_PARAMETER);
    EXPECT_EQ(std::u16string(text), u"before");
    EXPECT_EQ(StringCchPrintfW(text, 8, u"%d", 5), S_OK) << "the next call works";
    EXPECT_EQ(std::u16string(text), u"5");

    // A dialog tells its failure through CommDlgExtendedError.
    CHOOSECOLORW color{};
    color.lStructSize = sizeof(color);
    failing("ChooseColorW");
    EXPECT_FALSE(ChooseColorW(&color));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_DIALOGFAILURE));

    // Failing, a call without a result does nothing.
    failing("PostQuitMessage");
    PostQuitMessage(3);
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    PostQuitMessage(4);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 4u);
}

} // namespace
