/*
 * Casts a 12 by 12 grid of rays through a screen rectangle and counts how many reach the subject
 * and how many of those meet another model first. CollectDrawn walks the scenes once and gathers
 * the opaque models, marking those that belong to the subject. For each ray FirstHit finds the
 * subject's nearest surface, and that distance then limits the search among the other models.
 * EnterBox rejects most misses cheaply, so world-space triangles are built only for models whose
 * box a ray enters in time, and then kept for later rays.
 */
#include "driver/tour/model_in_front.h"

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/ray_plane.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace playtest::tour {

namespace {

// Sight lines a side of the subject's rectangle: enough to tell a cactus's trunk from the golem behind it.
constexpr int kLinesASide = 12;
// Nearer than the subject by less than this (metres) is touching it, as a sword in the hand, not in front.
constexpr float kTouching = 0.05f;
// Infinity compares beyond every real distance, so a miss passes through std::min and the limit
// tests without a special case.
constexpr float kNoHit = std::numeric_limits<float>::infinity();

// A box model as it is drawn now: its triangles' corners in the world, made only once a sight line needs them.
struct DrawnModel {
    const engine::SceneObject* object = nullptr;
    const engine::render::MeshRenderer* renderer = nullptr;
    engine::Bounds box;
    bool ofSubject = false;
    std::vector<engine::Vec3> corners;

    // The result is kept for the following rays, so it holds a single pose: a DrawnModel must not
    // outlive the frame it was collected in. The model is dereferenced unchecked because
    // CollectDrawn skips renderers without one.
    const std::vector<engine::Vec3>& Corners() {
        if (!corners.empty())
            return corners;
        const engine::render::ModelAsset& model = *renderer->model();
        std::vector<glm::mat4> parts;
        model.PartMatrices(renderer->pose(), parts);
        const glm::mat4& toWorld = object->transform().localToWorld();
        const engine::render::MeshData& mesh = model.meshData();
        corners.reserve(mesh.indices.size());
        // Shared vertices are written out once per index, so each three corners in a row form a
        // triangle, as FirstHit expects.
        for (const std::uint32_t index : mesh.indices) {
            const engine::render::Vertex& vertex = mesh.vertices[index];
            // A vertex whose part has no matrix is placed by the object's transform alone.
            const glm::mat4 part = vertex.part < parts.size() ? parts[vertex.part] : glm::mat4(1.0f);
            corners.emplace_back(toWorld * part * glm::vec4(vertex.position, 1.0f));
        }
        return corners;
    }
};

void CollectDrawn(const engine::SceneObject& object, const engine::Camera& camera, const engine::SceneObject& subject,
                  std::vector<DrawnModel>& out) {
    if (!object.activeInHierarchy() || object.destroyed())
        return;
    if (camera.cullingMask.Contains(object.layer()))
        for (const auto& behaviour : object.behaviours()) {
            const auto* renderer = engine::BehaviourAs<engine::render::MeshRenderer>(behaviour.get());
            // This also applies to the subject's own models: if they are all see-through, no ray
            // reaches it and the share stays 0.
            if (renderer == nullptr || !renderer->enabled() || renderer->model() == nullptr ||
                renderer->drawnMaterial() == nullptr || renderer->drawnMaterial()->transparent())
                continue;
            // The box has to enclose the pose that Corners() builds, since FirstHit never looks at
            // the triangles of a model whose box is missed.
            out.push_back({.object = &object,
                           .renderer = renderer,
                           .box = engine::render::TransformBounds(renderer->model()->posedBounds(),
                                                                  object.transform().localToWorld()),
                           .ofSubject = object.transform().IsChildOf(subject.transform())});
        }
    // Children are visited even when the camera does not draw this object's layer, as they may be
    // on another.
    for (int i = 0; i < object.transform().childCount(); ++i)
        CollectDrawn(object.transform().child(i).object(), camera, subject, out);
}

// Where the ray enters the box, or kNoHit when it passes it by.
float EnterBox(const engine::Ray& ray, const engine::Bounds& box) {
    // Starting at 0 makes a ray that begins inside the box enter at 0, and drops a box wholly
    // behind the origin, whose far ends up negative.
    float near = 0, far = kNoHit;
    const engine::Vec3 lo = box.min(), hi = box.max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it only has to start between
        // them; dividing would give useless distances.
        if (std::abs(ray.direction[axis]) < 1e-8f) {
            if (ray.origin[axis] < lo[axis] || ray.origin[axis] > hi[axis])
                return kNoHit;
            continue;
        }
        float a = (lo[axis] - ray.origin[axis]) / ray.direction[axis];
        float b = (hi[axis] - ray.origin[axis]) / ray.direction[axis];
        if (a > b)
            std::swap(a, b);
        near = std::max(near, a);
        far = std::min(far, b);
        if (near > far)
            return kNoHit;
    }
    return near;
}

// Where the ray first meets a triangle of the model before `limit`, or kNoHit; either side of a face counts.
float FirstHit(const engine::Ray& ray, DrawnModel& model, float limit) {
    // With no limit yet, a missed box still stops here, because infinity >= infinity holds.
    if (EnterBox(ray, model.box) >= limit)
        return kNoHit;
    const std::vector<engine::Vec3>& corners = model.Corners();
    float nearest = kNoHit;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const engine::Vec3 edge1 = corners[i + 1] - corners[i], edge2 = corners[i + 2] - corners[i];
        const engine::Vec3 across = glm::cross(ray.direction, edge2);
        const float det = glm::dot(edge1, across);
        // The ray runs almost along the triangle's plane. The sign of det is otherwise ignored,
        // which lets back faces count.
        if (std::abs(det) < 1e-9f)
            continue;
        const engine::Vec3 toOrigin = ray.origin - corners[i];
        const float u = glm::dot(toOrigin, across) / det;
        if (u < 0 || u > 1)
            continue;
        const engine::Vec3 up = glm::cross(toOrigin, edge1);
        const float v = glm::dot(ray.direction, up) / det;
        if (v < 0 || u + v > 1)
            continue;
        const float along = glm::dot(edge2, up) / det;
        if (along > 0 && along < std::min(nearest, limit))
            nearest = along;
    }
    return nearest;
}

}  // namespace

CoverInFront ModelsInFront(const engine::World& world, const engine::Camera& camera, const engine::SceneObject& subject,
                           const engine::Rect& rect) {
    std::vector<DrawnModel> drawn;
    for (int s = 0; s < world.sceneCount(); ++s)
        for (int r = 0; r < world.scene(s).rootCount(); ++r)
            CollectDrawn(world.scene(s).root(r), camera, subject, drawn);

    int reached = 0, covered = 0;
    std::map<const engine::SceneObject*, int> covers;
    for (int row = 0; row < kLinesASide; ++row)
        for (int column = 0; column < kLinesASide; ++column) {
            // The half step aims at cell centres: for x 100 and width 240 the columns run from 110
            // to 330, never on the edge.
            const engine::Vec2 at{rect.x + rect.width * (column + 0.5f) / kLinesASide,
                                  rect.y + rect.height * (row + 0.5f) / kLinesASide};
            const engine::Ray ray = camera.ScreenPointToRay(at);
            float subjectAt = kNoHit;
            for (DrawnModel& model : drawn)
                if (model.ofSubject)
                    subjectAt = std::min(subjectAt, FirstHit(ray, model, subjectAt));
            if (subjectAt == kNoHit)
                continue;
            ++reached;
            // With the subject at 10 the limit is 9.95, so a hit at 9.97 is touching and does not
            // count. The break counts a ray once, for the first model found rather than the
            // nearest, which keeps the share at most 1.
            for (DrawnModel& model : drawn)
                if (!model.ofSubject && FirstHit(ray, model, subjectAt - kTouching) != kNoHit) {
                    ++covered;
                    ++covers[model.object];
                    break;
                }
        }
    // Guards the division below and the lookup in an empty map.
    if (reached == 0 || covered == 0)
        return {};
    // The share is of all covering models together, the name of only the largest: with 60 rays
    // reaching, 20 stopped by one model and 16 by another, the share is 0.6 under the first one's
    // name.
    const auto most = std::ranges::max_element(covers, {}, [](const auto& cover) { return cover.second; });
    return {.share = static_cast<float>(covered) / static_cast<float>(reached), .model = most->first->name()};
}

std::optional<std::string> ModelInFront(const engine::World& world, const engine::Camera& camera,
                                        const engine::SceneObject& subject, const engine::Rect& rect) {
    CoverInFront cover = ModelsInFront(world, camera, subject, rect);
    // Exactly half covered still counts as showing, and so does the empty result with share 0.
    if (cover.share <= 0.5f)
        return std::nullopt;
    return std::move(cover.model);
}

}  // namespace playtest::tour
