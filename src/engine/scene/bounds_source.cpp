/*
 * Walks an object tree depth first and grows a single optional box around each source's world
 * bounds, descending into inactive children too.
 */
#include "engine/scene/bounds_source.h"

#include "engine/scene/behaviour.h"

namespace engine {

namespace {
void Gather(const SceneObject& object, std::optional<Bounds>& total) {
    for (const auto& behaviour : object.behaviours()) {
        const auto* source = dynamic_cast<const BoundsSource*>(behaviour.get());
        if (source == nullptr)
            continue;
        std::optional<Bounds> box = source->worldBounds();
        if (!box)
            continue;
        // The first box seeds the total; starting from a default box could pull in a point that no
        // source covers.
        if (!total) {
            total = box;
        } else {
            total->Encapsulate(box->min());
            total->Encapsulate(box->max());
        }
    }
    const SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Gather(t.child(i).object(), total);
}
}  // namespace

std::optional<Bounds> TreeBounds(const SceneObject& root) {
    std::optional<Bounds> total;
    Gather(root, total);
    return total;
}

}  // namespace engine
