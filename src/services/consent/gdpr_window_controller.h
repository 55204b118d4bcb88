#pragma once
// The consent window: the company's logos, a header, the description, links to the terms and the privacy policy,
// and one accept button. There is no way to close it but to accept.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "services/consent/user_consent_localization.h"

namespace engine {
class GridLayoutGroup;
class SceneObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace Lumbrel {

// What the window is set up with besides its accept action.
struct GdprWindowSetup {
    GdprWindowTexts texts;
    std::string termsLink;
    std::string privacyLink;
    std::string companyName;
    // Sprite names; an empty second logo hides its image.
    std::string companyLogo;
    std::string secondLogo;
    bool debugBuild = false;
};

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
    engine::Ref<engine::UiImage> logoImage;
    engine::Ref<engine::UiImage> secondLogoImage;
    // The row the logos stand in, centred on as many as are shown.
    engine::Ref<engine::GridLayoutGroup> logoRow;
    // Hindi shows the company's name on a line of its own above the description, in place of the usual text.
    engine::Ref<engine::SceneObject> hindiBlock;
    engine::Ref<engine::UiText> hindiCompanyNameText;
    engine::Ref<engine::UiText> hindiDescriptionText;
    // Font files for the languages the interface font cannot write.
    std::string hindiFont;
    std::string thaiFont;

    // The largest sizes Thai is written at; the links' labels are set to theirs.
    static constexpr float kThaiHeaderSize = 80;
    static constexpr float kThaiDescriptionSize = 60;
    static constexpr float kThaiLinkSize = 80;
    static constexpr float kThaiAcceptSize = 80;

    void Bind(engine::FieldBinder& binder) override;

    // Fills the texts, logos and fonts and hooks the buttons: accept runs `onAccept`, the links open `openLink`
    // with theirs.
    void Initialize(const GdprWindowSetup& setup, std::function<void()> onAccept,
                    const std::function<void(const std::string&)>& openLink);

    // What a tap on accept does.
    void Accept();

protected:
    unsigned hooks() const override { return kNone; }

private:
    // Whether the image shows a picture.
    bool ShowLogo(engine::Ref<engine::UiImage>& image, const std::string& sprite);
    void UseFont(const std::string& font);
    void CapThaiSizes();

    std::function<void()> onAccept_;
};

}  // namespace Lumbrel
