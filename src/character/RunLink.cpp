#include "character/RunLink.h"

namespace Pellix::CharacterSystem {

namespace {

// Answers "nothing" until the run controller's link is wired in.
class NoRunLink final : public IRunLink {
public:
    Platforms::Platform* FirstPlatform() const override { return nullptr; }
    Platforms::Platform* SelectedPlatform() const override { return nullptr; }
    float MoveOffset() const override { return 0; }
    float DestroyOffset() const override { return -4; }
    float Speed() const override { return 0; }
    Character* GetCharacter() const override { return nullptr; }
    void SetDeathType(Game::DeathType) override {}
    void RemoveAction() override {}
    void AddCoins(int) override {}
    void AddGems(int) override {}
};

IRunLink* installed = nullptr;

} // namespace

IRunLink& DefaultRunLink();

IRunLink& RunLink::Current() {
    if (installed) return *installed;
    return DefaultRunLink();
}

void RunLink::Set(IRunLink* link) { installed = link; }

// Replaced by the run controller's link (GameRunLink.cpp) once it exists.
IRunLink& DefaultRunLink() {
    static NoRunLink none;
    return none;
}

} // namespace Pellix::CharacterSystem
