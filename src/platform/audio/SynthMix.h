// Engine sound synthesis, the mixing side: a bus that voices are added into (a looping bus wraps
// what runs past its end to its start), filters and echo/reverb that can run around a loop, edge
// fades, a soft limiter, and the measures that tests and tools check clips by.
#pragma once

#include "platform/audio/Synth.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Pellix::Engine::Synth {

// A fixed-length mix. On a looping bus a voice that runs past the end continues from the start,
// so the end of the loop joins its start without a break.
class Bus {
public:
    Bus(int count, bool loop) : samples(static_cast<size_t>(std::max(0, count)), 0.0f), loop(loop) {}
    static Bus Seconds(float seconds, bool loop = false, int rate = kRate) { return Bus(SampleCount(seconds, rate), loop); }

    // Adds voice * gain from sample `at` on (what falls outside a non-looping bus is dropped).
    void Add(const Samples& voice, int at, float gain = 1.0f);
    void AddAt(const Samples& voice, float seconds, float gain = 1.0f, int rate = kRate) {
        Add(voice, SampleCount(seconds, rate), gain);
    }
    // Adds another bus of any length sample by sample, wrapping on a looping bus.
    void Mix(const Bus& other, float gain = 1.0f) { Add(other.samples, 0, gain); }

    Samples& Data() { return samples; }
    const Samples& Data() const { return samples; }
    int Size() const { return static_cast<int>(samples.size()); }
    bool Loop() const { return loop; }

private:
    Samples samples;
    bool loop;
};

// In-place processing. With loop = true the buffer is treated as one period of an endless signal:
// the effect runs over it twice and keeps the second pass, so its state (filter memory, echo
// tails) at the start is what the end leaves behind and the loop point stays seamless.
void LowPass(Samples& s, float hz, bool loop = false, int rate = kRate);
void HighPass(Samples& s, float hz, bool loop = false, int rate = kRate);
// Feedback echo: wet copies every delay seconds, each `feedback` times the last.
void Echo(Samples& s, float delay, float feedback, float wet, bool loop = false, int rate = kRate);
// A small room (parallel damped combs into series all-passes). size in [0, 1] sets the tail
// (about 0.3 s to 1.5 s), damping in [0, 1] darkens it, wet is the level of the tail added.
void Reverb(Samples& s, float size, float damping, float wet, bool loop = false, int rate = kRate);

// Raised-cosine fades over the first inSeconds and the last outSeconds: the first and last
// samples become exactly 0.
void FadeEdges(Samples& s, float inSeconds, float outSeconds, int rate = kRate);
// Transparent below knee * ceiling, then bends smoothly (tanh) so that no sample passes ceiling.
void SoftLimit(Samples& s, float ceiling, float knee = 0.6f);
// Scales so that the peak is `peak` (silence stays silent).
void NormalizePeak(Samples& s, float peak);
// The finishing chain of a clip: normalise, round off the highest peaks, scale to peakDb (dBFS).
// A one-shot then fades in over 2 ms and out over 10 ms (it starts and ends at exactly 0); a
// loop is not faded but turned to start at its quietest sample within 2 ms of its start, so that
// its first play starts without a step.
void Master(Samples& s, float peakDb, bool loop = false, int rate = kRate);

// The finishing chain by loudness: the shaping of Master (normalise, round off the highest peaks,
// fade or turn the loop), then a gain to `lufs` (Loudness), with the peaks bent (SoftLimit) under
// ceilingDb (dBFS; a one-shot's true peak, a loop's sample peak) where that gain would raise them
// above it; the loudness is trimmed back after the bend, so it lands within a few tenths of a LU
// of `lufs` unless the ceiling forbids it.
void MasterLoudness(Samples& s, float lufs, float ceilingDb, bool loop = false, int rate = kRate);

float DbToGain(float db);
float GainToDb(float gain);

// Measures over samples [begin, end) (end < 0: to the end).
float Peak(const Samples& s, int begin = 0, int end = -1);
float Rms(const Samples& s, int begin = 0, int end = -1);
// The peak between the samples too (4 times oversampled), as a converter makes it.
float TruePeak(const Samples& s);
// Loudness in LUFS by ITU-R BS.1770 / EBU R128 (K-weighting; 400 ms blocks every 100 ms, gated
// at -70 LUFS and 10 LU under the mean of the blocks above that), of the mono signal played on
// one channel. A signal shorter than one block counts as one block padded with silence. Silence:
// -100.
float Loudness(const Samples& s, int rate = kRate);
// A 4th-order Butterworth high-pass at hz (two filter sections): what a phone's small speaker
// leaves of a sound, at 300 Hz.
void HighPass4(Samples& s, float hz, int rate = kRate);
// Sign changes per second: about twice the pitch of a clean tone.
float ZeroCrossingRate(const Samples& s, int begin = 0, int end = -1, int rate = kRate);
// The strongest pitch between minHz and maxHz in a window, by autocorrelation.
float EstimatePitch(const Samples& s, int begin, int count, float minHz = 60.0f, float maxHz = 2000.0f,
                    int rate = kRate);

// The samples as a shared, read-only clip.
std::shared_ptr<const AudioClip> ToClip(const std::string& name, Samples samples, int rate = kRate);

} // namespace Pellix::Engine::Synth
