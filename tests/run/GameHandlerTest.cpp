#include "RunSceneFixture.h"

#include "content/RunCounters.h"
#include "platform/core/Time.h"

namespace {

using namespace Pellix;
using Game::DeathType;
using Game::STACK_STATE;

class GameHandlerTest : public RunSceneTest {
protected:
    void Fail() {
        Platforms::Platform* s = Selected();
        ASSERT_NE(s, nullptr);
        SetX(s, X(s->Prev()) + s->Prev()->Width());
        constructor->Stack();
    }
    void Record() {
        ended = handler->OnRunEnded.Subscribe([this](DeathType t, bool completed) { ends.emplace_back(t, completed); });
    }
    std::vector<std::pair<DeathType, bool>> ends;
    Engine::Connection ended;
};

// The restart counts game time: at half speed it comes after 6 host seconds, not 3.
TEST_F(GameHandlerTest, RestartComesThreeSecondsOfGameTimeAfterTheEnd) {
    Build();
    Record();
    Engine::Time::SetTimeScale(0.5f);
    Fail();
    EXPECT_TRUE(handler->GameEnd());
    StepSeconds(5.9f);
    EXPECT_EQ(handler->RunNumber(), 1);
    EXPECT_TRUE(ends.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(handler->RunNumber(), 2);
    EXPECT_FALSE(handler->GameEnd());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, DeathType::WrongStack);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f); // the restart sets it back
    // A fresh bridge: seven stacked platforms and one selected.
    ASSERT_NE(Selected(), nullptr);
    EXPECT_TRUE(constructor->CanConstruct());
}

TEST_F(GameHandlerTest, FirstCauseWinsAndLaterEndsAreIgnored) {
    struct Case {
        DeathType before; // written by an obstacle before the failed stack
        DeathType expected;
    };
    const Case cases[] = {{DeathType::None, DeathType::WrongStack}, {DeathType::Golem, DeathType::Golem}};
    Build();
    Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        ends.clear();
        const int run = handler->RunNumber();
        handler->SetDeathType(c.before);
        Fail();
        handler->OnFinish(); // a second end within the wait does nothing
        EXPECT_FALSE(handler->LevelCompleted());
        StepSeconds(3.1f);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].first, c.expected);
        EXPECT_FALSE(ends[0].second);
        EXPECT_EQ(handler->RunNumber(), run + 1);
        StepSeconds(3.5f); // exactly one restart per end
        EXPECT_EQ(handler->RunNumber(), run + 1);
    }
}

TEST_F(GameHandlerTest, TheFinishEndsTheRunAsCompletedAndStopsThePlatforms) {
    Build();
    Record();
    handler->CharacterStandUp();
    StepSeconds(1.5f);
    EXPECT_GT(handler->PlatformSpeed()->Speed(), 0.0f);
    handler->OnFinish();
    EXPECT_EQ(handler->PlatformSpeed()->Speed(), 0.0f);
    StepSeconds(3.1f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].second);
    EXPECT_EQ(handler->RunNumber(), 2);
}

TEST_F(GameHandlerTest, RestartButtonStartsAfreshWithoutADeath) {
    Build();
    Record();
    handler->Score()->Add(7);
    handler->RestartLevel();
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(handler->RunNumber(), 2);
    EXPECT_EQ(handler->Score()->Score(), 0);
    EXPECT_EQ(handler->ResurrectCount(), 0);
}

TEST_F(GameHandlerTest, SpareLifeContinuesTheRunKeepingTheCounters) {
    Build();
    handler->Score()->Add(12);
    handler->Life()->Add();
    Fail();
    StepSeconds(3.1f);
    EXPECT_EQ(handler->RunNumber(), 2);
    EXPECT_EQ(handler->Score()->Score(), 12);
    EXPECT_FALSE(handler->Life()->HasLife()); // spent by the run start it paid for
}

// Recycling stops at the run's end; the bridge keeps moving during the wait after a failed stack.
TEST_F(GameHandlerTest, NoRecyclingAfterTheEnd) {
    Build();
    handler->CharacterStandUp();
    StepSeconds(1.2f);
    Fail();
    Platforms::Platform* first = constructor->FirstPlatform();
    const float z = first->GetTransform().Position().z;
    StepSeconds(2.0f);
    EXPECT_EQ(constructor->FirstPlatform(), first);
    EXPECT_LT(first->GetTransform().Position().z, z);
}

} // namespace
