#include "RunSceneFixture.h"

#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace {

using namespace Pellix;
using Game::STACK_STATE;
using Platforms::Platform;

TEST_F(RunSceneTest, StartLayoutStacksSevenAndSelectsTheEighthAfterAGap) {
    Build();
    // The first frame already recycled platform 0 (placed at destroyOffset) and added one.
    int count = 0;
    for (Platform* p = constructor->FirstPlatform(); p; p = p->Next()) {
        if (p->Next()) {
            EXPECT_LT(p->GetTransform().Position().z, p->Next()->GetTransform().Position().z);
            EXPECT_EQ(p->Next()->Prev(), p);
        }
        ++count;
    }
    EXPECT_EQ(count, 8);
    Platform* s = Selected();
    ASSERT_NE(s, nullptr);
    // Regression: the platforms laid out stacked were not IsStacked, so the character found no
    // ground under it and fell in the run's first frames.
    // (The platform after the selected one came with the first recycling.)
    bool beforeSelected = true;
    for (Platform* q = constructor->FirstPlatform(); q; q = q->Next()) {
        if (q == s) beforeSelected = false;
        EXPECT_EQ(q->IsStacked(), beforeSelected);
    }
    Platform* p = s->Prev();
    const float gap = s->GetTransform().Position().z - p->GetTransform().Position().z - (p->Length() + s->Length()) * 0.5f;
    EXPECT_NEAR(gap, Game::Constructor::PLATFORM_SPAWN_OFFSET, 1e-4f);
    EXPECT_FLOAT_EQ(X(p), 0.0f);
}

// The hold test measures the offset against the predecessor's width: strictly below 0.15 W is
// IDEAL, strictly below 0.65 W NORMAL, anything else falls.
TEST_F(RunSceneTest, StackThresholdsAgainstThePredecessorsWidth) {
    struct Case {
        float fraction;
        STACK_STATE expected;
    };
    const Case cases[] = {{0.0f, STACK_STATE::IDEAL},   {0.149f, STACK_STATE::IDEAL}, {0.15f, STACK_STATE::NORMAL},
                          {0.3f, STACK_STATE::NORMAL},  {0.649f, STACK_STATE::NORMAL}, {0.65f, STACK_STATE::NONE},
                          {-0.65f, STACK_STATE::NONE}, {-0.2f, STACK_STATE::NORMAL}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        handler->RestartLevel();
        events.clear();
        Platform* s = Selected();
        ASSERT_NE(s, nullptr);
        const float w = s->Prev()->Width();
        SetX(s, X(s->Prev()) + c.fraction * w);
        constructor->Stack();
        Land();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, c.expected);
        EXPECT_EQ(events[0].second, s);
        EXPECT_EQ(s->IsStacked(), c.expected != STACK_STATE::NONE);
    }
}

// A generator that hands out platforms of given widths, to tell the predecessor's width from the
// selected platform's.
class WidthGenerator final : public Game::IPlatformGenerator {
public:
    std::vector<float> widths; // one per platform, in order; the last repeats
    void Init(Game::IPlatformSpawner& s, const Game::ConstructPools&) override { spawner = &s; }
    Platform* GenerateStartPlatform(bool isStacked, bool withOffset) override { return Make(isStacked, withOffset); }
    Platform* GeneratePlatform() override { return Make(false, false); }
    void Reset() override { next = 0; }

private:
    Platform* Make(bool stacked, bool offset) {
        const float w = widths[std::min(next++, widths.size() - 1)];
        auto* root = Platforms::BuildPlatformBody(nullptr, {{"width", w}}, "Test");
        auto* p = Platforms::AddPlatform<Platform>(*root);
        spawner->SpawnPlatform(p, 0.0f, stacked, offset);
        return p;
    }
    Game::IPlatformSpawner* spawner = nullptr;
    size_t next = 0;
};

TEST_F(RunSceneTest, HoldTestUsesThePredecessorsWidthNotTheSelectedOne) {
    WidthGenerator generator;
    generator.widths = {4, 4, 4, 4, 4, 4, 4, 1}; // the selected platform is narrow, its predecessor wide
    Build();
    // Swap in the width generator and lay the run out again.
    constructor->endlessGenerator = nullptr;
    constructor->levelGenerator = nullptr;
    constructor->SetPlatformGenerator(&generator);
    generator.Init(*constructor, constructor->pools);
    handler->RestartLevel();
    events.clear();
    Platform* s = Selected();
    ASSERT_FLOAT_EQ(s->Width(), 1.0f);
    ASSERT_FLOAT_EQ(s->Prev()->Width(), 4.0f);
    SetX(s, 2.0f); // 0.5 of the predecessor's width, 2 of its own
    constructor->Stack();
    Land();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, STACK_STATE::NORMAL);
    // NORMAL keeps its offset, so the next platform is measured against the offset line.
    EXPECT_NEAR(X(s), 2.0f, 1e-4f);
}

TEST_F(RunSceneTest, TwoTapsInOneFrameStackTwoPlatformsInOrder) {
    Build();
    Step(); // a second platform beyond the selected one exists after the first recycling
    Platform* first = Selected();
    ASSERT_NE(first, nullptr);
    Platform* second = first->Next();
    ASSERT_NE(second, nullptr);
    SetX(first, X(first->Prev()));
    SetX(second, X(first) + 0.5f); // NORMAL against the first
    Engine::Input::PointerDown(0, {270, 300});
    Engine::Input::PointerDown(1, {200, 300});
    Step();
    EXPECT_EQ(Selected(), second->Next());
    Land();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(STACK_STATE::IDEAL, first));
    EXPECT_EQ(events[1], std::make_pair(STACK_STATE::NORMAL, second));
    // IDEAL snaps onto the predecessor's line; NORMAL keeps its offset from the moved first.
    EXPECT_NEAR(X(first), X(first->Prev()), 1e-4f);
    EXPECT_NEAR(X(second), X(first) + 0.5f, 1e-3f);
}

TEST_F(RunSceneTest, FailedStackIsReportedBeforeQueuedLandings) {
    Build();
    Step();
    Platform* first = Selected();
    Platform* second = first->Next();
    SetX(first, X(first->Prev()));
    constructor->Stack();
    SetX(second, X(first) + 2.0f); // beyond 0.65 of the first's width
    constructor->Stack();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(STACK_STATE::NONE, second));
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(constructor->CanConstruct());
    EXPECT_TRUE(handler->GameEnd());
    Land();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], std::make_pair(STACK_STATE::IDEAL, first));
    // The thrown platform flies backwards as a free body.
    EXPECT_FALSE(second->Body()->IsKinematic());
}

TEST_F(RunSceneTest, StackOnTheNewestPlatformSelectsTheNextSpawnedOne) {
    Build();
    // Recycle nothing: the selected platform is the newest only before the first frame's recycling,
    // so stack the newest by walking the selection to the end.
    handler->CharacterStandUp();
    Platform* s = Selected();
    while (s->Next()) {
        SetX(s, X(s->Prev()));
        constructor->Stack();
        s = Selected();
    }
    SetX(s, X(s->Prev()));
    constructor->Stack();
    EXPECT_EQ(Selected(), nullptr);
    // Keep stepping until the bridge recycles and spawns a platform: it is then selected.
    for (int i = 0; i < 600 && !Selected(); ++i) Step();
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected(), constructor->LastPlatform());
    EXPECT_EQ(Selected()->Prev(), s);
}

TEST_F(RunSceneTest, SwingReversesPastTheBoundAndMayOvershootOneStep) {
    Build();
    handler->CharacterStandUp();
    StepSeconds(1.2f); // ramp done
    Platform* s = Selected();
    s->MoveSideRight = true;
    const float step = constructor->HorizontalSpeed() / 60.0f;
    SetX(s, constructor->MoveOffset() - step * 0.5f);
    Step();
    EXPECT_FALSE(s->MoveSideRight);
    EXPECT_GT(X(s), constructor->MoveOffset());
    EXPECT_NEAR(X(s), constructor->MoveOffset() + step * 0.5f, 1e-3f);
}

TEST_F(RunSceneTest, AutoStackingStacksEachPlatformIdeallyWithInputFrozen) {
    Build();
    handler->CharacterStandUp();
    StepSeconds(1.2f);
    events.clear();
    constructor->StartStackedPlatform(3);
    EXPECT_TRUE(input->FreezeInput());
    EXPECT_FALSE(input->TryStack()); // taps are ignored while auto-stacking
    for (int i = 0; i < 1200 && (constructor->PlatformToStack() > 0 || constructor->PendingStacks() > 0); ++i) Step();
    Land();
    EXPECT_EQ(constructor->PlatformToStack(), 0);
    ASSERT_EQ(events.size(), 3u);
    for (const auto& e : events) EXPECT_EQ(e.first, STACK_STATE::IDEAL);
    EXPECT_FALSE(input->FreezeInput());
}

} // namespace
