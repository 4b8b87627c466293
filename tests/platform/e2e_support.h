// End-to-end scenarios of Tandemo's main job: one script of tests/scenarios run through the
// emulator library, and views on the dumps and screenshots it writes.
#pragma once

#include "emulator_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace e2e {

using nlohmann::json;
using Rect = std::array<int, 4>; // left, top, right, bottom

// The geometry of the panes on the default 240 x 320 device.
constexpr int kScreenWidth = 240;
constexpr int kBarHeight = 14;
constexpr int kSplitTop = 26;
constexpr int kSplitMiddle = 153;
constexpr int kSplitBottom = 280;
constexpr Rect kWholeWorkArea = {0, 26, 240, 294};
constexpr Rect kEye = {0, 0, 16, 16};

// Where a pane's window goes with the bar at y (its height is 26 less than the pane's).
constexpr Rect topWindowAt(int barY)
{
    return {0, 26, 240, barY};
}
constexpr Rect bottomWindowAt(int barY)
{
    return {0, barY + kBarHeight, 240, 294};
}
constexpr Rect barAt(int barY)
{
    return {0, barY, 240, barY + kBarHeight};
}

// One script of tests/scenarios, run in a fresh folder when constructed. The named files of
// tests/fixtures/images are copied into that folder first, for the script's `file put`.
class Scenario {
  public:
    explicit Scenario(const std::string& script, const std::vector<std::string>& images = {})
        : result_(runWith(folder_, script, images))
    {
    }
    bool succeeded() const { return result_.status == 0; }
    const std::string& errors() const { return result_.errors; }
    json dump(const std::string& file) const { return emutest::readJson(folder_ / file); }
    emutest::Picture picture(const std::string& file) const
    {
        std::optional<emutest::Picture> picture = emutest::readPng(folder_ / file);
        return picture ? *picture : emutest::Picture{};
    }

  private:
    static emutest::RunResult runWith(const emutest::WorkingFolder& folder,
                                      const std::string& script,
                                      const std::vector<std::string>& images)
    {
        for (const std::string& image : images)
            std::filesystem::copy_file(
                std::filesystem::path(TANDEMO_TEST_FIXTURES) / "images" / image, folder / image);
        return emutest::run(
            emutest::scriptOptions(std::filesystem::path(TANDEMO_TEST_SCENARIOS) / script));
    }

    emutest::WorkingFolder folder_;
    emutest::RunResult result_;
};

#define ASSERT_SCENARIO_RAN(scenario) ASSERT_TRUE((scenario).succeeded()) << (scenario).errors()

struct MenuItem {
    std::string text;
    int id = 0;
    bool grayed = false;
    bool checked = false;
    bool operator==(const MenuItem&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const MenuItem& item)
{
    return out << "{\"" << item.text << "\", " << item.id << (item.grayed ? ", grayed" : "")
               << (item.checked ? ", checked" : "") << "}";
}

// The device as a dump shows it.
class DeviceState {
  public:
    explicit DeviceState(json dump) : dump_(std::move(dump)) {}
    const json& raw() const { return dump_; }

    // The top-level window of that class nearest the top of the z-order (or of that title
    // when `byTitle`), else null.
    const json* topLevel(const std::string& name, bool byTitle = false) const
    {
        for (const json& window : dump_["windows"]) {
            if (window[byTitle ? "title" : "class"] == name)
                return &window;
        }
        return nullptr;
    }
    const json* byHandle(long handle) const
    {
        for (const json& window : dump_["windows"]) {
            if (window["hwnd"] == handle)
                return &window;
        }
        return nullptr;
    }
    // The window's rectangle; all -1 when there is no such window.
    Rect rect(const std::string& cls) const { return rectOf(topLevel(cls)); }
    static Rect rectOf(const json* window)
    {
        if (window == nullptr)
            return {-1, -1, -1, -1};
        const json& r = (*window)["rect"];
        return {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
    }
    bool visible(const std::string& cls) const
    {
        const json* window = topLevel(cls);
        return window != nullptr && (*window)["visible"] == true;
    }
    bool exists(const std::string& cls) const { return topLevel(cls) != nullptr; }
    // Class of the foreground window ("" for none or an unknown handle).
    std::string foregroundClass() const
    {
        const json* window = byHandle(dump_["foreground"].get<long>());
        return window ? (*window)["class"].get<std::string>() : "";
    }
    long foreground() const { return dump_["foreground"].get<long>(); }
    // The classes of the visible top-level windows among `among`, from the top down.
    std::vector<std::string> visibleOrder(const std::set<std::string>& among) const
    {
        std::vector<std::string> order;
        for (const json& window : dump_["windows"]) {
            std::string cls = window["class"];
            if (window["visible"] == true && among.count(cls))
                order.push_back(cls);
        }
        return order;
    }
    // The text of the edit control inside the top-level window of that class.
    std::string editText(const std::string& cls) const
    {
        if (const json* window = topLevel(cls)) {
            for (const json& child : (*window)["children"]) {
                if (child["class"] == "EDIT")
                    return child["title"];
            }
        }
        return "<no edit control>";
    }
    std::vector<MenuItem> menu(size_t level) const
    {
        std::vector<MenuItem> items;
        if (level >= dump_["menus"].size())
            return items;
        for (const json& item : dump_["menus"][level]) {
            if (item["separator"] == true)
                continue;
            items.push_back({item["text"], item["id"], item["grayed"], item["checked"]});
        }
        return items;
    }
    size_t openMenus() const { return dump_["menus"].size(); }
    MenuItem menuItem(size_t level, const std::string& text) const
    {
        for (const MenuItem& item : menu(level)) {
            if (item.text == text)
                return item;
        }
        return {"<missing " + text + ">", -1};
    }
    // The process of that image started last.
    const json* process(const std::string& image) const
    {
        const json* found = nullptr;
        for (const json& process : dump_["processes"]) {
            if (process["image"] == image)
                found = &process;
        }
        return found;
    }
    // The top-level window of that class of the image's last process, else null.
    const json* windowOf(const std::string& image, const std::string& cls) const
    {
        const json* p = process(image);
        for (const json& window : dump_["windows"]) {
            if (p != nullptr && window["pid"] == (*p)["pid"] && window["class"] == cls)
                return &window;
        }
        return nullptr;
    }
    // The visible window with that control id drawn on top, at any depth; null for none.
    const json* control(int id) const { return controlIn(dump_["windows"], id); }
    // A registry value of Tandemo's key; null when it is missing.
    const json* setting(const std::string& name) const
    {
        const json& key = dump_["registry"]["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"];
        return key.contains(name) ? &key[name]["data"] : nullptr;
    }
    bool running(const std::string& image) const
    {
        const json* p = process(image);
        return p != nullptr && (*p)["running"] == true;
    }

  private:
    static const json* controlIn(const json& windows, int id)
    {
        for (const json& window : windows) {
            if (window["visible"] != true)
                continue;
            if (const json* found = controlIn(window["children"], id))
                return found;
            if (window.contains("id") && window["id"] == id && window["parent"] != 0)
                return &window;
        }
        return nullptr;
    }

    json dump_;
};

// The rows of the bar (the first `rows` of them) in a screenshot with the bar's top at y.
inline std::vector<uint32_t> barStrip(const emutest::Picture& picture, int y, int rows = kBarHeight)
{
    std::vector<uint32_t> strip;
    for (int row = y; row < y + rows && row < picture.height; ++row) {
        for (int x = 0; x < picture.width; ++x)
            strip.push_back(picture.pixel(x, row));
    }
    return strip;
}

inline std::set<uint32_t> coloursIn(const emutest::Picture& picture, const Rect& r)
{
    std::set<uint32_t> colours;
    for (int y = r[1]; y < r[3] && y < picture.height; ++y) {
        for (int x = r[0]; x < r[2] && x < picture.width; ++x)
            colours.insert(picture.pixel(x, y));
    }
    return colours;
}

inline const std::set<std::string> kPaneClasses = {"TDSplitter", "Notes.MainWnd", "Inbox.MainWnd"};

// The bar with its five buttons is drawn where the dump says it is: its rows are the same
// picture wherever it stands, and each button zone holds a glyph.
inline void ExpectBarDrawnAt(const emutest::Picture& picture, int y,
                             const std::vector<uint32_t>& reference)
{
    EXPECT_EQ(barStrip(picture, y), reference) << "bar rows at y " << y;
    for (int zone = 1; zone <= 5; ++zone) {
        int right = kScreenWidth - 18 * (zone - 1);
        EXPECT_GE(coloursIn(picture, {right - 18, y, right, y + kBarHeight}).size(), 3u)
            << "glyph of zone " << zone;
    }
}

// The eye floats at the top left: its frame has navy corners.
inline void ExpectEye(const emutest::Picture& picture)
{
    ASSERT_EQ(picture.width, 240);
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
        EXPECT_EQ(picture.pixel(x, y), 0x000080u) << x << "," << y;
}

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kStatusGrey = 0xC0C0C0;

// Some pixels of the first text line of an edit control at that top are dark.
inline bool HasTextAt(const emutest::Picture& picture, int top)
{
    for (uint32_t colour : coloursIn(picture, {0, top, 120, top + 16})) {
        if (colour < 0x404040)
            return true;
    }
    return false;
}

} // namespace e2e
