#pragma once
// The reward track's window: a row per reward pair with the settled villagers it needs, a free and a premium
// reward in each row, and the button that opens the window, marked while a reward waits to be claimed.

#include <string>

#include "meta/scene/meta_views.h"

namespace engine {
class UiScrollRect;
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class BattlePassView final : public MetaInterfaceElement {
public:
    engine::Ref<engine::UiRect> RewardGroupTransform;
    engine::Ref<engine::UiScrollRect> Scroll;
    engine::Ref<engine::UiButton> CloseButton;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};

class BattlePassOpenButton final : public MetaInterfaceElement {
public:
    engine::Ref<engine::UiButton> Button;
    engine::Ref<engine::UiImage> ExclamationImage;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};

// One reward of a row: its picture and amount, and the claim button, the lock or the claimed shade.
class BattlePassRewardView : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> RewardClaimButtonText;
    engine::Ref<engine::UiText> RewardText;
    engine::Ref<engine::UiButton> RewardClaimButton;
    engine::Ref<engine::UiImage> RewardImage;
    engine::Ref<engine::UiImage> LockImage;
    engine::Ref<engine::UiImage> DarkBgImage;

    void Bind(engine::FieldBinder& binder) override;
    // Ties the view to its reward's entity: the claim button raises the click on it.
    void Link(MetaEntity entity);
    MetaEntity entity() const { return entity_; }

protected:
    unsigned hooks() const override { return kNone; }

private:
    MetaEntity entity_;
};

// The premium column's reward.
class BattlePassVipRewardView final : public BattlePassRewardView {};

class BattlePassRewardPairView final : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> RequiredNumberOfRescuedVillagersText;
    engine::Ref<BattlePassRewardView> RewardView;
    engine::Ref<BattlePassVipRewardView> VipRewardView;

    void Bind(engine::FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
};
