/*
 * Fills a consent window that already exists and passes its taps outward. Initialize stores the
 * accept action, writes the texts, then changes fonts, sizes and visibility to suit the script the
 * texts carry, and last adds the button handlers. A tap on accept reaches Accept(), which runs the
 * stored action once. The buttons, images and logo row may be absent, so each is tested before
 * use.
 */
#include "services/consent/gdpr_window_controller.h"

#include <algorithm>

#include "core/views/scene_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_text.h"
#include "services/consent/consent_log.h"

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
    b.Field("logoImage", logoImage);
    b.Field("secondLogoImage", secondLogoImage);
    b.Field("logoRow", logoRow);
    b.Field("hindiBlock", hindiBlock);
    b.Field("hindiCompanyNameText", hindiCompanyNameText);
    b.Field("hindiDescriptionText", hindiDescriptionText);
    b.Field("hindiFont", hindiFont);
    b.Field("thaiFont", thaiFont);
}

// Call it once per window: click handlers are appended, so a second call would open each link
// twice per tap.
void GDPRWindowController::Initialize(const GdprWindowSetup& setup, std::function<void()> onAccept,
                                      const std::function<void(const std::string&)>& openLink) {
    onAccept_ = std::move(onAccept);
    const GdprWindowTexts& texts = setup.texts;
    scene_parts::SetText(headerText, texts.header);
    scene_parts::SetText(descriptionText, texts.description);
    scene_parts::SetText(termsText, texts.terms);
    scene_parts::SetText(privacyText, texts.privacy);
    scene_parts::SetText(acceptText, texts.accept);
    scene_parts::SetText(languageCodeText, texts.languageCode);

    // Added rather than joined with ||, so both images are set up whatever the first one returns.
    // Two logos give 2 columns, one gives 1, and none still gives 1 through std::max.
    const int logos = int{ShowLogo(logoImage, setup.companyLogo)} + int{ShowLogo(secondLogoImage, setup.secondLogo)};
    if (logoRow)
        logoRow->columns = std::max(1, logos);

    const bool hindi = texts.script == ConsentScript::Hindi;
    scene_parts::Show(hindiBlock, hindi);
    if (hindi) {
        scene_parts::SetText(hindiCompanyNameText, setup.companyName);
        scene_parts::SetText(hindiDescriptionText, texts.description);
        scene_parts::Show(descriptionText, false);
        UseFont(hindiFont);
    } else if (texts.script == ConsentScript::Thai) {
        UseFont(thaiFont);
        CapThaiSizes();
    }
    // Right-to-left descriptions come broken into their lines already; a wrap would put them in the wrong order.
    if (descriptionText && (texts.script == ConsentScript::Arabic || texts.script == ConsentScript::Hebrew))
        descriptionText->wrap = false;

    if (setup.debugBuild)
        scene_parts::Show(languageCodeText, false);

    // The handler tests this reference at each tap, so it does not call a controller that is gone.
    engine::Ref<GDPRWindowController> self(this);
    if (acceptButton)
        acceptButton->onClick.push_back([self] {
            if (self)
                self->Accept();
        });
    // Function and link are copied into the handler, since `openLink` and `setup` are only
    // references to the caller's objects.
    if (termsButton && openLink)
        termsButton->onClick.push_back([openLink, link = setup.termsLink] { openLink(link); });
    if (privacyButton && openLink)
        privacyButton->onClick.push_back([openLink, link = setup.privacyLink] { openLink(link); });
}

bool GDPRWindowController::ShowLogo(engine::Ref<engine::UiImage>& image, const std::string& sprite) {
    if (!image)
        return false;
    engine::Sprite* found = nullptr;
    // An empty name is a wanted absence and logs nothing; a name that finds no sprite, or no
    // sprite service, is logged. Either way the image object is switched off.
    if (!sprite.empty()) {
        if (auto* sprites = object().world().TryService<engine::UiSpriteSet>())
            found = sprites->Find(sprite);
        if (found == nullptr)
            LogWarning("The consent window has no picture named " + sprite);
    }
    image->sprite = engine::Ref<engine::Sprite>(found);
    image->object().SetActive(found != nullptr);
    return found != nullptr;
}

// The company name's label is not in this list, so it keeps its own font in the Hindi window.
void GDPRWindowController::UseFont(const std::string& font) {
    for (engine::UiText* label : {headerText.get(), descriptionText.get(), termsText.get(), privacyText.get(),
                                  acceptText.get(), languageCodeText.get(), hindiDescriptionText.get()})
        if (label != nullptr)
            label->fontName = font;
}

void GDPRWindowController::CapThaiSizes() {
    // Only lowers: a header of 96 becomes 80, while one of 64 stays 64.
    auto cap = [](engine::Ref<engine::UiText>& label, float most) {
        if (label)
            label->fontSize = std::min(label->fontSize, most);
    };
    cap(headerText, kThaiHeaderSize);
    cap(descriptionText, kThaiDescriptionSize);
    cap(acceptText, kThaiAcceptSize);
    // Set, not capped, so a smaller link label grows to 80 here.
    for (engine::Ref<engine::UiText>* link : {&termsText, &privacyText})
        if (*link)
            (*link)->fontSize = kThaiLinkSize;
}

void GDPRWindowController::Accept() {
    // Taken into a local first: the action may destroy this window, and onAccept_ with it, while
    // it is still running. A second tap then finds nothing to run.
    auto accept = std::move(onAccept_);
    onAccept_ = nullptr;
    if (accept)
        accept();
}

}  // namespace Lumbrel
