/*
 * Runs the frame loop and controls when components start, update and die. Components enter the
 * update list through Register and leave it through Unregister, which only blanks their slot so
 * that loops in progress keep their indices. Destroy requests and scene loads asked for during a
 * frame are queued and carried out near its end, after the late updates and posted work.
 * Destruction goes through Retire for each component, and only then is the memory released.
 */
#include "platform/core/Runtime.h"

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Pellix::Engine {
namespace {
Runtime* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;
} // namespace

Runtime::Runtime() {
    if (g_current) throw std::logic_error("only one Runtime may exist at a time");
    g_current = this;
    Time::Reset();
    Input::Reset();
    RoutineScheduler::Instance().StopAll();
    MainThread::Clear();
    components_.reserve(256);
    pendingStart_.reserve(64);
    destroyQueue_.reserve(64);
    destroying_.reserve(64);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    active_ = std::make_unique<Scene>("Untitled");
}

Runtime::~Runtime() {
    // The scenes go while g_current is still set, so OnDestroy code can reach Runtime::Current().
    // The StopAll and Clear that follow drop routines and work which that code left behind.
    active_.reset();
    persistent_.reset();
    RoutineScheduler::Instance().StopAll();
    MainThread::Clear();
    Time::Reset();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine Runtime exists");
    return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

void Runtime::Register(Component* c) {
    c->runtimeIndex_ = components_.size();
    components_.push_back(c);
    ++liveCount_;
    // A component that is enabled again has already started, so it is not queued for a second
    // Start.
    if (!c->started_) pendingStart_.push_back(c);
}

void Runtime::Unregister(Component* c) {
    // After an earlier Unregister the index is SIZE_MAX and fails this test, so liveCount_ is not
    // lowered twice.
    if (c->runtimeIndex_ < components_.size() && components_[c->runtimeIndex_] == c) {
        components_[c->runtimeIndex_] = nullptr;
        componentsDirty_ = true;
        --liveCount_;
    }
    c->runtimeIndex_ = SIZE_MAX;
    // Blanked rather than erased, since Frame may be walking this list by index.
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
}

void Runtime::CompactComponents() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    // Closes the gaps without changing the update order: A, null, B becomes A, B, and B's index
    // goes from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        Component* c = components_[r];
        if (!c) continue;
        c->runtimeIndex_ = w;
        components_[w++] = c;
    }
    components_.resize(w);
}

void Runtime::Frame(float hostSeconds) {
    // The destructor clears the flag even when a component throws out of the frame.
    struct InFrame {
        InFrame() { inFrame_ = true; }
        ~InFrame() { inFrame_ = false; }
    } inFrame;
    Time::Advance(hostSeconds);
    Input::BeginFrame();
    RoutineScheduler& routines = RoutineScheduler::Instance();

    physicsAccumulator_ += Time::DeltaTime();
    int steps = 0;
    // Frames of 1/60 s add about 0.0167, so from zero the first runs no step and the second, at
    // about 0.0333, runs one and carries 0.0133 on.
    while (physicsAccumulator_ >= Time::FixedDeltaTime() && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= Time::FixedDeltaTime();
        // Components added during the pass lie beyond this count and are left for a later one.
        // Indexing, not iterators, because adding may reallocate the list.
        const size_t fixedCount = components_.size();
        for (size_t i = 0; i < fixedCount; ++i) {
            Component* c = components_[i];
            if (c && c->started_) c->FixedUpdate();
        }
        Physics::Simulate(Time::FixedDeltaTime());
        ++steps;
    }
    // At the limit the remaining time is dropped, so a slow frame does not pile up work for the
    // next. A frame of 1/3 s at normal time scale runs 8 steps (0.16 s) and forgets the other 0.17
    // s or so.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    // Start of everything enabled since the last frame, then Update.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c && c->live_ && !c->started_) {
            // Set before the call, so a component that disables and enables itself inside Start is
            // not queued again.
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_) c->Update();
    }
    routines.ResumeRoutinePhase();
    const size_t lateCount = components_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = components_[i];
        if (c && c->started_) c->LateUpdate();
    }
    routines.ResumeEndOfFramePhase();
    MainThread::Drain();
    ProcessDestroyQueue();
    if (!pendingLoad_.empty()) {
        std::string name;
        // Emptied before loading, so a LoadScene call made by the scene's builder or an
        // OnSceneLoaded handler stays pending until the end of the next frame.
        name.swap(pendingLoad_);
        PerformLoad(name);
    }
    if (pendingAsync_) {
        // A request made during a frame counts 1 at that frame's end and 2 at the next, when it
        // loads. The operation is moved out first so that a new request made while loading is
        // kept.
        if (++pendingAsync_->framesWaited_ >= 2) {
            std::shared_ptr<SceneLoad> op = std::move(pendingAsync_);
            pendingAsync_.reset();
            PerformLoad(op->name_);
            op->done_ = true;
        }
    }
    CompactComponents();
}

void Runtime::Step(int frames, float hostSeconds) {
    for (int i = 0; i < frames; ++i) Frame(hostSeconds);
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Runtime::LoadScene(const std::string& name) {
    if (!IsSceneRegistered(name)) throw std::invalid_argument("[SceneManager] Scene '" + name + "' is not registered");
    // Only the name is kept, so the last request in a frame wins.
    pendingLoad_ = name;
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(const std::string& name) {
    if (!IsSceneRegistered(name)) throw std::invalid_argument("[SceneManager] Scene '" + name + "' is not registered");
    auto op = std::make_shared<SceneLoad>();
    op->name_ = name;
    pendingAsync_ = op;
    return op;
}

void Runtime::LoadSceneNow(const std::string& name) {
    if (!IsSceneRegistered(name)) throw std::invalid_argument("[SceneManager] Scene '" + name + "' is not registered");
    PerformLoad(name);
}

void Runtime::PerformLoad(const std::string& name) {
    active_.reset(); // destroys every object of the old scene, stopping their routines
    // Empties the queue before the new scene exists. Entries for objects that went with the old
    // scene have dead tokens and are skipped.
    ProcessDestroyQueue();
    active_ = std::make_unique<Scene>(name);
    auto it = builders_.find(name);
    // The new scene is already active here, so builder code that asks for ActiveScene gets it. An
    // empty builder leaves a scene without objects.
    if (it != builders_.end() && it->second) it->second(*active_);
    Log::Info("SceneManager", "Loaded scene " + name);
    OnSceneLoaded.Invoke(*active_);
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->GetTransform().Parent()) {
        Log::Warning("SceneManager", "DontDestroyOnLoad only works for root objects: " + object->Name());
        return;
    }
    Scene& from = object->OwnerScene();
    if (&from == persistent_.get()) return;
    // Move the object and its whole subtree.
    std::vector<GameObject*> subtree{object};
    // The list grows while it is walked, which reaches every level of descendants, parents before
    // their children.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* c : subtree[i]->GetTransform().Children()) subtree.push_back(&c->GetGameObject());
    }
    for (GameObject* o : subtree) persistent_->Adopt(from.Take(o));
}

// The token is stored beside the raw pointer because the object may be deleted before its turn;
// the token then tells so without touching the pointer.
void Runtime::QueueDestroy(Object* object) { destroyQueue_.push_back({object->Token(), object}); }

void Runtime::ProcessDestroyQueue() {
    // OnDestroy may destroy more: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Swapping lets OnDestroy code add to destroyQueue_ while this batch is being walked.
        destroying_.swap(destroyQueue_);
        for (const Doomed& d : destroying_) {
            if (!d.token->alive) continue; // went earlier, with its parent
            if (auto* go = dynamic_cast<GameObject*>(d.object)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(d.object)) {
                DestroyComponentNow(c);
            }
        }
        destroying_.clear();
    }
}

// Unregisters and stops routines before OnDisable, then stops them again for any that OnDisable
// started. OnDestroy runs only if the component was awoken. The token is cleared last, so weak
// references still resolve inside both callbacks.
void Runtime::Retire(Component* c) {
    if (c->live_) {
        c->live_ = false;
        Unregister(c);
        RoutineScheduler::Instance().StopAllOf(c);
        c->OnDisable();
    }
    RoutineScheduler::Instance().StopAllOf(c);
    if (c->awoken_) c->OnDestroy();
    RoutineScheduler::Instance().StopAllOf(c); // OnDestroy must not leave routines behind
    c->MarkGone();
}

void Runtime::DestroyComponentNow(Component* c) {
    if (!c->Alive()) return;
    Retire(c);
    auto& list = c->gameObject_->components_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) {
            // Moved out before the erase, so the component's destructor runs once the list is
            // consistent again.
            std::unique_ptr<Component> owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void Runtime::DestroyNow(GameObject* object) {
    if (!object || !object->Alive()) return;
    object->destroyPending_ = true;
    Transform& t = object->GetTransform();
    while (!t.children_.empty()) DestroyNow(&t.children_.back()->GetGameObject());
    // Components are retired before any is freed, so an OnDestroy can still reach its siblings.
    // The size is read again each turn to include ones added meanwhile.
    for (size_t i = 0; i < object->components_.size(); ++i) Retire(object->components_[i].get());
    // Children made by OnDestroy go too.
    while (!t.children_.empty()) DestroyNow(&t.children_.back()->GetGameObject());
    object->MarkGone();
    if (t.parent_) {
        // The child loops above end only because each destroyed child detaches itself from its
        // parent here.
        t.parent_->DetachChild(&t);
        t.parent_ = nullptr;
    }
    // Ownership leaves the scene first; the object is freed when this pointer goes out of scope.
    std::unique_ptr<GameObject> owned = object->scene_->Take(object);
}

} // namespace Pellix::Engine
