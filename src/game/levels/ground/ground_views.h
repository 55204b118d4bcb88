#pragma once
// The ground's views: a ground cube near an enemy's post, which darkens and bobs with the number of living enemies
// around it, and the big plane under the levels, which wears one look on main levels and another on bonus levels.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class GroundBlockConfig;

namespace engine::render {
class MeshRenderer;
}

// A cube's looks: its own colour, then one tint a curse level. Tints are read from material names: "#rrggbb" is
// that colour; any other name takes a built-in darker shade for its place in the list.
std::vector<engine::Color> CursedTints(const std::vector<std::string>& materialNames);

class GroundCubeView final : public MonoBehAdvGameLevelCleanup, public ICurseCubeLevelListener {
public:
    // Called before Init by whoever makes the cube an entity: the bob settings and the cursed tints.
    void Configure(const GroundBlockConfig& config, std::vector<engine::Color> cursedTints);
    void Init(GameEntity entity) override;
    void OnCurseCubeLevel(GameEntity entity, int value) override;

    int curseLevel() const { return _curseLevel; }
    int shownMaterial() const { return _shownMaterial; }

protected:
    void OnDestroy() override;

private:
    void CastShadow(bool cast);
    void ApplyMaterial(int index);

    int _curseLevel = 0;
    int _shownMaterial = 0;
    engine::render::MeshRenderer* _meshRenderer = nullptr;
    std::vector<engine::Color> _materials;
    std::vector<engine::Color> cursedTints_;
    engine::Color _defaultMaterial{1, 1, 1, 1};
    engine::Sequence _changeMaterialSequence;
    engine::Ease ease = engine::Ease::InExpo;
    float dy = -0.35f;
    float duration = 0.25f;
    float animationsDelay = 0.15f;
    float defaultY = 0;
    int _nextMaterialIndex = 0;
};

class PlaneView final : public MonoBehAdvGame, public IPlaneChangeOnBonusLvLListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnPlaneChangeOnBonusLvL(GameEntity entity, bool value) override;

    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    // The plane's colour on main levels (0) and on bonus levels (1).
    std::vector<engine::Color> materials;
    bool hasMesh = false;
};
