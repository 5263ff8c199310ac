#include "character/RunLink.h"

#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "run/PlatformSpeedManager.h"

namespace Pellix::CharacterSystem {

namespace {

// The run controller of the game scene, read at every call (it comes and goes with the scene).
class GameRunLink final : public IRunLink {
public:
    Platforms::Platform* FirstPlatform() const override {
        const Game::Constructor* c = ConstructorOf();
        return c ? c->FirstPlatform() : nullptr;
    }
    Platforms::Platform* SelectedPlatform() const override {
        const Game::Constructor* c = ConstructorOf();
        return c ? c->SelectedPlatform() : nullptr;
    }
    float MoveOffset() const override {
        const Game::Constructor* c = ConstructorOf();
        return c ? c->MoveOffset() : 0.0f;
    }
    float DestroyOffset() const override {
        const Game::Constructor* c = ConstructorOf();
        return c ? c->DestroyOffset() : -4.0f;
    }
    float Speed() const override {
        const Game::GameHandler* h = Game::GameHandler::Instance();
        return h && h->PlatformSpeed() ? h->PlatformSpeed()->Speed() : 0.0f;
    }
    Character* GetCharacter() const override {
        const Game::GameHandler* h = Game::GameHandler::Instance();
        return h ? h->Character() : nullptr;
    }
    void SetDeathType(Game::DeathType type) override {
        // A run that has already ended keeps the cause it ended with: after a failed stack the
        // bridge goes on carrying the character, who may still drop through a gap's fall volume.
        // The one exception is the character's own fall: falling into a gap it did not jump, the
        // gap's volume names the cause.
        Game::GameHandler* h = Game::GameHandler::Instance();
        if (h && (!h->GameEnd() || h->DeathType() == Game::DeathType::Fall)) h->SetDeathType(type);
    }
    bool RemoveActionOf(const Engine::GameObject* origin) override {
        const Game::GameHandler* h = Game::GameHandler::Instance();
        Game::InputControl* input = h ? h->InputController() : nullptr;
        return input && input->RemoveAction(origin);
    }
    void AddCoins(int count) override {
        const Game::GameHandler* h = Game::GameHandler::Instance();
        if (h && h->Coins()) h->Coins()->Add(count);
    }
    void AddGems(int count) override {
        const Game::GameHandler* h = Game::GameHandler::Instance();
        if (h && h->Gems()) h->Gems()->Add(count);
    }

private:
    static Game::Constructor* ConstructorOf() {
        const Game::GameHandler* h = Game::GameHandler::Instance();
        return h ? h->PlatformConstructor() : nullptr;
    }
};

IRunLink* installed = nullptr;

} // namespace

IRunLink& DefaultRunLink();

IRunLink& RunLink::Current() {
    if (installed) return *installed;
    return DefaultRunLink();
}

void RunLink::Set(IRunLink* link) { installed = link; }

void RemoveOwnAction(const Engine::GameObject& obstacle) {
    IRunLink& link = RunLink::Current();
    for (const Engine::Transform* t = &obstacle.GetTransform(); t; t = t->Parent())
        if (link.RemoveActionOf(&t->GetGameObject())) return;
}

IRunLink& DefaultRunLink() {
    static GameRunLink game;
    return game;
}

} // namespace Pellix::CharacterSystem
