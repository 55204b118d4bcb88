/*
 * Fills the income views' references from named scene fields and publishes each view on its Meta
 * entity as a component, which is how the income rules can reach it. Bind has to run before Init,
 * since the open button's Init looks at what was bound.
 */
#include "meta/scene/income/income_views.h"

#include "engine/scene/field_binder.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

void BuildingIncomeWindow::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("IncomePerMinuteText", IncomePerMinuteText);
    binder.Field("UncollectedIncomeText", UncollectedIncomeText);
    binder.Field("NumberOfBuildingsText", NumberOfBuildingsText);
    binder.Field("CollectionButton", CollectionButton);
    binder.Field("CollectionAdButton", CollectionAdButton);
    binder.Field("CloseButton", CloseButton);
    binder.Field("ProgressBarFillingImage", ProgressBarFillingImage);
    binder.Field("ButtonPlugImage", ButtonPlugImage);
}

void BuildingIncomeWindow::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.AddIncomeWindow(engine::Ref<BuildingIncomeWindow>(this));
}

void BuildingIncomeWindowOpenButton::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("Button", Button);
    binder.Field("ExclamationImage", ExclamationImage);
}

void BuildingIncomeWindowOpenButton::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    // A button bound in the scene wins; otherwise the one on the view's own object is taken,
    // before the component is added, so readers of the component meet the settled choice.
    if (!Button)
        Button = engine::Ref<engine::UiButton>(object().GetBehaviour<engine::UiButton>());
    entity.AddIncomeWindowOpenButton(engine::Ref<BuildingIncomeWindowOpenButton>(this));
}
