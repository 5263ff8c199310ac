// Recording the player's endless runs and watching a kept one again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "run/RunControllerLink.h"
#include "store/RunRecording.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::Game {
class InputControl;
}

namespace Pellix::Scenes {

// On the game scene of an endless run: at each fresh run reseeds the random source with a seed
// of its own and records what the player does, frame by frame, into the store's pending
// recording (the highscore transaction keeps it when the score is a best). A run whose frames
// were not all of the recording's step (a host stepping by uneven frame times) is not kept.
class RunRecorder final : public Engine::Component {
public:
    // From the scene builder, before the first frame: the first run starts in the controller's
    // Start, whichever component starts first.
    void SetRunController(Game::GameHandler* handler);

protected:
    void Start() override;
    void Update() override;

private:
    void Bind(Game::GameHandler& handler);
    void Fresh(Game::GameHandler& handler);
    void Add(Store::RunRecording::Event event);

    Game::RunControllerLink link;
    std::optional<Store::RunRecording> recording;
    uint64_t firstFrame = 0;
    bool usable = false;
    uint64_t runSeed = 0;      // the seed of the run the tear-downs belong to
    int teardowns = 0;
    uint64_t lastTeardown = 0; // the seed the last tear-down took
    uint64_t teardownFrame = 0;
    Engine::Connection fresh, teardown, ended, resurrect, stack, action, pause;
};

// What the last replay of the session came to (for --stats and tests).
struct ReplayResult {
    bool finished = false;
    bool matches = false;
    int score = 0;
    int recorded = 0;
    static ReplayResult& Last();
    void AddTo(nlohmann::ordered_json& stats) const;
};

// On the game scene of a replay (the store's Replay): starts the run as the recording did, gives
// it the recorded inputs at their frames and, when the run is over, says whether it reached the
// recorded score, then returns to the menu. Nothing is settled: no coins, records or analytics.
// A tap on the screen runs the replay four times as fast; another, at its pace again. Escape (a
// phone's back) goes back to the menu; the replay takes no pause of its own.
class RunReplayer final : public Engine::Component {
public:
    static constexpr int FAST = 4;
    // From the scene builder, before the first frame (see RunRecorder).
    void SetRunController(Game::GameHandler* handler);
    void SetRecording(Store::RunRecording value) { recording = std::move(value); }
    void SetMessage(Engine::UI::Text* text) { message = text; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind(Game::GameHandler& handler);
    void Fresh();
    void Perform(const Store::RunRecording::Event& event);
    void Feed(Game::InputControl& input);
    void Finish();
    uint64_t Frame() const;
    Engine::Routine WayIn(Engine::Weak<Game::GameHandler> handler);

    Game::RunControllerLink link;
    Store::RunRecording recording;
    Engine::UI::Text* message = nullptr;
    size_t next = 0;
    bool started = false;
    bool restartAsked = false;
    bool over = false;
    bool done = false;
    bool leaving = false;
    double doneAt = 0;
    uint64_t firstFrame = 0;
    int teardowns = 0;
    Engine::Connection fresh, teardown;
};

} // namespace Pellix::Scenes
