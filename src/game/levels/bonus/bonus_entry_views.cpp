/*
 * Connects the scene's buttons and windows to their UI entities. Bind takes the references from
 * the scene's fields, Init marks the entity and hooks the clicks, and a click only sets an event
 * component for the rules to act on. The answer comes back through listeners, which show or hide
 * the objects and fill in the texts. A missing button leaves its view without that click.
 */
#include "game/levels/bonus/bonus_entry_views.h"

#include "core/views/scene_parts.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

// The base Init runs first, then the view starts to listen to its entity's SetActive; a subclass
// that skipped this would not follow the rules' changes.
void BonusLevelToggledElement::InitToggled(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddUiSetActiveListener(*this);
}

void BonusLevelToggledElement::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void BonusLevelEnterButton::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("Button", Button);
}

void BonusLevelEnterButton::Init(UiEntity entity) {
    InitToggled(entity);
    entity.isBonusLevelEnterButton(true);
    if (Button)
        Button->onClick.push_back([entity] { entity.isBonusLevelEnterButtonPressingEvent(true); });
}

void BonusLevelExitButton::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("Button", Button);
}

void BonusLevelExitButton::Init(UiEntity entity) {
    InitToggled(entity);
    entity.isBonusLevelExitButton(true);
    if (Button)
        Button->onClick.push_back([entity] { entity.isBonusLevelExitButtonPressingEvent(true); });
}

void BonusLevelExitConfirmationWindow::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("ConfirmationButton", ConfirmationButton);
    b.Field("RejectButton", RejectButton);
}

void BonusLevelExitConfirmationWindow::Init(UiEntity entity) {
    InitToggled(entity);
    entity.isBonusLevelExitConfirmationWindow(true);
    // Added, not replaced: one answer a frame is taken.
    auto answer = [entity](bool confirmed) {
        // If both buttons are pressed before the event is taken away, the first answer stands.
        if (!entity.hasBonusLevelExitConfirmationEvent())
            entity.AddBonusLevelExitConfirmationEvent(confirmed);
    };
    if (ConfirmationButton)
        ConfirmationButton->onClick.push_back([answer] { answer(true); });
    if (RejectButton)
        RejectButton->onClick.push_back([answer] { answer(false); });
}

void BonusLevelListScreen::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("VerticalLayoutGroup", VerticalLayoutGroup);
    b.Field("ExitButton", ExitButton);
    b.Field("ListElementTemplate", ListElementTemplate);
    b.Field("LevelPictures", LevelPictures);
}

void BonusLevelListScreen::Init(UiEntity entity) {
    InitToggled(entity);
    // The rules reach the list's fields through this reference, so the Bind above must fill them
    // before the rows are made.
    entity.AddBonusLevelListScreen(engine::Ref<BonusLevelListScreen>(this));
}

void BonusLevelListElement::Bind(engine::FieldBinder& b) {
    b.Field("StartLevelButton", StartLevelButton);
    b.Field("DescriptionText", DescriptionText);
    b.Field("RequiredLevelText", RequiredLevelText);
    b.Field("LockImageTransform", LockImageTransform);
    b.Field("PictureImage", PictureImage);
}

// The row itself stays visible; exactly one of start button and lock is shown, so true gives the
// button and false the lock.
void BonusLevelListElement::OnSetActive(UiEntity, bool value) {
    scene_parts::Show(StartLevelButton, value);
    scene_parts::Show(LockImageTransform, !value);
}

void BonusLevelListElement::OnBonusLevelListElementData(UiEntity, const std::string& description, int requiredLevel) {
    scene_parts::SetText(DescriptionText, description);
    scene_parts::SetText(RequiredLevelText, std::to_string(requiredLevel));
}
