/*
 * Puts one camera on a 540x960 screen and checks its projection both ways: world points become
 * pixels with the depth in z, and such a pixel converts back to the world.
 */
#include "EngineFixture.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace Pellix::Engine;

TEST_F(EngineTest, CameraProjectsWorldPointsToScreenPixels) {
    Screen::SetSize(540, 960);
    auto* go = Make("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    go->GetTransform().SetPosition({0, 5, -10});
    ASSERT_EQ(Camera::Main(), cam);

    // The point is on the view axis, so it lands at half of 540 and 960; z is the distance 0 -
    // (-10) = 10.
    const Vec3 ahead = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(ahead.x, 270, 1e-3);
    EXPECT_NEAR(ahead.y, 480, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    const Vec3 up = cam->WorldToScreenPoint({0, 6, 0});
    EXPECT_GT(up.y, 480) << "higher in the world is higher on the screen";
    const Vec3 right = cam->WorldToScreenPoint({1, 5, 0});
    EXPECT_GT(right.x, 270);
    const Vec3 back = cam->ScreenToWorldPoint(up);
    EXPECT_NEAR(back.y, 6, 1e-3);
    EXPECT_NEAR(back.z, 0, 1e-3);
    go->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
