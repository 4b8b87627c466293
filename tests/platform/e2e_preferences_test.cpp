// End-to-end scenarios of the preferences sheet through the emulator: what its pages show,
// the ways it closes with OK, and what reaches the bar and the registry.
#include "e2e_support.h"

namespace {

using e2e::DeviceState;
using e2e::Scenario;
using nlohmann::json;

int checkedOf(const DeviceState& state, int id)
{
    const json* control = state.control(id);
    return control != nullptr ? (*control)["checked"].get<int>() : -1;
}

TEST(PreferencesScenario, TheGeneralPageShowsTheSwitchesAndTheRegistryChangesAtExit)
{
    Scenario s("preferences_general.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState opened(s.dump("opened.json"));
    // "SIP Autosize" was stored as 0 and "Auto Capture" as 5: a non-zero value shows ticked.
    struct {
        int id;
        int opened;
        int toggled;
    } const boxes[] = {{1027, 1, 1}, {1028, 0, 1}, {1029, 1, 0}, {1030, 1, 1}};
    DeviceState toggled(s.dump("toggled.json"));
    for (const auto& box : boxes) {
        EXPECT_EQ(checkedOf(opened, box.id), box.opened) << "box " << box.id;
        EXPECT_EQ(checkedOf(toggled, box.id), box.toggled) << "box " << box.id;
    }
    const json* tabs = opened.control(0x3020);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ((*tabs)["tabs"], json({"General", "Splitter", "About"}));
    EXPECT_EQ((*tabs)["selected"], 0);
    EXPECT_EQ((*tabs)["rect"][3], 294) << "the tabs sit at the bottom, above the menu bar";
    EXPECT_FALSE(opened.visible("TDFloat")) << "the eye hides while the sheet is open";

    DeviceState applied(s.dump("applied.json"));
    EXPECT_EQ(applied.control(1029), nullptr) << "the task bar's ok closed the sheet";
    EXPECT_TRUE(applied.visible("TDFloat"));
    EXPECT_EQ(*applied.setting("Auto Capture"), 5) << "the registry is written at exit only";
    EXPECT_EQ(*applied.setting("SIP Autosize"), 0);

    DeviceState exited(s.dump("exited.json"));
    EXPECT_EQ(*exited.setting("Auto Capture"), 0);
    EXPECT_EQ(*exited.setting("SIP Autosize"), 1);
}

// The sheet's window: the top-level dialog titled "Tandemo"; null when it is closed.
const json* sheetOf(const DeviceState& state)
{
    for (const json& window : state.raw()["windows"]) {
        if (window["class"] == "Dialog" && window["title"] == "Tandemo")
            return &window;
    }
    return nullptr;
}

TEST(PreferencesScenario, SwitchingAwayFromTheSplitterPageAppliesItsCaptionAtOnce)
{
    Scenario s("preferences_switch_away.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState generalSwitch(s.dump("general_switch.json"));
    EXPECT_NE(sheetOf(generalSwitch), nullptr) << "on the General page a switch does nothing";

    DeviceState focused(s.dump("caption_focus.json"));
    EXPECT_EQ(focused.raw()["sip"]["visible"], true) << "the caption box raises the SIP";
    DeviceState typed(s.dump("caption_typed.json"));
    ASSERT_NE(typed.control(1001), nullptr);
    EXPECT_EQ((*typed.control(1001))["title"], "Split view");
    EXPECT_EQ(typed.raw()["sip"]["visible"], false) << "a button click puts it down";

    DeviceState switched(s.dump("switched.json"));
    EXPECT_EQ(sheetOf(switched), nullptr) << "the Splitter page closed the sheet";
    EXPECT_EQ(switched.foregroundClass(), "Notes.MainWnd");
    EXPECT_EQ(*switched.setting("Caption"), "Tandemo") << "stored at exit only";
    // The bar lies at the bottom position; its caption part changed, its buttons did not.
    emutest::Picture before = s.picture("before.png");
    emutest::Picture after = s.picture("switched.png");
    int captionChanges = 0;
    int buttonChanges = 0;
    for (int y = 280; y < 294; ++y) {
        for (int x = 0; x < 240; ++x) {
            bool changed = before.pixel(x, y) != after.pixel(x, y);
            (x < 150 ? captionChanges : buttonChanges) += changed ? 1 : 0;
        }
    }
    EXPECT_GT(captionChanges, 50) << "\"Split view\" replaces \"Tandemo\"";
    EXPECT_EQ(buttonChanges, 0);
}

// How many pixels of a rectangle have that colour.
int pixelsOf(const emutest::Picture& picture, uint32_t colour, const e2e::Rect& r)
{
    int count = 0;
    for (int y = r[1]; y < r[3]; ++y) {
        for (int x = r[0]; x < r[2]; ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST(PreferencesScenario, APicturePickedInTheFileDialogFillsTheBarAfterOk)
{
    Scenario s("preferences_picture.script", {"stripes240.bmp"});
    ASSERT_SCENARIO_RAN(s);
    DeviceState picker(s.dump("picker.json"));
    const json* folders = picker.control(0x0471); // cmb2
    const json* files = picker.control(0x0460);   // lst1
    ASSERT_NE(folders, nullptr);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ((*folders)["items"][(*folders)["selection"].get<int>()], "My Documents");
    EXPECT_EQ((*files)["items"], json::array()) << "no picture lies in My Documents itself";
    DeviceState pictures(s.dump("pictures.json"));
    EXPECT_EQ((*pictures.control(0x0460))["items"], json({"stripes.bmp"}));

    DeviceState picked(s.dump("picked.json"));
    ASSERT_NE(picked.control(1022), nullptr);
    EXPECT_EQ((*picked.control(1022))["title"], "\\My Documents\\Pictures\\stripes.bmp");
    EXPECT_EQ(checkedOf(picked, 1020), 1);

    DeviceState applied(s.dump("applied.json"));
    EXPECT_EQ(sheetOf(applied), nullptr);
    // The bar at the bottom position shows the stripes between its caption and its buttons.
    emutest::Picture before = s.picture("before.png");
    emutest::Picture after = s.picture("applied.png");
    const e2e::Rect stripes = {100, 281, 140, 293};
    const uint32_t orange = 0xFF8C00;
    const uint32_t blue = 0x142878;
    EXPECT_EQ(pixelsOf(before, orange, stripes) + pixelsOf(before, blue, stripes), 0);
    EXPECT_EQ(pixelsOf(after, orange, stripes) + pixelsOf(after, blue, stripes), 40 * 12);
    EXPECT_EQ(after.pixel(120, 287), blue);
    EXPECT_EQ(after.pixel(128, 287), orange);
}

TEST(PreferencesScenario, AColourChosenInTheChooserTurnsTheCaptionRedAfterOk)
{
    Scenario s("preferences_colour.script");
    ASSERT_SCENARIO_RAN(s);
    // The chooser opens on the text colour, RGB(255, 212, 255).
    DeviceState chooser(s.dump("chooser.json"));
    const json* chooserWindow = chooser.topLevel("Colors for Tandemo", true);
    ASSERT_NE(chooserWindow, nullptr);
    EXPECT_EQ((*chooserWindow)["topmost"], true);
    struct {
        int id;
        const char* opened;
        const char* typed;
    } const edits[] = {{706, "255", "255"}, {707, "212", "0"},     {708, "255", "0"},
                       {703, nullptr, "0"}, {704, nullptr, "240"}, {705, nullptr, "120"}};
    DeviceState typed(s.dump("typed.json"));
    for (const auto& edit : edits) {
        if (edit.opened != nullptr) {
            ASSERT_NE(chooser.control(edit.id), nullptr) << edit.id;
            EXPECT_EQ((*chooser.control(edit.id))["title"], edit.opened) << edit.id;
        }
        ASSERT_NE(typed.control(edit.id), nullptr) << edit.id;
        EXPECT_EQ((*typed.control(edit.id))["title"], edit.typed) << edit.id;
    }

    // Back on the page, the Text swatch shows red; after ok, so does the caption on the bar.
    DeviceState chosen(s.dump("chosen.json"));
    const json* swatch = chosen.control(1011);
    ASSERT_NE(swatch, nullptr);
    const json& r = (*swatch)["rect"];
    emutest::Picture page = s.picture("chosen.png");
    EXPECT_EQ(page.pixel((r[0].get<int>() + r[2].get<int>()) / 2,
                         (r[1].get<int>() + r[3].get<int>()) / 2),
              0xFF0000u);
    const e2e::Rect caption = {0, 280, 100, 294};
    EXPECT_EQ(pixelsOf(s.picture("before.png"), 0xFF0000, caption), 0);
    EXPECT_GT(pixelsOf(s.picture("applied.png"), 0xFF0000, caption), 30);
}

TEST(PreferencesScenario, HelpOpensTheContentsOfTheHelpFileAndClosesTheSheetAsOk)
{
    Scenario s("preferences_help.script");
    ASSERT_SCENARIO_RAN(s);
    // The About page is white from edge to edge, but for its banner and its Help button.
    DeviceState about(s.dump("about.json"));
    const json* help = about.control(1000);
    ASSERT_NE(help, nullptr);
    emutest::Picture page = s.picture("about.png");
    int helpTop = (*help)["rect"][1].get<int>();
    EXPECT_EQ(e2e::coloursIn(page, {0, 70, 240, helpTop - 2}), std::set<uint32_t>{e2e::kWhite});
    EXPECT_EQ(e2e::coloursIn(page, {0, helpTop + 30, 240, 270}), std::set<uint32_t>{e2e::kWhite});

    DeviceState viewer(s.dump("help.json"));
    const json* process = viewer.process("peghelp.exe");
    ASSERT_NE(process, nullptr);
    EXPECT_EQ((*process)["commandLine"], "file:Tandemo.htm#Main_Contents");
    EXPECT_EQ(viewer.foregroundClass(), "Help.MainWnd");
    EXPECT_EQ(sheetOf(viewer), nullptr);
    EXPECT_TRUE(viewer.visible("TDFloat"));
    // The viewer starts on the contents: the dark blue heading "Tandemo Help" at its top.
    EXPECT_GT(pixelsOf(s.picture("help.png"), 0x000080, {0, 26, 240, 50}), 40);
    DeviceState exited(s.dump("exited.json"));
    EXPECT_EQ(*exited.setting("Eye Animation"), 0) << "the sheet closed with its changes";
}

// The script that makes the README's pictures of the sheet and the help viewer still does.
TEST(PreferencesScenario, TheReadmePicturesShowTheSplitterPageAndTheHelp)
{
    Scenario s("readme_preferences.script");
    ASSERT_SCENARIO_RAN(s);
    emutest::Picture sheet = s.picture("preferences.png");
    // The page heading: a black line across the page, 25 pixels below its top.
    EXPECT_EQ(pixelsOf(sheet, 0x000000, {0, 51, 240, 52}), 240);
    EXPECT_GT(pixelsOf(s.picture("help.png"), 0x000080, {0, 26, 240, 50}), 40);
}

} // namespace
