#pragma once
// The level-change portal: on a bonus level the exit portal shows once the last enemy is dead, and standing in a
// portal asks to leave (or, for an enter portal, opens the bonus list). The bonus levels list their exit portals;
// the base registers the two rules. Also the rule that closes the bonus level's message panel, which the root hands to
// the button input list.

#include <memory>

#include "core/views/mono_beh_adv.h"

class DetectionArea;

class LevelChangePortalView final : public MonoBehAdvGameLevelCleanup,
                                    public IGameSetActiveListener,
                                    public ISetDefaultStateListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnSetDefaultState(GameEntity entity) override;

    engine::Ref<DetectionArea> _detectionAreaAvailable;
    bool _buildHide = false;
    LevelType _targetLevelType = LevelType::Main;
    engine::Ref<engine::SceneTransform> ReturnPoint;
};

// The portal rules, in this order, for the base's list.
void AddLevelChangePortalSystems(engine::ecs::Feature& list, Contexts& contexts);

// The last member of the button input list: the message panel's close button closes it.
std::unique_ptr<engine::ecs::ISystem> MakeButtonCloseBonusLevelUIShowMessageReactSystem(Contexts& contexts);
