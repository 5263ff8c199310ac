// Engine animation: the controller, shared read-only data of one animated model: its parameters,
// clips, states and transitions. Loaded by name from JSON ("Animations/Character" ->
// assets/Animations/Character.json):
//
//   {"parameters": [{"name": "Run", "type": "trigger"}, {"name": "Defend", "type": "bool"},
//                   {"name": "JumpSpeed", "type": "float", "default": 1}],   // or "int"
//    "clips": {"Run": {clip, see AnimationClip.h}, ...},
//    "states": [{"name": "Run", "clip": "Run", "speed": 1, "speedParameter": "JumpSpeed"}, ...],
//    "entry": "StandUp",                                  // = the first state
//    "transitions": [{"from": "Any", "to": "Dead", "conditions": [{"parameter": "FallOnGround"}],
//                     "exitTime": 0.9, "fade": 0.1, "canTransitionToSelf": false}, ...]}
//
// Condition modes: a trigger or true bool needs no mode ("if"); "ifNot" for a false bool;
// "greater", "less", "equals", "notEquals" with "threshold" for floats and ints.
// A transition without conditions needs an exitTime (it is taken when the state's clip reaches it).
#pragma once

#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pellix::Engine {

enum class AnimParamType { Trigger, Bool, Float, Int };

struct AnimParameterDef {
    std::string name;
    AnimParamType type = AnimParamType::Trigger;
    float defaultValue = 0; // bools: 0 or 1
};

enum class AnimConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimCondition {
    int parameter = -1; // index into parameters
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0;
};

struct AnimStateDef {
    std::string name;
    int clip = -1;           // index into clips; -1 = an empty state (holds the pose)
    float speed = 1;         // playback multiplier
    int speedParameter = -1; // a float parameter multiplying the speed, or -1
};

struct AnimTransitionDef {
    int from = -1; // state index, or -1 for any state
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;   // normalised time of the source state's clip (1 = its end)
    float fade = 0;       // seconds over which the new state blends in from the old pose
    bool canTransitionToSelf = false; // any-state transitions only
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimParameterDef> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimStateDef> states;
    std::vector<AnimTransitionDef> transitions; // any-state ones are tried first, then in order
    int entry = 0;

    // Loads and caches (shared read-only) the controller of that asset name. Errors throw
    // ConfigError naming the file and the JSON path.
    static std::shared_ptr<const AnimatorController> Load(const std::string& assetName);
    // Builds one from a parsed node (tests, or controllers written inline in a template).
    static std::shared_ptr<const AnimatorController> FromConfig(const std::string& name, const ConfigNode& node);
    static void ClearCache();

    int ParameterIndex(std::string_view parameter) const; // -1 when absent
    int StateIndex(std::string_view state) const;         // -1 when absent
    int ClipIndex(std::string_view clip) const;           // -1 when absent
};

} // namespace Pellix::Engine
