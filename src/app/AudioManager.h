#pragma once

#include "app/SoundLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstdint>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pellix::Global {

class GameStore;

// The game's single player of sound effects and music, a component of the service root (it lives
// through every scene). Effects play as overlapping one-shots on one source; music plays on a
// second, looping source and switches between the menu tune and the game tune with a fade of
// game time (volume falls to 0 at fadeScale per second, the new tune is put on, volume climbs back
// to 1). The sound and music switches follow the game store. Main thread only.
//
// The music yields: it ducks (DUCK_GAIN) for as long as a clip the library marks as ducking plays
// (results, rewards), stays down (PAUSE_GAIN) while a run is paused, and is paused outright while
// an advert is on screen or the app is in the background, resuming where it was. Its volume is
// the product of the fade, the duck and the pause, each moving smoothly in host time.
//
// Clips the library marks as varied (footsteps, coins, kicks, stacks) play at a pitch within
// VARY_PITCH and a level within VARY_DB of what the caller asks, drawn from the manager's own
// random series: the game's random source never sees it, so a run replays the same.
//
// Effects that play together add their peaks (a fake platform breaking on the stack that chimes,
// over a step and the tune; a golem's long fall under the next chime): the effects' source is a bus
// with a gain that holds the sum of the one-shots' peaks under the room the tune leaves below
// MIX_CEILING, never lowering it past EFFECT_FLOOR. Each one-shot's peak is read from its clip's
// peak envelope (the loudest sample of each 10 ms, looking a few blocks ahead, at its volume and
// pitch), so a clip that holds its level for half a second counts for as long as it holds it; a
// clip whose samples are not made (a silent device makes none) counts at EFFECT_PEAK for its whole
// length. The gain is set before a newcomer starts, follows the peaks down at once and back up over
// EFFECT_RELEASE, the same whatever order the sounds of a frame come in. A newcomer that lowers the
// bus enters under the room the others leave until the mixer has them down (the next frame). On a mono speaker, where every voice adds at full
// scale, the sum stays under the ceiling.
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

    static constexpr float DUCK_GAIN = 0.35f;   // about -9 dB under a ducking clip
    static constexpr float PAUSE_GAIN = 0.4f;   // about -8 dB while a run is paused
    static constexpr float VARY_PITCH = 0.03f;  // +-3 % per play of a varied clip
    static constexpr float VARY_DB = 1.0f;      // +-1 dB per play of a varied clip
    static constexpr float EFFECT_PEAK = 0.507f;  // an effect's peak at volume 1 (its ceiling, -5.9 dBFS)
    static constexpr float MUSIC_PEAK = 0.285f;   // a tune's peak at volume 1 (its ceiling, -10.9 dBFS)
    static constexpr float MIX_CEILING = 0.78f;   // effects and tune together (-2.2 dBFS: room for the mixer)
    static constexpr float EFFECT_FLOOR = 0.25f;  // the bus never goes lower (-12 dB)
    static constexpr float EFFECT_RELEASE = 0.15f; // seconds for the bus to climb from 0 to 1
    // The effects' peaks together may reach this with the tune at musicVolume.
    static float EffectBudget(float musicVolume) { return MIX_CEILING - MUSIC_PEAK * musicVolume; }

    // Plays sound once at volume (0 to 1) and pitch (playback rate, 1 = as made) over whatever
    // plays, when sound effects are on; a null clip is ignored. A varied clip gets its per-play
    // variation on top; a ducking clip ducks the music for its length.
    void PlaySound(const std::shared_ptr<const Engine::AudioClip>& sound, float volume = 1.0f, float pitch = 1.0f);
    // A run's pause menu is up (true) or gone (false): the music goes down to PAUSE_GAIN.
    void SetRunPaused(bool paused);
    // Whether the music is held paused for an advert or the background.
    bool MusicHeld() const { return held; }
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
    // Advances the device's playback by the frame's host seconds, holds the music while an advert
    // is up or the app is away, and moves the duck and the pause toward where they should be.
    void Update() override;
    // A fade stopped with the component leaves the music at full volume.
    void OnDisable() override;

private:
    Engine::Routine Fade();
    void ApplyMusicVolume();
    void Hold(bool hold);
    void LimitEffects(float dt); // dt: host seconds the bus may have climbed over
    float VaryUnit(); // uniform in [-1, 1) from the audio's own series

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
    float fadeVolume = 1.0f;   // the tune-switch fade's share of the music volume
    float duck = 1.0f;         // toward DUCK_GAIN while duckLeft > 0
    float duckLeft = 0.0f;     // host seconds a ducking clip still plays
    float pause = 1.0f;        // toward PAUSE_GAIN while runPaused
    bool runPaused = false;
    bool background = false;   // the app is away (AppEvents)
    bool held = false;         // the music is paused for an advert or the background
    bool resumeAfterHold = false;
    // The loudest sample of each ENVELOPE_BLOCK seconds of a clip.
    static constexpr float ENVELOPE_BLOCK = 0.01f;
    const std::vector<float>* EnvelopeOf(const std::shared_ptr<const Engine::AudioClip>& clip);
    struct RecentPeak {
        const std::vector<float>* envelope; // null: EFFECT_PEAK all along
        float volume;
        float pitch;
        float age;    // host seconds since it started
        float length; // seconds it sounds
        float entry;  // under 1 until the next frame: started lower (IAudioSource::PlayOneShot)
        float PeakNow() const;
    };
    std::vector<RecentPeak> recentPeaks;
    struct Envelope {
        std::shared_ptr<const Engine::AudioClip> clip; // kept, so its address names no other clip
        std::vector<float> peaks;
    };
    std::map<const Engine::AudioClip*, Envelope> envelopes;
    float settledBus = 1.0f; // the bus gain as of the last frame, which the mixer has
    uint32_t varyState = 0x6A09E667u; // the variation's xorshift state, fixed: every run the same
    Engine::Connection suspendConnection;
    Engine::Connection resumeConnection;
    GameStore* store = nullptr;
    // Synthesises the deferred clips in the background when the device is heard; last member, so
    // it stops before the library goes.
    std::unique_ptr<Engine::ClipWarmer> warmer;
};

} // namespace Pellix::Global
