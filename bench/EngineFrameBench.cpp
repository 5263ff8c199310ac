// One frame of a busy scene: 200 updating components, 100 routines waiting a frame each,
// 50 rigid bodies and 20 triggers. Reports time and heap allocations per frame.
#include "AllocCounter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

using namespace Pellix::Engine;

namespace {

// Builds a fixed scene of spinning, waiting, falling and triggering objects, lets it settle, then
// times single frames and divides the allocation count by the frames run. BuildScene takes no
// runtime: its objects land in the scene of the Runtime alive at that moment, so the Runtime has
// to be constructed first. The benchmark then collects the rigid bodies from that scene's roots
// and hands them to a component that keeps them moving.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 30.0f * Time::DeltaTime();
        GetTransform().SetLocalRotation(Quat::Euler(0, angle, 0));
    }
};

struct Ticker : Component {
    int ticks = 0;
};

// The loop has no exit, so the number of waiting routines stays constant from frame to frame. The
// coroutine keeps a plain pointer across its waits, so the Ticker has to live as long as the
// routine started on it.
Routine Tick(Ticker* t) {
    for (;;) {
        ++t->ticks;
        co_await NextFrame{};
    }
}

struct TriggerCount : Component {
    int hits = 0;
    void OnTriggerEnter(Collider&) override { ++hits; }
};

void BuildScene() {
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("spinner");
        // A grid 20 wide and 10 deep: i = 45 lands at x = 5, z = 2.
        go->GetTransform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        go->AddComponent<Spinner>();
    }
    GameObject* tickers = GameObject::Create("tickers");
    for (int i = 0; i < 100; ++i) {
        Ticker* t = tickers->AddComponent<Ticker>();
        t->StartRoutine(Tick(t));
    }
    // Bodies fall through a column of triggers and are lifted back: steady motion, steady contacts.
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("body");
        go->GetTransform().SetPosition({static_cast<float>(i % 10) * 2.0f, 5.0f + static_cast<float>(i / 10), 30});
        go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetAngularVelocity({0.5f, 1.0f, 0});
        go->AddComponent<TriggerCount>();
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("trigger");
        // Same x columns and z as the bodies, in two layers at y = 0 and y = -3, both below the
        // lowest starting body at y = 5.
        go->GetTransform().SetPosition({static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10) * -3.0f, 30});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1.5f, 0.5f, 1.5f});
        go->AddComponent<TriggerCount>();
    }
}

// Lifts fallen bodies back up so the scene never runs out of motion.
struct Recycler : Component {
    // Borrowed pointers, filled once after the scene is built; a body destroyed later would leave
    // a dangling entry here.
    std::vector<Rigidbody*> bodies;
    void LateUpdate() override {
        for (Rigidbody* rb : bodies) {
            Transform& t = rb->GetTransform();
            if (t.Position().y < -10) {
                t.SetPosition({t.Position().x, 5, t.Position().z});
                // Without this the fall speed would carry over and grow with every lift.
                rb->SetVelocity({0, 0, 0});
            }
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime rt;
    BuildScene();
    auto* recycler = GameObject::Create("recycler")->AddComponent<Recycler>();
    std::vector<Rigidbody*> bodies;
    for (GameObject* root : rt.ActiveScene().RootObjects()) {
        if (auto* rb = root->GetComponent<Rigidbody>()) bodies.push_back(rb);
    }
    recycler->bodies = bodies;
    rt.Step(240); // settle: starts, first contacts, grown buffers
    // Read after settling, so building the scene and warming up stay out of the per-frame figure.
    const uint64_t before = Bench::Allocations();
    uint64_t frames = 0;
    for (auto _ : state) {
        rt.Frame(1.0f / 60.0f);
        ++frames;
    }
    const uint64_t allocations = Bench::Allocations() - before;
    // The fallback to 1 avoids dividing by zero if the loop never ran.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    state.counters["components"] = static_cast<double>(rt.LiveComponentCount());
}

} // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
