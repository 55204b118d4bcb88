/*
 * Counts game time down from kSeconds and, on the first pass that reaches zero, creates one Ui
 * entity carrying the signal; from then on Execute returns at once.
 */
#include "game/player/ability/ability_enable_timer_system.h"

#include "engine/time/frame_clock.h"

AbilityWillBeEnableAfterTimerExecuteSystem::AbilityWillBeEnableAfterTimerExecuteSystem(UiContext& ui,
                                                                                       const engine::FrameClock& clock)
    : ui_(ui), clock_(clock) {}

void AbilityWillBeEnableAfterTimerExecuteSystem::Execute() {
    if (signalled_)
        return;
    left_ -= clock_.deltaTime();
    if (left_ > 0.0f)
        return;
    signalled_ = true;
    ui_.CreateEntity().isAbilityActivateAfterTimer(true);
}
