/*
 * Builds the texts of a building's window from the config and the enum names. Description takes
 * the effect of the current level from the list that belongs to the building's kind, formats it,
 * and puts it in place of each "$" in the draft's text. It keeps no state, so the same config,
 * type and level give the same text.
 */
#include "meta/scene/buildings/building_texts.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/configs/meta_config.h"
#include "ecs/generated/types_json.h"
#include "engine/core/color_bytes.h"

namespace meta_buildings {
namespace {

// An index outside the list gives a zero value instead of failing, which lets Description look up
// level 0, index -1, without a check of its own.
template <class T>
T At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
}

// The percentage above 1 of a multiplier, cut toward zero as the single-precision product gives it.
int PercentAbove(float multiplier) {
    // A multiplier of 1.25 gives 25, while 1.15, stored slightly below its value as a float, gives
    // 14.
    const float percent = (multiplier - 1.0f) * 100.0f;
    // Converting an infinity or NaN to int is undefined, so those become 0.
    return std::isfinite(percent) ? static_cast<int>(percent) : 0;
}

int Channel(float value) {
    return engine::ColorByte(value);
}

}  // namespace

std::string_view BuildingName(BuildingType type) {
    return ecs::EnumName(type);
}

std::string_view VillagerName(VillagerType type) {
    return ecs::EnumName(type);
}

std::string Description(const MetaConfig& config, BuildingType type, int level) {
    const BuildingUpgradeDraft* draft = config.GetBuildingUpgradeDraft(type);
    std::string text = draft != nullptr ? draft->Description : std::string{};
    const int i = level - 1;
    std::string value;
    const char* lead = "by";
    switch (type) {
        case BuildingType::Bank:
            value = fmt::format("{}%", PercentAbove(At(config.MetaCurrencyIncomeMultipliers, i)));
            break;
        case BuildingType::Farm:
            value = fmt::format("{}", At(config.AdditionalHealthPointsList, i));
            break;
        case BuildingType::Forge:
            value = fmt::format("{}%", PercentAbove(At(config.ArmoryWorkSpeedMultipliers, i)));
            break;
        case BuildingType::House:
            // A house has no number to show, so its "$" is replaced by nothing at any level.
            break;
        case BuildingType::Sight:
            value = fmt::format("{} minutes", At(config.IncomeCollectionDurationList, i));
            lead = "to";
            break;
        case BuildingType::Tavern:
            value = fmt::format("{}%", PercentAbove(At(config.BotSpawnTimeMultipliers, i)));
            break;
        case BuildingType::Temple:
            value = fmt::format("{}", At(config.AdditionalAttackDamageList, i));
            break;
        default:
            throw std::out_of_range("type");
    }
    std::string improvement;
    // For a bank at level 2 with a second multiplier of 1.25 this yields "by 25%" with the number
    // sized and coloured. The trailing space belongs to the insert, so it disappears together with
    // it at level 0.
    if (level > 0 && type != BuildingType::House) {
        const engine::Color& c = config.ImprovementValueColor;
        improvement = fmt::format("{} <size={}><color=#{:02X}{:02X}{:02X}>{}</size></color> ", lead,
                                  config.ImprovementValueFontSize, Channel(c.r), Channel(c.g), Channel(c.b), value);
    }
    if (text.find('$') == std::string::npos)
        return text;
    std::string out;
    for (char ch : text) {
        if (ch == '$')
            out += level >= 1 ? improvement : std::string{};
        else
            out += ch;
    }
    return out;
}

}  // namespace meta_buildings
