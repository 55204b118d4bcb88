/*
 * Starts the application from the driver's settings and finds the hero for it. The constructor
 * creates and boots in one go, so a constructed session is ready to run frames.
 */
#include "driver/application_session.h"

#include <stdexcept>
#include <vector>

#include "core/common/entity_position.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"

namespace playtest {

ApplicationSession::ApplicationSession(const engine::RuntimeOptions& options, const RunSettings& settings) {
    ApplicationOptions applicationOptions;
    applicationOptions.runtime = options;
    applicationOptions.runtime.locale = settings.locale;
    // A player's run unless the developer asks for the testers' panels and keys.
    applicationOptions.debug = settings.debug;
    applicationOptions.adverts = settings.adverts;
    // Any value but "ask" accepts, including an unknown one.
    applicationOptions.acceptConsentWhenShown = settings.consent != "ask";
    applicationOptions.ruleTally = settings.ruleTally;
    auto created = Application::Create(applicationOptions);
    // Turns the returned error into the exception the header promises, before application_ is set.
    if (!created)
        throw std::runtime_error(created.error().message);
    application_ = std::move(created.value());
    application_->Boot();
}

std::optional<engine::Vec3> ApplicationSession::heroPosition() {
    GameContext& game = application_->contexts().game;
    // Asked every frame the stick leans: the matcher is made once.
    static const engine::ecs::Matcher placedHeroes = GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Transform});
    const auto heroes = Members(game, placedHeroes);
    for (GameEntity hero : heroes)
        if (TransformOf(hero) != nullptr)
            return ScenePosition(hero);
    return std::nullopt;
}

}  // namespace playtest
