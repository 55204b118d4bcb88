// The hero pays a trader's pad by standing on it while his coins fly in and the price above it counts down, so the
// game camera, which follows him, sees the pad, its price and the hero: wherever a shipped level lays a trader's pads
// out, no raised ground or prop of its map stands on the line from the camera to any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/geometry.h"
#include "engine/render/box_model.h"
#include "engine/render/model_asset.h"
#include "root/app_test_support.h"

namespace {

using engine::Vec3;

constexpr const char* kPadsTrader = "trade/trade_trader_pads";

nlohmann::json Parse(const std::filesystem::path& file) {
    return nlohmann::json::parse(app_test::ReadFile(file), nullptr, false, true);
}

Vec3 ReadVec(const nlohmann::json& node, const char* key, Vec3 fallback) {
    if (!node.contains(key))
        return fallback;
    const nlohmann::json& v = node[key];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// A point turned by a yaw in degrees, as the scene turns its objects (yaw a faces (sin a, 0, cos a)).
Vec3 Turned(Vec3 p, float yawDegrees) {
    const float a = yawDegrees * 3.14159265f / 180.0f;
    return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}

struct Walker {
    std::filesystem::path assets;
    std::vector<Vec3> spots;

    // A copy of a template keeps the template's own pose unless it gives its own.
    void Walk(const nlohmann::json& node, Vec3 at, float yaw) {
        if (node.is_array()) {
            for (const nlohmann::json& child : node)
                Walk(child, at, yaw);
            return;
        }
        if (!node.is_object())
            return;
        nlohmann::json source;
        const std::string name = node.value("template", "");
        if (!name.empty())
            source = Parse(assets / "templates" / (name + ".json"));
        const nlohmann::json& pose = source.is_object() ? source : node;
        const Vec3 local = ReadVec(node, "position", ReadVec(pose, "position", Vec3(0)));
        const float turn = ReadVec(node, "rotation", ReadVec(pose, "rotation", Vec3(0))).y;
        const Vec3 here = at + Turned(local, yaw);
        const float facing = yaw + turn;
        if (name == kPadsTrader)
            for (const nlohmann::json& child : source["children"])
                if (child.value("name", "") == "Spots")
                    for (const nlohmann::json& spot : child["children"])
                        spots.push_back(here + Turned(ReadVec(spot, "position", Vec3(0)), facing));
        if (source.is_object())
            Walk(source.value("children", nlohmann::json::array()), here, facing);
        Walk(node.value("children", nlohmann::json::array()), here, facing);
    }
};

struct Box {
    Vec3 min;
    Vec3 max;
    std::string what;
};

// Whether the segment from a to b passes through the box.
bool Crosses(Vec3 a, Vec3 b, const Box& box) {
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        if (std::abs(d) < 1e-6f) {
            if (a[i] < box.min[i] || a[i] > box.max[i])
                return false;
            continue;
        }
        float t0 = (box.min[i] - a[i]) / d, t1 = (box.max[i] - a[i]) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

// The raised cells and the props of a level's map, each as the box it fills at most: a prop's model at its
// largest scale, anywhere its cell may shift it.
std::vector<Box> Obstacles(const nlohmann::json& ground, const std::filesystem::path& assets) {
    const float cell = ground["cell"].get<float>();
    const Vec3 origin = ReadVec(ground, "origin", Vec3(0));
    std::map<char, nlohmann::json> keys;
    for (const nlohmann::json& key : ground["legend"])
        keys[key["key"].get<std::string>()[0]] = key;
    std::map<std::string, engine::Bounds> models;
    const auto& map = ground["map"];
    const int rows = static_cast<int>(map.size());
    std::vector<Box> boxes;
    for (int r = 0; r < rows; ++r) {
        const std::string line = map[static_cast<std::size_t>(r)].get<std::string>();
        const float z = origin.z + static_cast<float>(rows - 1 - r) * cell;
        for (int c = 0; c < static_cast<int>(line.size()); ++c) {
            const auto found = keys.find(line[static_cast<std::size_t>(c)]);
            if (found == keys.end())
                continue;
            const nlohmann::json& key = found->second;
            const float x = origin.x + static_cast<float>(c) * cell;
            const float top = key.value("height", 0) * cell;
            const std::string where = fmt::format("'{}' in row {} column {}", line[static_cast<std::size_t>(c)], r, c);
            if (top > 0)
                boxes.push_back({{x, 0, z}, {x + cell, top, z + cell}, "raised ground " + where});
            const std::string prop = key.value("prop", "");
            if (prop.empty())
                continue;
            if (!models.contains(prop))
                models[prop] =
                    engine::render::ModelAsset(engine::render::LoadBoxModel(assets / "models" / (prop + ".model")))
                        .bounds();
            const engine::Bounds& bounds = models[prop];
            const float scale = key.value("propScale", 1.0f) * 1.15f;
            const float reach = std::max(std::abs(bounds.min().x),
                                         std::max(std::abs(bounds.max().x),
                                                  std::max(std::abs(bounds.min().z), std::abs(bounds.max().z)))) *
                                    scale +
                                0.3f;
            const Vec3 centre{x + cell * 0.5f, top, z + cell * 0.5f};
            boxes.push_back({centre + Vec3(-reach, bounds.min().y * scale, -reach),
                             centre + Vec3(reach, bounds.max().y * scale, reach), "the prop " + prop + " " + where});
        }
    }
    return boxes;
}

// The player camera's offset from the hero it follows.
Vec3 FollowOffset(const std::filesystem::path& assets) {
    const nlohmann::json camera = Parse(assets / "templates" / "levels" / "lvl_game_camera.json");
    for (const nlohmann::json& group : camera["children"])
        if (group.value("name", "") == "VirtualCameras")
            for (const nlohmann::json& virtualCamera : group["children"])
                if (virtualCamera.value("name", "") == "00_Player")
                    for (const nlohmann::json& behaviour : virtualCamera["behaviours"])
                        if (behaviour.value("type", "") == "VirtualCamera")
                            return ReadVec(behaviour, "followOffset", Vec3(0));
    ADD_FAILURE() << "the game camera has no player camera";
    return Vec3(0);
}

TEST(TraderPadsInSight, TheGameCameraSeesEveryPadItsPriceAndTheHeroOnIt) {
    const std::filesystem::path assets = app_test::ShippedAssets();
    const Vec3 offset = FollowOffset(assets);
    // The pad on the ground, the price over it and the hero's head.
    const float heights[] = {0.1f, 1.9f, 2.4f};
    int pads = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "levels_android")) {
        if (entry.path().extension() != ".json")
            continue;
        const nlohmann::json level = Parse(entry.path());
        ASSERT_FALSE(level.is_discarded()) << entry.path();
        Walker walker{assets, {}};
        walker.Walk(level.value("children", nlohmann::json::array()), ReadVec(level, "position", Vec3(0)), 0);
        if (walker.spots.empty())
            continue;
        std::vector<Box> obstacles;
        for (const nlohmann::json& behaviour : level["behaviours"])
            if (behaviour.value("type", "") == "LevelGround")
                obstacles = Obstacles(behaviour, assets);
        const std::string name = entry.path().stem().string();
        for (const Vec3& spot : walker.spots) {
            ++pads;
            for (const float height : heights) {
                const Vec3 seen = spot + Vec3(0, height, 0);
                for (const Box& box : obstacles)
                    EXPECT_FALSE(Crosses(spot + offset, seen, box))
                        << name << ": " << box.what << " hides the pad at (" << spot.x << ", " << spot.z
                        << ") at a height of " << height;
            }
        }
    }
    EXPECT_GT(pads, 0) << "no shipped level lays out a trader's pads";
}

}  // namespace
