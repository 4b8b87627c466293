#include "state_dump.h"

#include "output_file.h"

#include "core/device.h"
#include "core/text.h"
#include "kernel/kernel.h"
#include "registry/registry.h"
#include "shell/shell.h"
#include "user/controls/controls_state.h"
#include "user/popup_menu.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_manager.h"

#include "windows.h"
#include "winreg.h"

namespace ce::emu {

namespace {

using nlohmann::json;

uint64_t handleNumber(const void* handle)
{
    return reinterpret_cast<uintptr_t>(handle);
}

json rectJson(const RECT& r)
{
    return json::array({r.left, r.top, r.right, r.bottom});
}

std::string windowTitle(const Window& window)
{
    // An edit control keeps its text itself; ask it as its own process would.
    if (equalsIgnoreCase(window.windowClass().name(), u"Edit")) {
        Kernel::ThreadScope scope(window.thread());
        int length = GetWindowTextLengthW(window.handle());
        if (length > 0) {
            std::u16string text(static_cast<size_t>(length) + 1, u'\0');
            int got =
                GetWindowTextW(window.handle(), reinterpret_cast<WCHAR*>(text.data()), length + 1);
            text.resize(got > 0 ? static_cast<size_t>(got) : 0);
            return utf16ToUtf8(text);
        }
    }
    return utf16ToUtf8(window.title());
}

json windowJson(const Window& window)
{
    json children = json::array();
    for (const Window* child : window.children())
        children.push_back(windowJson(*child));
    return json{
        {"hwnd", handleNumber(window.handle())},
        {"class", utf16ToUtf8(window.windowClass().name())},
        {"title", windowTitle(window)},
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
}

json processesJson(const Kernel& kernel)
{
    json list = json::array();
    for (const auto& process : kernel.processes()) {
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

json menusJson()
{
    json menus = json::array();
    ControlsState* controls = ControlsState::current();
    if (controls == nullptr)
        return menus;
    for (const auto& level : controls->popupMenus().openLevels()) {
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

json valueData(const RegistryValue& value)
{
    if (value.type == REG_SZ) {
        std::u16string text;
        for (size_t i = 0; i + 1 < value.data.size(); i += 2) {
            char16_t unit = static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
            if (unit == 0)
                break;
            text.push_back(unit);
        }
        return utf16ToUtf8(text);
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        uint32_t number = 0;
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | value.data[static_cast<size_t>(i)];
        return number;
    }
    return hexBytes(value.data);
}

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
    json topLevel = json::array();
    for (const Window* window : windows.topLevelWindows())
        topLevel.push_back(windowJson(*window));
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
        {"menus", menusJson()},
        {"sip", json{{"visible", shell.sipVisible()}, {"rect", rectJson(shell.sipRect())}}},
        {"beeps", device.beeps()},
        {"registry", registryJson(device.registry())},
    };
}

void writeStateDump(Device& device, const std::filesystem::path& file)
{
    writeOutputFile(file, dumpState(device).dump(2) + "\n");
}

} // namespace ce::emu
