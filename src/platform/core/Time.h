#pragma once

#include <cstdint>

namespace Pellix::Engine {

// The frame clock. Game time is scaled by TimeScale (pause = 0); real time is not.
// Written by the runtime at the start of each frame; read anywhere on the main thread.
class Time {
public:
    static float DeltaTime() { return delta_; }                   // scaled seconds of this frame
    static float UnscaledDeltaTime() { return unscaledDelta_; }   // host seconds of this frame
    static float TimeScale() { return scale_; }                   // = 1
    static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    static double GameTime() { return time_; }                   // scaled seconds since start
    static double RealTime() { return unscaledTime_; }            // host seconds since start
    static uint64_t FrameCount() { return frames_; }
    static constexpr float FixedDeltaTime() { return 0.02f; }     // physics step, game seconds
    static constexpr float MaximumDeltaTime() { return 1.0f / 3.0f; } // longest frame counted

    // Runtime only: starts a new frame of `hostSeconds`.
    static void Advance(float hostSeconds);
    // Runtime only: back to zero (a new runtime).
    static void Reset();

private:
    static inline float delta_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline float scale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline uint64_t frames_ = 0;
};

inline void Time::Advance(float hostSeconds) {
    if (hostSeconds < 0) hostSeconds = 0;
    if (hostSeconds > MaximumDeltaTime()) hostSeconds = MaximumDeltaTime();
    unscaledDelta_ = hostSeconds;
    delta_ = hostSeconds * scale_;
    time_ += delta_;
    unscaledTime_ += hostSeconds;
    ++frames_;
}

inline void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    scale_ = 1;
    time_ = unscaledTime_ = 0;
    frames_ = 0;
}

} // namespace Pellix::Engine
