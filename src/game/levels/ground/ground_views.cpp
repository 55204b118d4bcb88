/*
 * Shows the curse level of a ground cube by colour and a short bob, and recolours the plane for
 * bonus levels. A cube is first configured with tints from CursedTints, then initialized, which
 * builds its colour list; each level change then picks an index in that list and either paints at
 * once or plays the sequence. The plane simply switches between two colours.
 */
#include "game/levels/ground/ground_views.h"

#include <cstdlib>

#include "core/common/current_game.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/table/level_tables.h"

// A name such as #8040ff is read as red, green and blue: 128, 64 and 255 over 255, or about 0.50,
// 0.25 and 1. Any other name falls back on a built-in shade chosen by its place in the list, the
// first entry taking the lighter one and all later ones the darker.
std::vector<engine::Color> CursedTints(const std::vector<std::string>& materialNames) {
    static const engine::Color kShades[] = {{0.55f, 0.45f, 0.6f, 1}, {0.35f, 0.25f, 0.42f, 1}};
    std::vector<engine::Color> tints;
    for (size_t i = 0; i < materialNames.size(); ++i) {
        const std::string& name = materialNames[i];
        if (name.size() == 7 && name[0] == '#') {
            const long rgb = std::strtol(name.c_str() + 1, nullptr, 16);
            tints.push_back({((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1});
        } else {
            tints.push_back(kShades[std::min<size_t>(i, 1)]);
        }
    }
    return tints;
}

void GroundCubeView::Configure(const GroundBlockConfig& config, std::vector<engine::Color> cursedTints) {
    ease = config.ease;
    dy = config.dy;
    duration = config.duration;
    animationsDelay = config.cursedGroundAnimationsDelay;
    cursedTints_ = std::move(cursedTints);
}

void GroundCubeView::Init(GameEntity entity) {
    // The rest height, taken before any bob; both moves aim at heights derived from it, so
    // interrupted animations cannot make the cube drift.
    defaultY = transform().position().y;
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isGroundCube(true);
    _meshRenderer = object().GetBehaviourInChildren<engine::render::MeshRenderer>(true);
    if (_meshRenderer != nullptr && _meshRenderer->drawnMaterial() != nullptr)
        _defaultMaterial = _meshRenderer->drawnMaterial()->color();
    // Entry 0 is the cube's own colour and the tints follow, so the curse level serves directly as
    // index. Tints multiply: a green of 0.8 under a tint of 0.45 becomes 0.36, while alpha stays
    // as it was.
    _materials.clear();
    _materials.push_back(_defaultMaterial);
    for (const engine::Color& tint : cursedTints_)
        _materials.push_back({_defaultMaterial.r * tint.r, _defaultMaterial.g * tint.g, _defaultMaterial.b * tint.b,
                              _defaultMaterial.a});
}

// An index beyond the list leaves the colour unchanged: with a single tint the list has two
// entries, and level 2 keeps whatever was shown before.
void GroundCubeView::ApplyMaterial(int index) {
    _shownMaterial = index;
    if (_meshRenderer == nullptr || index < 0 || index >= static_cast<int>(_materials.size()))
        return;
    if (engine::render::Material* material = _meshRenderer->material())
        material->SetColor(_materials[static_cast<size_t>(index)]);
}

// Flush with the ground around it, a cube's shadow falls under that ground, where nobody sees it; only out of line
// while it bobs does it cast one worth drawing.
void GroundCubeView::CastShadow(bool cast) {
    if (_meshRenderer != nullptr)
        _meshRenderer->SetCastShadows(cast);
}

void GroundCubeView::OnCurseCubeLevel(GameEntity entity, int value) {
    // Any count above two looks like two, and a negative one like none.
    _curseLevel = std::clamp(value, 0, 2);
    _nextMaterialIndex = _curseLevel;
    GameContext& game = registry().contexts().game;
    // Before the game has started the cube is painted directly, without a bob.
    if (!GameStarted(game)) {
        ApplyMaterial(_nextMaterialIndex);
        return;
    }
    // Cubes with a higher index start later, which makes the change run across the ground: at a
    // delay of 0.05, index 6 waits 0.3 s. A cube without an index starts at once.
    const float delay = (entity.hasIndex() ? entity.index().value : 0) * animationsDelay;
    // A change during a running bob builds no second sequence, which would fight over the same
    // height. The current one starts over and plays twice; its callbacks read _nextMaterialIndex
    // when they fire, so they paint the newest level.
    if (_changeMaterialSequence.IsActive() && _changeMaterialSequence.IsPlaying()) {
        _changeMaterialSequence.SetLoops(2, engine::LoopType::Restart);
        _changeMaterialSequence.Restart();
        return;
    }
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    namespace tw = engine::tweens;
    _changeMaterialSequence = tweens.CreateSequence();
    _changeMaterialSequence.AppendInterval(delay);
    _changeMaterialSequence.AppendCallback([this] { CastShadow(true); });
    _changeMaterialSequence.Append(tw::MoveAxis(tweens, transform(), tw::kAxisY, defaultY - dy, duration, ease));
    // The colour changes at the far end of the bob, between the move away and the move back.
    _changeMaterialSequence.AppendCallback([this] { ApplyMaterial(_nextMaterialIndex); });
    _changeMaterialSequence.Append(tw::MoveAxis(tweens, transform(), tw::kAxisY, defaultY, duration, ease));
    _changeMaterialSequence.AppendCallback([this] {
        ApplyMaterial(_nextMaterialIndex);
        CastShadow(false);
    });
    _changeMaterialSequence.SetTarget(transform());
    _changeMaterialSequence.SetLink(engine::Ref<engine::Object>(&object()));
}

void GroundCubeView::OnDestroy() {
    // The callbacks hold a bare pointer to this view, so the sequence must end before the view
    // does.
    _changeMaterialSequence.Kill();
    MonoBehAdvGameLevelCleanup::OnDestroy();
}

void PlaneView::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Optional("meshRenderer", meshRenderer,
               "left empty, the renderer that the plane's model makes on waking is looked up");
    b.Field("materials", materials);
}

void PlaneView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    // A renderer made at wake-up by a model on the object cannot be named in data, so it is looked up.
    if (!meshRenderer)
        meshRenderer = engine::Ref<engine::render::MeshRenderer>(
            object().GetBehaviourInChildren<engine::render::MeshRenderer>(true));
    // Lets the listener use the renderer and the first colour without checking them again.
    hasMesh = meshRenderer && !materials.empty();
}

void PlaneView::OnPlaneChangeOnBonusLvL(GameEntity, bool value) {
    if (!hasMesh)
        return;
    // Bonus levels take the second colour; with only one in the list, both kinds of level use that
    // one.
    const size_t index = value && materials.size() > 1 ? 1 : 0;
    if (engine::render::Material* material = meshRenderer->material())
        material->SetColor(materials[index]);
}
