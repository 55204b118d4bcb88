#pragma once
// The animal companions on offer and their shared timings: the shop's order, each animal's template, effect, species,
// health and price, the interval between two animal sounds and how long a dead animal lies.

#include <string>
#include <vector>

#include "core/configs/config.h"
#include "ecs/generated/components.h"
#include "engine/scene/scene_template.h"

struct AnimalPoint {
    const engine::SceneTemplate* AnimalView = nullptr;
    AnimalEffectType AnimalEffect = AnimalEffectType::NoEffect;
    bool IsGiftBuff = false;
    bool IsRareBuff = false;
    bool IsTutorBuff = false;
    // Sprite names for the shop and the ability circle.
    std::string IconBuffImage;
    std::string TypeEffectImage;
    ::AnimalSpecies AnimalSpecies = ::AnimalSpecies::nospecies;
    std::string BuffName;
    std::string NameForUI;
    int RewardPrice = 0;
    int HealthValue = 0;

    void Bind(engine::FieldBinder& b);
};

class AnimalConfig final : public Config {
public:
    static constexpr const char* kClassName = "AnimalConfig";
    void Bind(engine::FieldBinder& b) override;

    // Analytics words of an offer.
    static std::string GetAnimalRarity(const AnimalPoint& point);
    static std::string GetUnlockType(const AnimalPoint& point);

    const engine::SceneTemplate* BuffPoint = nullptr;
    float minTime = 35;
    float maxTime = 50;
    float timeOffset = 10;
    std::vector<AnimalPoint> OfferPoints;
    float DeathAnimationDuration = 0;
};
