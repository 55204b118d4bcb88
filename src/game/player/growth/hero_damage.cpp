/*
 * These functions compute the hero's health, damage and speeds afresh from its components and its
 * view, and write nothing back. A missing component falls back to a neutral value, but the view is
 * read unchecked, so callers must pass a hero whose PlayerView is set.
 */
#include "game/player/growth/hero_damage.h"

#include "game/player/view/player_view.h"

namespace hero_stats {

int SkinAttackBonus(GameEntity hero) {
    return hero.hasAttackUp() && hero.attackUp().value >= 1 ? hero.attackUp().value : 0;
}

int TableHealth(GameEntity hero, int level) {
    const int table = hero.playerView().value->Health(level);
    if (!hero.hasHealthUp() || hero.healthUp().value <= 0)
        return table;
    // Integer arithmetic keeps 200 raised by 15 percent at exactly 230.
    return static_cast<int>(static_cast<long long>(table) * (hero.healthUp().value + 100) / 100);
}

int FullDamage(GameEntity hero, int swordBuffDamage) {
    const int weapon = hero.hasWeaponLevel() ? hero.weaponLevel().value : 0;
    const bool sword = hero.hasMeleWeaponBuffActive() && hero.meleWeaponBuffActive().value;
    return hero.playerView().value->Damage(weapon) + SkinAttackBonus(hero) + (sword ? swordBuffDamage : 0);
}

Speeds SpeedsFromLevel(GameEntity hero, const HeroVendorTables& vendor) {
    const PlayerView& view = *hero.playerView().value;
    const int s = hero.hasPlayerSpeedLevelUpgrade() ? hero.playerSpeedLevelUpgrade().value : -1;
    // A level past either table counts like -1, and the view's own speeds then come back without
    // the speed effect or the skin bonus.
    if (s < 0 || static_cast<std::size_t>(s) >= vendor.speedValue.size() ||
        static_cast<std::size_t>(s) >= vendor.speedRotate.size())
        return {view.movementSpeed, view.turningSpeed};
    float k = hero.hasPlayerHaveSpeedEffect() ? hero.playerHaveSpeedEffect().value : 1.0f;
    // The two factors multiply: an effect of 1.5 with a skin bonus of 20 gives k = 1.8, used for
    // both speeds.
    if (hero.hasSpeedUp() && hero.speedUp().value > 0)
        k = k * static_cast<float>(hero.speedUp().value + 100) / 100.0f;
    return {k * vendor.speedValue[static_cast<std::size_t>(s)], k * vendor.speedRotate[static_cast<std::size_t>(s)]};
}

}  // namespace hero_stats
