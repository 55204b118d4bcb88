#pragma once
// The offering villager: now and then it stands in the village with a reward over its head and a bar that runs
// down; tapped while a rewarded advert is ready it plays the advert for the reward. Its confirmation window
// never shows: the tap goes straight to the advert through it.

#include <vector>

#include "engine/ui/pointer.h"
#include "meta/scene/meta_views.h"

namespace engine {
class Canvas;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class OfferingVillagerView final : public MetaGameElement,
                                   public IMetaTimerListener,
                                   public IMetaReadinessStatusListener,
                                   public IVillagerRewardAmountListener,
                                   public engine::IPointerClickHandler {
public:
    std::vector<engine::Ref<engine::UiImage>> FadingImages;
    std::vector<engine::Ref<engine::UiText>> FadingTexts;
    engine::Ref<engine::Canvas> Canvas;
    engine::Ref<engine::UiImage> FillingImage;
    engine::Ref<engine::UiText> RewardText;
    // The alpha, out of 255, of the villager's pictures while no advert is ready.
    float AlphaValueOnFading = 125;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    void OnTimer(MetaEntity entity, float value) override;
    void OnReadinessStatus(MetaEntity entity, bool ready) override;
    void OnVillagerRewardAmount(MetaEntity entity, int value) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    // The tap as the finger makes it.
    void Click();
};

class VillagerOfferConfirmationWindow final : public MetaInterfaceElement,
                                              public IMetaReadinessStatusListener,
                                              public IVillagerRewardAmountListener {
public:
    engine::Ref<engine::UiButton> RewardButton;
    engine::Ref<engine::UiButton> CloseButton;
    engine::Ref<engine::UiImage> PlugImage;
    engine::Ref<engine::UiText> RewardText;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    // Its SetActive is the offer's state only; the window itself stays as it is.
    void OnSetActive(MetaEntity entity, bool value) override;
    void OnReadinessStatus(MetaEntity entity, bool ready) override;
    void OnVillagerRewardAmount(MetaEntity entity, int value) override;
};
