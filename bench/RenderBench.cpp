// One rendered frame of a busy run-like scene at 540x960 on the offscreen driver: ~300 mesh
// renderers (bridge slabs with decorations, coins, gems, crystals, a character, translucent
// ghosts), blob shadows on colliders, a dust burst and a background picture. Reports draw calls.
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/host/SdlFrontend.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace Pellix::Engine;

namespace {

// Adds the whole scene to the current runtime. The renderers argument is both a count and an
// input: add reads it to choose a yaw, then raises it by one. Started at 0 it ends at 288: 40 rows
// of 6 parts, 20 coins, 8 gems, 6 crystals, 5 stones, 3 character parts and 6 ghosts.
void BuildScene(int& renderers) {
    auto add = [&](const char* name, PrimitiveMesh mesh, Vec3 at, Vec3 scale, Color color, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->GetTransform().SetPosition(at);
        go->GetTransform().SetLocalScale(scale);
        // Yaw comes from the running count, so the scene is varied yet the same on each run:
        // renderer 0 gets 0 degrees, renderer 22 gets 374 % 360 = 14.
        go->GetTransform().SetEulerAngles({0, static_cast<float>(renderers * 17 % 360), 0});
        go->AddComponent<MeshRenderer>(mesh, Material(color));
        ++renderers;
        return go;
    };
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 6.5f, -6});
    cam->GetTransform().SetEulerAngles({38, 0, 0});
    auto* light = GameObject::Create("Light");
    light->AddComponent<Light>();
    light->GetTransform().SetEulerAngles({50, -30, 0});
    for (int i = 0; i < 40; ++i) {
        // Rows stand 2.1 apart, from z = 0 to z = 81.9, so the far ones test long views.
        const float z = static_cast<float>(i) * 2.1f;
        auto* slab = add("Platform", PrimitiveMesh::Box, {0, -0.25f, z}, {2, 0.5f, 2}, {0.45f, 0.32f, 0.2f, 1});
        // Undoes the yaw that add gave, so the slabs stay in line; planks and posts keep theirs.
        slab->GetTransform().SetEulerAngles({0, 0, 0});
        slab->AddComponent<BoxCollider>();
        for (int p = 0; p < 3; ++p) add("Plank", PrimitiveMesh::Box, {-0.6f + 0.6f * p, 0.02f, z}, {0.5f, 0.05f, 1.9f}, {0.55f, 0.4f, 0.25f, 1});
        add("Post", PrimitiveMesh::Cylinder, {-1.0f, 0.2f, z}, {0.15f, 0.5f, 0.15f}, {0.4f, 0.3f, 0.2f, 1});
        add("Post", PrimitiveMesh::Cylinder, {1.0f, 0.2f, z}, {0.15f, 0.5f, 0.15f}, {0.4f, 0.3f, 0.2f, 1});
        // The different divisors spread the extras unevenly: row 0 gets all four kinds, row 35 a
        // gem and a crystal, row 1 none.
        if (i % 2 == 0) add("Coin", PrimitiveMesh::Cylinder, {0.3f, 0.6f, z}, {0.4f, 0.05f, 0.4f}, {1, 0.8f, 0.2f, 1});
        if (i % 5 == 0) add("Gem", PrimitiveMesh::Octahedron, {-0.3f, 0.7f, z}, {0.35f, 0.5f, 0.35f}, {0.6f, 0.3f, 0.9f, 1});
        if (i % 7 == 0) add("Crystal", PrimitiveMesh::Prism, {0, 0.7f, z + 0.5f}, {0.25f, 0.6f, 0.25f}, {0.2f, 0.9f, 0.9f, 1});
        if (i % 8 == 0) add("Stone", PrimitiveMesh::Sphere, {0.5f, 0.5f, z}, {0.8f, 0.8f, 0.8f}, {0.5f, 0.5f, 0.55f, 1});
    }
    add("Body", PrimitiveMesh::Sphere, {0, 0.5f, 0}, {0.5f, 0.6f, 0.5f}, {0.9f, 0.25f, 0.2f, 1});
    add("Head", PrimitiveMesh::Sphere, {0, 1.0f, 0}, {0.45f, 0.45f, 0.45f}, {0.95f, 0.8f, 0.7f, 1});
    add("Hat", PrimitiveMesh::Cone, {0, 1.35f, 0}, {0.4f, 0.35f, 0.4f}, {0.9f, 0.25f, 0.2f, 1});
    for (int g = 0; g < 6; ++g) {
        auto* ghost = add("Ghost", PrimitiveMesh::Sphere, {0.4f * static_cast<float>(g % 3) - 0.4f, 0.9f, 8.0f + 6.0f * g}, {0.8f, 1, 0.8f}, {0.9f, 0.95f, 1, 1});
        // The ghost's colour has alpha 1, so the translucency comes from this material value.
        ghost->GetComponent<MeshRenderer>()->GetMaterial().SetFloat("_Alpha", 0.5f);
    }
    auto* dust = GameObject::Create("Dust");
    dust->GetTransform().SetPosition({0, 0.05f, 2});
    auto* ps = dust->AddComponent<ParticleSystem>();
    ps->burstCount = 40;
    ps->duration = 1000.0f;
    ps->Play();
    std::vector<uint8_t> sky(64 * 128 * 4);
    for (size_t i = 0; i < sky.size(); i += 4) {
        // Integer division turns the byte offset into a pixel and then a row, so t is constant
        // along a row and climbs from 0 to 127/128. Red then runs from 120 to 219 and green from
        // 170 to 229, within a byte.
        const float t = static_cast<float>(i / 4 / 64) / 128.0f;
        sky[i] = static_cast<uint8_t>(120 + 100 * t);
        sky[i + 1] = static_cast<uint8_t>(170 + 60 * t);
        sky[i + 2] = 235;
        sky[i + 3] = 255;
    }
    // This static handle outlives the function, so the caller has to release it.
    RenderSettings::background = Texture::Create(64, 128, std::move(sky));
    RenderSettings::background->repeat = true;
}

void BM_RenderRunScene(benchmark::State& state) {
    Log::SetQuiet(true);
    {
        Runtime runtime;
        SdlFrontend frontend;
        if (!frontend.OpenOffscreen()) {
            state.SkipWithError("no OpenGL ES 3.0 context");
            Log::SetQuiet(false);
            return;
        }
        if (!frontend.Renderer().Init(static_cast<int>(state.range(0)))) {
            state.SkipWithError("renderer did not start");
            return;
        }
        int renderers = 0;
        BuildScene(renderers);
        // The engine steps only here, outside the timed loop; during measurement nothing but the
        // background scroll is changed between frames.
        runtime.Step(2);
        frontend.PumpEvents();
        int calls = 0;
        for (auto _ : state) {
            RenderSettings::backgroundScroll += 0.001f;
            frontend.Render();
            // Inside the loop, so the time spent in Finish counts towards each frame.
            frontend.Renderer().Finish();
            // Overwritten on each pass: the counter shows the last frame's calls, not a sum.
            calls = frontend.DrawCalls();
        }
        state.counters["draw_calls"] = calls;
        state.counters["renderers"] = renderers;
        // Fragments shaded a frame, beside the time: the whole and each layer, and the whole in
        // screens (540x960 pixels each).
        PixelCounts counts;
        // Counted after the loop, so it adds nothing to the measured time; when it fails the pixel
        // counters are left out.
        if (frontend.CountPixels(counts)) {
            state.counters["px_shaded"] = static_cast<double>(counts.Total());
            state.counters["px_screens"] = static_cast<double>(counts.Total()) / (static_cast<double>(counts.width) * counts.height);
            for (int l = 0; l < PixelCounts::kLayers; ++l) {
                // A layer with no fragments gets no counter, so a missing px_ name means zero.
                if (counts.layer[l]) state.counters[std::string("px_") + PixelCounts::Name(l)] = static_cast<double>(counts.layer[l]);
            }
        }
        state.counters["msaa"] = frontend.Renderer().Samples();
        // Dropped while the frontend is still open, since the static handle would otherwise hold
        // the texture past Close.
        RenderSettings::background.reset();
        frontend.Close();
    }
    Log::SetQuiet(false);
}
BENCHMARK(BM_RenderRunScene)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
