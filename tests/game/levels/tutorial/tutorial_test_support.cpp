/*
 * Places named scene objects for the tutorial tests and binds each to a new game entity through an
 * empty view. Building starts from Placed, then marks the entity as a building and stores its
 * hidden state.
 */
#include "tutorial_test_support.h"

#include "core/views/mono_beh_adv.h"

namespace tutorial_test {
namespace {
class PlacedView final : public MonoBehAdvGame {};
}  // namespace

GameEntity TutorialTest::Placed(const char* name, engine::Vec3 at) {
    engine::SceneObject& object = world.CreateObject(name);
    object.transform().SetPosition(at);
    GameEntity e = contexts.game.CreateEntity();
    object.AddBehaviour<PlacedView>().Init(e);
    return e;
}

GameEntity TutorialTest::Building(const char* name, bool hidden) {
    GameEntity b = Placed(name);
    b.isBuild(true);
    b.AddBuildHide(hidden);
    return b;
}

}  // namespace tutorial_test
