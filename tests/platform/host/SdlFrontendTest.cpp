// Window events through the real frontend on SDL's offscreen driver: synthetic SDL events in,
// engine input and app notifications out.
#include "EngineFixture.h"

#include "platform/host/AppEvents.h"
#include "platform/host/HostInput.h"
#include "platform/host/SdlFrontend.h"
#include "platform/input/Input.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

using namespace Pellix::Engine;

namespace {

// Tests queue events with Mouse and Window, then call Frame, which pumps them into the engine and
// steps it once; only after that does Input show them.
class SdlFrontendTest : public EngineTest {
protected:
    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still runs, so Close is also
        // called after a failed open.
        if (!frontend.OpenOffscreen()) GTEST_SKIP() << "no OpenGL ES 3.0 context can be created here";
        // Opening a window can queue events of its own. Dropping them and running one idle frame
        // leaves a test with only the events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        frontend.PumpEvents();
        Step();
    }
    void TearDown() override { frontend.Close(); }

    // SDL_Event is a union, so the position and device go into the member that matches the type:
    // motion for moves, button for presses and releases. Here y counts down from the top of the
    // window.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    void Frame() {
        // A failed assertion returns from Frame only; the calling test carries on.
        ASSERT_TRUE(frontend.PumpEvents());
        Step();
    }

    SdlFrontend frontend;
};

} // namespace

TEST_F(SdlFrontendTest, TheMouseIsFingerZeroInEngineScreenPixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 960 - 100) << "origin bottom-left";
    Mouse(SDL_MOUSEMOTION, 120, 110);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 120);
    Mouse(SDL_MOUSEBUTTONUP, 120, 110);
    Frame();
    // A released finger stays listed for one frame as Ended, and is gone after the next one.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // Mouse events SDL makes from a touch screen are not a second finger.
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlFrontendTest, KeysAndVerticalDragsBecomeKeyPressesAndSlides) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    // SDL's y falls while the finger moves up, and x changes by only 2. The whole drag arrives in
    // one frame, so the slide must be found without any frame in between.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 800);
    Mouse(SDL_MOUSEMOTION, 272, 500);
    Mouse(SDL_MOUSEBUTTONUP, 272, 300); // 500 pixels upwards
    Frame();
    EXPECT_EQ(Input::Slide(), SlideDirection::Up);
}

TEST_F(SdlFrontendTest, FocusLossSuspendsOnceAndCancelsHeldFingers) {
    int suspends = 0, resumes = 0;
    Connection s = AppEvents::OnSuspend.Subscribe([&] { ++suspends; });
    Connection r = AppEvents::OnResume.Subscribe([&] { ++resumes; });
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_EQ(suspends, 1) << "focus loss and minimising together are one suspend";
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Mouse(SDL_MOUSEBUTTONUP, 100, 100); // the release of a cancelled press is no tap
    Window(SDL_WINDOWEVENT_RESTORED);
    // Restoring and gaining focus also come as a pair, and together they must count as one resume.
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(resumes, 1);
    // No touch at all is fine here too; what matters is that the late release does not complete
    // the cancelled press.
    for (int i = 0; i < Input::TouchCount(); ++i) EXPECT_NE(Input::GetTouch(i).phase, TouchPhase::Ended);
}

TEST_F(SdlFrontendTest, WindowInputIsRecordedAsAScriptAtItsFrame) {
    const auto dir = std::filesystem::temp_directory_path() / ("pellix-window-record-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "window.txt").string();
    ASSERT_TRUE(HostInput::StartRecording(file, "", 60));
    HostInput::SetFrame(30);
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 800);
    Mouse(SDL_MOUSEMOTION, 272, 500);
    Mouse(SDL_MOUSEBUTTONUP, 272, 300); // a fast drag upwards: also a slide
    Frame();
    EXPECT_EQ(Input::Slide(), SlideDirection::Up);
    HostInput::SetFrame(31);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    SDL_PushEvent(&wheel);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Window(SDL_WINDOWEVENT_FOCUS_LOST); // the held button is cancelled: noted, not replayable
    Frame();
    HostInput::SetFrame(40);
    HostInput::StopRecording();
    // Each line at its input's moment (SDL's stamp, to the millisecond: somewhere in the frame it
    // was read in), the drag's slide not written: the replay's drag makes it again.
    std::ifstream in(file);
    std::vector<std::pair<int, std::string>> lines; // the frame a line fires at, its text after the time
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string at, rest;
        double t = 0;
        if (line.rfind("# at ", 0) == 0) {
            words >> at >> at >> t;
        } else {
            words >> at >> t;
        }
        std::getline(words, rest);
        // The script's rule: a line fires on the first frame whose clock plus 1e-9 reaches its
        // time (a moment just after the frame before's start belongs to this frame).
        lines.emplace_back(static_cast<int>(std::ceil((t - 1e-9) * 60)), rest);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {30, " down 540 1600"}, {30, " move 544 1000"}, {30, " up 544 600"},
        {31, " key W"}, {31, " slide down"}, {31, " down 20 20"},
        {31, " suspended (focus lost): not replayed"}, {31, " finger 0 cancelled (not replayed)"}, {40, " quit"}};
    EXPECT_EQ(lines, expected);
    std::filesystem::remove_all(dir);
}

// Where SDL's millisecond stamp puts an event in the frame the host steps: the share of the wall
// time since the last pump that lies after it.
TEST(SdlEventMomentTest, AnEventIsPlacedInTheFrameByItsStamp) {
    struct Case {
        uint32_t pump, previous, stamp;
        double expected; // frames before the pump
    };
    const Case cases[] = {
        {1000, 984, 1000, 0.0},  {1000, 984, 992, 0.5},  {1000, 984, 984, 1.0},  {1000, 984, 900, 1.0},
        {1000, 984, 1003, 0.0},  // stamped after the pump
        {1000, 1000, 990, 0.0},  // no interval yet
        {5, 0xFFFFFFF5u, 0xFFFFFFFFu, 0.375}, // across the tick counter's wrap
        {1000, 950, 975, 0.5},   // a long frame: still within one stepped frame
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EventSecondsBefore(c.pump, c.previous, c.stamp, 1.0 / 60), c.expected / 60, 1e-12)
            << c.pump << " " << c.previous << " " << c.stamp;
    }
}
