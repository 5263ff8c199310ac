// Engine animation: keyframed clips on the parts of a transform hierarchy, the controller data that
// arranges clips into states with transitions on named parameters, and the Animator component.
// Clips and controllers are JSON under assets/ (see AnimatorController.h for the file layout).
#pragma once

#include "platform/assets/Config.h"
#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace Pellix::Engine {

// Which local value of a part a track drives.
enum class AnimProperty { Position, Rotation, Scale };

// One key of a track: a time in seconds from the clip's start and a value. Rotation keys are
// given as Euler degrees in the data and kept as quaternions (slerped between keys).
struct AnimKey {
    float time = 0;   // seconds
    Vec3 value{};     // position / scale, or Euler degrees as written
    Quat rotation{};  // rotation tracks only
};

// A track drives one property of one part. `path` names the part relative to the animated
// object ("" = the object itself, "Body/Head" descends), as Transform::Find reads it.
struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys; // sorted by time, at least one
};

// A named operation called when playback crosses `time`. An event marked `always` is also called
// when its state is left before reaching it, so a clip cut short still reports it (the end of a
// kick must not be lost because a jump interrupted it).
struct AnimEvent {
    float time = 0; // seconds
    std::string function;
    bool always = false;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; = the last key or event time unless given
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events; // sorted by time

    // Reads {"length": s, "loop": b, "tracks": [{"path", "property", "keys": [[t, x, y, z], ...]}],
    // "events": [{"time", "function", "always"}]}. Errors name the file and the JSON path.
    static AnimationClip FromConfig(const std::string& name, const ConfigNode& node);

    // The value of one track at `time` (clamped to the keys' range). Allocates nothing.
    static Vec3 SampleVector(const AnimTrack& track, float time);
    static Quat SampleRotation(const AnimTrack& track, float time);
};

} // namespace Pellix::Engine
