// Each scene's pictures are added to the tour's list once: the advert's stand-in that several scenes take is
// listed where its last taker left it, and a name taken twice otherwise is a clash, as its first picture was
// written over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/tour/shot_list.h"

namespace {

using Names = std::vector<std::string>;

TEST(ShotList, AScenesPicturesAreListedOnceAndANameTakenTwiceIsAClash) {
    struct Case {
        const char* what;
        Names listed, scene, after, clashes;
    };
    const Case cases[] = {
        {"new names follow", {"a"}, {"b", "c"}, {"a", "b", "c"}, {}},
        {"the stand-in moves to its last taker",
         {"advert_stand_in", "a"},
         {"b", "advert_stand_in"},
         {"a", "b", "advert_stand_in"},
         {}},
        {"an earlier scene's name keeps its place", {"b", "a"}, {"b", "c"}, {"b", "a", "c"}, {"b"}},
        {"one scene taking a name twice", {}, {"a", "a"}, {"a"}, {"a"}},
    };
    for (const Case& c : cases) {
        Names listed = c.listed;
        EXPECT_EQ(playtest::tour::AddSceneShots(listed, c.scene), c.clashes) << c.what;
        EXPECT_EQ(listed, c.after) << c.what;
    }
}

}  // namespace
