/*
 * Turns JSON text into animation clips and controllers and keeps them in two maps keyed by the
 * asset's own name, not its file name. Clips have to be loaded first, because a controller's
 * states take theirs from the library while the controller is read. Within a controller,
 * parameters are read first, then all state names, then the states themselves, so that names can
 * be turned into indexes on the way. An asset enters its map only once it is built whole, so a
 * load that throws leaves the map as it was.
 */
#include "engine/anim/animation_assets.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/asset_reader.h"
#include "engine/core/rotation.h"
#include "engine/resources/asset_resolvers.h"
#include "engine/scene/behaviour_registry.h"

namespace engine {

namespace {

ClipTrack ReadTrack(const AssetNode& node) {
    node.AllowOnly({"path", "property", "keys"});
    ClipTrack track;
    track.path = node.Has("path") ? node["path"].String() : "";
    track.property = node["property"].Word<ClipProperty>(
        {{"position", ClipProperty::Position}, {"rotation", ClipProperty::Rotation}, {"scale", ClipProperty::Scale}});
    AssetNode keys = node["keys"];
    if (keys.size() == 0)
        keys.Fail("at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        AssetNode key = keys.at(i);
        if (key.size() != 2)
            key.Fail("[time, [x, y, z]]");
        ClipKey k;
        k.time = key.at(0).NonNegative();
        k.value = key.at(1).Vector3();
        // Converted once at load; sampling and the turns between keys read only `rotation`, while
        // `value` keeps the Euler degrees.
        if (track.property == ClipProperty::Rotation)
            k.rotation = QuatFromEulerDegrees(k.value);
        // Keys may stand in any order in the file; the AnimationClip constructor sorts them by
        // time.
        track.keys.push_back(k);
    }
    return track;
}

// Resolves the target state and each condition's parameter to their positions in the two lists, so
// both lists must already be complete and keep their order in the finished controller.
StateTransition ReadTransition(const AssetNode& node, const std::vector<std::string>& stateNames,
                               const std::vector<AnimatorParameter>& parameters) {
    node.AllowOnly({"to", "when", "exitTime", "duration", "offset"});
    StateTransition t;
    AssetNode to = node["to"];
    auto found = std::find(stateNames.begin(), stateNames.end(), to.String());
    if (found == stateNames.end())
        to.Fail("the name of a state of this controller");
    // With states Idle, Walk and Attack, "to": "Attack" gives 2. Fail has to throw above, or a
    // name not found would yield an index one past the end.
    t.destination = static_cast<int>(found - stateNames.begin());
    // Kept apart from the value, so that an exit time of 0 differs from none given.
    t.hasExitTime = node.Has("exitTime");
    if (t.hasExitTime)
        t.exitTime = node["exitTime"].NonNegative();
    t.duration = node.Has("duration") ? node["duration"].NonNegative() : 0.1f;
    t.offset = node.Has("offset") ? node["offset"].NonNegative() : 0.0f;
    // Without "when" the condition list stays empty, and the other fields already hold their
    // values or defaults.
    if (!node.Has("when"))
        return t;
    AssetNode when = node["when"];
    for (std::size_t i = 0; i < when.size(); ++i) {
        AssetNode c = when.at(i);
        std::size_t n = c.size();
        if (n == 0 || n > 3)
            c.Fail("a condition [parameter], [parameter, \"not\"] or [parameter, \">\" or \"<\", number]");
        AssetNode nameNode = c.at(0);
        std::string name = nameNode.String();
        auto p = std::find_if(parameters.begin(), parameters.end(),
                              [&](const AnimatorParameter& a) { return a.name == name; });
        if (p == parameters.end())
            nameNode.Fail("the name of a parameter of this controller");
        TransitionCondition cond;
        cond.parameter = static_cast<int>(p - parameters.begin());
        // The parameter's type decides which shapes are allowed. A bool Grounded takes
        // ["Grounded"] as If and ["Grounded", "not"] as IfNot; a float Move takes ["Move", ">",
        // 0.5] as Greater with threshold 0.5. A bare ["Move"] matches no branch and fails with the
        // message for floats.
        bool isFloat = p->type == AnimatorParameterType::Float;
        if (n == 1 && !isFloat) {
            cond.mode = ConditionMode::If;
        } else if (n == 2 && !isFloat && c.at(1).String() == "not") {
            cond.mode = ConditionMode::IfNot;
        } else if (n == 3 && isFloat) {
            std::string op = c.at(1).String();
            if (op != ">" && op != "<")
                c.at(1).Fail("\">\" or \"<\"");
            cond.mode = op == ">" ? ConditionMode::Greater : ConditionMode::Less;
            cond.threshold = c.at(2).Float();
        } else {
            c.Fail(isFloat ? "a float condition [name, \">\" or \"<\", number]"
                           : "a bool or trigger condition [name] or [name, \"not\"]");
        }
        t.conditions.push_back(cond);
    }
    return t;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(std::string_view text, const std::string& file) {
    nlohmann::json json = AssetNode::Parse(text, file);
    AssetNode root(json, file, "");
    root.AllowOnly({"name", "loop", "length", "tracks", "events"});
    std::string name = root["name"].String();
    std::vector<ClipTrack> tracks;
    if (root.Has("tracks")) {
        AssetNode list = root["tracks"];
        for (std::size_t i = 0; i < list.size(); ++i)
            tracks.push_back(ReadTrack(list.at(i)));
    }
    std::vector<ClipEvent> events;
    if (root.Has("events")) {
        AssetNode list = root["events"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            AssetNode e = list.at(i);
            e.AllowOnly({"time", "name"});
            events.push_back({e["time"].NonNegative(), e["name"].String()});
        }
    }
    // -1 tells the clip to work out its length from its last key or event: keys up to 0.4 and an
    // event at 0.5 give 0.5. A written 0 is kept as the length, and LocalTime then answers 0 for
    // every time.
    float length = root.Has("length") ? root["length"].NonNegative() : -1.0f;
    auto clip = std::make_shared<const AnimationClip>(name, std::move(tracks), std::move(events),
                                                      root.Bool("loop", false), length);
    // A clip of the same name is replaced in the library, but whoever holds a shared pointer to
    // the old one keeps it alive.
    AddClip(clip);
    return clip;
}

// Builds the whole controller in local variables and stores it last. Clips are looked up as the
// states are read, so a clip replaced later doesn't change a controller that is already loaded.
std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(std::string_view text,
                                                                           const std::string& file) {
    nlohmann::json json = AssetNode::Parse(text, file);
    AssetNode root(json, file, "");
    root.AllowOnly({"name", "default", "parameters", "states", "anyState"});
    std::string name = root["name"].String();

    std::vector<AnimatorParameter> parameters;
    if (root.Has("parameters")) {
        AssetNode list = root["parameters"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            AssetNode p = list.at(i);
            p.AllowOnly({"name", "type", "default"});
            AnimatorParameter param;
            param.name = p["name"].String();
            AssetNode type = p["type"];
            std::string t = type.String();
            if (t == "float") {
                param.type = AnimatorParameterType::Float;
                param.defaultFloat = p.Float("default", 0);
            } else if (t == "bool") {
                param.type = AnimatorParameterType::Bool;
                param.defaultBool = p.Bool("default", false);
            } else if (t == "trigger") {
                param.type = AnimatorParameterType::Trigger;
                if (p.Has("default"))
                    p["default"].Fail("no default: a trigger starts unset");
            } else {
                type.Fail("\"float\", \"bool\" or \"trigger\"");
            }
            // Runs before the new parameter is added, so it can't match itself. Lookups by name
            // take the first match, so a second parameter of the same name could never be reached.
            for (const AnimatorParameter& other : parameters)
                if (other.name == param.name)
                    p["name"].Fail("a parameter name used once");
            parameters.push_back(std::move(param));
        }
    }

    AssetNode states = root["states"];
    if (states.size() == 0)
        states.Fail("at least one state");
    // State names are gathered in a pass of their own, so a transition can lead to a state that
    // stands later in the file. The index in this list is the state's index in `built`.
    std::vector<std::string> stateNames;
    for (std::size_t i = 0; i < states.size(); ++i) {
        std::string stateName = states.at(i)["name"].String();
        if (std::find(stateNames.begin(), stateNames.end(), stateName) != stateNames.end())
            states.at(i)["name"].Fail("a state name used once");
        stateNames.push_back(stateName);
    }
    auto clipNamed = [&](const AssetNode& node) {
        auto clip = FindClip(node.String());
        if (!clip)
            node.Fail("the name of a loaded clip");
        return clip;
    };

    std::vector<AnimatorState> built;
    for (std::size_t i = 0; i < states.size(); ++i) {
        AssetNode s = states.at(i);
        s.AllowOnly({"name", "clip", "blend", "speed", "transitions"});
        AnimatorState state;
        state.name = stateNames[i];
        state.speed = s.Float("speed", 1);
        // A state with neither is accepted and simply gets no motion here.
        if (s.Has("clip") && s.Has("blend"))
            s.Fail("either \"clip\" or \"blend\", not both");
        if (s.Has("clip"))
            state.clip = clipNamed(s["clip"]);
        if (s.Has("blend")) {
            AssetNode blend = s["blend"];
            blend.AllowOnly({"parameter", "motions"});
            AssetNode param = blend["parameter"];
            std::string paramName = param.String();
            // The type is part of the search, so a bool or trigger of that name counts as not
            // found.
            auto p = std::find_if(parameters.begin(), parameters.end(), [&](const AnimatorParameter& a) {
                return a.name == paramName && a.type == AnimatorParameterType::Float;
            });
            if (p == parameters.end())
                param.Fail("the name of a float parameter");
            state.blendParameter = static_cast<int>(p - parameters.begin());
            AssetNode motions = blend["motions"];
            if (motions.size() == 0)
                motions.Fail("at least one motion");
            for (std::size_t m = 0; m < motions.size(); ++m) {
                AssetNode motion = motions.at(m);
                if (motion.size() != 2)
                    motion.Fail("[clip, threshold]");
                // A motion ["hero_walk", 1] becomes that clip with threshold 1; motions stay in
                // file order.
                state.blend.push_back({clipNamed(motion.at(0)), motion.at(1).Float()});
            }
        }
        if (s.Has("transitions")) {
            AssetNode list = s["transitions"];
            for (std::size_t t = 0; t < list.size(); ++t)
                state.transitions.push_back(ReadTransition(list.at(t), stateNames, parameters));
        }
        built.push_back(std::move(state));
    }

    // These transitions belong to no single state, but follow the same format and use the same
    // indexes. They must be read before `parameters` is moved into the controller below.
    std::vector<StateTransition> anyState;
    if (root.Has("anyState")) {
        AssetNode list = root["anyState"];
        for (std::size_t t = 0; t < list.size(); ++t)
            anyState.push_back(ReadTransition(list.at(t), stateNames, parameters));
    }
    // Without "default" the first state listed is used; it exists, since an empty state list was
    // refused above.
    int defaultState = 0;
    if (root.Has("default")) {
        AssetNode d = root["default"];
        auto found = std::find(stateNames.begin(), stateNames.end(), d.String());
        if (found == stateNames.end())
            d.Fail("the name of a state of this controller");
        defaultState = static_cast<int>(found - stateNames.begin());
    }
    auto controller = std::make_shared<AnimatorController>(name, std::move(parameters), std::move(built),
                                                           std::move(anyState), defaultState);
    // The map holds a pointer to a non-const controller because the resolver in RegisterWith hands
    // one out; callers of this method get a const view of the same object.
    controllers_[controller->name()] = controller;
    return controller;
}

// Looks only at the folder itself, not its subfolders. If one file fails, the exception ends the
// loading, and the assets stored before it stay in the library.
void AnimationLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> clipFiles, controllerFiles;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The length test has to come first: for "a.json" (6 characters) and ".clip.json" (10) the
        // unsigned subtraction would wrap round, and compare would throw for a position past the
        // end.
        auto endsWith = [&](std::string_view suffix) {
            return name.size() >= suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        if (endsWith(".clip.json"))
            clipFiles.push_back(entry.path());
        else if (endsWith(".controller.json"))
            controllerFiles.push_back(entry.path());
    }
    // A directory iterator gives entries in no set order. Sorting makes the outcome repeatable:
    // when two files carry the same asset name, the later path wins.
    std::sort(clipFiles.begin(), clipFiles.end());
    std::sort(controllerFiles.begin(), controllerFiles.end());
    for (const auto& f : clipFiles)
        LoadClip(ReadTextFile(f), f.string());
    for (const auto& f : controllerFiles)
        LoadController(ReadTextFile(f), f.string());
}

// The clip must not be null, as its name is read at once to make the key.
void AnimationLibrary::AddClip(std::shared_ptr<const AnimationClip> clip) {
    std::string name = clip->name();
    clips_[name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(std::string_view name) const {
    auto found = controllers_.find(name);
    return found == controllers_.end() ? nullptr : found->second;
}

// The lookup runs whenever a name is resolved, so controllers loaded after this call are found
// too. The lambda keeps `this`, so the library must also stay at its address. The raw pointer it
// returns carries no ownership: it lasts only while the library or another holder keeps that
// controller.
void AnimationLibrary::RegisterWith(AssetResolvers& resolvers) {
    resolvers.Register<AnimatorController>("animator controller", [this](std::string_view name) -> AnimatorController* {
        auto found = controllers_.find(name);
        return found == controllers_.end() ? nullptr : found->second.get();
    });
}

void RegisterAnimationBehaviours(BehaviourRegistry& registry) {
    registry.Register<Animator>("Animator");
}

}  // namespace engine
