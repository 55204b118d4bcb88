#pragma once
// The village's standing interface: the info panel (gems, meta currency and settled villagers, counting to each
// new figure), the exit button, and the loading screen's dotted caption.

#include "engine/tween/tween.h"
#include "meta/scene/meta_views.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

class InfoPanel final : public MetaInterfaceElement,
                        public IHardCurrencyAmountListener,
                        public IMetaCurrencyAmountListener {
public:
    engine::Ref<engine::UiText> HardCurrencyText;
    engine::Ref<engine::UiText> MetaCurrencyText;
    engine::Ref<engine::UiText> SettledVillagersText;
    float ValueSetDuration = 2;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    void OnHardCurrencyAmount(MetaEntity entity, int value) override;
    void OnMetaCurrencyAmount(MetaEntity entity, int value) override;

protected:
    void OnDestroy() override;

private:
    // One figure of the panel: set at once the first time, counted from the last shown figure afterwards.
    struct Counter {
        engine::Tween tween;
        int shown = 0;
        int target = 0;
        bool hasValue = false;
    };
    void Show(Counter& counter, const engine::Ref<engine::UiText>& label, int value);
    Counter hard_;
    Counter meta_;
};

class MetaExitButton final : public MetaInterfaceElement {
public:
    engine::Ref<engine::UiButton> Button;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};

class MetaLoadingScreen final : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> LoadingText;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::Sequence dots_;
};
