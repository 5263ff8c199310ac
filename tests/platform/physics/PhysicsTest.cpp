#include "platform/physics/Physics.h"

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Pellix::Engine {
namespace {

constexpr float kStep = Time::FixedDeltaTime(); // one frame of this length runs exactly one physics step

struct Recorder : Component {
    std::vector<std::string> others; // tags of the colliders entered, in order
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        others.push_back(other.Tag());
        if (onEnter) onEnter(other);
    }
};

enum class Kind { Box, Sphere };

// An object with a collider of `kind` whose full size is `size` (a sphere takes size.x as diameter).
GameObject* MakeBody(const char* name, Kind kind, Vec3 position, Vec3 size, bool trigger, const char* tag,
                     Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetTag(tag);
    o->GetTransform().SetPosition(position);
    Collider* c = kind == Kind::Box ? static_cast<Collider*>(o->AddComponent<BoxCollider>(Vec3{}, size))
                                    : static_cast<Collider*>(o->AddComponent<SphereCollider>(Vec3{}, size.x * 0.5f));
    c->SetIsTrigger(trigger);
    return o;
}

std::vector<std::string> Tags(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// ---- trigger contacts ----------------------------------------------------------------------

struct CrossingCase {
    const char* name;
    Kind mover;
    Kind trigger;
    float lateral; // z offset of the mover's path; the path misses the trigger when large
    bool hits;
};

class FastCrossing : public ::testing::TestWithParam<CrossingCase> {};

// A body moved 5 units per step through a trigger 0.1 thick is inside it at no step: only the
// swept test sees the crossing. Enter fires once on each side, never again while the pair stays
// in touch, and again after the pair has parted.
TEST_P(FastCrossing, FiresEnterOncePerEntryOnBothObjects) {
    const CrossingCase& tc = GetParam();
    Runtime rt;
    GameObject* gate = MakeBody("Gate", tc.trigger, {0, 0, 0}, {0.1f, 1, 1}, true, "Obstacles");
    if (tc.trigger == Kind::Sphere) gate->GetComponent<SphereCollider>()->SetRadius(0.05f);
    GameObject* runner = MakeBody("Runner", tc.mover, {-12, 0, tc.lateral}, {0.5f, 0.5f, 0.5f}, false, "Player");
    runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* gateLog = gate->AddComponent<Recorder>();
    auto* runnerLog = runner->AddComponent<Recorder>();

    rt.Frame(kStep);
    for (int i = 0; i < 6; ++i) {
        runner->GetTransform().Translate({5, 0, 0});
        rt.Frame(kStep);
    }
    const size_t once = tc.hits ? 1 : 0;
    ASSERT_EQ(gateLog->others.size(), once);
    ASSERT_EQ(runnerLog->others.size(), once);
    if (!tc.hits) return;
    EXPECT_EQ(gateLog->others, Tags({"Player"}));
    EXPECT_EQ(runnerLog->others, Tags({"Obstacles"}));

    // Park inside: one more entry, held for many steps without firing again.
    runner->GetTransform().SetPosition({0, 0, tc.lateral});
    rt.Step(30);
    EXPECT_EQ(gateLog->others.size(), 2u);
    // Leave (the step that moves it out still touched at its start; the next one parts the pair),
    // then cross back at speed: a third entry.
    runner->GetTransform().SetPosition({9, 0, tc.lateral});
    rt.Frame(kStep);
    rt.Frame(kStep);
    runner->GetTransform().SetPosition({-9, 0, tc.lateral});
    rt.Frame(kStep);
    EXPECT_EQ(gateLog->others.size(), 3u);
    EXPECT_EQ(runnerLog->others.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, FastCrossing,
    ::testing::Values(CrossingCase{"BoxThroughBox", Kind::Box, Kind::Box, 0.3f, true},
                      CrossingCase{"SphereThroughBox", Kind::Sphere, Kind::Box, 0.3f, true},
                      CrossingCase{"BoxThroughSphere", Kind::Box, Kind::Sphere, 0.2f, true},
                      CrossingCase{"SphereThroughSphere", Kind::Sphere, Kind::Sphere, 0.2f, true},
                      CrossingCase{"BoxPastBox", Kind::Box, Kind::Box, 0.8f, false},
                      CrossingCase{"SpherePastBox", Kind::Sphere, Kind::Box, 0.8f, false},
                      CrossingCase{"SpherePastSphere", Kind::Sphere, Kind::Sphere, 0.31f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, TeleportedAndFreshlyActivatedCollidersAreNotSweptAlongTheWay) {
    Runtime rt;
    GameObject* gate = MakeBody("Gate", Kind::Box, {0, 0, 0}, {0.1f, 1, 1}, true, "Untagged");
    auto* log = gate->AddComponent<Recorder>();
    GameObject* runner = MakeBody("Runner", Kind::Sphere, {-10, 0, 0}, {0.5f, 0.5f, 0.5f}, false, "Player");
    rt.Frame(kStep);
    runner->GetTransform().SetPosition({10, 0, 0});
    runner->GetComponent<Collider>()->ForgetMotion();
    rt.Frame(kStep);
    runner->SetActive(false);
    rt.Frame(kStep);
    runner->GetTransform().SetPosition({-10, 0, 0});
    runner->SetActive(true); // back from a pool somewhere else
    rt.Frame(kStep);
    EXPECT_TRUE(log->others.empty());
}

struct OverlapCase {
    const char* name;
    Kind other;
    Vec3 otherPosition;
    Vec3 otherSize;
    Vec3 otherEuler;
    bool overlaps;
};

class OrientedOverlap : public ::testing::TestWithParam<OverlapCase> {};

// A 2-unit cube trigger turned 45 degrees about y reaches sqrt(2) along x and z; the cases sit
// where the turned box and its unturned bounds disagree.
TEST_P(OrientedOverlap, UsesTheTurnedBox) {
    const OverlapCase& tc = GetParam();
    Runtime rt;
    GameObject* box = MakeBody("Box", Kind::Box, {0, 0, 0}, {2, 2, 2}, true, "Untagged");
    box->GetTransform().SetEulerAngles({0, 45, 0});
    auto* log = box->AddComponent<Recorder>();
    GameObject* other = MakeBody("Other", tc.other, tc.otherPosition, tc.otherSize, false, "Player");
    other->GetTransform().SetEulerAngles(tc.otherEuler);
    rt.Frame(kStep);
    EXPECT_EQ(log->others.size(), tc.overlaps ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, OrientedOverlap,
    ::testing::Values(
        OverlapCase{"SphereNearTurnedCorner", Kind::Sphere, {1.3f, 0, 0}, {0.2f, 0.2f, 0.2f}, {}, true},
        OverlapCase{"SphereInBoundsCornerOnly", Kind::Sphere, {1.0f, 0, 1.0f}, {0.2f, 0.2f, 0.2f}, {}, false},
        OverlapCase{"BoxNearTurnedCorner", Kind::Box, {1.5f, 0, 0}, {0.3f, 0.3f, 0.3f}, {}, true},
        OverlapCase{"BoxInBoundsCornerOnly", Kind::Box, {1.1f, 0, 1.1f}, {0.3f, 0.3f, 0.3f}, {}, false},
        // Both turned: faces parallel, half extents 1 + 0.5 against centre distances 1.56 and 1.41
        // (the unturned small cube would reach in at 1.1, 1.1).
        OverlapCase{"TurnedBoxFaceToFaceApart", Kind::Box, {1.1f, 0, 1.1f}, {1, 1, 1}, {0, 45, 0}, false},
        OverlapCase{"TurnedBoxFaceToFaceTouching", Kind::Box, {1.0f, 0, 1.0f}, {1, 1, 1}, {0, 45, 0}, true},
        // A long bar tilted 45 degrees about z reaches down into the box from above; level, it stays above.
        OverlapCase{"TiltedBarFromAbove", Kind::Box, {0, 1.9f, 0}, {3, 0.2f, 0.2f}, {0, 0, 45}, true},
        OverlapCase{"LevelBarAbove", Kind::Box, {0, 1.9f, 0}, {3, 0.2f, 0.2f}, {0, 0, 0}, false},
        // A skew bar that only an edge-by-edge axis separates (0.38 apart; every face axis overlaps),
        // and the same bar moved in to cross that edge.
        OverlapCase{"SkewBarPastEdge", Kind::Box, {-1.51f, -0.98f, -0.96f}, {0.2f, 0.2f, 3}, {45, 60, 45}, false},
        OverlapCase{"SkewBarAcrossEdge", Kind::Box, {-1.057f, -0.686f, -0.672f}, {0.2f, 0.2f, 3}, {45, 60, 45}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ray queries ---------------------------------------------------------------------------

TEST(Physics, RaySkipsTriggersOnlyWhenAsked) {
    Runtime rt;
    GameObject* trigger = MakeBody("Trigger", Kind::Box, {0, 0, 3}, {2, 2, 0.5f}, true, "Obstacles");
    GameObject* wall = MakeBody("Wall", Kind::Box, {0, 0, 6}, {2, 2, 1}, false, "Untagged");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, true, hit));
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, false, hit));
    EXPECT_EQ(hit.collider, trigger->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 2.75f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)); // the default hits triggers
    EXPECT_EQ(hit.collider, trigger->GetComponent<Collider>());
}

struct MaskCase {
    const char* name;
    uint32_t mask;
    float maxDistance;
    float expectedDistance; // < 0: no hit
};

class RayMask : public ::testing::TestWithParam<MaskCase> {};

// Boxes 1 unit deep with near faces at z = 9.5 (layer 0), 4.5 (layer 3) and 19.5 (layer 5),
// created out of order so the nearest is not the first registered.
TEST_P(RayMask, NearestHitAmongMaskedLayers) {
    const MaskCase& tc = GetParam();
    Runtime rt;
    const struct { float z; int layer; } boxes[] = {{10, 0}, {20, 5}, {5, 3}};
    for (const auto& b : boxes) MakeBody("Box", Kind::Box, {0, 0, b.z}, {1, 1, 1}, false, "Untagged")->SetLayer(b.layer);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, tc.maxDistance, tc.mask, false, hit);
    ASSERT_EQ(found, tc.expectedDistance >= 0);
    if (!found) return;
    EXPECT_NEAR(hit.distance, tc.expectedDistance, 1e-4f);
    EXPECT_NEAR(hit.point.z, tc.expectedDistance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.collider->GetTransform().Position().z, tc.expectedDistance + 0.5f, 1e-4f);
    EXPECT_TRUE(tc.mask & Physics::LayerBit(hit.collider->Layer()));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RayMask,
    ::testing::Values(MaskCase{"All", Physics::AllLayers, 100, 4.5f},
                      MaskCase{"ZeroAndFive", Physics::LayerBit(0) | Physics::LayerBit(5), 100, 9.5f},
                      MaskCase{"FiveOnly", Physics::LayerBit(5), 100, 19.5f},
                      MaskCase{"EmptyLayer", Physics::LayerBit(7), 100, -1},
                      MaskCase{"TooShort", Physics::AllLayers, 4.4f, -1},
                      MaskCase{"ExactReach", Physics::AllLayers, 4.5f, 4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrientedRayCase {
    const char* name;
    Kind kind;
    Vec3 euler;
    Vec3 scale;
    Vec3 origin;
    Vec3 direction;
    float expectedDistance; // < 0: no hit
    Vec3 expectedNormal;
};

class OrientedRay : public ::testing::TestWithParam<OrientedRayCase> {};

// A 2-unit cube (or a sphere of radius 1) at the origin, turned and scaled.
TEST_P(OrientedRay, HitsTheTurnedShape) {
    const OrientedRayCase& tc = GetParam();
    Runtime rt;
    GameObject* o = MakeBody("Shape", tc.kind, {0, 0, 0}, {2, 2, 2}, false, "Untagged");
    o->GetTransform().SetEulerAngles(tc.euler);
    o->GetTransform().SetLocalScale(tc.scale);
    RaycastHit hit;
    const bool found = Physics::Raycast(tc.origin, tc.direction, 100, Physics::AllLayers, false, hit);
    ASSERT_EQ(found, tc.expectedDistance >= 0);
    if (!found) return;
    EXPECT_NEAR(hit.distance, tc.expectedDistance, 1e-4f);
    EXPECT_NEAR(Distance(hit.point, tc.origin + tc.direction.Normalized() * tc.expectedDistance), 0.0f, 1e-4f);
    EXPECT_NEAR(Distance(hit.normal, tc.expectedNormal), 0.0f, 1e-4f);
}

const float kRoot2 = std::sqrt(2.0f);
const float kHalfRoot2 = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Physics, OrientedRay,
    ::testing::Values(
        // z = 1.3 passes beside an unturned cube but crosses the turned one's face at x = 1.3 - sqrt 2.
        OrientedRayCase{"TurnedFace", Kind::Box, {0, 45, 0}, {1, 1, 1}, {-5, 0, 1.3f}, {1, 0, 0}, 5 - (kRoot2 - 1.3f),
                        {-kHalfRoot2, 0, kHalfRoot2}},
        // Inside the turned cube's bounds, outside the cube.
        OrientedRayCase{"TurnedBoundsCorner", Kind::Box, {0, 45, 0}, {1, 1, 1}, {-1.35f, 5, 1.35f}, {0, -1, 0}, -1, {}},
        OrientedRayCase{"ScaledAlongZ", Kind::Box, {}, {1, 1, 3}, {0, 0, -10}, {0, 0, 1}, 7, {0, 0, -1}},
        OrientedRayCase{"TurnedAndScaled", Kind::Box, {0, 90, 0}, {1, 1, 3}, {-10, 0, 0}, {1, 0, 0}, 7, {-1, 0, 0}},
        OrientedRayCase{"FromBelow", Kind::Box, {0, 0, 30}, {1, 1, 1}, {0, -10, 0}, {0, 1, 0},
                        10 - 1 / std::cos(30 * Mathf::Deg2Rad), {0.5f, -std::cos(30 * Mathf::Deg2Rad), 0}},
        OrientedRayCase{"StartsInside", Kind::Box, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}, -1, {}},
        OrientedRayCase{"PointsAway", Kind::Box, {}, {1, 1, 1}, {-5, 0, 0}, {-1, 0, 0}, -1, {}},
        OrientedRayCase{"SphereLargestScale", Kind::Sphere, {}, {1, 3, 1}, {-5, 0, 0}, {1, 0, 0}, 2, {-1, 0, 0}},
        OrientedRayCase{"SphereStartsInside", Kind::Sphere, {}, {1, 1, 1}, {0.5f, 0, 0}, {1, 0, 0}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- bodies --------------------------------------------------------------------------------

TEST(Physics, FallingBodyFollowsTheBallisticPathAndTumbles) {
    Runtime rt;
    GameObject* o = MakeBody("Plank", Kind::Box, {0, 10, 0}, {2, 0.2f, 0.2f}, false, "Untagged");
    auto* body = o->AddComponent<Rigidbody>();
    body->SetAngularDrag(0);
    body->SetVelocity({3, 5, 0});
    body->SetAngularVelocity({0, Mathf::PI / 2, 0}); // a quarter turn per second
    const int steps = 50;
    for (int i = 0; i < steps; ++i) rt.Frame(kStep);
    const float t = steps * kStep;
    const Vec3 p = o->GetTransform().Position();
    // Semi-implicit Euler runs ahead of the exact parabola by g·dt·t/2 (about 0.1 here).
    EXPECT_NEAR(p.x, 3 * t, 1e-3f);
    EXPECT_NEAR(p.y, 10 + 5 * t - 0.5f * 9.81f * t * t, 0.11f);
    EXPECT_NEAR(body->Velocity().y, 5 - 9.81f * t, 1e-3f);
    // A quarter turn about y brings the plank's length from x onto z, and its box with it.
    EXPECT_NEAR(Distance(o->GetTransform().Forward(), {1, 0, 0}), 0.0f, 1e-3f);
    const Bounds b = o->GetComponent<Collider>()->WorldBounds();
    EXPECT_NEAR(b.Extents().x, 0.1f, 1e-3f);
    EXPECT_NEAR(b.Extents().z, 1.0f, 1e-3f);

    body->SetIsKinematic(true);
    rt.Step(10);
    EXPECT_EQ(o->GetTransform().Position(), p);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float linear;  // velocity after one step for a force of 4 on a 2 kg body
    float angular; // angular velocity after one step for a torque of 0.1 on its sphere (inertia 0.2)
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByModeMassAndInertia) {
    const ForceCase& tc = GetParam();
    Runtime rt;
    GameObject* o = MakeBody("Ball", Kind::Sphere, {}, {1, 1, 1}, false, "Untagged");
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(2);
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    EXPECT_NEAR(body->InertiaTensor().y, 0.4f * 2 * 0.25f, 1e-6f);
    body->AddForce({4, 0, 0}, tc.mode);
    body->AddTorque({0, 0.1f, 0}, tc.mode);
    rt.Frame(kStep);
    EXPECT_NEAR(body->Velocity().x, tc.linear, 1e-5f);
    EXPECT_NEAR(body->AngularVelocity().y, tc.angular, 1e-5f);
    rt.Frame(kStep); // a force lasts one step
    EXPECT_NEAR(body->Velocity().x, tc.linear, 1e-5f);

    body->SetIsKinematic(true);
    body->AddForce({4, 0, 0}, tc.mode);
    body->SetIsKinematic(false);
    rt.Frame(kStep);
    EXPECT_NEAR(body->Velocity().x, tc.linear, 1e-5f) << "forces on a kinematic body are ignored";
}

INSTANTIATE_TEST_SUITE_P(Physics, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 4.0f / 2 * kStep, 0.1f / 0.2f * kStep},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 4 * kStep, 0.1f * kStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2, 0.5f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 4, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, BrokenPosesTouchNothingAndRaysFromThemHitNothing) {
    Runtime rt;
    const float nan = std::nanf("");
    std::vector<Recorder*> logs;
    for (int i = 0; i < 12; ++i) { // enough entries that a sort upset by NaN would misbehave
        GameObject* o = MakeBody("Crowd", Kind::Box, {i % 3 == 0 ? nan : 0.1f * i, 0, 0}, {1, 1, 1}, i % 2 == 0, "Untagged");
        logs.push_back(o->AddComponent<Recorder>());
    }
    rt.Frame(kStep);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(logs[i]->others.empty(), i % 3 == 0) << i;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({nan, 0, -5}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {nan, 0, 1}, hit));
}

// ---- switched-off colliders and callbacks that change the world ----------------------------

enum class SwitchOff { DisableCollider, DeactivateObject, DeactivateParent, DestroyObject };

std::string SwitchOffName(const ::testing::TestParamInfo<SwitchOff>& info) {
    static const char* const names[] = {"DisableCollider", "DeactivateObject", "DeactivateParent", "DestroyObject"};
    return names[static_cast<int>(info.param)];
}

class SwitchedOff : public ::testing::TestWithParam<SwitchOff> {};

TEST_P(SwitchedOff, NeitherHitNorTriggerAndReenteringFiresAgain) {
    Runtime rt;
    GameObject* holder = GameObject::Create("Holder");
    GameObject* coin = MakeBody("Coin", Kind::Box, {0, 0, 0}, {1, 1, 1}, true, "Untagged", &holder->GetTransform());
    coin->SetLayer(4);
    auto* coinLog = coin->AddComponent<Recorder>();
    GameObject* player = MakeBody("Player", Kind::Sphere, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, "Player");
    player->GetTransform().SetPosition({0, -0.2f, 0});
    auto* playerLog = player->AddComponent<Recorder>();
    Weak<Recorder> coinWeak(coinLog);
    rt.Frame(kStep);
    ASSERT_EQ(coinLog->others.size(), 1u);

    auto set = [&](bool on) {
        switch (GetParam()) {
        case SwitchOff::DisableCollider: coin->GetComponent<Collider>()->SetEnabled(on); break;
        case SwitchOff::DeactivateObject: coin->SetActive(on); break;
        case SwitchOff::DeactivateParent: holder->SetActive(on); break;
        case SwitchOff::DestroyObject:
            if (!on) GameObject::Destroy(coin);
            break;
        }
    };
    set(false);
    rt.Step(5);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::LayerBit(4), false, hit));
    EXPECT_EQ(playerLog->others.size(), 1u);
    if (GetParam() == SwitchOff::DestroyObject) {
        EXPECT_TRUE(coinWeak.Gone());
        return;
    }
    EXPECT_EQ(coinLog->others.size(), 1u);
    set(true);
    rt.Frame(kStep);
    EXPECT_EQ(coinLog->others.size(), 2u);
    EXPECT_EQ(playerLog->others.size(), 2u);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::LayerBit(4), false, hit));
    EXPECT_EQ(hit.collider, coin->GetComponent<Collider>());

    // Off and on again between two steps (a pooled platform returned and spawned in one frame).
    set(false);
    set(true);
    rt.Frame(kStep);
    EXPECT_EQ(coinLog->others.size(), 3u);
    EXPECT_EQ(playerLog->others.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchedOff,
                         ::testing::Values(SwitchOff::DisableCollider, SwitchOff::DeactivateObject,
                                           SwitchOff::DeactivateParent, SwitchOff::DestroyObject),
                         SwitchOffName);

enum class Act { DestroyBoth, DeactivateOther, DisableOwnCollider, LoadSceneNow };

std::string ActName(const ::testing::TestParamInfo<Act>& info) {
    static const char* const names[] = {"DestroyBoth", "DeactivateOther", "DisableOwnCollider", "LoadSceneNow"};
    return names[static_cast<int>(info.param)];
}

class ChangeDuringCallback : public ::testing::TestWithParam<Act> {};

// Whichever side hears of the contact first changes the world; the other side is then called only
// if its object and both colliders are still there. Run under AddressSanitizer.
TEST_P(ChangeDuringCallback, IsSafeAndLaterCallsSeeTheChange) {
    Runtime rt;
    rt.RegisterScene("Empty", [](Scene&) {});
    GameObject* a = MakeBody("A", Kind::Box, {0, 0, 0}, {1, 1, 1}, true, "Untagged");
    GameObject* b = MakeBody("B", Kind::Sphere, {0.2f, 0, 0}, {1, 1, 1}, false, "Player");
    int calls = 0;
    bool acted = false;
    Weak<GameObject> weakA(a);
    Weak<GameObject> weakB(b);
    for (GameObject* o : {a, b}) {
        auto* first = o->AddComponent<Recorder>();
        o->AddComponent<Recorder>(); // a second listener on the same object
        first->onEnter = [&, o](Collider& other) {
            ++calls;
            if (acted) return;
            acted = true;
            switch (GetParam()) {
            case Act::DestroyBoth:
                GameObject::Destroy(o);
                GameObject::Destroy(&other.GetGameObject());
                break;
            case Act::DeactivateOther: other.GetGameObject().SetActive(false); break;
            case Act::DisableOwnCollider: o->GetComponent<Collider>()->SetEnabled(false); break;
            case Act::LoadSceneNow: Runtime::Current().LoadSceneNow("Empty"); break;
            }
        };
    }
    rt.Frame(kStep);
    rt.Frame(kStep);
    // A deferred destroy leaves both objects in place until the frame ends: both sides hear.
    EXPECT_EQ(calls, GetParam() == Act::DestroyBoth ? 2 : 1);
    if (GetParam() == Act::DestroyBoth || GetParam() == Act::LoadSceneNow) {
        EXPECT_TRUE(weakA.Gone());
        EXPECT_TRUE(weakB.Gone());
        EXPECT_EQ(Physics::ColliderCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, ChangeDuringCallback,
                         ::testing::Values(Act::DestroyBoth, Act::DeactivateOther, Act::DisableOwnCollider,
                                           Act::LoadSceneNow),
                         ActName);

} // namespace
} // namespace Pellix::Engine

TEST(PhysicsPoseSnapshot, AnswersForThePosesItTookAndEndsWithAnyRegistration) {
    using namespace Pellix::Engine;
    Runtime rt;
    auto* floor = GameObject::Create("floor");
    floor->AddComponent<BoxCollider>(Vec3{0, -0.5f, 0}, Vec3{10, 1, 10});
    RaycastHit hit;
    {
        const Physics::PoseSnapshot still;
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::AllLayers, true, hit));
        EXPECT_NEAR(hit.distance, 5, 1e-4);
        floor->GetTransform().SetPosition({0, 2, 0}); // not seen while the snapshot lives
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::AllLayers, true, hit));
        EXPECT_NEAR(hit.distance, 5, 1e-4);
        GameObject::Create("wall")->AddComponent<BoxCollider>(Vec3{0, 0, 0}, Vec3{1, 1, 1}); // a new collider ends it
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::AllLayers, true, hit));
        EXPECT_NEAR(hit.distance, 3, 1e-4) << "live poses again";
    }
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::AllLayers, true, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-4);
}
