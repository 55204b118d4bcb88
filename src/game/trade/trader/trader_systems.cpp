#include "game/trade/trader/trader_systems.h"

#include <algorithm>
#include <string>

#include "core/common/current_game.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "game/levels/camera/game_cameras.h"
#include "game/trade/panel/vendor_payment.h"
#include "game/trade/panel/vendor_ui_systems.h"
#include "game/trade/shop/shop_state.h"
#include "game/trade/shop/skin_animal_ui_systems.h"
#include "game/trade/trader/pad_tracks.h"
#include "game/trade/trader/trader_views.h"
#include "game/trade/trader/vendor_config.h"
#include "services/advertising/rewarded_advert.h"

using engine::ecs::Matcher;
using engine::ecs::Rule;
using engine::ecs::Trigger;

namespace {

struct Trader {
    Trader(Contexts& c, const VendorConfig& cfg)
        : contexts(c),
          game(c.game),
          ui(c.ui),
          config(cfg),
          traders(game, GameMatcher::AllOf({GameMatcher::Trader, GameMatcher::TraderActive})),
          tradersOnSale(game, GameMatcher::AllOf({GameMatcher::Trader, GameMatcher::TraderActive})
                                  .NoneOf({GameMatcher::DontSpawnTraderOnSoldAllGoods})),
          allTraders(game, GameMatcher::Trader),
          zones(game, GameMatcher::VendorActivateZone),
          zonesOnSale(game,
                      Matcher(GameMatcher::VendorActivateZone).NoneOf({GameMatcher::DontSpawnTraderOnSoldAllGoods})),
          joysticks(game, GameMatcher::JoystickActive),
          vendorButtons(ui, UiMatcher::AllOf({UiMatcher::UIVendorButton, UiMatcher::EnumButton})),
          advertButtons(ui, UiMatcher::AllOf({UiMatcher::EnumButton, UiMatcher::ShowVendorRewardButton})),
          panels(ui, UiMatcher::UiEnumAlreadyGenerated),
          rewardShown(ui, UiMatcher::ShowVendorRewardButton),
          tradersWithView(
              game, GameMatcher::AllOf({GameMatcher::Trader, GameMatcher::TraderActive, GameMatcher::TraderView})),
          pads(game, GameMatcher::AllOf({GameMatcher::TraderBuffButton, GameMatcher::TraderBuffButtonIndex,
                                         GameMatcher::Bounds, GameMatcher::BuffChoosenForButton})),
          allPads(game, GameMatcher::TraderBuffButton),
          spawnPoints(game, GameMatcher::PointsForSpawnButtons),
          players(game, GameMatcher::Player) {}

    GameEntity Profile() const { return game.userDataEntity(); }
    bool LastStage() const {
        GameEntity p = Profile();
        return !p.null() && p.hasUserDataLastStageOfLevel() && p.userDataLastStageOfLevel().value;
    }

    Contexts& contexts;
    GameContext& game;
    UiContext& ui;
    const VendorConfig& config;
    GameGroup traders;
    GameGroup tradersOnSale;
    GameGroup allTraders;
    GameGroup zones;
    GameGroup zonesOnSale;
    GameGroup joysticks;
    UiGroup vendorButtons;
    UiGroup advertButtons;
    UiGroup panels;
    UiGroup rewardShown;
    GameGroup tradersWithView;
    GameGroup pads;
    GameGroup allPads;
    GameGroup spawnPoints;
    GameGroup players;
};

constexpr float kTraderRevealSeconds = 2.5f;

// --- Presence ---------------------------------------------------------------------------------------------------

void AddPresence(engine::ecs::Feature& list, Trader& t) {
    GameContext& game = t.game;

    list.Add<Rule<GameEntity>>(
        "TraderDispawnAfterAllUpgradesBoughtSystem", game, std::vector<Trigger>{GameMatcher::AliveEnemiesCount.Added()},
        nullptr, [&t](GameEntities entities) {
            GameEntity profile = t.Profile();
            if (profile.null() || !profile.hasVendorEnumList() || !profile.vendorEnumList().value.empty())
                return;
            for (std::size_t i = 0; i < entities.size(); ++i) {
                for (GameEntity trader : Members(t.traders)) {
                    trader.ReplaceTraderActive(false);
                    trader.isDontSpawnTraderOnSoldAllGoods(true);
                    for (GameEntity zone : Members(t.zones)) {
                        zone.ReplaceTraderActive(false);
                        zone.isDontSpawnTraderOnSoldAllGoods(true);
                    }
                }
            }
        });

    list.Add<Rule<GameEntity>>(
        "TraderSpawnAfterAllEnemiesIsDead", game, std::vector<Trigger>{GameMatcher::AliveEnemiesCount.Added()},
        [&t](GameEntity) { return GameLevelNumber(t.game) >= 1 || OnBonusLevel(t.game); },
        [&t](GameEntities entities) {
            for (GameEntity e : entities) {
                if (!e.hasAliveEnemiesCount())
                    continue;
                const bool show = e.aliveEnemiesCount().value == 0 && t.LastStage();
                for (GameEntity trader : Members(t.tradersOnSale))
                    trader.ReplaceTraderActive(show);
                for (GameEntity zone : Members(t.zonesOnSale))
                    zone.ReplaceTraderActive(show);
            }
        });

    list.Add<Rule<GameEntity>>(
        "TraderFirstSpawnAfterUpgradeLevelReactSystem", game,
        std::vector<Trigger>{GameMatcher::PlayerLevelUp.Added(), GameMatcher::AliveEnemiesCount.Added()},
        [&t](GameEntity) { return OnFirstGameLevel(t.game) && !OnBonusLevel(t.game) && HeroLevel(t.game) == 2; },
        [&t](GameEntities) {
            if (!NoEnemyLeft(t.game))
                return;
            for (GameEntity trader : Members(t.traders)) {
                trader.ReplaceTraderActive(true);
                for (GameEntity zone : Members(t.zones))
                    zone.ReplaceTraderActive(true);
                if (t.LastStage() && HeroLevel(t.game) >= 2) {
                    GameEntity profile = t.Profile();
                    profile.ReplaceTutorialCurrentStep(3);
                    profile.isMarkStepAsComplete(true);
                }
            }
        });

    list.Add<Rule<GameEntity>>(
        "ShowArrowFortutorialBuyOfUpgrade", game, std::vector<Trigger>{GameMatcher::TraderActive.Added()},
        [&t](GameEntity e) {
            return e.isTrader() && e.hasTraderActive() && e.traderActive().value && OnFirstGameLevel(t.game) &&
                   !OnBonusLevel(t.game);
        },
        [&t](GameEntities entities) {
            for (GameEntity trader : entities)
                for (UiEntity button : Members(t.vendorButtons))
                    if (button.enumButton().value == ButtonType::Speed && button.hasUiBuffPurchased() &&
                        !button.uiBuffPurchased().value)
                        trader.isTargetPoint(true);
        });

    list.Add<Rule<GameEntity>>(
        "ShowTraderForFirstSpawn", game,
        std::vector<Trigger>{GameMatcher::KillAllEnemiesTweenEnd.Added(), GameMatcher::PlayerLevelUp.Added()},
        [&t](GameEntity) {
            return OnFirstGameLevel(t.game) && HeroLevel(t.game) == 2 && GameStarted(t.game) && NoEnemyLeft(t.game);
        },
        [&t](GameEntities) {
            for (GameEntity trader : Members(t.traders)) {
                t.game.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kTraderReveal);
                if (trader.hasTransform())
                    AimVirtualCamera(t.game, game_cameras::kTraderReveal, trader.transform().value);
                for (GameEntity joystick : Members(t.joysticks))
                    joystick.ReplaceJoystickActive(false);
                t.game.CreateEntity().AddShowNewUnlockedPlaceTimer(kTraderRevealSeconds);
            }
        });
}

// --- World pads -------------------------------------------------------------------------------------------------

// The pads a trader lays out when he arrives: those whose buff is still on sale and not yet bought, in the order
// of his list, one on each of his spawn points.
void ChoosePads(Trader& t, GameEntity trader, const TraderView& view) {
    GameEntity profile = t.Profile();
    const std::vector<std::string> onSale =
        !profile.null() && profile.hasVendorEnumList() ? profile.vendorEnumList().value : std::vector<std::string>{};
    auto pads = Members(t.pads);
    std::stable_sort(pads.begin(), pads.end(), [](GameEntity a, GameEntity b) {
        return a.traderBuffButtonIndex().value < b.traderBuffButtonIndex().value;
    });
    int point = 0;
    for (GameEntity pad : pads) {
        const auto track = TrackOf(t.config, pad.traderBuffButtonIndex().value);
        const bool bought = pad.hasBuffPurchased() && pad.buffPurchased().value;
        if (point >= static_cast<int>(view.ButtonSpawnPoints.size()) || !track || !pad.hasBuffPrice() || bought ||
            std::find(onSale.begin(), onSale.end(), ButtonTypeName(track->kind)) == onSale.end())
            continue;
        pad.ReplaceTraderBuffButtonIndexForPoints(point++);
        pad.ReplaceBuffChoosenForButton(true);
    }
    trader.ReplaceTraderPutBuffsForThisLevel(true);
}

// A fully paid pad raises its buff one level, as the vendor panel would: through the panel's button that shows
// the buff, or else straight in the level table and on the hero.
void GrantPad(Trader& t, ButtonType kind) {
    for (UiEntity button : Members(t.vendorButtons))
        if (button.enumButton().value == kind) {
            button.isBuffElementLevelUpRequest(true);
            return;
        }
    UiEntity table = vendor_payment::Table(t.ui);
    const auto entry = vendor_payment::Entry(table, kind);
    if (!entry)
        return;
    vendor_payment::WriteEntry(table, kind, {entry->first + 1, 0});
    t.game.CreateEntity().AddRequestBuffLevelUp(kind);
    if (kind == ButtonType::Elytra)
        t.game.CreateEntity().isElytraLevelUp(true);
}

void AddPads(engine::ecs::Feature& list, Trader& t) {
    GameContext& game = t.game;

    list.Add<Rule<GameEntity>>(
        "TraderLaysOutPadsOnArrival", game, std::vector<Trigger>{GameMatcher::TraderActive.Added()},
        [](GameEntity e) { return e.isTrader() && e.hasTraderView() && e.traderActive().value; },
        [&t](GameEntities traders) {
            if (OnFirstGameLevel(t.game))
                return;  // the first level's trader only teaches the panel
            // Pads chosen before (this visit, or saved from one the game was closed in) stand again where they
            // stood; the placement rule answers the trader's pads being switched on.
            for (GameEntity trader : traders)
                if (const TraderView* view = trader.traderView().value.get()) {
                    if (!trader.hasTraderPutBuffsForThisLevel() || !trader.traderPutBuffsForThisLevel().value)
                        ChoosePads(t, trader, *view);
                    trader.ReplaceTraderBuffButtonActive(true);
                }
        });

    list.Add<Rule<GameEntity>>(
        "BuyBuffUpgradeReactSystem", game, std::vector<Trigger>{GameMatcher::CurrentCurrency.Added()},
        [](GameEntity e) { return e.isTraderBuffButton() && e.hasBuffPurchased() && !e.buffPurchased().value; },
        [](GameEntities entities) {
            // Only an exact match counts, and one pad a pass.
            for (GameEntity pad : entities)
                if (pad.hasBuffPrice() && pad.currentCurrency().value == pad.buffPrice().value) {
                    pad.isBuffPurchase(true);
                    break;
                }
        });

    list.Add<Rule<GameEntity>>(
        "PaidPadGrantsItsBuff", game, std::vector<Trigger>{GameMatcher::BuffPurchase.Added()},
        [](GameEntity e) { return e.isTraderBuffButton() && e.isBuffPurchase() && e.hasTraderBuffButtonIndex(); },
        [&t](GameEntities entities) {
            for (GameEntity pad : entities) {
                pad.ReplaceBuffPurchased(true);
                if (const auto track = TrackOf(t.config, pad.traderBuffButtonIndex().value))
                    GrantPad(t, track->kind);
            }
        });

    list.Add<Rule<GameEntity>>(
        "BuffPointsSaveIndex", game, std::vector<Trigger>{GameMatcher::TraderBuffButtonActive.Added()},
        [](GameEntity e) {
            return e.isTrader() && e.hasTraderActive() && e.traderActive().value && e.hasTraderPutBuffsForThisLevel();
        },
        [&t](GameEntities) {
            for (GameEntity trader : Members(t.tradersWithView)) {
                trader.isCantBeChoosenForThisLevel(true);
                if (OnFirstGameLevel(t.game))
                    continue;
                TraderView* view = trader.traderView().value.get();
                int k = 0;
                for (GameEntity pad : Members(t.pads)) {
                    pad.isCantBeChoosenForThisLevel(true);
                    const bool chosen = pad.buffChoosenForButton().value;
                    const bool bought = pad.hasBuffPurchased() && pad.buffPurchased().value;
                    const bool placed =
                        pad.hasTraderBuffButtonIndexForPoints() && pad.traderBuffButtonIndexForPoints().value >= 0;
                    if (!chosen || bought || !placed || !view)
                        continue;
                    pad.ReplaceBuffChoosenForButton(true);
                    pad.ReplacePointForSpawnButtonFreeOrBusy(true);
                    pad.ReplaceTraderBuffButtonActive(true);
                    if (auto point = view->SpawnPointPosition(k))
                        pad.ReplacePosition(*point);
                    if (auto bounds = view->PadBounds(pad.traderBuffButtonIndex().value))
                        pad.ReplaceBounds(*bounds);
                    pad.systemTriggerSaveData(true);
                    ++k;
                }
            }
        });

    list.Add<Rule<GameEntity>>(
        "CheckPlayerLevelCount", game,
        std::vector<Trigger>{GameMatcher::BuffChoosenForButton.Added(), GameMatcher::UserDataPlayerLevel.Added()},
        nullptr, [&t](GameEntities) {
            for (GameEntity pad : Members(t.pads))
                pad.isCheckerForUnlockingNewBuffs(true);
        });

    list.Add<Rule<GameEntity>>(
        "TraderPointReactSystem", game, std::vector<Trigger>{GameMatcher::PlayerInsideDetectionArea.Added()},
        [](GameEntity e) { return e.isTraderBuffButton() && e.isPlayerInsideDetectionArea(); },
        [](GameEntities entities) {
            for (GameEntity pad : entities)
                pad.isTimerMoveCurrencyStart(true);
        });

    list.Add<Rule<GameEntity>>(
        "TraderTimerMoveCurrencyAddedReactSystem", game,
        std::vector<Trigger>{GameMatcher::TimerMoveCurrencyStart.Added()},
        [](GameEntity e) { return e.isTraderBuffButton() && e.hasBuffPurchased() && !e.buffPurchased().value; },
        [&t](GameEntities entities) {
            for (std::size_t i = 0; i < entities.size(); ++i)
                for (GameEntity hero : Members(t.players))
                    if (!hero.hasTimerMoveCurrency())
                        hero.AddTimerMoveCurrency(t.config.CurrencyMoveTimer.TraderCurrencyMoveTimer);
        });
}

void AddPadFollowUp(engine::ecs::Feature& list, Trader& t) {
    list.Add<Rule<GameEntity>>("ButtonKnowPlayerTransfromReactSystem", t.game,
                               std::vector<Trigger>{GameMatcher::BuffPurchased.Added()}, nullptr,
                               [&t](GameEntities entities) {
                                   const auto heroes = Members(t.players);
                                   if (heroes.empty() || !heroes.front().hasTransform())
                                       return;
                                   for (GameEntity pad : entities)
                                       pad.ReplacePlayerTransformForButton(heroes.front().transform().value);
                               });

    list.Add<Rule<GameEntity>>("ReturnPointsToDefaultState", t.game,
                               std::vector<Trigger>{GameMatcher::CapturedWinnerFlag.Added()}, nullptr,
                               [&t](GameEntities) {
                                   for (GameEntity point : Members(t.spawnPoints))
                                       point.requestSetDefaultState(true);
                               });

    list.Add<Rule<GameEntity>>("ReturnButtonsToDefaultState", t.game,
                               std::vector<Trigger>{GameMatcher::CapturedWinnerFlag.Added()}, nullptr,
                               [&t](GameEntities) {
                                   for (GameEntity pad : Members(t.allPads))
                                       pad.requestSetDefaultState(true);
                               });
}

// --- Reset and zone ---------------------------------------------------------------------------------------------

void AddResetAndZone(engine::ecs::Feature& list, Trader& t) {
    list.Add<Rule<GameEntity>>("ReturnTraderToDefaultState", t.game,
                               std::vector<Trigger>{GameMatcher::CapturedWinnerFlag.Added()}, nullptr,
                               [&t](GameEntities) {
                                   for (GameEntity trader : Members(t.allTraders))
                                       trader.requestSetDefaultState(true);
                               });
}

void AddZoneEntry(engine::ecs::Feature& list, Trader& t) {
    list.Add<Rule<GameEntity>>(
        "PlayerInsideVendorZoneReactiveSystem", t.game,
        std::vector<Trigger>{GameMatcher::PlayerInsideDetectionArea.Added(),
                             GameMatcher::PlayerInsideDetectionArea.Removed()},
        [](GameEntity e) { return e.isVendorActivateZone(); },
        [](GameEntities entities) {
            for (GameEntity zone : entities)
                zone.isPlayerInsideVendorActivateZone(zone.isPlayerInsideDetectionArea());
        });
}

// --- Advert buttons of the panel --------------------------------------------------------------------------------

const char* AdvertPlacement(ButtonType kind) {
    switch (kind) {
        case ButtonType::Speed:
            return "vendor_movement";
        case ButtonType::Aura:
            return "vendor_aura";
        case ButtonType::Magnet:
            return "vendor_magnet";
        case ButtonType::AoeAttack:
            return "vendor_sword";
        case ButtonType::Elytra:
            return "vendor_elytra";
        default:
            return nullptr;
    }
}

void CreateRewardRequest(Trader& t, const std::string& placement, UiEntity button, UiEntity panel) {
    if (panel.null())
        return;
    if (OfferRewardReady(panel)) {
        // The advert pays the button that asked; without one there is nobody to pay, so no advert is shown.
        if (button.null())
            return;
        panel.ReplaceUIVendorBuffButtonBlock(true);
        button.isWaitAdvResult(true);
        RequestRewardedAdvert(t.contexts.analytic, t.contexts.adv, placement);
    } else if (!panel.hasNotAvailableRewardTimer()) {
        ReportAdvertRequest(t.contexts.analytic, placement);
        panel.requestStartNotAvailableRewardTimer(true);
    }
}

void AddAdvertButtons(engine::ecs::Feature& list, Trader& t) {
    UiContext& ui = t.ui;

    list.Add<Rule<UiEntity>>("TapOnVendorUIRewardReactiveSystem", ui,
                             std::vector<Trigger>{UiMatcher::TapToVendorReward.Added()}, nullptr,
                             [](UiEntities entities) {
                                 for (UiEntity e : entities) {
                                     e.requestTapToVendorReward(false);
                                     e.requestVendorUIButtonStartShowReward(true);
                                 }
                             });

    list.Add<Rule<UiEntity>>("HideAllUIRewardButtonsReactiveSystem", ui,
                             std::vector<Trigger>{UiMatcher::HideAllUIRewardButtons.Added()}, nullptr,
                             [&t](UiEntities) {
                                 for (UiEntity e : Members(t.rewardShown))
                                     e.ReplaceShowVendorRewardButton(false);
                             });

    list.Add<Rule<UiEntity>>("StartShowRewardVendorUIButtonReactiveSystem", ui,
                             std::vector<Trigger>{UiMatcher::VendorUIButtonStartShowReward.Added()}, nullptr,
                             [&t](UiEntities entities) {
                                 const auto panels = Members(t.panels);
                                 UiEntity panel = panels.empty() ? UiEntity() : panels.front();
                                 for (UiEntity e : entities) {
                                     e.requestVendorUIButtonStartShowReward(false);
                                     // A tap from a widget that names no buff kind has nothing to ask an advert for.
                                     if (!e.hasEnumButton())
                                         continue;
                                     const ButtonType kind = e.enumButton().value;
                                     const char* placement = AdvertPlacement(kind);
                                     if (!placement)
                                         continue;
                                     UiEntity button;
                                     for (UiEntity b : Members(t.advertButtons))
                                         if (b.enumButton().value == kind) {
                                             button = b;
                                             break;
                                         }
                                     CreateRewardRequest(t, placement, button, panel);
                                 }
                             });

    list.Add<Rule<UiEntity>>(
        "CheckMaxLevelVendorBuffsReactiveSystem", ui, std::vector<Trigger>{UiMatcher::UIVendorButtonMaxLevel.Added()},
        [](UiEntity e) { return e.hasUIVendorButtonMaxLevel() && e.uIVendorButtonMaxLevel().value; },
        [](UiEntities entities) {
            for (UiEntity e : entities)
                e.ReplaceShowVendorRewardButton(false);
        });

    list.Add<Rule<UiEntity>>(
        "UiBuffPurchasedReactiveSystem", ui, std::vector<Trigger>{UiMatcher::UiBuffPurchased.Added()},
        [](UiEntity e) { return e.hasUiBuffPurchased() && e.uiBuffPurchased().value; },
        [](UiEntities entities) {
            for (UiEntity e : entities)
                if (e.hasShowVendorRewardButton() && e.showVendorRewardButton().value)
                    e.ReplaceShowVendorRewardButton(false);
        });
}

}  // namespace

TraderSystems::TraderSystems(Contexts& contexts, const VendorConfig& config, const shop::ShopServices& shop) {
    auto state = std::make_shared<Trader>(contexts, config);
    state_ = state;
    Trader& t = *state;
    AddPresence(*this, t);
    AddPads(*this, t);
    Add<VendorUiSystems>(contexts, config, shop.random);
    Add<SkinAnimalUISystem>(contexts, shop);
    AddPadFollowUp(*this, t);
    AddResetAndZone(*this, t);
    AddAdvertButtons(*this, t);
    AddZoneEntry(*this, t);
}

UiTraderScreenSystems::UiTraderScreenSystems(GameContext& game, UiContext& ui) {
    Add<Rule<GameEntity>>(
        "ActiveTraderScreenTextReactSystem", game, std::vector<Trigger>{GameMatcher::BuffPurchase.Added()},
        [](GameEntity e) { return e.isBuffPurchase(); },
        [screens = UiGroup(ui, UiMatcher::AllOf({UiMatcher::UITraderScreen, UiMatcher::UITraderText}))](GameEntities) {
            for (UiEntity screen : Members(screens))
                screen.ReplaceUITraderScreenActive(true);
        });
}
