#pragma once
// The boot scene's root: asks the device for the application's identity, wipes the store on a first run, runs the
// consent step, opens the level pack and then loads the game scene "Main" in place of the boot scene.
//
// Unlike a device that refuses its identity and leaves the boot hanging, a failed request is logged and the boot
// goes on without an identifier. A level pack that cannot be opened stops the boot with a message on screen.

#include <optional>

#include "core/app/boot_label.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

class AppRun;

class PreviewScene final : public engine::Behaviour {
public:
    static constexpr const char* kLevelPack = "levels_android";
    static constexpr const char* kGameScene = "Main";
    static constexpr const char* kPackFailedText = "Could not load the levels";

    void Bind(engine::FieldBinder& b) override { b.Field("_loadingText", _loadingText); }

    // Goes on after the consent step; `value` is not read.
    void StartGame(bool value);
    // Starts or restarts the loading text's animation.
    void SequenceAnimation();

    engine::Ref<BootLabel> _loadingText;

protected:
    void Start() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::Coroutine Boot();
    engine::Coroutine LoadGame();
    void SetText(const char* text);

    AppRun* run_ = nullptr;
    std::optional<engine::Sequence> _sequence;
};
