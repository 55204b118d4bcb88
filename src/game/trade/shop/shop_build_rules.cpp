// Building the shop's offer buttons from the tables, restoring what a load brings back, saving what changes and
// the shop's first-visit tutorial.
#include "ecs/ecs.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_rect.h"
#include "game/trade/shop/shop_state.h"
#include "game/trade/shop/shop_views.h"
#include "game/trade/shop/sprite_by_name.h"

namespace shop {

namespace {

// Both outcomes count as loaded, so the rules below run over the built defaults when a load fails
// just as they do over restored values. The rules filter the loaded entities for their own kind: a
// button or the shop itself.
std::vector<Trigger> Loaded() {
    return {UiMatcher::UILoadingDataSuccessful.Added(), UiMatcher::UILoadingDataFailed.Added()};
}

// The list under the shop panel's scroll view that holds one kind of offer button.
engine::SceneTransform* ButtonList(UiEntity shop, const char* name) {
    // Throws instead of returning null, so callers use the list unchecked and a renamed node in
    // the panel shows up at the first build.
    if (!shop.hasRectTransform() || !shop.rectTransform().value)
        throw std::runtime_error("the shop panel has no rectangle");
    engine::SceneTransform& root = shop.rectTransform().value->object().transform();
    engine::SceneTransform* list = root.Find(std::string("Scroll/ViewPort/") + name);
    if (list == nullptr)
        throw std::runtime_error(std::string("the shop panel has no Scroll/ViewPort/") + name);
    return list;
}

// A fresh offer button from the table's template, placed as child `index` of its list.
template <class View>
View& MakeButton(engine::SceneTransform& list, const engine::SceneTemplate* point, int index, const std::string& key) {
    // Template and loader are checked before anything is made; the view can only be looked for on
    // the finished copy.
    if (point == nullptr)
        throw std::runtime_error("the shop table names no offer button template");
    auto* loader = list.object().world().TryService<engine::SceneLoader>();
    if (loader == nullptr)
        throw std::runtime_error("no scene loader to build the shop's buttons");
    engine::SceneObject& made = loader->Instantiate(*point, &list);
    // Keeps the button's place in the list equal to its table index.
    made.transform().SetSiblingIndex(index);
    made.SetName("Offer" + key);  // so a tester can name the entry it taps
    View* view = made.GetBehaviour<View>();
    if (view == nullptr)
        throw std::runtime_error("the shop's offer button template has no button view");
    return *view;
}

// Gives an empty sprite where ButtonList throws. The animal build calls ButtonList first, so there
// the panel's rectangle is already known to exist.
engine::Ref<engine::Sprite> SpriteNamed(const UiEntity& shop, const std::string& name) {
    if (!shop.hasRectTransform() || !shop.rectTransform().value)
        return {};
    return SpriteByName(shop.rectTransform().value->world(), name);
}

}  // namespace

// Availability is never saved: it follows the saved count at every load.
void AddLoadSystemTriggerSkinVendorReactiveSsytem(engine::ecs::Feature& list, Shop& s) {
    // Matches each loaded button to its table entry by key and compares count with price: with a
    // price of 3, a count of 2 gives false and 3 gives true. False is written as well, so the
    // result replaces the value set at build, and a price of 0 is met from the start. A key that
    // no entry carries leaves the button as it was. The rule holds a reference to the Shop, which
    // must therefore outlive the feature list.
    list.Add<Rule<UiEntity>>(
        "LoadSystemTriggerSkinVendorReactiveSsytem", s.ui, Loaded(),
        [](UiEntity e) { return e.isSkinBuffButton() || e.isAnimalBuffButton(); },
        [&s](UiEntities entities) {
            for (UiEntity b : entities) {
                if (!b.hasUIDataKey())
                    continue;
                const std::string& key = b.uIDataKey().value;
                if (b.hasSkinRewardCount())
                    for (const NewTexturePoint& entry : s.skins.OfferPoints)
                        if (entry.BuffName == key)
                            b.ReplaceBuffAvailable(b.skinRewardCount().value >= entry.RewardPrice);
                if (b.hasBuffRewardCount())
                    for (const AnimalPoint& entry : s.animals.OfferPoints)
                        if (entry.BuffName == key)
                            b.ReplaceBuffAvailable(b.buffRewardCount().value >= entry.RewardPrice);
            }
        });
}

// The saved chosen flags win over the saved chosen index.
void AddSkinBuffButtonCheckSaveReactSystem(engine::ecs::Feature& list, Shop& s) {
    // Puts the chosen index right when it disagrees with the flags. If the saved index is 0 but
    // the loaded flag is on button 2, entry 0's name differs from that button's key, and the scan
    // sets both indices to 2. When the names agree nothing is written.
    const UiGroup chosen(
        s.ui, UiMatcher::AllOf({UiMatcher::SkinIsChosen, UiMatcher::BuffAvailable, UiMatcher::SkinBuffButton}));
    list.Add<Rule<UiEntity>>(
        "SkinBuffButtonCheckSaveReactSystem", s.ui, Loaded(),
        [](UiEntity e) { return e.isSkinBuffButton() && True(e.hasSkinIsChosen(), e.skinIsChosen().value); },
        [&s, chosen](UiEntities entities) {
            UiEntity shop = s.SkinShop();
            if (shop.null() || !shop.hasSkinIndexChosen())
                return;
            const NewTexturePoint* entry = s.SkinEntry(shop.skinIndexChosen().value);
            UiEntity first = entities.front();
            if (entry && first.hasUIDataKey() && entry->BuffName == first.uIDataKey().value)
                return;
            // The group asks for the components, not their values, so it holds unchosen buttons
            // too. The position i is stored as a table index, which is right only while the group
            // lists the skin buttons complete and in table order. With several flags set, the last
            // one wins.
            const auto buttons = Members(chosen);
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i].skinIsChosen().value) {
                    shop.ReplaceSkinIndexChosen(static_cast<int>(i));
                    shop.ReplaceSkinIndexSelected(static_cast<int>(i));
                }
        });
}

// The animal counterpart of the rule above, with the same comparison and scan. The shop comes from
// a group that requires AnimalIndexChosen, so a panel without that index is left alone, and only
// the first such shop is corrected.
void AddBuffButtonCheckSaveReactSystem(engine::ecs::Feature& list, Shop& s) {
    const UiGroup chosen(
        s.ui, UiMatcher::AllOf({UiMatcher::BuffIsChosen, UiMatcher::BuffAvailable, UiMatcher::AnimalBuffButton}));
    const UiGroup shops(s.ui, UiMatcher::AllOf({UiMatcher::AnimalUiVendor, UiMatcher::AnimalIndexChosen}));
    list.Add<Rule<UiEntity>>(
        "BuffButtonCheckSaveReactSystem", s.ui, Loaded(),
        [](UiEntity e) { return e.isAnimalBuffButton() && True(e.hasBuffIsChosen(), e.buffIsChosen().value); },
        [&s, chosen, shops](UiEntities entities) {
            const auto all = Members(shops);
            if (all.empty())
                return;
            UiEntity shop = all.front();
            const AnimalPoint* entry = s.AnimalEntry(shop.animalIndexChosen().value);
            UiEntity first = entities.front();
            if (entry && first.hasUIDataKey() && entry->BuffName == first.uIDataKey().value)
                return;
            const auto buttons = Members(chosen);
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i].buffIsChosen().value) {
                    shop.ReplaceAnimalIndexChosen(static_cast<int>(i));
                    shop.ReplaceAnimalIndexSelected(static_cast<int>(i));
                }
        });
}

// Builds the skin tab when the panel's entity receives the key "SkinVendor": one button object and
// one entity per table entry. Nothing here removes earlier buttons, so the key has to be added
// once per panel or the list is filled again.
void AddSkinVendorSchemaInitializeSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "SkinVendorSchemaInitializeSystem", s.ui, std::vector<Trigger>{UiMatcher::UIDataKey.Added()},
        [](UiEntity e) { return e.hasUIDataKey() && e.uIDataKey().value == "SkinVendor"; },
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            shop.isSkinUiVendor(true);
            engine::SceneTransform* panel = ButtonList(shop, "SkinPanels");
            const auto& table = s.skins.OfferPoints;
            for (std::size_t n = 0; n < table.size(); ++n) {
                const int i = static_cast<int>(n);
                const NewTexturePoint& entry = table[n];
                auto& view = MakeButton<SkinButtonViewNew>(*panel, s.skins.BuffPoint, i, entry.BuffName);
                UiEntity b = s.ui.CreateEntity();
                // The view gets its entity before the values are written, so any listeners it adds
                // in Init are in place for them.
                view.Init(b);
                // Entry 0 starts owned and chosen, the rest blocked. The load rule later
                // recomputes availability from the count, so entry 0 needs a price of 0 to stay
                // available with nothing saved.
                b.ReplaceSkinIsChosen(i == 0);
                b.ReplaceBuffAvailable(i == 0);
                b.ReplaceSkinIsBlocked(i != 0);
                b.ReplaceBuffIconImage(entry.IconBuffImage);
                // This write fires the rule's own trigger. The filter passes only "SkinVendor", so
                // no table entry may use that as its name.
                b.ReplaceUIDataKey(entry.BuffName);
                b.ReplaceBuffName(entry.NameForUI);
                b.ReplaceBuffButtonPrice(entry.RewardPrice);
                b.ReplaceSkinBuffButtonEffect(entry.SkinEffectType);
                b.isBuffButtonBonus(entry.SkinEffectType != SkinBuffButtonEffectType::NoEffect);
                // Effect value 1 takes image 0. A value of 0 gives -1 and so an empty sprite, as
                // does a value past the end of the list.
                const int effect = static_cast<int>(entry.SkinEffectType) - 1;
                b.ReplaceBuffEffectImage(effect >= 0 && effect < static_cast<int>(s.skins.EffectImages.size())
                                             ? s.skins.EffectImages[static_cast<std::size_t>(effect)]
                                             : engine::Ref<engine::Sprite>());
                b.ReplaceSkinRewardCount(0);
                b.isSkinBuffButton(true);
                b.isBuffGift(entry.IsGiftSkin);
                b.isBuffRare(entry.IsRareSkin);
                // The load request comes last, when the key, the defaults and the kind flag are on
                // the entity: the rules that follow a load recognise a button by that flag.
                b.systemTriggerUILoadData(true);
            }
        });
}

// The same "SkinVendor" entity also serves as the animal shop, so one panel carries both vendor
// flags and both lists. The steps mirror the skin build, but the pictures are looked up by name
// and the entries can be marked for the tutorial.
void AddAnimalVendorSchemaInitializeSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "AnimalVendorSchemaInitializeSystem", s.ui, std::vector<Trigger>{UiMatcher::UIDataKey.Added()},
        [](UiEntity e) { return e.hasUIDataKey() && e.uIDataKey().value == "SkinVendor"; },
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            shop.isAnimalUiVendor(true);
            engine::SceneTransform* panel = ButtonList(shop, "AnimalPanels");
            const auto& table = s.animals.OfferPoints;
            for (std::size_t n = 0; n < table.size(); ++n) {
                const int i = static_cast<int>(n);
                const AnimalPoint& entry = table[n];
                auto& view = MakeButton<BuffButtonViewNew>(*panel, s.animals.BuffPoint, i, entry.BuffName);
                UiEntity b = s.ui.CreateEntity();
                view.Init(b);
                b.ReplaceBuffIsChosen(i == 0);
                b.ReplaceBuffAvailable(i == 0);
                b.ReplaceBuffIsBlocked(i != 0);
                b.ReplaceBuffIconImage(SpriteNamed(shop, entry.IconBuffImage));
                b.ReplaceUIDataKey(entry.BuffName);
                b.ReplaceBuffName(entry.NameForUI);
                b.ReplaceBuffEffectImage(SpriteNamed(shop, entry.TypeEffectImage));
                b.ReplaceAnimalBuffButtonEffect(entry.AnimalEffect);
                b.ReplaceBuffButtonPrice(entry.RewardPrice);
                b.isBuffButtonBonus(entry.AnimalEffect != AnimalEffectType::NoEffect);
                b.ReplaceBuffRewardCount(0);
                b.isAnimalBuffButton(true);
                b.isBuffGift(entry.IsGiftBuff);
                b.isBuffRare(entry.IsRareBuff);
                b.isBuffForTutor(entry.IsTutorBuff);
                // True means the tutorial is still open for this animal. The two tutorial rules
                // below turn it false once an animal is owned or the tutorial one is chosen.
                b.ReplaceBuffTutorUsed(entry.IsTutorBuff);
                b.systemTriggerUILoadData(true);
            }
        });
}

// Turns a change in any of these values into a save request on the button that changed. Several
// changes to one button end in the same flag. The shop panel does not pass the filter, so rules
// that change the panel's own values must request its save themselves.
void AddBuffButtonSaveReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "BuffButtonSaveReactSystem", s.ui,
        std::vector<Trigger>{
            UiMatcher::SkinRewardCount.Added(), UiMatcher::SkinIsChosen.Added(), UiMatcher::BuffRewardCount.Added(),
            UiMatcher::BuffIsChosen.Added(), UiMatcher::BuffAvailable.Added(), UiMatcher::BuffIsSpent.Added(),
            UiMatcher::BuffIsBlocked.Added(), UiMatcher::SkinIsBlocked.Added(), UiMatcher::BuffTutorUsed.Added()},
        [](UiEntity e) { return e.isSkinBuffButton() || e.isAnimalBuffButton(); },
        [](UiEntities entities) {
            for (UiEntity b : entities)
                b.systemTriggerUISaveData(true);
        });
}

// After a load a tab switch without a chosen first animal counts as not done.
void AddCheckIfTutorWasCompletelyFinishedSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "CheckIfTutorWasCompletelyFinishedSystem", s.ui, Loaded(),
        [](UiEntity e) { return e.hasUIDataKey() && e.uIDataKey().value == "SkinVendor"; },
        [](UiEntities entities) {
            for (UiEntity shop : entities) {
                // A missing value reads as false, and both flags end up equal: switched but not
                // chosen becomes false and false, while chosen makes both true. Writing them in
                // either case also gives the shop the two components that the groups of the
                // tutorial rules below require.
                const bool chosen =
                    shop.hasUIVendorFirstAnimalWasChoosen() && shop.uIVendorFirstAnimalWasChoosen().value;
                shop.ReplaceUIVendorWasChangedFirstTime(chosen);
                shop.ReplaceUIVendorFirstAnimalWasChoosen(chosen);
            }
        });
}

// Owning any real animal finishes the shop's tutorial.
void AddCheckIfBuffsWasPurchasedSystem(engine::ecs::Feature& list, Shop& s) {
    // Relies on availability already derived from the saved count, so it has to run after the load
    // rule. It also has to run before OpenTutorBuffSystem, or the free tutorial animal would pass
    // as an owned one and end the tutorial.
    const UiGroup shops(
        s.ui, UiMatcher::AllOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor,
                                UiMatcher::UIVendorWasChangedFirstTime, UiMatcher::UIVendorFirstAnimalWasChoosen}));
    list.Add<Rule<UiEntity>>(
        "CheckIfBuffsWasPurchasedSystem", s.ui, Loaded(),
        [](UiEntity e) { return e.isAnimalBuffButton() && e.hasBuffName() && e.hasBuffAvailable(); },
        [shops](UiEntities entities) {
            for (UiEntity b : entities) {
                // The entry shown as "NONE" is the choice of no animal, so having it proves
                // nothing.
                if (b.buffName().value == "NONE" || !b.buffAvailable().value)
                    continue;
                b.ReplaceBuffTutorUsed(false);
                for (UiEntity shop : Members(shops)) {
                    // A shop with both flags already set is skipped, which spares it a needless
                    // save.
                    if (shop.uIVendorWasChangedFirstTime().value && shop.uIVendorFirstAnimalWasChoosen().value)
                        continue;
                    shop.ReplaceUIVendorWasChangedFirstTime(true);
                    shop.ReplaceUIVendorFirstAnimalWasChoosen(true);
                    shop.systemTriggerUISaveData(true);
                }
                // One owned animal is enough; the rest of the batch is not looked at.
                return;
            }
        });
}

// Ends the tutorial when its animal is chosen in a shop that has a tab open. The filter lets
// through only tutorial animals whose chosen flag is true, so a flag being cleared does nothing,
// and a shop that is already past this step is left alone.
void AddCheckIfTutorAnimalWasChoosenSystem(engine::ecs::Feature& list, Shop& s) {
    const UiGroup shops(
        s.ui, UiMatcher::AllOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor, UiMatcher::AnimalIndexSelected,
                                UiMatcher::UIVendorOpening, UiMatcher::UIVendorFirstAnimalWasChoosen}));
    list.Add<Rule<UiEntity>>(
        "CheckIfTutorAnimalWasChoosenSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffIsChosen.Added()},
        [](UiEntity e) {
            return e.isAnimalBuffButton() && e.isBuffForTutor() && e.hasBuffAvailable() &&
                   True(e.hasBuffIsChosen(), e.buffIsChosen().value);
        },
        [shops](UiEntities entities) {
            for (UiEntity shop : Members(shops)) {
                if (shop.uIVendorFirstAnimalWasChoosen().value)
                    continue;
                for (UiEntity b : entities) {
                    if (!b.buffAvailable().value)
                        break;
                    b.ReplaceBuffTutorUsed(false);
                    // The count is raised to the full price because a later load derives
                    // availability from it: with a price of 3 it becomes 3, and 3 >= 3 keeps the
                    // animal owned. Without a price it becomes 0.
                    b.ReplaceBuffRewardCount(b.hasBuffButtonPrice() ? b.buffButtonPrice().value : 0);
                    shop.ReplaceUIVendorFirstAnimalWasChoosen(b.buffIsChosen().value);
                    shop.systemTriggerUISaveData(true);
                }
            }
        });
}

// The tutorial animal is free.
void AddOpenTutorBuffSystem(engine::ecs::Feature& list, Shop& s) {
    // Has to come after the load rule, which would set the animal back to unavailable while its
    // count is below the price. Skins are opened before animals, and entries already available are
    // skipped, so they cause no further save request.
    list.Add<Rule<UiEntity>>(
        "OpenTutorBuffSystem", s.ui, Loaded(),
        [](UiEntity e) { return (e.isSkinBuffButton() || e.isAnimalBuffButton()) && e.isBuffForTutor(); },
        [](UiEntities entities) {
            for (bool skins : {true, false})
                for (UiEntity b : entities)
                    if (b.isSkinBuffButton() == skins && !Available(b))
                        b.ReplaceBuffAvailable(true);
        });
}

}  // namespace shop
