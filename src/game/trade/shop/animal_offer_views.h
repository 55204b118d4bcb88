#pragma once
// The companion's two HUD pieces: the ability circle that fills while the ability acts and drains while it
// reloads (with a sleep mark while the companion is dead), and the window that offers to revive it for an advert.

#include "core/views/ui_element.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class ParticleEffect;
class UiButton;
class UiImage;
}  // namespace engine

class AnimalAbilityTimer final : public UIElement,
                                 public IUiSetActiveListener,
                                 public IBuffEffectImageListener,
                                 public IAnimalAbilityActivityPercentageListener,
                                 public IAnimalAbilityReloadPercentageListener,
                                 public IResetTimerListener,
                                 public IActivitySleepEffectAnimalAbilityTimerListener,
                                 public IAnimalAbilityStateTypeListener {
public:
    engine::Ref<engine::UiImage> effectIcon;
    engine::Ref<engine::UiImage> fillingImage;
    engine::Ref<engine::UiImage> sleepImage;
    engine::Ref<engine::ParticleEffect> particles;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnBuffEffectImage(UiEntity entity, const engine::Ref<engine::Sprite>& value) override;
    void OnAnimalAbilityActivityPercentage(UiEntity entity, float value) override;
    void OnAnimalAbilityReloadPercentage(UiEntity entity, float value) override;
    void OnResetTimer(UiEntity entity) override;
    void OnActivitySleepEffectAnimalAbilityTimer(UiEntity entity, bool value) override;
    void OnAnimalAbilityStateType(UiEntity entity, AbilityStateType value) override;

private:
    void Fill(float amount);
    void Run(float from, float to, float seconds, std::function<void()> done);
    engine::Tween fill_;
};

class UIAnimalResurrectionView final : public UIElement,
                                       public IUiSetActiveListener,
                                       public IUIRewardReadyListener,
                                       public IAnimalForResurrectionListener,
                                       public IUIBuffTimerListener,
                                       public IAnimalResurrectionOfferFinishedListener {
public:
    engine::Ref<engine::UiButton> acceptButton;
    engine::Ref<engine::UiButton> rejectButton;
    engine::Ref<engine::UiImage> animalImage;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::SceneObject> window;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnUIRewardReady(UiEntity entity, bool value) override;
    void OnAnimalForResurrection(UiEntity entity, int value) override;
    void OnUIBuffTimer(UiEntity entity, float value) override;
    void OnAnimalResurrectionOfferFinished(UiEntity entity) override;
    void Accept();
    void Reject();

private:
    engine::Tween scale_, fade_;
};

namespace engine::ecs {
class Feature;
}
class AnimalConfig;

// The ability circle's rules, in the HUD's list after the shop button's.
class AnimalAbilityTimerSystem final : public engine::ecs::Feature {
public:
    AnimalAbilityTimerSystem(GameContext& game, UiContext& ui, const AnimalConfig& animals);
};

// The four rules of the revival offer, in the HUD's list; the last lifts the pause once the companion is back.
// Two more make sure no ending of the offer leaves the game stopped: a refused advert and an accept that asks for
// none both lift it, as the reject button does.
class AnimalResurrectionSystems final : public engine::ecs::Feature {
public:
    AnimalResurrectionSystems(Contexts& contexts, const AnimalConfig& animals);
};
