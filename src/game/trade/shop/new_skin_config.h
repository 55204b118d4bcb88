#pragma once
// The hero's skins as the shop lists them: one entry per skin in shop order, entry 0 the free starting look. An
// entry's index is its identity in the shop and on the hero; its name is its save key.

#include <string>
#include <vector>

#include "core/configs/config.h"
#include "ecs/contexts.h"

namespace engine {
class SceneTemplate;
class Sprite;
}  // namespace engine

struct NewTexturePoint {
    std::string SkinMaterial;  // put on the hero's body while the skin is worn
    const engine::SceneTemplate* HeadObject = nullptr;
    const engine::SceneTemplate* BodyObject = nullptr;
    const engine::SceneTemplate* WeaponObject = nullptr;  // none: the hero keeps its own sword
    SkinBuffButtonEffectType SkinEffectType = SkinBuffButtonEffectType::NoEffect;
    bool IsGiftSkin = false;
    bool IsRareSkin = false;
    engine::Ref<engine::Sprite> IconBuffImage;
    std::string BuffName;  // the save key, and the name a reward-track gift names
    std::string NameForUI;
    int RewardPrice = 0;  // adverts to unlock, or gems for an entry with an effect
    void Bind(engine::FieldBinder& b);
};

class NewSkinConfig final : public Config {
public:
    static constexpr const char* kClassName = "NewSkinConfig";
    void Bind(engine::FieldBinder& b) override;

    const engine::SceneTemplate* BuffPoint = nullptr;  // one offer button of the shop
    int Speed = 0;
    int Health = 0;
    int Attack = 0;
    std::vector<engine::Ref<engine::Sprite>> EffectImages;  // by effect value minus one
    std::vector<NewTexturePoint> OfferPoints;
    float IterstitialTimeAfterCloseShop = 0;

    // Analytics grades of an entry: "epic", "ordinary", "rare" or "error"; and how it is unlocked.
    static std::string GetSkinRarity(const NewTexturePoint& entry);
    static std::string GetUnlockType(const NewTexturePoint& entry);
};
