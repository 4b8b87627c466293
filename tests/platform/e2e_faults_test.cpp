// Tandemo through every failure a platform call can bring: each function it imports fails at
// its first, second and third call in turn while it starts with Notes and Inbox running, lets
// its splash go, captures both panes, has its bar dragged, opens its menu and exits. Whatever
// fails, the program neither crashes nor hangs, runs on or ends with exit code 0, leaves no
// window without width or off the screen, and the registry holds its whole record.
#include "device/device.h"
#include "kernel/kernel.h"
#include "registry/registry.h"
#include "registry/registry_key.h"
#include "script_parser.h"
#include "script_runner.h"
#include "session.h"
#include "support/elf_symbols.h"
#include "support/temp_dir.h"
#include "user/dialog_manager.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_manager.h"

#include "base/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using ce::emu::Script;
using ce::emu::ScriptCommand;

const char kScenario[] = R"(launch notes.exe
launch inbox.exe
launch tandemo.exe
wait 3500
tap @TDFloat
menu Capture > "Capture Top"
switch Notes
tap @TDFloat
menu Capture > "Capture Bottom"
drag 60 160 60 100
wait 3000
tap @TDFloat
menu Exit
wait 1000
)";

// The record of the settings: each value's name and type (the texts are REG_SZ).
const std::map<std::u16string, DWORD> kSettingsValues = {
    {u"Caption", REG_SZ},         {u"Color Axis", REG_DWORD},    {u"Start Color", REG_DWORD},
    {u"Stop Color", REG_DWORD},   {u"Text Color", REG_DWORD},    {u"Control Color", REG_DWORD},
    {u"Text Shadow", REG_DWORD},  {u"Use Caption", REG_DWORD},   {u"Color Mode", REG_DWORD},
    {u"Image Path", REG_SZ},      {u"Eye Position", REG_BINARY}, {u"Eye Animation", REG_DWORD},
    {u"SIP Autosize", REG_DWORD}, {u"Auto Capture", REG_DWORD},  {u"Window Autosize", REG_DWORD},
    {u"Upgrade", REG_DWORD}};

// What went wrong in one run, each with the scenario line after which it was seen.
class Findings {
  public:
    void add(int line, const std::string& what)
    {
        text_ += "\n  after line " + std::to_string(line) + ": " + what;
    }
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

std::string describe(const ce::Window& window)
{
    RECT r = window.screenRect();
    return ce::utf16ToUtf8(window.windowClass().name()) + " (" + std::to_string(r.left) + ", " +
           std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// Every window that shows, and the two applications' main windows, has a width and lies at
// least partly on the screen.
void checkWindows(ce::Device& device, int line, Findings& findings)
{
    const int width = device.profile().screenWidth;
    const int height = device.profile().screenHeight;
    for (const ce::Window* window : device.windows().topLevelWindows()) {
        std::u16string name = window->windowClass().name();
        if (!window->reallyVisible() && name != u"Notes.MainWnd" && name != u"Inbox.MainWnd")
            continue;
        RECT r = window->screenRect();
        if (r.right - r.left <= 0 || r.bottom < r.top)
            findings.add(line, describe(*window) + " has no width");
        else if (r.left >= width || r.right <= 0 || r.top >= height || r.bottom < 0)
            findings.add(line, describe(*window) + " is off the screen");
    }
}

// The Tandemo process, if it was started.
const ce::Process* tandemoProcess(ce::Device& device)
{
    for (const auto& process : device.kernel().processes()) {
        if (process->image() == u"tandemo.exe")
            return process.get();
    }
    return nullptr;
}

// Tandemo runs or has ended with exit code 0.
void checkProgram(ce::Device& device, int line, Findings& findings)
{
    const ce::Process* process = tandemoProcess(device);
    if (process != nullptr && !process->running() && process->exitCode() != 0)
        findings.add(line, "tandemo.exe ended with " + (process->exitCode()
                                                            ? std::to_string(*process->exitCode())
                                                            : std::string("no exit code")));
}

// Long after its time (twice its three seconds and more, so that a lost tick of its timer is
// made good), a running Tandemo shows no splash: one still up would stay for ever, in front of
// the panes or with the eye never shown.
constexpr uint64_t kSplashGoneMs = 6500;

void checkSplashGone(ce::Device& device, int line, Findings& findings)
{
    const ce::Process* process = tandemoProcess(device);
    if (process == nullptr || !process->running())
        return;
    for (const ce::Window* window : device.windows().topLevelWindows()) {
        if (window->processId() == process->id() && window->reallyVisible() &&
            window->windowClass().name() == ce::dialogClassName)
            findings.add(line, "the splash " + describe(*window) + " is still up");
    }
}

// All sixteen values of the settings, each of its type and size.
void checkSettings(ce::Device& device, int line, Findings& findings)
{
    auto key = device.registry().findKey(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo");
    if (!key) {
        findings.add(line, "no settings key");
        return;
    }
    for (const auto& [name, type] : kSettingsValues) {
        const ce::RegistryValue* value = key->value(name);
        size_t size = value ? value->data.size() : 0;
        bool sized = type == REG_SZ ? size >= 2 && size % 2 == 0 && value->data[size - 1] == 0 &&
                                          value->data[size - 2] == 0
                     : type == REG_BINARY ? size == 8
                                          : size == 4;
        if (value == nullptr || value->type != type || !sized)
            findings.add(line, "the setting " + ce::utf16ToUtf8(name) + " is missing or damaged");
    }
}

struct ScenarioRun {
    Findings findings;
    // With `counting`: the calls of each function counted in the run.
    std::map<std::string, int> calls;
};

// The scenario's lines that start Notes and Inbox, before any fault is aimed: the faults are
// meant for Tandemo's calls, which come after.
constexpr int kApplicationLines = 2;

// One run of the scenario in a fresh state folder holding `registry` (a first run when there is
// none): with `fault`, or with every function in `counting` watched and none failing.
ScenarioRun runScenario(const std::filesystem::path& registry, const std::string& fault,
                        const std::set<std::string>& counting = {})
{
    tandemo::test::TempDir state;
    if (std::filesystem::exists(registry))
        std::filesystem::copy_file(registry, state.path() / "registry.reg");
    ce::emu::SessionOptions options;
    options.headless = true;
    options.stateDir = state.path();
    ScenarioRun run;
    ce::emu::Session session(options);
    session.boot();
    ce::emu::ScriptRunner runner(session.device());
    std::optional<uint64_t> launched;
    for (const ScriptCommand& command : ce::emu::ScriptParser::parse(kScenario).commands) {
        if (command.line == kApplicationLines + 1) {
            if (!fault.empty())
                session.device().faults().add(fault);
            for (const std::string& function : counting)
                session.device().faults().failNth(function, 1'000'000'000);
        }
        try {
            runner.run(command);
        } catch (const ce::emu::ScriptError& error) {
            // A step the program's state does not allow any more (no eye, no menu); without a
            // fault every step must be possible.
            if (fault.empty())
                run.findings.add(command.line, error.what());
        } catch (const std::exception& error) {
            run.findings.add(command.line, error.what());
            break;
        }
        checkWindows(session.device(), command.line, run.findings);
        checkProgram(session.device(), command.line, run.findings);
        if (command.line == kApplicationLines + 1)
            launched = session.device().clock().now();
        else if (launched && session.device().clock().now() - *launched >= kSplashGoneMs)
            checkSplashGone(session.device(), command.line, run.findings);
    }
    checkSettings(session.device(), 0, run.findings);
    for (const std::string& function : counting)
        run.calls[function] = session.device().faults().callsCounted(function);
    session.shutdown();
    // A first run leaves its registry for the runs after it.
    if (!std::filesystem::exists(registry))
        std::filesystem::copy_file(state.path() / "registry.reg", registry);
    return run;
}

// The platform functions Tandemo imports that can fail.
std::set<std::string> failableImports()
{
    std::set<std::string> failable;
    for (const std::string& name : tandemo::test::dynamicFunctions(
             ce::emu::executableFolder() / "tandemo.so", tandemo::test::Symbols::Imported)) {
        if (ce::canFail(name))
            failable.insert(name);
    }
    return failable;
}

TEST(EveryFailure, LeavesTandemoRunningOrEndedWellWithItsWindowsAndSettingsWhole)
{
    std::set<std::string> functions = failableImports();
    ASSERT_GT(functions.size(), 100u);
    tandemo::test::TempDir seed;
    std::filesystem::path registry = seed.path() / "registry.reg";
    // Without a fault: the record of a first run, and how often each function is called.
    ScenarioRun first = runScenario(registry, "", functions);
    ASSERT_TRUE(first.findings.empty()) << first.findings.text();
    for (const std::string& function : functions) {
        for (int call = 1; call <= 3 && call <= first.calls[function]; ++call) {
            std::string fault = "fail:" + function + "@" + std::to_string(call);
            ScenarioRun run = runScenario(registry, fault);
            EXPECT_TRUE(run.findings.empty()) << fault << run.findings.text();
        }
    }
}

} // namespace
