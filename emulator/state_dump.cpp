/*
 * Turns the live device into one JSON tree and writes it as text. dumpState works in a fixed
 * order: it refreshes the task bar, reads the contents of the controls into a map keyed by window
 * handle, then walks the window tree and merges each map entry into its window. Processes, menus
 * and registry come from small helpers that return finished JSON values. Taking a dump is not a
 * passive read, since a control's own procedure may run while it is read.
 */
#include "state_dump.h"

#include "control_reader.h"
#include "output_file.h"
#include "window_finder.h"

#include "commctrl/tab_control.h"

#include "device/device.h"
#include "base/text.h"
#include "kernel/kernel.h"
#include "registry/registry.h"
#include "shell/shell.h"
#include "user/popup_menu.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_manager.h"

#include "windows.h"
#include "winreg.h"

#include <map>
#include <utility>
#include <vector>

namespace ce::emu {

namespace {

using nlohmann::json;

// A null handle becomes 0, so a window without a parent or owner shows 0 there; other values can
// be matched against the "hwnd" members.
uint64_t handleNumber(const void* handle)
{
    return reinterpret_cast<uintptr_t>(handle);
}

// Edges rather than a size: a window at 10,20 that is 100 wide and 50 high gives [10, 20, 110,
// 70].
json rectJson(const RECT& r)
{
    return json::array({r.left, r.top, r.right, r.bottom});
}

// Texts go out through utf16ToUtf8, which gives U+FFFD for a lone surrogate, so the dump is
// valid JSON whatever the programs stored.
json textList(const std::vector<std::u16string>& texts)
{
    json list = json::array();
    for (const std::u16string& item : texts)
        list.push_back(utf16ToUtf8(item));
    return list;
}

// What the dump shows of a control beyond its window: the edit's text as its title, the
// check state of a button, the tabs of a tab control, the items of a combo or list box.
json controlJson(const ControlReader& reader, HWND handle, std::u16string_view className)
{
    if (equalsIgnoreCase(className, u"Edit"))
        return json{{"title", utf16ToUtf8(reader.editText(handle))}};
    if (equalsIgnoreCase(className, u"Button"))
        return json{{"checked", reader.checkState(handle)}};
    if (equalsIgnoreCase(className, tabControlClassName))
        return json{{"tabs", textList(reader.tabTexts(handle))},
                    {"selected", reader.tabSelection(handle)}};
    for (auto [name, messages] : {std::pair{u"ComboBox", &ControlReader::comboBox},
                                  std::pair{u"ListBox", &ControlReader::listBox}}) {
        if (equalsIgnoreCase(className, name))
            return json{{"items", textList(reader.listTexts(handle, *messages))},
                        {"selection", reader.listSelection(handle, *messages)}};
    }
    return json::object();
}

// The controls' members for every window that has them, read before the window tree is
// walked: a control's procedure may be a program's (a class of its own with such a name),
// and whatever it does to the tree then cannot disturb the walk.
std::map<HWND, json> readControls(WindowManager& windows)
{
    // Handles and class names are copied before the first control is asked; a Window pointer kept
    // across those calls could dangle if a procedure destroyed its window.
    std::vector<std::pair<HWND, std::u16string>> all;
    for (const Window* window : WindowFinder(windows).frontToBack())
        all.emplace_back(window->handle(), window->windowClass().name());
    ControlReader reader(windows);
    std::map<HWND, json> controls;
    for (const auto& [handle, className] : all) {
        json members = controlJson(reader, handle, className);
        if (!members.empty())
            controls[handle] = std::move(members);
    }
    return controls;
}

// Recurses depth first: the children are finished before the window's own object is built, and
// keep the order in which children() gives them.
json windowJson(const Window& window, const std::map<HWND, json>& controls)
{
    json children = json::array();
    for (const Window* child : window.children())
        children.push_back(windowJson(*child, controls));
    json dumped{
        {"hwnd", handleNumber(window.handle())},
        {"class", utf16ToUtf8(window.windowClass().name())},
        {"title", utf16ToUtf8(window.title())},
        // A top-level window's id field holds its menu; it has no control identifier.
        {"id", window.isChild() ? window.id() : 0},
        {"pid", window.processId()},
        {"tid", window.threadId()},
        {"parent", handleNumber(window.parent() ? window.parent()->handle() : nullptr)},
        {"owner", handleNumber(window.owner() ? window.owner()->handle() : nullptr)},
        {"rect", rectJson(window.screenRect())},
        {"visible", window.reallyVisible()},
        {"enabled", window.enabled()},
        {"topmost", window.topmost()},
        {"style", window.style()},
        {"exStyle", window.exStyle()},
        {"children", std::move(children)},
    };
    // update overwrites members of the same name, so an Edit's text replaces the "title" set
    // above, while "items" or "checked" are simply added.
    if (auto it = controls.find(window.handle()); it != controls.end())
        dumped.update(it->second);
    return dumped;
}

json processesJson(const Kernel& kernel)
{
    json list = json::array();
    for (const auto& process : kernel.processes()) {
        // Null stands for a process that has no exit code, which keeps it apart from one that
        // ended with 0.
        json exitCode = nullptr;
        if (process->exitCode())
            exitCode = *process->exitCode();
        list.push_back(json{
            {"pid", process->id()},
            {"image", utf16ToUtf8(process->image())},
            {"commandLine", utf16ToUtf8(process->commandLine())},
            {"running", process->running()},
            {"exitCode", exitCode},
        });
    }
    return list;
}

json menusJson(Device& device)
{
    json menus = json::array();
    for (const auto& level : device.windows().popupMenus().openLevels()) {
        json items = json::array();
        for (const PopupMenuItemView& item : level) {
            items.push_back(json{
                {"text", utf16ToUtf8(item.text)},
                {"id", item.id},
                {"grayed", item.grayed},
                {"checked", item.checked},
                {"separator", item.separator},
                {"submenu", item.submenu},
            });
        }
        menus.push_back(std::move(items));
    }
    return menus;
}

// Two lowercase digits per byte, high half first: 0x2F becomes "2f", and no data gives an empty
// string.
std::string hexBytes(const std::vector<uint8_t>& data)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : data) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

// A string gives JSON text and a four-byte REG_DWORD a number; everything else, including a
// REG_DWORD of another length, falls through to hex so that its bytes stay visible.
json valueData(const RegistryValue& value)
{
    if (value.type == REG_SZ) {
        std::u16string string;
        // Units are stored low byte first, and the test on i + 1 leaves out an odd last byte
        // instead of reading past the end. Bytes 41 00 42 00 00 00 give "AB": the zero unit ends
        // the text, and anything after it is not shown.
        for (size_t i = 0; i + 1 < value.data.size(); i += 2) {
            char16_t unit = static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
            if (unit == 0)
                break;
            string.push_back(unit);
        }
        return utf16ToUtf8(string);
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        uint32_t number = 0;
        // From the highest byte down, as the data is little-endian: 10 01 00 00 gives 0x110, which
        // is 272.
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | value.data[static_cast<size_t>(i)];
        return number;
    }
    return hexBytes(value.data);
}

// An object keyed by path, each entry an object keyed by value name. A key without values, other
// than a root, still appears as an empty object.
json registryJson(const Registry& registry)
{
    json keys = json::object();
    registry.forEachKey([&keys](const std::u16string& path, const RegistryKey& key) {
        // The four roots appear only when they hold values themselves.
        if (key.parent() == nullptr && key.values().empty())
            return;
        json values = json::object();
        for (const RegistryValue& value : key.values())
            values[utf16ToUtf8(value.name)] =
                json{{"type", registryTypeName(value.type)}, {"data", valueData(value)}};
        keys[utf16ToUtf8(path)] = std::move(values);
    });
    return keys;
}

} // namespace

json dumpState(Device& device)
{
    device.shell().refreshTaskBar();
    WindowManager& windows = device.windows();
    const DeviceProfile& profile = device.profile();
    std::map<HWND, json> controls = readControls(windows);
    // Walked after the controls were read, so a control created meanwhile is listed without its
    // extra members, and the map entry of one destroyed meanwhile goes unused.
    json topLevel = json::array();
    for (const Window* window : windows.topLevelWindows())
        topLevel.push_back(windowJson(*window, controls));
    Shell& shell = device.shell();
    return json{
        {"time", device.clock().now()},
        {"profile", profile.name},
        {"screen", json{{"width", profile.screenWidth}, {"height", profile.screenHeight}}},
        {"workArea", rectJson(windows.workArea())},
        {"foreground", handleNumber(windows.foregroundWindow())},
        {"focus", handleNumber(windows.focusWindow())},
        {"capture", handleNumber(windows.captureWindow())},
        {"windows", std::move(topLevel)},
        {"processes", processesJson(device.kernel())},
        {"menus", menusJson(device)},
        {"sip", json{{"visible", shell.sipVisible()}, {"rect", rectJson(shell.sipRect())}}},
        {"beeps", device.beeps()},
        {"registry", registryJson(device.registry())},
    };
}

// The whole text is built before writeOutputFile is called, so a failure while building it comes
// before any write.
void writeStateDump(Device& device, const std::filesystem::path& file)
{
    writeOutputFile(file, dumpState(device).dump(2) + "\n");
}

} // namespace ce::emu
