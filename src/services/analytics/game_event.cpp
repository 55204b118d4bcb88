/*
 * Builds the level events in two stages: the shared constructor sets the name and puts eight
 * parameters, then the start or finish constructor appends its own behind them.
 */
#include "services/analytics/game_event.h"

namespace Adapters {

GameEventLevel::GameEventLevel(std::string message, const LevelEventFields& f) {
    SetMessage(std::move(message));
    Put("level_number", f.number);
    Put("level_name", f.name);
    Put("level_count", f.count);
    Put("level_diff", f.diff);
    Put("level_loop", f.loop);
    Put("level_random", f.random);
    Put("level_type", f.type);
    Put("game_mode", f.mode);
}

GameEventLevelStart::GameEventLevelStart(const LevelEventFields& f, const std::string& startType)
    : GameEventLevel("level_start", f) {
    Put("start_type", startType);
}

// The four finish values land at positions 8 to 11, behind the shared parameters at 0 to 7.
GameEventLevelFinish::GameEventLevelFinish(const LevelEventFields& f, const std::string& result, int time, int progress,
                                           int continueForAd)
    : GameEventLevel("level_finish", f) {
    Put("result", result);
    Put("time", time);
    Put("progress", progress);
    Put("continue", continueForAd);
}

}  // namespace Adapters
