#include "engine/feedback/feedback.h"

namespace engine {

FeedbackItem* Feedback::FirstItem(FeedbackItemKind kind) const {
    for (const auto& item : items_)
        if (item->kind() == kind)
            return item.get();
    return nullptr;
}

bool Feedback::Play(const FeedbackServices& services, double now, Vec3 position, float intensity) {
    // A microsecond of slack, so a play that comes exactly when the cool-down ends is not lost to rounding.
    if (lastPlay_ && now - *lastPlay_ < cooldown_ - 1e-6)
        return false;
    lastPlay_ = now;
    ++plays_;
    FeedbackPlay play{services, position, intensity, random_};
    for (const auto& item : items_)
        if (item->active())
            item->Play(play);
    return true;
}

void Feedback::Stop(const FeedbackServices& services) {
    for (const auto& item : items_)
        item->Stop(services);
}

}  // namespace engine
