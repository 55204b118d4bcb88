#pragma once
// A player made of code: it plays the campaign from whatever save it is given through touches alone, the stick and
// taps on what the screen shows, until it has won the stages it was asked for. It reads the game's state to decide
// (Sight) and never writes it.
//
//   playtest::campaign::CampaignBot bot(driver, {.stages = 3});
//   bool won = bot.Play();         // false: stuck for too long, or the game failed; why() says where
//   summary["stages_won"] = ...;   // bot.Report() adds the per-stage lines
//
// Its order of concerns is a careful new player's: answer what the screen asks, fight when a battle is on, pick up
// coins, pay what can be paid, start a battle from the pad, then free villagers, pay the trader and take the flag.

#include <chrono>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "driver/campaign/sight.h"
#include "driver/census.h"

namespace playtest {
class Driver;
}

namespace playtest::campaign {

struct CampaignOptions {
    int stages = 1;
    // Without buying the bot pays only what a stage cannot be won without (the first house, the trader's first
    // payment); it never buys hero levels, upgrades or further buildings.
    bool buying = true;
    // Game time without any progress after which the run fails.
    double stallSeconds = 300;
    // Prints what the bot sets out to do, each time that changes, to stderr.
    bool trace = false;
    // Prints one line to stderr for each stage won: its times and the census taken as it ended.
    bool counts = false;
    // A picture, "campaign_NN", as each stage is won, when the run takes pictures. A program that names its own
    // pictures (the tour) plays without them.
    bool stagePictures = true;
};

struct StageResult {
    int levelNumber = 0;
    int stage = 0;
    int row = 0;
    bool bonus = false;
    double seconds = 0;
    int deaths = 0;
    int heroLevel = 0;
    // Real time the stage took to play, and what the run held as it ended.
    double wallSeconds = 0;
    Census census;
};

class CampaignBot {
public:
    CampaignBot(Driver& driver, CampaignOptions options);

    bool Play();
    // About this many frames of the same play with no goal or judgement: the monkey's stretches of sense.
    void PlayFrames(int frames);
    const std::string& why() const { return why_; }
    int stagesWon() const { return static_cast<int>(results_.size()); }
    const std::vector<StageResult>& results() const { return results_; }
    // stages_won and one line for each stage won.
    nlohmann::ordered_json Report() const;

private:
    struct Goal {
        engine::Vec3 at{0};
        float radius = 1;
        // Stand still there this long once reached (zones count a hero only while it stops).
        double standSeconds = 0;
        std::string what;
        // Set when the goal is a pay zone: its centre, to judge whether standing there paid anything.
        std::optional<engine::Vec3> zone;
    };

    // One decision and what it plays; false when the run must end (judged runs only).
    bool Step(bool judged);
    bool AnswerScreen(const Sight& sight);
    std::optional<engine::Vec2> RestingHand();
    bool TryTap(const std::string& path, const Sight& sight);
    std::optional<Goal> Choose(const Sight& sight) const;
    std::optional<Goal> PayingGoal(const Sight& sight) const;
    bool WantsToPayTrader(const Sight& sight) const;
    void Pursue(const Goal& goal, const Sight& sight);
    engine::Vec3 NextWaypoint(engine::Vec3 from, engine::Vec3 goal, double now);
    bool ZoneIgnored(engine::Vec3 centre, double now) const;
    void JudgeZoneStand(const Sight& before);
    void Stand(double seconds);
    void Wait(int frames);
    void Book(const Sight& sight);
    std::string Where(const Sight& sight) const;
    // The game clock's time, 0 before the game runs.
    double GameTime() const;
    void SetDoing(std::string what, const Sight& sight);

    Driver& driver_;
    CampaignOptions options_;
    std::vector<StageResult> results_;
    std::string why_;
    std::string doing_ = "starting";

    // Progress book-keeping: what was true at the last sight, and since when nothing moved on.
    bool booked_ = false;
    int lastRow_ = -1;
    int lastLevelNumber_ = 0;
    int lastStage_ = 0;
    bool lastBonus_ = false;
    double stageStart_ = 0;
    std::chrono::steady_clock::time_point stageWallStart_;
    int deathsThisStage_ = 0;
    bool heroWasAlive_ = true;
    std::int64_t progressFrame_ = 0;
    std::int64_t progressMark_ = 0;

    // Buttons that did nothing when tapped again and again are left alone for a while: name, until when.
    std::map<std::string, double> ignoredButtons_;
    std::string lastTapped_;
    int fruitlessTaps_ = 0;
    std::int64_t markAtLastTap_ = 0;

    // Zones that took nothing while the hero stood in them, by their centre, until when they are left alone.
    std::vector<std::pair<engine::Vec3, double>> ignoredZones_;
    std::optional<engine::Vec3> standingInZone_;
    int owedWhenArrived_ = 0;

    // The frame from which the screen is looked at again for buttons and hands.
    std::int64_t nextScreenLook_ = 0;

    // A tutorial hand's last screen point and the frame since which it has stood there.
    std::optional<engine::Vec2> handAt_;
    std::int64_t handStillFrame_ = 0;

    // The walkable way to the current goal: its corners, the goal it leads to and when it was found.
    std::vector<engine::Vec3> path_;
    engine::Vec3 pathGoal_{0};
    double pathFoundAt_ = -1;

    // When the hero got to the flag, and until when it steps off to arrive again.
    double flagReachedAt_ = -1;
    double stepOffFlagUntil_ = -1;
    // A cage opens for a hero who steps into it once its guards are down: one who stood in it as they fell steps
    // out and back.
    double villagerReachedAt_ = -1;
    double stepOffVillagerUntil_ = -1;

    // When the hero stood at the trader with its panel shut, and until when it steps away to arrive again.
    double traderReachedAt_ = -1;
    double stepOffTraderUntil_ = -1;

    // Unsticking: where the hero stood when it last moved, and a detour while one is on.
    engine::Vec3 lastMovedFrom_{0};
    double lastMovedAt_ = 0;
    double detourUntil_ = 0;
    float detourTurn_ = 1;
};

}  // namespace playtest::campaign
