#pragma once
// The consent window: a header, the description, links to the terms and the privacy policy, and one accept
// button. There is no way to close it but to accept.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "services/consent/user_consent_localization.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace Lumbrel {

class GDPRWindowController final : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> headerText;
    engine::Ref<engine::UiText> descriptionText;
    engine::Ref<engine::UiText> termsText;
    engine::Ref<engine::UiText> privacyText;
    engine::Ref<engine::UiText> acceptText;
    engine::Ref<engine::UiText> languageCodeText;
    engine::Ref<engine::UiButton> acceptButton;
    engine::Ref<engine::UiButton> termsButton;
    engine::Ref<engine::UiButton> privacyButton;

    void Bind(engine::FieldBinder& binder) override;

    // Fills the texts and hooks the buttons: accept runs `onAccept`, the links open `openLink` with theirs.
    void Initialize(const GdprWindowTexts& texts, std::function<void()> onAccept,
                    std::function<void(const std::string&)> openLink, const std::string& termsLink,
                    const std::string& privacyLink, bool debugBuild);

    // What a tap on accept does.
    void Accept();

protected:
    unsigned hooks() const override { return kNone; }

private:
    std::function<void()> onAccept_;
};

}  // namespace Lumbrel
