#pragma once

#include "app/RandomSounds.h"
#include "platform/assets/Config.h"
#include "platform/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Pellix::Global {

// The game's clips by name and its random sets, from the configuration asset "Configs/Sounds":
//   {"fadeScale": 1, "menuMusic": "music_menu", "gameMusic": "music_game",
//    "clips": {"ui_click": 0.1, ...},                 // name -> length in seconds
//    "sets": {"stack": {"canRepeat": false, "clips": ["stack_1", "stack_2"]}, ...},
//    "varied": ["footstep_1", ...],   // clips played with a small per-play pitch and level change
//    "ducking": ["level_win", ...]}   // clips the music ducks under (results, rewards)
// Every named clip starts as a silent clip of its length, so that playback timing behaves as with
// sound; Register replaces it with a real (synthesised) one under the same name.
class SoundLibrary {
public:
    static constexpr const char* ASSET_NAME = "Configs/Sounds";
    // The longest clip, music included: a placeholder of that length is allocated for each.
    static constexpr float MAX_CLIP_SECONDS = 300;
    // The fastest music fade: volume per game second (1000: over in a millisecond).
    static constexpr float MAX_FADE_SCALE = 1000;

    // Validates the asset: lengths above 0 and at most MAX_CLIP_SECONDS, a fade scale above 0,
    // the two music clips and every set's clips declared, each set with at least two clips;
    // errors name the file and JSON path.
    static SoundLibrary FromConfig(const Engine::ConfigNode& node);
    static SoundLibrary Load();

    // The clip of that name; nullptr (and one error line) when none is declared.
    std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name) const;
    // A fresh set (its own cycle) of that name; an empty set (and one error line) when unknown.
    Utils::RandomSounds Set(const std::string& name) const;
    bool HasClip(const std::string& name) const { return clips.count(name) != 0; }
    bool HasSet(const std::string& name) const { return sets.count(name) != 0; }
    bool Varied(const std::string& name) const { return varied.count(name) != 0; }
    bool Ducks(const std::string& name) const { return ducking.count(name) != 0; }
    // Replaces (or adds) the clip of that name; sets made afterwards use it.
    void Register(const std::string& name, std::shared_ptr<const Engine::AudioClip> clip);

    float FadeScale() const { return fadeScale; }             // = 1 // music fade, volume per game second
    const std::string& MenuMusic() const { return menuMusic; }
    const std::string& GameMusic() const { return gameMusic; }
    const std::map<std::string, std::shared_ptr<const Engine::AudioClip>>& Clips() const { return clips; }

private:
    struct SetData {
        std::vector<std::string> clips;
        bool canRepeat = false;
    };
    float fadeScale = 1.0f;
    std::string menuMusic;
    std::string gameMusic;
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> clips;
    std::map<std::string, SetData> sets;
    std::set<std::string> varied;
    std::set<std::string> ducking;
};

} // namespace Pellix::Global
