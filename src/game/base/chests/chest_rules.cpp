// Villagers' chests: they pop up, open when the hero comes near, spill their coins or skin objects around them,
// hide when emptied and go when the level ends. An opened chest is remembered, so after a restart it opens by
// itself and spills only what was left.
#include "core/common/detection_area.h"
#include "core/common/entity_position.h"
#include "core/common/level_profile.h"
#include "core/tools/game_tools_geometry.h"
#include "core/views/instance_heap.h"
#include "core/views/scene_parts.h"
#include "ecs/ecs.h"
#include "engine/core/rotation.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/tween/transform_tweens.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/base/money/money_parts.h"
#include "game/base/money/money_stacks.h"

namespace money {
namespace {

using engine::ecs::Matcher;
namespace tw = engine::tweens;

// Gives null both for a chest without a view record and for a record whose reference is empty, so
// callers need a single test.
ChestMoneyPackView* ChestViewOf(GameEntity chest) {
    return chest.hasChestView() ? chest.chestView().Value.get() : nullptr;
}

// A money chest is remembered in the wallet's profile (the bonus-level one on a bonus level), a skin-object chest
// in the player's own.
bool RememberedOpen(GameContext& game, GameEntity chest) {
    // The index is read without a check, so the caller must make sure the chest has one, as the
    // pop-up does with hasIndex.
    const int index = chest.index().value;
    if (chest.isChestMoney()) {
        GameEntity wallet = LevelProfile(game);
        if (!wallet.hasListOfEmptyChests())
            return false;
        // The first entry with this index decides, even when it says not opened; a later duplicate
        // is not looked at.
        for (const SavableChestOnBattlefield& saved : wallet.listOfEmptyChests().value)
            if (saved.ChestIndex == index)
                return saved.IsOpened;
        return false;
    }
    // Without a list, or without an entry for this index, the chest counts as closed.
    GameEntity profile = game.userDataEntity();
    if (!profile.hasListOfOpenedSkinChests())
        return false;
    for (const SavableSkinChestOnBattlefield& saved : profile.listOfOpenedSkinChests().value)
        if (saved.ChestIndex == index)
            return saved.IsOpened;
    return false;
}

// Started by the DoAnimationJump flag, not by a distance test. The chest shakes and jumps for one
// second, and at the landing a chest remembered as open gets the same opening event that a nearby
// hero would cause.
class PopUpChestAfterPlayerGotInsideDetectionArea final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PopUpChestAfterPlayerGotInsideDetectionArea(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::DoAnimationJump.Added()), s_(s) {}

private:
    // Chest coins and money requests carry ChestMoney too, so a money chest is told apart by being
    // a stack as well.
    bool Filter(GameEntity e) const override { return (e.isStack() && e.isChestMoney()) || e.isChestSkin(); }
    void Execute(GameEntities chests) override {
        for (GameEntity chest : chests) {
            engine::SceneTransform* t = TransformOf(chest);
            if (t == nullptr)
                continue;
            const engine::Vec3 p = PlacedPosition(chest);
            tw::ShakeRotation(s_.tweens(), *t, 1.0f, engine::Ease::OutQuad, {0.0f, 0.0f, -10.0f}, 20);
            GameContext& game = s_.game();
            // The chest lands on its own x and z at height 0.2. Jumping is set for the length of
            // the jump and keeps OpenChestForPlayerSystem away from a chest still in the air.
            tw::Jump(s_.tweens(), *t, {p.x, 0.2f, p.z}, 2.0f, 1, 1.0f, engine::Ease::OutBounce, tw::Space::Local)
                .OnStart([chest] { chest.isJumping(true); })
                .OnComplete([&game, chest] {
                    // The flag goes before the opening event, so a chest that opens by itself is
                    // no longer marked as jumping.
                    chest.isJumping(false);
                    if (chest.hasIndex() && RememberedOpen(game, chest))
                        chest.isChestOpeningEvent(true);
                });
        }
    }
    MoneyServices& s_;
};

// A closed chest opens when the hero comes within 1.5 of it, height included.
class OpenChestForPlayerSystem final : public engine::ecs::IExecuteSystem {
public:
    // Leaving out Open and Jumping in the groups means Execute needs no tests of its own: a chest
    // drops out once it opens and comes in once it has landed.
    explicit OpenChestForPlayerSystem(MoneyServices& s)
        : heroes_(s.game(), GameMatcher::Player),
          money_(s.game(), ChestStacks().NoneOf({GameMatcher::Open, GameMatcher::Jumping})),
          skins_(s.game(),
                 GameMatcher::AllOf({GameMatcher::ChestSkin}).NoneOf({GameMatcher::Open, GameMatcher::Jumping})) {}
    void Execute() override {
        for (GameEntity hero : Members(heroes_)) {
            const engine::Vec3 p = ScenePosition(hero);
            for (const GameGroup* chests : {&money_, &skins_})
                for (GameEntity chest : Members(*chests)) {
                    // A hero 1.0 to the side and 1.0 above is about 1.41 away and opens the chest;
                    // at 1.2 and 1.2 the distance is about 1.70 and it stays shut.
                    if (GameTools::IsInRange(ScenePosition(chest), p, 1.5f))
                        chest.isChestOpeningEvent(true);
                }
        }
    }

private:
    GameGroup heroes_;
    GameGroup money_;
    GameGroup skins_;
};

// A missing record means no gold. Both the spilling of the chest and the jump of its coins ask
// here, so the two agree on whether gold takes part.
bool GoldHelp(GameContext& game) {
    GameEntity wallet = LevelProfile(game);
    return wallet.hasUserDataHelpToPlayerWithGold() && wallet.userDataHelpToPlayerWithGold().value;
}

// A chest coin jumps out to a point around the chest and floats there until the hero takes it.
class CreateChestMoneyPackSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CreateChestMoneyPackSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::ChestMoney.Added()), s_(s) {}

private:
    // Chests and money requests also raise the ChestMoney trigger; asking for Money leaves the
    // coins themselves.
    bool Filter(GameEntity e) const override { return e.isMoney() && e.isChestMoney(); }
    void Execute(GameEntities coins) override {
        const bool help = GoldHelp(s_.game());
        for (GameEntity coin : coins) {
            if (coin.isGold() && !help)
                continue;
            GameEntity chest = coin.hasLinkedChestEntity() ? coin.linkedChestEntity().Value : GameEntity{};
            ChestMoneyPackView* view = ChestViewOf(chest);
            engine::SceneTransform* t = TransformOf(coin);
            // Without the chest's view there is no start point or centre for the jump, and without
            // a transform nothing to move, so such a coin is left as it is.
            if (view == nullptr || t == nullptr)
                continue;
            // A random direction scaled by 0.8 gives the landing point. With the chest at height
            // 0.2 and d = (0.6, -0.8, 0) the coin lands 0.48 to the side; its height would be
            // -0.44, so the lower limit lifts it to 0.03.
            const engine::Vec3 d = s_.random().OnUnitSphere();
            const engine::Vec3 c = view->transform().position();
            const float y = std::max(0.03f, d.y * 0.8f + c.y);
            // Blocks collecting while the coin is in the air; the end of the jump lifts the block
            // again.
            coin.isMoneyUncollectable(true);
            const engine::Vec3 start = view->GetSpawnPoint();
            // The record and the transform are both set to the start, so they agree before the
            // jump sets off from there.
            coin.ReplacePosition(start);
            t->SetPosition(start);
            coin.ReplaceLocalRotation(engine::QuatFromEulerDegrees({0.0f, 90.0f, 0.0f}));
            coin.isMoneyInsideChest(true);
            tw::Jump(s_.tweens(), *t, {c.x + d.x * 0.8f, y, c.z + d.z * 0.8f}, 3.0f, 1, 0.5f, engine::Ease::OutQuad)
                .OnComplete([coin] {
                    coin.isMoneyUncollectable(false);
                    // Floating begins after the landing, so it does not move the coin while the
                    // jump still does.
                    coin.isLevitateMoney(true);
                });
        }
    }
    MoneyServices& s_;
};

// Turns an opened chest into money requests, one for each coin it still holds. It makes no coins
// itself: a request carries the colour, the start position, the index and a link to the chest.
class SpawnMoneyInsideChestSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SpawnMoneyInsideChestSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::Open.Added()), s_(s) {}

private:
    // Skin chests raise Open as well; those are served by SpawnObjectInsideChestSystem.
    bool Filter(GameEntity e) const override { return e.isStack() && e.isChestMoney(); }
    void Execute(GameEntities chests) override {
        GameContext& game = s_.game();
        const bool help = GoldHelp(game);
        for (GameEntity chest : chests) {
            ChestMoneyPackView* view = ChestViewOf(chest);
            auto request = [&](bool gold, int i) {
                GameEntity r = game.CreateEntity();
                r.isRequestMoney(true);
                r.isGold(gold);
                r.isSilver(!gold);
                r.isChestMoney(true);
                // Each call moves the view's cycle on, so with four spawn points the fifth request
                // starts at the first point again. A chest without a view uses its own position.
                r.AddPosition(view != nullptr ? view->GetSpawnPoint() : ScenePosition(chest));
                r.AddLinkedChestEntity(chest);
                // Silver and gold are counted separately from 0: three silver and two gold give 0,
                // 1, 2 and 0, 1. An index therefore names a coin only together with its colour.
                r.AddIndex(i);
            };
            const int silver = chest.hasChestSilverCount() ? chest.chestSilverCount().Value : 0;
            for (int i = 0; i < silver; ++i)
                request(false, i);
            // Silver has been requested by now, so a chest without gold help still spills its
            // silver part.
            if (!help)
                continue;
            const int gold = chest.hasChestGoldCount() ? chest.chestGoldCount().Value : 0;
            for (int j = 0; j < gold; ++j)
                request(true, j);
        }
    }
    MoneyServices& s_;
};

// Hides the chest object and leaves the entity alive with its records; the entity is destroyed
// when the level ends.
class DestoryChestAfterEmptyItSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DestoryChestAfterEmptyItSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::ChestIsEmpty.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        // The flag is tested again because it can be set and cleared between the trigger and this
        // run, for example by ObjectForChestCollectedByPlayerReactSystem, which writes it both
        // ways.
        return e.isChestIsEmpty() && ((e.isStack() && e.isChestMoney()) || e.isChestSkin());
    }
    void Execute(GameEntities chests) override {
        for (GameEntity chest : chests)
            if (ChestMoneyPackView* view = ChestViewOf(chest))
                view->object().SetActive(false);
    }
};

// Either a completed level or a victory sets this off. The state entities themselves are not read;
// that one of them changed is enough.
class DestroyChestAfterCompleteLvlSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    explicit DestroyChestAfterCompleteLvlSystem(MoneyServices& s)
        : ReactiveSystem(s.contexts.state, {StateMatcher::CompleteLevel.Added(), StateMatcher::Victory.Added()}),
          s_(s) {}

private:
    void Execute(StateEntities) override {
        for (GameEntity chest : Members(s_.game(), ChestStacks()))
            chest.Destroy();
        // Skin chests are found by their own flag, in a pass separate from the money stacks.
        for (GameEntity chest : Members(s_.game(), GameMatcher::ChestSkin))
            chest.Destroy();
    }
    MoneyServices& s_;
};

// The lid swings open; the chest counts as open from the first moment of the swing.
class ChestOpeningSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChestOpeningSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::ChestOpeningEvent.Added()), s_(s) {}

private:
    // A chest that is already open is passed over, so a repeated opening event does not swing the
    // lid again. The spill systems wait for Open to be added, so this also guards against a second
    // spill.
    bool Filter(GameEntity e) const override { return e.hasChestView() && !e.isOpen(); }
    void Execute(GameEntities chests) override {
        for (GameEntity chest : chests) {
            ChestMoneyPackView* view = ChestViewOf(chest);
            engine::SceneTransform* lid = view != nullptr ? view->ChestCup.get() : nullptr;
            // A chest without a lid or view opens at once. Without this branch Open would not be
            // set here, and the contents would stay inside.
            if (lid == nullptr) {
                chest.isOpen(true);
                continue;
            }
            // The lid turns to its open angle within one second. Open is set at the start of the
            // turn, so the contents fly out while the lid is still moving.
            tw::Rotate(s_.tweens(), *lid, {90.0f, 90.0f, 0.0f}, 1.0f, engine::Ease::OutQuad,
                       engine::RotateMode::Shortest, tw::Space::Local)
                .OnStart([chest] { chest.isOpen(true); });
        }
    }
    MoneyServices& s_;
};

// The count in RemoveAllObjectFromChestAfterStagedCompletedReactSystem and the destruction in
// ObjectFromChestCleanupSystem both use this matcher, so they speak of the same set. It is built
// on first use and lives until the program ends, which makes the returned reference lasting.
const Matcher& SkinObjects() {
    static const Matcher m =
        GameMatcher::AllOf({GameMatcher::ObjectForChest, GameMatcher::ObjectView, GameMatcher::ObjectShowSkin});
    return m;
}

// Second step for skin objects: SpawnObjectInsideChestSystem writes the requests, this system
// builds a view and an entity for each, and CreateChestObjectPackSystem then makes the new object
// jump.
class RequestObjectReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit RequestObjectReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::RequestObject.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isRequestObject(); }
    void Execute(GameEntities requests) override {
        engine::SceneTransform& parent = InstanceHeap::ParentInside(s_.world, "-chest");
        engine::SceneLoader* loader = s_.world.TryService<engine::SceneLoader>();
        for (GameEntity request : requests) {
            ObjectForChestView* view = nullptr;
            if (s_.settings.objectForChestPrefab != nullptr && loader != nullptr)
                view =
                    loader->Instantiate(*s_.settings.objectForChestPrefab, &parent).GetBehaviour<ObjectForChestView>();
            // Covers a missing prefab, a missing loader and a prefab without the behaviour. The
            // plain object then has the default jump values of 3.0, 1 and 0.5.
            if (view == nullptr)
                view = &s_.world.CreateObject("ChestObject", &parent).AddBehaviour<ObjectForChestView>();
            GameEntity object = s_.game().CreateEntity();
            view->Init(object);
            // This flag triggers CreateChestObjectPackSystem, whose filter also asks for the view
            // record, so ObjectView has to be added in the same pass.
            object.isObjectForChest(true);
            object.isObjectShowSkin(request.isObjectShowSkin());
            object.AddObjectView(engine::Ref<ObjectForChestView>(view));
            if (request.hasPosition()) {
                object.AddPosition(request.position().value);
                // The transform is set directly as well, since the position listener is linked
                // further down.
                view->transform().SetPosition(request.position().value);
            }
            if (request.hasLinkedChestEntity())
                object.AddLinkedChestEntity(request.linkedChestEntity().Value);
            // The jump values are copied from the view, so what the prefab's fields hold ends up
            // on the entity.
            object.AddTweenJumpPower(view->jumpPower);
            object.AddTweenJumpQuantity(view->jumpQuantity);
            object.AddTweenJumpAnimationDuration(view->jumpAnimationDuration);
            object.AddPositionListener(*view);
            object.AddRotationListener(*view);
            object.AddLocalPositionListener(*view);
            object.AddLocalRotationListener(*view);
            // The request goes last, after its position, flag and chest link have been read.
            request.Destroy();
        }
    }
    MoneyServices& s_;
};

// Asks for the cleanup by event and does not destroy anything itself. Two remaining skin objects
// raise two events and none raise none; a single event already clears the whole set.
class RemoveAllObjectFromChestAfterStagedCompletedReactSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    explicit RemoveAllObjectFromChestAfterStagedCompletedReactSystem(MoneyServices& s)
        : ReactiveSystem(s.contexts.state, {StateMatcher::CompleteLevel.Added(), StateMatcher::Victory.Added()}),
          s_(s) {}

private:
    void Execute(StateEntities) override {
        for (int i = MemberCount(s_.game(), SkinObjects()); i > 0; --i)
            s_.game().CreateEntity().isObjectFromCleanupEvent(true);
    }
    MoneyServices& s_;
};

class ObjectFromChestCleanupSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ObjectFromChestCleanupSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::ObjectFromCleanupEvent.Added()), s_(s) {}

private:
    // The events are not looked at, so several arriving together still lead to one pass over the
    // skin objects. They come from the end of a level and from the captured win flag.
    void Execute(GameEntities) override {
        for (GameEntity object : Members(s_.game(), SkinObjects()))
            object.Destroy();
    }
    MoneyServices& s_;
};

// A skin object jumps out around its chest; once it lands the hero can stand on it.
class CreateChestObjectPackSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CreateChestObjectPackSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::ObjectForChest.Added()), s_(s) {}

private:
    // The view record must be there as well, because Execute reads it without asking.
    bool Filter(GameEntity e) const override { return e.isObjectForChest() && e.hasObjectView(); }
    void Execute(GameEntities objects) override {
        for (GameEntity object : objects) {
            ObjectForChestView* view = object.objectView().value.get();
            GameEntity chest = object.hasLinkedChestEntity() ? object.linkedChestEntity().Value : GameEntity{};
            if (view == nullptr)
                continue;
            // The direction is scaled by 2, so objects fly further than coins. From a chest at (4,
            // 0.2, 1), d = (0.6, 0, 0.8) lands at (5.2, 0.2, 2.6); with d.y = -0.5 the height
            // would be -0.8 and becomes 0.03.
            const engine::Vec3 d = s_.random().OnUnitSphere();
            const engine::Vec3 c = ScenePosition(chest);
            object.ReplaceLocalRotation(engine::QuatFromEulerDegrees({0.0f, 90.0f, 0.0f}));
            // The callback runs half a second later, when the view may be gone. It therefore holds
            // a reference it can test, not the bare pointer.
            engine::Ref<ObjectForChestView> ref(view);
            tw::Jump(s_.tweens(), view->transform(), {c.x + 2 * d.x, std::max(0.03f, c.y + 2 * d.y), c.z + 2 * d.z},
                     3.0f, 1, 0.5f, engine::Ease::OutQuad)
                .OnComplete([object, ref] {
                    const DetectionArea* area = ref ? ref->detectionAreaBound.get() : nullptr;
                    // The box is taken after the landing because it depends on where the object
                    // stands; taken earlier it would lie at the chest. An object without an area
                    // gets a small box around its own position.
                    object.ReplaceBounds(
                        area != nullptr
                            ? area->WorldBounds()
                            : engine::Bounds{ref ? ref->transform().position() : engine::Vec3{}, {0.5f, 0.5f, 0.5f}});
                });
        }
    }
    MoneyServices& s_;
};

// First step for skin objects. Count is what the chest still holds: 3 gives three requests, 0
// gives none. It is not lowered here but later, as the hero takes the objects.
class SpawnObjectInsideChestSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SpawnObjectInsideChestSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::Open.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.hasCount() && e.isChestSkin(); }
    void Execute(GameEntities chests) override {
        for (GameEntity chest : chests) {
            ChestMoneyPackView* view = ChestViewOf(chest);
            for (int i = 0; i < chest.count().value; ++i) {
                GameEntity r = s_.game().CreateEntity();
                r.isRequestObject(true);
                r.isObjectShowSkin(true);
                // The start points come from the same cycle the coins use, so neighbouring objects
                // leave from different points when the chest has several.
                r.AddPosition(view != nullptr ? view->GetSpawnPoint() : ScenePosition(chest));
                r.AddLinkedChestEntity(chest);
            }
        }
    }
    MoneyServices& s_;
};

// Standing still on a skin object takes it: the chest holds one fewer and the quick skin offer opens.
class ObjectForChestCollectedByPlayerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ObjectForChestCollectedByPlayerReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::PlayerInsideDetectionArea.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isObjectShowSkin() && e.isPlayerInsideDetectionArea(); }
    void Execute(GameEntities objects) override {
        for (GameEntity object : objects) {
            if (!object.hasLinkedChestEntity())
                return;
            GameEntity chest = object.linkedChestEntity().Value;
            // From a count of 3 the chest goes to 2 and stays full; from 1 it goes to 0 and
            // becomes empty, which makes DestoryChestAfterEmptyItSystem hide it. A chest without a
            // count is treated as having held its last object.
            const int left = chest.hasCount() ? chest.count().value - 1 : 0;
            chest.ReplaceCount(left);
            // The object is hidden and not destroyed, because its entity still has to carry the
            // offer request set next.
            scene_parts::Show(object.objectView().value, false);
            object.requestSkinNumberForFastOffer(true);
            chest.isChestIsEmpty(left < 1);
            chest.isChestIsFull(left > 0);
            // An all-zero box takes away the zone the hero stood in, so the hidden object does not
            // go on acting as a place to stand.
            object.ReplaceBounds(engine::Bounds{});
            // With the link gone the same object cannot lower the chest's count a second time.
            object.RemoveLinkedChestEntity();
        }
    }
};

// Capturing the win flag raises the same cleanup event as the end of a level, so skin objects left
// lying around do not follow the hero to the next one.
class RemoveObjectAfterTransitionToNextLevelReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit RemoveObjectAfterTransitionToNextLevelReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::CapturedWinFlag.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isCapturedWinFlag(); }
    void Execute(GameEntities) override { s_.game().CreateEntity().isObjectFromCleanupEvent(true); }
    MoneyServices& s_;
};

}  // namespace

// The system classes are hidden in the unnamed namespace, so other files get them through these
// makers. The caller owns the result. Systems that keep the services do so by reference, so the
// services must outlive them.
std::unique_ptr<engine::ecs::ISystem> MakePopUpChestAfterPlayerGotInsideDetectionArea(MoneyServices& s) {
    return std::make_unique<PopUpChestAfterPlayerGotInsideDetectionArea>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeOpenChestForPlayerSystem(MoneyServices& s) {
    return std::make_unique<OpenChestForPlayerSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeCreateChestMoneyPackSystem(MoneyServices& s) {
    return std::make_unique<CreateChestMoneyPackSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeSpawnMoneyInsideChestSystem(MoneyServices& s) {
    return std::make_unique<SpawnMoneyInsideChestSystem>(s);
}
// This system uses the services during construction and keeps no reference to them.
std::unique_ptr<engine::ecs::ISystem> MakeDestoryChestAfterEmptyItSystem(MoneyServices& s) {
    return std::make_unique<DestoryChestAfterEmptyItSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeDestroyChestAfterCompleteLvlSystem(MoneyServices& s) {
    return std::make_unique<DestroyChestAfterCompleteLvlSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeChestOpeningSystem(MoneyServices& s) {
    return std::make_unique<ChestOpeningSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeRequestObjectReactSystem(MoneyServices& s) {
    return std::make_unique<RequestObjectReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeRemoveAllObjectFromChestAfterStagedCompletedReactSystem(MoneyServices& s) {
    return std::make_unique<RemoveAllObjectFromChestAfterStagedCompletedReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeObjectFromChestCleanupSystem(MoneyServices& s) {
    return std::make_unique<ObjectFromChestCleanupSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeCreateChestObjectPackSystem(MoneyServices& s) {
    return std::make_unique<CreateChestObjectPackSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeSpawnObjectInsideChestSystem(MoneyServices& s) {
    return std::make_unique<SpawnObjectInsideChestSystem>(s);
}
// Like the hiding system, it takes the game context from the services and does not hold on to
// them.
std::unique_ptr<engine::ecs::ISystem> MakeObjectForChestCollectedByPlayerReactSystem(MoneyServices& s) {
    return std::make_unique<ObjectForChestCollectedByPlayerReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeRemoveObjectAfterTransitionToNextLevelReactSystem(MoneyServices& s) {
    return std::make_unique<RemoveObjectAfterTransitionToNextLevelReactSystem>(s);
}

}  // namespace money
