// The browser's pixel-ratio cap on the command line (the page's address passes it as ?pixel-ratio=R).
#include <gtest/gtest.h>

#include "platform/host/Options.h"

#include <stdexcept>
#include <string>

using namespace Pellix::Engine;

TEST(PixelRatioOptionTest, TheCapDefaultsToTwoAndTakesOnlyRatiosFromOneToFour) {
    const char* none[] = {"pellix"};
    EXPECT_EQ(ParseOptions(1, none, {}).pixelRatio, 2.0);
    struct Case {
        const char* value;
        double ratio; // 0: refused
    };
    // Both ends of the range, 1 and 4, are accepted. "nan" needs its own row because a check like
    // r < 1 || r > 4 is false for it, and "2x" because number parsing can stop after the 2.
    const Case cases[] = {{"1", 1.0}, {"3", 3.0}, {"1.5", 1.5}, {"4", 4.0}, {"0.5", 0}, {"5", 0},
                          {"nan", 0}, {"inf", 0}, {"2x", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const char* argv[] = {"pellix", "--pixel-ratio", c.value};
        if (c.ratio > 0) {
            // Exact equality works here since 1, 1.5, 3 and 4 have exact binary forms.
            EXPECT_EQ(ParseOptions(3, argv, {}).pixelRatio, c.ratio);
        } else {
            try {
                ParseOptions(3, argv, {});
                // Reached only when nothing was thrown; the failure is non-fatal, so the remaining
                // rows still run.
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("--pixel-ratio expects a number from 1 to 4"), std::string::npos) << e.what();
            }
        }
    }
}
