#include "platform/host/ScriptPlayer.h"

#include <gtest/gtest.h>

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
    const auto p = ScriptPlayer::CanvasToScreen({540, 1920}, 540, 960);
    EXPECT_FLOAT_EQ(p.x, 270);
    EXPECT_FLOAT_EQ(p.y, 0) << "canvas bottom edge is screen y 0";
}
