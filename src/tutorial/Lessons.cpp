/*
 * Turns platform spawns into one-off tutorial steps. A spawn event bound in Bind picks a lesson,
 * which is dropped if the profile already has it or the run's tutorial manager has already been
 * offered it; otherwise a handler for it goes to that manager, which runs it or queues it. The
 * profile and the manager are both reached through the live GameHandler, so without one nothing is
 * taught or stored.
 */
#include "tutorial/Lessons.h"

#include "levels/EndlessGenerator.h"
#include "levels/LevelGenerator.h"
#include "platform/core/Log.h"
#include "bridge/Platform.h"
#include "platforms/specials/BoostPlatform.h"
#include "platforms/specials/BridgePlatform.h"
#include "platforms/specials/FakePlatform.h"
#include "platforms/specials/GatePlatform.h"
#include "platforms/specials/GolemPlatform.h"
#include "platforms/specials/JumperPlatform.h"
#include "platforms/specials/SkeletonPlatform.h"
#include "platforms/specials/StonePlatform.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"
#include "tutorial/LevelTutorialManager.h"
#include "tutorial/TutorFactories.h"
#include "tutorial/TutorHandlers.h"

#include <memory>

namespace Pellix::Tutor::Lessons {

namespace {
Global::GameStore* LiveStore() {
    Game::GameHandler* handler = Game::GameHandler::Instance();
    return handler ? &handler->Store() : nullptr;
}
} // namespace

bool Given(const std::string& name) {
    const Global::GameStore* store = LiveStore();
    return !store || store->LessonGiven(name);
}

void Give(const std::string& name) {
    Global::GameStore* store = LiveStore();
    // A repeated call ends here, so the store is written and the log line printed once per lesson.
    if (!store || store->LessonGiven(name)) return;
    store->GiveLesson(name);
    Engine::Log::Info("Lessons", "taught: " + name);
}

// The platform's class is tested before its coins, so the first match wins: a gate carrying coins
// gives Attack, and Coins is left for a later plain platform.
FirstMeeting FirstMeetingOf(const Platforms::Platform& platform, bool carriesCoin) {
    using namespace Platforms;
    const Platform* p = &platform;
    if (dynamic_cast<const BridgePlatform*>(p) || dynamic_cast<const FakePlatform*>(p)) return {JUMP, "tutor_jump_hint"};
    if (dynamic_cast<const GatePlatform*>(p) || dynamic_cast<const SkeletonPlatform*>(p)) return {ATTACK, "tutor_attack_hint"};
    if (dynamic_cast<const GolemPlatform*>(p) || dynamic_cast<const StonePlatform*>(p)) return {DEFEND, "tutor_guard_hint"};
    if (dynamic_cast<const JumperPlatform*>(p)) return {DEFEND, "tutor_defend_hint"};
    if (dynamic_cast<const BoostPlatform*>(p)) return {BOOST, "tutor_boost_hint"};
    if (carriesCoin) return {COINS, "tutor_coins_hint"};
    return {};
}

void OfferFirstMeeting(Platforms::Platform& platform, bool carriesCoin) {
    const FirstMeeting meeting = FirstMeetingOf(platform, carriesCoin);
    // The empty name must be caught before Offer, which would record it like any other.
    if (meeting.lesson.empty() || Given(meeting.lesson)) return;
    Game::GameHandler* handler = Game::GameHandler::Instance();
    LevelTutorialManager* tutor = handler ? handler->Tutor() : nullptr;
    // Offer comes last because it remembers the name until the run resets. A second gate spawned
    // before Attack is marked as given passes the check above but gets false here, so no duplicate
    // step is queued.
    if (!tutor || !tutor->Offer(meeting.lesson)) return;
    Localization::LocaleString text(meeting.text);
    if (meeting.lesson == COINS || meeting.lesson == BOOST) {
        tutor->AddTutorHandler(std::make_unique<NoticeTutorHandler>(*tutor, platform, std::move(text), meeting.lesson));
    } else {
        tutor->AddTutorHandler(std::make_unique<ActionTutorialHandler>(*tutor, platform, std::move(text), meeting.lesson));
    }
}

void OfferLevelWave(Platforms::Platform& platform, int wave, bool gemsLevel) {
    // Waves count from 0, so wave 1 and later never bring the message.
    if (wave != 0 || !gemsLevel || Given(GEMS)) return;
    Game::GameHandler* handler = Game::GameHandler::Instance();
    LevelTutorialManager* tutor = handler ? handler->Tutor() : nullptr;
    if (!tutor || !tutor->Offer(GEMS)) return;
    // A message's lesson is its text's id.
    tutor->AddTutorHandler(MessageTutorialFactory(Localization::LocaleString(GEMS), "Icons/Gem").CreateTutorHandler(*tutor, platform));
}

} // namespace Pellix::Tutor::Lessons

namespace Pellix::Tutor {

void FirstMeetings::Bind(Game::EndlessGenerator* endless, Game::LevelGenerator* level) {
    if (endless) {
        endlessSpawned = endless->OnPlatformSpawned.Subscribe([](Platforms::Platform* platform, bool carriesCoin) {
            if (platform) Lessons::OfferFirstMeeting(*platform, carriesCoin);
        });
    }
    if (level) {
        // The level is captured rather than its gems flag, so the flag is read at each spawn and
        // not fixed at binding time.
        waveSpawned = level->OnWavePlatform.Subscribe([level](Platforms::Platform* platform, int wave) {
            if (platform) Lessons::OfferLevelWave(*platform, wave, level->LevelConfig.generalData.isGems);
        });
    }
}

} // namespace Pellix::Tutor
