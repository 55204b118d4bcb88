#include "game/base/zones/coin_tick_countdown.h"

#include "engine/ecs/members.h"
#include "engine/time/frame_clock.h"

CoinTickCountdown::CoinTickCountdown(const char* name, GameContext& game, const engine::FrameClock& clock)
    : ReactiveSystem(game, GameMatcher::TimerMoveCurrency.Added()),
      name_(name),
      clock_(clock),
      occupied_(game, GameMatcher::PlayerInsideDetectionArea) {}

void CoinTickCountdown::Execute(GameEntities heroes) {
    const auto occupied = Members(occupied_);
    if (!occupied.empty())
        held_ = occupied.back();
    for (GameEntity hero : heroes) {
        if (held_.null())
            return;
        if (!held_.isPlayerInsideDetectionArea()) {
            if (hero.hasTimerMoveCurrency())
                hero.RemoveTimerMoveCurrency();
            return;
        }
        if (!hero.hasTimerMoveCurrency())
            continue;
        const float left = hero.timerMoveCurrency().vlaue - clock_.deltaTime();
        if (left <= 0.0f) {
            hero.RemoveTimerMoveCurrency();
            held_.toDoCheckSpendCurrency(true);
        } else {
            hero.ReplaceTimerMoveCurrency(left);
        }
    }
}
