/*
 * Reuses projectile views, with one shelf per scene template. TakeShot pops the shelf's last
 * parked view or has MakeCopy instantiate a new one, and MakeCopy writes the template and the pool
 * into the view. That link closes the loop: when the view's entity is destroyed,
 * PooledShot::OnDestroyEntity calls Return, which hides the view and parks it on its template's
 * shelf. Shelf::made counts copies ever made and does not fall when a copy is destroyed.
 */
#include "game/player/projectiles/projectile_pool.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "core/views/instance_heap.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"
#include "game/player/projectiles/projectile_views.h"

ProjectilePool& ProjectilePool::Of(engine::World& world) {
    engine::SceneObject& holder = InstanceHeap::ParentInside(world, "-projectilePool").object();
    if (auto* pool = holder.GetBehaviour<ProjectilePool>())
        return *pool;
    return holder.AddBehaviour<ProjectilePool>();
}

void PooledShot::OnDestroyEntity(engine::ecs::EntityId entity) {
    MonoBehAdvGame::OnDestroyEntity(entity);
    // A view not made by MakeCopy has an empty pool_, and nothing is parked for it.
    if (ProjectilePool* pool = pool_.get())
        pool->Return(*this);
}

void PooledShot::RememberMadeState() {
    madeScale_ = transform().localScale();
}

void PooledShot::RestoreMadeState() {
    transform().SetLocalScale(madeScale_);
}

PooledShot* ProjectilePool::TakeShot(const engine::SceneTemplate& source, engine::Vec3 position, engine::Quat rotation,
                                     engine::SceneTransform& parent) {
    Shelf& shelf = ShelfOf(source);
    while (!shelf.free.empty()) {
        PooledShot* view = shelf.free.back().get();
        // The entry is popped before it is tested, so a view destroyed while parked leaves the
        // shelf for good and the loop goes on to the next.
        shelf.free.pop_back();
        if (view == nullptr || view->object().destroyed())
            continue;
        engine::SceneTransform& t = view->transform();
        t.SetParent(&parent, false);
        view->RestoreMadeState();
        // The pose is in world space, so it is set after the new parent; activation comes last,
        // when scale and pieces are already restored.
        t.SetPositionAndRotation(position, rotation);
        view->object().SetActive(true);
        return view;
    }
    return MakeCopy(source, position, rotation, parent);
}

void ProjectilePool::Return(PooledShot& view) {
    if (view.object().destroyed() || object().destroyed() || view.sourceTemplate == nullptr)
        return;
    view.object().SetActive(false);
    view.transform().SetParent(&transform(), true);
    ShelfOf(*view.sourceTemplate).free.emplace_back(&view);
}

void ProjectilePool::Keep(const engine::SceneTemplate& source, int count) {
    Shelf& shelf = ShelfOf(source);
    // Room for every copy made, so that parking one never grows the shelf.
    shelf.free.reserve(static_cast<std::size_t>(std::max(count, shelf.made)));
    // Copies in flight count too: with 3 made and 2 of them flying, a count of 5 makes 2 more. A
    // failed copy ends the loop, since made would not rise and the loop would not finish.
    while (shelf.made < count) {
        PooledShot* view = MakeCopy(source, transform().position(), engine::Quat(1, 0, 0, 0), transform());
        if (view == nullptr)
            return;
        Return(*view);
    }
    // The container the shots fly and lie in is made now too, with room for every copy of its kind the pool made.
    const auto* kept = shelf.free.empty() ? nullptr : dynamic_cast<const Projectile*>(shelf.free.back().get());
    if (kept == nullptr)
        return;
    const std::string_view container = ShotContainer(*kept);
    // Templates sharing a container add up: two arrow templates with 4 and 6 copies made reserve
    // 10 places, provided both have a copy parked to tell their kind by.
    int room = 0;
    for (const Shelf& other : shelves_) {
        const auto* parked = other.free.empty() ? nullptr : dynamic_cast<const Projectile*>(other.free.back().get());
        if (parked != nullptr && container == ShotContainer(*parked))
            room += other.made;
    }
    InstanceHeap::ParentInside(world(), container).ReserveChildren(room);
}

int ProjectilePool::freeCount(const engine::SceneTemplate& source) const {
    for (const Shelf& shelf : shelves_)
        if (shelf.source == &source)
            return static_cast<int>(shelf.free.size());
    return 0;
}

ProjectilePool::Shelf& ProjectilePool::ShelfOf(const engine::SceneTemplate& source) {
    for (Shelf& shelf : shelves_)
        if (shelf.source == &source)
            return shelf;
    // Growing shelves_ can move the other shelves, so a Shelf reference must not be held across a
    // first call for another template.
    return shelves_.emplace_back(Shelf{&source, {}, 0});
}

PooledShot* ProjectilePool::MakeCopy(const engine::SceneTemplate& source, engine::Vec3 position, engine::Quat rotation,
                                     engine::SceneTransform& parent) {
    engine::SceneObject& copy = world().service<engine::SceneLoader>().Instantiate(source, position, rotation, &parent);
    copy.SetActive(true);
    auto* view = copy.GetBehaviour<PooledShot>();
    if (view == nullptr) {
        world().Destroy(copy);
        return nullptr;
    }
    view->sourceTemplate = &source;
    view->isPoolObject = true;
    view->pool_ = engine::Ref<ProjectilePool>(this);
    view->RememberMadeState();
    Shelf& shelf = ShelfOf(source);
    ++shelf.made;
    shelf.free.reserve(static_cast<std::size_t>(shelf.made));
    // The object's id is the entity's hash code every time the copy flies, so the name holds for each flight.
    copy.SetName(fmt::format("{} [{}]", source.name(), copy.id()));
    return view;
}
