#pragma once
// The bonus buttons of the game screen: a column (item set) of buttons, one a bonus kind. A button slides in
// when its offer is on and an advert is ready (or the bonus is free, or its buff runs) and out otherwise; the
// whole column slides away on its own rule. A tap asks for the bonus through the group's click flag. The views
// only mirror their Ui entity and raise flags; the rules are in the bonus systems.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

namespace engine {
class GridLayoutGroup;
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class RewardConfig;

// The offer bar: a background and a fill that shows the part of the offer time left.
class PlayerBonusOfferTime final : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> _bg;
    engine::Ref<engine::UiImage> _progress;
    void Bind(engine::FieldBinder& b) override;
    void SetActive(bool value);
    void UpdateProgress(float value);

protected:
    unsigned hooks() const override { return kNone; }
};

// The buff's time left, as minutes and seconds.
class PlayerBonusDuration final : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> _bg;
    engine::Ref<engine::UiText> _label;
    void Bind(engine::FieldBinder& b) override;
    void SetActive(bool value);
    void UpdateProgress(const std::string& text);

protected:
    unsigned hooks() const override { return kNone; }
};

enum class BonusKind { Explosives, Wings, Dragon, Aura, Sword, Magnet, BladeFury };

// One tap on any bonus button blocks taps on all of them for a second of real time.
struct BonusTapLock {
    bool locked = false;
};

class PlayerBonusItem : public MonoBehAdvUi,
                        public IUiPlayerBonusPlayShowAnimationListener,
                        public IUiPlayerBonusPlayHideAnimationListener,
                        public IUIBuffActiveListener,
                        public IUIBuffTimerListener,
                        public IUiOfferRewardTimerListener,
                        public IUiPlayerBonusReadyForFreeListener {
public:
    engine::Ref<PlayerBonusOfferTime> _offerTime;
    engine::Ref<PlayerBonusDuration> _duration;
    engine::Ref<engine::SceneObject> _freeReady;
    engine::Ref<engine::SceneObject> _advReady;
    engine::Ref<engine::UiRect> _reactTransform;
    engine::Ref<engine::UiButton> _button;
    // The buff's length where the kind has one of its own.
    float time = 0;

    void Bind(engine::FieldBinder& b) override;
    BonusKind kind() const { return kind_; }
    UiEntity entity() const { return entity_; }
    std::string rewardName() const;

    // Builds the button's entity.
    void Ctor(const RewardConfig& config, float gameConfigDragonTime, float moveValue,
              std::shared_ptr<BonusTapLock> lock);
    // The tap: dropped while the lock holds; otherwise the kind's own click.
    bool TryClick();
    void Click();

    void OnUiPlayerBonusPlayShowAnimation(UiEntity entity) override;
    void OnUiPlayerBonusPlayHideAnimation(UiEntity entity) override;
    void OnUIBuffActive(UiEntity entity, bool value) override;
    void OnUIBuffTimer(UiEntity entity, float value) override;
    void OnOfferRewardTimer(UiEntity entity, float value) override;
    void OnUiPlayerBonusReadyForFree(UiEntity entity, bool value) override;

protected:
    explicit PlayerBonusItem(BonusKind kind, float defaultTime) : time(defaultTime), kind_(kind) {}

private:
    void ShowElementAnimation(bool show);
    void SendAnalytic();
    void NotAvailable();
    float OfferLength() const;

    BonusKind kind_;
    UiEntity entity_;
    const RewardConfig* config_ = nullptr;
    float _moveValue = 0;
    std::shared_ptr<BonusTapLock> lock_;
    std::optional<engine::Tween> _moveTween;
};

class PlayerBonusItemExplosives final : public PlayerBonusItem {
public:
    PlayerBonusItemExplosives() : PlayerBonusItem(BonusKind::Explosives, 0) {}
};
class PlayerBonusItemWings final : public PlayerBonusItem {
public:
    PlayerBonusItemWings() : PlayerBonusItem(BonusKind::Wings, 0) {}
};
class PlayerBonusItemDragon final : public PlayerBonusItem {
public:
    PlayerBonusItemDragon() : PlayerBonusItem(BonusKind::Dragon, 0) {}
};
class PlayerBonusItemAura final : public PlayerBonusItem {
public:
    PlayerBonusItemAura() : PlayerBonusItem(BonusKind::Aura, 60) {}
};
class PlayerBonusItemSword final : public PlayerBonusItem {
public:
    PlayerBonusItemSword() : PlayerBonusItem(BonusKind::Sword, 30) {}
};
class PlayerBonusItemMagnet final : public PlayerBonusItem {
public:
    PlayerBonusItemMagnet() : PlayerBonusItem(BonusKind::Magnet, 120) {}
};
class PlayerBonusBladeFuryReload final : public PlayerBonusItem {
public:
    PlayerBonusBladeFuryReload() : PlayerBonusItem(BonusKind::BladeFury, 30) {}
};

class PlayerBonusItemSet final : public MonoBehAdvUi, public IUIHideGridListener {
public:
    std::vector<engine::Ref<PlayerBonusItem>> _items;
    engine::Ref<engine::UiRect> _rectTransform;
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    // The grid starts at its upper-right corner: it slides the other way.
    bool startCornerUpperRight = false;

    void Bind(engine::FieldBinder& b) override;
    void Ctor(const RewardConfig& config, float gameConfigDragonTime, const std::shared_ptr<BonusTapLock>& lock);
    void OnUIHideGrid(UiEntity entity, bool value) override;
    int moveSign() const { return _moveSign; }

private:
    int _moveSign = 1;
    std::optional<engine::Tween> _moveGridTween;
};

class PlayerBonusCanvas final : public engine::Behaviour {
public:
    std::vector<engine::Ref<PlayerBonusItemSet>> _bonusItemSet;
    void Bind(engine::FieldBinder& b) override;
    void Ctor(const RewardConfig& config, float gameConfigDragonTime);

protected:
    unsigned hooks() const override { return kNone; }
};
