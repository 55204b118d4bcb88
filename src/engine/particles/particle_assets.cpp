/*
 * Builds ParticleEffectSettings from JSON text and keeps them in a map by name. LoadFolder picks
 * and sorts the files and passes each one to LoadEffect, which starts from default settings, lets
 * a named preset fill them, then overwrites the values whose keys are present. The small Read
 * functions check form and limits and report through AssetNode::Fail, which throws, so code after
 * a check can rely on it. LoadEffect writes the map last, so a failed load leaves it unchanged.
 * Find and the resolver set up by RegisterWith hand out pointers into that map.
 */
#include "engine/particles/particle_assets.h"

#include <algorithm>
#include <vector>

#include "engine/anim/asset_reader.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_presets.h"
#include "engine/resources/asset_resolvers.h"
#include "engine/scene/behaviour_registry.h"

namespace engine {

namespace {

// A single number becomes a range with equal ends: 0.4 gives {0.4, 0.4}.
FloatRange ReadRange(const AssetNode& node) {
    if (node.json().is_number()) {
        float v = node.Float();
        return {v, v};
    }
    if (!node.json().is_array() || node.size() != 2)
        node.Fail("a number or [min, max]");
    FloatRange r{node.at(0).Float(), node.at(1).Float()};
    // Equal ends pass, so [2, 2] means the same as 2, while [2, 1] is refused.
    if (r.max < r.min)
        node.Fail("[min, max] with min not above max");
    return r;
}

// Testing min is enough, because ReadRange has already made sure that max is not below it.
FloatRange ReadNonNegativeRange(const AssetNode& node) {
    FloatRange r = ReadRange(node);
    if (r.min < 0)
        node.Fail("values of 0 or more");
    return r;
}

// Straight segments between the keys: each key's tangents are the slopes of its neighbouring segments.
Curve ReadPolyline(const AssetNode& node) {
    std::vector<CurveKey> keys;
    for (std::size_t i = 0; i < node.size(); ++i) {
        AssetNode k = node.at(i);
        if (k.size() != 2)
            k.Fail("[time, value]");
        float time = k.at(0).Float();
        if (time < 0 || time > 1)
            k.at(0).Fail("a time between 0 and 1");
        // Equal times are accepted: two keys at 0.5 make the curve jump there.
        if (!keys.empty() && time < keys.back().time)
            k.at(0).Fail("times in rising order");
        keys.push_back({time, k.at(1).Float(), 0, 0});
    }
    // A second pass, since a slope needs both of its keys. Writing the bound as i + 1 keeps an
    // empty list from wrapping the unsigned size. Keys (0, 0), (0.5, 1), (1, 1) give slopes 2 and
    // 0, so the middle key gets inTangent 2 and outTangent 0.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        float span = keys[i + 1].time - keys[i].time;
        // Two keys at the same time have no span; slope 0 avoids a division by zero.
        float slope = span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return Curve(std::move(keys));
}

ColorGradient ReadGradient(const AssetNode& node) {
    std::vector<GradientKey> keys;
    for (std::size_t i = 0; i < node.size(); ++i) {
        AssetNode k = node.at(i);
        // The pair is checked before its elements are read; a bad time is then reported on the
        // time element, not on the whole key.
        if (k.size() != 2)
            k.Fail("[time, [r, g, b, a]]");
        float time = k.at(0).Float();
        if (time < 0 || time > 1)
            k.at(0).Fail("a time between 0 and 1");
        keys.push_back({time, k.at(1).ColorValue()});
    }
    return ColorGradient(std::move(keys));
}

// `shape` comes in holding the preset's or default values and is returned with the given keys
// replaced, so {"radius": 1} over a cone keeps its type and angle.
EmitterShape ReadShape(const AssetNode& node, EmitterShape shape) {
    node.AllowOnly({"type", "radius", "angle", "size", "fromSurface"});
    if (node.Has("type"))
        shape.type = node["type"].Word<EmitterShapeType>(
            {{"sphere", EmitterShapeType::Sphere}, {"cone", EmitterShapeType::Cone}, {"box", EmitterShapeType::Box}});
    if (node.Has("radius"))
        shape.radius = node["radius"].NonNegative();
    if (node.Has("angle")) {
        shape.angle = node["angle"].NonNegative();
        if (shape.angle > 90)
            node["angle"].Fail("an angle of 90 degrees or less");
    }
    if (node.Has("size"))
        shape.boxSize = node["size"].Vector3();
    shape.fromSurface = node.Bool("fromSurface", shape.fromSurface);
    return shape;
}

}  // namespace

std::string ParticleLibrary::LoadEffect(std::string_view text, const std::string& file) {
    nlohmann::json json = AssetNode::Parse(text, file);
    AssetNode root(json, file, "");
    // The reads below ask for known keys one by one, so a misspelt key would go unnoticed without
    // this list. A new key has to be added here as well as read below.
    root.AllowOnly({"name",         "preset",          "duration",     "loop",         "playOnAwake",
                    "startDelay",   "lifetime",        "speed",        "size",         "rotation",
                    "spin",         "color",           "colorAlt",     "gravity",      "drag",
                    "sizeOverLife", "colorOverLife",   "rate",         "bursts",       "shape",
                    "space",        "simulationSpeed", "unscaledTime", "maxParticles", "seed",
                    "facing",       "sprite"});
    std::string name = root["name"].String();
    ParticleEffectSettings s;
    // The preset goes first because it fills `s`; applied later, it would overwrite values the
    // file gives itself.
    if (root.Has("preset")) {
        AssetNode preset = root["preset"];
        if (!particle_presets::Find(preset.String(), s))
            preset.Fail("a preset: dust, sparks, explosion, coin_sparkle, confetti, heal or level_up");
    }
    if (root.Has("duration")) {
        s.duration = root["duration"].NonNegative();
        // NonNegative lets 0 through, but a cycle needs length: a looping effect wraps its time by
        // the duration.
        if (s.duration <= 0)
            root["duration"].Fail("a duration above 0");
    }
    s.loop = root.Bool("loop", s.loop);
    s.playOnAwake = root.Bool("playOnAwake", s.playOnAwake);
    if (root.Has("startDelay"))
        s.startDelay = root["startDelay"].NonNegative();
    if (root.Has("lifetime")) {
        s.startLifetime = ReadNonNegativeRange(root["lifetime"]);
        // Checking min covers both ends. A particle's age is divided by its lifetime to look up
        // size and colour over life, so 0 is refused.
        if (s.startLifetime.min <= 0)
            root["lifetime"].Fail("lifetimes above 0");
    }
    if (root.Has("speed"))
        s.startSpeed = ReadRange(root["speed"]);
    if (root.Has("size"))
        s.startSize = ReadNonNegativeRange(root["size"]);
    if (root.Has("rotation"))
        s.startRotation = ReadRange(root["rotation"]);
    if (root.Has("spin"))
        s.angularVelocity = ReadRange(root["spin"]);
    // Must come before "colorAlt", which would otherwise be overwritten. A lone "color" also
    // replaces the preset's second colour, leaving nothing to blend between.
    if (root.Has("color"))
        s.startColor = s.startColorAlt = root["color"].ColorValue();
    if (root.Has("colorAlt"))
        s.startColorAlt = root["colorAlt"].ColorValue();
    if (root.Has("gravity"))
        s.gravity = root["gravity"].Float();
    if (root.Has("drag"))
        s.drag = root["drag"].NonNegative();
    if (root.Has("sizeOverLife"))
        s.sizeOverLife = ReadPolyline(root["sizeOverLife"]);
    if (root.Has("colorOverLife"))
        s.colorOverLife = ReadGradient(root["colorOverLife"]);
    if (root.Has("rate"))
        s.rate = root["rate"].NonNegative();
    if (root.Has("bursts")) {
        AssetNode list = root["bursts"];
        // The list replaces the preset's bursts instead of adding to them, so "bursts": [] removes
        // them.
        s.bursts.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            AssetNode b = list.at(i);
            b.AllowOnly({"time", "count", "cycles", "interval"});
            ParticleBurst burst;
            burst.time = b.Has("time") ? b["time"].NonNegative() : 0;
            // The one required key of a burst. {"time": 0.2, "count": 5, "cycles": 3} takes the
            // default interval and fires 5 particles at 0.2, 0.3 and 0.4 seconds.
            burst.count = b["count"].Int();
            burst.cycles = b.Has("cycles") ? b["cycles"].Int() : 1;
            burst.interval = b.Has("interval") ? b["interval"].NonNegative() : 0.1f;
            if (burst.count < 0 || burst.cycles < 1)
                b.Fail("a count of 0 or more and at least one cycle");
            s.bursts.push_back(burst);
        }
    }
    if (root.Has("shape"))
        s.shape = ReadShape(root["shape"], s.shape);
    if (root.Has("space"))
        s.space =
            root["space"].Word<SimulationSpace>({{"local", SimulationSpace::Local}, {"world", SimulationSpace::World}});
    if (root.Has("facing"))
        s.facing = root["facing"].Word<ParticleFacing>(
            {{"upright", ParticleFacing::Upright}, {"ground", ParticleFacing::Ground}});
    if (root.Has("sprite"))
        s.sprite = root["sprite"].Word<ParticleSprite>({{"dot", ParticleSprite::Dot},
                                                        {"paper", ParticleSprite::Paper},
                                                        {"blade", ParticleSprite::Blade},
                                                        {"broadsword", ParticleSprite::Broadsword},
                                                        {"claw", ParticleSprite::Claw},
                                                        {"sparkle", ParticleSprite::Sparkle}});
    if (root.Has("simulationSpeed"))
        s.simulationSpeed = root["simulationSpeed"].NonNegative();
    s.unscaledTime = root.Bool("unscaledTime", s.unscaledTime);
    if (root.Has("maxParticles")) {
        s.maxParticles = root["maxParticles"].Int();
        if (s.maxParticles < 1)
            root["maxParticles"].Fail("at least 1");
    }
    if (root.Has("seed")) {
        int seed = root["seed"].Int();
        // 0 is allowed and makes the effect pick a seed when it wakes. Negative values are refused
        // before the cast, which would turn -1 into 4294967295.
        if (seed < 0)
            root["seed"].Fail("a seed of 0 or more");
        s.seed = static_cast<std::uint32_t>(seed);
    }
    // Reached once every check has passed. An effect already stored under this name is overwritten
    // in place, so pointers to it stay valid and see the new settings.
    effects_[name] = std::move(s);
    return name;
}

// Looks at the folder itself, not its subfolders. The first file that fails ends the load with its
// exception; effects loaded before it stay.
void ParticleLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string n = entry.path().filename().string();
        constexpr std::string_view kSuffix = ".effect.json";
        // The size test must come first, as the unsigned subtraction would wrap for short names.
        // For "smoke.effect.json", 17 characters against 12, the comparison starts at 5.
        if (n.size() >= kSuffix.size() && n.compare(n.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes it repeatable which file wins when
    // two use the same name.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        LoadEffect(ReadTextFile(f), f.string());
}

// The map's transparent comparison looks up a string_view without building a string. The pointer
// survives later loads, since std::map does not move its elements.
const ParticleEffectSettings* ParticleLibrary::Find(std::string_view name) const {
    auto found = effects_.find(name);
    return found == effects_.end() ? nullptr : &found->second;
}

void ParticleLibrary::RegisterWith(AssetResolvers& resolvers) {
    // The lookup is repeated here because Find returns a pointer to const and this resolver has to
    // return a mutable one.
    resolvers.Register<ParticleEffectSettings>("particle effect",
                                               [this](std::string_view name) -> ParticleEffectSettings* {
                                                   auto found = effects_.find(name);
                                                   return found == effects_.end() ? nullptr : &found->second;
                                               });
}

void RegisterParticleBehaviours(BehaviourRegistry& registry) {
    registry.Register<ParticleEffect>("ParticleEffect");
}

}  // namespace engine
