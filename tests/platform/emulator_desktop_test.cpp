// The desktop front end on SDL's offscreen video driver, with a fake real-time clock: the
// mouse as the stylus, the keyboard and text input, the picture shown, and the clock.
#include "emulator_test_support.h"
#include "gif_frames.h"

#include "desktop/desktop_run.h"
#include "device_recording.h"
#include "session.h"
#include "window_finder.h"

#include "device/device.h"
#include "base/text.h"
#include "gdi/bitmap.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "screenshot.h"
#include "user/input.h"
#include "user/compositor.h"
#include "user/popup_menu.h"
#include "user/window.h"
#include "user/window_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

using namespace emutest;

namespace {

// Sets (or clears, for null) an environment variable and puts it back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            previous_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

class EmulatorDesktop : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ce::emu::SessionOptions options;
        options.headless = true;
        session_ = std::make_unique<ce::emu::Session>(options);
        session_->boot();
        try {
            desktop_ = std::make_unique<ce::emu::DesktopRun>(device(), fakeClock());
        } catch (const ce::emu::DesktopUnavailable& error) {
            GTEST_SKIP() << "no offscreen SDL video: " << error.what();
        }
    }
    void TearDown() override
    {
        desktop_.reset();
        session_.reset();
    }

    ce::emu::DesktopClock fakeClock()
    {
        return ce::emu::DesktopClock{[this] { return realMs_; },
                                     [this](uint32_t ms) { realMs_ += ms; }};
    }

    ce::Device& device() { return session_->device(); }
    ce::emu::DesktopLoop& loop() { return desktop_->loop(); }
    int scale() { return desktop_->window().scale(); }

    const ce::Window* visibleWindow(const char* className)
    {
        return ce::emu::WindowFinder(device().windows()).find(className, true);
    }
    bool eyeVisible() { return visibleWindow("TDFloat") != nullptr; }

    void startTandemoPastTheSplash()
    {
        session_->launchDefaultApplications();
        ASSERT_FALSE(eyeVisible());
        ASSERT_TRUE(loop().runUntil([this] { return eyeVisible(); }, 1000));
    }

    // The last window pixel of the square a device point is drawn as.
    void pushButton(Uint32 type, POINT point)
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = desktop_->window().id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = point.x * scale() + scale() - 1;
        event.button.y = point.y * scale() + scale() - 1;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void pushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE)
    {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = desktop_->window().id();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void pushText(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = desktop_->window().id();
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    bool menuOpen() { return device().windows().popupMenus().isOpen(); }

    // Where the window shows a different colour than the composed screen scaled; "" when
    // they agree everywhere.
    std::string differenceFromScreen()
    {
        const ce::Bitmap& screen = ce::emu::composeScreen(device());
        std::vector<uint32_t> shown = desktop_->window().readPixels();
        int width = screen.width() * scale();
        if (shown.size() != static_cast<size_t>(width) * screen.height() * scale())
            return "the window holds " + std::to_string(shown.size()) + " pixels";
        for (size_t i = 0; i < shown.size(); ++i) {
            int x = static_cast<int>(i % width);
            int y = static_cast<int>(i / width);
            COLORREF color = screen.pixel(x / scale(), y / scale());
            uint32_t rgb = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
            if (shown[i] != rgb)
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
        return "";
    }

    uint64_t realMs_ = 5000;
    std::unique_ptr<ce::emu::Session> session_;
    ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    // SDL's software renderer on the window's own framebuffer: GL would load the host's GL
    // driver, which leaves memory unfreed behind when SDL unloads it.
    ScopedEnv renderer_{"SDL_RENDER_DRIVER", "software"};
    ScopedEnv framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    std::unique_ptr<ce::emu::DesktopRun> desktop_;
};

TEST_F(EmulatorDesktop, ClickOnTheEyeOpensTandemosMenu)
{
    startTandemoPastTheSplash();
    ASSERT_FALSE(menuOpen());
    POINT eye = ce::emu::WindowFinder(device().windows()).centreOf(*visibleWindow("TDFloat"));
    uint32_t pressed = device().clock().now();
    pushButton(SDL_MOUSEBUTTONDOWN, eye);
    ASSERT_TRUE(loop().step());
    pushButton(SDL_MOUSEBUTTONUP, eye);
    ASSERT_TRUE(loop().step());
    // A click as short as two frames, no long press.
    EXPECT_LE(device().clock().now() - pressed, 2 * ce::emu::DesktopLoop::kFrameMs);
    EXPECT_TRUE(menuOpen());
}

TEST_F(EmulatorDesktop, WindowPixelsMapToDevicePointsHeldToTheScreen)
{
    EXPECT_EQ(scale(), 2);
    struct Case {
        int x, y;
        LONG deviceX, deviceY;
    };
    const Case cases[] = {{0, 0, 0, 0},         {1, 1, 0, 0},    {2, 3, 1, 1},
                          {479, 639, 239, 319}, {-7, 20, 0, 10}, {900, -1, 239, 0},
                          {200, 5000, 100, 319}};
    ce::emu::DesktopInput input(device(), scale());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        POINT point = input.devicePoint(c.x, c.y);
        EXPECT_EQ(point.x, c.deviceX);
        EXPECT_EQ(point.y, c.deviceY);
    }
}

TEST_F(EmulatorDesktop, WindowShowsTheComposedScreenAndRedrawsOnlyWhenItChanges)
{
    startTandemoPastTheSplash();
    EXPECT_EQ(differenceFromScreen(), "");
    ce::emu::DesktopWindow& window = desktop_->window();
    const ce::Bitmap& screen = device().gdi().screen();
    EXPECT_FALSE(window.present(screen, ce::emu::composeChanges(device())));
    window.invalidate();
    EXPECT_TRUE(window.present(screen, RECT{}));

    // A round shows the screen exactly when it composed a change; after an idle round (the
    // eye blinks now and then) the loop waits longer than a frame, up to the next timer.
    const ce::Compositor& compositor = device().windows().compositor();
    int idleRounds = 0;
    for (int i = 0; i < 30; ++i) {
        uint64_t changes = compositor.changeCount();
        uint64_t presents = window.presentCount();
        ASSERT_TRUE(loop().step());
        bool composed = compositor.changeCount() != changes;
        EXPECT_EQ(window.presentCount(), presents + (composed ? 1 : 0));
        if (composed)
            continue;
        ++idleRounds;
        std::optional<uint64_t> due = device().windows().nextTimerDue();
        uint64_t untilTimer = due ? *due - device().clock().now() : 1000;
        EXPECT_EQ(loop().lastWait(),
                  std::min<uint64_t>(ce::emu::DesktopLoop::kIdleWaitMs, untilTimer));
    }
    EXPECT_GT(idleRounds, 20);
    uint64_t changes = compositor.changeCount();

    // The menu the eye opens changes the screen, and the window follows.
    std::vector<uint32_t> before = window.readPixels();
    POINT eye = ce::emu::WindowFinder(device().windows()).centreOf(*visibleWindow("TDFloat"));
    pushButton(SDL_MOUSEBUTTONDOWN, eye);
    pushButton(SDL_MOUSEBUTTONUP, eye);
    ASSERT_TRUE(loop().step());
    ASSERT_TRUE(menuOpen());
    EXPECT_LE(loop().lastWait(), ce::emu::DesktopLoop::kFrameMs);
    EXPECT_EQ(compositor.changeCount(), changes + 1);
    EXPECT_NE(window.readPixels(), before);
    EXPECT_EQ(differenceFromScreen(), "");
}

TEST_F(EmulatorDesktop, FakeRealTimeDrivesTheDeviceClockInCappedSteps)
{
    session_->launchDefaultApplications();
    uint32_t start = device().clock().now();
    // The real time of a step is what passed since the step before: its wait (none before
    // the first step).
    uint32_t elapsed = 0;
    for (int steps = 0; !eyeVisible() && steps < 1000; ++steps) {
        uint32_t before = device().clock().now();
        uint64_t realBefore = realMs_;
        ASSERT_TRUE(loop().step());
        EXPECT_EQ(device().clock().now() - before, elapsed);
        elapsed = loop().lastWait();
        EXPECT_EQ(realMs_ - realBefore, loop().lastWait());
        // The wait ends at the next timer, or sooner after a frame (a busy round) or
        // kIdleWaitMs (an idle one).
        EXPECT_LE(loop().lastWait(), ce::emu::DesktopLoop::kIdleWaitMs);
        if (auto due = device().windows().nextTimerDue()) {
            EXPECT_LE(device().clock().now() + loop().lastWait(), *due);
        }
    }
    ASSERT_TRUE(eyeVisible());
    // The splash lasts three seconds of device time.
    EXPECT_GE(device().clock().now() - start, 3000u);
    EXPECT_LT(device().clock().now() - start, 3000u + ce::emu::DesktopLoop::kFrameMs);

    // A stall of the desktop lets no more than one step's worth of device time pass.
    uint32_t before = device().clock().now();
    realMs_ += 10000;
    ASSERT_TRUE(loop().step());
    EXPECT_EQ(device().clock().now() - before, ce::emu::DesktopLoop::kMaxStepMs);
}

TEST_F(EmulatorDesktop, KeysAndTextReachTheNotesEditOnce)
{
    ASSERT_NE(device().kernel().launch(u"notes.exe", u""), nullptr);
    device().runUntilIdle();
    const ce::Window* notes =
        ce::emu::WindowFinder(device().windows()).find("Notes.MainWnd", false);
    ASSERT_NE(notes, nullptr);
    HWND edit = GetDlgItem(notes->handle(), 100);
    ASSERT_NE(edit, nullptr);

    // A typing key comes twice from SDL, as the key and as its text: it types once.
    pushKey(SDL_KEYDOWN, SDLK_h);
    pushText("h");
    pushKey(SDL_KEYUP, SDLK_h);
    pushText("i There!");
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    pushText("\xC3\xA9"); // no device key: typed as a character
    ASSERT_TRUE(loop().step());
    WCHAR text[64] = {};
    GetWindowTextW(edit, text, 64);
    EXPECT_EQ(ce::utf16ToUtf8(text), "hi There\xC3\xA9");

    // With Ctrl a letter is a device key, held until released.
    ce::Input& input = device().windows().input();
    pushKey(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    pushKey(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL);
    ASSERT_TRUE(loop().step());
    EXPECT_NE(input.keyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_NE(input.keyState('C') & 0x8000, 0);
    pushKey(SDL_KEYUP, SDLK_c, KMOD_LCTRL);
    pushKey(SDL_KEYUP, SDLK_LCTRL);
    ASSERT_TRUE(loop().step());
    EXPECT_EQ(input.keyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_EQ(input.keyState('C') & 0x8000, 0);
    GetWindowTextW(edit, text, 64);
    EXPECT_EQ(ce::utf16ToUtf8(text), "hi There\xC3\xA9");
}

TEST_F(EmulatorDesktop, ClosingTheWindowEndsTheRun)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    uint32_t before = device().clock().now();
    loop().run();
    EXPECT_TRUE(loop().closed());
    EXPECT_FALSE(loop().step());
    EXPECT_EQ(device().clock().now(), before);
}

TEST_F(EmulatorDesktop, ARecordingFollowsTheWindowInRealTime)
{
    startTandemoPastTheSplash();
    WorkingFolder folder;
    uint64_t start = device().clock().now();
    ce::emu::DeviceRecording recording(device(), "desktop.gif");
    // Some real time passes before the tap.
    for (int step = 0; step < 5; ++step)
        ASSERT_TRUE(loop().step());
    POINT eye = ce::emu::WindowFinder(device().windows()).centreOf(*visibleWindow("TDFloat"));
    pushButton(SDL_MOUSEBUTTONDOWN, eye);
    pushButton(SDL_MOUSEBUTTONUP, eye);
    for (int step = 0; step < 20; ++step)
        ASSERT_TRUE(loop().step());
    ASSERT_TRUE(menuOpen());
    recording.finish();
    std::ifstream in(folder / "desktop.gif", std::ios::binary);
    std::optional<giftest::Animation> animation =
        giftest::decode(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(animation);
    // The screen before the tap, then with the menu open, shown as the window shows it.
    ASSERT_GE(animation->frames.size(), 2u);
    EXPECT_NE(animation->frames.front().screen, animation->frames.back().screen);
    EXPECT_EQ(animation->totalDelay() * 10, static_cast<int>(device().clock().now() - start));
    EXPECT_EQ(animation->frames.back().screen, ce::emu::composeScreen(device()).pixels());
}

TEST(EmulatorDesktopSession, WithoutADisplayTheRunSaysSoAndGoesHeadless)
{
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    WorkingFolder folder;
    folder.write("run.script", "wait 10\n");
    struct Case {
        const char* label;
        bool script;
        const char* errors;
        uint32_t time;
    };
    const Case cases[] = {
        {"default run", false,
         "tandemo-emu: no display; running headless (use --headless to say so)\n",
         ce::emu::kDefaultRunMs},
        {"a script always runs headless", true, "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ce::emu::SessionOptions options;
        if (c.script)
            options.script = folder / "run.script";
        options.dump = folder / "end.json";
        RunResult result = run(options);
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.errors, c.errors);
        EXPECT_EQ(readJson(folder / "end.json")["time"], c.time);
    }
}

} // namespace
