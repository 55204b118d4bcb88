#include "driver/tour/coin_flight.h"

#include <algorithm>

#include "core/common/entity_position.h"
#include "driver/tour/picture_subject.h"
#include "driver/tour/tour_helpers.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"

namespace playtest::tour {

namespace {
// The share of the screen's height at its top and foot that the heads-up display covers.
constexpr float kFieldMargin = 0.12f;
// Longer than any flight: a coin noted this long ago has landed in the wallet or was never seen to fly.
constexpr std::int64_t kForgetAfter = 120;
}  // namespace

void CoinFlightWatch::Look() {
    std::erase_if(taken_, [&](const auto& coin) {
        return !coin.first.isMoney() || coin.first.isStackedMoney() || driver_.frames() - coin.second > kForgetAfter;
    });
    // A coin off the ground and not yet carried, nor in a pile, a chest or a fall, is on its way.
    GameContext& game = driver_.game()->contexts().game;
    for (GameEntity coin :
         Members(game, GameMatcher::AllOf({GameMatcher::Money})
                           .NoneOf({GameMatcher::UnStackedMoney, GameMatcher::StackedMoney, GameMatcher::StarterMoney,
                                    GameMatcher::ChestMoney, GameMatcher::PlayerMoneyDrop,
                                    GameMatcher::DroppedGoldMoney, GameMatcher::DroppedSilverMoney})))
        if (std::ranges::none_of(taken_, [&](const auto& seen) { return seen.first == coin; }))
            taken_.emplace_back(coin, driver_.frames());
}

bool CoinFlightWatch::Streaming(int coins, std::int64_t spanFrames, std::int64_t withinFrames) const {
    const engine::Camera* camera = PictureCamera(driver_.runtime()->world());
    if (camera == nullptr)
        return false;
    const engine::Vec2 size = driver_.runtime()->screenSize();
    int flying = 0;
    std::int64_t first = driver_.frames(), last = 0;
    for (const auto& [coin, since] : taken_) {
        if (driver_.frames() - since > withinFrames)
            continue;
        const engine::SceneTransform* t = TransformOf(coin);
        const engine::Vec3 at = t != nullptr ? camera->WorldToScreenPoint(t->position()) : engine::Vec3{-1};
        if (at.z > 0 && at.x > 0 && at.x < size.x && at.y > size.y * kFieldMargin &&
            at.y < size.y * (1 - kFieldMargin)) {
            ++flying;
            first = std::min(first, since);
            last = std::max(last, since);
        }
    }
    return flying >= coins && last - first >= spanFrames;
}

std::optional<engine::Vec3> ThickestCoinHeap(Driver& driver, float reach) {
    std::vector<engine::Vec3> coins;
    for (GameEntity coin :
         Members(driver.game()->contexts().game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::UnStackedMoney})))
        if (ActiveInHierarchy(coin))
            coins.push_back(ScenePosition(coin));
    const auto hero = driver.game()->heroPosition();
    std::optional<engine::Vec3> best;
    std::size_t most = 0;
    for (const engine::Vec3& coin : coins) {
        const auto heap = static_cast<std::size_t>(
            std::count_if(coins.begin(), coins.end(), [&](engine::Vec3 other) { return Flat(coin, other) < reach; }));
        if (heap > most || (heap == most && best && hero && Flat(coin, *hero) < Flat(*best, *hero))) {
            most = heap;
            best = coin;
        }
    }
    return best;
}

}  // namespace playtest::tour
