/*
 * Runs the HUD button that opens the shop. The view puts itself on a UI entity and listens to it;
 * a press makes a short-lived request entity, and a second rule turns that request into shop and
 * button visibility. Two more rules watch the player's level and the count of living enemies and
 * write SetActive on the button's entity, which comes back to the view through OnSetActive.
 */
#include "game/trade/shop/skin_shop_button.h"

#include "core/common/current_game.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

using engine::ecs::Matcher;
using engine::ecs::Rule;
using engine::ecs::Trigger;

void SkinShopButton::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("OpeningButton", OpeningButton);
    b.Field("playerLevelForActive", playerLevelForActive);
}

void SkinShopButton::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.ReplaceSkinShopButton(engine::Ref<SkinShopButton>(this));
    entity.ReplacePlayerLevelForActive(playerLevelForActive);
    // The screen rule reaches the button's object through this rectangle, so a button without one
    // is passed over when the shop opens or closes.
    if (auto* rect = object().GetBehaviour<engine::UiRect>())
        entity.ReplaceRectTransform(engine::Ref<engine::UiRect>(rect));
    entity.ReplaceSetActive(false);
    entity.ReplaceActivityAfterAllEnemiesIsDead(false);
    entity.AddUiSetActiveListener(*this);
    entity.AddActivityAfterAllEnemiesIsDeadListener(*this);
}

void SkinShopButton::OnActivityAfterAllEnemiesIsDead(UiEntity, bool value) {
    allEnemiesDead = value;
}

// The level is checked again here because the rule for the end of a fight writes true without
// looking at it. With the default of 4, a true at level 3 still leaves the button hidden.
void SkinShopButton::OnSetActive(UiEntity, bool value) {
    const int level = HeroLevel(registry().contexts().game);
    object().SetActive(value && level >= playerLevelForActive);
}

SkinShopButtonSystem::SkinShopButtonSystem(GameContext& game, UiContext& ui) {
    Add<Rule<UiEntity>>(
        "SkinShopButtonFollowingSystem", ui, std::vector<Trigger>{UiMatcher::SkinShopButton.Added()},
        [](UiEntity e) { return e.hasSkinShopButton(); },
        [&ui](UiEntities entities) {
            // A view without an OpeningButton gets no handler. The handler holds the UI context by
            // reference and nothing of the button's entity, so the context must outlive the
            // button.
            for (UiEntity e : entities)
                if (SkinShopButton* view = e.skinShopButton().value.get(); view && view->OpeningButton)
                    view->OpeningButton->onClick.push_back(
                        [&ui] { ui.CreateEntity().AddSkinShopScreenActivityStatus(true); });
        });

    const UiGroup shops(ui, UiMatcher::SkinUiVendor);
    const UiGroup buttons(ui, UiMatcher::SkinShopButton);
    Add<Rule<UiEntity>>(
        "SkinShopScreenActivityHandlingSystem", ui,
        std::vector<Trigger>{UiMatcher::SkinShopScreenActivityStatus.Added()},
        [](UiEntity e) { return e.hasSkinShopScreenActivityStatus(); },
        [shops, buttons](UiEntities entities) {
            // One request serves both directions: true opens the shops and hides the buttons,
            // false does the reverse. With several requests in a batch, the last one decides.
            for (UiEntity request : entities) {
                const bool open = request.skinShopScreenActivityStatus().value;
                for (UiEntity shop : Members(shops))
                    shop.ReplaceVendorUIActivity(open);
                // This switches the object directly and leaves the entity's SetActive value as it
                // was.
                for (UiEntity b : Members(buttons))
                    if (b.hasRectTransform() && b.rectTransform().value)
                        b.rectTransform().value->object().SetActive(!open);
                // The request is used up here, after its value has been read, so each press starts
                // from a fresh entity.
                request.Destroy();
            }
        });

    const UiGroup levelButtons(ui, UiMatcher::AllOf({UiMatcher::SkinShopButton, UiMatcher::PlayerLevelForActive}));
    Add<Rule<GameEntity>>(
        "CheckActivitySkinShopButtonReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::UserDataPlayerLevel.Added()},
        [](GameEntity e) { return e.isUserData() && e.hasUserDataPlayerLevel(); },
        [levelButtons](GameEntities entities) {
            // Only the first entity of the batch supplies the level. A button that needs level 4
            // gets false at 3 and true from 4 on.
            const int level = entities.front().userDataPlayerLevel().value;
            for (UiEntity b : Members(levelButtons))
                b.ReplaceSetActive(level >= b.playerLevelForActive().value);
        });

    const UiGroup fightButtons(ui,
                               UiMatcher::AllOf({UiMatcher::SkinShopButton, UiMatcher::ActivityAfterAllEnemiesIsDead}));
    Add<Rule<GameEntity>>(
        "SkinShopButtonActivityAfterAllEnemiesIsDead", game,
        std::vector<Trigger>{GameMatcher::AliveEnemiesCount.Added()},
        [](GameEntity e) { return e.hasAliveEnemiesCount(); },
        [fightButtons](GameEntities entities) {
            for (GameEntity e : entities) {
                // Only a count of exactly 0 is a cleared stage. While enemies live, the flag turns
                // false but SetActive is left alone, so a new fight does not hide the button
                // through this rule.
                const bool cleared = e.aliveEnemiesCount().value == 0;
                for (UiEntity b : Members(fightButtons)) {
                    b.ReplaceActivityAfterAllEnemiesIsDead(cleared);
                    if (cleared)
                        b.ReplaceSetActive(true);
                }
            }
        });
}
