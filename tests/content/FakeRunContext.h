/*
 * Stands in for the run so tests can set what the content asks about and inspect what it reports.
 * Queries answer from public fields, while commands only record their call and carry out no game
 * effect. Calls whose order matters also leave a word in one shared journal, so a test can compare
 * the whole sequence.
 */
#pragma once

#include "content/RunContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A run seen from the content, specials and action button: counters, queue, mode and runes as
// plain fields; installed for the life of the object.
class FakeRunContext final : public Pellix::Game::IRunContext {
public:
    FakeRunContext() { Pellix::Game::RunContext::Set(this); }
    // Clears the global pointer whichever context is installed, so only one of these should live
    // at a time.
    ~FakeRunContext() override { Pellix::Game::RunContext::Set(nullptr); }

    void AddCoins(int count) override { coins += count; }
    void AddGems(int count) override { gems += count; }
    bool HasLife() const override { return hasLife; }
    void ActivateBoost(Pellix::Boosts::BOOST_TYPE type) override { boosts.push_back(type); }
    void AddAction(Pellix::CharacterSystem::CharacterAction action, Pellix::Engine::GameObject* origin) override {
        // Held weakly, so a queued action does not keep its origin alive.
        actions.emplace_back(action, Pellix::Engine::Weak<Pellix::Engine::GameObject>(origin));
        journal.push_back("add");
    }
    // Takes out only the first action queued by this origin. When none matches it returns false
    // and leaves the journal unchanged.
    bool RemoveAction(const Pellix::Engine::GameObject* origin) override {
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            if (it->second.Get() == origin) {
                actions.erase(it);
                journal.push_back("remove of origin");
                return true;
            }
        }
        return false;
    }
    bool IsPlayLevel() const override { return playLevel; }
    bool HasRune(Pellix::Runes::RUNE_TYPE rune) const override { return runes.count(rune) != 0; }
    void OnFinish() override { journal.push_back("finish"); }
    void CharacterVictory() override { journal.push_back("victory"); }
    Pellix::Engine::GameObject* CharacterObject() const override { return character.Get(); }
    void PrintDangerText(std::function<void()> done) override {
        journal.push_back("danger");
        // The callback is kept, not run, so the test decides when the text has finished by calling
        // dangerDone. A second call replaces the first callback.
        dangerDone = std::move(done);
    }

    int coins = 0;
    int gems = 0;
    bool hasLife = false;
    bool playLevel = false;
    std::set<Pellix::Runes::RUNE_TYPE> runes;
    std::vector<Pellix::Boosts::BOOST_TYPE> boosts;
    std::vector<std::pair<Pellix::CharacterSystem::CharacterAction, Pellix::Engine::Weak<Pellix::Engine::GameObject>>> actions;
    // Coins, gems and boosts are not written here; they have their own fields.
    std::vector<std::string> journal;
    Pellix::Engine::Weak<Pellix::Engine::GameObject> character;
    std::function<void()> dangerDone;
};
