/*
 * Loads JSON scene data into a live world, through test behaviours whose Bind ties each JSON key
 * to a member. The fixture's constructor makes the folder, then the resources over it and the
 * loader, and registers the type names the data may use. A test calls Write before it loads, reads
 * results from the behaviours' public fields, and calls Frame to run the passes. Tracers from the
 * registry share one journal, so its entries show hook order across objects.
 */
#pragma once
// Shared by the scene data tests: a world with resources in a fresh folder, and behaviours with fields of every kind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

namespace scene_test {

using namespace engine;

enum class Kind { Melee, Ranged, Flying };
// Chosen by overload on the enum type; the argument's value is unused. Each number must equal its
// enumerator's, so "Flying", the third, is 2. The array is static because the returned span only
// points at it.
inline std::span<const EnumName> EnumNames(Kind) {
    static constexpr EnumName names[] = {{"Melee", 0}, {"Ranged", 1}, {"Flying", 2}};
    return names;
}

// An asset kind that the tests register a resolver for.
class Sound final : public Object {
public:
    explicit Sound(std::string named) : name(std::move(named)) {}
    std::string name;
};

// Needs no base class: Unit binds it both alone and as the elements of a vector.
struct Stats {
    int health = 0;
    std::vector<std::string> tags;
    void Bind(FieldBinder& b) {
        b.Field("health", health);
        b.Field("tags", tags);
    }
};

// Holds references, and notes at Awake whether they were already set.
class Linker final : public Behaviour {
public:
    Ref<SceneObject> target;
    Ref<SceneTransform> anchor;
    Ref<Linker> partner;
    std::vector<Ref<SceneObject>> others;
    bool refsSetAtAwake = false;

    void Bind(FieldBinder& b) override {
        b.Field("target", target);
        b.Field("anchor", anchor);
        b.Field("partner", partner);
        b.Field("others", others);
    }

protected:
    // Samples target alone, so a Linker whose data sets only partner or others keeps this false.
    void Awake() override { refsSetAtAwake = static_cast<bool>(target); }
};

// Fields of every value kind.
class Unit final : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool armed = false;
    std::string label;
    Kind kind = Kind::Melee;
    Vec3 offset{0};
    Quat turn{1, 0, 0, 0};
    Color tint;
    Bounds area;
    Curve ramp;
    LayerMask mask;
    std::vector<Vec2> path;
    Stats stats;
    std::vector<Stats> squads;
    Ref<Sound> cry;
    Sound* step = nullptr;
    ColorGradient glow;

    void Bind(FieldBinder& b) override {
        b.Field("count", count);
        b.Field("speed", speed);
        b.Field("armed", armed);
        b.Field("label", label);
        b.Field("kind", kind);
        b.Field("offset", offset);
        b.Field("turn", turn);
        b.Field("tint", tint);
        b.Field("area", area);
        b.Field("ramp", ramp);
        b.Field("mask", mask);
        b.Field("path", path);
        b.Field("stats", stats);
        b.Field("squads", squads);
        b.Field("cry", cry);
        b.Field("step", step);
        b.Field("glow", glow);
    }
};

// Writes its hooks into a journal shared through the fixture.
class Tracer final : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Bind(FieldBinder& b) override { b.Field("tag", tag); }

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal != nullptr)
            journal->push_back(tag + ":" + hook);
    }
};

class SceneData : public ::testing::Test {
protected:
    SceneData() {
        // The process id keeps parallel runs apart and the test name keeps tests of one run apart;
        // leftovers under a reused id are removed first.
        dir_ =
            std::filesystem::temp_directory_path() / ("flagstead_scene_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        resources_ = std::make_unique<Resources>(dir_);
        loader_ = std::make_unique<SceneLoader>(world, *resources_, registry);
        registry.Register<Linker>("Linker");
        registry.Register<Unit>("Unit");
        registry.Register("Tracer", [this] {
            auto tracer = std::make_unique<Tracer>();
            // Set before the registry hands the behaviour out, so that even Awake can be noted.
            // The tag comes later, from the data.
            tracer->journal = &journal;
            return std::unique_ptr<Behaviour>(std::move(tracer));
        });
        // Searches the vector as it is at lookup time, which is why "roar" can be added below. An
        // unknown name gives null. Each sound has its own allocation, so pointers handed out stay
        // valid when the vector grows.
        resources_->assets().Register<Sound>("sound", [this](std::string_view name) -> Sound* {
            for (auto& s : sounds)
                if (s->name == name)
                    return s.get();
            return nullptr;
        });
        sounds.push_back(std::make_unique<Sound>("roar"));
    }
    ~SceneData() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::path file = dir_ / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a load reads it.
        std::ofstream(file) << text;
    }
    void Frame() {
        world.FixedUpdate();
        world.Update();
        world.LateUpdate();
        world.EndFrame();
    }
    Resources& resources() { return *resources_; }
    SceneLoader& loader() { return *loader_; }

    World world;
    BehaviourRegistry registry;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::string> journal;

private:
    std::filesystem::path dir_;
    std::unique_ptr<Resources> resources_;
    // Declared after the resources, registry and world it was built on, so it is destroyed before
    // them.
    std::unique_ptr<SceneLoader> loader_;
};

}  // namespace scene_test
