#include "driver/monkey.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "core/app/app_run.h"
#include "core/configs/meta_config.h"
#include "driver/returning_player.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/ecs/members.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/levels/table/level_tables.h"
#include "services/local_services.h"

namespace playtest {
namespace {

constexpr std::size_t kActionsKept = 12;

// Screens a phone may turn to or a desktop window may be dragged to, portrait first.
constexpr std::array<engine::Vec2, 5> kScreenSizes{{{540, 960}, {720, 1280}, {360, 640}, {960, 540}, {600, 1000}}};

// The wallet's parts, on whichever profile holds them: none may go below zero.
struct WalletPart {
    const char* name;
    int (*read)(GameEntity e);  // a part the profile does not hold reads 0
};

const WalletPart kWallet[] = {
    {"UserDataGold", [](GameEntity e) { return e.hasUserDataGold() ? e.userDataGold().value : 0; }},
    {"UserDataSilver", [](GameEntity e) { return e.hasUserDataSilver() ? e.userDataSilver().value : 0; }},
    {"UserDataHardCurrency",
     [](GameEntity e) { return e.hasUserDataHardCurrency() ? e.userDataHardCurrency().value : 0; }},
    {"UserDataMetaCurrency",
     [](GameEntity e) { return e.hasUserDataMetaCurrency() ? e.userDataMetaCurrency().value : 0; }},
};

}  // namespace

std::string MonkeyReport::Describe() const {
    if (ok)
        return fmt::format("monkey: seed {} played {} frames: {} actions, {} restarts, no fault", seed, frame, actions,
                           restarts);
    std::string recent;
    for (const std::string& action : lastActions)
        recent += (recent.empty() ? "" : ", ") + action;
    return fmt::format("monkey: seed {} frame {}: {} (last actions: {})", seed, frame, failure, recent);
}

Monkey::Monkey(RunSettings settings, BootFn boot, MonkeyOptions options)
    : settings_(std::move(settings)),
      options_(std::move(options)),
      adverts_(settings_.adverts),
      advertCycle_{"watch", "close", "fail", "none"},
      random_(settings_.seed),
      driver_(settings_, [this, boot = std::move(boot)](const engine::RuntimeOptions& runtime, const RunSettings& run) {
          RunSettings withAnswer = run;
          withAnswer.adverts = adverts_;
          return boot(runtime, withAnswer);
      }) {
    std::shuffle(advertCycle_.begin(), advertCycle_.end(), random_);
    // The first advert takes the answer the run was given.
    const auto given = std::find(advertCycle_.begin(), advertCycle_.end(), adverts_);
    nextAdverts_ = given == advertCycle_.end() ? 0 : static_cast<std::size_t>(given - advertCycle_.begin());
}

int Monkey::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

engine::Vec2 Monkey::RandomPoint() {
    const engine::Vec2 size = driver_.runtime()->screenSize();
    return {std::uniform_real_distribution<float>(0.0f, size.x)(random_),
            std::uniform_real_distribution<float>(0.0f, size.y)(random_)};
}

void Monkey::Note(std::string action) {
    ++actions_;
    lastActions_.push_back(fmt::format("{}@{}", std::move(action), driver_.frames()));
    if (lastActions_.size() > kActionsKept)
        lastActions_.erase(lastActions_.begin());
}

Monkey::Action Monkey::Pick() {
    // Mostly what a restless thumb does; the rough life of the phone now and then.
    static constexpr std::array<std::pair<Action, int>, 11> kWeights{{{Action::TapButton, 30},
                                                                      {Action::Tap, 12},
                                                                      {Action::DoubleTap, 8},
                                                                      {Action::Drag, 10},
                                                                      {Action::Joystick, 18},
                                                                      {Action::Wait, 10},
                                                                      {Action::FocusLoss, 3},
                                                                      {Action::Pause, 3},
                                                                      {Action::Resize, 2},
                                                                      {Action::Restart, 1},
                                                                      {Action::Stretch, 10}}};
    int total = 0;
    for (const auto& [action, weight] : kWeights)
        if (action != Action::Stretch || options_.stretch)
            total += weight;
    int roll = Between(0, total - 1);
    for (const auto& [action, weight] : kWeights) {
        if (action == Action::Stretch && !options_.stretch)
            continue;
        if (roll < weight)
            return action;
        roll -= weight;
    }
    return Action::Wait;
}

void Monkey::Tap(engine::Vec2 point) {
    driver_.Run(TapPoint{point});
}

// A finger finds a button far more often than chance would: tap one of those a finger could tap now.
void Monkey::TapButton() {
    std::vector<std::string> reachable = driver_.TappableButtons();
    // While the player is held up, every button there gets its turn before any is tapped again.
    if (heldUpSince_ >= 0 && std::any_of(reachable.begin(), reachable.end(),
                                         [this](const std::string& path) { return !triedWhileHeldUp_.contains(path); }))
        std::erase_if(reachable, [this](const std::string& path) { return triedWhileHeldUp_.contains(path); });
    if (reachable.empty()) {
        const engine::Vec2 point = RandomPoint();
        Note(fmt::format("tap {:.0f} {:.0f}", point.x, point.y));
        Tap(point);
        return;
    }
    // Sorted so that the pick depends on nothing but the seed.
    std::sort(reachable.begin(), reachable.end());
    const std::string& path = reachable[static_cast<std::size_t>(Between(0, static_cast<int>(reachable.size()) - 1))];
    if (heldUpSince_ >= 0)
        triedWhileHeldUp_.insert(path);
    Note("tap " + path.substr(path.rfind('/') + 1));
    std::string error;
    driver_.TapNamed(path, error);
}

void Monkey::DoubleTap() {
    const engine::Vec2 point = RandomPoint();
    Note(fmt::format("double tap {:.0f} {:.0f}", point.x, point.y));
    Tap(point);
    driver_.Run(WaitFrames{Between(0, 6)});
    Tap(point);
}

void Monkey::Drag() {
    const engine::Vec2 from = RandomPoint(), to = RandomPoint();
    const int frames = Between(2, 60);
    Note(fmt::format("drag {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
    driver_.Run(Press{from});
    driver_.Run(playtest::Drag{to, frames});
    driver_.Run(Release{});
}

// The joystick held and swung about, as a player walks the hero.
void Monkey::HoldJoystick() {
    const engine::Vec2 screen = driver_.runtime()->screenSize();
    const engine::Vec2 centre = driver_.game()->joystickCentre(screen);
    const float reach = driver_.game()->joystickReach(screen);
    const int turns = Between(1, 5);
    Note(fmt::format("joystick {} turns", turns));
    driver_.Run(Press{centre});
    for (int turn = 0; turn < turns && driver_.game() != nullptr; ++turn) {
        const float angle = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(random_);
        const float lean = std::uniform_real_distribution<float>(0.3f, 1.5f)(random_);
        driver_.Run(playtest::Drag{centre + engine::Vec2(std::cos(angle), std::sin(angle)) * reach * lean, 4});
        driver_.Run(WaitFrames{Between(10, 180)});
    }
    driver_.Run(Release{});
}

void Monkey::Interrupt(engine::AppEventType away, engine::AppEventType back) {
    const int frames = Between(1, 240);
    Note(fmt::format("{} for {} frames", away == engine::AppEventType::Paused ? "pause" : "focus loss", frames));
    driver_.runtime()->platform().PushAppEvent({away});
    driver_.Run(WaitFrames{frames});
    driver_.runtime()->platform().PushAppEvent({back});
    driver_.Run(WaitFrames{1});
}

void Monkey::Resize() {
    const engine::Vec2 size =
        kScreenSizes[static_cast<std::size_t>(Between(0, static_cast<int>(kScreenSizes.size()) - 1))];
    Note(fmt::format("resize {:.0f}x{:.0f}", size.x, size.y));
    driver_.runtime()->platform().PushAppEvent(
        {engine::AppEventType::Resized, static_cast<int>(size.x), static_cast<int>(size.y)});
    driver_.Run(WaitFrames{1});
}

void Monkey::Restart() {
    static constexpr std::array<double, 5> kAway{0.0, 5.0, 90.0, 3600.0, 3 * 86400.0};
    const double away = kAway[static_cast<std::size_t>(Between(0, static_cast<int>(kAway.size()) - 1))];
    ++restarts_;
    // A new boot is a way on of its own, with an advert service of its own.
    heldUpSince_ = -1;
    advertsSeenOn_ = nullptr;
    Note(fmt::format("restart after {}s, adverts {}", away, adverts_));
    driver_.Run(playtest::Restart{away});
}

void Monkey::StartAsReturningPlayer() {
    driver_.Run(WaitFrames{120});
    RestartAsReturningPlayer(
        driver_, {.row = options_.startRow, .heroLevel = options_.heroLevel, .village = VillageAtStart::AsOnTheRow});
    Note(fmt::format("returning player on row {}", options_.startRow));
    advertsSeenOn_ = nullptr;
    driver_.Run(WaitFrames{240});
    if (options_.bonusLevel >= 0) {
        // Past the menu and through the stage's bonus list into the level, as a player's taps go; a tap that finds
        // no button is the driver's failure, which the run reports.
        Note(fmt::format("into bonus level {}", options_.bonusLevel));
        driver_.Do("tap PlayButton");
        driver_.Do("wait 60");
        EnterBonusLevel(driver_, options_.bonusLevel);
    }
}

void Monkey::Play(Action action) {
    switch (action) {
        case Action::TapButton:
            TapButton();
            break;
        case Action::Tap: {
            const engine::Vec2 point = RandomPoint();
            Note(fmt::format("tap {:.0f} {:.0f}", point.x, point.y));
            Tap(point);
            break;
        }
        case Action::DoubleTap:
            DoubleTap();
            break;
        case Action::Drag:
            Drag();
            break;
        case Action::Joystick:
            HoldJoystick();
            break;
        case Action::Wait: {
            const int frames = Between(10, 240);
            Note(fmt::format("wait {}", frames));
            driver_.Run(WaitFrames{frames});
            break;
        }
        case Action::FocusLoss:
            Interrupt(engine::AppEventType::FocusLost, engine::AppEventType::FocusGained);
            break;
        case Action::Pause:
            Interrupt(engine::AppEventType::Paused, engine::AppEventType::Resumed);
            break;
        case Action::Resize:
            Resize();
            break;
        case Action::Restart:
            Restart();
            break;
        case Action::Stretch: {
            const int frames = Between(300, 1800);
            Note(fmt::format("stretch of play, {} frames", frames));
            options_.stretch(driver_, random_, frames);
            break;
        }
    }
}

std::string Monkey::Check() {
    if (!driver_.failures().empty())
        return driver_.failures().back();
    if (driver_.game() == nullptr)
        return "the game is not running";
    GameContext& game = driver_.game()->contexts().game;
    const auto holders =
        Members(game, GameMatcher::AnyOf({GameMatcher::UserDataGold, GameMatcher::UserDataSilver,
                                          GameMatcher::UserDataHardCurrency, GameMatcher::UserDataMetaCurrency}));
    for (GameEntity holder : holders)
        for (const WalletPart& part : kWallet)
            if (part.read(holder) < 0)
                return fmt::format("the wallet went negative: {} is {}", part.name, part.read(holder));
    return CheckDeadEnd();
}

void Monkey::AnswerAdverts() {
    engine::Runtime* runtime = driver_.runtime();
    LocalServices* services = runtime != nullptr ? runtime->world().TryService<LocalServices>() : nullptr;
    if (services == nullptr)
        return;
    // An advert shown, or, while none loads, an attempt to load one, takes the answer on to the next.
    const std::uint64_t shows = services->ads.shows(AdFormat::Rewarded);
    const std::uint64_t loads = services->ads.loads(AdFormat::Rewarded);
    if (services != advertsSeenOn_ || showsSeen_ > shows || loadsSeen_ > loads) {
        advertsSeenOn_ = services;
        showsSeen_ = shows;
        loadsSeen_ = loads;
    }
    nextAdverts_ += static_cast<std::size_t>(shows - showsSeen_);
    if (adverts_ == "none")
        nextAdverts_ += static_cast<std::size_t>(loads - loadsSeen_);
    showsSeen_ = shows;
    loadsSeen_ = loads;
    // Held up, the next answer that does not pay.
    std::size_t next = nextAdverts_;
    while (heldUpSince_ >= 0 && heldUpUnpaid_ && advertCycle_[next % advertCycle_.size()] == "watch")
        ++next;
    adverts_ = advertCycle_[next % advertCycle_.size()];
    services->ads.SetAnswer(ParseLocalAdvertAnswer(adverts_));
}

// An error-free game can still trap the player: a window that keeps the game stopped, a hero that stays dead with
// no window to bring it back, or a won stage whose only button asks for an advert that never pays. While any of
// these holds the monkey taps each button it finds there in turn, and on every other hold-up no advert pays, so the
// way on must be one a player who never watches has. Held past every tap for too long, it is reported with what a
// finger could tap.
std::string Monkey::CheckDeadEnd() {
    Contexts& contexts = driver_.game()->contexts();
    bool heroDead = false;
    const auto heroes = Members(contexts.game, GameMatcher::Player);
    for (GameEntity hero : heroes)
        heroDead = heroDead || !hero.isAlive();
    const bool stopped = MemberCount(contexts.game, GameMatcher::TimeStopper) > 0 ||
                         MemberCount(contexts.ui, UiMatcher::TimeStopper) > 0;
    const std::vector<std::string> tappable = driver_.TappableButtons();
    const auto any = [&tappable](auto&& holds) { return std::any_of(tappable.begin(), tappable.end(), holds); };
    // The screen itself, not a button on it: while no advert is ready its Accept cannot be tapped, and a screen
    // whose decline never shows offers nothing at all.
    const bool victory = driver_.runtime()->world().FindObject("VictoryScreen") != nullptr;
    const bool canContinue = any([](const std::string& p) { return p.ends_with("/ContinueButton"); });
    const bool victoryHeld = victory && !canContinue;
    if (!heroDead && !stopped && !victoryHeld) {
        heldUpSince_ = -1;
        return {};
    }
    if (heldUpSince_ < 0) {
        heldUpSince_ = driver_.frames();
        heldUpUnpaid_ = Between(0, 1) == 0;
        triedWhileHeldUp_.clear();
    }
    const double held = static_cast<double>(driver_.frames() - heldUpSince_) / 60.0;
    const bool everyButtonTried = std::all_of(tappable.begin(), tappable.end(),
                                              [this](const std::string& p) { return triedWhileHeldUp_.contains(p); });
    if (held <= options_.deadEndSeconds || !everyButtonTried)
        return {};
    std::vector<const char*> what;
    if (stopped)
        what.push_back("the game stayed stopped");
    if (heroDead)
        what.push_back("the hero stayed dead");
    if (victoryHeld)
        what.push_back("the victory screen kept its continue button hidden");
    return fmt::format("a dead end: {} for {:.0f} s{} (adverts {}); a finger could tap only: {}", fmt::join(what, ", "),
                       held, heldUpUnpaid_ ? " with no advert watched" : "", adverts_, fmt::join(tappable, ", "));
}

MonkeyReport Monkey::Run() {
    MonkeyReport report;
    report.seed = settings_.seed;
    // The first error names the frame it happened in, which may be in the middle of an action. The store's writer
    // thread may log too.
    std::mutex errorMutex;
    std::string firstError;
    std::int64_t errorFrame = -1;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception)
            return;
        std::lock_guard lock(errorMutex);
        if (errorFrame < 0) {
            firstError = std::string(message);
            errorFrame = driver_.frames();
        }
    });
    const auto errorSeen = [&] {
        std::lock_guard lock(errorMutex);
        return errorFrame >= 0;
    };
    const std::int64_t lastFrame = static_cast<std::int64_t>(std::llround(options_.minutes * 60.0 * 60.0));
    std::string failure;
    if (!driver_.Boot())
        failure = driver_.failureText();
    else if (options_.startRow >= 0)
        StartAsReturningPlayer();
    while (failure.empty() && driver_.frames() < lastFrame) {
        AnswerAdverts();
        Play(Pick());
        failure = errorSeen() ? "an error was logged: " + firstError : Check();
    }
    engine::Log::RemoveListener(listener);
    report.ok = failure.empty();
    report.failure = failure;
    report.frame = errorFrame >= 0 ? errorFrame : driver_.frames();
    report.lastActions = lastActions_;
    report.actions = actions_;
    report.restarts = restarts_;
    return report;
}

}  // namespace playtest
