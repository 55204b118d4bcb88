#include "services/consent/gdpr_window_controller.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "services/consent/user_consent_localization.h"

namespace Lumbrel {

void GDPRWindowController::Bind(engine::FieldBinder& b) {
    b.Field("headerText", headerText);
    b.Field("descriptionText", descriptionText);
    b.Field("termsText", termsText);
    b.Field("privacyText", privacyText);
    b.Field("acceptText", acceptText);
    b.Field("languageCodeText", languageCodeText);
    b.Field("acceptButton", acceptButton);
    b.Field("termsButton", termsButton);
    b.Field("privacyButton", privacyButton);
}

void GDPRWindowController::Initialize(const GdprWindowTexts& texts, std::function<void()> onAccept,
                                      std::function<void(const std::string&)> openLink, const std::string& termsLink,
                                      const std::string& privacyLink, bool debugBuild) {
    onAccept_ = std::move(onAccept);
    auto set = [](engine::Ref<engine::UiText>& label, const std::string& text) {
        if (label)
            label->text = text;
    };
    set(headerText, texts.header);
    set(descriptionText, texts.description);
    set(termsText, BreakLongButtonText(texts.terms));
    set(privacyText, BreakLongButtonText(texts.privacy));
    set(acceptText, texts.accept);
    set(languageCodeText, debugBuild ? std::string() : texts.languageCode);
    engine::Ref<GDPRWindowController> self(this);
    if (acceptButton)
        acceptButton->onClick.push_back([self] {
            if (self)
                self->Accept();
        });
    if (termsButton && openLink)
        termsButton->onClick.push_back([openLink, termsLink] { openLink(termsLink); });
    if (privacyButton && openLink)
        privacyButton->onClick.push_back([openLink, privacyLink] { openLink(privacyLink); });
}

void GDPRWindowController::Accept() {
    auto accept = std::move(onAccept_);
    onAccept_ = nullptr;
    if (accept)
        accept();
}

}  // namespace Lumbrel
