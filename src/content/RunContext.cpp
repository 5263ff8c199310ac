#include "content/RunContext.h"

#include "platform/core/Log.h"

namespace Pellix::Game {

namespace {

// The context while there is no run: nothing is counted, queued or owned. Its first call says so
// in the log.
class NoRunContext final : public IRunContext {
public:
    void AddCoins(int) override { Report(); }
    void AddGems(int) override { Report(); }
    bool HasLife() const override { return Report(); }
    void ActivateBoost(Boosts::BOOST_TYPE) override { Report(); }
    void AddAction(CharacterSystem::CharacterAction, Engine::GameObject*) override { Report(); }
    bool RemoveAction(const Engine::GameObject*) override { return Report(); }
    bool IsPlayLevel() const override { return Report(); }
    bool HasRune(Runes::RUNE_TYPE) const override { return Report(); }
    void OnFinish() override { Report(); }
    void CharacterVictory() override { Report(); }
    Engine::GameObject* CharacterObject() const override {
        Report();
        return nullptr;
    }
    // With no interface to blink the warning, the stone comes at once.
    void PrintDangerText(std::function<void()> done) override {
        if (!done) return;
        Report();
        done();
    }

private:
    // Always false: what every question answers.
    bool Report() const {
        if (!reported) {
            reported = true;
            Engine::Log::MissingReference("RunContext", "the game scene's run controller (GameHandler): the call does nothing");
        }
        return false;
    }
    mutable bool reported = false;
};

IRunContext* installed = nullptr;
IRunContext* game = nullptr;

} // namespace

IRunContext& RunContext::Current() {
    if (installed) return *installed;
    if (game) return *game;
    static NoRunContext none;
    return none;
}

void RunContext::Set(IRunContext* context) { installed = context; }

void RunContext::SetGame(IRunContext* context) { game = context; }

} // namespace Pellix::Game
