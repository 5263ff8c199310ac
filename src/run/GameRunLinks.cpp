#include "run/GameRunLinks.h"

#include "character/Character.h"
#include "character/RunLink.h"
#include "content/BoostActivator.h"
#include "content/RunContext.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "run/PlatformSpeedManager.h"
#include "store/GameStore.h"

namespace Pellix::Game {

namespace {

// The run controller of the game scene, read at every call (it comes and goes with the scene).
class GameRunLink final : public CharacterSystem::IRunLink {
public:
    Platforms::Platform* FirstPlatform() const override {
        const Constructor* c = ConstructorOf();
        return c ? c->FirstPlatform() : nullptr;
    }
    Platforms::Platform* SelectedPlatform() const override {
        const Constructor* c = ConstructorOf();
        return c ? c->SelectedPlatform() : nullptr;
    }
    float MoveOffset() const override {
        const Constructor* c = ConstructorOf();
        return c ? c->MoveOffset() : 0.0f;
    }
    float DestroyOffset() const override {
        const Constructor* c = ConstructorOf();
        return c ? c->DestroyOffset() : NO_RUN_DESTROY_OFFSET;
    }
    float Speed() const override {
        const GameHandler* h = GameHandler::Instance();
        return h && h->PlatformSpeed() ? h->PlatformSpeed()->Speed() : 0.0f;
    }
    CharacterSystem::Character* GetCharacter() const override {
        const GameHandler* h = GameHandler::Instance();
        return h ? h->Character() : nullptr;
    }
    void SetDeathType(DeathType type) override {
        // A run that has already ended keeps the cause it ended with: after a failed stack the
        // bridge goes on carrying the character, who may still drop through a gap's fall volume.
        // The one exception is the character's own fall: falling into a gap it did not jump, the
        // gap's volume names the cause.
        GameHandler* h = GameHandler::Instance();
        if (h && (!h->GameEnd() || h->DeathType() == DeathType::Fall)) h->SetDeathType(type);
    }
    bool RemoveActionOf(const Engine::GameObject* origin) override {
        const GameHandler* h = GameHandler::Instance();
        InputControl* input = h ? h->InputController() : nullptr;
        return input && input->RemoveAction(origin);
    }
    void AddCoins(int count) override {
        const GameHandler* h = GameHandler::Instance();
        if (h && h->Coins()) h->Coins()->Add(count);
    }
    void AddGems(int count) override {
        const GameHandler* h = GameHandler::Instance();
        if (h && h->Gems()) h->Gems()->Add(count);
    }

private:
    static Constructor* ConstructorOf() {
        const GameHandler* h = GameHandler::Instance();
        return h ? h->PlatformConstructor() : nullptr;
    }
};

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
    // The run controller has the interface blink its warning, then the stone comes.
    void PrintDangerText(std::function<void()> done) override {
        if (!done) return;
        if (GameHandler* h = Handler()) {
            h->PrintDangerText(std::move(done));
            return;
        }
        done();
    }

private:
    GameHandler* Handler() const {
        GameHandler* h = GameHandler::Instance();
        if (h) {
            reported = false;
        } else if (!reported) {
            reported = true;
            Engine::Log::MissingReference("RunContext", "the game scene's run controller (GameHandler): the call does nothing");
        }
        return h;
    }
    InputControl* Input() const {
        GameHandler* h = Handler();
        return h ? h->InputController() : nullptr;
    }
    mutable bool reported = false;
};

} // namespace

void InstallGameRunLinks() {
    static GameRunLink link;
    static GameRunContext context;
    CharacterSystem::RunLink::SetGame(&link);
    RunContext::SetGame(&context);
}

} // namespace Pellix::Game
