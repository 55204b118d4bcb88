// The starter stack: on the first level it holds exactly the silver still missing for the first building; on
// later stages it holds the pile a won stage left. It also pays out the silver bonus of the money offer.
#include "core/common/current_game.h"
#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/money/money_parts.h"
#include "game/base/money/money_stacks.h"
#include "game/base/money/starter_money_stack_view.h"

namespace money {
namespace {

using engine::ecs::Matcher;

class StarterStackMoneyInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    explicit StarterStackMoneyInitializeSystem(MoneyServices& s) : s_(s) {}
    // Creates the one entity that ties the scene's view to the starter stack's data. A scene
    // without that view gets no entity, and systems that loop over starter stacks then have
    // nothing to do.
    void Initialize() override {
        StarterMoneyStackView* view = s_.world.FindBehaviour<StarterMoneyStackView>();
        if (view == nullptr)
            return;
        GameEntity stack = s_.game().CreateEntity();
        view->Init(stack);
        stack.isStack(true);
        stack.isStarterMoney(true);
        stack.AddUnwrap(true);
        stack.AddCount(0);
        // The stack starts inactive and without its appear effect.
        // StarterPackSetActiveReactiveSystem switches it on when the game starts, and the effect
        // follows the count.
        stack.AddSetActive(false);
        stack.AddStarterMoneyAppear(false);
        engine::SceneObject* inside = view->starterMoney.get();
        // Falls back to the view's own transform when no inner object is set, so the component
        // always exists. The system that moves the transferred pile looks for a stack with this
        // component and would otherwise skip it.
        stack.AddStarterMoneyInsideTransform(engine::Ref<engine::SceneTransform>(
            inside != nullptr ? &inside->transform() : &view->object().transform()));
        stack.AddUnwrapListener(*view);
        stack.AddGameSetActiveListener(*view);
        stack.AddCountListener(*view);
        stack.AddStarterMoneyAppearListener(*view);
    }

private:
    MoneyServices& s_;
};

// First level only: the stack holds what is still missing for the first building, counting what was paid into it
// and what the hero carries.
class StartLevelSilverPackSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartLevelSilverPackSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), {GameMatcher::LoadingDataSuccessful.Added(), GameMatcher::GameStarted.Added()}),
          s_(s) {}

private:
    bool Filter(GameEntity e) const override {
        GameEntity profile = s_.game().userDataEntity();
        // The profile's stage row, not the level number: the starter stack lies on the campaign's first stage.
        const bool firstStage = profile.hasUserDataGameLevel() && profile.userDataGameLevel().value == 0;
        return (e.isUserData() || e.isGameStarted()) && firstStage;
    }
    void Execute(GameEntities entities) override {
        GameContext& game = s_.game();
        GameEntity profile = game.userDataEntity();
        // A saved list with at least one starter coin means the pack was handed out earlier.
        // Building it again would add a second pack to the saved one, so the whole pass ends here.
        if (profile.hasListOfTransferredMoney())
            for (const SavableMoneyInTransferredStack& saved : profile.listOfTransferredMoney().value)
                if (saved.IsStarterMoney)
                    return;
        const Matcher firstBuildings = GameMatcher::AllOf(
            {GameMatcher::Build, GameMatcher::Active, GameMatcher::BuildPurchased, GameMatcher::FirstBuild});
        for (size_t i = 0; i < entities.size(); ++i) {
            for (GameEntity first : Members(game, firstBuildings)) {
                for (GameEntity stack : Members(game, StarterStacks())) {
                    // Leaves only the loop over stacks; the next first building is still looked
                    // at.
                    if (base_buildings::Bought(first))
                        break;
                    int amount = s_.settings.starterMoneyStackAmount;
                    // The offer's multiplier is removed as soon as it is used and a save is asked
                    // for, so it counts once. PlayerMultiplySilverAfterOffer reads the same
                    // component, so whichever of the two gets to it first uses it up.
                    if (profile.hasUserDataOfferedSilverMultiplayer()) {
                        amount *= profile.userDataOfferedSilverMultiplayer().value;
                        profile.RemoveUserDataOfferedSilverMultiplayer();
                        profile.systemTriggerSaveData(true);
                    }
                    const int paid = first.hasCurrentCurrency() ? first.currentCurrency().value : 0;
                    const int carried = profile.hasUserDataSilver() ? profile.userDataSilver().value : 0;
                    // What is still missing: with an amount of 10, 3 already paid and 2 carried, 5
                    // coins are requested. With a multiplier of 2 it is 20 - 3 - 2 = 15. At zero
                    // or below the loop makes no request.
                    const int n = amount - paid - carried;
                    const engine::Vec3 at = ScenePosition(stack);
                    for (int c = 0; c < n; ++c) {
                        GameEntity request = game.CreateEntity();
                        request.isRequestMoney(true);
                        request.isSilver(true);
                        request.isStarterMoney(true);
                        // Both flags are set, so the request is marked as starter money and as
                        // part of the transferred pile. It is not Money itself, which is why the
                        // sort systems' filters ignore it.
                        request.isTransferredMoney(true);
                        request.AddPosition({at.x, 0.0f, at.z});
                    }
                    // Taken from n and not from counting coins, because at this point there are
                    // only requests.
                    stack.ReplaceCount(n);
                }
            }
        }
    }
    MoneyServices& s_;
};

class StarterPackSetActiveReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StarterPackSetActiveReactiveSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::GameStarted.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isGameStarted(); }
    void Execute(GameEntities) override {
        // A game closed in a bonus level starts again in it, the camp already hidden: its end shows the pile.
        if (OnBonusLevel(s_.game()))
            return;
        // Sets the whole view active, the counterpart to the false given in Initialize. Whether
        // the pile bobs is decided separately by StarterMoneyAppear.
        for (GameEntity stack : Members(s_.game(), StarterStacks()))
            stack.ReplaceSetActive(true);
    }
    MoneyServices& s_;
};

// The money offer's silver bonus goes to the wallet, with a carried coin for each coin it adds.
class PlayerMultiplySilverAfterOffer final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerMultiplySilverAfterOffer(MoneyServices& s)
        : ReactiveSystem(s.game(), {GameMatcher::LoadingDataSuccessful.Added(), GameMatcher::GameStarted.Added()}),
          s_(s) {}

private:
    // The triggering entity does not matter; the only question is whether the profile still holds
    // an offer.
    bool Filter(GameEntity) const override { return s_.game().userDataEntity().hasUserDataOfferedSilverMultiplayer(); }
    void Execute(GameEntities) override {
        GameContext& game = s_.game();
        GameEntity profile = game.userDataEntity();
        for (GameEntity stack : Members(game, HeroSilverStacks())) {
            // The first hero stack uses the offer up, so a second one ends the pass instead of
            // paying again. With no hero silver stack the loop does not run and the offer stays on
            // the profile.
            if (!profile.hasUserDataOfferedSilverMultiplayer())
                return;
            // Here the value is a plain number of coins, not a factor as in
            // StartLevelSilverPackSystem: a value of 5 makes five requests.
            const int bonus = profile.userDataOfferedSilverMultiplayer().value;
            AddSilver(profile, bonus);
            profile.RemoveUserDataOfferedSilverMultiplayer();
            profile.systemTriggerSaveData(true);
            // Only the bonus becomes new coins: the hero already carries one for every coin it had.
            for (int i = 0; i < bonus; ++i) {
                GameEntity request = game.CreateEntity();
                request.isRequestMoney(true);
                request.isSilver(true);
                request.isStackedMoney(true);
            }
            // Read after AddSilver, so the stack's number includes the bonus.
            stack.ReplaceCount(profile.userDataSilver().value);
        }
    }
    MoneyServices& s_;
};

class MoneyAppearInStarterStackReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyAppearInStarterStackReactiveSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::GameStarted.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isGameStarted(); }
    void Execute(GameEntities) override {
        // A stack that already appears is left alone, because setting the component again would
        // restart its bobbing from the beginning. An empty stack stays hidden.
        for (GameEntity stack : Members(s_.game(), StarterStacks()))
            if (stack.hasStarterMoneyAppear() && !stack.starterMoneyAppear().value && stack.count().value != 0)
                stack.ReplaceStarterMoneyAppear(true);
    }
    MoneyServices& s_;
};

class StarterStackMoneyStateReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StarterStackMoneyStateReactiveSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::Count.Added()) {}

private:
    // Other stacks carry a Count as well, such as the hero's silver stack, so both flags are
    // checked to react to the starter stack alone.
    bool Filter(GameEntity e) const override { return e.isStarterMoney() && e.isStack() && e.hasCount(); }
    void Execute(GameEntities stacks) override {
        // The appear state is derived from the count on every change: taking the last coin gives
        // false, which pauses the bobbing and hides the number and the shadow.
        for (GameEntity stack : stacks)
            stack.ReplaceStarterMoneyAppear(stack.count().value > 0);
    }
};

// The starter coins stand as a column: silver from the bottom, gold above it.
class MoneyStarterStackSortSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyStarterStackSortSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::StarterMoney.AddedOrRemoved()), s_(s) {}

private:
    // StarterMoney is also set on the stack entity and on coin requests, and those are not Money.
    // The flag itself is not checked, since removing it must trigger a new layout too.
    bool Filter(GameEntity e) const override { return e.isMoney(); }
    void Execute(GameEntities) override {
        GameContext& game = s_.game();
        const float h = s_.settings.moneyHeight;
        for (GameEntity stack : Members(game, StarterStacks())) {
            engine::SceneTransform* at = TransformOf(stack);
            float top = 0.0f;
            int j = 0;
            for (GameEntity coin : Members(
                     game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Silver, GameMatcher::StarterMoney}))) {
                Reparent(coin, at);
                // After the loop this is the position of the last silver coin. With a height of
                // 0.2 and 4 silver coins it is 0.6; with a gap of 0.5 the gold coins then lie at
                // 1.1, 1.3 and so on.
                top = h * static_cast<float>(j);
                coin.ReplaceLocalPosition({0.0f, top, 0.0f});
                coin.ReplaceIndex(j++);
            }
            // Gold has its own count from 0, both for its height above the gap and for its index.
            // Indices therefore repeat between the two currencies.
            int k = 0;
            for (GameEntity coin : Members(
                     game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold, GameMatcher::StarterMoney}))) {
                Reparent(coin, at);
                coin.ReplaceLocalPosition(
                    {0.0f, top + s_.settings.rangeBetweenStacks + h * static_cast<float>(k), 0.0f});
                coin.ReplaceIndex(k++);
            }
        }
    }
    MoneyServices& s_;
};

}  // namespace

// This system has to run before the others can have an effect, because it creates the stack entity
// they look for.
std::unique_ptr<engine::ecs::ISystem> MakeStarterStackMoneyInitializeSystem(MoneyServices& s) {
    return std::make_unique<StarterStackMoneyInitializeSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeStartLevelSilverPackSystem(MoneyServices& s) {
    return std::make_unique<StartLevelSilverPackSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeStarterPackSetActiveReactiveSystem(MoneyServices& s) {
    return std::make_unique<StarterPackSetActiveReactiveSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakePlayerMultiplySilverAfterOffer(MoneyServices& s) {
    return std::make_unique<PlayerMultiplySilverAfterOffer>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeMoneyAppearInStarterStackReactiveSystem(MoneyServices& s) {
    return std::make_unique<MoneyAppearInStarterStackReactiveSystem>(s);
}
// The one system here that keeps no reference to the services; it needs them only to reach the
// game context while it is being built.
std::unique_ptr<engine::ecs::ISystem> MakeStarterStackMoneyStateReactiveSystem(MoneyServices& s) {
    return std::make_unique<StarterStackMoneyStateReactiveSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeMoneyStarterStackSortSystem(MoneyServices& s) {
    return std::make_unique<MoneyStarterStackSortSystem>(s);
}

}  // namespace money
