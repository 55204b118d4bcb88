#pragma once
// A pool of scene objects made from one template, so that objects that come and go often are reused instead of made
// and destroyed each time.
//
// Promises:
// - A free object is inactive, parked under the pool's storage object and on the pool's stack; a taken one is active
//   under the taker's parent. Take hands out the object returned last.
// - The capacity bounds only the pre-fill. An empty pool makes a new object on Take, so the pool grows with demand,
//   and every returned object stays in it.
// - A taken object is placed before it is activated, so it never shows at its parked place.
// - The pool destroys nothing: its objects and its storage object live as long as their scene. Each taken object is
//   to be returned exactly once; Return does not check.

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/world.h"

namespace GameLogic {

namespace detail {
// The readable name of a type, namespaces included ("game::UnitView"); the storage object is named after it.
std::string TypeName(const std::type_info& type);
}  // namespace detail

template <class T>
requires std::derived_from<T, engine::Behaviour>
class ObjectPool {
public:
    // Makes a new copy of the template and returns its behaviour of type T.
    using Factory = std::function<T&()>;

    // The storage object is a new root of the world's active scene named after T followed by "Pool". With
    // `isFilled` the pool makes `capacity` objects at once. A negative capacity throws std::invalid_argument.
    // While this constructor runs, a derived pool's hooks are not yet in place: a pool that overrides
    // OnCreateObject passes false here and calls FillPool() from its own constructor.
    ObjectPool(engine::World& world, Factory prefab, int capacity, bool isFilled)
        : Prefab(std::move(prefab)), capacity_(capacity) {
        if (capacity < 0)
            throw std::invalid_argument("a pool's capacity cannot be negative");
        objects_.reserve(static_cast<std::size_t>(capacity));
        storage_ = &world.CreateObject(detail::TypeName(typeid(T)) + "Pool");
        if (isFilled)
            FillPool();
    }
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The template new objects are made from.
    Factory Prefab;

    // The free object returned last, or a new one when none is free; placed under `parent` (or under the storage
    // object when `parent` is missing or being destroyed) at the world pose given, then activated.
    T& Take(engine::Ref<engine::SceneTransform> parent, engine::Vec3 position, engine::Quat rotation) {
        T* taken = nullptr;
        if (objects_.empty()) {
            taken = &CreateObject();
        } else {
            engine::Ref<T> top = objects_.back();
            objects_.pop_back();
            taken = &*top;  // throws if someone destroyed a parked object
        }
        OnTake(*taken, parent, position, rotation);
        return *taken;
    }

    // Back on the stack, then hidden and parked.
    void Return(T& obj) {
        objects_.emplace_back(&obj);
        OnReturn(obj);
    }

    // A new copy of the template, after OnCreateObject has seen it.
    T& CreateObject() {
        if (!Prefab)
            throw std::logic_error("the pool has no template to make objects from");
        T& obj = Prefab();
        OnCreateObject(obj);
        return obj;
    }

    // Makes free objects until the pre-fill has made `capacity` of them.
    void FillPool() {
        while (totalCount_ < capacity_) {
            T& obj = CreateObject();
            obj.transform().SetParent(&storage_->transform());
            obj.object().SetActive(false);
            objects_.emplace_back(&obj);
            ++totalCount_;
        }
    }

    int freeCount() const { return static_cast<int>(objects_.size()); }
    int capacity() const { return capacity_; }
    engine::SceneTransform& storage() const { return storage_->transform(); }

protected:
    virtual void OnCreateObject(T& obj) { (void)obj; }

    virtual void OnTake(T& obj, const engine::Ref<engine::SceneTransform>& parent, engine::Vec3 position,
                        engine::Quat rotation) {
        engine::SceneTransform* home = parent.get();
        if (home == nullptr || home->object().destroyed())
            home = &storage_->transform();
        obj.transform().SetParent(home);
        obj.transform().SetPositionAndRotation(position, rotation);
        obj.object().SetActive(true);
    }

    // Keeps the world rotation and scale; only activity, parent and local position are reset.
    virtual void OnReturn(T& obj) {
        obj.object().SetActive(false);
        obj.transform().SetParent(&storage_->transform());
        obj.transform().SetLocalPosition(engine::Vec3(0.0f));
    }

private:
    std::vector<engine::Ref<T>> objects_;  // the free objects, the last returned at the back
    int capacity_;
    engine::Ref<engine::SceneObject> storage_;
    int totalCount_ = 0;
};

}  // namespace GameLogic
