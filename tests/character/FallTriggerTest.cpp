#include "run/RunSceneFixture.h"

#include "character/ObstacleTriggers.h"
#include "platform/physics/Collider.h"

namespace {

using namespace Pellix;
using Game::DeathType;

// Regression: after a failed stack the bridge goes on carrying the character for the 3-second
// wait, and a gap's fall volume met then rewrote the cause (a WrongStack reported as Bridge).
TEST_F(RunSceneTest, AGapsFallVolumeRecordsItsCauseOnlyWhileTheRunIsOn) {
    Build();
    std::vector<DeathType> ends;
    auto connection = handler->OnRunEnded.Subscribe([&](DeathType t, bool) { ends.push_back(t); });
    Engine::GameObject* player = Make("Player");
    player->SetTag("Player");
    auto* body = player->AddComponent<Engine::BoxCollider>(Engine::Vec3{0, 0.6f, 0}, Engine::Vec3{0.5f, 1.1f, 0.5f});
    body->SetIsTrigger(true);
    auto* gap = Make("Gap")->AddComponent<Specials::FallTrigger>();
    gap->type = DeathType::Bridge;

    struct Case {
        bool failFirst; // the failed stack comes before the character meets the volume, else after
        DeathType expected;
    };
    for (const Case c : {Case{false, DeathType::Bridge}, Case{true, DeathType::WrongStack}}) {
        SCOPED_TRACE(c.failFirst);
        ends.clear();
        const auto fail = [&] {
            Platform* s = Selected();
            ASSERT_NE(s, nullptr);
            SetX(s, X(s->Prev()) + s->Prev()->Width());
            constructor->Stack();
            ASSERT_TRUE(handler->GameEnd());
        };
        if (c.failFirst) fail();
        gap->OnTriggerEnter(*body);
        if (!c.failFirst) fail();
        StepSeconds(3.1f);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0], c.expected);
    }
}

} // namespace
