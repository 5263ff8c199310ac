/*
 * Turns a JSON node into a checked clip and reads a track's value at a given time. FromConfig
 * establishes what the samplers rely on: at least one key per track, in time order. Outside the
 * keys' range the samplers hold the nearest end key; inside it they blend the two neighbours.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace Pellix::Engine {

namespace {

AnimProperty ParseProperty(const ConfigNode& node) {
    const std::string p = node.AsString();
    if (p == "position") return AnimProperty::Position;
    if (p == "rotation") return AnimProperty::Rotation;
    if (p == "scale") return AnimProperty::Scale;
    // No return follows, so this relies on Fail not coming back.
    node.Fail("unknown property '" + p + "' (expected position, rotation or scale)");
}

// Callers have already ruled out times at or past the last key, so keys[i + 1] exists. With keys
// at 0, 1, 1 and 2, time 1 gives i = 2, the later of the equal pair, so the divisor in the
// samplers is not zero.
template <typename T>
size_t SegmentIndex(const std::vector<T>& keys, float time) {
    // Index i such that keys[i].time <= time < keys[i + 1].time; keys are few, a walk is enough.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    return i;
}

} // namespace

AnimationClip AnimationClip::FromConfig(const std::string& name, const ConfigNode& node) {
    AnimationClip clip;
    clip.name = name;
    clip.loop = node.Bool("loop", false);
    float last = 0;
    if (node.Has("tracks")) {
        for (const ConfigNode& t : node["tracks"].Elements()) {
            AnimTrack track;
            track.path = t.String("path", "");
            track.property = ParseProperty(t["property"]);
            const ConfigNode keys = t["keys"];
            if (keys.Size() == 0) keys.Fail("a track needs at least one key");
            float previous = -1;
            for (const ConfigNode& k : keys.Elements()) {
                if (k.Size() != 4) k.Fail("a key is [time, x, y, z]");
                AnimKey key;
                key.time = k[0].AsFloat();
                // Equal times are accepted: two keys at the same moment make the value jump there.
                if (key.time < 0 || key.time < previous) k[0].Fail("key times must be non-negative and rising");
                previous = key.time;
                key.value = {k[1].AsFloat(), k[2].AsFloat(), k[3].AsFloat()};
                // Converted once at load, so sampling works on ready quaternions.
                if (track.property == AnimProperty::Rotation) key.rotation = Quat::Euler(key.value);
                last = std::max(last, key.time);
                track.keys.push_back(key);
            }
            clip.tracks.push_back(std::move(track));
        }
    }
    if (node.Has("events")) {
        for (const ConfigNode& e : node["events"].Elements()) {
            AnimEvent event;
            event.time = e.Float("time");
            if (event.time < 0) e["time"].Fail("an event time must be non-negative");
            event.function = e.String("function");
            if (event.function.empty()) e["function"].Fail("an event needs a function name");
            event.always = e.Bool("always", false);
            last = std::max(last, event.time);
            clip.events.push_back(std::move(event));
        }
        // FireEvents stops at the first event past its range, so the order matters; the stable
        // sort keeps events of equal time in file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    // With the last key at 1.0 and an event at 1.2 the length defaults to 1.2, and a given length
    // of 1.1 is refused. A longer one holds the last pose.
    clip.length = node.Float("length", last);
    if (clip.length < last) node["length"].Fail("the length is shorter than the last key or event");
    return clip;
}

Vec3 AnimationClip::SampleVector(const AnimTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const size_t i = SegmentIndex(keys, time);
    const AnimKey& a = keys[i];
    const AnimKey& b = keys[i + 1];
    // Keys at 1 and 3 sampled at 1.5 give t = 0.25.
    const float t = (time - a.time) / (b.time - a.time);
    return Lerp(a.value, b.value, t);
}

Quat AnimationClip::SampleRotation(const AnimTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().rotation;
    if (time >= keys.back().time) return keys.back().rotation;
    const size_t i = SegmentIndex(keys, time);
    const AnimKey& a = keys[i];
    const AnimKey& b = keys[i + 1];
    return Quat::Slerp(a.rotation, b.rotation, (time - a.time) / (b.time - a.time));
}

} // namespace Pellix::Engine
