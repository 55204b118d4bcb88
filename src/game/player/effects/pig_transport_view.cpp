/*
 * Shows or hides the pig model and switches the hero's animation as the hero's speed effect goes
 * on and off. Init hides the model and registers the view with the hero's entity; from then on
 * OnSpeedEffect does the switching.
 */
#include "game/player/effects/pig_transport_view.h"

#include "engine/anim/animator.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "game/player/view/player_view.h"

void PigTransportView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("playerView", playerView);
    b.Field("zerirAnimator", zerirAnimator);
    b.Field("zerirOnPigController", zerirOnPigController);
    b.Field("defaultZerirController", defaultZerirController);
    b.Field("activationParticle", activationParticle);
}

void PigTransportView::ShowModel(bool shown) {
    for (int i = 0; i < transform().childCount(); ++i)
        transform().child(i).object().SetActive(shown);
}

void PigTransportView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    ShowModel(false);
    // The hero's entity must already be alive here: the view registers nowhere else in this class,
    // and unregistered it leaves the pig hidden.
    if (playerView && playerView->gameEntity().alive())
        playerView->gameEntity().AddSpeedEffectListener(*this);
}

void PigTransportView::OnSpeedEffect(GameEntity, bool value) {
    ShowModel(value);
    const engine::AnimatorController* controller = value ? zerirOnPigController : defaultZerirController;
    // An unset controller leaves the animator on its present one. shared_from_this needs the
    // controller to be owned by a shared_ptr already.
    if (zerirAnimator && controller != nullptr)
        zerirAnimator->SetController(controller->shared_from_this());
    if (activationParticle)
        activationParticle->Play(true);
}
