#include "bot/AutoplayScreens.h"

#include "bot/AutoplayShop.h"

#include "app/AdManagerHost.h"
#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/host/HostInput.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"
#include "ui/run/AdWatcher.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Pellix::Scenes {

namespace {

constexpr int READ_FRAMES = 40;        // a player looks at a screen for about two thirds of a second
constexpr int LOADER_FRAMES = 180;     // and waits up to three seconds for an advert that loads
constexpr int AD_WAIT_FRAMES = 600;    // after asking for an advert, ten seconds for it to pay
constexpr float RESURRECT_CHANCE = 0.5f;
constexpr float WATCH_CHANCE = 0.4f;
constexpr float SKIP_CHANCE = 0.35f;
constexpr int LEVELS_BEFORE_MENU = 4;  // won levels in a row before a look at the menus
constexpr int ENDLESS_BEFORE_MENU = 4; // endless runs in a row before the menus (and the levels)

// Levels won since the bot last went back to the menus.
int levelsWon = 0;
int endlessRuns = 0;

const std::string UI_ROOT = "Game/UI/";

// What the bot is doing on the screen in front of it.
struct Answer {
    Engine::Weak<Engine::GameObject> screen;
    int frames = 0;      // frames the screen has been seen
    bool decided = false;
    bool watch = false;  // the screen's offer (resurrect, advert) is taken
    bool asked = false;  // the advert was asked for
    int waited = 0;      // frames since then
    uint64_t seen = 0;   // the last frame the screen was seen
};
Answer answer;

Engine::GameObject* Visible(Engine::Scene& scene, const std::string& path) {
    Engine::GameObject* object = scene.Find(UI_ROOT + path);
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

bool Interactable(Engine::Scene& scene, const std::string& path) {
    Engine::GameObject* object = Visible(scene, path);
    auto* button = object ? object->GetComponent<Engine::UI::Button>() : nullptr;
    return button && button->IsInteractable();
}

bool Press(const std::string& path) {
    std::string why;
    if (Engine::HostInput::Click(UI_ROOT + path, why)) {
        Engine::Log::Info("Autoplay", "Pressed " + path);
        return true;
    }
    Engine::Log::Warning("Autoplay", "Could not press " + path + ": " + why);
    return false;
}

// Presses a button that closes the screen: the next screen, even the same one shown again, is
// read afresh.
bool Leave(const std::string& path) {
    const bool pressed = Press(path);
    if (pressed) answer = Answer{};
    return pressed;
}

// The advert on screen, if any: closed once a player could. True while one is up.
bool AdvertShown(bool& closed) {
    closed = false;
    if (!Global::Main::Exists()) return false;
    auto* host = Global::Main::Instance().GetGameObject().GetComponent<Global::AdManagerHost>();
    Engine::AdService* service = host ? host->Service() : nullptr;
    const std::optional<Engine::AdScreenState> shown = service ? service->Showing() : std::nullopt;
    if (!shown) return false;
    const bool done = shown->kind == Engine::AdKind::Interstitial ? shown->closable : shown->rewardEarned;
    if (done && service->CloseShowing()) {
        Engine::Log::Info("Autoplay", "Closed the advert");
        closed = true;
    }
    return true;
}

// Looks at screen for a moment first; false while still reading. Another screen, or the same one
// shown again after a gap, starts afresh.
bool Read(Engine::GameObject* screen) {
    const uint64_t now = Engine::Time::FrameCount();
    if (answer.screen.Get() != screen || answer.seen + 1 < now) {
        answer = Answer{};
        answer.screen = screen;
    }
    answer.seen = now;
    return ++answer.frames >= READ_FRAMES;
}

// The random source of the call in progress.
const std::function<float()>* drawSource = nullptr;
float Draw() { return drawSource && *drawSource ? (*drawSource)() : 0.5f; }

bool AnswerResurrect(Engine::Scene& scene) {
    if (!answer.decided) {
        answer.decided = true;
        answer.watch = Interactable(scene, "ResurrectMenu/YesButton") && Draw() < RESURRECT_CHANCE;
    }
    return Leave(answer.watch ? "ResurrectMenu/YesButton" : "ResurrectMenu/NoButton");
}

// The advert offer of a screen: decided once (waiting a little for one that loads), asked for,
// then given time to pay. True while the offer keeps the bot on the screen.
bool TakingOffer(Engine::Scene& scene, const std::string& watcher, float chance, bool paid, bool& pressed) {
    pressed = false;
    const std::string button = watcher + "/AdButton";
    if (!answer.decided) {
        if (!Visible(scene, watcher)) {
            answer.decided = true;
            return false;
        }
        if (Visible(scene, watcher + "/Loader") && answer.frames < READ_FRAMES + LOADER_FRAMES) return true;
        answer.decided = true;
        answer.watch = Interactable(scene, button) && Draw() < chance;
    }
    if (!answer.watch || paid) return false;
    if (!answer.asked) {
        answer.asked = true;
        pressed = Press(button);
        return pressed;
    }
    return ++answer.waited < AD_WAIT_FRAMES;
}

bool AnswerScoreMenu(Engine::Scene& scene, bool keepToEndless) {
    Engine::GameObject* watcherObject = Visible(scene, "ScoreMenu/AdWatcher");
    const auto* watcher = watcherObject ? watcherObject->GetComponent<UI::AdWatcher>() : nullptr;
    bool pressed = false;
    if (TakingOffer(scene, "ScoreMenu/AdWatcher", WATCH_CHANCE, watcher && watcher->WasWatched(), pressed)) return pressed;
    // A few endless runs, then back to the menus for the shop and the levels not yet won.
    if (!keepToEndless && (ShopHasAffordable() || ++endlessRuns >= ENDLESS_BEFORE_MENU)) {
        endlessRuns = 0;
        return Leave("ScoreMenu/ExitButton");
    }
    return Leave("ScoreMenu/RestartButton");
}

bool AnswerLevelMenu(Engine::Scene& scene) {
    if (Interactable(scene, "ScoreLevelMenu/NextButton")) {
        // After a win a player goes on, unless the coins now buy something in the shop or a few
        // levels have passed since the menus were last seen.
        if (ShopHasAffordable() || ++levelsWon >= LEVELS_BEFORE_MENU) {
            levelsWon = 0;
            return Leave("ScoreLevelMenu/ExitButton");
        }
        return Leave("ScoreLevelMenu/NextButton");
    }
    bool pressed = false;
    // A skipped level shows Next, which the line above presses.
    if (TakingOffer(scene, "ScoreLevelMenu/SkipLevelAdWatcher", SKIP_CHANCE, false, pressed)) return pressed;
    return Leave("ScoreLevelMenu/RestartButton");
}

} // namespace

void ResetRunScreenAnswers() {
    levelsWon = 0;
    endlessRuns = 0;
}


bool AnswerRunScreens(Engine::Scene& scene) { return AnswerRunScreens(scene, [] { return Engine::Random::Value(); }); }

bool AnswerRunScreens(Engine::Scene& scene, const std::function<float()>& random) { return AnswerRunScreens(scene, random, false); }

bool AnswerRunScreens(Engine::Scene& scene, const std::function<float()>& random, bool keepToEndless) {
    drawSource = &random;
    bool closed = false;
    if (AdvertShown(closed)) return closed;
    if (Engine::GameObject* prize = Visible(scene, "PrizeWindow")) {
        return Read(prize) && Leave("PrizeWindow/OkButton");
    }
    if (Engine::GameObject* screen = Visible(scene, "ResurrectMenu")) return Read(screen) && AnswerResurrect(scene);
    if (Engine::GameObject* screen = Visible(scene, "ScoreLevelMenu")) return Read(screen) && AnswerLevelMenu(scene);
    if (Engine::GameObject* screen = Visible(scene, "ScoreMenu")) return Read(screen) && AnswerScoreMenu(scene, keepToEndless);
    return false;
}

} // namespace Pellix::Scenes
