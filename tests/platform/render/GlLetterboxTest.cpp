#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>

using namespace Pellix::Engine;

TEST(GlLetterboxTest, KeepsThePortraitAspectCentredInAnyWindow) {
    struct Case {
        int w, h;
        ViewportRect expected;
    };
    const float portrait = 540.0f / 960.0f;
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // the design size: no bars
        {1080, 960, {270, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars top and bottom
        {1920, 1080, {656, 0, 608, 1080}}, // full-HD monitor: 1080 * 9/16 = 607.5 rounds to 608
        {1, 1, {0, 0, 1, 1}},             // never an empty viewport
    };
    for (const Case& c : cases) {
        const ViewportRect v = Letterbox(c.w, c.h, portrait);
        EXPECT_EQ(v, c.expected) << c.w << "x" << c.h;
    }
}

TEST(GlLetterboxTest, MapsWindowPointsToEngineScreenPoints) {
    // A 1080x960 window: the 540x960 picture sits between x = 270 and 810.
    const ViewportRect v = Letterbox(1080, 960, 540.0f / 960.0f);
    struct Case {
        Vec2 window; // origin top-left
        Vec2 screen; // origin bottom-left of the picture
        bool inside;
    };
    const Case cases[] = {
        {{270, 0}, {0, 960}, true},     // the picture's top-left corner
        {{810, 960}, {540, 0}, true},   // its bottom-right corner
        {{540, 480}, {270, 480}, true}, // centre to centre
        {{300, 900}, {30, 60}, true},
        {{100, 480}, {0, 480}, false},  // on the left bar: clamped to the edge
        {{1000, 10}, {540, 950}, false},
    };
    for (const Case& c : cases) {
        const Vec2 p = WindowToScreen(v, 960, c.window);
        EXPECT_FLOAT_EQ(p.x, c.screen.x) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(p.y, c.screen.y) << c.window.x << "," << c.window.y;
        EXPECT_EQ(InsideViewport(v, 960, c.window), c.inside) << c.window.x << "," << c.window.y;
    }
}

TEST(GlLetterboxTest, HighDpiWindowsScaleMousePointsToDrawablePixels) {
    // A 540x960 window with a 1080x1920 drawable: the mouse reports window points.
    const ViewportRect v = Letterbox(1080, 1920, 540.0f / 960.0f);
    const Vec2 p = WindowToScreen(v, 1920, {135, 240}, 2.0f);
    EXPECT_FLOAT_EQ(p.x, 270);
    EXPECT_FLOAT_EQ(p.y, 1920 - 480);
}
