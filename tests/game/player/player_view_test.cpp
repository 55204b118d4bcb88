// The hero's view: its tables, the armour's material levels, hit tints, the ability's look and skins.
#include "engine/particles/particle_effect.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/hero_test_support.h"

namespace hero_test {
namespace {

// Levels below zero read the first entry and levels past the end read the last, so a saved level
// beyond the table still gives a usable number: 40 yields the same 30 as level 3.
TEST_F(HeroTest, TablesAreReadWithTheLevelClampedToThem) {
    EXPECT_EQ(view->Health(-1), 10);
    EXPECT_EQ(view->Health(3), 30);
    EXPECT_EQ(view->Health(40), 30);
    EXPECT_EQ(view->Damage(-5), 5);
    EXPECT_EQ(view->Damage(2), 12);
    EXPECT_EQ(view->Damage(9), 12);
}

// The rule is 1 + level / 5 in whole numbers, capped at 5. Level 19 gives 1 + 3 = 4 and level 20
// gives 5; level 25 would give 6 and is held at 5. The pairs sit on both sides of the steps.
TEST(PlayerViewArmourTest, EveryFiveArmourLevelsShowTheNextMaterialUpToTheFifth) {
    const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 2}, {19, 4}, {20, 5}, {24, 5}, {25, 5}, {90, 5}};
    for (auto [level, material] : cases)
        EXPECT_EQ(PlayerView::ArmorMaterialLevel(level), material) << level;
}

// Gives the hero one helmet piece with two materials. The piece gets raw pointers, so the shared
// pointers here must stay alive for as long as a test uses the piece.
class ArmourPieceTest : public HeroTest {
protected:
    ArmourPieceTest() {
        engine::SceneObject& object = world.CreateObject("Helmet", &view->transform());
        renderer = &object.AddBehaviour<engine::render::MeshRenderer>();
        piece = &object.AddBehaviour<ArmorView>();
        piece->meshRenderer = renderer;
        // Both materials already exist at this point, since members with initialisers are built
        // before the constructor's body runs.
        piece->materials = {iron.get(), gold.get()};
        piece->Initialize();
        view->helmet = {piece};
    }
    // Named materials belong to their library; the piece only names them.
    std::shared_ptr<engine::render::Material> iron = std::make_shared<engine::render::Material>("iron");
    std::shared_ptr<engine::render::Material> gold = std::make_shared<engine::render::Material>("gold");
    engine::render::MeshRenderer* renderer = nullptr;
    ArmorView* piece = nullptr;
};

// Material levels count from one, so level 1 is the first list entry, iron. Level 7 is clamped to
// the second and last, gold, and level 0 means no armour and hides the object.
TEST_F(ArmourPieceTest, APieceShowsFromLevelOneWithItsMaterialClampedToItsList) {
    piece->SetMaterial(1);
    EXPECT_TRUE(piece->object().activeSelf());
    // The suffix shows that the renderer draws its own copy, so tinting this piece leaves the
    // library's material alone.
    EXPECT_EQ(renderer->drawnMaterial()->name(), "iron (instance)");
    piece->SetMaterial(7);
    EXPECT_EQ(renderer->drawnMaterial()->name(), "gold (instance)");
    piece->SetMaterial(0);
    EXPECT_FALSE(piece->object().activeSelf());
}

// Green and blue drop by the hit's strength while red stays at 1: a hit of 0.25 leaves 1 - 0.25 =
// 0.75. A negative strength is treated as zero and gives plain white, not a value above 1.
TEST_F(ArmourPieceTest, AHitTintsTheArmourRedderTheHarderItIs) {
    Boot();
    hero().ReplaceHitHighlight(0.25f);
    Step();
    EXPECT_EQ(renderer->drawnMaterial()->color(), (engine::Color{1, 0.75f, 0.75f, 1}));
    hero().ReplaceHitHighlight(-0.5f);
    Step();
    EXPECT_EQ(renderer->drawnMaterial()->color(), (engine::Color{1, 1, 1, 1}));
}

// The knight's renderer sits on a child of the hero, and a worn skin's parts below their anchor: all flash.
TEST_F(HeroTest, AHitFlashesTheBodyOnItsChildAndTheWornSkin) {
    auto plain = std::make_shared<engine::render::Material>("plain");
    auto& body = world.CreateObject("Body", &view->transform()).AddBehaviour<engine::render::MeshRenderer>();
    // Body and brim share one material on purpose, so the later check can tell a per-renderer copy
    // from a change to the shared one.
    body.SetSharedMaterial(plain);
    view->bodyParts = {&body};
    engine::SceneObject& anchor = world.CreateObject("SkinHead", &view->transform());
    view->textureHeadParts = {&anchor.transform()};
    Boot();
    // Worn after the start, which clears the anchors for the saved skin.
    engine::SceneObject& hat = world.CreateObject("Hat", &anchor.transform());
    // The brim hangs two levels below the anchor, so a search of the anchor's direct children
    // alone would miss it.
    auto& brim = world.CreateObject("Brim", &hat.transform()).AddBehaviour<engine::render::MeshRenderer>();
    brim.SetSharedMaterial(plain);
    // Reads the material actually drawn. Reading the shared one would always show the untouched
    // value.
    const auto flash = [](const engine::render::MeshRenderer& r) {
        return r.drawnMaterial()->GetFloat(engine::render::ShaderProperty::kHitColorIntensity);
    };
    hero().ReplaceHitHighlight(0.7f);
    Step();
    EXPECT_FLOAT_EQ(flash(body), 0.7f);
    EXPECT_FLOAT_EQ(flash(brim), 0.7f);
    // The shared material must keep its zero, or each other renderer using it would flash along
    // with this hero.
    EXPECT_FLOAT_EQ(plain->GetFloat(engine::render::ShaderProperty::kHitColorIntensity), 0.0f)
        << "the flash belongs to this hero's copy";
    // The flash has to be written back as well: a strength of zero must reach the drawn copy, or
    // the body would stay lit.
    hero().ReplaceHitHighlight(0.0f);
    Step();
    EXPECT_FLOAT_EQ(flash(body), 0.0f);
}

// None is a valid type and is accepted like BladeFury. A value outside the two throws instead of
// quietly falling back to a look.
TEST_F(HeroTest, OnlyTheTwoAbilityTypesHaveALook) {
    Boot();
    EXPECT_NO_THROW(view->OnAbilityType(hero(), AbilityType::BladeFury));
    EXPECT_NO_THROW(view->OnAbilityType(hero(), AbilityType::None));
    EXPECT_THROW(view->OnAbilityType(hero(), static_cast<AbilityType>(7)), std::out_of_range);
}

TEST_F(HeroTest, ASkinNumberOutsideTheTableMeansTheDefaultLook) {
    auto plain = std::make_shared<engine::render::Material>("plain");
    auto fancy = std::make_shared<engine::render::Material>("fancy");
    // The table and the body part are set before Boot, so the view already has them when the hero
    // starts. Entry 0 is the default look and entry 1 the fancy one.
    view->SetSkinTable(
        {HeroSkinLook{nullptr, nullptr, nullptr, plain}, HeroSkinLook{nullptr, nullptr, nullptr, fancy}});
    auto& body = world.CreateObject("BodyPart", &view->transform()).AddBehaviour<engine::render::MeshRenderer>();
    view->bodyParts = {&body};
    Boot();
    hero().ReplacePlayerSkinNumber(1);
    Step();
    EXPECT_EQ(body.drawnMaterial()->name(), "fancy (instance)");
    // With two entries, 9 is out of range and resolves to index 0. It is not clamped to the last
    // entry as the health and damage tables are, so the body turns plain, not fancy.
    hero().ReplacePlayerSkinNumber(9);
    Step();
    EXPECT_EQ(body.drawnMaterial()->name(), "plain (instance)");
    EXPECT_EQ(SkinIndexInTable(-1, 2), 0);
    // The warden hides the hero's default figure for such a number too.
    engine::SceneObject& plainFigure = world.CreateObject("Plain", &view->transform());
    engine::SceneObject& fancyFigure = world.CreateObject("Fancy", &view->transform());
    // The hero still carries skin number 9 here. The warden must resolve it by the same rule to
    // index 0, which hides the first figure and leaves the second showing.
    warden->zerir = {&plainFigure, &fancyFigure};
    warden->OnWardenActive(hero(), true);
    EXPECT_FALSE(plainFigure.activeSelf());
    EXPECT_TRUE(fancyFigure.activeSelf());
}

// Hiding the hero must not lose the magnet's look: the buff stays on throughout, so nothing would
// switch it on anew, and the ring has to return from the re-showing itself.
TEST_F(HeroTest, ReShowingTheHeroWithTheMagnetOnShowsItsRingAgain) {
    auto& ring = world.CreateObject("Magnet", &view->transform()).AddBehaviour<engine::ParticleEffect>();
    view->magnetParticle = &ring;
    Boot();
    hero().ReplaceMagnetBuffActive(true);
    // The ring is checked 1.1 seconds after each switch-on, not on the next frame, so the test
    // leaves room for a delay before it appears.
    StepSeconds(1.1f);
    EXPECT_TRUE(ring.object().activeSelf());
    hero().ReplaceVisibilityDisabled(true);
    Step();
    EXPECT_FALSE(view->object().activeSelf());
    hero().ReplaceVisibilityDisabled(false);
    Step();
    EXPECT_TRUE(view->object().activeSelf());
    EXPECT_TRUE(hero().magnetBuffActive().value);
    StepSeconds(1.1f);
    EXPECT_TRUE(ring.object().activeSelf());
}

}  // namespace
}  // namespace hero_test
