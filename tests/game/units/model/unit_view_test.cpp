// What a unit's view shows of its components: the red flash, the hop back, weapon and armour looks by level, the
// enderman's health bar and the corpse that sinks and hands a pooled warrior back.
#include <glm/gtc/quaternion.hpp>

#include "game/player/view/armor_view.h"
#include "units_test_support.h"

namespace units_test {
namespace {

// Checks what the player sees of a unit by changing its components or raising hits and then
// reading colours, positions and active flags from the scene. Some tests call the highlight method
// directly to fix its strength, while others let the systems react over whole frames. Looks are
// chosen by level from lists on the view or its parts, which are filled before the unit is
// spawned. The hop and the sinking corpse play over time, so those tests run for set spans and
// look both during and after the movement.
class UnitViewTest : public UnitsTest {
protected:
    UnitViewTest() {
        contexts.game.ReplaceEnemySpawnCounter(100);
        // This is the length of the warrior's hop, and the hop test expects exactly this shift.
        config.strongPush = 1.5f;
        config.mediumPush = 0.8f;
    }
    // Every dressed view gets a new material of its own, so a flash on one unit cannot show up on
    // another.
    template <class V>
    V& Dressed(const char* name, engine::Vec3 at = engine::Vec3(0.0f)) {
        V& view = MakeView<V>(name, at);
        view.meshRenderer = &view.object().template AddBehaviour<engine::render::MeshRenderer>();
        view.meshRenderer->SetSharedMaterial(std::make_shared<engine::render::Material>());
        return view;
    }
    engine::Color Tint(Unit& view) { return view.meshRenderer->material()->color(); }

    UnitServices units = services();
    CommonList systems{contexts.game, contexts.ui, units};
};

TEST_F(UnitViewTest, AHitFlashesRedAndFadesButAGhastStaysItsColour) {
    auto& warrior = Dressed<EnemyWarrior>("warrior");
    auto& ghast = Dressed<EnemyGhast>("ghast", {5, 0, 0});
    GameEntity w = Spawn(systems, warrior);
    GameEntity g = Spawn(systems, ghast);
    // Strength 1 is full red and 0 the plain colour; the ghast gets the same call and stays white.
    warrior.OnHitHighlight(w, 1.0f);
    ghast.OnHitHighlight(g, 1.0f);
    EXPECT_EQ(Tint(warrior), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Tint(ghast), (engine::Color{1, 1, 1, 1}));
    warrior.OnHitHighlight(w, 0.0f);
    EXPECT_EQ(Tint(warrior), (engine::Color{1, 1, 1, 1}));
}

TEST_F(UnitViewTest, TheHopFollowsTheWorldZAxisOnlyAndOneAtATime) {
    auto& back = MakeView<EnemyWarrior>("facing back", {0, 0, 0});
    auto& side = MakeView<EnemyWarrior>("facing side", {5, 0, 0});
    GameEntity b = Spawn(systems, back);
    GameEntity s = Spawn(systems, side);
    // Turned by 180 degrees the unit faces -z and hops to z 1.5. Turned by 90 it faces along x,
    // which has no z part, so it stays put.
    b.ReplaceRotation(glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0)));
    s.ReplaceRotation(glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 1, 0)));
    Frame(systems);
    for (GameEntity e : {b, s})
        RaiseHit(contexts.game, 1, e.hashCode().value);
    Frame(systems);
    EXPECT_TRUE(b.isTweenAnimationPlaying());
    Run(systems, 0.3f);
    RaiseHit(contexts.game, 1, b.hashCode().value);  // lands mid-hop: no second one
    // By now 0.65 s have passed and the first hop is over. Had the second hit started another, the
    // flag or the final z of 1.5 would be off.
    Run(systems, 0.35f);
    EXPECT_FALSE(b.isTweenAnimationPlaying());
    EXPECT_NEAR(back.transform().position().z, 1.5f, 1e-3f);
    EXPECT_NEAR(side.transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(side.transform().position().x, 5.0f, 1e-3f);
}

TEST_F(UnitViewTest, WeaponsTakeTheirLevelsLookAndDeathShowsTheFirst) {
    auto& warrior = MakeView<EnemyWarrior>("warrior");
    engine::SceneObject& blade = world.CreateObject("blade", &warrior.transform());
    auto& sword = blade.AddBehaviour<WeaponSword>();
    sword.meshRenderer = &blade.AddBehaviour<engine::render::MeshRenderer>();
    sword.meshRenderer->SetSharedMaterial(std::make_shared<engine::render::Material>());
    sword.materials = {engine::Color{0.5f, 0.5f, 0.5f, 1}, engine::Color{1, 0.8f, 0.2f, 1}};
    // The renderer and the list of looks are set before this call, and the sword joins the
    // warrior's weapons before the spawn applies the level.
    sword.Initialize();
    warrior.weapons = {&sword};
    // Weapon level 5 is past the two looks, so the last one is used.
    GameEntity unit = Spawn(systems, warrior, 0, 5);
    EXPECT_EQ(sword.meshRenderer->material()->tint(), (engine::Color{1, 0.8f, 0.2f, 1}));
    warrior.OnHitHighlight(unit, 0.5f);
    EXPECT_EQ(sword.meshRenderer->material()->tint(), (engine::Color{1, 0.8f, 0.2f, 1})) << "a flash keeps the look";
    // A hundred damage kills a warrior with ten health. Death sets the weapon level to -1, which
    // clamps to the first look.
    RaiseHit(contexts.game, 100, unit.hashCode().value);
    Frame(systems);
    Frame(systems);
    EXPECT_EQ(unit.weaponLevel().value, -1);
    EXPECT_EQ(sword.meshRenderer->material()->tint(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

// Armour pieces show from armour level 1 on in that level's material, clamped to the list, and flash with the body.
TEST_F(UnitViewTest, ArmourPiecesTakeTheirLevelsLookAndFlash) {
    auto& warrior = MakeView<EnemyWarrior>("warrior");
    auto iron = std::make_shared<engine::render::Material>(), gold = std::make_shared<engine::render::Material>();
    iron->SetColor({0.6f, 0.6f, 0.6f, 1});
    gold->SetColor({1, 0.8f, 0.2f, 1});
    std::vector<ArmorView*> pieces;
    for (auto* slot : {&warrior.helmet, &warrior.shoes}) {
        engine::SceneObject& part = world.CreateObject("piece", &warrior.transform());
        auto& piece = part.AddBehaviour<ArmorView>();
        piece.meshRenderer = &part.AddBehaviour<engine::render::MeshRenderer>();
        // The pieces are given plain pointers; the two shared pointers above own the materials.
        piece.materials = {iron.get(), gold.get()};
        piece.Initialize();
        slot->emplace_back(&piece);
        pieces.push_back(&piece);
    }
    // Armour level 0 is the bare body, so the pieces are switched off rather than shown in the
    // first material.
    GameEntity unit = Spawn(systems, warrior, 0);
    for (ArmorView* piece : pieces)
        EXPECT_FALSE(piece->object().activeSelf()) << "level 0 wears no armour";
    struct Case {
        int level;
        engine::Color look;
    };
    // Armour counts from 1, so the index is the level less one: level 1 is iron, level 2 gold, and
    // 7 clamps to gold. Weapon looks, in contrast, start at level 0.
    for (Case c : {Case{1, iron->color()}, Case{2, gold->color()}, Case{7, gold->color()}}) {
        unit.ReplaceArmorLevel(c.level);
        Frame(systems);
        for (ArmorView* piece : pieces) {
            EXPECT_TRUE(piece->object().activeSelf()) << c.level;
            EXPECT_EQ(piece->meshRenderer->drawnMaterial()->color(), c.look) << c.level;
        }
    }
    warrior.OnHitHighlight(unit, 1.0f);
    EXPECT_EQ(pieces[1]->meshRenderer->material()->color(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(UnitViewTest, TheEndermansBarShowsItsShareOfHealth) {
    auto& enderman = MakeView<EnemyEnderman>("enderman");
    // The table is replaced before the spawn, because health is taken from it at creation. Then 30
    // of 120 fills a quarter of the bar.
    enderman.health = {120};
    GameEntity unit = Spawn(systems, enderman);
    unit.ReplaceHealth(30);
    Frame(systems);
    auto* bar = enderman.object().GetBehaviourInChildren<EndermanHPbarView>(true);
    EXPECT_FLOAT_EQ(bar->WardenHPBar->fillAmount(), 0.25f);
}

TEST_F(UnitViewTest, TheCorpseSinksThenHidesAndCallsBack) {
    auto& warrior = MakeView<EnemyWarrior>("warrior", {0, 0, 3});
    int calls = 0;
    // The callback counts its calls, so the test can tell that it comes once and not before the
    // corpse is down.
    warrior.DeathCallback = [&calls] { ++calls; };
    GameEntity unit = Spawn(systems, warrior);
    RaiseHit(contexts.game, 100, unit.hashCode().value);
    // The first span covers the time before the sinking is under way; the second ends part of the
    // way down.
    Run(systems, 2.2f);
    Run(systems, 2.5f);
    const float halfway = warrior.transform().position().y;  // on its way down, 2.5 in all
    EXPECT_LT(halfway, -0.5f);
    EXPECT_GT(halfway, -2.5f);
    EXPECT_EQ(calls, 0);
    // The rest of the descent fits in this span. The corpse stops 2.5 below the ground, is hidden,
    // and the callback has run once.
    Run(systems, 2.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(warrior.object().activeSelf());
    EXPECT_NEAR(warrior.transform().position().y, -2.5f, 1e-3f);
}

}  // namespace
}  // namespace units_test
