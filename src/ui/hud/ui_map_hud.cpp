/*
 * Drives the map panel: the map creates an entity for each bound point, and the points then show
 * or hide themselves and their images on events. MovingIcon slides the player icon from the
 * current island's mark to the next one, using the index stored on the map's entity. The
 * configuration, when there is one, supplies the island count and the length of the route;
 * otherwise the route length comes from the bound points. Init has to run first, because it
 * fetches the configuration and adds the index.
 */
#include "ui/hud/ui_map_hud.h"

#include "core/app/app_run.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_builders.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "ui/hud/map_config.h"

void UIMapPoint::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("islandImage", islandImage);
    b.Field("optionImage", optionImage);
    b.Field("PlayerPointTransform", PlayerPointTransform);
}

void UIMapPoint::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isUIMapPoint(true);
    entity.AddSetActive(false);
    // Starts with an empty sprite, which the listener below treats as no picture.
    entity.AddUIMapPointIslandImage(engine::Ref<engine::Sprite>());
    entity.AddUIMapPointOptionImageShowing(false);
    entity.AddUiSetActiveListener(*this);
    entity.AddUIMapPointIslandImageListener(*this);
    entity.AddUIMapPointOptionImageShowingListener(*this);
}

void UIMapPoint::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void UIMapPoint::OnUIMapPointIslandImage(UiEntity, const engine::Ref<engine::Sprite>& value) {
    if (engine::UiImage* image = islandImage.get()) {
        // An empty sprite switches the image off but leaves the old picture assigned; a real one
        // switches it on again and replaces it.
        image->SetEnabled(static_cast<bool>(value));
        if (value)
            image->sprite = value;
    }
}

void UIMapPoint::OnUIMapPointOptionImageShowing(UiEntity, bool value) {
    // Without a sprite the mark stays hidden even when asked to show. This is decided at the
    // moment of the event, so assigning a sprite later doesn't reveal it.
    if (engine::UiImage* image = optionImage.get())
        image->object().SetActive(value && static_cast<bool>(image->sprite));
}

void UIMapHUD::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("mapsPointRect", mapsPointRect);
    b.Field("playerGO", playerGO);
}

void UIMapHUD::Init(UiEntity entity) {
    // Fetched first because the island count below reads it. The pointer isn't owned and is used
    // again by MovingIcon, so the configuration has to live as long as the map.
    if (auto* run = world().TryService<AppRun>())
        config_ = &run->configs.GetConfig<MapConfig>();
    UIElement::Init(entity);
    entity.isUIMap(true);
    entity.AddUIMapCurrentIndex(0);
    entity.AddUIMapIslandCount(config_ != nullptr ? config_->Count : 0);
    for (const engine::Ref<UIMapPoint>& point : mapsPointRect)
        if (UIMapPoint* view = point.get())
            view->Init(registry().contexts().ui.CreateEntity());
}

// Reads the current index but doesn't advance it, so calling again with the same index repeats the
// same trip. If anything it needs is missing, the icon stays where it is.
void UIMapHUD::MovingIcon() {
    engine::SceneObject* icon = playerGO.get();
    auto* tweens = world().TryService<engine::TweenManager>();
    UiEntity entity = uiEntity();
    if (icon == nullptr || tweens == nullptr || entity.null() || !entity.hasUIMapCurrentIndex() ||
        mapsPointRect.empty())
        return;
    // At least 1 on both paths, since an empty mapsPointRect has already returned, so the
    // remainder below never divides by zero. With five points, index 4 gives (4 + 1) % 5 = 0 and
    // the icon goes back to the first.
    const int n = config_ != nullptr && !config_->MapPoints.empty() ? static_cast<int>(config_->MapPoints.size())
                                                                    : static_cast<int>(mapsPointRect.size());
    const int from = entity.uIMapCurrentIndex().value;
    const int to = (from + 1) % n;
    // Gives null for an index outside the bound points as well as for an unset point or mark. With
    // six configured points but five bound, going from 4 to 5 finds no end and nothing moves.
    auto at = [this](int index) -> engine::SceneTransform* {
        if (index < 0 || index >= static_cast<int>(mapsPointRect.size()))
            return nullptr;
        UIMapPoint* point = mapsPointRect[static_cast<std::size_t>(index)].get();
        return point == nullptr ? nullptr : point->PlayerPointTransform.get();
    };
    engine::SceneTransform* start = at(from);
    engine::SceneTransform* end = at(to);
    if (start == nullptr || end == nullptr)
        return;
    // Interface elements are placed by their rects: the icon and the island marks share the map's panel.
    auto* iconRect = icon->GetBehaviour<engine::UiRect>();
    auto* fromRect = start->object().GetBehaviour<engine::UiRect>();
    auto* toRect = end->object().GetBehaviour<engine::UiRect>();
    if (iconRect == nullptr || fromRect == nullptr || toRect == nullptr)
        return;
    // Snaps to the starting mark first, so the slide begins there wherever the icon was.
    iconRect->SetAnchoredPosition(fromRect->anchoredPosition());
    engine::Ref<engine::UiRect> moving(iconRect);
    // The tween's handle isn't kept, so nothing here can stop it if the icon is destroyed in the
    // meantime; the Ref turns the remaining steps into no-ops.
    engine::tweens::MoveAnchored(
        *tweens,
        [moving] {
            return moving ? moving->anchoredPosition() : engine::Vec2{0, 0};
        },
        [moving](engine::Vec2 p) {
            if (engine::UiRect* live = moving.get())
                live->SetAnchoredPosition(p);
        },
        toRect->anchoredPosition(), 1.75f, engine::Ease::InSine);
}
