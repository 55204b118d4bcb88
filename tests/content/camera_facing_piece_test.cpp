// A flat piece that grows into sight over a unit (a companion's health bar, a warrior's aura mark) turns to the
// camera only while it shows. Whichever of showing and hiding is asked for last wins, also when both come in one
// frame, before the piece's tween has taken a step.
#include <functional>
#include <string>

#include "core/app/app_run.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween_manager.h"
#include "game/units/animals/animal_views.h"
#include "game/units/model/camera_facing_piece.h"
#include "game/units/model/unit.h"
#include "root/app_test_support.h"

namespace {

struct Case {
    const char* unitTemplate;
    // The piece on the copy, and the calls that show and hide it, as the unit's rules make them.
    std::function<CameraFacingPiece*(engine::SceneObject&)> piece;
    std::function<void(engine::SceneObject&, GameEntity)> show;
    std::function<void(engine::SceneObject&, GameEntity)> hide;
};

TEST(CameraFacingPiece, TheLastOfShowingAndHidingWinsEvenWithinOneFrame) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("camera-facing-piece"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    auto& tweens = world.service<engine::TweenManager>();
    const auto runTweens = [&tweens] {
        for (int frame = 0; frame < 30; ++frame)
            tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    };
    GameEntity warrior = app->contexts().game.CreateEntity();
    warrior.isWarrior(true);
    const Case cases[] = {
        {"units/animal_tiger",
         [](engine::SceneObject& copy) {
             return copy.GetBehaviour<Animal>()->healthBar->GetBehaviour<CameraFacingPiece>();
         },
         [](engine::SceneObject& copy, GameEntity e) { copy.GetBehaviour<Animal>()->OnAnimalHBShow(e); },
         [](engine::SceneObject& copy, GameEntity e) { copy.GetBehaviour<Animal>()->OnAnimalHBHide(e); }},
        {"units/bot_warrior", [](engine::SceneObject& copy) { return copy.GetBehaviour<Unit>()->buffImage.get(); },
         [](engine::SceneObject& copy, GameEntity e) { copy.GetBehaviour<Unit>()->OnBuffActivate(e); },
         [](engine::SceneObject& copy, GameEntity e) { copy.GetBehaviour<Unit>()->OnBuffDeactivate(e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitTemplate);
        engine::SceneObject& copy =
            world.service<engine::SceneLoader>().Instantiate(app->runtime().resources().Template(c.unitTemplate));
        world.Update();
        CameraFacingPiece* piece = c.piece(copy);
        ASSERT_NE(piece, nullptr);
        // Shown and hidden in one frame: on its first showing, and again once it has grown and shrunk whole.
        for (const char* when : {"first", "after a whole showing"}) {
            SCOPED_TRACE(when);
            c.show(copy, warrior);
            c.hide(copy, warrior);
            runTweens();
            EXPECT_FALSE(piece->enabled()) << "hidden last, the piece turns no more";
            c.show(copy, warrior);
            runTweens();
            c.hide(copy, warrior);
            runTweens();
            ASSERT_FALSE(piece->enabled());
        }
        // Hidden and shown again in one frame, it grows into sight and turns.
        c.hide(copy, warrior);
        c.show(copy, warrior);
        runTweens();
        EXPECT_TRUE(piece->enabled()) << "shown last, the piece turns";
        EXPECT_GT(piece->transform().localScale().x, 0.5f) << "and has grown";
        world.Destroy(copy);
    }
}

}  // namespace
