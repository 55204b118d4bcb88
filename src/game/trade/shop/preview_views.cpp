/*
 * Keeps the shop's preview models and their pictures in step with entity values. Each Init marks
 * its entity, sets starting values and registers the view as a listener; later changes arrive
 * through the On methods, which dress the hero, pick the animal or show the picture. Pointer
 * events go the other way: they write BuffUIRotated, which the shop's turning rule reads before it
 * rotates a model.
 */
#include "game/trade/shop/preview_views.h"

#include "core/app/app_run.h"
#include "core/views/scene_parts.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/trade/shop/skin_look.h"

void SkinZerirUIView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("specialOffer", specialOffer);
    b.Field("headParts", headParts);
    b.Field("bodyParts", bodyParts);
    b.Field("weaponParts", weaponParts);
    b.Field("defaultSword", defaultSword);
    b.Field("bodyRenderers", bodyRenderers);
}

void SkinZerirUIView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.isSkinZerirUI(true);
    entity.isBuffForVendorUI(true);
    // The turning rule uses this flag to tell the fast offer's copy from the main panel's hero.
    if (specialOffer)
        entity.isZerirUISkinSpecialOffer(true);
    entity.ReplaceDataKey("skinzerirui");
    entity.ReplacePlayerSkinNumber(0);
    entity.ReplaceBuffUIRotationSpeed(7);
    entity.ReplaceWeaponLevel(0);
    entity.AddPlayerSkinNumberListener(*this);
    entity.AddWeaponLevelListener(*this);
}

void SkinZerirUIView::OnPlayerSkinNumber(GameEntity, int value) {
    const NewSkinConfig& skins = world().service<AppRun>().configs.GetConfig<NewSkinConfig>();
    const int layer = world().AddLayer(kPreviewLayer);
    DressInSkin(world(), skins, value, SkinAnchors{headParts, bodyParts, weaponParts}, layer);
    // An index outside the table, such as -1 or 5 with five entries, leaves entry null: the
    // default sword shows and the body gets an empty material name.
    const NewTexturePoint* entry = value >= 0 && value < static_cast<int>(skins.OfferPoints.size())
                                       ? &skins.OfferPoints[static_cast<std::size_t>(value)]
                                       : nullptr;
    // Entry 0 keeps the sword even if the table gives it a weapon.
    scene_parts::Show(defaultSword, value == 0 || entry == nullptr || entry->WeaponObject == nullptr);
    TintBody(bodyRenderers, entry ? entry->SkinMaterial : std::string());
}

void SkinZerirUIView::OnWeaponLevel(GameEntity, int value) {
    weaponLevel_ = value;
}

void AnimalUIGOView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("animals", animals);
}

void AnimalUIGOView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.isAnimalForVendorUI(true);
    entity.isBuffForVendorUI(true);
    entity.ReplaceDataKey("animalui");
    entity.ReplaceAnimalUIGOChangeImage(0);
    entity.ReplaceBuffUIRotationSpeed(5);
    entity.AddAnimalUIGOChangeImageListener(*this);
}

// Only the shown animal stands on the layer the preview camera sees.
void AnimalUIGOView::OnAnimalUIGOChangeImage(GameEntity, int value) {
    const int shown = world().AddLayer(kPreviewLayer);
    const int hidden = world().AddLayer(kHiddenLayer);
    // The other animals change layer and stay active. An index that matches no animal hides them
    // all, and empty references are skipped.
    for (std::size_t i = 0; i < animals.size(); ++i)
        if (engine::SceneObject* animal = animals[i].get())
            animal->SetLayerRecursively(static_cast<int>(i) == value ? shown : hidden);
}

void SkinZerirRawImageView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.ReplaceBuffUIRotated(false);
    entity.isSkinZerirRawImage(true);
    entity.AddUiSetActiveListener(*this);
}

void SkinZerirRawImageView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

// While the value is true, the turning rule accepts stick values for this picture.
void SkinZerirRawImageView::OnPointerDown(const engine::PointerEvent&) {
    if (UiEntity e = uiEntity(); !e.null())
        e.ReplaceBuffUIRotated(true);
}

// Without this reset the model would go on following the stick after the finger lifts.
void SkinZerirRawImageView::OnPointerUp(const engine::PointerEvent&) {
    if (UiEntity e = uiEntity(); !e.null())
        e.ReplaceBuffUIRotated(false);
}
