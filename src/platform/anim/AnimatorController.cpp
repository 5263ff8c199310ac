/*
 * Builds animator controllers from JSON and shares loaded ones through a cache keyed by asset
 * name. FromConfig reads parameters and clips first, then the states that name them, then the
 * transitions that name states and parameters, so a name can be turned into an index as soon as it
 * is met. A name that does not resolve ends in Fail, which lets Animator use the indices without
 * range checks.
 */
#include "platform/anim/AnimatorController.h"

#include <map>

namespace Pellix::Engine {

namespace {

// A local static is built at first use, so it does not depend on the order in which globals are
// initialised.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

AnimParamType ParseType(const ConfigNode& node) {
    const std::string t = node.AsString();
    if (t == "trigger") return AnimParamType::Trigger;
    if (t == "bool") return AnimParamType::Bool;
    if (t == "float") return AnimParamType::Float;
    if (t == "int") return AnimParamType::Int;
    node.Fail("unknown parameter type '" + t + "' (expected trigger, bool, float or int)");
}

AnimConditionMode ParseMode(const ConfigNode& node) {
    const std::string m = node.AsString();
    if (m == "if") return AnimConditionMode::If;
    if (m == "ifNot") return AnimConditionMode::IfNot;
    if (m == "greater") return AnimConditionMode::Greater;
    if (m == "less") return AnimConditionMode::Less;
    if (m == "equals") return AnimConditionMode::Equals;
    if (m == "notEquals") return AnimConditionMode::NotEquals;
    node.Fail("unknown condition mode '" + m + "'");
}

// Finds only states already read, so it must not be called before the states section is done.
int RequireState(const AnimatorController& c, const ConfigNode& node) {
    const int i = c.StateIndex(node.AsString());
    if (i < 0) node.Fail("no state named '" + node.AsString() + "'");
    return i;
}

} // namespace

// The cache entry is written after FromConfig returns, so a load that fails leaves nothing behind
// and the next call tries again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetName) {
    auto& cache = Cache();
    if (auto it = cache.find(assetName); it != cache.end()) return it->second;
    auto controller = FromConfig(assetName, Assets::LoadConfig(assetName));
    cache[assetName] = controller;
    return controller;
}

// Animators that hold a controller keep it alive through their shared pointer; the next Load reads
// the asset anew.
void AnimatorController::ClearCache() { Cache().clear(); }

std::shared_ptr<const AnimatorController> AnimatorController::FromConfig(const std::string& name,
                                                                         const ConfigNode& node) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (node.Has("parameters")) {
        for (const ConfigNode& p : node["parameters"].Elements()) {
            AnimParameterDef def;
            def.name = p.String("name");
            // Lookups return the first match, so a second parameter of the same name could not be
            // reached.
            if (c->ParameterIndex(def.name) >= 0) p["name"].Fail("duplicate parameter '" + def.name + "'");
            def.type = ParseType(p["type"]);
            if (p.Has("default")) {
                const ConfigNode d = p["default"];
                // A bool's default is read as a JSON boolean, the other types' as a number. A
                // trigger with default 1 therefore starts out set.
                def.defaultValue = def.type == AnimParamType::Bool ? (d.AsBool() ? 1.0f : 0.0f) : d.AsFloat();
            }
            c->parameters.push_back(std::move(def));
        }
    }
    if (node.Has("clips")) {
        const ConfigNode clips = node["clips"];
        if (!clips.Json().is_object()) clips.Fail("expected an object of clips by name");
        // The raw JSON supplies the names, while the indexing supplies the ConfigNode that the
        // clip parser takes.
        for (auto it = clips.Json().begin(); it != clips.Json().end(); ++it) {
            c->clips.push_back(AnimationClip::FromConfig(it.key(), clips[it.key()]));
        }
    }
    const ConfigNode states = node["states"];
    if (states.Size() == 0) states.Fail("a controller needs at least one state");
    for (const ConfigNode& s : states.Elements()) {
        AnimStateDef def;
        def.name = s.String("name");
        if (c->StateIndex(def.name) >= 0) s["name"].Fail("duplicate state '" + def.name + "'");
        if (s.Has("clip")) {
            def.clip = c->ClipIndex(s.String("clip"));
            if (def.clip < 0) s["clip"].Fail("no clip named '" + s.String("clip") + "'");
        }
        def.speed = s.Float("speed", 1.0f);
        if (s.Has("speedParameter")) {
            def.speedParameter = c->ParameterIndex(s.String("speedParameter"));
            // The index test must come first, since -1 would read outside the parameters.
            if (def.speedParameter < 0 || c->parameters[static_cast<size_t>(def.speedParameter)].type != AnimParamType::Float)
                s["speedParameter"].Fail("no float parameter named '" + s.String("speedParameter") + "'");
        }
        c->states.push_back(std::move(def));
    }
    // Without an entry the first state in the list is used.
    c->entry = node.Has("entry") ? RequireState(*c, node["entry"]) : 0;
    // Animator takes the first transition that holds, so any-state ones are gathered apart and put
    // in front. The file order A to B, Any to C, A to D becomes Any to C, A to B, A to D.
    std::vector<AnimTransitionDef> anyState;
    std::vector<AnimTransitionDef> fromState;
    if (node.Has("transitions")) {
        for (const ConfigNode& t : node["transitions"].Elements()) {
            AnimTransitionDef def;
            const ConfigNode from = t["from"];
            // The word Any is reserved here: a state of that name cannot be given as a source.
            def.from = from.AsString() == "Any" ? -1 : RequireState(*c, from);
            def.to = RequireState(*c, t["to"]);
            if (t.Has("conditions")) {
                for (const ConfigNode& k : t["conditions"].Elements()) {
                    AnimCondition cond;
                    const ConfigNode pname = k["parameter"];
                    cond.parameter = c->ParameterIndex(pname.AsString());
                    if (cond.parameter < 0) pname.Fail("no parameter named '" + pname.AsString() + "'");
                    const AnimParamType type = c->parameters[static_cast<size_t>(cond.parameter)].type;
                    cond.mode = k.Has("mode") ? ParseMode(k["mode"]) : AnimConditionMode::If;
                    const bool flagMode = cond.mode == AnimConditionMode::If || cond.mode == AnimConditionMode::IfNot;
                    const bool flagType = type == AnimParamType::Trigger || type == AnimParamType::Bool;
                    // Triggers and bools take if or ifNot; floats and ints take the comparisons.
                    // As the mode defaults to if, a condition on a float must state its mode.
                    if (flagMode != flagType) k.Fail("condition mode does not fit the parameter's type");
                    // A winning transition uses up the triggers it tested, which has no meaning
                    // for one that is not set.
                    if (type == AnimParamType::Trigger && cond.mode == AnimConditionMode::IfNot)
                        k.Fail("a trigger can only be tested as set");
                    cond.threshold = k.Float("threshold", 0.0f);
                    def.conditions.push_back(cond);
                }
            }
            if (t.Has("exitTime")) {
                def.hasExitTime = true;
                def.exitTime = t.Float("exitTime");
            }
            // With neither, ConditionsHold would be true at once and the state would be left at
            // the next step.
            if (def.conditions.empty() && !def.hasExitTime) t.Fail("a transition needs conditions or an exitTime");
            // An exit time alone would apply to whichever state is playing and pull each of them
            // to the same target.
            if (def.from < 0 && def.conditions.empty()) t.Fail("an any-state transition needs conditions");
            def.fade = t.Float("fade", 0.0f);
            if (def.fade < 0) t["fade"].Fail("fade must be non-negative");
            def.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
            (def.from < 0 ? anyState : fromState).push_back(std::move(def));
        }
    }
    c->transitions = std::move(anyState);
    for (auto& t : fromState) c->transitions.push_back(std::move(t));
    return c;
}

// The result also indexes Animator's values_, which is filled in the same order.
int AnimatorController::ParameterIndex(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// States resolve their clips through this while loading, so the clips must be read before them.
int AnimatorController::ClipIndex(std::string_view clip) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return static_cast<int>(i);
    return -1;
}

} // namespace Pellix::Engine
