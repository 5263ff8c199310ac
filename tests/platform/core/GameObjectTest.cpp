/*
 * Tests how objects and components live through frames: lifecycle callbacks, activation,
 * parenting, destruction, scene loads and fixed steps. Make creates an object in the active scene
 * and Step runs frames, one by default. A Probe writes each callback into a journal, and the tests
 * compare that journal before and after a step. Several checks pin down what happens at once and
 * what waits for the end of the frame.
 */
#include "EngineFixture.h"

#include "platform/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

using namespace Pellix::Engine;

namespace {

// Records every lifecycle call into a shared journal.
// The journal is shared so that it outlives the components, which report until the runtime goes.
struct Probe : Component {
    // Inside the initialisers, the argument of each move is the parameter, not the member of the
    // same name. The tag is put before each entry, so probes sharing a journal can be told apart.
    explicit Probe(std::shared_ptr<std::vector<std::string>> journal, std::string tag = "") : journal(std::move(journal)), tag(std::move(tag)) {}
    std::shared_ptr<std::vector<std::string>> journal;
    std::string tag;
    int updates = 0;
    void Log(const char* what) { journal->push_back(tag + what); }
    void Awake() override { Log("awake"); }
    void OnEnable() override { Log("enable"); }
    void Start() override { Log("start"); }
    void Update() override {
        ++updates;
        // Logs the first update alone, which keeps journals short however many frames run; the
        // counter still sees each one.
        if (updates == 1) Log("update");
    }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(EngineTest, LifecycleRunsAwakeEnableStartUpdateInOrder) {
    auto jp = std::make_shared<Journal>();
    Journal& j = *jp;
    auto* go = Make("a");
    go->AddComponent<Probe>(jp);
    // Awake and OnEnable run inside AddComponent on an active object, while Start and Update wait
    // for the frame.
    EXPECT_EQ(j, (Journal{"awake", "enable"}));
    Step();
    EXPECT_EQ(j, (Journal{"awake", "enable", "start", "update"}));
}

TEST_F(EngineTest, InactiveParentHidesChildrenAndDeliversEnableDisable) {
    auto jp = std::make_shared<Journal>();
    Journal& j = *jp;
    auto* parent = Make("parent");
    auto* child = Make("child", &parent->GetTransform());
    auto* probe = child->AddComponent<Probe>(jp);
    Step();
    j.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    // The child receives the disable even though its own active flag did not change.
    EXPECT_EQ(j, (Journal{"disable"}));
    const int updates = probe->updates;
    Step(3);
    EXPECT_EQ(probe->updates, updates) << "a hidden child must not update";

    child->SetActive(false); // no change in hierarchy: nothing delivered
    // The child's own flag is off by now, so showing the parent still leaves it hidden. The enable
    // arrives once both flags are on.
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"disable"}));
    child->SetActive(true);
    EXPECT_EQ(j, (Journal{"disable", "enable"}));
}

TEST_F(EngineTest, AwakeWaitsForFirstActivation) {
    auto jp = std::make_shared<Journal>();
    Journal& j = *jp;
    auto* go = Make("a");
    // Must come before AddComponent, which would otherwise wake the probe at once.
    go->SetActive(false);
    go->AddComponent<Probe>(jp);
    EXPECT_TRUE(j.empty());
    go->SetActive(true);
    EXPECT_EQ(j, (Journal{"awake", "enable"}));
}

TEST_F(EngineTest, DisabledComponentSkipsUpdateButObjectStaysActive) {
    auto jp = std::make_shared<Journal>();
    Journal& j = *jp;
    auto* go = Make("a");
    auto* probe = go->AddComponent<Probe>(jp);
    probe->SetEnabled(false);
    Step(2);
    EXPECT_EQ(probe->updates, 0);
    // No "start" either: the component was disabled before its first frame, and two frames did not
    // start it.
    EXPECT_EQ(j, (Journal{"awake", "enable", "disable"}));
}

TEST_F(EngineTest, ReparentingKeepsWorldPoseOrLocalValues) {
    auto* a = Make("a");
    a->GetTransform().SetPosition({10, 0, 0});
    a->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    auto* b = Make("b");
    b->GetTransform().SetPosition({10, 0, 5});

    b->GetTransform().SetParent(&a->GetTransform(), true);
    const Vec3 world = b->GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    // Local +z of the parent is world +x after a 90 degree yaw: the child at world z+5 sits at local x-5.
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, -5, 1e-4);

    auto* c = Make("c");
    c->GetTransform().SetLocalPosition({0, 0, 1});
    // False keeps the local values, so the object moves in the world: the parent sits at x = 10
    // and its local +z points along world +x, which gives 11.
    c->GetTransform().SetParent(&a->GetTransform(), false);
    EXPECT_NEAR(c->GetTransform().Position().x, 11, 1e-4) << "local (0,0,1) under a yawed parent";
    EXPECT_NEAR(a->GetTransform().InverseTransformPoint(c->GetTransform().Position()).z, 1, 1e-4);

    // c is already a child of a, so this would close a loop in the hierarchy.
    EXPECT_THROW(a->GetTransform().SetParent(&c->GetTransform()), std::logic_error);
}

TEST_F(EngineTest, DestroyIsDeferredAndWeakReferencesReportGone) {
    auto jp = std::make_shared<Journal>();
    Journal& j = *jp;
    auto* parent = Make("parent");
    auto* child = Make("child", &parent->GetTransform());
    // The probe sits on the child, so its entries show that destroying the parent takes the
    // children along.
    Probe* probe = child->AddComponent<Probe>(jp, "c.");
    Weak<GameObject> weakParent(parent);
    Weak<GameObject> weakChild(child);
    Weak<Probe> weakProbe(probe);
    Step();
    j.clear();

    GameObject::Destroy(parent);
    GameObject::Destroy(parent); // twice is harmless
    EXPECT_TRUE(weakChild) << "still there until the end of the frame";
    EXPECT_TRUE(j.empty());
    Step();
    EXPECT_FALSE(weakParent);
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakProbe);
    // One entry of each kind, although Destroy was called twice.
    EXPECT_EQ(j, (Journal{"c.disable", "c.destroy"}));
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 0u);
}

TEST_F(EngineTest, DestroyingOneComponentKeepsTheObject) {
    auto jp = std::make_shared<Journal>();
    auto* go = Make("a");
    auto* probe = go->AddComponent<Probe>(jp);
    Weak<Probe> weak(probe);
    // Given a component instead of an object, Destroy removes just that component, and it too is
    // deferred to the frame.
    GameObject::Destroy(probe);
    Step();
    EXPECT_FALSE(weak);
    EXPECT_TRUE(go->Components().empty());
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 1u);
    EXPECT_EQ(jp->back(), "destroy");
}

TEST_F(EngineTest, SceneLoadDestroysObjectsButKeepsThePersistentRoot) {
    auto jp = std::make_shared<Journal>();
    Journal& j = *jp;
    int built = 0;
    // The builder runs on each load of this scene, and the counter shows when and how often.
    rt.RegisterScene("Menu", [&](Scene& s) {
        ++built;
        s.CreateObject("MenuRoot");
    });
    auto* keep = Make("Main");
    keep->AddComponent<Probe>(jp, "keep.");
    // Moves the object to the persistent scene, which is why it is looked up there after the load.
    rt.DontDestroyOnLoad(keep);
    auto* gone = Make("Level");
    gone->AddComponent<Probe>(jp, "gone.");
    Weak<GameObject> weakGone(gone);

    SceneManager::LoadScene("Menu");
    EXPECT_EQ(built, 0) << "a load happens at the end of the frame";
    Step();
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(weakGone);
    EXPECT_NE(rt.ActiveScene().Find("MenuRoot"), nullptr);
    EXPECT_EQ(rt.PersistentScene().Find("Main"), keep);
    // Counts entries instead of comparing the whole journal, which also holds both probes' earlier
    // callbacks.
    EXPECT_EQ(std::count(j.begin(), j.end(), "gone.destroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "keep.destroy"), 0);

    auto op = SceneManager::LoadSceneAsync("Menu");
    EXPECT_FALSE(op->IsDone());
    // Three frames are enough for the asynchronous load. Loading the scene that is already active
    // builds it again, so the counter reaches 2.
    Step(3);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(built, 2);
    // An unknown name is refused by the call itself, not at the end of the frame.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::invalid_argument);
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto jp = std::make_shared<Journal>();
    Journal& j = *jp;
    struct Spawner : Component {
        std::shared_ptr<Journal> j;
        explicit Spawner(std::shared_ptr<Journal> journal) : j(std::move(journal)) {}
        bool done = false;
        void Update() override {
            // Without this guard each frame would add another probe.
            if (done) return;
            done = true;
            // Adds to the very object being updated, so its component list grows during the
            // update. The probe wakes at once, but its Start and first Update belong to the next
            // frame.
            GetGameObject().AddComponent<Probe>(j, "new.");
        }
    };
    Make("a")->AddComponent<Spawner>(jp);
    Step();
    EXPECT_EQ(j, (Journal{"new.awake", "new.enable"}));
    Step();
    EXPECT_EQ(j, (Journal{"new.awake", "new.enable", "new.start", "new.update"}));
}

TEST_F(EngineTest, FindWalksPathsOfNames) {
    auto* game = Make("Game");
    auto* ui = Make("UI", &game->GetTransform());
    auto* button = Make("PauseButton", &ui->GetTransform());
    EXPECT_EQ(rt.ActiveScene().Find("Game/UI/PauseButton"), button);
    EXPECT_EQ(rt.ActiveScene().Find("Game/UI/Missing"), nullptr);
    // A scene path begins with the name of a root object; a transform's path begins with one of
    // its children, so "Game" is left out.
    EXPECT_EQ(game->GetTransform().Find("UI/PauseButton"), &button->GetTransform());
}

TEST_F(EngineTest, FixedUpdateFollowsGameTimeInFixedSteps) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = Make("f")->AddComponent<Fixed>();
    Step(); // Start comes before the first fixed step that counts
    f->steps = 0;
    Step(60); // one second: fifty steps of 0.02 s
    // One step of slack, as 60 frames need not end exactly on a multiple of 0.02 s.
    EXPECT_NEAR(f->steps, 50, 1);
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_NEAR(f->steps, 50, 1) << "no fixed steps while paused";
    Time::SetTimeScale(0.5f);
    Step(60);
    // At half speed, 60 frames are half a second of game time, so 25 steps join the earlier 50.
    EXPECT_NEAR(f->steps, 75, 1);
}
