/*
 * Builds the table of options and hooks through which the host runs the game. The start hook
 * either does a one-off job (carry a profile, dump the sounds) and asks to quit, or configures the
 * service root, registers the scenes, loads the first one and reads the remaining options. What
 * those options say about the bot is kept in function-local statics, which the autoplay hook reads
 * later, so start has to run before a bot is made. The other hooks stop the background drawing,
 * add figures to the statistics and pass scripted clicks and actions on to the running game.
 */
#include "GameModule.h"

#include "app/Main.h"
#include "app/SoundBank.h"
#include "app/SoundLibrary.h"
#include "character/CharacterAction.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/WorkAhead.h"
#include "platform/host/Host.h"
#include "platform/render/PicturesAhead.h"
#include "platform/store/LocalStoragePrefStore.h"
#include "platform/ui/UI.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "bot/Autoplay.h"
#include "scenes/DevEntry.h"
#include "scenes/DrawAhead.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/RunReplay.h"
#include "scenes/TransferScene.h"
#include "store/ProfileFile.h"

#ifndef __EMSCRIPTEN__
#include "platform/store/SqlitePrefStore.h"

#include <filesystem>
#include <functional>
#include <iostream>
#endif

#include <stdexcept>
#include <string>
#include <vector>

namespace Pellix {

namespace {
// Shared between the start hook, which sets it, and makeAutoplay, which reads it; the reference
// returned is the slot itself, so callers assign through it.
float& BotErrorRate() {
    static float rate = Scenes::Autoplay::DEFAULT_ERROR_RATE;
    return rate;
}

// Empty means no skill was asked for, and the bot then plays by BotErrorRate instead.
std::optional<Scenes::BotSkill>& BotSkillChosen() {
    static std::optional<Scenes::BotSkill> skill;
    return skill;
}

// The worker drawing the first scenes' pictures while the game starts (scenes/DrawAhead.h).
std::unique_ptr<Engine::WorkAhead>& DrawingAhead() {
    static std::unique_ptr<Engine::WorkAhead> work;
    return work;
}

// A session opened on an endless run (--play endless:...): the bot restarts that run.
bool& KeepToEndless() {
    static bool keep = false;
    return keep;
}

// Accepts a number only when it uses up the whole text: "0.5" reads 3 of 3 characters and passes,
// "0.5x" reads 3 of 4 and is refused.
float ParseRate(const std::string& text) {
    size_t used = 0;
    // Starts outside the accepted range because empty text makes stof throw with used and the size
    // both 0; only the range test then refuses it.
    float rate = -1;
    try {
        rate = std::stof(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Written as a negated range so that "nan" is refused as well, since each comparison with NaN
    // is false.
    if (used != text.size() || !(rate >= 0.0f && rate <= 1.0f)) {
        throw std::invalid_argument("[Autoplay] --bot-errors " + text + ": expected a number from 0 to 1");
    }
    return rate;
}

#ifndef __EMSCRIPTEN__
// --export-profile / --import-profile: the profile folder's store, written to a file or replaced
// by one (the current profile backed up beside it first), before any scene runs; then the app
// quits. A refusal throws: one line, status 1, the profile unchanged.
void CarryProfile(const std::string& option, const std::string& file) {
    const std::string dir = Engine::Host::ProfileDir();
    const std::string path = dir + "/prefs.sqlite3";
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as absent, so the user
    // gets this message and not a filesystem exception.
    if (!std::filesystem::exists(path, ec)) throw std::runtime_error("[Profile] there is no profile in " + dir);
    std::unique_ptr<Engine::SqlitePrefStore> prefs = Engine::SqlitePrefStore::Open(path);
    if (!prefs) throw std::runtime_error("[Profile] the profile in " + dir + " cannot be opened (see pellix.log)");
    std::string error;
    // Whatever is not an export is treated as an import, so the caller must pass only these two
    // option names.
    if (option == "export-profile") {
        if (!Store::ProfileFile::ExportTo(*prefs, file, error)) throw std::runtime_error("[Profile] " + error);
        std::cout << "[Profile] written to " << file << "\n";
    } else {
        // Worked out once, so the file the import writes its backup to and the one named in the
        // message are the same.
        const std::string backup = Store::ProfileFile::BackupPath(dir);
        if (!Store::ProfileFile::ImportFrom(*prefs, file, backup, error)) {
            throw std::runtime_error("[Profile] " + file + " refused: " + error);
        }
        std::cout << "[Profile] restored from " << file << "; the previous profile is kept in " << backup << "\n";
    }
    // Reached only on success, since each refusal above has thrown.
    Engine::Host::RequestQuit();
}
#endif
} // namespace

// Nothing of the game runs here: the lambdas are stored and do their work when the host calls
// them. An option's name must match the text compared in the start hook, where it comes back in
// options.extra.
Engine::GameModule MakeGameModule() {
    Engine::GameModule module;
    module.options.push_back({"play", "MODE", "open the game scene directly: endless:Forest, level:Forest:3, tutorial, daily, daily:2027-01-05, replay:Forest (the kept best run of a location, or of the day: replay:daily)"});
    module.options.push_back({"bot-errors", "RATE", "with --autoplay: the share of sloppy taps and missed actions, 0..1 (default 0.08)"});
    module.options.push_back({"bot-skill", "SKILL", std::string("with --autoplay: play like a player of this skill, ") + Scenes::BotSkill::Names() + " (timing spread and reaction times instead of --bot-errors' rates)"});
    module.options.push_back({"dump-sounds", "DIR", "write every sound clip as the game synthesises it to DIR/<name>.wav and exit"});
    module.options.push_back({"cheats", "", "Escape on the main menu opens the debug menu (coins, crystals, levels, reset) instead of quitting"});
#ifndef __EMSCRIPTEN__
    module.options.push_back({"export-profile", "FILE", "write the profile to FILE (a backup to carry) and quit"});
    module.options.push_back({"import-profile", "FILE", "replace the profile by FILE's, the current one backed up first in the profile folder, and quit"});
#endif
    module.start = [](Engine::Runtime& runtime, const Engine::HostOptions& options) {
#ifndef __EMSCRIPTEN__
        // Looked for before all else, so the profile is carried before the game's services are
        // configured. The first match ends the start, and a second such option is not carried out.
        for (const auto& [name, value] : options.extra) {
            if (name == "export-profile" || name == "import-profile") {
                CarryProfile(name, value);
                return;
            }
        }
#endif
        // A loop of its own, so that the dump wins wherever it stands among the options and no
        // scene is registered for it.
        for (const auto& [name, value] : options.extra) {
            if (name != "dump-sounds") continue;
            Global::SoundLibrary library = Global::SoundLibrary::Load();
            Global::PrepareSounds(library);
            const int count = Global::DumpSounds(library, value);
            Engine::Log::Info("Audio", std::to_string(count) + " clips written to " + value);
            Engine::Host::RequestQuit();
            return;
        }
        // Once a process: the pictures become shared sprites when first taken. The jobs first: what
        // they use (the icon table, the picture store) is then made before the worker's holder, so
        // at exit the worker is stopped before any of it goes.
        static bool drawnAhead = false;
        if (!drawnAhead) {
            drawnAhead = true;
            std::vector<std::function<void()>> jobs = Scenes::DrawAheadJobs();
            DrawingAhead() = std::make_unique<Engine::WorkAhead>(std::move(jobs));
        }
        Global::MainSettings settings;
        settings.profileDir = Engine::Host::ProfileDir(); // prefs.sqlite3, analytics.jsonl
        settings.adSeed = static_cast<uint32_t>(options.seed);
        const bool headless = options.headless;
        settings.prepareSounds = [](Global::SoundLibrary& library) { Global::PrepareSounds(library); };
        // Takes a copy of the flag, because options is only a reference and this lambda is kept in
        // the settings for a later call.
        settings.audioDevice = [headless] { return std::shared_ptr<Engine::IAudioDevice>(Engine::CreateAudioDevice(headless)); };
#ifdef __EMSCRIPTEN__
        settings.prefStore = [] { return Engine::LocalStoragePrefStore::OpenProfileStore(); }; // the page's localStorage
#endif
        Global::Main::Configure(std::move(settings)); // before the first Main::Instance
        runtime.RegisterScene("Transfer", Scenes::BuildTransferScene);
        // Off at each start; the option loop below turns it on again when "cheats" is given.
        Scenes::SetMenuCheats(false);
        runtime.RegisterScene("Menu", Scenes::BuildMenuScene);
        Scenes::RegisterGameTemplates();
        runtime.RegisterScene("Game", Scenes::BuildGameScene);
        // These records are process-wide, so a further start in the same process would otherwise
        // add to the figures of the one before.
        Scenes::RunStats::Current().Reset();
        Scenes::ReplayResult::Last() = {};
        Engine::AudioPlayCounts::Reset();
        runtime.LoadSceneNow("Transfer"); // the service root is made on the first frame
        // Back to the defaults before the options are read, so a choice made for an earlier start
        // does not carry over.
        BotErrorRate() = Scenes::Autoplay::DEFAULT_ERROR_RATE;
        BotSkillChosen().reset();
        KeepToEndless() = false;
        for (const auto& [name, value] : options.extra) {
            if (name == "play") Scenes::StartDevPlay(value);
            // True only when the value begins with the prefix: "endless:Forest" sets it,
            // "level:Forest:3" clears it.
            if (name == "play") KeepToEndless() = value.rfind("endless:", 0) == 0;
            if (name == "bot-errors") BotErrorRate() = ParseRate(value);
            if (name == "bot-skill") {
                // An unknown name leaves the slot empty, which the next line turns into a refusal
                // instead of a silent fall back to the error rate.
                BotSkillChosen() = Scenes::BotSkill::Named(value);
                if (!BotSkillChosen()) {
                    throw std::invalid_argument("[Autoplay] --bot-skill " + value + ": expected " + Scenes::BotSkill::Names());
                }
            }
            if (name == "cheats") Scenes::SetMenuCheats(true);
        }
    };
    module.stop = [] {
        // The worker goes before the pictures are cleared, so it is not still drawing behind the
        // Clear. drawnAhead stays true, so a later start makes no new worker.
        DrawingAhead().reset();
        Engine::PicturesAhead::Clear(); // what nobody took is drawn by its first asker
    };
    module.makeAutoplay = [](uint64_t seed) {
        // A skill takes precedence over the error rate, in whichever order the two options were
        // given.
        if (BotSkillChosen()) return std::make_unique<Scenes::Autoplay>(seed, *BotSkillChosen(), KeepToEndless());
        return std::make_unique<Scenes::Autoplay>(seed, BotErrorRate(), KeepToEndless());
    };
    module.addStats = [](nlohmann::ordered_json& stats) {
        Scenes::RunStats::Current().AddTo(stats);
        // Replay figures are left out unless a replay was recorded or played to its end.
        if (Scenes::ReplayResult::Last().recorded || Scenes::ReplayResult::Last().finished) Scenes::ReplayResult::Last().AddTo(stats);
        nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
        long footsteps = 0;
        for (const auto& [name, count] : Engine::AudioPlayCounts::All()) {
            sounds[name] = count;
            // Matches by prefix, so the counts of all clips whose names begin with "footstep" are
            // summed, whatever follows.
            if (name.rfind("footstep", 0) == 0) footsteps += count;
        }
        stats["sounds"] = std::move(sounds);
        // The character's and the golems' steps over the seconds the character ran.
        const double running = stats["running"]["seconds"].get<double>();
        stats["running"]["footsteps"] = footsteps;
        // 30 footsteps over 12 seconds give 2.5; with no running time the rate is given as 0,
        // which avoids dividing by zero.
        stats["running"]["footstepsPerSecond"] = running > 0 ? static_cast<double>(footsteps) / running : 0.0;
    };
    // Interface widgets first; the boot scene's privacy window answers its own paths.
    module.click = [](std::string_view path, std::string& error) {
        if (Engine::UI::ClickWidgetAtPath(path, error)) return true;
        // The second attempt reports into a local string that is dropped, so after a failure the
        // caller still sees what the interface lookup wrote to error.
        std::string bootError;
        if (Scenes::ClickTransferWidget(path, bootError)) return true;
        return false;
    };
    // What the action button does, for the action named (the bot picks among the queued ones).
    module.action = [](std::string_view name, std::string& error) {
        using CharacterSystem::CharacterAction;
        // Names are compared exactly, case included: "jump" ends as None and is refused below.
        const CharacterAction action = name == "Jump"     ? CharacterAction::Jump
                                       : name == "Attack" ? CharacterAction::Attack
                                       : name == "Defend" ? CharacterAction::Defend
                                                          : CharacterAction::None;
        if (action == CharacterAction::None) {
            error = "expected Jump, Attack or Defend";
            return false;
        }
        // There may be no handler, or a handler without an input controller; both are answered as
        // no run being on.
        Game::GameHandler* handler = Game::GameHandler::Instance();
        Game::InputControl* input = handler ? handler->InputController() : nullptr;
        if (!input) {
            error = "no run is on";
            return false;
        }
        // True tells the caller that the action was handed over, not that the character carried it
        // out.
        input->MakeAction(action);
        return true;
    };
    return module;
}

} // namespace Pellix
