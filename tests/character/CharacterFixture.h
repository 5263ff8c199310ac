/*
 * Gives character tests a run they control by hand: a fake run link whose fields a test writes
 * directly, a bridge of real platforms and a real character made from its template. The character
 * takes its speed and platforms from the link and its sounds land in a list, so a test sets a
 * field, steps frames and checks what came of it. A test that needs ground builds the platforms
 * before the character. The link's first platform is filled in here, while the selected one is
 * left to the test.
 */
#pragma once

#include "../EngineFixture.h"

#include "character/Character.h"
#include "character/CharacterMovement.h"
#include "character/CharacterTemplates.h"
#include "character/GameSounds.h"
#include "character/RunLink.h"
#include "platform/assets/Templates.h"
#include "platform/physics/Physics.h"
#include "bridge/Platform.h"

#include <string>
#include <vector>

namespace Pellix::Tests {

// The run as the character and obstacles see it, with every call recorded.
struct FakeRunLink final : CharacterSystem::IRunLink {
    Platforms::Platform* first = nullptr;
    Platforms::Platform* selected = nullptr;
    float speed = 0;
    float moveOffset = 2;
    float destroyOffset = -4;
    CharacterSystem::Character* character = nullptr;
    // Kept in call order with repeats, so a death reported twice shows as two entries.
    std::vector<Game::DeathType> deathTypes;
    int removedActions = 0;
    int coins = 0;
    int gems = 0;

    Platforms::Platform* FirstPlatform() const override { return first; }
    Platforms::Platform* SelectedPlatform() const override { return selected; }
    float MoveOffset() const override { return moveOffset; }
    float DestroyOffset() const override { return destroyOffset; }
    float Speed() const override { return speed; }
    CharacterSystem::Character* GetCharacter() const override { return character; }
    void SetDeathType(Game::DeathType type) override { deathTypes.push_back(type); }
    // Each removal finds its entry (the first asked for: the obstacle's own object).
    bool RemoveActionOf(const Engine::GameObject*) override {
        ++removedActions;
        return true;
    }
    void AddCoins(int count) override { coins += count; }
    void AddGems(int count) override { gems += count; }
};

// A headless run scene: a straight bridge of stacked platforms through z = 0 and the character
// from its template, standing.
class CharacterTest : public EngineTest {
protected:
    CharacterTest() {
        CharacterSystem::RegisterCharacterTemplates();
        CharacterSystem::RunLink::Set(&link);
        CharacterSystem::GameSounds::SetSink([this](const std::string& name, float) { sounds.push_back(name); });
    }
    // The link and the sink both lead into this fixture, so they are cleared here, before its
    // members are destroyed; otherwise a later call would reach a dead object.
    ~CharacterTest() override {
        CharacterSystem::RunLink::Set(nullptr);
        CharacterSystem::GameSounds::SetSink({});
    }

    // A 2 x 2 platform whose top is at y = 0, centred at (x, z).
    Platforms::Platform* MakePlatform(float z, float x = 0, bool stacked = true) {
        Engine::GameObject* object = Make("Platform");
        object->GetTransform().SetPosition({x, 0, z});
        // The centre at -0.25 plus half the height of 0.5 puts the top at y = 0, the height a
        // standing character is checked against.
        object->AddComponent<Engine::BoxCollider>(Engine::Vec3{0, -0.25f, 0}, Engine::Vec3{2, 0.5f, 2});
        auto* platform = object->AddComponent<Platforms::Platform>();
        Platforms::PlatformParts parts;
        const auto marker = [&](const char* name, Engine::Vec3 at) {
            Engine::GameObject* m = Make(name, &object->GetTransform());
            m->GetTransform().SetLocalPosition(at);
            return &m->GetTransform();
        };
        parts.frontPoint = marker("Front", {0, 0, 1});
        parts.backPoint = marker("Back", {0, 0, -1});
        parts.leftPoint = marker("Left", {-1, 0, 0});
        parts.rightPoint = marker("Right", {1, 0, 0});
        platform->Configure(parts);
        if (stacked) platform->Stack(Game::STACK_STATE::IDEAL);
        // Platforms are chained in the order of the calls, whatever their positions. A test that
        // destroys a platform must clear the bridge before making another, or this writes through
        // a dead pointer.
        if (!bridge.empty()) {
            bridge.back()->SetNext(platform);
            platform->SetPrev(bridge.back());
        }
        bridge.push_back(platform);
        link.first = bridge.front();
        return platform;
    }
    void MakeBridge(int count = 6) {
        // Six platforms have their centres at z = -2, 0, 2, 4, 6 and 8; each is 2 deep, so the
        // ground runs without a gap from -3 to 9.
        for (int i = 0; i < count; ++i) MakePlatform(-2.0f + 2.0f * static_cast<float>(i));
    }
    CharacterSystem::Character* MakeCharacter() {
        Engine::GameObject* object = Engine::Templates::Instantiate("Character");
        character = object->GetComponent<CharacterSystem::Character>();
        link.character = character;
        character->InitManager();
        character->StartManager();
        return character;
    }
    CharacterSystem::CharacterMovement& Movement() { return *character->Movement(); }
    float Y() const { return character->GetTransform().Position().y; }
    int SoundCount(const std::string& name) const {
        int n = 0;
        for (const auto& s : sounds) n += s == name ? 1 : 0;
        return n;
    }
    // Steps until pred() or `limit` frames; returns the frames stepped.
    template <typename Pred>
    int StepUntil(Pred pred, int limit = 600) {
        // The condition is tested before the first step, so one that already holds returns 0. A
        // return equal to the limit can mean that it never came true.
        int frames = 0;
        while (!pred() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    FakeRunLink link;
    std::vector<std::string> sounds;
    std::vector<Platforms::Platform*> bridge;
    CharacterSystem::Character* character = nullptr;
};

} // namespace Pellix::Tests
