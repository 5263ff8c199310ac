/*
 * Holds the audio data that needs no device: play counts by clip name, clips whose samples are
 * made on demand, and clips synthesised from notes. A deferred clip carries only its count and
 * maker until Samples() runs the maker and fills the float and 16-bit forms together. MadePcm16()
 * and the warmer's jobs go through that same call, so whoever arrives first does the work.
 * SynthClip fills its samples before returning and skips that path.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Pellix::Engine {

namespace {
std::map<std::string, int>& PlayCounts() {
    static std::map<std::string, int> counts;
    return counts;
}
} // namespace

void AudioPlayCounts::Count(const AudioClip& clip) {
    std::map<std::string, int>& counts = PlayCounts();
    auto it = counts.find(clip.name);
    if (it == counts.end()) it = counts.emplace(clip.name, 0).first;
    ++it->second;
}

const std::map<std::string, int>& AudioPlayCounts::All() { return PlayCounts(); }

void AudioPlayCounts::Reset() { PlayCounts().clear(); }

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, size_t count, Maker make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->deferred_ = std::make_shared<Pending>();
    clip->deferred_->count = count;
    clip->deferred_->make = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::Samples() const {
    if (!deferred_) return samples;
    Pending& p = *deferred_;
    // If the maker throws, the flag stays unset and the maker is kept, so the next call tries
    // again.
    std::call_once(p.once, [&] {
        std::vector<float> made = p.make ? p.make() : std::vector<float>{};
        if (made.size() != p.count) {
            Log::Warning("Audio", "clip '" + name + "' made " + std::to_string(made.size()) + " samples instead of " +
                                      std::to_string(p.count));
            // SampleCount() and Length() have already reported this count, so the data must match
            // it.
            made.resize(p.count, 0.0f);
        }
        p.samples = std::move(made);
        p.pcm.resize(p.samples.size());
        for (size_t i = 0; i < p.samples.size(); ++i) p.pcm[i] = ToPcm16(p.samples[i]);
        p.make = nullptr; // what it captured is no longer needed
        // Stored last: a thread that sees true through the acquire load in Ready() also sees both
        // finished buffers.
        p.ready.store(true, std::memory_order_release);
    });
    return p.samples;
}

const std::vector<int16_t>* AudioClip::MadePcm16() const {
    if (!deferred_) return nullptr;
    Samples();
    return &deferred_->pcm;
}

namespace {
std::vector<std::function<void()>> MakeJobs(std::vector<std::shared_ptr<const AudioClip>> clips) {
    std::vector<std::function<void()>> jobs;
    jobs.reserve(clips.size());
    for (std::shared_ptr<const AudioClip>& clip : clips) {
        // Each job owns a reference, so its clip outlives the caller's; null entries are skipped.
        jobs.push_back([clip = std::move(clip)] {
            if (clip && !clip->Ready()) clip->Samples();
        });
    }
    return jobs;
}
} // namespace

ClipWarmer::ClipWarmer(std::vector<std::shared_ptr<const AudioClip>> clips) : work_(MakeJobs(std::move(clips))) {}

ClipWarmer::~ClipWarmer() = default;

std::shared_ptr<const AudioClip> SynthClip::Build(const std::string& name, const std::vector<SynthNote>& notes,
                                                  int sampleRate, uint32_t seed) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = std::max(1, sampleRate);
    // One generator serves the whole clip, so successive noise notes continue the sequence instead
    // of repeating it.
    std::mt19937 noise(seed);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    const float rate = static_cast<float>(clip->sampleRate);
    constexpr float kTwoPi = 6.28318530718f;
    for (const SynthNote& note : notes) {
        const int count = static_cast<int>(std::max(0.0f, note.seconds) * rate);
        float phase = 0.0f; // in cycles, integrated so that slides stay continuous
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / rate;
            // Runs from 0 at the first sample to 1 at the last; a single-sample note stays at 0
            // and avoids dividing by zero.
            const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
            phase += (note.startHz + (note.endHz - note.startHz) * u) / rate;
            // Keeps only the fraction of a cycle, which the shapes below expect. The triangle, for
            // example, gives -1 at phase 0, 0 at 0.25 and 1 at 0.5.
            phase -= std::floor(phase);
            float s = 0.0f;
            switch (note.wave) {
            case Waveform::Sine: s = std::sin(kTwoPi * phase); break;
            case Waveform::Square: s = phase < 0.5f ? 1.0f : -1.0f; break;
            case Waveform::Triangle: s = 1.0f - 4.0f * std::fabs(phase - 0.5f); break;
            case Waveform::Saw: s = 2.0f * phase - 1.0f; break;
            case Waveform::Noise: s = white(noise); break;
            }
            float envelope = 1.0f;
            if (note.attack > 0.0f && t < note.attack) envelope = t / note.attack;
            const float left = note.seconds - t;
            // The lower ramp wins where attack and release overlap: in a 0.04 s note with both at
            // 0.03, t = 0.025 gives 0.83 for attack and 0.5 for release, so 0.5 is used.
            if (note.release > 0.0f && left < note.release) envelope = std::min(envelope, left / note.release);
            clip->samples.push_back(std::clamp(s * envelope * note.volume, -1.0f, 1.0f));
        }
        clip->samples.insert(clip->samples.end(), static_cast<size_t>(std::max(0.0f, note.restAfter) * rate), 0.0f);
    }
    return clip;
}

} // namespace Pellix::Engine
