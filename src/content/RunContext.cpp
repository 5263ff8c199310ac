#include "content/RunContext.h"

namespace Pellix::Game {

namespace {

// Answers "nothing" while no run is there.
class NoRunContext final : public IRunContext {
public:
    void AddCoins(int) override {}
    void AddGems(int) override {}
    bool HasLife() const override { return false; }
    void ActivateBoost(Boosts::BOOST_TYPE) override {}
    void AddAction(CharacterSystem::CharacterAction, Engine::GameObject*) override {}
    void RemoveAction() override {}
    bool IsPlayLevel() const override { return false; }
    bool HasRune(Runes::RUNE_TYPE) const override { return false; }
    void OnFinish() override {}
    void CharacterVictory() override {}
    Engine::GameObject* CharacterObject() const override { return nullptr; }
    void PrintDangerText(std::function<void()> done) override {
        if (done) done();
    }
};

IRunContext* installed = nullptr;

} // namespace

IRunContext& RunContext::Current() {
    if (installed) return *installed;
    static NoRunContext none;
    return none;
}

void RunContext::Set(IRunContext* context) { installed = context; }

} // namespace Pellix::Game
