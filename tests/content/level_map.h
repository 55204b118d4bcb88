#pragma once
// A level template as written, read without booting the game: its ground map (which cells the hero can stand on and
// which of them the way from the border leads to) and the objects placed on it.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace content_test {

using Cell = std::pair<int, int>;  // column, row of the map (row 0 is the far edge)

class GroundMap {
public:
    explicit GroundMap(const nlohmann::json& ground) {
        for (const nlohmann::json& key : ground.at("legend"))
            heights_[key.at("key").get<std::string>().at(0)] = key.value("height", 0);
        for (const nlohmann::json& line : ground.at("map"))
            lines_.push_back(line.get<std::string>());
        originX_ = ground.at("origin").at(0).get<float>();
        cell_ = ground.at("cell").get<float>();
    }

    // Column and row of a point; the last line starts at z = 0.
    Cell CellOf(float x, float z) const {
        return {static_cast<int>((x - originX_) / cell_),
                static_cast<int>(lines_.size()) - 1 - static_cast<int>(z / cell_)};
    }

    // Shuts every cell that a box (centre and size on the ground plane) overlaps, as a door's blocker does.
    void Shut(float x, float z, float sizeX, float sizeZ) {
        for (int row = 0; row < static_cast<int>(lines_.size()); ++row)
            for (int column = 0; column < static_cast<int>(lines_[static_cast<size_t>(row)].size()); ++column) {
                const float left = originX_ + static_cast<float>(column) * cell_;
                const float near = static_cast<float>(static_cast<int>(lines_.size()) - 1 - row) * cell_;
                if (left < x + sizeX / 2 && left + cell_ > x - sizeX / 2 && near < z + sizeZ / 2 &&
                    near + cell_ > z - sizeZ / 2)
                    shut_.insert({column, row});
            }
    }

    bool Open(int column, int row) const {
        if (row < 0 || row >= static_cast<int>(lines_.size()) || column < 0 ||
            column >= static_cast<int>(lines_[static_cast<size_t>(row)].size()) || shut_.count({column, row}) != 0)
            return false;
        const auto found = heights_.find(lines_[static_cast<size_t>(row)][static_cast<size_t>(column)]);
        return found != heights_.end() && found->second == 0;
    }

    // The open cells joined to the border line by open cells.
    std::set<Cell> ReachableFromBorder() const {
        std::set<Cell> seen;
        std::vector<Cell> open;
        const int border = static_cast<int>(lines_.size()) - 1;
        for (int column = 0; column < static_cast<int>(lines_[static_cast<size_t>(border)].size()); ++column)
            if (Open(column, border) && seen.insert({column, border}).second)
                open.push_back({column, border});
        while (!open.empty()) {
            const auto [column, row] = open.back();
            open.pop_back();
            for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (Open(column + dc, row + dr) && seen.insert({column + dc, row + dr}).second)
                    open.push_back({column + dc, row + dr});
        }
        return seen;
    }

private:
    std::map<char, int> heights_;
    std::vector<std::string> lines_;
    std::set<Cell> shut_;
    float originX_ = 0;
    float cell_ = 2;
};

inline const nlohmann::json* Child(const nlohmann::json& object, const std::string& name) {
    if (object.contains("children"))
        for (const nlohmann::json& child : object.at("children"))
            if (child.value("name", "") == name)
                return &child;
    return nullptr;
}

// The ground-plane position (x, z) of an object relative to its parent.
inline std::pair<float, float> PlaceOf(const nlohmann::json& object) {
    if (!object.contains("position"))
        return {0, 0};
    return {object.at("position").at(0).get<float>(), object.at("position").at(2).get<float>()};
}

inline const nlohmann::json* Behaviour(const nlohmann::json& object, const std::string& type) {
    if (object.contains("behaviours"))
        for (const nlohmann::json& behaviour : object.at("behaviours"))
            if (behaviour.value("type", "") == type)
                return &behaviour;
    return nullptr;
}

}  // namespace content_test
