/*
 * Gives platform content one way to reach the run: coins, gems, life, boosts, actions and the
 * finish. Callers go through RunContext::Current, which returns the context given to Set or else a
 * default that forwards to the GameHandler. The default looks the handler up on each call, so it
 * follows a controller that comes and goes. With no handler, commands do nothing and queries
 * answer false or null, except that PrintDangerText still runs its callback.
 */
#include "content/RunContext.h"

#include "character/Character.h"
#include "content/BoostActivator.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "ui/run/UIManager.h"
#include "store/GameStore.h"

namespace Pellix::Game {

namespace {

// The run controller's view; "nothing" while there is none, which it says once in the log (per
// absence: a run controller coming back re-arms the report).
class GameRunContext final : public IRunContext {
public:
    void AddCoins(int count) override {
        if (GameHandler* h = Handler(); h && h->Coins()) h->Coins()->Add(count);
    }
    void AddGems(int count) override {
        if (GameHandler* h = Handler(); h && h->Gems()) h->Gems()->Add(count);
    }
    bool HasLife() const override {
        GameHandler* h = Handler();
        return h && h->Life() && h->Life()->HasLife();
    }
    void ActivateBoost(Boosts::BOOST_TYPE type) override {
        if (GameHandler* h = Handler(); h && h->BoostActivator()) h->BoostActivator()->ActivateBoost(type);
    }
    void AddAction(CharacterSystem::CharacterAction action, Engine::GameObject* origin) override {
        if (InputControl* input = Input()) input->AddAction(action, origin);
    }
    bool RemoveAction(const Engine::GameObject* origin) override {
        InputControl* input = Input();
        return input && input->RemoveAction(origin);
    }
    bool IsPlayLevel() const override {
        GameHandler* h = Handler();
        return h && h->IsPlayLevel();
    }
    bool HasRune(Runes::RUNE_TYPE rune) const override {
        GameHandler* h = Handler();
        if (!h) return false;
        // Find gives null for a rune with no entry, which counts as not owned.
        const bool* owned = h->Store().RunRunes().Find(rune);
        return owned && *owned;
    }
    void OnFinish() override {
        if (GameHandler* h = Handler()) h->OnFinish();
    }
    void CharacterVictory() override {
        if (GameHandler* h = Handler(); h && h->Character()) h->Character()->Victory();
    }
    Engine::GameObject* CharacterObject() const override {
        GameHandler* h = Handler();
        return h && h->Character() ? &h->Character()->GetGameObject() : nullptr;
    }
    // The run interface blinks its warning, then the stone comes. A bridge with no interface
    // (bot-only scenes) places the stone at once.
    void PrintDangerText(std::function<void()> done) override {
        if (!done) return;
        GameHandler* h = Handler();
        // Both a missing handler and a missing interface lead to the direct call below, so done is
        // not lost.
        if (UIManager* ui = h ? h->ManagerUI() : nullptr) {
            ui->PrintDangerText(std::move(done));
            return;
        }
        done();
    }

private:
    GameHandler* Handler() const {
        GameHandler* h = GameHandler::Instance();
        if (h) {
            // Re-arms the report: ten calls with no controller log one line, and the next absence
            // after a controller was seen logs one more.
            reported = false;
        } else if (!reported) {
            reported = true;
            Engine::Log::MissingReference("RunContext", "the game scene's run controller (GameHandler): the call does nothing");
        }
        return h;
    }
    InputControl* Input() const {
        // Goes through Handler, so a missing controller is reported for input calls as well.
        GameHandler* h = Handler();
        return h ? h->InputController() : nullptr;
    }
    // Mutable because const queries such as HasLife also go through Handler, which updates it.
    mutable bool reported = false;
};

// Not owned: whoever calls Set must keep the context alive until it is replaced or set back to
// null, which restores the default.
IRunContext* installed = nullptr;

} // namespace

IRunContext& RunContext::Current() {
    if (installed) return *installed;
    // Created on first use and kept until the program ends, so reported is remembered from one
    // call to the next.
    static GameRunContext game;
    return game;
}

void RunContext::Set(IRunContext* context) { installed = context; }

} // namespace Pellix::Game
