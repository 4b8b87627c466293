/*
 * Builds the simulated device the tests run on and lets them call the program's functions as one
 * of its processes. Construction registers the images, boots the shell if asked, launches an empty
 * built-in process, attaches the compiled resources to it and then resets the program's global
 * records to that process's instance. Those records are shared by the whole test binary, so
 * constructing a second host wipes what an earlier one left in them.
 */
#include "program/program_host.h"

#include "app/environment.h"
#include "app/main_window.h"
#include "app/sip_watcher.h"
#include "app/splash.h"
#include "floatbutton/app_menu.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "panes/supervision.h"
#include "base/text.h"
#include "prefs/preferences.h"
#include "prefs/splitter_page.h"
#include "splitter/picture_loader.h"
#include "splitter/splitter_bitmap.h"
#include "splitter/splitter_window.h"
#include "kernel/process.h"
#include "session.h"
#include "kernel/thread.h"
#include "resources/resource_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tandemo::test {

std::u16string Utf16(const WCHAR* text)
{
    std::u16string result;
    // A null pointer gives an empty string, just as an empty text does.
    for (; text != nullptr && *text != 0; ++text)
        result.push_back(static_cast<char16_t>(*text));
    return result;
}

std::string Utf8(const WCHAR* text)
{
    return ce::utf16ToUtf8(Utf16(text));
}

std::filesystem::path BuildOutputDir()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void ResetProgramState(HINSTANCE instance)
{
    // The pane slots own their ancestor links.
    for (PaneSlot& slot : panes.slots) {
        // The head moves on before the delete, so next is not read from a freed link. The lists
        // have to be emptied before panes is assigned below, which would overwrite the heads and
        // leak the links.
        while (RelatedLink* link = slot.ancestorHead) {
            slot.ancestorHead = link->next;
            delete link;
        }
    }
    environment = {};
    environment.appInstance = instance;
    splash = {};
    // An object with a lifetime of its own (its destructor puts the SIP window's procedure
    // back), so it is emptied field by field.
    sipWatcher.sipWindow = sipWatcher.sipButton = NULL;
    sipWatcher.savedProc = NULL;
    sipWatcher.sipVisible = false;
    sipWatcher.sipTop = sipWatcher.sipHeight = 0;
    panes = {};
    layout = {};
    supervision = {};
    barDrag = {};
    renderedImages = {};
    eye = {};
    menuState = {};
    preferences = {};
    pageColors = {};
}

ProgramHost::ProgramHost(const char* profile, bool boot, ce::Faults faults)
    : ProgramHost(*ce::DeviceProfile::find(profile), boot, std::move(faults))
{
}

ProgramHost::ProgramHost(const ce::DeviceProfile& profile, bool boot, ce::Faults faults)
    : device_(profile, state_.path(), std::move(faults))
{
    // tandemo.exe and the sample applications.
    ce::emu::registerImages(device_, BuildOutputDir());
    if (boot)
        device_.boot();
    // The body is empty because the process has nothing to do itself: it lends its instance,
    // resources and main thread to the calls made through run.
    device_.kernel().registerBuiltin(u"probe.exe", [](ce::Process&) {});
    process_ = device_.kernel().launch(u"probe.exe", u"");
    std::string error;
    auto resources = ce::ResourceFile::load(BuildOutputDir() / "tandemo.res", error);
    EXPECT_TRUE(resources) << error;
    process_->setResources(std::move(resources));
    ResetProgramState(process_->instance());
}

ProgramHost::~ProgramHost() = default;

HINSTANCE ProgramHost::instance() const
{
    return process_->instance();
}

void ProgramHost::run(const std::function<void()>& body)
{
    ce::Thread& thread = process_->mainThread();
    ce::Kernel::ThreadScope scope(thread);
    // The earlier state is put back rather than cleared, so that a nested run leaves the outer
    // body's thread active.
    bool wasActive = thread.active();
    thread.setActive(true);
    body();
    thread.setActive(wasActive);
}

ce::Process* ProgramHost::launchProgram(std::u16string_view commandLine)
{
    return device_.kernel().launch(u"tandemo.exe", commandLine);
}

} // namespace tandemo::test
