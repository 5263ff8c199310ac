/*
 * Synthesises the sound effects and two looping tunes from code instead of loading recordings. A
 * table pairs a clip name with a role, a loop flag and a function that mixes rendered voices onto
 * a Bus. SoundBank looks a name up, runs that function for the wanted length and masters the
 * result to the role's loudness, at once in Build or on demand in Defer. PrepareSounds registers
 * deferred clips in a library through one process-wide cache behind a mutex, and DumpSounds writes
 * a library's clips out as WAV files with a list of their roles.
 */
#include "app/SoundBank.h"

#include "app/SoundLibrary.h"
#include "platform/audio/SynthMix.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

namespace Pellix::Global {

namespace {

using namespace Engine::Synth;
using Engine::Waveform;
using Mode = Filter::Mode;

// Mastering by loudness: every clip of a role is made to its role's level (SoundBank::Roles), its
// peaks bent under the role's ceiling, so that clips of one role sound equally loud whatever their
// shape, and the tunes sit under the effects.
using Role = SoundBank::Role;

// Equal-tempered pitch in Hz: 69 is A4 at 440, and each 12 steps double it, so 81 gives 880 and 60
// about 261.6.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// ---- Voices the recipes share -----------------------------------------------------------------

// A low body blow: a sine dropping fast from hz to endHz.
Samples Thud(float hz, float endHz, float decay, float seconds) {
    // The pitch slide takes 0.03 s whatever the length, so a longer Thud gets a longer tail at
    // endHz, not a slower drop.
    return Render(Tone{.wave = Waveform::Sine, .hz = hz, .endHz = endHz, .slide = 0.03f, .seconds = seconds,
                       .envelope = {.attack = 0.002f, .decay = decay, .release = 0.01f}});
}

// A short wooden knock.
Samples Knock(float hz, float decay, float seconds = 0.08f) {
    // The pitch sags by 8 % over the knock (300 Hz ends at 276), and the low-pass takes the edge
    // off the triangle's upper harmonics.
    return Render(Tone{.wave = Waveform::Triangle, .hz = hz, .endHz = hz * 0.92f, .seconds = seconds,
                       .envelope = {.attack = 0.001f, .decay = decay, .release = 0.01f}, .lowpassHz = 3000.0f});
}

// A filtered noise hit, the unpitched half of most effects. The default q of 0.707 is the
// Butterworth value, which leaves no resonant bump at hz; callers raise it to give the noise a
// pitch. The recipes below use a different seed at each call and for each variant, so a new layer
// should take an unused number to avoid doubling another layer's noise.
Samples Burst(Mode mode, float hz, float decay, float seconds, uint32_t seed, float q = 0.707f, float endHz = 0.0f) {
    return Render(Noise{.seconds = seconds, .envelope = {.attack = 0.001f, .decay = decay, .release = 0.01f},
                        .mode = mode, .hz = hz, .endHz = endHz, .q = q, .seed = seed});
}

// A clean, bright chime (near-harmonic partials).
Samples Chime(float hz, float seconds, float decay) {
    // Each partial is a frequency ratio, a level and a decay. The higher ones fade sooner, so the
    // strike is bright and the tail is close to a pure tone at hz.
    return Render(Bell{.hz = hz, .seconds = seconds, .attack = 0.002f, .release = 0.03f,
                       .partials = {{1.0f, 1.0f, decay}, {2.0f, 0.35f, decay * 0.5f}, {3.0f, 0.12f, decay * 0.3f},
                                    {4.01f, 0.06f, decay * 0.2f}}});
}

// A small metallic clink (inharmonic partials that die fast).
Samples Clink(float hz, float seconds, float decay) {
    // The ratios avoid whole numbers, which the ear hears as metal rather than as a note. The top
    // partial decays in a quarter of the time of the lowest.
    return Render(Bell{.hz = hz, .seconds = seconds, .attack = 0.0005f, .release = 0.01f,
                       .partials = {{1.0f, 1.0f, decay}, {2.76f, 0.5f, decay * 0.6f}, {5.4f, 0.25f, decay * 0.4f},
                                    {8.93f, 0.12f, decay * 0.25f}}});
}

// A soft wooden mallet note.
Samples Marimba(float hz, float seconds, float decay) {
    // Nearly all the tail is the fundamental: the partials at 3.93 and 9.2 last a quarter and a
    // tenth as long and only colour the strike.
    return Render(Bell{.hz = hz, .seconds = seconds, .attack = 0.002f, .release = 0.03f,
                       .partials = {{1.0f, 1.0f, decay}, {3.93f, 0.25f, decay * 0.25f}, {9.2f, 0.06f, decay * 0.1f}}});
}

// Air moving past: band-pass noise swelling and fading while its band slides.
Samples Whoosh(float seconds, float fromHz, float toHz, uint32_t seed) {
    // The envelope is given in fractions of the length, so a whoosh keeps its shape at any
    // duration. For 0.1 s it swells for 45 ms, decays for 25 ms and releases over 20 ms.
    Samples s = Render(Noise{.seconds = seconds,
                             .envelope = {.attack = seconds * 0.45f, .decay = seconds * 0.25f, .release = seconds * 0.2f},
                             .mode = Mode::BandPass, .hz = fromHz, .endHz = toHz, .q = 1.5f, .seed = seed});
    LowPass(s, 6000.0f); // the band's upper skirt would hiss
    return s;
}

// One sustained oscillator note, used by the melodic effects and by the tunes' instruments.
// vibratoCents is also the switch for the vibrato: at 0 the rate is set to 0 as well, and any
// positive depth wobbles at 5.5 Hz.
Samples Note(Waveform wave, float hz, float seconds, Envelope envelope, float lowpassHz = 0.0f, float vibratoCents = 0.0f,
             float detuneCents = 0.0f) {
    return Render(Tone{.wave = wave, .hz = hz, .seconds = seconds, .envelope = envelope,
                       .vibratoHz = vibratoCents > 0.0f ? 5.5f : 0.0f, .vibratoCents = vibratoCents,
                       .detuneCents = detuneCents, .lowpassHz = lowpassHz});
}

// ---- Effects ------------------------------------------------------------------------------------

// A hollow wooden block: a mallet on near-harmonic partials, most of it above 300 Hz, so that a
// phone speaker keeps the tap.
Samples WoodBlock(float hz, float seconds, float decay) {
    // The lowest pitch asked for in the recipes is 380 Hz, in NoneStack, so even there the
    // fundamental stays above the 300 Hz mark. At 620 Hz the partials lie near 620, 1252, 1922 and
    // 2914 Hz.
    return Render(Bell{.hz = hz, .seconds = seconds, .attack = 0.0005f, .release = 0.01f,
                       .partials = {{1.0f, 1.0f, decay}, {2.02f, 0.45f, decay * 0.6f}, {3.1f, 0.3f, decay * 0.4f},
                                    {4.7f, 0.15f, decay * 0.25f}}});
}

// The front of a hit: a few milliseconds of bright noise (what makes a tap sound like a tap).
Samples Snap(float hz, float decay, uint32_t seed) { return Burst(Mode::BandPass, hz, decay, 0.03f, seed, 1.1f); }

// A platform landing: a wooden knock with a bright snap in front, over a low thud that headphones
// still carry.
void Stack(Bus& b, float L, int v) {
    // The variant v indexes these arrays without a check, so it must be 0, 1 or 2. The recipe
    // table passes literals; a fourth variant needs a fourth entry in each array.
    const float hz[] = {150.0f, 170.0f, 135.0f};
    const float wood[] = {620.0f, 700.0f, 560.0f};
    const float snap[] = {2600.0f, 3000.0f, 2300.0f};
    // The thud ends at 45 % of its starting pitch: variant 0 falls from 150 to 67.5 Hz.
    b.Add(Thud(hz[v], hz[v] * 0.45f, 0.05f, L), 0, 0.4f);
    b.Add(Snap(snap[v], 0.006f, 11u + static_cast<uint32_t>(v)), 0, 0.4f);
    // The block starts 1 ms after the snap and is made 1 ms shorter, so that it ends with the
    // clip. Other recipes subtract a voice's start time from L for the same reason.
    b.AddAt(WoodBlock(wood[v], L - 0.001f, 0.07f), 0.001f, 0.8f);
    b.Add(Burst(Mode::LowPass, 1400.0f, 0.02f, 0.08f, 14u + static_cast<uint32_t>(v)), 0, 0.3f);
}

// The ideal stack: a softer landing under a chime. The three variants share the pitch
// (IDEAL_STACK_HZ; the combo raises it on play) and differ in timbre: a bright glass, a round
// bell, a mallet-and-bell.
void IdealStack(Bus& b, float L, int v) {
    // The pitch comes from the shared constant, but the offsets below and the 0.0128 s delay in
    // the last variant are written out as times. If the constant changes, they must be worked out
    // again.
    const float hz = SoundBank::IDEAL_STACK_HZ;
    b.Add(Snap(3200.0f, 0.004f, 17u + static_cast<uint32_t>(v)), 0, 0.25f);
    b.Add(Thud(150.0f, 70.0f, 0.04f, 0.12f), 0, 0.25f);
    // Each voice strikes a fraction of a millisecond after the last (inaudible as a delay), so
    // that the three share no waveform, only their pitch.
    const float offsets[] = {0.0f, 0.00064f, 0.00032f}; // half and a quarter of the chime's period
    // The strikes land at 4.00, 4.64 and 4.32 ms for variants 0, 1 and 2, just behind the snap,
    // which starts at 0.
    const float strike = 0.004f + offsets[v];
    // What is left of the clip after the strike. The later voices subtract their own starts, up to
    // 0.06 s, so L has to be longer than that.
    const float body = L - strike;
    switch (v) {
    case 0: // glass: clean harmonics, an octave shimmer
        // A main chime on the pitch, then a quiet one an octave higher 50 ms in, which reads as
        // shimmer rather than as a second note.
        b.AddAt(Chime(hz, body, 0.2f), strike, 0.8f);
        b.AddAt(Chime(hz * 2.0f, L - 0.05f, 0.08f), 0.05f, 0.18f);
        break;
    case 1: // bell: a softer fundamental under a bright, slightly inharmonic ring
        // Spelled out instead of calling Chime because the balance differs: the third partial, at
        // 0.45, is stronger than the second, and 2.99, 4.16 and 5.02 sit slightly off the
        // harmonics.
        b.AddAt(Render(Bell{.hz = hz, .seconds = body, .attack = 0.002f, .release = 0.03f,
                            .partials = {{1.0f, 0.7f, 0.24f}, {2.0f, 0.3f, 0.12f}, {2.99f, 0.45f, 0.09f}, {4.16f, 0.2f, 0.06f},
                                         {5.02f, 0.12f, 0.04f}}}),
                strike, 0.8f);
        break;
    default: // mallet and bell: a woody knock that blooms into a chime and its fifth
        b.AddAt(Marimba(hz, body, 0.12f), strike, 0.55f);
        // The chime follows the mallet by 12.8 ms. With half a period given above as 0.64 ms, that
        // is ten whole periods, so the two fundamentals add up in step instead of cancelling.
        b.AddAt(Chime(hz, body, 0.16f), strike + 0.0128f, 0.45f);
        b.AddAt(Chime(hz * 1.5f, L - 0.06f, 0.06f), 0.06f, 0.15f);
        break;
    }
    // Reverb works on the whole mix in place, so it has to come after the last voice; a voice
    // added later would stay dry.
    Reverb(b.Data(), 0.25f, 0.5f, 0.2f);
}

// A missed stack: a dull, cracked knock and a falling groan, over the low thud.
void NoneStack(Bus& b, float L, int v) {
    // There are two variants. The pitches only ask whether v is 0, while the seeds still use v
    // itself.
    const float low = v == 0 ? 90.0f : 80.0f;
    b.Add(Thud(low, low * 0.45f, 0.12f, L), 0, 0.6f);
    b.Add(Snap(v == 0 ? 1600.0f : 1400.0f, 0.012f, 41u + static_cast<uint32_t>(v)), 0, 0.6f);
    b.Add(Burst(Mode::BandPass, v == 0 ? 700.0f : 620.0f, 0.09f, 0.35f, 43u + static_cast<uint32_t>(v), 0.9f), 0, 0.5f);
    b.AddAt(WoodBlock(v == 0 ? 420.0f : 380.0f, 0.2f, 0.05f), 0.002f, 0.6f);
    // The groan slides down one octave, from 440 to 220 Hz or from 392 to 196 Hz, starting 30 ms
    // after the hit so that it does not blur the knock.
    const float from = v == 0 ? 440.0f : 392.0f;
    b.AddAt(Render(Tone{.wave = Waveform::Saw, .hz = from, .endHz = from * 0.5f, .seconds = L - 0.03f,
                        .envelope = {.attack = 0.01f, .decay = 0.2f, .release = 0.05f}, .lowpassHz = 2200.0f}),
            0.03f, 0.4f);
}

// One of four steps, so v must be 0 to 3. The std::min calls cap the two layers at 80 and 90 ms: a
// long clip still holds a short tap, and a shorter clip cuts them to its own length.
void Footstep(Bus& b, float L, int v) {
    const float band[] = {800.0f, 950.0f, 700.0f, 1100.0f};
    const float low[] = {110.0f, 100.0f, 120.0f, 95.0f};
    b.Add(Burst(Mode::BandPass, band[v], 0.036f, std::min(L, 0.08f), 21u + static_cast<uint32_t>(v), 0.9f), 0, 1.0f);
    b.Add(Thud(low[v], low[v] * 0.6f, 0.04f, std::min(L, 0.09f)), 0, 0.6f);
}

// A kick: the swing's whoosh, then the hit: a slap with a bright snap over a punch.
void Kick(Bus& b, float L, int v) {
    // The hit is set at 0.09 s, in the last 10 ms of the 0.1 s whoosh, so that the swing runs into
    // the contact without a gap. Moving it means changing all three AddAt starts and the thud's
    // length together.
    const float from[] = {500.0f, 600.0f, 450.0f};
    const float to[] = {2500.0f, 3000.0f, 2200.0f};
    const float punch[] = {130.0f, 145.0f, 120.0f};
    const float slap[] = {900.0f, 1000.0f, 820.0f};
    b.Add(Whoosh(0.1f, from[v], to[v], 31u + static_cast<uint32_t>(v)), 0, 0.4f);
    b.AddAt(Thud(punch[v], 50.0f, 0.04f, L - 0.09f), 0.09f, 0.55f);
    b.AddAt(Snap(2400.0f, 0.008f, 35u + static_cast<uint32_t>(v)), 0.09f, 0.7f);
    b.AddAt(Burst(Mode::BandPass, slap[v], 0.025f, 0.1f, 38u + static_cast<uint32_t>(v), 0.8f), 0.09f, 0.7f);
}

// A falling whistle: a sine gliding from A5 (880 Hz) down to G3 (196 Hz) with a fast vibrato, over
// a quiet downward whoosh that stops at 80 % of the clip.
void Fall(Bus& b, float L) {
    b.Add(Render(Tone{.wave = Waveform::Sine, .hz = 880.0f, .endHz = 196.0f, .seconds = L,
                      .envelope = {.attack = 0.03f, .decay = 0.5f, .sustain = 0.2f, .release = 0.2f},
                      .vibratoHz = 7.0f, .vibratoCents = 25.0f}),
          0, 0.8f);
    b.Add(Whoosh(L * 0.8f, 1200.0f, 400.0f, 51u), 0, 0.2f);
}

// A thud under three falling notes that spell a C major triad from the top.
void CharacterDead(Bus& b, float L) {
    b.Add(Thud(120.0f, 55.0f, 0.08f, 0.3f), 0, 0.6f);
    const float notes[] = {392.0f, 329.6f, 261.6f}; // G4 E4 C4
    for (int i = 0; i < 3; ++i) {
        const float at = 0.15f * static_cast<float>(i);
        // The notes start 0.15 s apart, and the first two last 0.18 s, so each overlaps the next
        // by 30 ms. The last starts at 0.3 s, runs to the end of the clip and alone gets vibrato.
        const float len = i < 2 ? 0.18f : L - at;
        b.AddAt(Note(Waveform::Triangle, notes[i], len, {.attack = 0.005f, .decay = 0.25f, .sustain = 0.3f, .release = 0.05f},
                     1800.0f, i == 2 ? 30.0f : 0.0f),
                at, 0.5f);
    }
}

// A rising sine chirp with a whoosh whose band climbs along with it. Both stop short of the clip's
// end, at 80 % and 75 % of L.
void JumpStart(Bus& b, float L) {
    b.Add(Render(Tone{.wave = Waveform::Sine, .hz = 280.0f, .endHz = 760.0f, .seconds = L * 0.8f,
                      .envelope = {.attack = 0.005f, .decay = 0.08f, .sustain = 0.3f, .release = 0.03f}}),
          0, 0.8f);
    b.Add(Whoosh(L * 0.75f, 800.0f, 2500.0f, 61u), 0, 0.25f);
}

// Landing from a jump: a soft thud with a scuff of grit that a small speaker still plays.
void JumpGrounded(Bus& b, float L) {
    b.Add(Thud(120.0f, 55.0f, 0.04f, L), 0, 0.35f);
    b.Add(Snap(1800.0f, 0.01f, 62u), 0, 0.55f);
    b.Add(Burst(Mode::BandPass, 900.0f, 0.035f, 0.12f, 63u, 0.8f), 0, 0.6f);
}

// The golem crumbling: a deep fall under grinding rock and the stones breaking off it.
void GolemDead(Bus& b, float L) {
    b.Add(Thud(75.0f, 32.0f, 0.25f, L), 0, 0.5f);
    b.Add(Render(Noise{.seconds = L, .envelope = {.attack = 0.01f, .decay = 0.3f, .release = 0.1f}, .mode = Mode::BandPass,
                       .hz = 700.0f, .endHz = 400.0f, .q = 0.7f, .seed = 71u}),
          0, 0.6f);
    // The gaps between the stones grow unevenly, so the debris does not tick like a clock. Band
    // and gain fall with i: the first burst is at 1600 Hz and 0.7, the sixth at 850 Hz and 0.35.
    const float times[] = {0.0f, 0.05f, 0.14f, 0.22f, 0.33f, 0.45f};
    for (int i = 0; i < 6; ++i) {
        b.AddAt(Burst(Mode::BandPass, 1600.0f - 150.0f * static_cast<float>(i), 0.035f, 0.1f, 72u + static_cast<uint32_t>(i), 1.0f),
                times[i], 0.7f - 0.07f * static_cast<float>(i));
    }
}

// Bones clattering down: nine dry knocks, each with a tiny click on top, over a soft thud. The
// times are fixed and ignore the clip length; the last knock starts at 0.52 s and is 0.04 s long,
// so the clip should last at least 0.56 s.
void SkeletonDead(Bus& b, float) {
    b.Add(Thud(140.0f, 70.0f, 0.05f, 0.2f), 0, 0.5f);
    const float times[] = {0.0f, 0.06f, 0.11f, 0.17f, 0.22f, 0.28f, 0.35f, 0.43f, 0.52f};
    for (int k = 0; k < 9; ++k) {
        // The modulus scatters the pitches in a fixed order without a random source: k = 0 to 4
        // give 900, 1037, 1174, 1311 and 948 Hz.
        const float hz = 900.0f + static_cast<float>((k * 137) % 500);
        // The gain falls in a straight line from 0.6 for the first knock to 0.2 for the ninth.
        const float gain = 0.6f * (1.0f - static_cast<float>(k) / 12.0f);
        b.AddAt(Knock(hz, 0.012f, 0.04f), times[k], gain);
        b.AddAt(Burst(Mode::BandPass, 2500.0f, 0.008f, 0.03f, 81u + static_cast<uint32_t>(k), 2.0f), times[k], gain * 0.6f);
    }
}

// A wobbling cry that drops from 720 to 240 Hz, with a breath of noise and a thud. All lengths are
// fixed; the longest layer takes 0.35 s.
void JumperDead(Bus& b, float) {
    b.Add(Render(Tone{.wave = Waveform::Triangle, .hz = 720.0f, .endHz = 240.0f, .seconds = 0.35f,
                      .envelope = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.2f, .release = 0.05f},
                      .vibratoHz = 12.0f, .vibratoCents = 40.0f}),
          0, 0.7f);
    b.Add(Burst(Mode::BandPass, 1200.0f, 0.08f, 0.3f, 91u, 0.8f), 0, 0.6f);
    b.Add(Thud(110.0f, 50.0f, 0.08f, 0.3f), 0, 0.5f);
}

// A grinding rumble that rises for 0.42 s and then a heavy stop. The thud and the knock start
// exactly where the rumble ends, and the thud takes the rest of the clip, so L must be more than
// 0.42 s.
void GateOpen(Bus& b, float L) {
    b.Add(Render(Tone{.wave = Waveform::Saw, .hz = 90.0f, .endHz = 130.0f, .seconds = 0.42f,
                      .envelope = {.attack = 0.05f, .hold = 0.2f, .decay = 0.1f, .sustain = 0.5f, .release = 0.08f},
                      .vibratoHz = 9.0f, .vibratoCents = 80.0f, .lowpassHz = 900.0f}),
          0, 0.45f);
    b.AddAt(Thud(100.0f, 50.0f, 0.06f, L - 0.42f), 0.42f, 1.0f);
    b.AddAt(Knock(300.0f, 0.03f), 0.42f, 0.4f);
}

void GateDestroy(Bus& b, float L) {
    b.Add(Burst(Mode::LowPass, 2500.0f, 0.12f, 0.5f, 101u), 0, 0.8f);
    const float times[] = {0.0f, 0.04f, 0.09f, 0.15f, 0.24f, 0.36f};
    for (int i = 0; i < 6; ++i) {
        // The planks are pitched by the same modulus trick as the bones: 280, 377, 474, 331, 428
        // and 285 Hz, each 0.05 quieter than the one before.
        b.AddAt(Knock(280.0f + static_cast<float>((i * 97) % 240), 0.03f), times[i], 0.5f - 0.05f * static_cast<float>(i));
    }
    b.Add(Thud(90.0f, 40.0f, 0.15f, L), 0, 0.9f);
}

// A low crash and a thud with eight chips scattered over its opening.
void StoneDestroy(Bus& b, float L) {
    b.Add(Burst(Mode::LowPass, 1200.0f, 0.18f, 0.6f, 111u), 0, 0.8f);
    b.Add(Thud(80.0f, 38.0f, 0.12f, L), 0, 1.0f);
    // Chip times are drawn from a source with a fixed seed of its own, apart from the seeds 113 to
    // 120 that shape the chips' noise.
    NoiseSource when(112u);
    for (int i = 0; i < 8; ++i) {
        b.AddAt(Burst(Mode::BandPass, 2200.0f, 0.01f, 0.04f, 113u + static_cast<uint32_t>(i), 1.5f), 0.3f * when.Unit(), 0.3f);
    }
}

// A warning horn: two sawtooth voices a fifth apart, filtered round, swelling in.
void StoneHorn(Bus& b, float L) {
    // The voices sit on G3 and D4. Starting at 0.944 of the pitch is one semitone flat (196 Hz
    // begins near 185), and the slide reaches the note in 50 ms, like a player's lip finding it.
    for (const auto& [hz, gain] : {std::pair{196.0f, 0.6f}, std::pair{293.7f, 0.4f}}) {
        b.Add(Render(Tone{.wave = Waveform::Saw, .hz = hz * 0.944f, .endHz = hz, .slide = 0.05f, .seconds = L,
                          .envelope = {.attack = 0.08f, .decay = 0.6f, .sustain = 0.75f, .release = 0.25f},
                          .vibratoHz = 5.0f, .vibratoCents = 6.0f, .detuneCents = 8.0f, .lowpassHz = 700.0f,
                          .lowpassEndHz = 1300.0f}),
              0, gain);
    }
    Reverb(b.Data(), 0.5f, 0.5f, 0.25f);
}

// Played under two names in the table, fake_destroy and fake_break, so a change here is heard in
// both. The layers have fixed lengths of up to 0.5 s.
void FakeDestroy(Bus& b, float) {
    b.Add(Burst(Mode::BandPass, 900.0f, 0.2f, 0.5f, 121u, 0.8f), 0, 0.8f);
    b.Add(Render(Tone{.wave = Waveform::Triangle, .hz = 480.0f, .endHz = 190.0f, .seconds = 0.4f,
                      .envelope = {.attack = 0.005f, .decay = 0.2f, .release = 0.05f}}),
          0, 0.4f);
    b.Add(Thud(100.0f, 45.0f, 0.08f, 0.3f), 0, 0.5f);
}

// A rising C major arpeggio with a sweep from 400 to 1600 Hz underneath.
void BoostActivate(Bus& b, float L) {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.07f * static_cast<float>(i);
        // Each chime lasts until the clip ends, not until the next one starts, so the four notes
        // build up into a held chord.
        b.AddAt(Chime(notes[i], L - at, 0.2f), at, 0.55f);
    }
    b.Add(Render(Tone{.wave = Waveform::Sine, .hz = 400.0f, .endHz = 1600.0f, .seconds = 0.3f,
                      .envelope = {.attack = 0.05f, .decay = 0.15f, .release = 0.05f}}),
          0, 0.25f);
    Reverb(b.Data(), 0.3f, 0.5f, 0.2f);
}

// Two chimes a fourth apart. The second enters at 60 ms, while the first still has 20 ms to run,
// so there is no hole between them.
void CoinCollect(Bus& b, float L) {
    b.Add(Chime(987.8f, 0.08f, 0.05f), 0, 0.7f);          // B5
    b.AddAt(Chime(1318.5f, L - 0.06f, 0.1f), 0.06f, 0.9f); // E6
}

// One star of the result screen: a bright two-note chime, a step higher for each star.
void ResultStar(Bus& b, float L, int index) {
    const float roots[] = {1046.5f, 1174.7f, 1318.5f}; // C6 D6 E6
    // index must be 0, 1 or 2. The second note is a fifth above the root, so the first star goes
    // from 1046.5 to about 1570 Hz.
    const float root = roots[index];
    b.Add(Chime(root, 0.1f, 0.06f), 0, 0.6f);
    b.AddAt(Chime(root * 1.5f, L - 0.07f, 0.18f), 0.07f, 0.7f);
    Echo(b.Data(), 0.09f, 0.25f, 0.3f);
}

// The notes of CoinCollect backwards, E6 and then B5, behind a clink. The table uses it for both
// coin_destroy and coin_break.
void CoinDestroy(Bus& b, float L) {
    b.Add(Clink(1800.0f, 0.12f, 0.04f), 0, 0.6f);
    b.AddAt(Chime(1318.5f, 0.08f, 0.04f), 0.02f, 0.5f);
    b.AddAt(Chime(987.8f, L - 0.09f, 0.07f), 0.09f, 0.6f);
    // Filtering the finished mix dulls the clink and both chimes together, which sets the loss
    // apart from the bright pickup sound.
    LowPass(b.Data(), 3500.0f);
}

void GemCollect(Bus& b, float L) {
    const float notes[] = {1318.5f, 1661.2f, 1975.5f}; // E6 G#6 B6
    for (int i = 0; i < 3; ++i) {
        const float at = 0.05f * static_cast<float>(i);
        b.AddAt(Chime(notes[i], L - at, 0.12f), at, 0.6f);
    }
    // E7 closes the run quietly at 0.15 s, the place where a fourth note of the loop would fall.
    b.AddAt(Chime(2637.0f, L - 0.15f, 0.15f), 0.15f, 0.25f);
    Echo(b.Data(), 0.07f, 0.3f, 0.3f);
}

// A hiss of high-passed noise and four quick clinks whose pitches jump about instead of rising or
// falling. It ignores the clip length; the last clink ends at 0.24 s.
void GemBreak(Bus& b, float) {
    b.Add(Burst(Mode::HighPass, 4000.0f, 0.03f, 0.15f, 131u), 0, 0.5f);
    const float hz[] = {2100.0f, 2900.0f, 2500.0f, 3300.0f};
    const float times[] = {0.0f, 0.02f, 0.05f, 0.09f};
    for (int i = 0; i < 4; ++i) b.AddAt(Clink(hz[i], 0.15f, 0.03f), times[i], 0.5f - 0.08f * static_cast<float>(i));
}

// A cheerful whoop up and down, under a run of chimes.
void FinishYahoo(Bus& b, float) {
    // The whoop climbs an octave in 0.22 s, and its second half begins at 0.2 s, so the two tones
    // join up and sound like one voice turning downwards.
    b.Add(Render(Tone{.wave = Waveform::Triangle, .hz = 392.0f, .endHz = 784.0f, .seconds = 0.22f,
                      .envelope = {.attack = 0.01f, .decay = 0.0f, .release = 0.04f}, .lowpassHz = 2500.0f}),
          0, 0.5f);
    b.AddAt(Render(Tone{.wave = Waveform::Triangle, .hz = 880.0f, .endHz = 660.0f, .seconds = 0.5f,
                        .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.5f, .release = 0.15f},
                        .vibratoHz = 6.0f, .vibratoCents = 30.0f, .lowpassHz = 2000.0f}),
            0.2f, 0.5f);
    const float notes[] = {783.99f, 1046.5f, 1318.5f, 1568.0f};
    // Chimes enter at 0.05, 0.12, 0.19 and 0.26 s and last 0.5 s each, so the last one ends at
    // 0.76 s.
    for (int i = 0; i < 4; ++i) b.AddAt(Chime(notes[i], 0.5f, 0.2f), 0.05f + 0.07f * static_cast<float>(i), 0.35f);
    Reverb(b.Data(), 0.4f, 0.5f, 0.25f);
}

// Three mallet notes climb C, E, G in steps of 0.1 s, and the full chord answers at 0.3 s, where
// the fourth step falls. L must be longer than 0.3 s for that chord.
void LevelWin(Bus& b, float L) {
    const float arp[] = {523.25f, 659.25f, 783.99f};
    for (int i = 0; i < 3; ++i) b.AddAt(Marimba(arp[i], 0.4f, 0.25f), 0.1f * static_cast<float>(i), 0.6f);
    for (float hz : {523.25f, 659.25f, 783.99f, 1046.5f}) b.AddAt(Chime(hz, L - 0.3f, 0.5f), 0.3f, 0.35f);
    b.AddAt(Note(Waveform::Triangle, 1046.5f, 0.9f, {.attack = 0.02f, .decay = 0.5f, .sustain = 0.4f, .release = 0.3f}, 3000.0f, 15.0f),
            0.3f, 0.35f);
    // Here Thud serves as a bass note: it moves only from 130.8 to 128 Hz, so it holds C3 instead
    // of dropping like a blow.
    b.AddAt(Thud(130.8f, 128.0f, 0.3f, 0.8f), 0.3f, 0.5f);
    Reverb(b.Data(), 0.6f, 0.4f, 0.3f);
}

// A slow chromatic slide down that settles with a wobble.
void LevelDefeat(Bus& b, float) {
    const float notes[] = {392.0f, 370.0f, 349.2f, 329.6f}; // G4 F#4 F4 E4
    for (int i = 0; i < 4; ++i) {
        // The first three notes fill their 0.25 s steps exactly. The last starts at 0.75 s, holds
        // for 0.6 s with vibrato and so ends at 1.35 s, whatever length the clip has.
        const float len = i < 3 ? 0.25f : 0.6f;
        b.AddAt(Note(Waveform::Triangle, notes[i], len, {.attack = 0.01f, .decay = 0.3f, .sustain = 0.6f, .release = 0.06f},
                     1800.0f, i == 3 ? 35.0f : 0.0f),
                0.25f * static_cast<float>(i), 0.55f);
    }
    b.AddAt(Note(Waveform::Sine, 130.8f, 0.6f, {.attack = 0.01f, .decay = 0.4f, .sustain = 0.3f, .release = 0.1f}), 0.75f, 0.4f);
    Reverb(b.Data(), 0.5f, 0.5f, 0.25f);
}

// A lost run: a short sting, a muted horn falling a minor third over a low hit, then a wobble.
void RunLost(Bus& b, float L) {
    b.Add(Thud(110.0f, 50.0f, 0.1f, 0.35f), 0, 0.4f);
    b.Add(Snap(1800.0f, 0.01f, 191u), 0, 0.3f);
    const float notes[] = {466.2f, 392.0f}; // B-flat 4, G4
    for (int i = 0; i < 2; ++i) {
        const float at = 0.02f + 0.16f * static_cast<float>(i);
        // The first note lasts from 0.02 to 0.20 s and the second enters at 0.18 s, a 20 ms
        // overlap that keeps the fall connected. The second runs to the clip's end and is the one
        // that wobbles.
        const float len = i == 0 ? 0.18f : L - at;
        b.AddAt(Render(Tone{.wave = Waveform::Saw, .hz = notes[i], .seconds = len,
                            .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.4f, .release = 0.12f},
                            .vibratoHz = i == 1 ? 6.0f : 0.0f, .vibratoCents = i == 1 ? 30.0f : 0.0f, .detuneCents = 9.0f,
                            .lowpassHz = 2000.0f, .lowpassEndHz = 700.0f}),
                at, 0.45f);
    }
    Reverb(b.Data(), 0.4f, 0.5f, 0.2f);
}

// A new best score: a bright fanfare climbing to the octave, with sparkles.
void NewHighscore(Bus& b, float L) {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.09f * static_cast<float>(i);
        const float len = i < 3 ? 0.16f : L - at;
        // A square-wave brass part carries the tune, and each note is doubled by a chime an octave
        // higher. The first three last 0.16 s against steps of 0.09 s; the top one rings out with
        // vibrato.
        b.AddAt(Note(Waveform::Square, notes[i], len, {.attack = 0.005f, .decay = 0.3f, .sustain = 0.5f, .release = 0.15f}, 2600.0f,
                     i == 3 ? 20.0f : 0.0f),
                at, 0.3f);
        b.AddAt(Chime(notes[i] * 2.0f, len, 0.15f), at, 0.3f);
    }
    // Five sparkles from 0.35 s on, cycling through three pitches: 2093, 2393, 2693, 2093 and 2393
    // Hz.
    for (int k = 0; k < 5; ++k) b.AddAt(Chime(2093.0f + 300.0f * static_cast<float>(k % 3), 0.2f, 0.06f), 0.35f + 0.08f * static_cast<float>(k), 0.2f);
    Reverb(b.Data(), 0.5f, 0.4f, 0.25f);
}

// A clock-like clink with a click of noise only 12 ms long. Variant 0 is the higher one, at 2000
// Hz; any other v gives 1500 Hz.
void Tick(Bus& b, float, int v) {
    b.Add(Clink(v == 0 ? 2000.0f : 1500.0f, 0.1f, 0.035f), 0, 0.7f);
    b.Add(Burst(Mode::HighPass, 5000.0f, 0.003f, 0.012f, 141u + static_cast<uint32_t>(v)), 0, 0.4f);
}

// A chirp down from 1400 to 900 Hz, nearly all over within 50 ms, and a trace of noise for the
// contact.
void UiClick(Bus& b, float) {
    b.Add(Render(Tone{.wave = Waveform::Sine, .hz = 1400.0f, .endHz = 900.0f, .slide = 0.01f, .seconds = 0.05f,
                      .envelope = {.attack = 0.001f, .decay = 0.015f, .release = 0.005f}}),
          0, 0.8f);
    b.AddAt(Marimba(1180.0f, 0.07f, 0.045f), 0.002f, 0.45f); // a little body, so it is not only a tick
    b.Add(Burst(Mode::HighPass, 3000.0f, 0.004f, 0.02f, 151u), 0, 0.3f);
}

// Two mallet notes a fifth apart, C5 and G5, with a rising whoosh. The second takes what is left
// after 0.08 s.
void UiPlay(Bus& b, float L) {
    b.Add(Marimba(523.25f, 0.2f, 0.12f), 0, 0.6f);
    b.AddAt(Marimba(783.99f, L - 0.08f, 0.2f), 0.08f, 0.7f);
    b.Add(Whoosh(0.25f, 600.0f, 2000.0f, 152u), 0, 0.2f);
}

void UiBuy(Bus& b, float L) {
    b.Add(Clink(2600.0f, 0.1f, 0.03f), 0, 0.3f);
    const float notes[] = {1318.5f, 1568.0f, 2093.0f};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.06f * static_cast<float>(i);
        // The first two chimes are short and die fast; the third, at 0.12 s, rings to the end so
        // that the phrase has a clear finish.
        b.AddAt(Chime(notes[i], i < 2 ? 0.12f : L - at, i < 2 ? 0.06f : 0.2f), at, 0.6f);
    }
    Echo(b.Data(), 0.08f, 0.3f, 0.25f);
}

// Two dull square buzzes, the second a major third lower, which sounds like a refusal.
void UiLock(Bus& b, float L) {
    const Envelope env{.attack = 0.003f, .decay = 0.05f, .sustain = 0.2f, .release = 0.02f};
    b.Add(Note(Waveform::Square, 220.0f, 0.09f, env, 900.0f), 0, 0.6f);
    // The second buzz is at most 0.15 s long but never outlasts the clip: with L = 0.2 s it gets
    // 0.09 s.
    b.AddAt(Note(Waveform::Square, 174.6f, std::min(0.15f, L - 0.11f), env, 900.0f), 0.11f, 0.6f);
}

// A sine sweep under three rising chimes that overlap into an open C chord. The chimes begin at
// 0.05, 0.12 and 0.19 s, so L must exceed the last of these.
void UiUpgrade(Bus& b, float L) {
    b.Add(Render(Tone{.wave = Waveform::Sine, .hz = 300.0f, .endHz = 1200.0f, .seconds = 0.25f,
                      .envelope = {.attack = 0.03f, .decay = 0.1f, .release = 0.03f}}),
          0, 0.3f);
    const float notes[] = {523.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.05f + 0.07f * static_cast<float>(i);
        b.AddAt(Chime(notes[i], L - at, 0.15f), at, 0.5f);
    }
    Reverb(b.Data(), 0.3f, 0.5f, 0.2f);
}

// A chime, a falling whoosh and a higher answer at 0.2 s, doubled by a soft mallet note, like one
// thing being traded for another.
void UiExchange(Bus& b, float L) {
    b.Add(Chime(783.99f, 0.25f, 0.1f), 0, 0.55f);
    b.AddAt(Whoosh(0.2f, 1500.0f, 500.0f, 153u), 0.05f, 0.3f);
    b.AddAt(Chime(1046.5f, L - 0.2f, 0.15f), 0.2f, 0.6f);
    b.AddAt(Marimba(659.25f, L - 0.2f, 0.12f), 0.2f, 0.3f);
}

// A single whoosh over 90 % of the clip. Variants 0 and 1 sweep upwards and variant 2 sweeps down;
// v must stay within 0 to 2.
void UiSwipe(Bus& b, float L, int v) {
    const float from[] = {500.0f, 700.0f, 2800.0f};
    const float to[] = {2600.0f, 3200.0f, 700.0f};
    b.Add(Whoosh(L * 0.9f, from[v], to[v], 161u + static_cast<uint32_t>(v)), 0, 1.0f);
}

// Two mallet notes, up for on and down for off.
void UiToggle(Bus& b, float, bool on) {
    const float low = 659.25f, high = 987.8f; // E5, B5
    b.Add(Marimba(on ? low : high, 0.1f, 0.06f), 0, 0.6f);
    b.AddAt(Marimba(on ? high : low, 0.12f, 0.08f), 0.07f, 0.7f);
}

// Three quick chimes, up for on and down for off.
void UiMusicToggle(Bus& b, float, bool on) {
    const float notes[] = {523.25f, 659.25f, 783.99f};
    // Off reads the same notes backwards: i = 0, 1, 2 picks G5, E5, C5.
    for (int i = 0; i < 3; ++i) b.AddAt(Chime(notes[on ? i : 2 - i], 0.1f, 0.06f), 0.05f * static_cast<float>(i), 0.5f);
}

void UiLanguage(Bus& b, float) {
    b.Add(Marimba(880.0f, 0.07f, 0.05f), 0, 0.6f);
    b.AddAt(Marimba(1174.7f, 0.09f, 0.05f), 0.05f, 0.6f);
}

// ---- Tunes --------------------------------------------------------------------------------------

constexpr int BARS = 16;
// A tune is 16 * 4 = 64 beats and fills its clip exactly, so the clip's length sets the tempo: 32
// s gives 0.5 s a beat, or 120 beats per minute.
constexpr int BEATS_PER_BAR = 4;

// The bass has a field of its own because the tones are not always in root position: F is written
// 57, 60, 65 (A, C, F) over bass 41, which keeps the pads' hands still from chord to chord.
struct Chord {
    float tones[3]; // MIDI notes, mid register
    float root;     // MIDI bass note
};
// Times count from 0, so beat 2 is the bar's third beat. In the melodies below, beat plus beats
// stays within the four beats of the bar.
struct MelodyNote {
    float beat;  // from the start of its bar
    float beats; // length
    float midi;
};

// Places notes on a looping bus by beat; renders each distinct (instrument, pitch, length) once.
class Sequencer {
public:
    // Holds a reference to the bus, so the bus must outlive the sequencer.
    Sequencer(Bus& bus, float beatSeconds) : bus(bus), beat(beatSeconds) {}

    // Mixes one note at a beat counted from the start of the tune. make receives the pitch in Hz
    // and the length in seconds, and runs only if no earlier note had the same key. Neither make
    // nor gain is part of the key: gain is applied as the note is mixed, and one instrument number
    // must always go with the same make, or a note would be given another instrument's samples.
    template <typename Make>
    void Play(int instrument, float atBeat, float beats, float midi, float gain, Make&& make) {
        const int count = SampleCount(beats * beat);
        // Pitch is stored as whole hundredths of a semitone and length as a sample count, so equal
        // notes match exactly without comparing floats. MIDI 60 becomes 6000.
        const auto key = std::make_tuple(instrument, static_cast<int>(std::lround(midi * 100.0f)), count);
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(key, make(Midi(midi), beats * beat)).first;
        // The start is worked out from beat 0 and not added up from note to note, so rounding to
        // samples does not build up over the tune.
        bus.Add(it->second, SampleCount(atBeat * beat), gain);
    }
    float Beat() const { return beat; }

private:
    Bus& bus;
    float beat;
    std::map<std::tuple<int, int, int>, Samples> cache;
};

// The menu tune: light and unhurried, 16 bars in C major (intro of mallets, then a flute-like
// melody over soft pads, bass and a shaker on the off-beats).
void MenuMusic(Bus& b, float L) {
    const Chord C{{60, 64, 67}, 48}, Am{{57, 60, 64}, 45}, F{{57, 60, 65}, 41}, G{{55, 59, 62}, 43}, Em{{55, 59, 64}, 40};
    const Chord bars[BARS] = {C, Am, F, G, C, Am, F, G, F, G, Em, Am, F, G, C, C};
    // The first entry is bar 5, since the loop reads melody[bar - 4]. There must be BARS - 4 = 12
    // entries; the empty last one rests the flute before the loop returns to the intro.
    const std::vector<std::vector<MelodyNote>> melody = {
        {{0, 1, 76}, {1, 1, 79}, {2, 2, 76}},
        {{0, 1, 72}, {1, 1, 74}, {2, 1, 76}, {3, 1, 72}},
        {{0, 2, 77}, {2, 1, 76}, {3, 1, 74}},
        {{0, 3, 74}, {3, 1, 71}},
        {{0, 1, 77}, {1, 1, 81}, {2, 2, 84}},
        {{0, 1, 83}, {1, 1, 81}, {2, 2, 79}},
        {{0, 1, 79}, {1, 1, 76}, {2, 2, 71}},
        {{0, 3, 72}, {3, 1, 74}},
        {{0, 1, 76}, {1, 1, 77}, {2, 2, 81}},
        {{0, 1, 79}, {1, 1, 77}, {2, 2, 74}},
        {{0, 4, 72}},
        {},
    };
    Sequencer seq(b, L / static_cast<float>(BARS * BEATS_PER_BAR));
    // Pads are rendered 0.3 s longer than their four beats, so that one chord's release covers the
    // slow attack of the next.
    auto pad = [](float hz, float s) {
        return Note(Waveform::Triangle, hz, s + 0.3f, {.attack = 0.25f, .decay = 0.8f, .sustain = 0.6f, .release = 0.35f}, 1600.0f,
                    0.0f, 7.0f);
    };
    // A mallet ignores the asked length and rings for 0.6 s, as a struck bar would, over the notes
    // that follow it.
    auto mallet = [](float hz, float) { return Marimba(hz, 0.6f, 0.22f); };
    auto bass = [](float hz, float s) {
        return Note(Waveform::Triangle, hz, s, {.attack = 0.01f, .decay = 0.4f, .sustain = 0.5f, .release = 0.08f}, 600.0f);
    };
    auto flute = [](float hz, float s) {
        return Note(Waveform::Triangle, hz, s, {.attack = 0.04f, .decay = 0.5f, .sustain = 0.7f, .release = 0.12f}, 2500.0f, 12.0f);
    };
    // The shaker uses neither argument, so the pitch of 0 and the length of 0.125 passed to Play
    // serve only as its cache key.
    auto shaker = [](float, float) { return Burst(Mode::BandPass, 6000.0f, 0.025f, 0.06f, 171u, 1.0f); };
    const int arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& c = bars[bar];
        const float start = static_cast<float>(bar * BEATS_PER_BAR);
        for (float tone : c.tones) seq.Play(0, start, 4.0f, tone, 0.16f, pad);
        seq.Play(1, start, 2.0f, c.root, 0.5f, bass);
        // The second half of the bar moves the bass up seven semitones to the chord's fifth: C
        // goes from 48 to 55.
        seq.Play(1, start + 2.0f, 2.0f, c.root + 7.0f, 0.45f, bass);
        for (int e = 0; e < 8; ++e) {
            // The figure plays an octave above the pad, except that the fifth eighth note lifts
            // the lowest tone two octaves. For C this gives 72, 76, 79, 76, 84, 76, 79, 76.
            const float tone = c.tones[arp[e]] + (e >= 4 && arp[e] == 0 ? 24.0f : 12.0f);
            seq.Play(2, start + 0.5f * static_cast<float>(e), 0.5f, tone, e % 2 == 0 ? 0.22f : 0.16f, mallet);
        }
        if (bar >= 4) {
            for (int e = 0; e < 4; ++e) seq.Play(3, start + 0.5f + static_cast<float>(e), 0.125f, 0.0f, 0.1f, shaker);
            for (const MelodyNote& n : melody[static_cast<size_t>(bar - 4)]) seq.Play(4, start + n.beat, n.beats, n.midi, 0.34f, flute);
        }
    }
    // Both passes run over the finished mix. The trailing true marks it as a loop; the one-shot
    // effects leave that argument out.
    LowPass(b.Data(), 9000.0f, true);
    Reverb(b.Data(), 0.6f, 0.4f, 0.35f, true);
}

// The game tune: brisker, 16 bars in A minor with a steady beat, a pulsing bass, a sixteenth
// arpeggio and a lead from bar 5.
void GameMusic(Bus& b, float L) {
    const Chord Am{{57, 60, 64}, 45}, F{{57, 60, 65}, 41}, C{{55, 60, 64}, 48}, G{{55, 59, 62}, 43};
    // The same four chords four times over, so the variety has to come from the phrases and the
    // extra kicks.
    const Chord bars[BARS] = {Am, F, C, G, Am, F, C, G, Am, F, C, G, Am, F, C, G};
    const std::vector<std::vector<MelodyNote>> phraseOne = {
        {{0, 0.5f, 76}, {0.5f, 0.5f, 72}, {1, 0.5f, 69}, {1.5f, 0.5f, 72}, {2, 1, 76}, {3, 1, 74}},
        {{0, 0.5f, 72}, {0.5f, 0.5f, 69}, {1, 1, 65}, {2, 1, 69}, {3, 1, 72}},
        {{0, 1, 67}, {1, 0.5f, 72}, {1.5f, 0.5f, 76}, {2, 1.5f, 79}, {3.5f, 0.5f, 76}},
        {{0, 1, 74}, {1, 1, 71}, {2, 2, 74}},
    };
    const std::vector<std::vector<MelodyNote>> phraseTwo = {
        {{0, 0.5f, 76}, {0.5f, 0.5f, 79}, {1, 0.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 76}, {3, 1, 72}},
        {{0, 1, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 72}},
        {{0, 0.5f, 72}, {0.5f, 0.5f, 74}, {1, 1, 76}, {2, 1, 79}, {3, 1, 84}},
        {{0, 2, 83}, {2, 2, 79}},
    };
    Sequencer seq(b, L / static_cast<float>(BARS * BEATS_PER_BAR));
    auto kick = [](float, float) {
        return Render(Tone{.wave = Waveform::Sine, .hz = 140.0f, .endHz = 45.0f, .slide = 0.035f, .seconds = 0.3f,
                           .envelope = {.attack = 0.001f, .decay = 0.12f, .release = 0.02f}});
    };
    auto clap = [](float, float) {
        // Play takes one buffer for a note, so the clap's noise and its 0.1 s tone are summed here
        // instead of as two layers on the bus.
        Samples s = Burst(Mode::BandPass, 1800.0f, 0.06f, 0.2f, 181u, 0.7f);
        const Samples body = Render(Tone{.wave = Waveform::Triangle, .hz = 200.0f, .endHz = 160.0f, .seconds = 0.1f,
                                         .envelope = {.attack = 0.001f, .decay = 0.04f, .release = 0.01f}});
        for (size_t i = 0; i < body.size() && i < s.size(); ++i) s[i] = 0.7f * s[i] + 0.5f * body[i];
        return s;
    };
    auto hat = [](float, float) { return Burst(Mode::HighPass, 7000.0f, 0.02f, 0.05f, 182u); };
    // Bass notes fill 90 % of their slot, and the gap before the next one gives the pulse.
    auto bass = [](float hz, float s) {
        return Note(Waveform::Saw, hz, s * 0.9f, {.attack = 0.004f, .decay = 0.12f, .sustain = 0.3f, .release = 0.03f}, 700.0f);
    };
    auto arp = [](float hz, float s) {
        return Note(Waveform::Square, hz, s * 0.95f, {.attack = 0.002f, .decay = 0.06f, .release = 0.02f}, 2200.0f);
    };
    auto pad = [](float hz, float s) {
        return Note(Waveform::Saw, hz, s + 0.2f, {.attack = 0.15f, .decay = 0.6f, .sustain = 0.5f, .release = 0.2f}, 1200.0f, 0.0f,
                    10.0f);
    };
    auto lead = [](float hz, float s) {
        return Note(Waveform::Triangle, hz, s, {.attack = 0.01f, .decay = 0.25f, .sustain = 0.6f, .release = 0.05f}, 3000.0f, 10.0f,
                    6.0f);
    };
    const int up[4] = {0, 1, 2, 1};
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& c = bars[bar];
        const float start = static_cast<float>(bar * BEATS_PER_BAR);
        seq.Play(0, start, 1.0f, 0.0f, 0.45f, kick);
        seq.Play(0, start + 2.0f, 1.0f, 0.0f, 0.45f, kick);
        // An extra, lighter kick on the off-beat after beat 3 marks the end of each group of four
        // bars.
        if (bar % 4 == 3) seq.Play(0, start + 2.5f, 1.0f, 0.0f, 0.32f, kick);
        seq.Play(1, start + 1.0f, 1.0f, 0.0f, 0.25f, clap);
        seq.Play(1, start + 3.0f, 1.0f, 0.0f, 0.25f, clap);
        for (int e = 0; e < 8; ++e) {
            const float at = start + 0.5f * static_cast<float>(e);
            if (e % 2 == 1) seq.Play(2, at, 0.5f, 0.0f, 0.12f, hat);
            // The bass bounces between octaves: over A minor it plays 33 on the beat and 45 on the
            // off-beat.
            seq.Play(3, at, 0.5f, c.root - 12.0f + (e % 2 == 1 ? 12.0f : 0.0f), 0.35f, bass);
        }
        for (int s = 0; s < 16; ++s) {
            // Sixteenths in two groups of four, the second an octave higher. A minor gives 69, 72,
            // 76, 72 and then 81, 84, 88, 84, and the half bar repeats.
            const float tone = c.tones[up[s % 4]] + (s % 8 >= 4 ? 24.0f : 12.0f);
            seq.Play(4, start + 0.25f * static_cast<float>(s), 0.25f, tone, 0.09f, arp);
        }
        for (float tone : c.tones) seq.Play(5, start, 4.0f, tone, 0.08f, pad);
        if (bar >= 4) {
            // The lead rests in bars 1 to 4. Bar / 4 is then 1, 2, 3 for the later groups, which
            // picks phraseOne, phraseTwo and phraseOne again; bar % 4 picks the bar inside the
            // phrase.
            const auto& phrase = (bar / 4) % 2 == 1 ? phraseOne : phraseTwo;
            for (const MelodyNote& n : phrase[static_cast<size_t>(bar % 4)]) seq.Play(6, start + n.beat, n.beats, n.midi, 0.3f, lead);
        }
    }
    LowPass(b.Data(), 10000.0f, true);
    Reverb(b.Data(), 0.35f, 0.5f, 0.2f, true);
}

// ---- The recipe table ---------------------------------------------------------------------------

using Build = void (*)(Bus&, float);
// One row of the table. build is a plain function pointer, so the lambdas that fix a variant
// number must not capture anything. Its float is the clip length in seconds.
struct Recipe {
    const char* name;
    Role role;
    bool loop;
    Build build;
};

// Built at the first call, which the language makes thread-safe for a local static, and never
// changed afterwards. Defer relies on this: its lambda keeps a pointer to a row. Names must be
// unique, since Find stops at the first match.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"music_menu", Role::Music, true, MenuMusic},
        {"music_game", Role::Music, true, GameMusic},
        {"stack_1", Role::Stack, false, [](Bus& b, float L) { Stack(b, L, 0); }},
        {"stack_2", Role::Stack, false, [](Bus& b, float L) { Stack(b, L, 1); }},
        {"stack_3", Role::Stack, false, [](Bus& b, float L) { Stack(b, L, 2); }},
        {"stack_ideal_1", Role::Stack, false, [](Bus& b, float L) { IdealStack(b, L, 0); }},
        {"stack_ideal_2", Role::Stack, false, [](Bus& b, float L) { IdealStack(b, L, 1); }},
        {"stack_ideal_3", Role::Stack, false, [](Bus& b, float L) { IdealStack(b, L, 2); }},
        {"stack_none_1", Role::Stack, false, [](Bus& b, float L) { NoneStack(b, L, 0); }},
        {"stack_none_2", Role::Stack, false, [](Bus& b, float L) { NoneStack(b, L, 1); }},
        {"character_fall", Role::Obstacles, false, Fall},
        {"character_dead", Role::Obstacles, false, CharacterDead},
        {"footstep_1", Role::Obstacles, false, [](Bus& b, float L) { Footstep(b, L, 0); }},
        {"footstep_2", Role::Obstacles, false, [](Bus& b, float L) { Footstep(b, L, 1); }},
        {"footstep_3", Role::Obstacles, false, [](Bus& b, float L) { Footstep(b, L, 2); }},
        {"footstep_4", Role::Obstacles, false, [](Bus& b, float L) { Footstep(b, L, 3); }},
        {"kick_1", Role::Obstacles, false, [](Bus& b, float L) { Kick(b, L, 0); }},
        {"kick_2", Role::Obstacles, false, [](Bus& b, float L) { Kick(b, L, 1); }},
        {"kick_3", Role::Obstacles, false, [](Bus& b, float L) { Kick(b, L, 2); }},
        {"jump_start", Role::Obstacles, false, JumpStart},
        {"jump_grounded", Role::Obstacles, false, JumpGrounded},
        {"golem_dead", Role::Obstacles, false, GolemDead},
        {"skeleton_dead", Role::Obstacles, false, SkeletonDead},
        {"jumper_dead", Role::Obstacles, false, JumperDead},
        {"gate_open", Role::Obstacles, false, GateOpen},
        {"gate_destroy", Role::Obstacles, false, GateDestroy},
        {"stone_destroy", Role::Obstacles, false, StoneDestroy},
        {"stone_horn", Role::Obstacles, false, StoneHorn},
        {"fake_destroy", Role::Obstacles, false, FakeDestroy},
        {"fake_break", Role::Obstacles, false, FakeDestroy}, // the name the fake platform plays
        {"boost_activate", Role::Rewards, false, BoostActivate},
        {"coin_collect", Role::Rewards, false, CoinCollect},
        {"coin_destroy", Role::Rewards, false, CoinDestroy},
        {"coin_break", Role::Rewards, false, CoinDestroy}, // the name a breaking coin plays
        {"gem_collect", Role::Rewards, false, GemCollect},
        {"gem_break", Role::Rewards, false, GemBreak},
        {"finish_yahoo", Role::Rewards, false, FinishYahoo},
        {"level_win", Role::Results, false, LevelWin},
        {"result_star_1", Role::Results, false, [](Bus& b, float L) { ResultStar(b, L, 0); }},
        {"result_star_2", Role::Results, false, [](Bus& b, float L) { ResultStar(b, L, 1); }},
        {"result_star_3", Role::Results, false, [](Bus& b, float L) { ResultStar(b, L, 2); }},
        {"level_defeat", Role::Results, false, LevelDefeat},
        {"run_lost", Role::Results, false, RunLost},
        {"new_highscore", Role::Results, false, NewHighscore},
        {"tick_1", Role::Interface, false, [](Bus& b, float L) { Tick(b, L, 0); }},
        {"tick_2", Role::Interface, false, [](Bus& b, float L) { Tick(b, L, 1); }},
        {"ui_click", Role::Interface, false, UiClick},
        {"ui_play", Role::Interface, false, UiPlay},
        {"ui_buy", Role::Interface, false, UiBuy},
        {"ui_lock", Role::Interface, false, UiLock},
        {"ui_upgrade", Role::Interface, false, UiUpgrade},
        {"ui_exchange", Role::Interface, false, UiExchange},
        {"ui_swipe_1", Role::Interface, false, [](Bus& b, float L) { UiSwipe(b, L, 0); }},
        {"ui_swipe_2", Role::Interface, false, [](Bus& b, float L) { UiSwipe(b, L, 1); }},
        {"ui_swipe_3", Role::Interface, false, [](Bus& b, float L) { UiSwipe(b, L, 2); }},
        {"ui_sound_on", Role::Interface, false, [](Bus& b, float L) { UiToggle(b, L, true); }},
        {"ui_sound_off", Role::Interface, false, [](Bus& b, float L) { UiToggle(b, L, false); }},
        {"ui_music_on", Role::Interface, false, [](Bus& b, float L) { UiMusicToggle(b, L, true); }},
        {"ui_music_off", Role::Interface, false, [](Bus& b, float L) { UiMusicToggle(b, L, false); }},
        {"ui_language", Role::Interface, false, UiLanguage},
    };
    return recipes;
}

// Exact, case-sensitive search through the table. Returns nullptr for a name without a recipe;
// otherwise the pointer refers to the static table and must not be deleted.
const Recipe* Find(const std::string& name) {
    for (const Recipe& r : Recipes()) {
        if (name == r.name) return &r;
    }
    return nullptr;
}

} // namespace

// Copies of the names in table order.
std::vector<std::string> SoundBank::Names() {
    std::vector<std::string> names;
    for (const Recipe& r : Recipes()) names.emplace_back(r.name);
    return names;
}

bool SoundBank::Has(const std::string& name) { return Find(name) != nullptr; }

// An unknown name gives an empty optional, which is how DumpSounds tells clips that have no
// recipe.
std::optional<SoundBank::Role> SoundBank::RoleOf(const std::string& name) {
    const Recipe* recipe = Find(name);
    if (!recipe) return std::nullopt;
    return recipe->role;
}

SoundBank::Level SoundBank::LevelOf(Role role) {
    // Loudness of the clip as written (LUFS; a clip under 400 ms counted over 400 ms) and its peak
    // ceiling (dBFS). The tunes sit 2.7 LU under the stack sounds and carry the mix between them;
    // the ceilings are AudioManager's EFFECT_PEAK and MUSIC_PEAK, from which its effects' bus
    // keeps the sum under -1 dBFS on a mono speaker, where it is loudest.
    switch (role) {
    case Role::Interface: return {"interface", -16.6f, -5.9f};
    case Role::Stack: return {"stack", -13.9f, -5.9f};
    case Role::Obstacles: return {"obstacles", -15.9f, -5.9f};
    case Role::Rewards: return {"rewards", -14.9f, -5.9f};
    case Role::Results: return {"results", -13.9f, -5.9f};
    case Role::Music: return {"music", -16.6f, -10.9f};
    }
    // Reached only by a value outside the listed roles. A new role needs its own case above, or
    // its clips are mastered to this level.
    return {"?", -20.0f, -6.0f};
}

// Makes the clip at once on the calling thread; nullptr means that no recipe has the name. Defer
// repeats these steps in its lambda, so a change to one belongs in the other too, or the same clip
// would differ by route.
std::shared_ptr<const Engine::AudioClip> SoundBank::Build(const std::string& name, float seconds) {
    const Recipe* recipe = Find(name);
    if (!recipe) return nullptr;
    // The lower bound of 1 gives a zero length a one-sample bus instead of an empty one.
    Bus bus(std::max(1, SampleCount(seconds)), recipe->loop);
    // The recipe gets the length the bus really has, a whole number of samples, and not the
    // seconds that were asked for.
    recipe->build(bus, bus.Size() / static_cast<float>(kRate));
    const SoundBank::Level level = SoundBank::LevelOf(recipe->role);
    // Mastering comes last because it measures the finished mix. The gains inside a recipe
    // therefore set the balance between its layers, not how loud the clip ends up.
    MasterLoudness(bus.Data(), level.lufs, level.ceilingDb, recipe->loop);
    return ToClip(name, std::move(bus.Data()));
}

// Returns a clip with a known length whose samples are made later by the lambda. An unknown name
// is still found out here, at once, and gives nullptr.
std::shared_ptr<const Engine::AudioClip> SoundBank::Defer(const std::string& name, float seconds) {
    const Recipe* recipe = Find(name);
    if (!recipe) return nullptr;
    // The same count Build's bus has, so the length is known before a sample exists.
    const int count = std::max(1, SampleCount(seconds));
    // The captures are by value: the count, and a pointer into the static table, which stays valid
    // after this call returns. Capturing name or seconds by reference would not.
    return Engine::AudioClip::Deferred(name, kRate, static_cast<size_t>(count), [recipe, count] {
        Bus bus(count, recipe->loop);
        recipe->build(bus, bus.Size() / static_cast<float>(kRate));
        const SoundBank::Level level = SoundBank::LevelOf(recipe->role);
        MasterLoudness(bus.Data(), level.lufs, level.ceilingDb, recipe->loop);
        return std::move(bus.Data());
    });
}

// Gives each clip the library already lists a synthesised one of the same name and length. The
// library's own entries thus decide what is made and how long it is; a recipe it does not list is
// not added.
void PrepareSounds(SoundLibrary& library) {
    // Clips are immutable once made, so every library (one per service root) can share them; a
    // shared deferred clip is synthesised once, whichever library plays it first.
    static std::mutex mutex;
    // The key includes the sample count, so libraries that want different lengths of one sound get
    // separate clips, while equal requests share one.
    static std::map<std::pair<std::string, int>, std::shared_ptr<const Engine::AudioClip>> built;
    // Held until the function returns, so two threads preparing libraries cannot both insert the
    // same key.
    const std::lock_guard<std::mutex> lock(mutex);
    // Names and lengths are copied first, so that the loop that calls Register is not walking the
    // library's own container at the same time. An entry with a null clip counts as 0 s.
    std::vector<std::pair<std::string, float>> wanted;
    for (const auto& [name, clip] : library.Clips()) wanted.emplace_back(name, clip ? clip->Length() : 0.0f);
    for (const auto& [name, seconds] : wanted) {
        const auto key = std::make_pair(name, SampleCount(seconds));
        auto it = built.find(key);
        if (it == built.end()) {
            auto clip = SoundBank::Defer(name, seconds);
            if (!clip) {
                Engine::Log::Warning("Audio", "no sound recipe for clip '" + name + "': it stays silent");
                // Leaves the library's entry as it was. The miss is not cached, so another library
                // with the same name logs the warning again.
                continue;
            }
            it = built.emplace(key, std::move(clip)).first;
        }
        library.Register(name, it->second);
    }
}

namespace {
// Writes the lowest bytes of value, least significant first, as WAV requires on any machine:
// 0xAC44 in two bytes goes out as 44 AC. bytes must not exceed 4, the width of value.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}
} // namespace

// Writes roles.txt first and then one mono 16-bit WAV for each non-null clip, and returns the
// number of WAV files. Throws std::runtime_error if the folder or a file can't be written; files
// finished before that stay on disk.
int DumpSounds(const SoundLibrary& library, const std::string& dir) {
    std::error_code ec;
    // A folder that already exists is not an error, so a second dump overwrites the files of the
    // first.
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("can't create folder " + dir + ": " + ec.message());
    const std::string rolesPath = (std::filesystem::path(dir) / "roles.txt").string();
    std::ofstream roles(rolesPath, std::ios::trunc);
    roles << "# clip role level_LUFS\n";
    for (const auto& [name, clip] : library.Clips()) {
        if (const auto role = SoundBank::RoleOf(name)) {
            const SoundBank::Level level = SoundBank::LevelOf(*role);
            roles << name << ' ' << level.name << ' ' << level.lufs << '\n';
        }
    }
    // Closed before the check because buffered output may fail only when it is flushed. The WAV
    // files below follow the same order.
    roles.close();
    if (!roles) throw std::runtime_error("can't write " + rolesPath);
    int written = 0;
    for (const auto& [name, clip] : library.Clips()) {
        if (!clip) continue;
        const std::vector<float>& samples = clip->Samples();
        const std::string path = (std::filesystem::path(dir) / (name + ".wav")).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const uint32_t rate = static_cast<uint32_t>(std::max(1, clip->sampleRate));
        // Two bytes a sample: 1000 samples make 2000 bytes of data.
        const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
        // for the data header and then the data. 2000 bytes of data give 2036.
        PutLe(out, 36 + data, 4);
        // Two four-character tags in one write, the file type and the chunk name; the space at the
        // end belongs to the name.
        out.write("WAVEfmt ", 8);
        PutLe(out, 16, 4);        // format chunk size
        PutLe(out, 1, 2);         // PCM
        PutLe(out, 1, 2);         // mono
        PutLe(out, rate, 4);
        PutLe(out, rate * 2, 4);  // bytes per second
        PutLe(out, 2, 2);         // bytes per frame
        PutLe(out, 16, 2);        // bits per sample
        out.write("data", 4);
        PutLe(out, data, 4);
        for (float v : samples) {
            // Clamping comes before scaling because a sample above 1 would not fit 16 bits: 1.5
            // becomes 32767, 0.5 becomes 16384 and -1 becomes -32767.
            const auto pcm = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
            // Going through uint16_t keeps the two's complement bits and puts zeros above them, so
            // -1 is written as FF FF.
            PutLe(out, static_cast<uint16_t>(pcm), 2);
        }
        out.close();
        if (!out) throw std::runtime_error("can't write " + path);
        ++written;
    }
    return written;
}

} // namespace Pellix::Global
