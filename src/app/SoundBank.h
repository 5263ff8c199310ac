#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellix::Global {

class SoundLibrary;

// The game's sounds and its two tunes, synthesised from recipes kept here by clip name (the
// names of "Configs/Sounds"). Deterministic: the same name and length give the same samples.
// Levels are set by loudness, one per role (LevelOf), not by peak, so that the clips of a role
// sound equally loud and the tunes sit under the effects without the sum clipping.
class SoundBank {
public:
    enum class Role { Interface, Stack, Obstacles, Rewards, Results, Music };
    struct Level {
        const char* name; // "interface", "stack", ...
        float lufs;       // loudness of each clip (Synth::Loudness)
        float ceilingDb;  // its peaks stay under this (dBFS)
    };
    static Level LevelOf(Role role);
    // The role of a clip with a recipe.
    static std::optional<Role> RoleOf(const std::string& name);

    // The clip names that have a recipe.
    static std::vector<std::string> Names();
    static bool Has(const std::string& name);
    // The clip of that name lasting `seconds` (44100 Hz mono); nullptr when no recipe has that
    // name. A tune fits its bars into `seconds` (tempo from length), and loops seamlessly.
    static std::shared_ptr<const Engine::AudioClip> Build(const std::string& name, float seconds);
    // The same clip deferred: its name and length now, the samples Build would give synthesised
    // when first asked for (AudioClip::Samples).
    static std::shared_ptr<const Engine::AudioClip> Defer(const std::string& name, float seconds);
    // The ideal-stack chimes differ in timbre and share one pitch, the first step of the combo
    // scale (ConstructorAudio raises it as the streak grows).
    static constexpr float IDEAL_STACK_HZ = 783.99f; // G5
};

// Replaces every clip the library declares with its sound of the declared length, deferred: no
// sample is synthesised until the clip is played aloud (or warmed, see AudioManager), so start-up
// and silent runs pay nothing (one warning line for a name without a recipe, which keeps its
// silent placeholder). Makes each clip once per process and shares it with later libraries with
// the same names and lengths. Meant for MainSettings::prepareSounds.
void PrepareSounds(SoundLibrary& library);

// Writes every clip of the library as <dir>/<name>.wav, as the game plays it: 16-bit mono PCM at
// the clip's rate and length (a deferred clip is synthesised now). Creates dir; returns the number
// of files; throws std::runtime_error naming the folder or file it can't write. For
// `pellix --dump-sounds DIR`.
int DumpSounds(const SoundLibrary& library, const std::string& dir);

} // namespace Pellix::Global
