/*
 * Carries out a parsed script on a device, command by command, as a user with stylus and keyboard
 * would. run(script) passes each command to run(command), which calls the method for its kind;
 * input and shell actions end in settle(), so the next command meets a device that has finished
 * reacting. Windows, tabs and menu items are looked up only when their command runs. What lasts
 * between commands is the stylus position, the recording in progress and the reasons for images
 * that cannot start. Failures found here become a ScriptError with the command's line, and
 * run(script) adds the file.
 */
#include "script_runner.h"

#include "control_reader.h"
#include "device_file_copy.h"
#include "device_recording.h"
#include "key_names.h"
#include "screenshot.h"
#include "state_dump.h"
#include "window_finder.h"

#include "commctrl/tab_control.h"
#include "device/device.h"
#include "base/text.h"
#include "kernel/kernel.h"
#include "registry/registry.h"
#include "shell/shell.h"
#include "user/input.h"
#include "user/message_router.h"
#include "user/popup_menu.h"
#include "user/window.h"
#include "user/window_manager.h"

#include <algorithm>
#include <stdexcept>

namespace ce::emu {

namespace {

using Kind = ScriptCommand::Kind;

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Image names are matched ignoring case, as the device matches file names.
std::u16string foldedImage(std::u16string_view image)
{
    std::u16string folded(image);
    for (char16_t& c : folded)
        c = foldCase(c);
    return folded;
}

// The shell commands are what the user does with the shell's buttons: without the window
// that has them, there is nothing to press.
void requireShellWindow(HWND window, const char* what, const ScriptCommand& command)
{
    if (window == nullptr || !IsWindow(window))
        throw ScriptError(command.line, std::string("the device has no ") + what);
}

} // namespace

ScriptRunner::ScriptRunner(Device& device) : device_(device) {}

ScriptRunner::~ScriptRunner() = default;

ScriptRunner::ScriptRunner(ScriptRunner&&) noexcept = default;

void ScriptRunner::explainUnknownImage(const std::string& image, const std::string& reason)
{
    // Stored under the folded name, the form launch() looks up; a second reason for the same image
    // replaces the first.
    unknownImageReasons_[foldedImage(utf8ToUtf16(image))] = reason;
}

// Calls checkpoint_, if set, before each command; an exception from it ends the run there. An
// error leaves the loop at once, so a recording still going is not finished by this method.
void ScriptRunner::run(const Script& script)
{
    try {
        for (const ScriptCommand& command : script.commands) {
            if (checkpoint_)
                checkpoint_();
            run(command);
        }
        if (recording_) {
            // Stopped here, the run writes none of its outputs.
            if (checkpoint_)
                checkpoint_();
            // No 'record stop' came, so a failure is reported at the line of the 'record' command
            // that started it.
            finishRecording(recordingLine_);
        }
    } catch (const ScriptError& error) {
        throw error.inFile(script.file);
    }
}

// Advances the device in steps of at most kCheckpointMs with a checkpoint between two steps, so a
// long wait can be interrupted: two and a half times that span gives three steps and two
// checkpoints. A wait of 0 still calls advance(0) once and has no checkpoint.
void ScriptRunner::wait(uint32_t ms)
{
    for (;;) {
        uint32_t step = std::min(ms, kCheckpointMs);
        device_.advance(step);
        ms -= step;
        if (ms == 0)
            return;
        if (checkpoint_)
            checkpoint_();
    }
}

void ScriptRunner::settle()
{
    device_.runUntilIdle();
}

// Finds the screen point from the windows as they stand now: by identifier first, then by name,
// else the written coordinates. The id in the message is signed, so @#0xFFFFFFFF is reported as
// -1.
POINT ScriptRunner::resolve(const ScriptPoint& point, const ScriptCommand& command) const
{
    WindowFinder finder(device_.windows());
    if (point.controlId) {
        const Window* window = finder.findByControlId(*point.controlId);
        if (window == nullptr)
            throw ScriptError(command.line,
                              "no visible window with id " + std::to_string(*point.controlId));
        return finder.centreOf(*window);
    }
    if (!point.windowName)
        return POINT{point.x, point.y};
    const Window* window = finder.find(*point.windowName, true);
    if (window == nullptr)
        throw ScriptError(command.line, "no visible window " + quoted(*point.windowName));
    return finder.centreOf(*window);
}

HWND ScriptRunner::findWindow(const std::string& name, const ScriptCommand& command) const
{
    WindowFinder finder(device_.windows());
    const Window* window = finder.find(name, false);
    if (window == nullptr)
        throw ScriptError(command.line, "no window " + quoted(name));
    return window->handle();
}

// Remembers the point, as do the two methods below, because the 'up' command names none and lifts
// the stylus where it last was.
void ScriptRunner::stylusDown(POINT point)
{
    stylus_ = point;
    device_.windows().input().stylusDown(point);
    settle();
}

void ScriptRunner::stylusMove(POINT point)
{
    stylus_ = point;
    device_.windows().input().stylusMove(point);
    settle();
}

void ScriptRunner::stylusUp(POINT point)
{
    stylus_ = point;
    device_.windows().input().stylusUp(point);
    settle();
}

// Both stylus calls settle, so the touch has been handled before the time runs and the release
// before this returns. The release goes to the same point even if the window has moved away.
void ScriptRunner::press(POINT point, uint32_t ms)
{
    stylusDown(point);
    wait(ms);
    stylusUp(point);
}

// Taps the first tab whose text matches, ignoring case, going through the visible tab controls in
// the order the finder gives. If that tab cannot be tapped, the command fails; a later control
// with the same tab text is not tried.
void ScriptRunner::tapTab(const ScriptCommand& command)
{
    WindowManager& windows = device_.windows();
    WindowFinder finder(windows);
    // Handles are kept, not Window pointers, and looked up again after the reader has answered: a
    // window gone by then is a null from find() and not a dangling pointer.
    std::vector<HWND> controls;
    for (const Window* window : finder.visibleWithClass(tabControlClassName))
        controls.push_back(window->handle());
    if (controls.empty())
        throw ScriptError(command.line, "no visible tab control");
    ControlReader reader(windows);
    std::u16string wanted = utf8ToUtf16(command.text);
    std::string seen;
    for (HWND handle : controls) {
        std::vector<std::u16string> tabs = reader.tabTexts(handle);
        for (size_t i = 0; i < tabs.size(); ++i) {
            if (!equalsIgnoreCase(tabs[i], wanted))
                continue;
            std::optional<RECT> rect = reader.tabRect(handle, static_cast<int>(i));
            const Window* window = windows.find(handle);
            if (!rect || window == nullptr)
                throw ScriptError(command.line, "the tab control gives no place for the tab " +
                                                    quoted(command.text));
            // Only the part of the tab inside its control and on the screen can be tapped.
            POINT origin = window->clientOriginOnScreen();
            // The tab's rectangle is relative to the client area and is moved to screen
            // coordinates. A tab from 50 to 100 in a control whose client area starts at 10 covers
            // 60 to 110; if the control ends at 80, the tap goes to (60 + 80) / 2 = 70, while the
            // middle of the whole tab, 85, would miss the control.
            OffsetRect(&*rect, origin.x, origin.y);
            RECT control = window->screenRect();
            RECT inside{};
            IntersectRect(&inside, &*rect, &control);
            inside = finder.onScreen(inside);
            if (IsRectEmpty(&inside))
                throw ScriptError(command.line,
                                  "the tab " + quoted(command.text) + " is not on the screen");
            press(POINT{(inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2},
                  kTapMs);
            return;
        }
        for (const std::u16string& tab : tabs)
            seen += (seen.empty() ? "" : ", ") + quoted(utf16ToUtf8(tab));
    }
    throw ScriptError(command.line, "no tab " + quoted(command.text) + " (the tabs are " +
                                        (seen.empty() ? std::string("none") : seen) + ")");
}

void ScriptRunner::putFile(const ScriptCommand& command)
{
    // The copy does not know the script line, so its error is wrapped to carry it; recordings,
    // screenshots and dumps do the same.
    try {
        copyToDevice(device_.kernel().files(), device_.stateDir(), command.text,
                     utf8ToUtf16(command.arguments));
    } catch (const std::runtime_error& error) {
        throw ScriptError(command.line, error.what());
    }
}

// The modifiers go down before the key and come up after it in reverse order. The settle() between
// keyDown and keyUp lets the program handle the key while they are still held.
void ScriptRunner::pressKey(const ScriptKey& key)
{
    Input& input = device_.windows().input();
    if (key.ctrl)
        input.keyDown(VK_CONTROL);
    if (key.shift)
        input.keyDown(VK_SHIFT);
    if (key.alt)
        input.keyDown(VK_MENU);
    input.keyDown(key.vk);
    settle();
    input.keyUp(key.vk);
    if (key.alt)
        input.keyUp(VK_MENU);
    if (key.shift)
        input.keyUp(VK_SHIFT);
    if (key.ctrl)
        input.keyUp(VK_CONTROL);
    settle();
}

void ScriptRunner::typeText(const ScriptCommand& command)
{
    // The script reader let only UTF-8 through, so the text reaches the program unchanged.
    std::u16string text = utf8ToUtf16(command.text);
    // Goes by UTF-16 unit, so a character beyond U+FFFF is handled as two units, one after the
    // other. Settling after each lets the program react before the next one arrives.
    for (char16_t c : text) {
        if (auto key = keyForCharacter(c)) {
            pressKey(*key);
        } else {
            // No key on the device keyboard: the character as the SIP would type it.
            device_.windows().input().character(c);
            settle();
        }
    }
}

// Walks down the open popup menus, one level per item; the first menu must be open already. For
// File > Save, "File" needs one open level, and tapping it must open a second. As press() settles,
// the check at the top of the loop then finds that level or reports that "File" opened no submenu.
void ScriptRunner::chooseMenu(const ScriptCommand& command)
{
    PopupMenuStack& popups = device_.windows().popupMenus();
    for (size_t level = 0; level < command.menuPath.size(); ++level) {
        const std::string& item = command.menuPath[level];
        if (popups.openLevels().size() <= level) {
            throw ScriptError(command.line, level == 0 ? std::string("no popup menu is open")
                                                       : quoted(command.menuPath[level - 1]) +
                                                             " opened no submenu");
        }
        auto point = popups.itemPoint(level, utf8ToUtf16(item));
        if (!point) {
            std::string items;
            // openLevels() answers a copy: keep it alive while its items are listed.
            const auto levels = popups.openLevels();
            for (const PopupMenuItemView& view : levels[level]) {
                if (view.separator)
                    continue;
                items += items.empty() ? "" : ", ";
                items += quoted(utf16ToUtf8(view.text));
            }
            throw ScriptError(command.line,
                              "no menu item " + quoted(item) + " (the menu has " + items + ")");
        }
        press(*point, kTapMs);
    }
}

void ScriptRunner::launch(const ScriptCommand& command)
{
    Kernel& kernel = device_.kernel();
    std::u16string image = utf8ToUtf16(command.text);
    if (!kernel.knowsImage(image)) {
        auto reason = unknownImageReasons_.find(foldedImage(image));
        if (reason != unknownImageReasons_.end())
            throw ScriptError(command.line, "cannot start " + command.text + ": " + reason->second);
        throw ScriptError(command.line, "unknown image " + quoted(command.text));
    }
    if (kernel.launch(image, utf8ToUtf16(command.arguments)) == nullptr)
        throw ScriptError(command.line, "cannot start " + quoted(command.text));
    // Runs the device until it is idle, so that windows the program opens at its start are there
    // for the next command.
    settle();
}

void ScriptRunner::kill(const ScriptCommand& command)
{
    Kernel& kernel = device_.kernel();
    std::u16string image = utf8ToUtf16(command.text);
    // Collected first, so that the list of processes is not being walked while kill() runs. All
    // running processes of that image are ended, not just the first.
    std::vector<Process*> targets;
    for (const auto& process : kernel.processes()) {
        if (process->running() && equalsIgnoreCase(process->image(), image))
            targets.push_back(process.get());
    }
    if (targets.empty())
        throw ScriptError(command.line, "no running process " + quoted(command.text));
    for (Process* process : targets)
        kernel.kill(*process);
    settle();
}

void ScriptRunner::changeRegistry(const ScriptCommand& command)
{
    Registry& registry = device_.registry();
    std::u16string key = utf8ToUtf16(command.text);
    std::u16string name = utf8ToUtf16(command.arguments);
    if (command.kind == Kind::RegSet) {
        if (!registry.setValue(key, name, command.valueType, command.data))
            throw ScriptError(command.line,
                              "cannot create key " + quoted(command.text) +
                                  " (it must start with HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, "
                                  "HKEY_CLASSES_ROOT, HKEY_USERS or their short forms)");
    } else if (command.hasValueName) {
        if (!registry.deleteValue(key, name))
            throw ScriptError(command.line, "no value " + quoted(command.arguments) + " in key " +
                                                quoted(command.text));
    } else if (!registry.deleteKey(key)) {
        throw ScriptError(command.line, "no key " + quoted(command.text) + " to delete");
    }
    // Reached only after a change that succeeded, as the failures above throw.
    registry.saveIfChanged();
}

void ScriptRunner::startRecording(const ScriptCommand& command)
{
    if (recording_)
        throw ScriptError(command.line, "already recording to " +
                                            quoted(recording_->file().string()) + " (since line " +
                                            std::to_string(recordingLine_) + ")");
    try {
        recording_ = std::make_unique<DeviceRecording>(device_, command.text);
    } catch (const std::runtime_error& error) {
        throw ScriptError(command.line, error.what());
    }
    recordingLine_ = command.line;
}

void ScriptRunner::finishRecording(int line)
{
    // Needs a recording, which both callers have checked. It is moved out first, so recording_ is
    // empty even if finish() throws, and the object is destroyed on leaving.
    std::unique_ptr<DeviceRecording> recording = std::move(recording_);
    try {
        recording->finish();
    } catch (const std::runtime_error& error) {
        throw ScriptError(line, error.what());
    }
}

void ScriptRunner::run(const ScriptCommand& command)
{
    Shell& shell = device_.shell();
    switch (command.kind) {
    case Kind::Launch: launch(command); break;
    case Kind::Wait: wait(command.ms); break;
    case Kind::Tap: press(resolve(command.from, command), kTapMs); break;
    case Kind::Hold: press(resolve(command.from, command), command.ms); break;
    case Kind::Down: stylusDown(resolve(command.from, command)); break;
    case Kind::Move: stylusMove(resolve(command.from, command)); break;
    case Kind::Up: stylusUp(stylus_); break;
    case Kind::Drag: {
        // Both ends are resolved before the stylus goes down, so a window that moves during the
        // drag does not shift the target.
        POINT from = resolve(command.from, command);
        POINT to = resolve(command.to, command);
        stylusDown(from);
        for (int step = 1; step <= command.steps; ++step) {
            device_.advance(kDragStepMs);
            // Multiplied before it is divided, so rounding does not add up: from 10 to 45 in 10
            // steps goes 13, 17, 20 and ends at exactly 45, where steps of 35 / 10 = 3 would end
            // at 40. With written coordinates the product is at most 65,535 * 10,000, which fits
            // 32 bits.
            stylusMove(POINT{from.x + (to.x - from.x) * step / command.steps,
                             from.y + (to.y - from.y) * step / command.steps});
        }
        stylusUp(to);
        break;
    }
    case Kind::Menu: chooseMenu(command); break;
    case Kind::Key:
        for (const ScriptKey& key : command.keys)
            pressKey(key);
        break;
    case Kind::Type: typeText(command); break;
    case Kind::SipShow:
    case Kind::SipHide:
        requireShellWindow(shell.sipButton(), "SIP button", command);
        if (!shell.showSip(command.kind == Kind::SipShow))
            throw ScriptError(command.line, "the device has no SIP window");
        settle();
        break;
    case Kind::SipInputMethod:
        requireShellWindow(shell.sipButton(), "SIP button", command);
        if (!shell.selectInputMethod(utf8ToUtf16(command.text))) {
            std::string names;
            for (const InputMethod& method : shell.inputMethods())
                names += (names.empty() ? "" : ", ") + quoted(utf16ToUtf8(method.name));
            throw ScriptError(command.line,
                              "no input method " + quoted(command.text) + " (" + names + ")");
        }
        settle();
        break;
    case Kind::Switch:
        if (!shell.switchTo(findWindow(command.text, command)))
            throw ScriptError(command.line, "cannot switch to " + quoted(command.text));
        settle();
        break;
    case Kind::Minimize:
        requireShellWindow(shell.taskBar(), "task bar", command);
        shell.minimizeForeground();
        settle();
        break;
    case Kind::Today:
        if (!shell.bringTodayForward())
            throw ScriptError(command.line, "the device has no Today screen");
        settle();
        break;
    case Kind::Ok:
        requireShellWindow(shell.taskBar(), "task bar", command);
        if (!shell.okForeground())
            throw ScriptError(command.line, "no foreground window for ok");
        settle();
        break;
    case Kind::Close:
        // Posted by the device itself, so a fault aimed at the programs' PostMessageW
        // neither fails nor counts it.
        if (Window* window = device_.windows().find(findWindow(command.text, command)))
            device_.windows().router().post(*window, WM_CLOSE, 0, 0);
        // WM_CLOSE is only posted; the program handles it while this settles and may keep its
        // window open, which does not fail the command.
        settle();
        break;
    case Kind::Kill: kill(command); break;
    case Kind::RegSet:
    case Kind::RegDelete: changeRegistry(command); break;
    case Kind::Tab: tapTab(command); break;
    case Kind::FilePut: putFile(command); break;
    case Kind::Record: startRecording(command); break;
    case Kind::RecordStop:
        // Checked here because finishRecording() uses the recording without a test of its own.
        if (!recording_)
            throw ScriptError(command.line, "'record stop' without a recording going");
        finishRecording(command.line);
        break;
    case Kind::Screenshot:
    case Kind::Dump:
        try {
            if (command.kind == Kind::Screenshot)
                writeScreenshot(device_, command.text);
            else
                writeStateDump(device_, command.text);
        } catch (const std::runtime_error& error) {
            throw ScriptError(command.line, error.what());
        }
        break;
    }
}

} // namespace ce::emu
