/*
 * Builds a complete trade world for tests: the constructor creates the entities, Start() adds and
 * initialises the systems that act on them, and Frame() runs one execute pass and one clean-up
 * pass. A test puts a component on an entity, steps the world and reads the outcome from the
 * entities. Whatever the systems should find on their first pass, the skin offers included, has to
 * be set before Start(), which means making the world with start false. MakeTable() and
 * PanelLoaded() are optional steps for tests that need saved buff levels or the panel's loaded
 * signal.
 */
#pragma once
// The trader's list over one set of contexts with a small vendor config, a profile and a panel with three buttons
// made by hand (no scene), stepped one frame at a time with the clean-up after each.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "game/trade/panel/ui_buffs_info.h"
#include "game/trade/panel/vendor_ui_systems.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/trade/shop/shop_state.h"
#include "game/trade/trader/trader_systems.h"
#include "game/trade/trader/vendor_config.h"

namespace trade_test {

// Every offer gets the same effect name, so tests tell offers apart by their kind. The price list
// is taken by value and moved into the offer.
inline BuffElementOffer Offer(ButtonType kind, int unlock, std::vector<int> price) {
    BuffElementOffer offer;
    offer.BuffElementType = kind;
    offer.BuffElementEffectName = "buff";
    offer.BuffElementUnlockLevel = unlock;
    offer.Price = std::move(price);
    return offer;
}

// Three of the five kinds unlock at level 1, the level the profile starts at, which matches the
// default three buttons. AoeAttack needs level 3 and Elytra level 4, so they serve the cases about
// locked kinds.
inline VendorConfig SmallConfig() {
    VendorConfig config;
    config.BuffElementOffers = {Offer(ButtonType::Speed, 1, {0, 10, 20}), Offer(ButtonType::Magnet, 1, {0, 10, 20}),
                                Offer(ButtonType::Aura, 1, {0, 12, 24}), Offer(ButtonType::AoeAttack, 3, {0, 15, 30}),
                                Offer(ButtonType::Elytra, 4, {0, 20, 40})};
    config.PlayerDragonOffer.TimeValue = {1, 2, 3};
    return config;
}

struct TradeWorld {
    // With `start` false the lists are made by Start(), so entities made before it are there from the first pass.
    explicit TradeWorld(VendorConfig cfg = SmallConfig(), int slots = 3, bool start = true) : config(std::move(cfg)) {
        contexts = std::make_unique<Contexts>();
        contexts->game.isStaticCurrentGame(true);
        contexts->state.CreateEntity().isStaticAppState(true);
        contexts->analytic.isADSAnalyticInformationReward(true);
        profile = contexts->game.CreateEntity();
        profile.isUserData(true);
        profile.AddUserDataGameLevel(0);
        profile.AddUserDataGameLevelNumber(0);
        profile.AddUserDataGameLoop(false);
        profile.AddUserDataLevelType(LevelType::Main);
        profile.AddUserDataGold(0);
        profile.AddUserDataPlayerLevel(1);
        profile.AddUserDataLastStageOfLevel(false);
        // Puts every configured kind on sale, in config order. A test that needs fewer replaces
        // the list on the profile.
        std::vector<std::string> names;
        for (const BuffElementOffer& offer : config.BuffElementOffers)
            names.push_back(ButtonTypeName(offer.BuffElementType));
        profile.AddVendorEnumList(names);

        UiContext& ui = contexts->ui;
        for (int i = 0; i < slots; ++i) {
            UiEntity b = ui.CreateEntity();
            b.isUIVendorButton(true);
            buttons.push_back(b);
        }
        table = ui.CreateEntity();
        panel = ui.CreateEntity();
        panel.AddUIDataKey("VendorPanel");
        panel.AddUiEnumAlreadyGenerated({});
        panel.AddUiBonusEnumAlreadyGenerated({});
        panel.AddUIRewardReady(false);
        panel.AddUIVendorBuffButtonBlock(false);
        panel.AddAdWatchLimit(1);
        frame = ui.CreateEntity();
        frame.isVendorUI(true);

        if (start)
            Start();
    }
    // Call it once per world: the constructor has already done so unless start was false, and a
    // second call would add the systems again. Initialize() comes last so that it covers both the
    // trader's list and the context tables.
    void Start() {
        systems.Add<TraderSystems>(*contexts, config, shop::ShopServices{skins, animals, random, &clock});
        AddContextTables(systems, *contexts);
        systems.Initialize();
    }
    // The destructor body runs before any member is destroyed, so the systems are torn down while
    // the contexts, configs and scene objects still exist.
    ~TradeWorld() { systems.TearDown(); }

    // The buff table with one row per configured kind, and the given saved levels.
    void MakeTable(std::map<ButtonType, std::pair<int, int>> saved = {}) {
        table.isUiBuffsInfo(true);
        table.AddUIDataKey("UIBuffsInfo");
        std::vector<engine::Ref<UiBuffElement>> rows;
        std::map<ButtonType, std::pair<int, int>> levels;
        for (const BuffElementOffer& offer : config.BuffElementOffers) {
            engine::SceneObject& object = world.CreateObject("row");
            auto& row = object.AddBehaviour<UiBuffElement>();
            row.ReplaceElementType(offer.BuffElementType, {}, config);
            row.elementUnlockLevel = offer.BuffElementUnlockLevel;
            rows.emplace_back(&row);
            // Each configured kind starts at {0, 0}, so a kind missing from the saved levels still
            // has an entry.
            levels[offer.BuffElementType] = {0, 0};
        }
        // Saved levels are laid over the zeros afterwards. A saved kind that is not in the config
        // gains a level entry but no row.
        for (auto& [kind, entry] : saved)
            levels[kind] = entry;
        table.AddUiBuffElement(rows);
        table.AddUiBuffElements(levels);
        table.AddSynchronizedData(true);
    }

    // What the storage raises once the panel's record is read (or found missing).
    void PanelLoaded(std::vector<std::string> offered = {}) {
        // An empty list means the record was missing and leaves the panel's names as they are, so
        // this call cannot be used to clear them.
        if (!offered.empty())
            panel.ReplaceUiEnumAlreadyGenerated(std::move(offered));
        panel.systemTriggerUILoadingDataSuccessful(true);
    }

    // One-frame requests are gone when this returns. A test that has to see them calls
    // systems.Execute() and systems.Cleanup() itself and looks in between.
    void Frame() {
        systems.Execute();
        systems.Cleanup();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    std::vector<std::string> Offered() const { return panel.uiEnumAlreadyGenerated().value; }
    // A button without a kind is listed as None, so the result has one entry per button, in the
    // order they were made.
    std::vector<ButtonType> Kinds() const {
        std::vector<ButtonType> kinds;
        for (UiEntity b : buttons)
            kinds.push_back(b.hasEnumButton() ? b.enumButton().value : ButtonType::None);
        return kinds;
    }
    // Keeps the balance and the carried coins in step: 3 gold sets the profile to 3 and makes
    // coins with indexes 0, 1 and 2. Coins from an earlier call are not removed, so use it once
    // per world.
    void CarryGold(int gold) {
        profile.ReplaceUserDataGold(gold);
        for (int i = 0; i < gold; ++i) {
            GameEntity coin = contexts->game.CreateEntity();
            coin.isMoney(true);
            coin.isGold(true);
            coin.AddIndex(i);
            coin.isStackedMoney(true);
        }
    }

    VendorConfig config;
    NewSkinConfig skins;
    AnimalConfig animals;
    engine::FrameClock clock;
    engine::World world;
    // The fixed seed makes random picks repeat from run to run.
    engine::Random random{7};
    std::unique_ptr<Contexts> contexts;
    engine::ecs::Systems systems;
    GameEntity profile;
    std::vector<UiEntity> buttons;
    UiEntity table;
    UiEntity panel;
    UiEntity frame;
};

}  // namespace trade_test
