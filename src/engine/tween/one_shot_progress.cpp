/*
 * Keeps a progress number that a linear tween carries from 0 to 1, replaced on each Play and cut
 * short by Stop.
 */
#include "engine/tween/one_shot_progress.h"

#include <algorithm>

#include "engine/tween/tween_manager.h"

namespace engine {

void OneShotProgress::Play(TweenManager* tweens, float seconds, Object& owner, bool unscaled) {
    // The old tween goes first, or two would write progress_ in turn.
    tween_.Kill();
    progress_ = 0.0f;
    if (tweens == nullptr) {
        progress_ = 1.0f;
        return;
    }
    const Ref<Object> link(&owner);
    tween_ = tweens->Value<float>(0.0f, 1.0f, std::max(seconds, 0.01f), Ease::Linear, [link, this](float t) {
        if (link)
            progress_ = t;
    });
    tween_.SetUnscaled(unscaled);
    tween_.SetLink(link);
}

void OneShotProgress::Stop() {
    tween_.Kill();
    progress_ = 1.0f;
}

}  // namespace engine
