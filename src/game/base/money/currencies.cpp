// Gems and village money are plain counters on the player's own profile, changed only through requests that
// never take them below zero; the gem row of the money panel shows only while the skin shop is open.
#include <algorithm>
#include <limits>

#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "game/base/money/money_parts.h"

namespace money {
namespace {

// Each choice demands the component its caller then replaces: withValue asks for rows carrying a
// money value, otherwise for rows carrying an active flag. A gem row without that component is
// passed over rather than given one.
auto HardCurrencyRows(UiContext& ui, bool withValue) {
    return Members(ui, UiMatcher::AllOf({UiMatcher::UIPlayerMoney, UiMatcher::UIPlayerHardCurrency,
                                         withValue ? UiMatcher::UIPlayerMoneyValue : UiMatcher::SetActive}));
}

// Follows the skin vendor's panel. Each time that panel's activity is set, the flag is copied as
// it stands to the gem rows, so one rule covers both opening and closing.
class HideHardCurrencyUiReactSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit HideHardCurrencyUiReactSystem(MoneyServices& s)
        : ReactiveSystem(s.contexts.ui, UiMatcher::VendorUIActivity.Added()), ui_(s.contexts.ui) {}

private:
    // The component is checked as well as the vendor kind because Execute reads it without a
    // further test.
    bool Filter(UiEntity e) const override { return e.isSkinUiVendor() && e.hasVendorUIActivity(); }
    void Execute(UiEntities panels) override {
        // Panels are handled in turn and each writes to all the matched rows, so the last one
        // decides: true followed by false leaves the rows hidden.
        for (UiEntity panel : panels)
            for (UiEntity row : HardCurrencyRows(ui_, false))
                row.ReplaceSetActive(panel.vendorUIActivity().Value);
    }
    UiContext& ui_;
};

// Gives the gem rows their hidden state at game start. The list adds it after the panel rule, so
// if both react in one pass, hidden is written last.
class HideHardCurrencyGameReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit HideHardCurrencyGameReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::GameStarted.Added()), ui_(s.contexts.ui) {}

private:
    bool Filter(GameEntity e) const override { return e.isGameStarted(); }
    void Execute(GameEntities) override {
        for (UiEntity row : HardCurrencyRows(ui_, false))
            row.ReplaceSetActive(false);
    }
    UiContext& ui_;
};

// One request at a time, each stopping at zero by itself.
template <bool Hard>
class CurrencyRequestProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                              public engine::ecs::INamedSystem {
public:
    // The template flag picks the request kind to listen for. The name is passed in because both
    // currencies share this one class and could not be told apart by it.
    CurrencyRequestProcessingSystem(const char* name, MoneyServices& s)
        : ReactiveSystem(s.game(), Hard ? GameMatcher::HardCurrencyAmountChangeRequest.Added()
                                        : GameMatcher::MetaCurrencyAmountChangeRequest.Added()),
          name_(name),
          s_(s) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override {
        return Hard ? e.hasHardCurrencyAmountChangeRequest() : e.hasMetaCurrencyAmountChangeRequest();
    }
    // Requests are applied one by one, so their order matters. From 5, a change of -8 gives 0 and
    // a following +3 gives 3, whereas adding the changes up first would give 0.
    void Execute(GameEntities requests) override {
        GameEntity profile = s_.game().userDataEntity();
        for (GameEntity request : requests) {
            if constexpr (Hard) {
                // A profile without the counter counts as 0, so a first request of +10 stores 10.
                const int now = profile.hasUserDataHardCurrency() ? profile.userDataHardCurrency().value : 0;
                // The request holds a signed change, not a new total. Spending 10 out of 3 stores
                // 0 and sends nothing back, so whether the player can afford a price has to be
                // settled before the request is made.
                profile.ReplaceUserDataHardCurrency(Clamped(now, request.hardCurrencyAmountChangeRequest().Value));
            } else {
                const int now = profile.hasUserDataMetaCurrency() ? profile.userDataMetaCurrency().value : 0;
                profile.ReplaceUserDataMetaCurrency(Clamped(now, request.metaCurrencyAmountChangeRequest().Value));
            }
            // A save is asked for on each request, even when the limit left the counter unchanged.
            profile.systemTriggerSaveData(true);
            // This comes last because the amount is read from the request above. The whole entity
            // goes, so a request needs an entity of its own.
            request.Destroy();
        }
    }
    // Sums beyond the integer range stop at its ends rather than wrap around.
    static int Clamped(int now, int change) {
        // Widening before the addition matters: 2,000,000,000 + 500,000,000 does not fit a 32-bit
        // int, but here it gives 2,500,000,000, which the next line cuts to 2,147,483,647.
        const long long sum = static_cast<long long>(now) + change;
        return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    }
    // Only the pointer is kept, so the text must outlive the system; the factories pass string
    // literals.
    const char* name_;
    MoneyServices& s_;
};

class HardCurrencyAmountChangeReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit HardCurrencyAmountChangeReactingSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::UserDataHardCurrency.Added()), s_(s) {}

private:
    void Execute(GameEntities changed) override {
        // The changed entities only set the number of passes. The amount is read from the user
        // data entity each time, so further passes write the same number.
        for (size_t i = 0; i < changed.size(); ++i) {
            GameEntity profile = s_.game().userDataEntity();
            // With no counter on the profile there is nothing to show, and the rows keep their
            // last number.
            if (!profile.hasUserDataHardCurrency())
                return;
            // Rows are matched whether or not they are active, so a hidden row already holds the
            // right number when the shop opens.
            for (UiEntity row : HardCurrencyRows(s_.contexts.ui, true))
                row.ReplaceUIPlayerMoneyValue(profile.userDataHardCurrency().value);
        }
    }
    MoneyServices& s_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeHideHardCurrencyUiReactSystem(MoneyServices& s) {
    return std::make_unique<HideHardCurrencyUiReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeHideHardCurrencyGameReactSystem(MoneyServices& s) {
    return std::make_unique<HideHardCurrencyGameReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeHardCurrencyAmountChangeRequestProcessingSystem(MoneyServices& s) {
    return std::make_unique<CurrencyRequestProcessingSystem<true>>("HardCurrencyAmountChangeRequestProcessingSystem",
                                                                   s);
}
std::unique_ptr<engine::ecs::ISystem> MakeHardCurrencyAmountChangeReactingSystem(MoneyServices& s) {
    return std::make_unique<HardCurrencyAmountChangeReactingSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaCurrencyAmountChangeRequestProcessingSystem(MoneyServices& s) {
    return std::make_unique<CurrencyRequestProcessingSystem<false>>("MetaCurrencyAmountChangeRequestProcessingSystem",
                                                                    s);
}

}  // namespace money
