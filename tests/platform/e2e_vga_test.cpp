// Tandemo's main job on the VGA profile, where it runs as a legacy program, against the same
// job on QVGA with every stylus point halved: each window rectangle of the VGA run is the QVGA
// one doubled, and the bar is the QVGA bar's picture doubled.
#include "e2e_support.h"

#include <sstream>

using namespace e2e;

namespace {

const char kVgaJobScript[] = "vga_main_job.script";

std::string scriptText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script with the screen points of its stylus commands halved (rounding down): the same
// taps and drags on a screen of half the size.
std::string halvedPoints(const std::string& script)
{
    const std::map<std::string, int> pointArguments = {
        {"tap", 2}, {"hold", 2}, {"down", 2}, {"move", 2}, {"drag", 4}};
    std::istringstream lines(script);
    std::ostringstream out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        auto found = pointArguments.find(command);
        std::string first;
        words >> first;
        if (found == pointArguments.end() || first.empty() || first[0] == '@') {
            out << line << '\n';
            continue;
        }
        out << command << ' ' << std::stoi(first) / 2;
        for (int i = 1; i < found->second; ++i) {
            int value = 0;
            words >> value;
            out << ' ' << value / 2;
        }
        for (std::string rest; words >> rest;)
            out << ' ' << rest;
        out << '\n';
    }
    return out.str();
}

// One run of the script on a profile, in a folder of its own.
class ProfileRun {
  public:
    ProfileRun(const std::string& profile, const std::string& script)
    {
        folder_.write("job.script", script);
        ce::emu::SessionOptions options = emutest::scriptOptions(folder_ / "job.script");
        options.profile = profile;
        result_ = emutest::run(options);
    }
    const emutest::RunResult& result() const { return result_; }
    DeviceState dump(const std::string& file) const
    {
        return DeviceState(emutest::readJson(folder_ / file));
    }
    emutest::Picture picture(const std::string& file) const
    {
        std::optional<emutest::Picture> picture = emutest::readPng(folder_ / file);
        return picture ? *picture : emutest::Picture{};
    }

  private:
    emutest::WorkingFolder folder_;
    emutest::RunResult result_;
};

class VgaMainJob : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        std::string script =
            scriptText(std::filesystem::path(TANDEMO_TEST_SCENARIOS) / kVgaJobScript);
        vga_ = new ProfileRun("vga", script);
        qvga_ = new ProfileRun("qvga", halvedPoints(script));
    }
    static void TearDownTestSuite()
    {
        delete qvga_;
        delete vga_;
    }
    void SetUp() override
    {
        ASSERT_EQ(vga_->result().status, 0) << vga_->result().errors;
        ASSERT_EQ(qvga_->result().status, 0) << qvga_->result().errors;
    }

    static ProfileRun* vga_;
    static ProfileRun* qvga_;
};

ProfileRun* VgaMainJob::vga_ = nullptr;
ProfileRun* VgaMainJob::qvga_ = nullptr;

Rect doubled(const Rect& r)
{
    return {2 * r[0], 2 * r[1], 2 * r[2], 2 * r[3]};
}

const char* const kJobWindows[] = {"TDFloat", "TDSplitter", "Notes.MainWnd", "Inbox.MainWnd"};

struct JobStep {
    const char* dump;
    const char* what;
};

// Every dump of the job, in its order.
const JobStep kJobSteps[] = {
    {"eye.json", "the eye after the splash"},
    {"menu.json", "the eye's menu open over Notes"},
    {"top.json", "Capture Top of Notes"},
    {"both.json", "Capture Bottom of Inbox"},
    {"zone1_top.json", "zone 1: the top preset"},
    {"zone2_bottom.json", "zone 2: the bottom preset"},
    {"zone3_restore.json", "zone 3: restore"},
    {"zone3_restore_again.json", "zone 3 at its left edge: restore again"},
    {"zone4_middle.json", "zone 4: the middle preset"},
    {"zone5_swap.json", "zone 5: swap"},
    {"drag_area_press.json", "a press just left of the buttons"},
    {"dragged.json", "the bar dragged up"},
    {"switch_menu.json", "Switch To open over Today"},
    {"switched.json", "switched to Notes"},
    {"released_top.json", "Release of Inbox"},
    {"released_both.json", "Release of Notes"},
    {"preferences.json", "the Preferences sheet"},
    {"preferences_closed.json", "the Preferences sheet closed with ok"},
};

TEST_F(VgaMainJob, EveryWindowIsTheQvgaWindowDoubled)
{
    for (const JobStep& step : kJobSteps) {
        SCOPED_TRACE(std::string(step.dump) + ": " + step.what);
        DeviceState vga = vga_->dump(step.dump);
        DeviceState qvga = qvga_->dump(step.dump);
        EXPECT_EQ(vga.raw()["profile"], "vga");
        for (const char* cls : kJobWindows) {
            SCOPED_TRACE(cls);
            EXPECT_EQ(vga.exists(cls), qvga.exists(cls));
            EXPECT_EQ(vga.visible(cls), qvga.visible(cls));
            if (qvga.exists(cls)) {
                EXPECT_EQ(vga.rect(cls), doubled(qvga.rect(cls)));
            }
        }
        EXPECT_EQ(vga.foregroundClass(), qvga.foregroundClass());
        EXPECT_EQ(DeviceState::rectOf(vga.byHandle(vga.foreground())),
                  doubled(DeviceState::rectOf(qvga.byHandle(qvga.foreground()))));
        EXPECT_EQ(vga.visibleOrder(kPaneClasses), qvga.visibleOrder(kPaneClasses));
        ASSERT_EQ(vga.openMenus(), qvga.openMenus());
        for (size_t level = 0; level < qvga.openMenus(); ++level)
            EXPECT_EQ(vga.menu(level), qvga.menu(level)) << "menu level " << level;
    }
}

// The geometry the job is about, in the VGA screen's pixels: twice the QVGA numbers.
TEST_F(VgaMainJob, TheBarIsTwentyEightPixelsHighAtTwiceItsQvgaPlace)
{
    struct Case {
        const char* dump;
        int qvgaBarY;
    };
    const Case cases[] = {{"top.json", kSplitBottom},          {"both.json", kSplitMiddle},
                          {"zone1_top.json", kSplitTop},       {"zone2_bottom.json", kSplitBottom},
                          {"zone4_middle.json", kSplitMiddle}, {"dragged.json", 93}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dump);
        DeviceState vga = vga_->dump(c.dump);
        EXPECT_EQ(vga.rect("TDSplitter"), (Rect{0, 2 * c.qvgaBarY, 480, 2 * c.qvgaBarY + 28}));
        EXPECT_EQ(vga.rect("TDFloat"), (Rect{0, 0, 32, 32}));
        EXPECT_EQ(vga.raw()["workArea"], json::array({0, 52, 480, 640}));
    }
    DeviceState top = vga_->dump("top.json");
    EXPECT_EQ(top.rect("Notes.MainWnd"), (Rect{0, 52, 480, 560}));
    DeviceState both = vga_->dump("both.json");
    EXPECT_EQ(both.rect("Inbox.MainWnd"), (Rect{0, 334, 480, 588}));
}

// The bar and the eye are the program's 96-dpi bitmaps blitted to its window stretched by 2:
// every pixel of them is a 2 x 2 block of the QVGA picture's pixel.
TEST_F(VgaMainJob, TheBarAndTheEyeAreTheQvgaPicturesDoubled)
{
    struct Case {
        const char* picture;
        Rect qvgaArea;
    };
    const Case cases[] = {{"top.png", barAt(kSplitBottom)},
                          {"both.png", barAt(kSplitMiddle)},
                          {"dragged.png", barAt(93)},
                          {"eye.png", kEye}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        emutest::Picture vga = vga_->picture(c.picture);
        emutest::Picture qvga = qvga_->picture(c.picture);
        ASSERT_EQ(vga.width, 480);
        ASSERT_EQ(vga.height, 640);
        ASSERT_EQ(qvga.width, 240);
        int differing = 0;
        for (int y = c.qvgaArea[1]; y < c.qvgaArea[3]; ++y) {
            for (int x = c.qvgaArea[0]; x < c.qvgaArea[2]; ++x) {
                for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                    differing += vga.pixel(2 * x + dx, 2 * y + dy) != qvga.pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// Legacy units: a stylus point on the screen reaches the program halved, rounding down, so
// the taps at odd screen points beside the edges of the bar's zones choose the zones their
// halves lie in; the script itself is the QVGA one at twice its points.
TEST_F(VgaMainJob, StylusPointsReachTheProgramHalved)
{
    EXPECT_EQ(halvedPoints("tap 479 321\ndrag 121 321 121 201 4\ntap @TDFloat\nwait 35\n"),
              "tap 239 160\ndrag 60 160 60 100 4\ntap @TDFloat\nwait 35\n");
    struct Case {
        const char* dump;
        int barY;
        const char* topClass;
        const char* bottomClass;
    };
    // Taps at x 479, 411, 409, 375, 373, 303 and 301 (x 239, 205, 204, 187, 186, 151 and
    // 150 for the program).
    const Case cases[] = {
        {"zone1_top.json", kSplitTop, "Notes.MainWnd", "Inbox.MainWnd"},
        {"zone2_bottom.json", kSplitBottom, "Notes.MainWnd", "Inbox.MainWnd"},
        {"zone3_restore.json", kSplitTop, "Notes.MainWnd", "Inbox.MainWnd"},
        {"zone3_restore_again.json", kSplitBottom, "Notes.MainWnd", "Inbox.MainWnd"},
        {"zone4_middle.json", kSplitMiddle, "Notes.MainWnd", "Inbox.MainWnd"},
        {"zone5_swap.json", kSplitMiddle, "Inbox.MainWnd", "Notes.MainWnd"},
        {"drag_area_press.json", kSplitMiddle, "Inbox.MainWnd", "Notes.MainWnd"},
        {"dragged.json", 93, "Inbox.MainWnd", "Notes.MainWnd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dump);
        DeviceState vga = vga_->dump(c.dump);
        EXPECT_EQ(vga.rect("TDSplitter"), doubled(barAt(c.barY)));
        EXPECT_EQ(vga.rect(c.topClass), doubled(topWindowAt(c.barY)));
        EXPECT_EQ(vga.rect(c.bottomClass), doubled(bottomWindowAt(c.barY)));
    }
}

} // namespace
