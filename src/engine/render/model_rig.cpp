#include "engine/render/model_rig.h"

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace engine::render {

ModelRig::~ModelRig() {
    LetGoOfMarks();
    if (Animator* animator = animator_.get())
        animator->SetLatePosedHandler(nullptr);
}

void ModelRig::Awake() {
    renderer_ = object().GetBehaviour<MeshRenderer>();
    if (renderer_ == nullptr || !renderer_->model())
        return;
    const auto& parts = renderer_->model()->parts();
    LetGoOfMarks();
    parts_.clear();
    slots_.clear();
    partsRead_ = false;
    for (const ModelPartInfo& info : parts) {
        SceneTransform* parent = info.parent >= 0 ? parts_[static_cast<std::size_t>(info.parent)].get() : &transform();
        Vec3 parentPivot = info.parent >= 0 ? parts[static_cast<std::size_t>(info.parent)].pivot : Vec3(0.0f);
        // An existing child of that name (from a scene file) is taken over rather than doubled.
        SceneTransform* existing = parent->Find(info.name);
        SceneObject& part = existing != nullptr ? existing->object() : world().CreateObject(info.name, parent);
        part.SetLayer(object().layer());
        part.transform().SetLocalPosition(info.pivot - parentPivot);
        parts_.emplace_back(&part.transform());
        slots_.push_back({nullptr, info.pivot - parentPivot});
    }
    renderer_->pose().assign(parts.size(), PartPose{});
    changed_.assign(parts.size(), 1);
    // An animator that woke first bound to parts that did not exist yet. It may leave the parts unposed while
    // no camera could see the model, and then needs to hear when it posed them late in a frame.
    if (auto* animator = object().GetBehaviour<Animator>()) {
        animator_ = animator;
        animator->SetDrawnExtent(renderer_->model()->posedBounds());
        animator->SetLatePosedHandler([this] { ApplyPose(); });
        animator->Rebind();
    }
}

SceneTransform* ModelRig::part(int index) const {
    if (index < 0 || index >= partCount())
        return nullptr;
    return parts_[static_cast<std::size_t>(index)].get();
}

void ModelRig::LetGoOfMarks() {
    for (std::size_t i = 0; i < parts_.size() && i < changed_.size(); ++i)
        if (SceneTransform* t = parts_[i].get(); t != nullptr && t->localPoseMark() == &changed_[i])
            t->SetLocalPoseMark(nullptr);
}

void ModelRig::ReadParts() {
    LetGoOfMarks();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        SceneTransform* t = parts_[i].get();
        slots_[i].held = nullptr;
        for (const SceneTransform* up = t; up != nullptr; up = up->parent())
            if (up == &transform()) {
                slots_[i].held = t;
                t->SetLocalPoseMark(&changed_[i]);
                break;
            }
        changed_[i] = 1;
    }
    heldShape_ = object().shapeVersion();
    poseResets_ = renderer_->poseResets();
    partsRead_ = true;
}

void ModelRig::ApplyPose() {
    if (renderer_ == nullptr)
        return;
    if (!partsRead_ || heldShape_ != object().shapeVersion() || poseResets_ != renderer_->poseResets())
        ReadParts();
    std::vector<PartPose>& pose = renderer_->pose();
    if (pose.size() < parts_.size())
        pose.resize(parts_.size());
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (changed_[i] == 0)
            continue;
        const PartSlot& slot = slots_[i];
        const SceneTransform* t = slot.held;
        if (t != nullptr) {
            changed_[i] = 0;
        } else {
            // Outside this object the part stays marked, and is read through its handle every time.
            t = parts_[i].get();
            if (t == nullptr)
                continue;
        }
        pose[i] = {t->localPosition() - slot.restOffset, t->localRotation(), t->localScale()};
    }
}

}  // namespace engine::render
