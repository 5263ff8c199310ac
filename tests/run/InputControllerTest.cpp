#include "RunSceneFixture.h"

#include "character/CharacterAction.h"
#include "character/CharacterTemplates.h"
#include "character/Stone.h"

namespace {

using namespace Pellix;
using CharacterSystem::CharacterAction;

class InputControllerTest : public RunSceneTest {
protected:
    InputControllerTest() { CharacterSystem::RegisterCharacterTemplates(); }
    std::vector<CharacterAction> Queue() const {
        std::vector<CharacterAction> out;
        for (const Game::ActionData& d : input->Actions()) out.push_back(d.action);
        return out;
    }
};

// Removing by origin takes that origin's entry wherever it stands, once; the head rule is untouched.
TEST_F(InputControllerTest, RemovingTheActionOfAnOriginLeavesTheOthersInOrder) {
    Build();
    Engine::GameObject* a = Make("A");
    Engine::GameObject* b = Make("B");
    Engine::GameObject* c = Make("C");
    input->AddAction(CharacterAction::Jump, a);
    input->AddAction(CharacterAction::Defend, b);
    input->AddAction(CharacterAction::Attack, c);
    int changes = 0;
    auto counted = input->OnActionsChanged.Subscribe([&] { ++changes; });

    EXPECT_TRUE(input->RemoveAction(b));
    EXPECT_EQ(Queue(), (std::vector<CharacterAction>{CharacterAction::Jump, CharacterAction::Attack}));
    EXPECT_FALSE(input->RemoveAction(b)); // already gone: nothing changes
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(input->CurrentActionData().origin.Get(), a);

    input->RemoveAction();
    input->RemoveAction();
    input->RemoveAction(); // on an empty queue
    EXPECT_EQ(input->CurrentActionData(), Game::ActionData{});
}

// Regression: a stone that rolled past unbroken (the character jumped over it) left its Defend at
// the head, so the next obstacle's action was never offered.
TEST_F(InputControllerTest, AStoneLeavingUnbrokenTakesItsDefendOffTheQueue) {
    Build();
    Engine::GameObject* stone = Engine::Templates::Instantiate("Stone");
    Engine::GameObject* gate = Make("Gate");
    input->AddAction(CharacterAction::Defend, stone);
    input->AddAction(CharacterAction::Attack, gate);
    Step();
    Engine::GameObject::Destroy(stone);
    Step();
    EXPECT_EQ(input->CurrentActionData().action, CharacterAction::Attack);
    EXPECT_EQ(input->CurrentActionData().origin.Get(), gate);
}

// A stone still rolling when the run is torn down goes with it.
TEST_F(InputControllerTest, TheTearDownRemovesUnbrokenStones) {
    Build();
    Engine::Weak<Engine::GameObject> stone = Engine::Templates::Instantiate("Stone");
    Step();
    handler->RestartLevel();
    Step();
    EXPECT_TRUE(stone.Gone());
}

// The run controller's Init of the input wires the action button: it follows the queue, and a
// run's tear-down clears what it shows.
TEST_F(InputControllerTest, TheActionButtonFollowsTheQueueAndIsClearedAtTheTearDown) {
    withActionButton = true;
    Build();
    Engine::GameObject* near = Make("Near");
    near->GetTransform().SetPosition({0, 0, 1});
    input->AddAction(CharacterAction::Jump, near);
    Step(30); // past the pop-up
    EXPECT_EQ(actionButton->CurrentActionData().action, CharacterAction::Jump);
    handler->RestartLevel();
    Step(30);
    EXPECT_EQ(actionButton->CurrentActionData().action, CharacterAction::None);
    EXPECT_TRUE(input->Actions().empty());
}

// The head is the entry that reaches the character first, whatever the order announced: by its
// distance over the speed it closes at, measured from frame to frame. Each case announces A, then
// B, and moves them at their speeds (units a second toward the character) for half a second.
TEST_F(InputControllerTest, TheHeadIsTheObstacleArrivingFirst) {
    struct Case {
        const char* name;
        float aZ, aSpeed, bZ, bSpeed;
        bool headIsB;
    };
    const Case cases[] = {
        {"both on the bridge: the nearer, announced later", 12, 3, 5, 3, true},
        {"both on the bridge: the nearer, announced first", 5, 3, 12, 3, false},
        {"a stone rolling fast from farther arrives first", 14, 12, 6, 3, false},
        {"a slow stone farther up arrives after the gap", 14, 4, 6, 3, true},
        {"the bridge stopped: the nearer", 9, 0, 4, 0, true},
        {"one standing, one closing: the closing one", 4, 0, 9, 3, true},
        {"one already at the character is due now", -0.5f, 3, 20, 30, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* a = Make("A");
        Engine::GameObject* b = Make("B");
        a->GetTransform().SetPosition({0, 0, c.aZ});
        b->GetTransform().SetPosition({0, 0, c.bZ});
        input->AddAction(CharacterAction::Defend, a);
        input->AddAction(CharacterAction::Jump, b);
        const Engine::GameObject* announced = input->CurrentActionData().origin.Get(); // by distance
        int changes = 0;
        auto counted = input->OnActionsChanged.Subscribe([&] { ++changes; });
        for (int i = 0; i < 30; ++i) {
            a->GetTransform().SetPosition({0, 0, a->GetTransform().Position().z - c.aSpeed / 60.0f});
            b->GetTransform().SetPosition({0, 0, b->GetTransform().Position().z - c.bSpeed / 60.0f});
            Step();
        }
        EXPECT_EQ(input->CurrentActionData().origin.Get(), c.headIsB ? b : a);
        EXPECT_EQ(input->ActionCharacter(), c.headIsB ? CharacterAction::Jump : CharacterAction::Defend);
        // A head that changed as the obstacles moved was reported, so the button follows it.
        if (announced != input->CurrentActionData().origin.Get()) {
            EXPECT_EQ(changes, 1);
        }
        // Removing the head takes that entry and leaves the other.
        input->RemoveAction();
        EXPECT_EQ(Queue(), std::vector<CharacterAction>{c.headIsB ? CharacterAction::Defend : CharacterAction::Jump});
        counted.Disconnect();
        input->RemoveAction();
        Engine::GameObject::Destroy(a);
        Engine::GameObject::Destroy(b);
        Step();
    }
}

} // namespace
