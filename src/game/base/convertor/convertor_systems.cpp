/*
 * Connects the convertor to the ECS: finds its view, opens or closes it, turns paid gold into
 * silver and lays the coins in the pile. ConvertorSystems first gives the view an entity, then
 * adds the hero's zone tick and the rule that copies the level-cap flag onto the convertor. The
 * two money rules are added to another feature and meet through entity flags: the first makes
 * requests marked silver for the convertor, and the second picks up money that bears the same
 * mark. CurrentCurrency on the convertor holds the gold still to be changed.
 */
#include "game/base/convertor/convertor_systems.h"

#include "core/common/entity_position.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/convertor/convertor_view.h"

namespace {

using engine::ecs::Matcher;

constexpr float kTick = 0.1f;

class ConvertorInitSystem final : public engine::ecs::IInitializeSystem {
public:
    ConvertorInitSystem(GameContext& game, engine::World& world) : game_(game), world_(world) {}
    void Initialize() override {
        // A world without a ConvertorView gets no convertor entity, and the loops and lookups over
        // convertors elsewhere here then find nothing.
        if (ConvertorView* view = world_.FindBehaviour<ConvertorView>())
            view->Init(game_.CreateEntity());
    }

private:
    GameContext& game_;
    engine::World& world_;
};

// The convertor opens exactly while the hero is at the level's cap.
class AvailableConvertorReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AvailableConvertorReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataMaxPlayerLevelReached.Added()),
          game_(game),
          convertors_(game, GameMatcher::Convertor) {}

private:
    void Execute(GameEntities) override {
        // The collected entities are ignored and the flag is read afresh from the user data
        // entity. Writing it with Replace is what reaches ConvertorView::OnAvailableConvertor,
        // which shows or hides the object.
        GameEntity profile = game_.userDataEntity();
        if (profile.null() || !profile.hasUserDataMaxPlayerLevelReached())
            return;
        for (GameEntity convertor : Members(convertors_))
            convertor.ReplaceAvailableConvertor(profile.userDataMaxPlayerLevelReached().value);
    }

    GameContext& game_;
    GameGroup convertors_;
};

// Each replacement collects the convertor again, so the paid gold drains over a few frames, one silver a coin.
class ConvertGoldToSilverReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ConvertGoldToSilverReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CurrentCurrency.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isConvertor() && e.hasCurrentCurrency() && e.currentCurrency().value > 0;
    }
    void Execute(GameEntities convertors) override {
        // The limit falls while i rises, so one run changes about half the gold, rounded up. With
        // 5 gold, i = 0, 1, 2 make three coins and leave 2; the next two runs make one each, and
        // Filter turns away the final 0.
        for (GameEntity convertor : convertors)
            for (int i = 0; i < convertor.currentCurrency().value; ++i) {
                GameEntity request = game_.CreateEntity();
                request.isRequestMoney(true);
                request.isSilver(true);
                request.isSilverForConvertor(true);
                convertor.ReplaceCurrentCurrency(convertor.currentCurrency().value - 1);
            }
    }

    GameContext& game_;
};

class CreateSilverInsideConvertorReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CreateSilverInsideConvertorReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::SilverForConvertor.Added()),
          convertors_(game, GameMatcher::AllOf({GameMatcher::Convertor, GameMatcher::CurrentCurrency})) {}

private:
    // The requests made by the gold rule carry the same convertor mark but not the money flag, so
    // this test keeps them out of the pile.
    bool Filter(GameEntity e) const override { return e.isMoney() && e.isSilver(); }
    void Execute(GameEntities coins) override {
        GameEntity convertor = FirstMember(convertors_);
        if (convertor.null() || !convertor.hasSilverPileTransform())
            return;
        for (GameEntity coin : coins) {
            // The pile becomes the parent before the local position and rotation are set, as those
            // are measured from it. Every coin gets the same local place.
            if (engine::SceneTransform* t = TransformOf(coin))
                t->SetParent(convertor.silverPileTransform().value.get(), false);
            coin.ReplaceLocalPosition({0.34f, 0.5f, 0.0f});
            coin.ReplaceLocalRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
        }
    }

    GameGroup convertors_;
};

}  // namespace

ConvertorSystems::ConvertorSystems(Contexts& contexts, engine::World& world) {
    Add<ConvertorInitSystem>(contexts.game, world);
    // The zone tick accepts a convertor when its availability component exists and is true; the
    // presence test has to come before the value is read.
    Add<base_buildings::StartHeroTickSystem>(
        "PlayerInConvertorAreaReactiveSystem", contexts.game,
        [](GameEntity e) { return e.isConvertor() && e.hasAvailableConvertor() && e.availableConvertor().value; },
        kTick);
    Add<AvailableConvertorReactiveSystem>(contexts.game);
}

void AddConvertorMoneyRules(engine::ecs::Feature& money, GameContext& game) {
    money.Add<ConvertGoldToSilverReactSystem>(game);
    money.Add<CreateSilverInsideConvertorReactSystem>(game);
}
