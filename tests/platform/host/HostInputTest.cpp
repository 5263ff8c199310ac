/*
 * Checks that live input written out as script text comes back from the script player as the same
 * input. HostInput turns pixels, frame numbers and moments into text, ScriptPlayer parses it and
 * hands out the commands due by a given time, and the tests compare the two ends, exactly wherever
 * the text allows it. HostInput and Input are called without an object and keep their state
 * between calls, so the tests that feed them touches reset the input before and after.
 */
#include "platform/host/HostInput.h"
#include "platform/host/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using Pellix::Engine::HostInput;
using Pellix::Engine::Input;
using Pellix::Engine::KeyCode;
using Pellix::Engine::Screen;
using Pellix::Engine::ScriptPlayer;
using Pellix::Engine::SlideDirection;
using Pellix::Engine::Vec2;

TEST(HostInputTest, RecordedPointsMapBackToTheSameScreenPixel) {
    // Window sizes where the canvas scale is not a round number; whole pixels, halves and quarters
    // (a scaled display), and points off any grid. Each comes back as exactly the same float.
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{540, 960}, Size{333, 592}, Size{1080, 1920}, Size{97, 173}, Size{2048, 1536}}) {
        for (int i = 0; i <= 40; ++i) {
            const float x = static_cast<float>(s.w) * static_cast<float>(i) / 40.0f;
            const float y = static_cast<float>(s.h) * static_cast<float>(40 - i) / 40.0f;
            for (const Vec2 p : {Vec2{std::floor(x), std::floor(y)}, Vec2{std::floor(x) + 0.5f, std::floor(y) + 0.25f},
                                 Vec2{x * 0.999f, y * 0.3333f}}) {
                // The half-pixel offset can leave the screen: at width 540 and i = 40, x becomes
                // 540.5, which no touch on that window could give.
                if (p.x > static_cast<float>(s.w) || p.y > static_cast<float>(s.h)) continue;
                const std::string text = HostInput::CanvasText(p, s.w, s.h);
                const ScriptPlayer script = ScriptPlayer::Parse("at 0 tap " + text + "\n");
                const Vec2 back = ScriptPlayer::CanvasToScreen(script.Commands()[0].point, s.w, s.h);
                // Exact equality on purpose: a replayed touch that is off by a float's last bit
                // could land on the other side of an edge.
                EXPECT_EQ(back.x, p.x) << s.w << "x" << s.h << " " << text;
                EXPECT_EQ(back.y, p.y) << s.w << "x" << s.h << " " << text;
            }
        }
    }
    // At 540x960 the canvas is twice the screen and its y runs down from 1920: 270 * 2 = 540 and
    // 1920 - 336 * 2 = 1248.
    EXPECT_EQ(HostInput::CanvasText({270, 336}, 540, 960), "540 1248") << "round points stay short";
}

TEST(HostInputTest, RecordedTimesFireAtTheirOwnFrame) {
    for (const int fps : {60, 30, 144, 1000, 7}) {
        std::ostringstream source;
        constexpr uint64_t kFrames = 3000;
        for (uint64_t f = 0; f < kFrames; ++f) source << "at " << HostInput::TimeText(f, fps) << " key W\n";
        ScriptPlayer script = ScriptPlayer::Parse(source.str());
        // Stepped as the host steps: commands due at frame n are handed out before it runs.
        for (uint64_t f = 0; f < kFrames; ++f) {
            // Exactly one command per frame catches both errors: a time written too early puts two
            // commands in one frame, one written too late leaves a frame empty.
            ASSERT_EQ(script.Due(static_cast<double>(f) / fps).size(), 1u) << "frame " << f << " at " << fps << " fps";
        }
    }
    EXPECT_EQ(HostInput::TimeText(0, 60), "0");
    EXPECT_EQ(HostInput::TimeText(90, 60), "1.5");
    // Frame 91 is at 1.51666 s and frame 90 at 1.5 s, so 1.51 is already past frame 90 and fires
    // at 91 with fewer digits.
    EXPECT_EQ(HostInput::TimeText(91, 60), "1.51");
}

// A touch inside a frame is recorded at its moment, to the microsecond, as a time the script fires
// at that frame; replayed, the engine input gets exactly the moment the live touch had.
TEST(HostInputTest, AMomentInsideAFrameIsRecordedAndReplayedExactly) {
    struct Case {
        uint64_t frame;
        int fps;
        double secondsBefore;
    };
    // The edge cases are a touch a whole frame early, which falls on frame 90's own time yet must
    // still fire at 91, and 5 ms before frame 0, which is held at time 0.
    for (const Case c : {Case{91, 60, 0.0}, Case{91, 60, 0.004321}, Case{91, 60, 1.0 / 60}, Case{90, 60, 0.0},
                         Case{0, 60, 0.005}, Case{12345, 144, 0.003}, Case{7, 30, 0.0333}}) {
        const std::string name = std::to_string(c.frame) + " at " + std::to_string(c.fps) + " fps, " + std::to_string(c.secondsBefore) + " s before";
        SCOPED_TRACE(name);
        const std::string text = HostInput::MomentText(c.frame, c.fps, c.secondsBefore);
        const double at = std::strtod(text.c_str(), nullptr);
        ScriptPlayer script = ScriptPlayer::Parse("at " + text + " key W\n");
        // Frame 0 has no frame before it, and the unsigned subtraction would wrap round to a huge
        // number.
        if (c.frame > 0) {
            EXPECT_TRUE(script.Due(static_cast<double>(c.frame - 1) / c.fps).empty()) << text;
        }
        EXPECT_EQ(script.Due(static_cast<double>(c.frame) / c.fps).size(), 1u) << text;
        const double wanted = std::fmax(0.0, static_cast<double>(c.frame) / c.fps - c.secondsBefore);
        // The text has microsecond steps, and the small extra leaves room for a moment moved just
        // past the previous frame.
        EXPECT_NEAR(at, wanted, 1e-6 + 3e-9) << text;

        // Live: the window's touch `secondsBefore` the frame; replayed: the script's line.
        auto momentGiven = [&](bool replay) {
            // Both passes start from cleared input and frame 0, so the replayed touch inherits
            // nothing from the live one.
            Input::Reset();
            HostInput::SetFps(c.fps);
            HostInput::SetFrame(0);
            HostInput::SetFrame(c.frame);
            if (replay) {
                // The line time stands in for the secondsBefore argument of the live call, and is
                // cleared so that it covers this one touch.
                HostInput::SetLineTime(at);
                HostInput::PointerDown(0, {10, 10});
                HostInput::ClearLineTime();
            } else {
                HostInput::PointerDown(0, {10, 10}, c.secondsBefore);
            }
            Input::BeginFrame();
            return Input::GetTouch(0).time;
        };
        EXPECT_EQ(momentGiven(false), momentGiven(true));
    }
    EXPECT_EQ(HostInput::MomentText(90, 60, 0), "1.5");
    // 91 / 60 is 1.5166666..., cut and not rounded: 1.516667 would lie after frame 91 and fire a
    // frame late.
    EXPECT_EQ(HostInput::MomentText(91, 60, 0), "1.516666");
    HostInput::SetFps(60);
    HostInput::SetFrame(0);
    Input::Reset();
}

TEST(HostInputTest, RecordingWritesAReplayableScriptOfEveryInput) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("pellix-hostinput-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "rec.txt").string();
    std::vector<std::string> clicked, acted;
    // The hooks stand in for the game and capture this test's locals by reference, so they must be
    // removed before the test returns.
    HostInput::SetHooks(
        [&](std::string_view path, std::string& error) {
            if (path == "Missing") {
                error = "not shown";
                return false;
            }
            clicked.emplace_back(path);
            return true;
        },
        [&](std::string_view name, std::string&) {
            acted.emplace_back(name);
            return true;
        });
    Screen::SetSize(540, 960);
    Input::Reset();
    ASSERT_TRUE(HostInput::StartRecording(file, "Replay: pellix --script x\nsecond line", 60));
    HostInput::SetFrame(3);
    HostInput::PointerDown(0, {270, 336});
    HostInput::PointerMove(0, {280, 300});
    HostInput::PointerDown(1, {10, 10}); // a second finger: a comment, not a command
    HostInput::SetFrame(4);
    HostInput::PointerUp(0, {280, 300});
    HostInput::KeyPress(KeyCode::Escape);
    HostInput::SlideGesture(SlideDirection::Down);
    std::string error;
    EXPECT_TRUE(HostInput::Click("Game/UI/PauseButton", error));
    EXPECT_FALSE(HostInput::Click("Missing", error)) << "a refused click is not recorded";
    EXPECT_EQ(error, "not shown");
    EXPECT_TRUE(HostInput::Action("Defend", error));
    // Stopping writes the closing quit at the current frame: 120 / 60 gives "at 2 quit".
    HostInput::SetFrame(120);
    HostInput::StopRecording();
    EXPECT_FALSE(HostInput::Recording());
    HostInput::SetHooks({}, {});
    Input::Reset();

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "# Replay: pellix --script x\n"
              "# second line\n"
              "at 0.05 down 540 1248\n"
              "at 0.05 move 560 1320\n"
              "# at 0.05 finger 1 down 20 1900 (not replayed: a script has one finger)\n"
              "at 0.066666 up 560 1320\n"
              "at 0.066666 key Escape\n"
              "at 0.066666 slide down\n"
              "at 0.066666 click Game/UI/PauseButton\n"
              "at 0.066666 action Defend\n"
              "at 2 quit\n");
    EXPECT_EQ(clicked, std::vector<std::string>{"Game/UI/PauseButton"});
    EXPECT_EQ(acted, std::vector<std::string>{"Defend"});
    const ScriptPlayer replay = ScriptPlayer::Parse(text.str());
    // Down, move, up, key, slide, click, action and quit make eight; the header and the second
    // finger's line are comments, which the parser skips.
    EXPECT_EQ(replay.Commands().size(), 8u);
    std::filesystem::remove_all(dir);
}

TEST(HostInputTest, KeyNamesAreTheOnesTheScriptReads) {
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Space, KeyCode::Return, KeyCode::Backspace, KeyCode::F11, KeyCode::Up,
                              KeyCode::Down, KeyCode::Left, KeyCode::Right, KeyCode::A, KeyCode::D, KeyCode::L, KeyCode::P,
                              KeyCode::R, KeyCode::S, KeyCode::W}) {
        const char* name = HostInput::KeyName(key);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(Input::ParseKey(name), key) << name;
    }
    // A key without a script name gives null, so callers must check before using the result as
    // text.
    EXPECT_EQ(HostInput::KeyName(KeyCode::None), nullptr);
}
