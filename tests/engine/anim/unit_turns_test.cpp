#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/same_bits.h"
#include "engine/anim/unit_turns.h"
#include "engine/core/rotation.h"

using namespace engine;

namespace {

// Turns made unit side by side must come out as glm makes each alone, to the bit, made unit once and twice (a rig
// makes its summed turns unit twice, as its parts' setters did): a last bit moved shifts a posed part.
TEST(UnitTurns, LanesGiveTheBitsOfOneTurnAtATime) {
    const std::vector<Quat> turns = {
        QuatFromEulerDegrees({-30, 12, 5}),
        Quat(0.7f, 0.1f, -0.3f, 0.2f) * 1.37f,  // a weighted sum well over unit length
        Quat(0.5f, 0.5f, 0.5f, 0.5f) * 0.013f,  // a blend that nearly cancels out
        Quat(1e-30f, 0, 0, 0),                  // so short its squares vanish: no turn
        Quat(0, 0, 0, 0),
        Quat(3e19f, 1e19f, 0, 0),  // so long its squares overflow
        QuatFromEulerDegrees({0, 179.9f, 0}),
        Quat(-0.2f, 0.9f, 0.3f, -0.1f),
        QuatFromEulerDegrees({90, 45, 0}) * 0.999f,
    };
    std::size_t checked = 0;
    for (std::size_t first = 0; first < turns.size(); first += UnitTurns::kCount) {
        UnitTurns lanes;
        const std::size_t count = std::min(UnitTurns::kCount, turns.size() - first);
        for (std::size_t i = 0; i < count; ++i)
            lanes.Set(i, turns[first + i]);
        lanes.Normalize();
        UnitTurns twice = lanes;
        twice.Normalize();
        for (std::size_t i = 0; i < count; ++i, ++checked) {
            const Quat& q = turns[first + i];
            EXPECT_TRUE(SameBits(lanes.At(i), glm::normalize(q))) << "turn " << first + i;
            EXPECT_TRUE(SameBits(twice.At(i), glm::normalize(glm::normalize(q)))) << "turn " << first + i;
        }
    }
    EXPECT_EQ(checked, turns.size());
}

// A turn that is not a number stays one, as glm leaves it, rather than passing for no turn at all.
TEST(UnitTurns, ATurnThatIsNotANumberStaysOne) {
    UnitTurns lanes;
    lanes.Set(0, Quat(std::numeric_limits<float>::quiet_NaN(), 0, 1, 0));
    lanes.Normalize();
    const Quat q = lanes.At(0);
    EXPECT_TRUE(std::isnan(q.w) && std::isnan(q.x) && std::isnan(q.y) && std::isnan(q.z));
}

}  // namespace
