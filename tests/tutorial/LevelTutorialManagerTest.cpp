#include "EngineFixture.h"

#include "tutorial/LevelTutorialManager.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Pellix;
using Tutor::ITutorHandler;
using Tutor::LevelTutorialManager;

// A step that logs its life; it ends itself when `done` is set (or at once with endAtOnce),
// waiting on a nested routine as the real steps do.
struct Journal {
    std::vector<std::string> lines;
};

class FakeStep final : public ITutorHandler {
public:
    FakeStep(LevelTutorialManager& manager, Journal& journal, std::string name, bool endAtOnce = false)
        : manager(manager), journal(journal), name(std::move(name)), endAtOnce(endAtOnce) {}

    Engine::Routine Execute() override {
        journal.lines.push_back(name + " start");
        if (endAtOnce) {
            manager.NextHandler();
            co_return;
        }
        co_await Wait();
    }
    void Dispose() override { journal.lines.push_back(name + " dispose"); }

    bool done = false;
    int frames = 0;

private:
    Engine::Routine Wait() {
        for (;;) {
            co_await Engine::NextFrame{};
            ++frames;
            if (done) {
                manager.NextHandler();
                co_await Engine::NextFrame{}; // the step was stopped: never resumes past this
                journal.lines.push_back(name + " resumed after its end");
            }
        }
    }

    LevelTutorialManager& manager;
    Journal& journal;
    std::string name;
    bool endAtOnce;
};

class LevelTutorialManagerTest : public EngineTest {
protected:
    LevelTutorialManagerTest() { manager = Make("Tutor")->AddComponent<LevelTutorialManager>(); }
    // The scene goes first: its manager disposes its step into the journal.
    ~LevelTutorialManagerTest() override { owned.reset(); }
    FakeStep* Add(const std::string& name, bool endAtOnce = false) {
        auto step = std::make_unique<FakeStep>(*manager, journal, name, endAtOnce);
        FakeStep* raw = step.get();
        manager->AddTutorHandler(std::move(step));
        return raw;
    }
    using Lines = std::vector<std::string>;
    LevelTutorialManager* manager = nullptr;
    Journal journal;
};

TEST_F(LevelTutorialManagerTest, StepsRunOneAtATimeInTheOrderTheyWereAdded) {
    FakeStep* first = Add("a");
    FakeStep* second = Add("b");
    Add("c");
    EXPECT_EQ(journal.lines, (Lines{"a start"}));
    EXPECT_EQ(manager->QueuedCount(), 2u);

    Step(3);
    first->done = true;
    Step(1); // a ends in the routine phase and b starts in the same frame
    EXPECT_EQ(journal.lines, (Lines{"a start", "a dispose", "b start"}));
    Step(3);
    second->done = true;
    Step(3);
    EXPECT_EQ(journal.lines, (Lines{"a start", "a dispose", "b start", "b dispose", "c start"}));
    EXPECT_EQ(manager->QueuedCount(), 0u);
    EXPECT_FALSE(manager->Idle());
}

TEST_F(LevelTutorialManagerTest, StepEndingInsideItsFirstRunHandsOverAtOnce) {
    FakeStep* a = Add("a");
    Add("skip", /*endAtOnce=*/true);
    Add("c");
    a->done = true;
    Step(2);
    EXPECT_EQ(journal.lines, (Lines{"a start", "a dispose", "skip start", "skip dispose", "c start"}));

    // Idle: a skippable step added now also ends at once and leaves the manager idle.
    manager->ResetManager();
    journal.lines.clear();
    Add("alone", true);
    EXPECT_EQ(journal.lines, (Lines{"alone start", "alone dispose"}));
    EXPECT_TRUE(manager->Idle());
    Step(2);
}

TEST_F(LevelTutorialManagerTest, ResetDisposesTheRunningStepAndDropsTheQueue) {
    FakeStep* a = Add("a");
    Add("b");
    Step(2);
    manager->ResetManager();
    EXPECT_EQ(journal.lines, (Lines{"a start", "a dispose"}));
    EXPECT_TRUE(manager->Idle());
    EXPECT_EQ(manager->QueuedCount(), 0u);
    a->done = true; // a's routine was stopped: it must not act any more
    Step(5);
    EXPECT_EQ(journal.lines.size(), 2u);

    Add("fresh");
    EXPECT_EQ(journal.lines.back(), "fresh start");
}

TEST_F(LevelTutorialManagerTest, DestroyingTheManagerDisposesItsStep) {
    Add("a");
    Add("b");
    Step(1);
    Engine::GameObject::Destroy(&manager->GetGameObject());
    Step(1);
    EXPECT_EQ(journal.lines, (Lines{"a start", "a dispose"}));
}

} // namespace
