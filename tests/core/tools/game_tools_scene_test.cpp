/*
 * Checks two searches for a behaviour at or below a transform, both run on one small tree of
 * tagged zones. One appends the first zone of every object below the start to the caller's list;
 * the other stops at the first zone it meets, beginning with the start itself. The tags show which
 * zones were picked and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tools/game_tools_scene.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

class Zone final : public Behaviour {
public:
    explicit Zone(std::string named) : tag(std::move(named)) {}
    std::string tag;
};

class Marker final : public Behaviour {};

std::vector<std::string> Tags(const std::vector<Zone*>& zones) {
    std::vector<std::string> tags;
    for (const Zone* zone : zones)
        tags.push_back(zone->tag);
    return tags;
}

// root (zone "root")
//   a (zone "a", zone "a2")
//     a1 (inactive, zone "a1")
//   b
//     b1 (zone "b1")
//   c (zone "c")
struct Building {
    // The world comes first because the references below are initialised from it in declaration
    // order, parents before their children.
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& a = world.CreateObject("a", &root.transform());
    SceneObject& a1 = world.CreateObject("a1", &a.transform());
    SceneObject& b = world.CreateObject("b", &root.transform());
    SceneObject& b1 = world.CreateObject("b1", &b.transform());
    SceneObject& c = world.CreateObject("c", &root.transform());

    Building() {
        root.AddBehaviour<Zone>("root");
        a.AddBehaviour<Zone>("a");
        a.AddBehaviour<Zone>("a2");
        a1.AddBehaviour<Zone>("a1");
        // Tag "a1" is still expected in the result, so being inactive does not hide an object from
        // the search.
        a1.SetActive(false);
        b1.AddBehaviour<Zone>("b1");
        c.AddBehaviour<Zone>("c");
    }
};

}  // namespace

TEST(GameToolsScene, FindsTheFirstOfEachChildDepthFirstWithoutTheRoot) {
    Building building;
    std::vector<Zone*> zones;
    zones.push_back(nullptr);  // the list is appended to, not cleared
    GameTools::FindComponentsInParent(building.root.transform(), zones);
    ASSERT_EQ(zones.size(), 5u);
    EXPECT_EQ(zones.front(), nullptr);
    // Tags reads through each pointer, so the null has to go first.
    zones.erase(zones.begin());
    // "a2" is missing because a already gave its first zone; b has none, yet the walk goes on to
    // b1.
    EXPECT_EQ(Tags(zones), (std::vector<std::string>{"a", "a1", "b1", "c"}));
}

TEST(GameToolsScene, FirstComponentLooksAtTheObjectItselfFirst) {
    Building building;
    Zone* found = nullptr;
    ASSERT_TRUE(GameTools::GetFirstComponent(building.root.transform(), found));
    EXPECT_EQ(found->tag, "root");
    ASSERT_TRUE(GameTools::GetFirstComponent(building.b.transform(), found));
    EXPECT_EQ(found->tag, "b1");

    // A marker elsewhere in the world is not below the root; the out value is cleared.
    Marker* marker = &building.world.CreateObject("elsewhere").AddBehaviour<Marker>();
    EXPECT_FALSE(GameTools::GetFirstComponent(building.root.transform(), marker));
    EXPECT_EQ(marker, nullptr);
}
