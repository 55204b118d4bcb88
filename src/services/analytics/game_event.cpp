#include "services/analytics/game_event.h"

namespace Adapters {

GameEventLevelStart::GameEventLevelStart(const LevelEventFields& f, const std::string& startType) {
    SetMessage("level_start");
    Put("level_number", f.number);
    Put("level_name", f.name);
    Put("level_count", f.count);
    Put("level_diff", f.diff);
    Put("level_loop", f.loop);
    Put("level_random", f.random);
    Put("level_type", f.type);
    Put("game_mode", f.mode);
    Put("start_type", startType);
}

GameEventLevelFinish::GameEventLevelFinish(const LevelEventFields& f, const std::string& result, int time, int progress,
                                           int continueForAd) {
    SetMessage("level_finish");
    Put("level_number", f.number);
    Put("level_name", f.name);
    Put("level_count", f.count);
    Put("level_diff", f.diff);
    Put("level_loop", f.loop);
    Put("level_random", f.random);
    Put("level_type", f.type);
    Put("game_mode", f.mode);
    Put("result", result);
    Put("time", time);
    Put("progress", progress);
    Put("continue", continueForAd);
}

}  // namespace Adapters
