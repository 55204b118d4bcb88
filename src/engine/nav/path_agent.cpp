/*
 * Keeps a scene object's transform and its agent in the navigation world in step, in both
 * directions. The first enable creates the agent and registers with Navigation, whose tick then
 * pulls outside changes, steps the world and pushes the new pose back. The written pose and
 * version kept by each push let the next pull tell game code's writes from its own. Limits, the
 * stopped flag and a destination set before the agent exists are held here and handed over on
 * enable.
 */
#include "engine/nav/path_agent.h"

#include <cmath>
#include <limits>

#include "engine/nav/navigation.h"
#include "engine/scene/world.h"

namespace engine {

void PathAgent::Apply() {
    if (nav_ == nullptr || id_ == 0)
        return;
    NavAgentParams& live = nav_->world().params(id_);
    // params_ still holds the default layer 1 and full mask, so copying it whole would make a
    // flyer avoidable until the next pull.
    std::uint32_t layer = live.layer, mask = live.avoidMask;
    live = params_;
    live.layer = layer;
    live.avoidMask = mask;
}

void PathAgent::SetFlies(bool flies) {
    if (params_.flies == flies)
        return;
    params_.flies = flies;
    Apply();
    flightHeight_ = transform().position().y;
    // The agent is put where it now belongs at the next tick, as if the object had been moved.
    writtenVersion_ = 0;
    // Any distance to infinity fails the closeness test in PullFromScene, so the teleport happens
    // even if the object never moved.
    writtenPosition_ = Vec3(std::numeric_limits<float>::infinity());
}

void PathAgent::SetDestination(Vec3 destination) {
    if (nav_ == nullptr || id_ == 0) {
        pendingDestination_ = destination;
        hasPendingDestination_ = true;
        return;
    }
    nav_->world().SetDestination(id_, destination);
}

Vec3 PathAgent::destination() const {
    return state_ != nullptr ? state_->destination : pendingDestination_;
}

void PathAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (nav_ != nullptr && id_ != 0)
        nav_->world().SetStopped(id_, stopped);
}

void PathAgent::RotateTowards(Vec3 direction, float maxDegrees) {
    SceneTransform& t = transform();
    if (nav_ == nullptr || id_ == 0) {
        Vec2 flat(direction.x, direction.z);
        // A direction with no ground-plane part has no heading. Otherwise (1, 0, 0) gives atan2(1,
        // 0), a yaw of 90 degrees.
        if (glm::dot(flat, flat) > 1e-12f)
            t.SetRotation(glm::angleAxis(std::atan2(flat.x, flat.y), Vec3(0, 1, 0)));
        return;
    }
    NavWorld& nav = nav_->world();
    nav.SetRotation(id_, t.rotation());
    nav.RotateTowards(id_, direction, maxDegrees);
    t.SetRotation(nav.state(id_).rotation);
    writtenRotation_ = t.rotation();
}

void PathAgent::OnEnable() {
    SceneTransform& t = transform();
    if (params_.flies)
        flightHeight_ = t.position().y;
    if (nav_ == nullptr) {
        nav_ = &world().service<Navigation>();
        id_ = nav_->world().AddAgent(t.position(), t.rotation(), params_);
        state_ = &nav_->world().state(id_);
        nav_->Register(*this);
    } else {
        nav_->world().SetEnabled(id_, true);
        nav_->world().Teleport(id_, t.position());
        nav_->world().SetRotation(id_, t.rotation());
    }
    nav_->world().SetStopped(id_, stopped_);
    // Puts the object on the snapped position and records it, so the first pull does not take the
    // snap for an outside move.
    PushToScene();
    if (hasPendingDestination_) {
        hasPendingDestination_ = false;
        nav_->world().SetDestination(id_, pendingDestination_);
    }
}

void PathAgent::OnDisable() {
    if (nav_ != nullptr && id_ != 0)
        nav_->world().SetEnabled(id_, false);
}

void PathAgent::OnDestroy() {
    if (nav_ != nullptr && id_ != 0)
        nav_->world().RemoveAgent(id_);
    id_ = 0;
    state_ = nullptr;
}

void PathAgent::PullFromScene() {
    NavWorld& nav = nav_->world();
    NavAgentParams& live = nav.params(id_);
    // Behaviours are only ever appended, so a controller found first stays first while it lives.
    if (!avoidance_)
        avoidance_ = object().GetBehaviour<AvoidanceController>();
    const AvoidanceController* avoidance = avoidance_.get();
    bool avoids = !params_.flies && avoidance != nullptr && avoidance->isActiveAndEnabled();
    // Zero bits meet no mask: layer 0 hides the agent from others, mask 0 makes it ignore them.
    live.layer = avoids ? avoidance->layer() : 0;
    live.avoidMask = avoids ? avoidance->collidesWith() : 0;

    const SceneTransform& t = transform();
    if (writtenVersion_ != 0 && t.poseVersion() == writtenVersion_)
        return;
    Vec3 p = t.position();
    // Squared distance: moves up to 0.1 mm are ignored. Negated so that NaN also counts as a move.
    if (!(glm::dot(p - writtenPosition_, p - writtenPosition_) <= 1e-8f)) {
        if (params_.flies)
            flightHeight_ = p.y;
        nav.Teleport(id_, p);
        writtenPosition_ = p;
    }
    Quat r = t.rotation();
    // q and -q are the same rotation, hence abs. The dot is the cosine of half the angle, so turns
    // under about 0.16 degrees are ignored.
    if (std::abs(glm::dot(r, writtenRotation_)) < 0.999999f) {
        nav.SetRotation(id_, r);
        writtenRotation_ = r;
    }
}

void PathAgent::PushToScene() {
    const NavAgentState& st = *state_;
    SceneTransform& t = transform();
    const Vec3 body = params_.flies ? Vec3(st.position.x, flightHeight_, st.position.z) : st.position;
    // An agent that stood still, on a transform nobody wrote since: the scene holds that pose already.
    if (writtenVersion_ != 0 && st.position == pushedPosition_ && st.rotation == pushedRotation_ &&
        t.poseVersion() == writtenVersion_)
        return;
    // The agent's own pose, not the transform's: a flyer at height 12 over ground at 0 keeps y = 0
    // here.
    pushedPosition_ = st.position;
    pushedRotation_ = st.rotation;
    t.SetPositionAndRotation(body, st.rotation);
    // Read back what the transform holds, so a parent's rounding is not taken for an outside write.
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    writtenVersion_ = t.poseVersion();
}

}  // namespace engine
