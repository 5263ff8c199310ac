// Renders real frames through the window frontend on SDL's offscreen driver and reads them back.
#include "EngineFixture.h"

#include "platform/host/SdlFrontend.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer2D.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Pellix::Engine;

namespace {

struct Rgb {
    int r, g, b;
};

// Opens an offscreen window and places a camera and a light, so a test adds its boxes, calls Draw
// once and then reads colours from `pixels`. When no context can be created, SetUp skips the test
// body, but googletest still runs TearDown and so Close.
class GlRendererTest : public EngineTest {
protected:
    void SetUp() override {
        if (!frontend.OpenOffscreen()) GTEST_SKIP() << "no OpenGL ES 3.0 context can be created here";
        frontend.PumpEvents();
        ASSERT_EQ(Screen::Width(), 540);
        ASSERT_EQ(Screen::Height(), 960);
        auto* cam = Make("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        cam->GetTransform().SetPosition({0, 5, -10});
        auto* light = Make("Light");
        light->AddComponent<Light>();
        light->GetTransform().SetEulerAngles({50, -30, 0});
    }
    void TearDown() override { frontend.Close(); }

    // The caller keeps no ownership duty: the object stays in the scene made for the test. A
    // negative scale is allowed and mirrors the box.
    GameObject* Box(Vec3 at, Material material, Vec3 scale = {1, 1, 1}) {
        auto* go = Make("Box");
        go->GetTransform().SetPosition(at);
        go->GetTransform().SetLocalScale(scale);
        go->AddComponent<MeshRenderer>(PrimitiveMesh::Box, std::move(material));
        return go;
    }
    // Steps the engine one frame before rendering it, then copies the image into `pixels`, which
    // At and Projected read. It returns void because the ASSERT macros leave the function with a
    // plain return.
    void Draw() {
        Step();
        frontend.Render();
        ASSERT_TRUE(frontend.ReadFrame(pixels, width, height));
        ASSERT_EQ(width, 540);
        ASSERT_EQ(height, 960);
    }
    // The pixel at screen point (x, y), origin bottom-left.
    Rgb At(float x, float y) const {
        // Rows in `pixels` run from the top, so y is flipped: At(2, 2) in a 960 high frame reads
        // row 960 - 1 - 2 = 957. A pixel takes four bytes. There is no range check, so the point
        // has to be inside the frame.
        const int px = static_cast<int>(x), py = height - 1 - static_cast<int>(y);
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Uses the camera that drew the frame, so the tests name world positions and stay valid if the
    // view moves. Needs a Draw first, as `pixels` starts empty.
    Rgb Projected(Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return At(s.x, s.y);
    }

    SdlFrontend frontend;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

Material Unlit(Color c) {
    Material m(c);
    m.unlit = true;
    return m;
}

} // namespace

TEST_F(GlRendererTest, SurfacesAppearWhereTheCameraProjectsThem) {
    Box({0, 5, 0}, Unlit({1, 0, 0, 1}));
    Box({-2.5f, 3, 2}, Material(Color{0.1f, 0.9f, 0.1f, 1}));
    // A mirrored transform flips the winding; the box must not vanish to face culling.
    Box({2.5f, 3, 2}, Material(Color{0.9f, 0.8f, 0.1f, 1}), {-1, 1, 1});
    // Unlit pure blue at half alpha makes the blend computable: blue (255 + 102) / 2 = 178, red 51
    // / 2 = 25.
    Material glass = Unlit({0, 0, 1, 1});
    glass.SetFloat("_Alpha", 0.5f);
    Box({0, 7.5f, 0}, glass);
    Material tinted = Unlit({1, 1, 1, 1});
    // White times 0.5 gives about 128 in all channels; the emission then adds 0.25 * 255 = 64 to
    // red alone, hence 192 against 128 in green.
    tinted.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    tinted.SetColor("_EmissionColor", {0.25f, 0, 0, 1});
    Box({0, 2.5f, 0}, tinted);
    Draw();

    const Rgb red = Projected({0, 5, 0});
    EXPECT_NEAR(red.r, 255, 2);
    EXPECT_NEAR(red.g, 0, 2);
    EXPECT_NEAR(red.b, 0, 2);
    const Rgb green = Projected({-2.5f, 3, 2});
    EXPECT_GT(green.g, green.r + 60) << "a lit green box stays green";
    EXPECT_GT(green.g, 40);
    const Rgb yellow = Projected({2.5f, 3, 2});
    EXPECT_GT(yellow.r, yellow.b + 40) << "the mirrored box is drawn";
    const Rgb blend = Projected({0, 7.5f, 0});
    EXPECT_NEAR(blend.b, (255 + 102) / 2, 4) << "half of blue over the background's blue 0.4";
    EXPECT_NEAR(blend.r, 51 / 2, 4);
    const Rgb tint = Projected({0, 2.5f, 0});
    EXPECT_NEAR(tint.r, 128 + 64, 3) << "_Color multiplies, _EmissionColor adds";
    EXPECT_NEAR(tint.g, 128, 3);
    // No box reaches this corner, so it shows the clear colour: 0.2 * 255 = 51 and 0.4 * 255 =
    // 102.
    const Rgb corner = At(2, 2);
    EXPECT_NEAR(corner.r, 51, 2);
    EXPECT_NEAR(corner.b, 102, 2);
}

TEST_F(GlRendererTest, ManyRenderersCostFewDrawCalls) {
    for (int i = 0; i < 200; ++i) {
        // A different colour per box keeps the renderer from passing by merging equal materials.
        // The last red value is 0.2 + 0.003 * 199 = 0.797, still in range.
        Material m(Color{0.2f + 0.003f * static_cast<float>(i), 0.5f, 0.6f, 1});
        Box({static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) * 2.0f}, m, {0.8f, 0.8f, 0.8f});
    }
    Make("Ball")->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere, Material(Color{1, 1, 1, 1}));
    Draw();
    // Boxes and a sphere are two meshes, so fewer than two draws would mean something was not
    // drawn.
    EXPECT_GE(frontend.DrawCalls(), 2);
    EXPECT_LE(frontend.DrawCalls(), 4) << "one instanced draw per mesh kind, not per renderer";
}

TEST_F(GlRendererTest, OverlayQuadsAndPicturesLandInScreenPixels) {
    // A 1x2 picture: red on top, green below; uv (0,0) is its top-left.
    auto picture = Texture::Create(1, 2, {255, 0, 0, 255, 0, 255, 0, 255});
    picture->smooth = false;
    // The callback runs later, inside Draw, and captures `picture` by reference, so the texture
    // has to live until the frame is rendered.
    Connection c = Renderer2D::OnOverlay.Subscribe([&](Renderer2D& r) {
        r.DrawQuad(ScreenRect{100, 100, 50, 40}, Color{1, 1, 1, 1});
        r.DrawQuad(ScreenRect{300, 600, 40, 100}, UvRect{}, picture.get(), Color{1, 1, 1, 1});
        r.PushClip(ScreenRect{0, 0, 10, 10});
        r.DrawQuad(ScreenRect{0, 0, 540, 960}, Color{1, 1, 0, 1}); // only the clipped corner shows
        r.PopClip();
    });
    Draw();
    const Rgb white = At(125, 120);
    EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
    // The quad spans y 600 to 700, 50 pixels per texel, so 690 is well inside the red half and 610
    // inside the green one.
    const Rgb top = At(320, 690), bottom = At(320, 610);
    EXPECT_EQ(top.r, 255);
    EXPECT_EQ(top.g, 0);
    EXPECT_EQ(bottom.g, 255);
    EXPECT_EQ(bottom.r, 0);
    EXPECT_EQ(At(5, 5).g, 255);
    EXPECT_NEAR(At(20, 20).g, 77, 1) << "outside the clip the background stays";
}

TEST_F(GlRendererTest, ScreenshotWritesTheLastFrameAsPng) {
    const std::string path = ::testing::TempDir() + "/pellix-gl-shot/frame.png";
    // Clears what an earlier run left, so an old file cannot satisfy the check; Screenshot then
    // has to create the folder as well.
    std::filesystem::remove_all(::testing::TempDir() + "/pellix-gl-shot");
    EXPECT_FALSE(frontend.Screenshot(path)) << "nothing drawn yet";
    Box({0, 5, 0}, Unlit({1, 0, 0, 1}));
    Draw();
    ASSERT_TRUE(frontend.Screenshot(path));
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the size fields: an 8-byte signature with "PNG" at offset 1, the
    // length and type of the first chunk, then width at 16 and height at 20.
    char header[24] = {};
    in.read(header, sizeof(header));
    ASSERT_TRUE(in);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    // PNG numbers are big-endian: 540 is stored as 0, 0, 2, 28, and 2 * 256 + 28 = 540. The casts
    // stop bytes above 127 from being sign-extended where char is signed.
    auto be32 = [&](int at) {
        return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);
}
