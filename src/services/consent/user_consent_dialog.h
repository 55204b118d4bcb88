#pragma once
// The game's own small consent dialog: its buttons open the publisher's policy page at the terms or at the privacy
// part, and its accept calls the callback set for it. Nothing in the game opens it or sets that callback.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

namespace engine {
class UiButton;
}

namespace Lumbrel {

class UserConsentDialog final : public engine::Behaviour {
public:
    engine::Ref<engine::UiButton> termsButton;
    engine::Ref<engine::UiButton> privacyButton;
    engine::Ref<engine::UiButton> acceptButton;
    // The publisher's policy page, a setting.
    std::string policyPage;
    bool _isActiveOnAwake = false;
    std::function<void()> onAccept;

    void Bind(engine::FieldBinder& b) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

}  // namespace Lumbrel
