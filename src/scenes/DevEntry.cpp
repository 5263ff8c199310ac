/*
 * Turns the text of --play into a run chosen in the store, and gathers totals over the runs that
 * follow. ApplyPlayOption checks the text and fills the store; StartDevPlay does the same on the
 * live store and then moves to the game scene. There RunStatsRecorder binds to the run controller
 * and adds its events and per-frame samples to RunStats::Current, the one shared set of totals.
 * AddTo writes those totals into a JSON object.
 */
#include "scenes/DevEntry.h"

#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "character/Character.h"
#include "character/CharacterAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "content/RunCounters.h"
#include "levels/DailyBridge.h"
#include "levels/EndlessGenerator.h"
#include "store/LocationConfig.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/PlatformSpeedManager.h"
#include "store/GameStore.h"
#include "tutorial/TutorialRun.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Pellix::Scenes {

namespace {
// Cuts at every colon and keeps empty pieces: "level:A:3" gives three parts, "endless:" gives
// "endless" and "". There is at least one part even for an empty text, so callers may read
// parts[0] without a check.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        // Without a further colon the count is npos - start, which substr cuts down to the rest of
        // the text.
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

// Never returns, and callers rely on it: they dereference the optional or use the level data
// straight after the check that calls it.
[[noreturn]] void Bad(const std::string& value, const std::string& why) {
    throw std::invalid_argument("[DevEntry] --play " + value + ": " + why +
                                " (use endless:<Location>, level:<Location>:<number from 0>, tutorial, daily, daily:YYYY-MM-DD or replay:<Location>|daily)");
}
} // namespace

// Each form runs its checks before it changes the store, so a rejected value throws
// std::invalid_argument and leaves the earlier choice in place. The number of parts is part of the
// match: "tutorial:x" falls through to the unknown form at the end.
void ApplyPlayOption(const std::string& value, Global::GameStore& store) {
    const std::vector<std::string> parts = Split(value);
    const Locations::LocationConfig locations = Locations::LocationConfig::LoadConfig();
    // Rethrows a failed lookup as the full --play message. The throw from Bad leaves the handler,
    // so it is not caught here again.
    auto checkLocation = [&](const std::string& id) {
        try {
            locations.GetLocation(id);
        } catch (const std::invalid_argument&) {
            Bad(value, "no location '" + id + "'");
        }
    };
    if (parts.size() == 1 && parts[0] == "tutorial") {
        checkLocation(Tutor::TUTORIAL_LOCATION);
        Tutor::SelectTutorialRun(store);
        return;
    }
    if (parts.size() == 2 && parts[0] == "replay") {
        // "daily" stands in the location's place as a key of its own, so it is not looked up among
        // the locations.
        if (parts[1] != "daily") checkLocation(parts[1]);
        std::string why;
        std::optional<Store::RunRecording> recording = Store::KeptReplay(store.Replays().Value(), parts[1], &why);
        if (!recording) Bad(value, why);
        store.ChooseReplay(std::move(*recording));
        return;
    }
    if (parts[0] == "daily" && parts.size() <= 2) {
        std::optional<int> date = Locations::DailyBridge::Today();
        if (parts.size() == 2) date = Locations::DailyBridge::ParseDate(parts[1]);
        if (!date) Bad(value, "'" + parts[1] + "' is not a date YYYY-MM-DD");
        store.ChooseDailyRun(Locations::DailyBridge::LocationOf(*date, locations), *date);
        return;
    }
    if (parts.size() == 2 && parts[0] == "endless") {
        checkLocation(parts[1]);
        store.ChooseRun(parts[1], false);
        return;
    }
    if (parts.size() == 3 && parts[0] == "level") {
        checkLocation(parts[1]);
        int number = -1;
        try {
            size_t used = 0;
            number = std::stoi(parts[2], &used);
            // stoi stops at the first character that is not a digit: "3x" yields 3 with used = 1
            // against a size of 2, so it is refused. Text without a number, or one too large for
            // int, throws and ends as -1 too, which the range check below rejects.
            if (used != parts[2].size()) number = -1;
        } catch (const std::exception&) {
            number = -1;
        }
        const int count = store.Levels().LevelsCount(parts[1]);
        if (number < 0 || number >= count) Bad(value, "no level " + parts[2] + " (" + std::to_string(count) + " levels)");
        Global::CombineLevelData data = store.Levels().GetLevelData({parts[1], number});
        // Checked before the move below, which hands the data over to the store.
        if (!data.levelConfig) Bad(value, "level " + parts[2] + " has no configuration");
        store.SetLevelData(std::move(data));
        store.ChooseRun(parts[1], true);
        return;
    }
    Bad(value, "unknown form");
}

// The choice has to be in the store before the transfer to the game scene. If the value is
// refused, the exception leaves from here and no transfer is asked for.
void StartDevPlay(const std::string& value) {
    Global::Main& main = Global::Main::Instance();
    ApplyPlayOption(value, main.Store());
    main.Scene().Transfer(Global::SceneName::Game);
}

// A function-local static, made on first use and kept until the program ends, so the totals carry
// on across game scenes and recorders.
RunStats& RunStats::Current() {
    static RunStats stats;
    return stats;
}

// Sets its own keys in the caller's object and leaves others alone. The "bridge" key appears only
// once a platform has been counted, so a reader must allow for its absence.
void RunStats::AddTo(nlohmann::ordered_json& stats) const {
    nlohmann::ordered_json deathsJson = nlohmann::ordered_json::object();
    // Every cause, None too (a ghost kills without naming one): the causes add up to the runs
    // that ended without reaching the finish.
    for (int i = 0; i < Game::DEATH_TYPE_COUNT; ++i) {
        deathsJson[std::string(Game::ToString(static_cast<Game::DeathType>(i)))] = deaths[static_cast<size_t>(i)];
    }
    stats["runs"] = runsStarted;
    stats["runsEnded"] = runsEnded;
    stats["deaths"] = deathsJson;
    stats["bestScore"] = bestScore;
    // The cast keeps the fraction: scores 10 and 15 over two runs give 12.5. With no ended run the
    // mean is 0 instead of a division by zero.
    stats["meanScore"] = runsEnded > 0 ? static_cast<double>(scoreSum) / runsEnded : 0.0;
    stats["stacks"] = {{"ideal", idealStacks}, {"normal", normalStacks}, {"failed", failedStacks}};
    stats["coins"] = coins;
    stats["gems"] = gems;
    stats["levelsCompleted"] = levelsCompleted;
    stats["completed"] = {{"bestScore", bestCompletedScore}, {"bestGems", bestCompletedGems}};
    stats["speed"] = {{"addictiveMin", addictiveMin}, {"addictiveMax", addictiveMax}};
    stats["running"] = {{"seconds", runningSeconds}};
    if (bridgePlatforms > 0) {
        // Sixteen hex digits and the terminator. The hash goes out as zero-padded text, since a
        // JSON reader that holds numbers as doubles would round a 64-bit value.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bridgeHash));
        nlohmann::ordered_json bridge = {{"platforms", bridgePlatforms}, {"hash", hex}};
        if (dailyDate) bridge["daily"] = Locations::DailyBridge::FormatDate(dailyDate);
        if (!bridgeLocation.empty()) bridge["location"] = bridgeLocation;
        stats["bridge"] = std::move(bridge);
    }
}

// bridgePlatforms is both the count and the next index expected. With 3 counted, only index 3 is
// taken; a repeated 2 or an early 5 is dropped, so the platforms must arrive in order.
void RunStats::AddLaid(int index, int kind, bool coin, bool locationChange, float x) {
    // Each run of one game scene lays its bridge from the start: the first time an index is laid
    // counts, up to BRIDGE_PLATFORMS.
    if (index != bridgePlatforms || bridgePlatforms >= BRIDGE_PLATFORMS) return;
    // FNV-1a over the kind, the coin, the location change and the position in 1/1000ths.
    const long long milli = static_cast<long long>(x * 1000.0f + (x < 0 ? -0.5f : 0.5f));
    // Each field is hashed as eight bytes, lowest first, whatever the machine's byte order. The
    // position is rounded half away from zero: -0.25 becomes -250.5 and is cut to -250. Changing
    // the fields, their order or the rounding changes every hash.
    const long long fields[] = {kind, coin ? 1 : 0, locationChange ? 1 : 0, milli};
    for (long long f : fields) {
        for (int b = 0; b < 8; ++b) {
            bridgeHash ^= static_cast<uint64_t>(f >> (8 * b)) & 0xffu;
            bridgeHash *= 0x100000001b3ull;
        }
    }
    ++bridgePlatforms;
}

void RunStatsRecorder::Start() {
    link.Poll("RunStatsRecorder", [this](Game::GameHandler& handler) { Bind(handler); });
}

// Polls until bound, and samples from the next frame on. The handler is fetched anew each frame
// because it can become null once the controller is destroyed.
void RunStatsRecorder::Update() {
    if (!link.Bound()) {
        link.Poll("RunStatsRecorder", [this](Game::GameHandler& handler) { Bind(handler); });
        return;
    }
    Game::GameHandler* handler = link.Handler();
    RunStats& s = RunStats::Current();
    if (const CharacterSystem::Character* c = handler ? handler->Character() : nullptr; c && !c->IsDead()) {
        const CharacterSystem::CharacterAnimation* animation = c->Animation();
        const Engine::Animator* animator = animation ? animation->GetAnimator() : nullptr;
        // Time counts only while a living character's animator is in the "Run" state, so other
        // animation states add nothing.
        if (animator && animator->IsInState("Run")) s.runningSeconds += Engine::Time::DeltaTime();
    }
    const Game::PlatformSpeedManager* speed = handler ? handler->PlatformSpeed() : nullptr;
    if (!speed) return;
    const float value = speed->AddictiveSpeed;
    // The first sample sets both bounds, so neither keeps its starting value.
    if (!s.speedSeen) {
        s.speedSeen = true;
        s.addictiveMin = s.addictiveMax = value;
    }
    s.addictiveMin = std::min(s.addictiveMin, value);
    s.addictiveMax = std::max(s.addictiveMax, value);
}

void RunStatsRecorder::Bind(Game::GameHandler& handler) {
    // Runs that started before the recorder was bound (none when it binds as the managers appear).
    RunStats::Current().runsStarted += handler.RunNumber();
    started = handler.OnRunStarted.Subscribe([] { ++RunStats::Current().runsStarted; });
    // Captures nothing and looks the controller up again; if it is gone, the run is left out of
    // every total. Each counted run adds to either levelsCompleted or one cause of death, while
    // bestScore and the sums take in both kinds.
    ended = handler.OnRunEnded.Subscribe([](Game::DeathType type, bool completed) {
        RunStats& s = RunStats::Current();
        Game::GameHandler* h = Game::GameHandler::Instance();
        if (!h) return;
        ++s.runsEnded;
        if (completed) {
            ++s.levelsCompleted;
        } else {
            ++s.deaths[static_cast<size_t>(type)];
        }
        const int score = h->Score()->Score();
        if (completed) {
            s.bestCompletedScore = std::max(s.bestCompletedScore, score);
            s.bestCompletedGems = std::max(s.bestCompletedGems, h->Gems()->Gems());
        }
        s.bestScore = std::max(s.bestScore, score);
        s.scoreSum += score;
        s.coins += h->Coins()->Coin();
        s.gems += h->Gems()->Gems();
    });
    if (Game::Constructor* c = handler.PlatformConstructor()) {
        // Only endless runs feed the bridge hash; a level run skips this even if a generator is
        // present.
        if (Game::EndlessGenerator* endless = c->endlessGenerator; endless && !handler.IsPlayLevel()) {
            RunStats& s = RunStats::Current();
            // The date and location are taken before the first platform is counted and then left
            // alone, so a later bind does not relabel a bridge already begun. A date of 0 means no
            // daily run.
            if (s.bridgePlatforms == 0) {
                s.dailyDate = handler.Store().DailyDate().value_or(0);
                s.bridgeLocation = handler.Store().PlayingLocation().value_or("");
            }
            auto add = [](const Game::EndlessGenerator::Laid& l) {
                RunStats::Current().AddLaid(l.index, static_cast<int>(l.kind), l.coin, l.locationChange, l.x);
            };
            // The run may have laid its start before the recorder was bound.
            for (const Game::EndlessGenerator::Laid& l : endless->FirstLaid()) add(l);
            // Subscribed after the replay of the first platforms, because AddLaid takes indices
            // only in order.
            laid = endless->OnLaid.Subscribe(add);
        }
        // Any state other than IDEAL and NORMAL counts as failed, so a new state would land there
        // unless given its own branch.
        stacked = c->OnStackEvent.Subscribe([](Game::STACK_STATE state, Platforms::Platform*) {
            RunStats& s = RunStats::Current();
            if (state == Game::STACK_STATE::IDEAL) ++s.idealStacks;
            else if (state == Game::STACK_STATE::NORMAL) ++s.normalStacks;
            else ++s.failedStacks;
        });
    }
}

} // namespace Pellix::Scenes
