#include "scenes/RunReplay.h"

#include "app/LocaleString.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "character/CharacterAction.h"
#include "content/RunCounters.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "store/GameStore.h"
#include "ui/run/UIManager.h"

#include <cmath>

namespace Pellix::Scenes {

using Kind = Store::RunRecording::Kind;
using Event = Store::RunRecording::Event;

namespace {
constexpr float STEP = 1.0f / Store::RunRecording::FPS;
}

void RunRecorder::Start() {
    link.Poll("RunRecorder", [this](Game::GameHandler& handler) { Bind(handler); });
}

void RunRecorder::Update() {
    if (!link.Bound()) {
        link.Poll("RunRecorder", [this](Game::GameHandler& handler) { Bind(handler); });
        return;
    }
    // A frame of another step than the recording's makes the run unrepeatable by frames.
    if (recording && Engine::Time::UnscaledDeltaTime() != STEP) usable = false;
}

void RunRecorder::Add(Event event) {
    if (!recording) return;
    event.frame = Engine::Time::FrameCount() - firstFrame;
    recording->events.push_back(event);
}

void RunRecorder::SetRunController(Game::GameHandler* handler) {
    link.Set(handler);
    if (!handler) return;
    fresh = handler->OnFreshRun.Subscribe([this, handler] { Fresh(*handler); });
    // Each tear-down reseeds the source from the run's seed: what it lays again for the next run
    // (a resurrection's or a fresh one's) comes from the recording alone.
    teardown = handler->OnTearDown.Subscribe([this] {
        if (!recording) return; // a level's or the tutorial's run draws on as it always did
        lastTeardown = Store::RunRecording::TeardownSeed(runSeed, teardowns++);
        teardownFrame = Engine::Time::FrameCount();
        Engine::Random::Seed(lastTeardown);
    });
}

void RunRecorder::Fresh(Game::GameHandler& handler) {
    Global::GameStore& store = handler.Store();
    store.PendingRecording().reset();
    recording.reset();
    if (store.IsPlayLevel() || store.TutorialLocation() || !store.PlayingLocation()) return;
    // The run's own seed, drawn from the player's source: every run of the player differs,
    // and the replay starts its run from the same one.
    const uint64_t seed = (static_cast<uint64_t>(Engine::Random::Bits()) << 32) | Engine::Random::Bits();
    Engine::Random::Seed(seed);
    Store::RunRecording r;
    r.teardown = lastTeardown;
    r.idle = Engine::Time::FrameCount() - teardownFrame;
    runSeed = seed;
    teardowns = 0;
    r.version = PELLIX_VERSION;
    r.seed = seed;
    r.physicsPhase = Engine::Runtime::Current().PhysicsPhase();
    r.location = *store.PlayingLocation();
    r.daily = store.DailyDate().value_or(0);
    r.boosts = store.RunBoosts();
    r.runes = store.RunRunes();
    r.lessons = store.RunLessons();
    r.start = Engine::Runtime::InFrame() ? (handler.RunNumber() == 0 ? Store::RunRecording::Start::Scene : Store::RunRecording::Start::Frame)
                                         : Store::RunRecording::Start::Between;
    recording = std::move(r);
    firstFrame = Engine::Time::FrameCount();
    usable = true;
}

void RunRecorder::Bind(Game::GameHandler& handler) {
    Global::GameStore& store = handler.Store();
    ended = handler.OnRunEnded.Subscribe([this, &handler, &store](Game::DeathType, bool) {
        if (!recording || !usable) {
            if (recording) Engine::Log::Info("Replay", "a run of uneven frames is not kept");
            store.PendingRecording().reset();
            return;
        }
        recording->score = handler.Score()->Score();
        store.PendingRecording() = recording;
    });
    resurrect = handler.OnResurrect.Subscribe([this] { Add({0, Kind::Resurrect, 0, 0, Engine::Runtime::InFrame()}); });
    if (Game::InputControl* input = handler.InputController()) {
        stack = input->OnStackTouch.Subscribe([this](int64_t before) { Add({0, Kind::Stack, before, 0, false}); });
        action = input->OnActionMade.Subscribe([this](CharacterSystem::CharacterAction a) {
            Add({0, Kind::Action, 0, static_cast<int>(a), Engine::Runtime::InFrame()});
        });
    }
    if (Game::UIManager* ui = handler.ManagerUI()) {
        pause = ui->OnPauseChanged.Subscribe([this](bool paused) {
            Add({0, paused ? Kind::Pause : Kind::Resume, 0, 0, Engine::Runtime::InFrame()});
        });
    }
}

ReplayResult& ReplayResult::Last() {
    static ReplayResult result;
    return result;
}

void ReplayResult::AddTo(nlohmann::ordered_json& stats) const {
    stats["replay"] = {{"finished", finished}, {"matches", matches}, {"score", score}, {"recorded", recorded}};
}

uint64_t RunReplayer::Frame() const { return Engine::Time::FrameCount() - firstFrame; }

void RunReplayer::Start() {
    ReplayResult::Last() = ReplayResult{false, false, 0, recording.score};
    link.Poll("RunReplayer", [this](Game::GameHandler& handler) { Bind(handler); });
}

void RunReplayer::OnDestroy() { Engine::Runtime::SetFramesPerShow(1); }

void RunReplayer::SetRunController(Game::GameHandler* handler) {
    link.Set(handler);
    if (!handler) return;
    fresh = handler->OnFreshRun.Subscribe([this] { Fresh(); });
    teardown = handler->OnTearDown.Subscribe([this] {
        if (started) Engine::Random::Seed(Store::RunRecording::TeardownSeed(recording.seed, teardowns++));
    });
}

void RunReplayer::Fresh() {
    // The first run of the scene, when the recording began later, is only the way in.
    if (recording.start != Store::RunRecording::Start::Scene && !started && !restartAsked) return;
    Engine::Random::Seed(recording.seed);
    Engine::Runtime::Current().SetPhysicsPhase(recording.physicsPhase);
    firstFrame = Engine::Time::FrameCount();
    started = true;
    teardowns = 0;
    next = 0;
}

void RunReplayer::Bind(Game::GameHandler& handler) {
    handler.runOver = [this] { over = true; };
    // The replay pauses where its run paused, and nowhere else.
    if (Game::UIManager* ui = handler.ManagerUI()) {
        ui->SetReplay(true);
        if (Engine::UI::Button* pause = ui->Refs().pauseButton.Get()) pause->GetGameObject().SetActive(false);
    }
    if (Game::InputControl* input = handler.InputController()) {
        input->replayFeed = [this](Game::InputControl& control) { Feed(control); };
    }
}

void RunReplayer::Feed(Game::InputControl& input) {
    if (!started) return;
    while (next < recording.events.size() && recording.events[next].kind == Kind::Stack && recording.events[next].frame <= Frame()) {
        const Event& e = recording.events[next++];
        input.TryStack(Game::InputControl::MomentOf(e.micros));
    }
}

void RunReplayer::Perform(const Event& e) {
    Game::GameHandler* handler = link.Handler();
    if (!handler) return;
    switch (e.kind) {
    case Kind::Stack: break;
    case Kind::Action:
        if (Game::InputControl* input = handler->InputController()) input->MakeAction(static_cast<CharacterSystem::CharacterAction>(e.action));
        break;
    case Kind::Resurrect:
        over = false;
        handler->RestartResurrect();
        break;
    case Kind::Pause:
        if (Game::UIManager* ui = handler->ManagerUI()) ui->OnPause();
        break;
    case Kind::Resume:
        if (Game::UIManager* ui = handler->ManagerUI()) ui->OnUnpause();
        break;
    }
}

void RunReplayer::Update() {
    if (!link.Bound()) {
        link.Poll("RunReplayer", [this](Game::GameHandler& handler) { Bind(handler); });
        return;
    }
    Game::GameHandler* handler = link.Handler();
    if (!handler) return;
    // Escape (a phone's back) leaves the replay for the menu at once, as it leaves any screen.
    if (!leaving && Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && Global::Main::Exists()) {
        leaving = true;
        done = false;
        Engine::Log::Info("Replay", "left before its end");
        Engine::Runtime::SetFramesPerShow(1);
        Global::Main::Instance().Scene().Transfer(Global::SceneName::Menu);
        return;
    }
    if (leaving) return;
    // A tap anywhere switches between the replay's pace and four times it.
    for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
        if (Engine::Input::GetTouch(i).phase != Engine::TouchPhase::Began) continue;
        Engine::Runtime::SetFramesPerShow(Engine::Runtime::FramesPerShow() > 1 ? 1 : FAST);
        break;
    }
    if (done) {
        if (Engine::Time::RealTime() - doneAt >= 3.0 && Global::Main::Exists()) {
            done = false;
            Engine::Runtime::SetFramesPerShow(1);
            Global::Main::Instance().Scene().Transfer(Global::SceneName::Menu);
        }
        return;
    }
    if (!started) {
        // The recorded run was not the scene's first: it began on a restart, in a frame or
        // between two, and so does the replay's.
        if (restartAsked) return;
        restartAsked = true;
        StartRoutine(WayIn(Engine::Weak<Game::GameHandler>(handler)));
        return;
    }
    while (next < recording.events.size() && recording.events[next].kind != Kind::Stack && recording.events[next].frame <= Frame()) {
        const Event e = recording.events[next++];
        // A resurrection handed on is one the run is given: the run is not over while it waits
        // for the frame's end.
        if (e.kind == Kind::Resurrect) over = false;
        if (e.inFrame) {
            Perform(e);
        } else {
            Engine::Weak<RunReplayer> self(this);
            Engine::MainThread::Post([self, e] {
                if (RunReplayer* r = self.Get()) r->Perform(e);
            });
        }
    }
    // Over with nothing more to give, or with inputs left that the recorded run was still
    // given (it has gone elsewhere): the replay is done. Only a resurrection is waited for.
    if (over && (next >= recording.events.size() || recording.events[next].kind != Kind::Resurrect)) Finish();
}

Engine::Routine RunReplayer::WayIn(Engine::Weak<Game::GameHandler> weak) {
    // The recorded run's way in: the run before torn down as a run's end does (in the routine
    // phase, from the tear-down's seed), the recorded frames of waiting, then the start, in a
    // frame or between two as it was given.
    co_await Engine::NextFrame{};
    Game::GameHandler* handler = weak.Get();
    if (!handler) co_return;
    Engine::Random::Seed(recording.teardown);
    handler->TearDownForRestart();
    const uint64_t from = Engine::Time::FrameCount();
    const bool between = recording.start == Store::RunRecording::Start::Between;
    // Between frames, the start comes after the last waited frame's end.
    while (Engine::Time::FrameCount() - from < recording.idle) co_await Engine::NextFrame{};
    handler = weak.Get();
    if (!handler) co_return;
    if (between) {
        Engine::MainThread::Post([weak] {
            if (Game::GameHandler* h = weak.Get()) h->RestartAfterScoreMenu();
        });
    } else {
        handler->RestartAfterScoreMenu();
    }
}

void RunReplayer::Finish() {
    Game::GameHandler* handler = link.Handler();
    ReplayResult& result = ReplayResult::Last();
    result.finished = true;
    result.score = handler ? handler->Score()->Score() : 0;
    result.matches = result.score == recording.score;
    std::string text;
    if (result.matches) {
        text = Localization::LocaleString("replay_done").Text();
        if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(result.score));
        Engine::Log::Info("Replay", "reached the recorded score " + std::to_string(result.score));
    } else {
        text = Localization::LocaleString("replay_mismatch").Text();
        Engine::Log::Warning("Replay", "reached " + std::to_string(result.score) + " of a recorded " + std::to_string(recording.score) +
                                           ": the recording no longer matches this version");
    }
    if (message) message->SetText(text);
    done = true;
    doneAt = Engine::Time::RealTime();
    Engine::Runtime::SetFramesPerShow(1);
}

} // namespace Pellix::Scenes
