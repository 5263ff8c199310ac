#pragma once

#include "app/SoundLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

#include <map>
#include <memory>
#include <string>

namespace Pellix::Global {

class GameStore;

// The game's single player of sound effects and music, a component of the service root (it lives
// through every scene). Effects play as overlapping one-shots on one source; music plays on a
// second, looping source and switches between the menu tune and the game tune with a fade of
// game time (volume falls to 0 at fadeScale per second, the new tune is put on, volume climbs back
// to 1). The sound and music switches follow the game store. Main thread only.
class AudioManager final : public Engine::Component {
public:
    // device: where the sources play (shared: it must outlive them); library: clips and sets.
    // On a device that is heard, the library's deferred clips are synthesised on a worker thread,
    // the tunes first; a silent device never makes a sample.
    AudioManager(std::shared_ptr<Engine::IAudioDevice> device, SoundLibrary library);
    ~AudioManager() override;

    // Called once by the service root's Init: takes the store (which must outlive this
    // component) and copies its Sound and Music switches.
    void SetUp(GameStore& store);

    // Plays sound once at volume (0 to 1) over whatever plays, when sound effects are on; a null
    // clip is ignored.
    void PlaySound(const std::shared_ptr<const Engine::AudioClip>& sound, float volume = 1.0f);
    // Switches to the game tune (true) or the menu tune (false): nothing when that tune is on the
    // source already; with music off the tune is only put on the source; the first tune starts at
    // once, later ones fade.
    void PlayMusic(bool isGameMusic);
    // Flip a switch, save the store, return the new value (true = on). Switching sounds off cuts
    // the effects that play; switching music off pauses it, on resumes (or starts) it.
    bool MuteUnmuteSounds();
    bool MuteUnmuteMusic();

    bool PlaySoundOn() const { return playSound; }
    bool PlayMusicOn() const { return playMusic; }
    bool Fading() const { return fading; }
    float FadeScale() const { return fadeScale; }
    Engine::IAudioSource& SoundSource() const { return *soundSource; }
    Engine::IAudioSource& MusicSource() const { return *musicSource; }
    Engine::IAudioDevice& Device() const { return *device; }
    // The clips and random sets of the game (components take theirs at creation).
    SoundLibrary& Library() { return library; }
    const SoundLibrary& Library() const { return library; }
    // The shared cycle through the random set `name` for callers that keep none of their own
    // (made on first use; lives as long as this manager, so it never outlives the clips).
    Utils::RandomSounds& SharedSet(const std::string& name);

protected:
    // Advances the device's playback by the frame's host seconds.
    void Update() override;
    // A fade stopped with the component leaves the music at full volume.
    void OnDisable() override;

private:
    Engine::Routine Fade();

    std::shared_ptr<Engine::IAudioDevice> device;
    SoundLibrary library;
    std::map<std::string, Utils::RandomSounds> sharedSets;
    std::shared_ptr<Engine::IAudioSource> soundSource;
    std::shared_ptr<Engine::IAudioSource> musicSource;
    std::shared_ptr<const Engine::AudioClip> nextMusicClip;
    float fadeScale = 1.0f;
    bool playSound = true;
    bool playMusic = true;
    bool fading = false;
    GameStore* store = nullptr;
    // Synthesises the deferred clips in the background when the device is heard; last member, so
    // it stops before the library goes.
    std::unique_ptr<Engine::ClipWarmer> warmer;
};

} // namespace Pellix::Global
