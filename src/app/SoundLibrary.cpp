/*
 * Turns the sound configuration into lookups by name. FromConfig reads the clips first, because
 * the music names, the sets and the two name lists after them are checked against that map. Sets
 * are stored as clip names and become clips only when Set is called, so a clip swapped in by
 * Register reaches later sets without touching the stored ones.
 */
#include "app/SoundLibrary.h"

#include "platform/core/Log.h"

namespace Pellix::Global {

namespace {
// Placeholders keep a low rate: only their length matters until real clips are registered.
constexpr int PLACEHOLDER_RATE = 1000;

std::shared_ptr<const Engine::AudioClip> Silent(const std::string& name, float seconds) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = PLACEHOLDER_RATE;
    // The length survives only as a sample count: 0.1 seconds gives 100 zero samples, and the
    // longest allowed clip, 300 seconds, gives 300000 floats, about 1.2 MB. The cast drops any
    // fraction of a sample.
    clip->samples.assign(static_cast<size_t>(seconds * PLACEHOLDER_RATE), 0.0f);
    return clip;
}
} // namespace

SoundLibrary SoundLibrary::FromConfig(const Engine::ConfigNode& node) {
    SoundLibrary library;
    library.fadeScale = node.Has("fadeScale") ? node.Float("fadeScale", 0.0f, MAX_FADE_SCALE) : 1.0f;
    // Zero needs its own check, since the range passed to Float starts at 0.
    if (library.fadeScale <= 0.0f) node["fadeScale"].Fail("must be above 0");

    const Engine::ConfigNode clipsNode = node["clips"];
    if (!clipsNode.Json().is_object()) clipsNode.Fail("expected an object of clip lengths");
    // The raw JSON supplies only the names; each value is read through clipsNode so that an error
    // can tell its path.
    for (const auto& [name, value] : clipsNode.Json().items()) {
        const float seconds = clipsNode[name].AsFloat(0.0f, MAX_CLIP_SECONDS);
        if (seconds <= 0.0f) clipsNode[name].Fail("a clip must last more than 0 seconds");
        library.clips[name] = Silent(name, seconds);
    }
    library.menuMusic = node.String("menuMusic");
    library.gameMusic = node.String("gameMusic");
    if (!library.HasClip(library.menuMusic)) node["menuMusic"].Fail("no clip '" + library.menuMusic + "' in clips");
    if (!library.HasClip(library.gameMusic)) node["gameMusic"].Fail("no clip '" + library.gameMusic + "' in clips");

    const Engine::ConfigNode setsNode = node["sets"];
    if (!setsNode.Json().is_object()) setsNode.Fail("expected an object of sound sets");
    for (const auto& [name, value] : setsNode.Json().items()) {
        const Engine::ConfigNode set = setsNode[name];
        SetData data;
        data.canRepeat = set.Bool("canRepeat", false);
        const Engine::ConfigNode list = set["clips"];
        if (list.Size() < 2) list.Fail("a sound set needs at least two clips");
        for (size_t i = 0; i < list.Size(); ++i) {
            std::string clip = list[i].AsString();
            if (!library.HasClip(clip)) list[i].Fail("no clip '" + clip + "' in clips");
            // Order and repeats are kept as listed.
            data.clips.push_back(std::move(clip));
        }
        library.sets[name] = std::move(data);
    }
    // Both lists follow the same rules, so one loop fills them through pointers into library. A
    // missing key leaves its set empty, and a repeated name counts once.
    for (const auto& [key, into] : {std::pair{"varied", &library.varied}, std::pair{"ducking", &library.ducking}}) {
        if (!node.Has(key)) continue;
        const Engine::ConfigNode list = node[key];
        if (!list.Json().is_array()) list.Fail("expected a list of clip names");
        for (size_t i = 0; i < list.Size(); ++i) {
            std::string clip = list[i].AsString();
            if (!library.HasClip(clip)) list[i].Fail("no clip '" + clip + "' in clips");
            into->insert(std::move(clip));
        }
    }
    return library;
}

SoundLibrary SoundLibrary::Load() { return FromConfig(Engine::Assets::LoadConfig(ASSET_NAME)); }

// The caller shares ownership, so a clip in use outlives its replacement by Register.
std::shared_ptr<const Engine::AudioClip> SoundLibrary::Clip(const std::string& name) const {
    auto it = clips.find(name);
    if (it == clips.end()) {
        Engine::Log::Error("Audio", "no clip '" + name + "' in " + ASSET_NAME);
        return nullptr;
    }
    return it->second;
}

Utils::RandomSounds SoundLibrary::Set(const std::string& name) const {
    auto it = sets.find(name);
    if (it == sets.end()) {
        Engine::Log::Error("Audio", "no sound set '" + name + "' in " + ASSET_NAME);
        return {};
    }
    std::vector<Utils::RandomSounds::Clip> list;
    // at() finds every name: FromConfig admitted only declared clips, and nothing here removes
    // one.
    for (const std::string& clip : it->second.clips) list.push_back(clips.at(clip));
    return Utils::RandomSounds(std::move(list), it->second.canRepeat);
}

// Overwriting an existing name leaves iterators over Clips() valid.
void SoundLibrary::Register(const std::string& name, std::shared_ptr<const Engine::AudioClip> clip) {
    clips[name] = std::move(clip);
}

} // namespace Pellix::Global
