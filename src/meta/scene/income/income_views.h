#pragma once
// The village's view of its income store: the window with the income per minute, the number of earning buildings,
// the uncollected amount and its bar, and the two ways to collect (at once, or multiplied through a rewarded
// advert); and the button that opens it, marked while the store is full.

#include "meta/scene/meta_views.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class BuildingIncomeWindow final : public MetaInterfaceElement {
public:
    engine::Ref<engine::UiText> IncomePerMinuteText;
    engine::Ref<engine::UiText> UncollectedIncomeText;
    engine::Ref<engine::UiText> NumberOfBuildingsText;
    engine::Ref<engine::UiButton> CollectionButton;
    engine::Ref<engine::UiButton> CollectionAdButton;
    engine::Ref<engine::UiButton> CloseButton;
    engine::Ref<engine::UiImage> ProgressBarFillingImage;
    engine::Ref<engine::UiImage> ButtonPlugImage;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};

class BuildingIncomeWindowOpenButton final : public MetaInterfaceElement {
public:
    engine::Ref<engine::UiButton> Button;
    engine::Ref<engine::UiImage> ExclamationImage;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};
