/*
 * Checks the script player from source text to due commands. Parse turns lines of the form "at
 * seconds command" into a list, and Due hands out the commands whose time has come until Finished
 * is true. Bad input must surface as a ScriptError: its Line() is the source line counted from 1,
 * or 0 when Load refuses the file as a whole.
 */
#include "platform/host/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using Pellix::Engine::ScriptError;
using Pellix::Engine::ScriptPlayer;

TEST(ScriptPlayerTest, ParsesCommandsAndHandsThemOutWhenDue) {
    ScriptPlayer p = ScriptPlayer::Parse(
        "# warm-up\n"
        "at 1.50 tap 540 1500   # a tap\n"
        "\n"
        "at 2.00 key Escape\n"
        "at 3.00 click Game/UI/PauseButton\n"
        "at 4 slide up\n"
        "at 9.00 quit\n");
    ASSERT_EQ(p.Commands().size(), 5u);
    EXPECT_EQ(p.Commands()[0].line, 2);
    EXPECT_EQ(p.Commands()[2].text, "Game/UI/PauseButton");
    EXPECT_TRUE(p.Due(1.49).empty());
    // Due includes a command at exactly the asked time and hands each one out once: 2.0 yields the
    // tap at 1.50 and the key at 2.00, which leaves three for the next call.
    EXPECT_EQ(p.Due(2.0).size(), 2u);
    EXPECT_EQ(p.Due(100).size(), 3u);
    EXPECT_TRUE(p.Finished());
}

TEST(ScriptPlayerTest, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* source;
        int line;
    };
    for (const Case& c : {Case{"at 1 tap 1 2\nat x quit\n", 2}, Case{"tap 1 2\n", 1}, Case{"at 1 jump\n", 1},
                          Case{"at 1 tap 5000 2\n", 1}, Case{"at 1 key Nope\n", 1}, Case{"at 2 quit\nat 1 quit\n", 2},
                          Case{"# c\n\nat 1 tap 1\n", 3}, Case{"at 1 slide left\n", 1}, Case{"at 1 quit now\n", 1}}) {
        try {
            ScriptPlayer::Parse(c.source);
            ADD_FAILURE() << "accepted: " << c.source;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.source;
        }
    }
}

TEST(ScriptPlayerTest, CanvasPointsMapToScreenPixels) {
    // The canvas is 1080 by 1920 with y counted from the top. On a 540 by 960 screen the scale is
    // 0.5, so x = 540 gives 270 and y = 1920 gives 960 - 960 = 0.
    const auto p = ScriptPlayer::CanvasToScreen({540, 1920}, 540, 960);
    EXPECT_FLOAT_EQ(p.x, 270);
    EXPECT_FLOAT_EQ(p.y, 0) << "canvas bottom edge is screen y 0";
}

TEST(ScriptPlayerTest, NumbersThatAreNotFiniteAreErrorsWithTheLineNumber) {
    // strtod reads these; a time that is not finite is never due and held back every later line.
    for (const char* bad : {"at nan quit", "at inf quit", "at -inf quit", "at 1e400 quit", "at infinity quit",
                            "at 1 tap nan nan", "at 1 tap inf 5", "at 1 down 5 -nan", "at 1 move 1e400 3",
                            "at -0.5 quit"}) {
        // The bad line sits between two good ones, so a parser that blamed the first or the last
        // line would fail here.
        const std::string source = std::string("at 0.5 tap 1 2\n") + bad + "\nat 9 quit\n";
        try {
            ScriptPlayer::Parse(source);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), 2) << bad;
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
    // The accepted limits: time 0, both canvas corners, and two commands at the same time, since
    // 1e2 equals 100.
    const ScriptPlayer fine = ScriptPlayer::Parse("at 0 tap 0 0\nat 1e2 tap 1080 1920\nat 100 action Jump\n");
    ASSERT_EQ(fine.Commands().size(), 3u);
    EXPECT_EQ(fine.Commands()[2].kind, ScriptPlayer::Kind::Action);
    EXPECT_EQ(fine.Commands()[2].text, "Jump");
}

TEST(ScriptPlayerTest, LoadTakesOnlyARegularFileOfAtMostOneMegabyte) {
    const auto dir = std::filesystem::temp_directory_path() / ("pellix-script-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "big.txt").string();
    const std::string limit = (dir / "limit.txt").string();
    {
        // Comment lines only: the size decides, not what is in it.
        const std::string line(99, '#');
        // Both streams live in this inner block so that they are flushed and closed before
        // file_size reads the sizes.
        std::ofstream out(big);
        // Each line is 100 bytes with its newline, and n includes the quotient itself, so the
        // total passes the limit even if the division leaves a remainder.
        for (size_t n = 0; n <= ScriptPlayer::MAX_BYTES / 100; ++n) out << line << '\n';
        std::ofstream at(limit);
        // The other 11 bytes are the newline after the comment, the 9 characters of the command
        // and its own newline.
        std::string exact(ScriptPlayer::MAX_BYTES - 11, '#');
        at << exact << "\nat 1 quit\n";
    }
    ASSERT_GT(std::filesystem::file_size(big), ScriptPlayer::MAX_BYTES);
    ASSERT_EQ(std::filesystem::file_size(limit), ScriptPlayer::MAX_BYTES);
    EXPECT_EQ(ScriptPlayer::Load(limit).Commands().size(), 1u);
    struct Case {
        std::string path;
        const char* message;
    };
    for (const Case& c : {Case{dir.string(), "not a regular file"}, Case{"/dev/zero", "not a regular file"},
                          Case{big, "larger than 1 MB"}, Case{(dir / "missing.txt").string(), "can't open"}}) {
        try {
            ScriptPlayer::Load(c.path);
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), 0) << c.path;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.path << ": " << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}
