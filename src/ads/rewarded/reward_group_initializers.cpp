/*
 * Builds one small system for each reward group from a table of names and flag setters; running
 * Initialize on a system raises its group's flag on the game context.
 */
#include "ads/rewarded/reward_group_initializers.h"

namespace {

class RewardGroupInitialize final : public engine::ecs::IInitializeSystem, public engine::ecs::INamedSystem {
public:
    using SetGroup = void (GameContext::*)(bool);
    RewardGroupInitialize(const char* name, GameContext& game, SetGroup setGroup)
        : name_(name), game_(game), setGroup_(setGroup) {}
    std::string_view name() const override { return name_; }
    void Initialize() override { (game_.*setGroup_)(true); }

private:
    // Only the pointer is kept, so the text must outlive the system; the string literals in the
    // table do.
    const char* name_;
    GameContext& game_;
    SetGroup setGroup_;
};

}  // namespace

std::vector<std::unique_ptr<engine::ecs::ISystem>> MakeRewardGroupInitializers(GameContext& game) {
    // A new group needs just a row here, and the row order becomes the order of the returned
    // systems.
    const std::pair<const char*, RewardGroupInitialize::SetGroup> groups[] = {
        {"TNTAndElitraRewardInitialize", &GameContext::isTNTAndElitraRewardGroup},
        {"BattleRewardInitialize", &GameContext::isBattleRewardGroup},
        {"UniversalRewardInitialize", &GameContext::isUniversalRewardGroup},
        {"BladeFuryRewardInitialize", &GameContext::isBladeFuryRewardGroup},
        {"NoMoveRewardInitialize", &GameContext::isNoMoveRewardGroup},
    };
    std::vector<std::unique_ptr<engine::ecs::ISystem>> systems;
    for (const auto& [name, setGroup] : groups)
        systems.push_back(std::make_unique<RewardGroupInitialize>(name, game, setGroup));
    return systems;
}
