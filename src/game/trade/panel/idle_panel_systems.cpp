/*
 * Registers four reactive rules on the Ui context, in two chains. In the first, one rule draws a
 * list of kind names onto the panel entity and another, on its own trigger, turns that list into
 * filled or hidden buttons. In the second, a timer on a button runs out and raises a flag, and the
 * flag moves one coin and marks that it went. The rules share one `IdlePanel`, which holds the
 * contexts, the config, the random source, the clock and the group of vendor buttons.
 */
#include "game/trade/panel/idle_panel_systems.h"

#include <algorithm>

#include "core/tools/game_tools_collections.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "engine/time/frame_clock.h"
#include "game/trade/panel/vendor_payment.h"
#include "game/trade/panel/vendor_ui_systems.h"
#include "game/trade/trader/vendor_config.h"

using engine::ecs::Rule;
using engine::ecs::Trigger;

namespace {

// The kinds a bonus row may offer, by bonus row; rows past the end take the last list.
const std::vector<std::vector<ButtonType>>& BonusRowKinds() {
    // Each kind listed here has a case in `TrackOf`. One added without a case could still be
    // drawn, but its button would then hide instead of selling anything.
    static const std::vector<std::vector<ButtonType>> kinds = {
        {ButtonType::Speed, ButtonType::Magnet, ButtonType::Aura},
        {ButtonType::Speed, ButtonType::Aura, ButtonType::AoeAttack},
        {ButtonType::Aura, ButtonType::AoeAttack, ButtonType::Elytra},
    };
    return kinds;
}

// What a hero track sells: its icon, its name and its prices by level.
struct Track {
    engine::Ref<engine::Sprite> sprite;
    std::string name;
    // Points into the config, which must therefore outlive the track. `TrackOf` sets it in each
    // track it returns, so `ShowTrack` reads it without a null check.
    const std::vector<int>* price = nullptr;
};

std::optional<Track> TrackOf(const VendorConfig& config, ButtonType kind) {
    switch (kind) {
        case ButtonType::Speed:
            return Track{config.PlayerSpeedOffer.PlayerSpeedSprite, config.PlayerSpeedOffer.PlayerSpeedEffectName,
                         &config.PlayerSpeedOffer.Price};
        case ButtonType::Aura:
            return Track{config.PlayerAuraOffer.PlayerAuraSprite, config.PlayerAuraOffer.PlayerAuraEffectName,
                         &config.PlayerAuraOffer.Price};
        case ButtonType::Magnet:
            return Track{config.PlayerMagnetOffer.PlayerMagnetSprite, config.PlayerMagnetOffer.PlayerMagnetEffectName,
                         &config.PlayerMagnetOffer.Price};
        case ButtonType::AoeAttack:
            return Track{config.PlayerAoeAttackOffer.PlayerAoeAttackSprite,
                         config.PlayerAoeAttackOffer.PlayerAoeAttackName, &config.PlayerAoeAttackOffer.Price};
        case ButtonType::Elytra:
            return Track{config.ElytraOffer.ElytraSprite, config.ElytraOffer.ElytraEffectName,
                         &config.ElytraOffer.Price};
        default:
            // No track for this kind: the rule that fills the buttons takes the empty result as an
            // order to hide the slot.
            return std::nullopt;
    }
}

struct IdlePanel {
    IdlePanel(Contexts& c, const VendorConfig& cfg, engine::Random& rnd, const engine::FrameClock& clk)
        : game(c.game), ui(c.ui), config(cfg), random(rnd), clock(clk), buttons(ui, UiMatcher::UIVendorButton) {}

    int BonusRow() const {
        // Without a profile, or before it has a bonus level, the panel counts as being on row 0.
        GameEntity profile = game.userDataEntity();
        return !profile.null() && profile.hasUserDataBonusLevel() ? profile.userDataBonusLevel().Value : 0;
    }

    GameContext& game;
    UiContext& ui;
    const VendorConfig& config;
    engine::Random& random;
    const engine::FrameClock& clock;
    UiGroup buttons;
};

// A button set up as a hero track's next level, with the level and paid-in gold the table keeps for its kind.
void ShowTrack(IdlePanel& p, UiEntity button, ButtonType kind, const Track& track) {
    // A kind the table doesn't know starts at level 0 with nothing paid.
    const auto entry = vendor_payment::Entry(vendor_payment::Table(p.ui), kind).value_or(std::pair<int, int>{0, 0});
    // The top level is the last index of the price list: six prices give 5. An empty list gives 0,
    // so the button then shows as purchased at level 0 and no price is written.
    const int top = std::max(0, static_cast<int>(track.price->size()) - 1);
    const int level = entry.first;
    button.ReplaceEnumButton(kind);
    button.ReplaceUiBuffButtonSetActive(true);
    button.ReplaceUIDataKey(ButtonTypeName(kind));
    button.ReplaceUiBuffIcon(track.sprite);
    button.ReplaceUiBuffName(track.name);
    button.ReplaceUiBuffMaxLevel(top);
    button.ReplaceUiBuffLevel(level);
    button.ReplaceUiBuffCurrentCurrency(entry.second);
    // The price shown is that of the next level: at level 2 with a top of 5 it is entry 3. At the
    // top the clamp holds the index at 5 instead of running past the list.
    if (!track.price->empty())
        button.ReplaceUiPriceBuff((*track.price)[static_cast<std::size_t>(std::clamp(level + 1, 0, top))]);
    button.ReplaceUiBuffPurchased(level >= top);
    button.ReplacePushTextActivate(false);
}

}  // namespace

IdleVendorPanelSystems::IdleVendorPanelSystems(Contexts& contexts, const VendorConfig& config, engine::Random& random,
                                               const engine::FrameClock& clock) {
    // The rules below capture a plain reference to this heap object, so `state_` has to keep it
    // alive for as long as they can run. The shared pointer to void still destroys it as an
    // `IdlePanel`.
    auto state = std::make_shared<IdlePanel>(contexts, config, random, clock);
    state_ = state;
    IdlePanel& p = *state;
    UiContext& ui = contexts.ui;

    // The bonus row's own list, kept to the kinds the config still sells, drawn at random for the slots.
    Add<Rule<UiEntity>>(
        "GenerateBonusButtonsReactSystem", ui, std::vector<Trigger>{UiMatcher::GenerateBonusEnumArray.Added()},
        [](UiEntity e) { return e.hasUiBonusEnumAlreadyGenerated(); },
        [&p](UiEntities entities) {
            const auto& rows = BonusRowKinds();
            // The clamp sends a bonus level of 7 to the last row and a negative one to the first.
            const auto& kinds = rows[static_cast<std::size_t>(std::clamp(p.BonusRow(), 0, int(rows.size()) - 1))];
            std::vector<std::string> candidates;
            for (ButtonType kind : kinds)
                if (p.config.FindOffer(kind))
                    candidates.push_back(ButtonTypeName(kind));
            // The number of names follows the buttons in the group at this moment. With five
            // buttons and three candidates, three names are drawn, and the two buttons left over
            // hide when the list is applied.
            const int slots = static_cast<int>(p.buttons.size());
            const int count = std::min(slots, static_cast<int>(candidates.size()));
            for (UiEntity panel : entities) {
                // Each panel gets its own draw, which replaces the list it had. With no slots or
                // no candidates the list becomes empty.
                panel.ReplaceUiBonusEnumAlreadyGenerated(
                    count > 0 ? GameTools::GetRandomElements(candidates, count, p.random) : std::vector<std::string>{});
                panel.systemTriggerUISaveData(true);
            }
        });

    // The buttons take the bonus list's kinds slot by slot; a slot past the list, or a name no track sells, hides.
    Add<Rule<UiEntity>>(
        "ChoseBonusButtonReactSystem", ui, std::vector<Trigger>{UiMatcher::ChoseBonusButtons.Added()},
        [](UiEntity e) { return e.hasUiBonusEnumAlreadyGenerated(); },
        [&p](UiEntities entities) {
            for (UiEntity panel : entities) {
                // This is a copy, so the names stay put while the loop below changes components on
                // the buttons.
                const auto offered = panel.uiBonusEnumAlreadyGenerated().value;
                const auto buttons = Members(p.buttons);
                for (std::size_t i = 0; i < buttons.size(); ++i) {
                    // Slots are matched by position: `offered[0]` goes to the first button of the
                    // group, and so on. A slot past the end and a name that doesn't parse both end
                    // up without a kind, and so without a track.
                    const std::optional<ButtonType> kind =
                        i < offered.size() ? TryParseButtonType(offered[i]) : std::nullopt;
                    const std::optional<Track> track = kind ? TrackOf(p.config, *kind) : std::nullopt;
                    if (!track) {
                        buttons[i].ReplaceUiBuffButtonSetActive(false);
                        continue;
                    }
                    ShowTrack(p, buttons[i], *kind, *track);
                }
            }
        });

    // A button's tick counts down by the game's frame time; when it runs out the button asks for a coin.
    Add<Rule<UiEntity>>(
        "VendorUiButtonTimerReactiveSystem", ui, std::vector<Trigger>{UiMatcher::UITimerForMoneyDeacrease.Added()},
        [](UiEntity e) { return e.isUIVendorButton() && e.hasUITimerForMoneyDeacrease(); },
        [&p](UiEntities entities) {
            for (UiEntity button : entities) {
                // With 0.05 s left and frames of 0.02 s, the timer goes to 0.03, then 0.01, and
                // then runs out. Writing the rest back is what triggers this rule again, so the
                // countdown needs no other driver.
                const float left = button.uITimerForMoneyDeacrease().value - p.clock.deltaTime();
                if (left > 0.0f) {
                    button.ReplaceUITimerForMoneyDeacrease(left);
                    continue;
                }
                // The timer goes before the flag is raised, so one countdown asks for one coin;
                // another needs a new timer.
                button.RemoveUITimerForMoneyDeacrease();
                button.isUIStartMoneyDecrease(true);
            }
        });

    // One coin from the wallet into the button, and the mark that a coin went.
    Add<Rule<UiEntity>>(
        "VendorUiSpendMoneyFromPlayer", ui, std::vector<Trigger>{UiMatcher::UIStartMoneyDecrease.Added()},
        [](UiEntity e) { return e.isUIVendorButton() && e.isUIStartMoneyDecrease(); },
        [&p](UiEntities entities) {
            for (UiEntity button : entities) {
                // Cleared before paying, whatever the outcome, so a later request counts as newly
                // added. If nothing could be paid the request is dropped, and `isUITimeStart` is
                // not set.
                button.isUIStartMoneyDecrease(false);
                if (vendor_payment::PayInto(p.game, p.ui, button, 1) > 0)
                    button.isUITimeStart(true);
            }
        });
}
