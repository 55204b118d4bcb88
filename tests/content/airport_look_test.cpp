// The glider's airport reads as an airfield from the game's high camera, not as one more flat pad: beside its
// striped runway a hangar stands at the runway's far end, more than a metre tall and over half the pad wide, and a
// wind sock rises higher still.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/assets.h"
#include "engine/render/box_model.h"

namespace {

using namespace engine::render;

struct Span {
    engine::Vec3 low{1e9f}, high{-1e9f};
};

// The extent in metres of one part's own boxes (the loader has scaled them); boxes sit on their part's pivot.
Span PartSpan(const BoxModel& model, const std::string& name) {
    Span s;
    for (const ModelPart& part : model.parts) {
        if (part.name != name)
            continue;
        for (const ModelBox& box : part.boxes) {
            const engine::Vec3 centre = part.pivot + box.offset;
            s.low = glm::min(s.low, centre - box.size * 0.5f);
            s.high = glm::max(s.high, centre + box.size * 0.5f);
        }
    }
    return s;
}

TEST(AirportLook, AHangarAndAWindSockStandOverTheRunway) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const BoxModel airport = LoadBoxModel(*assets / "models" / "bld_airport.model");
    const Span pad = PartSpan(airport, "pad");
    const Span hangar = PartSpan(airport, "hangar");
    const Span sock = PartSpan(airport, "sock");
    ASSERT_LT(pad.low.x, pad.high.x);
    ASSERT_LT(hangar.low.y, hangar.high.y) << "the airport has a hangar";
    ASSERT_LT(sock.low.y, sock.high.y) << "and a wind sock";
    const float padWidth = pad.high.x - pad.low.x;
    EXPECT_GT(hangar.high.y, 1.2f) << "the hangar stands more than a metre tall";
    EXPECT_GT(hangar.high.x - hangar.low.x, padWidth / 2) << "over half the pad wide";
    EXPECT_GT(hangar.low.z, (pad.low.z + pad.high.z) / 2) << "at the runway's far end, behind the glider";
    EXPECT_GT(sock.high.y, hangar.high.y) << "and the wind sock rises higher";
}

}  // namespace
