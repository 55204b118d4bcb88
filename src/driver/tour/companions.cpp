// The animal companions
#include "driver/tour/tour_scenes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/set_active.h"
#include "core/common/vendor_panel.h"
#include "core/common/warden_form.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/particles/particle_effect.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_burst.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_text.h"
#include "game/base/armoury/armoury_view.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/units/animals/animal_views.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

namespace playtest::tour {

using campaign::Sight;
using engine::ecs::Matcher;

namespace {

// How long after a coin lands on the wolf's back its fetch is pictured at the latest, in frames: it turns for the
// hero at once, so a moment later the picture would be of the run home rather than of the coin just taken.
constexpr std::int64_t kFetchFramesAtMost = kFramesPerSecond;

// How far from the hero the lion's picture looks for the camp's waiting bots, in metres: the whole camp.
constexpr float kCampReach = 30.0f;

// Where the hero stops for the lion's picture: a few steps in front of the waiting bots, towards the camera, so that
// they stand in a row above the pair; or, with no bot there, that far down the camp.
constexpr engine::Vec3 kBeforeTheBots{0.5f, 0.0f, -4.5f};
constexpr engine::Vec3 kDownTheCamp{1.0f, 0.0f, -9.0f};

// The share of the tiger's attack clip over which its pounce is pictured: round the pose at three tenths of it,
// where it rears up furthest with its front paws raised, seen from the camera behind and above it.
constexpr float kPounceFrom = 0.2f;
constexpr float kPounceTo = 0.4f;

// The jungle's middle stage, whose squads bring down the tiger of a hero of level 5.
constexpr int kTigerRow = 14;

// How far round the tiger every fighter shows whole or not at all in its first picture, in metres.
constexpr float kTigerFightReach = 8.0f;

// How near the tiger an enemy stands when the two are seen to fight, in metres.
constexpr float kTigerClawReach = 3.0f;

// How squarely the foe of the tiger's pounce stands before it, as the cosine of the angle off its heading: within
// about 45 degrees, so the pounce is seen to go at that foe.
constexpr float kClawsAhead = 0.7f;

// The hero's animal companion as it goes along, by its model.
PictureSubject AnimalSubject(Driver& driver, const std::string& what) {
    for (GameEntity animal : Members(driver.game()->contexts().game, GameMatcher::Animal))
        if (animal.hasAnimalView() && animal.animalView().value &&
            animal.animalView().value->object().activeInHierarchy())
            return {.what = what, .object = &animal.animalView().value->object()};
    return {.what = what};
}

// Whether the companion stands whole by its model: one that wandered off teleports back to the hero, shrinking to
// nothing and growing back, and the check of a picture's subject sees the shrunken model as in the open.
bool StandsWhole(GameEntity animal, const engine::SceneObject* model) {
    return !animal.isAnimalTeleporting() && model != nullptr && model->transform().localScale().x > 0.99f;
}

// The share of the screen's width and height along each edge that the hurt tiger's picture keeps it out of: the
// counters and the side buttons stand there.
constexpr float kMiddleMargin = 0.2f;

// How many frames of the bar shown the hurt tiger's picture waits at most for it to stand so.
constexpr std::int64_t kHurtFramesAtMost = 10 * kFramesPerSecond;

// The tiger counts as nearly down with a third of its health or less left.
constexpr int kTigerNearlyDown = 3;

// Whether a model lies whole in the middle of the view, away from the screen's edges and the display along them.
bool InMiddleOfView(Driver& driver, const engine::SceneObject* model) {
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    const auto rect = camera != nullptr && model != nullptr ? ScreenRectOf(*model, *camera) : std::nullopt;
    if (!rect)
        return false;
    const engine::Rect at = *rect;
    const engine::Vec2 size = driver.runtime()->screenSize();
    return at.x > size.x * kMiddleMargin && at.x + at.width < size.x * (1 - kMiddleMargin) &&
           at.y > size.y * kMiddleMargin && at.y + at.height < size.y * (1 - kMiddleMargin);
}

// How far round the wolf no warrior or foe stands where it is pictured with its coins, in metres: a step clear of
// the squads, so that the coins on its back show against the ground and not among the fighters' weapons.
constexpr float kWolfElbowRoom = 3.0f;

// The share of the screen's width along each side that the wolf's coin pictures keep it out of: the rails of side
// buttons stand there, and a wolf beside them reads as squeezed into the corner.
constexpr float kWolfSideMargin = 0.1f;

// How near the hero the wolf comes, in metres, to be pictured with its coins at his side rather than out at a coin.
constexpr float kWolfBesideTheHero = 2.5f;

// Whether the wolf stands out in the open: in clear sight, clear of the display, away from the screen's sides, and
// with no warrior or foe at its elbow (the hero beside it is no crowd).
bool WolfInTheOpen(Driver& driver, const PictureSubject& wolf) {
    if (!InClearSight(driver, wolf) || !ClearOfHud(driver, {wolf}))
        return false;
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    const auto rect = camera != nullptr ? ScreenRectOf(*wolf.object, *camera) : std::nullopt;
    const float width = driver.runtime()->screenSize().x;
    if (!rect || rect->x < width * kWolfSideMargin || rect->x + rect->width > width * (1 - kWolfSideMargin))
        return false;
    const engine::Vec3 at = wolf.object->transform().position();
    return ObjectsNear(driver, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::Transform}), at,
                       kWolfElbowRoom)
               .empty() &&
           ObjectsNear(driver, units::LivingEnemies().AllOf({GameMatcher::Transform}), at, kWolfElbowRoom).empty();
}

}  // namespace

// Takes an animal of the shop (its tile's name, "Tiger") with the locked tile's button, which plays an advert
// for an animal of adverts and pays gems for one of gems, and leaves the shop. A shop left just before is first
// let slide off the screen, where the shop's button shows again; play goes on while this one slides away.
// `taken`, if given, runs with the animal just taken, before the shop is left.
bool Tour::TakeAnimal(Driver& driver, const std::string& animal, const std::string& shot,
                      const std::function<void()>& taken) {
    if (!WaitUntil(
            driver, [&] { return Tappable(driver, "ShopButton"); }, 5))
        return Miss(shot, fmt::format("the shop's button did not show to take the {}", animal));
    if (!Tap(driver, "ShopButton", shot) || !Tap(driver, "SkinAnimalVendor/Tabs/TabAnimals", shot))
        return false;
    driver.RunFrames(40);
    if (!Tap(driver, "AnimalPanels/Offer" + animal, shot))
        return false;
    driver.RunFrames(30);
    if (!Tap(driver, "SkinAnimalVendor/LockedButtons", shot))
        return false;
    // The last advert, or the gems, unlock the animal and take it at once.
    auto unlocked = [&] {
        UiContext& ui = driver.game()->contexts().ui;
        const auto tiles = Members(ui, UiMatcher::AllOf({UiMatcher::UIDataKey, UiMatcher::BuffAvailable}));
        for (UiEntity tile : tiles)
            if (tile.uIDataKey().value == animal)
                return tile.buffAvailable().value;
        return false;
    };
    if (!WaitUntil(
            driver, [&] { return unlocked() && Tappable(driver, "SkinAnimalVendor/Exit"); }, 60)) {
        UiContext& ui = driver.game()->contexts().ui;
        const auto tiles = Members(ui, UiMatcher::AllOf({UiMatcher::UIDataKey, UiMatcher::BuffRewardCount}));
        std::string counts;
        for (UiEntity tile : tiles)
            counts += fmt::format(" {}={}", tile.uIDataKey().value, tile.buffRewardCount().value);
        return Miss(shot, "the shop did not unlock the " + animal + ";" + counts);
    }
    driver.RunFrames(30);
    if (taken)
        taken();
    if (!Tap(driver, "SkinAnimalVendor/Exit", shot))
        return false;
    // Play goes on once the panel is seen to swing off the shop's button on its way out, though the button itself
    // shows again only once the panel has left the screen: the next visit waits for that.
    const engine::SceneObject* button = Find(driver, "ShopButton");
    const engine::SceneObject* shop = Find(driver, "SkinAnimalVendor");
    const auto panelOverButton = [&] {
        const auto at = button != nullptr ? driver.ScreenCentre(*button) : std::nullopt;
        const engine::Graphic* hit = at ? driver.runtime()->ui().Raycast(*at) : nullptr;
        for (const engine::SceneObject* o = hit != nullptr ? &hit->object() : nullptr; o != nullptr;
             o = o->parentObject())
            if (o == shop)
                return true;
        return false;
    };
    if (!WaitUntil(
            driver, [&] { return !panelOverButton(); }, 5))
        return Miss(shot, "the shop's panel never swung off its button");
    return true;
}

// Level 3 with a hero of level 5 who has gems for the tiger, the wolf and the sheep and has watched one of the
// rabbit's two adverts: after the shop's first-visit animal the rabbit comes for an advert, the tiger fights a
// battle at the hero's side, then the wolf fetches coins and the sheep goes along.
void Tour::AnimalCompanion() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 5, .hardCurrency = 120, .animalAdverts = {{"Rabbit", 1}}})) {
        Miss("animal_companion", "the save did not start");
        return Finish(*driver, "animal companion");
    }
    if (!VisitShopFirstTime(*driver, "animal_companion"))
        return Finish(*driver, "animal companion");
    if (!TakeAnimal(*driver, "Rabbit", "animal_companion") || !TakeAnimal(*driver, "Tiger", "animal_companion"))
        return Finish(*driver, "animal companion");
    campaign::CampaignBot bot(*driver, kTourBot);
    if (!IntoBattle(*driver, bot, 600)) {
        Miss("animal_companion", "the bot started no battle: " + bot.why());
        return Finish(*driver, "animal companion");
    }
    // The companion is pictured once the fight round it leaves it in the open, where it reads at a glance, the
    // hero free beside it and no fighter near them cut at the edge or under a side button. Best in the middle of
    // the view with an enemy at its claws, so that it is seen fighting rather than trailing behind; else at least
    // once the companion itself is in the open.
    const auto tiger = [&] { return AnimalSubject(*driver, "the companion"); };
    const auto standsOut = [&] {
        return StandsOut(*driver, tiger(), kTigerFightReach) && InClearSight(*driver, HeroSubject(*driver));
    };
    const auto fighting = [&] {
        const PictureSubject animal = tiger();
        return animal.object != nullptr && InMiddleOfView(*driver, animal.object) &&
               !ObjectsNear(*driver, units::LivingEnemies().AllOf({GameMatcher::Transform}),
                            animal.object->transform().position(), kTigerClawReach)
                    .empty() &&
               InClearSight(*driver, animal) && InClearSight(*driver, HeroSubject(*driver));
    };
    // The first stage's fight is short: the looser moments get their time before it is over.
    if (!PlayUntil(*driver, bot, fighting, 12) && !PlayUntil(*driver, bot, standsOut, 10))
        PlayUntil(
            *driver, bot, [&] { return InClearSight(*driver, tiger()); }, 10);
    Shot(*driver, "animal_companion", tiger());
    // The buffs of the bonus column that show in the battle, each for its advert, while the bot fights on.
    PlayUntil(
        *driver, bot,
        [&] {
            for (const char* button : {"Magnet", "Sword", "Aura"}) {
                const std::string face = std::string("PlayerBonusCanvas/BonusColumn/") + button + "/Body/Face";
                if (Tappable(*driver, face))
                    Tap(*driver, face, "animal_companion");
            }
            AcceptMoneyOffer(*driver);
            return !See(*driver).inBattle;
        },
        300);
    for (const char* animal : {"Wolf", "Sheep"}) {
        if (!PlayUntil(
                *driver, bot, [&] { return Tappable(*driver, "ShopButton"); }, 120) ||
            !TakeAnimal(*driver, animal, "animal_companion"))
            break;
        PlayUntil(
            *driver, bot,
            [&] {
                AcceptMoneyOffer(*driver);
                return false;
            },
            60);
    }
    Finish(*driver, "animal companion");
}

// From a save with the wolf's gems: the shop's first visit, the wolf taken, and the bot into the first battle.
bool Tour::WolfIntoBattle(Driver& driver, campaign::CampaignBot& bot, const ReturningPlayer& save,
                          const std::string& shot) {
    if (!StartFrom(driver, save))
        return Miss(shot, "the save did not start");
    if (!VisitShopFirstTime(driver, shot) || !TakeAnimal(driver, "Wolf", shot))
        return false;
    if (!IntoBattle(driver, bot, 600))
        return Miss(shot, "the bot started no battle: " + bot.why());
    return true;
}

// While the squads fight on and until `done` holds, the hero halts `standOff` metres short of a coin the fallen
// have left, beyond its own reach and within the wolf's, and waits while the wolf goes for it. Once the last
// squad is down every loose coin flies to the hero, so this lasts only as long as the battle. `watch` is called
// at every look at the wolf.
void Tour::FetchCoins(Driver& driver, campaign::CampaignBot& bot, float standOff, const std::function<bool()>& done,
                      const std::function<void()>& watch) {
    GameContext& game = driver.game()->contexts().game;
    const auto settled = [&] {
        watch();
        return done() || (!OnTrip(game) && !Teleporting(game));
    };
    const std::int64_t last = driver.frames() + 240 * kFramesPerSecond;
    while (driver.frames() < last && !done() && See(driver).inBattle) {
        watch();
        const auto hero = driver.game()->heroPosition();
        const std::optional<engine::Vec3> coin = hero ? NearestLyingCoin(game, *hero) : std::nullopt;
        if (!coin || !WolfMayAct(driver) || Flat(*coin, *hero) > 15) {
            bot.PlayFrames(10);
            continue;
        }
        const float d = Flat(*coin, *hero);
        const engine::Vec3 stand = d > 0.01f ? *coin + (*hero - *coin) * (standOff / d) : *hero;
        Walk(driver, stand, 0.5f, 4);
        const auto setsOut = [&] {
            watch();
            return OnTrip(game);
        };
        if (!WaitUntil(driver, setsOut, 3) && !Teleporting(game) && !Wolf(game).null()) {
            // The wolf looks for coins only as it comes up to the hero, and a short walk may leave it standing
            // within its slack of him: the hero then goes round the coin at the same distance, away from the wolf,
            // far enough that it has to follow.
            const engine::Vec3 out = stand - *coin;
            const engine::Vec3 left{-out.z, 0.0f, out.x}, right{out.z, 0.0f, -out.x};
            const engine::Vec3 wolf = ScenePosition(Wolf(game));
            const engine::Vec3 round = *coin + (Flat(*coin + left, wolf) > Flat(*coin + right, wolf) ? left : right);
            Walk(driver, round, 0.5f, 4);
            WaitUntil(driver, setsOut, 3);
        }
        WaitUntil(driver, settled, 8);
    }
}

// Level 3 with a hero of level 5 who has the gems for the wolf: the wolf is taken before the first battle and
// goes into it at the hero's heels. The hero stops 4 m short of coins the fallen have left, twice its own reach
// and well within the wolf's, and the wolf runs out, takes one onto its back and brings it back.
//
// Whether the wolf comes to stand out in the open on those trips, rather than among the squads, is the battle's
// chance, and the battle of one seed plays out otherwise on each screen's shape. As for the tiger, the game's seeds
// are tried in turn without pictures until one brings both moments about, and that seed then plays them with the
// pictures. With none such, the first seed's play is pictured at the looser moments: the wolf in clear sight.
void Tour::WolfCoinRun() {
    constexpr int kSeedsToTry = 12;
    for (int tried = 0; tried < kSeedsToTry; ++tried) {
        const std::uint32_t seed = settings_.seed + static_cast<std::uint32_t>(tried);
        const WolfCoinPlay play = WolfCoinsFrom(seed, WolfCoinPass::Try);
        if (play == WolfCoinPlay::NotStarted)
            return;
        if (play == WolfCoinPlay::InTheOpen) {
            WolfCoinsFrom(seed, WolfCoinPass::InTheOpen);
            return;
        }
    }
    WolfCoinsFrom(settings_.seed, WolfCoinPass::InClearSight);
}

// One play of that scene from a seed: whether the wolf stood out in the open at both its moments. A try takes no
// picture and records no miss.
Tour::WolfCoinPlay Tour::WolfCoinsFrom(std::uint32_t seed, WolfCoinPass pass) {
    auto driver = NewDriver("accept", "", seed);
    campaign::CampaignBot bot(*driver, kTourBot);
    const bool pictures = pass != WolfCoinPass::Try;
    const auto finish = [&](WolfCoinPlay play) {
        Finish(*driver, "wolf coin run");
        return play;
    };
    const auto miss = [&](const std::string& shot, const std::string& why) {
        if (pictures)
            Miss(shot, why);
    };
    if (!WolfIntoBattle(*driver, bot, {.row = 4, .heroLevel = 5, .hardCurrency = 40}, "wolf_fetches_coin"))
        return finish(WolfCoinPlay::NotStarted);
    GameContext& game = driver->game()->contexts().game;
    const auto carries = [&] {
        GameEntity wolf = Wolf(game);
        return !wolf.null() && ((wolf.hasAnimalGoldCount() && wolf.animalGoldCount().value > 0) ||
                                (wolf.hasAnimalSilverCount() && wolf.animalSilverCount().value > 0));
    };
    const auto shows = [&](const PictureSubject& wolf) {
        return pass == WolfCoinPass::InClearSight ? InClearSight(*driver, wolf) : WolfInTheOpen(*driver, wolf);
    };
    const auto take = [&](const std::string& shot, const PictureSubject& wolf) {
        return !pictures || TakeInSight(*driver, shot, wolf);
    };
    // The fetch is pictured as it shows: the coin just up on the wolf's back, the wolf still out where the coin
    // lay rather than back at the hero's side, caught within a second of it landing at a moment when the wolf
    // shows as asked (the desert's cacti stand in front of it now and then, and the squads crowd it). A fetch
    // that never shows so is let go: the wolf hands that coin over and the hero sends it for the next.
    constexpr float kStandOff = 4.0f;
    bool fetching = false;
    std::int64_t landedAt = -1;
    FetchCoins(
        *driver, bot, kStandOff, [&] { return fetching && carries(); },
        [&] {
            if (fetching)
                return;
            // A wolf that hands its coins over and goes for the next starts that coin's second afresh.
            if (!carries()) {
                landedAt = -1;
                return;
            }
            if (landedAt < 0)
                landedAt = driver->frames();
            const PictureSubject wolf = AnimalSubject(*driver, "the wolf with the coin it fetched");
            if (driver->frames() <= landedAt + kFetchFramesAtMost && shows(wolf))
                fetching = take("wolf_fetches_coin", wolf);
        });
    if (!fetching) {
        miss("wolf_fetches_coin", "the wolf was never seen with the coin it had just taken");
        if (!pictures)
            return finish(WolfCoinPlay::Crowded);
    }
    // The wolf brings its coins back to the hero and hands them over as it reaches him. The picture is of it close
    // beside him with them: on this trip, while he waits for it; else on a later one while the battle lasts, as it
    // comes back to him with its coin within the few steps he stands off from the coins.
    const auto withCoinsWithin = [&](float reach) {
        GameEntity wolf = Wolf(game);
        const auto hero = driver->game()->heroPosition();
        return !wolf.null() && hero && carries() && Flat(ScenePosition(wolf), *hero) < reach &&
               shows(AnimalSubject(*driver, "the wolf with its coins"));
    };
    bool onBack = false;
    if (WaitUntil(
            *driver, [&] { return !carries() || withCoinsWithin(kWolfBesideTheHero); }, 8) &&
        carries())
        onBack = take("wolf_coins_on_back", AnimalSubject(*driver, "the wolf with its coins"));
    if (!onBack)
        FetchCoins(
            *driver, bot, kStandOff, [&] { return onBack; },
            [&] {
                if (!onBack && withCoinsWithin(kStandOff))
                    onBack = take("wolf_coins_on_back", AnimalSubject(*driver, "the wolf with its coins"));
            });
    if (onBack)
        return finish(WolfCoinPlay::InTheOpen);
    if (pass == WolfCoinPass::InClearSight && carries())
        ShotOnceInSight(*driver, "wolf_coins_on_back",
                        [&] { return AnimalSubject(*driver, "the wolf with its coins"); });
    else
        miss("wolf_coins_on_back", "the wolf was never seen beside the hero with its coins during the battle");
    return finish(WolfCoinPlay::Crowded);
}

namespace {

// How far from the lion a bot stands at its flank, pressed against it in the picture.
constexpr float kLionsFlank = 2.0f;

// How squarely the lion's face is turned to the camera where its picture shows it: the camera looks up the
// island, so a lion looking down it shows its face.
constexpr float kFacingTheCamera = 0.7f;

// Whether the lion stands whole where it is.
bool LionWhole(Driver& driver) {
    for (GameEntity animal : Members(driver.game()->contexts().game, GameMatcher::Animal))
        if (animal.hasAnimalView() && animal.animalView().value &&
            animal.animalView().value->object().activeInHierarchy())
            return StandsWhole(animal, &animal.animalView().value->object());
    return false;
}

// The lion comes to rest at its place behind the hero, which a moving one would cross, and stands whole there.
void LionAtRest(Driver& driver) {
    WaitUntil(
        driver,
        [&] {
            for (GameEntity animal : Members(driver.game()->contexts().game, GameMatcher::Animal))
                if (animal.hasAnimalView() && animal.animalView().value &&
                    animal.animalView().value->object().activeInHierarchy() && animal.hasVelocityRatio())
                    return animal.velocityRatio().value < 0.05f && LionWhole(driver);
            return true;
        },
        3);
}

}  // namespace

// Level 3 with a hero of level 5 who owns the shop's other animals and has watched one of the lion's two adverts:
// the second advert brings the lion, the last locked tile of the row, and the shop is pictured with it open and
// chosen. The lion follows the hero long enough to roar. In the battle after, the aura of the bonus column is
// taken and a warrior bot near the hero wears the buff's icon.
void Tour::LionCompanion() {
    auto driver = NewDriver();
    // A player who has filled the row but for the lion, so that its picture shows the shop with every tile open,
    // unlike the first visit's grid of locks and prices.
    const ReturningPlayer save{
        .row = 4,
        .heroLevel = 5,
        .animalAdverts = {{"Rabbit", 2}, {"Sheep", 30}, {"Wolf", 40}, {"Tiger", 50}, {"Lion", 1}}};
    if (!StartFrom(*driver, save)) {
        Miss("window_shop_lion", "the save did not start");
        return Finish(*driver, "lion companion");
    }
    // The player looks at the lion's price first, and takes it on the next visit.
    if (!Tap(*driver, "ShopButton", "window_shop_lion") ||
        !Tap(*driver, "SkinAnimalVendor/Tabs/TabAnimals", "window_shop_lion"))
        return Finish(*driver, "lion companion");
    driver->RunFrames(40);
    if (Tap(*driver, "AnimalPanels/OfferLion", "window_shop_lion"))
        driver->RunFrames(30);
    Tap(*driver, "SkinAnimalVendor/Exit", "window_shop_lion");
    bool pictured = false;
    const bool took = TakeAnimal(*driver, "Lion", "lion_companion", [&] {
        pictured = true;
        UiContext& ui = driver->game()->contexts().ui;
        for (UiEntity tile : Members(
                 ui, UiMatcher::AllOf({UiMatcher::UIDataKey, UiMatcher::AnimalBuffButton, UiMatcher::BuffAvailable})))
            if (!tile.buffAvailable().value)
                Miss("window_shop_lion", "the row still held a locked animal: " + tile.uIDataKey().value);
        Shot(*driver, "window_shop_lion",
             {.what = "the lion's tile",
              .object = Find(*driver, "AnimalPanels/OfferLion"),
              .windows = {"SkinAnimalVendor"}});
    });
    if (!pictured)
        Miss("window_shop_lion", "the lion was not taken in the shop");
    if (!took)
        return Finish(*driver, "lion companion");
    // An animal calls out every 35 to 50 seconds while it goes along. The hero then walks towards the camera, down
    // past the bots waiting on their pads to a spot a few steps in front of them by the shore, and stops; the lion,
    // which keeps behind him, comes down after him between him and the bots, its face and mane turned to the
    // camera, rather than showing its back from above. With no bot in the camp yet he walks as far onto the sand.
    driver->RunFrames(8 * kFramesPerSecond);
    if (const auto hero = driver->game()->heroPosition()) {
        const auto bots =
            ObjectsNear(*driver, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::Transform}),
                        *hero, kCampReach);
        engine::Vec3 middle{0.0f};
        for (const engine::SceneObject* bot : bots)
            middle += bot->transform().position() / static_cast<float>(bots.size());
        WalkPath(*driver, bots.empty() ? *hero + kDownTheCamp : middle + kBeforeTheBots, 6);
    }
    driver->LiftFinger();
    driver->RunFrames(kFramesPerSecond / 2);
    // The armoury's store count may stand at the bottom of the view from there: the hero shifts a step or so until
    // it lies off the screen or clear of the ability button, with the lion still in sight.
    if (const auto hero = driver->game()->heroPosition()) {
        const auto* armoury = driver->game()->runtime().world().FindBehaviour<ArmouryView>(true);
        const engine::SceneObject* storeCount = armoury != nullptr && armoury->currentArmouryResource
                                                    ? &armoury->currentArmouryResource->object()
                                                    : nullptr;
        // Never a step back north: the hero would turn round and the lion, keeping behind him, would walk round
        // in front of him and show its back.
        // The lion must stand apart, too: pressed against a bot waiting on its pad it reads as one of the heap.
        // A spot counts once the lion has come to rest behind the hero there, its face and mane turned to the
        // camera, whole and in clear sight with no bot at its flank.
        std::vector<engine::Vec3> spots = SpotsAround(*hero, 1.0f, 2);
        std::erase_if(spots, [&](engine::Vec3 spot) { return spot.z > hero->z; });
        const auto lionApart = [&] {
            LionAtRest(*driver);
            const PictureSubject lion = AnimalSubject(*driver, "the lion");
            return LionWhole(*driver) && lion.object != nullptr &&
                   lion.object->transform().forward().z < -kFacingTheCamera && InClearSight(*driver, lion) &&
                   ObjectsNear(*driver,
                               GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::Transform}),
                               lion.object->transform().position(), kLionsFlank)
                       .empty();
        };
        StandClear(*driver, {AnimalSubject(*driver, "the lion")}, spots, {storeCount}, false, lionApart);
    }
    LionAtRest(*driver);
    // Trailing the hero it may still be under the side panel: the picture waits for it to come out beside him,
    // and for it to stand whole if it wandered off and is coming back.
    ShotOnceInSight(*driver, "lion_companion", [&] {
        return LionWhole(*driver) ? AnimalSubject(*driver, "the lion")
                                  : PictureSubject{.what = "the lion standing whole"};
    });
    // The lion follows him on past its longest wait between calls, so that it calls out at least once, before the
    // battle; the battle's picture hangs on when it starts.
    driver->RunFrames(53 * kFramesPerSecond);
    campaign::CampaignBot bot(*driver, kTourBot);
    if (!IntoBattle(*driver, bot, 600)) {
        Miss("battle_buffed_warrior", "the bot started no battle: " + bot.why());
        return Finish(*driver, "lion companion");
    }
    BuffedWarrior(*driver, bot);
    Finish(*driver, "lion companion");
}

// The aura of the bonus column is taken for its advert as the bot fights; the picture waits for a warrior bot
// near the hero that wears the buff's icon, best caught as its slash flies.
void Tour::BuffedWarrior(Driver& driver, campaign::CampaignBot& bot) {
    GameContext& game = driver.game()->contexts().game;
    const std::string aura = "PlayerBonusCanvas/BonusColumn/Aura/Body/Face";
    bool taken = false;
    // The warriors near the hero that wear the aura's icon, each with whether its slash flies.
    struct Wearer {
        const engine::SceneObject* object;
        bool slashing;
    };
    const auto wearers = [&] {
        std::vector<Wearer> found;
        const auto hero = driver.game()->heroPosition();
        if (!hero)
            return found;
        for (GameEntity unit : Members(game, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Warrior,
                                                                 GameMatcher::Alive, GameMatcher::Transform}))) {
            engine::SceneTransform* at = TransformOf(unit);
            auto* view = at != nullptr ? at->object().GetBehaviour<Unit>() : nullptr;
            if (view == nullptr || !view->buffImage || Flat(ScenePosition(unit), *hero) > 5 ||
                view->buffImage->transform().localScale().x <= 0.99f)
                continue;
            found.push_back({&at->object(), view->warriorSlahsParticle && view->warriorSlahsParticle->isPlaying()});
        }
        return found;
    };
    // Such a warrior, swinging its slash when `slashing` asks so, and passing `accept` where one is given.
    auto buffed =
        [&](bool slashing,
            const std::function<bool(const engine::SceneObject&)>& accept = {}) -> const engine::SceneObject* {
        for (const Wearer& wearer : wearers())
            if ((wearer.slashing || !slashing) && (!accept || accept(*wearer.object)))
                return wearer.object;
        return nullptr;
    };
    const bool seen = PlayUntil(
        driver, bot,
        [&] {
            if (!taken && Tappable(driver, aura)) {
                // The aura comes for an advert: the stand-in covers the battle until it has played.
                taken = Tap(driver, aura, "battle_buffed_warrior");
                if (taken && !WatchAdvert(driver))
                    Miss("battle_buffed_warrior", "the aura's button played no advert");
            }
            AcceptMoneyOffer(driver);
            return taken && buffed(false) != nullptr;
        },
        300);
    if (!taken)
        return (void)Miss("battle_buffed_warrior", "the bonus column offered no aura");
    if (!seen)
        return (void)Miss("battle_buffed_warrior", "no warrior near the hero wore the aura's icon");
    // Held while the fight goes on for a moment at which one warrior wearing the aura is plainly the one: in the
    // open with nobody in front of it, few others wearing the icon and none of them at its elbow, and the squad it
    // fights round the hero, filling the frame. The aura reaches only a few steps from the hero, so such a moment
    // comes once the pack has thinned or fallen behind and only the few at his side keep the buff. Best with no bot
    // at all at its elbow; else one out of the heap as before, and at least one in the view.
    const auto warrior = [&](const engine::SceneObject* object) {
        return PictureSubject{.what = "the warrior wearing the aura", .object = object};
    };
    constexpr float kElbow = 2.0f;
    constexpr float kFightReach = 2.5f;
    constexpr std::size_t kFewBuffed = 3;
    // The squad round the hero that fills the frame, within the view's reach of him.
    constexpr float kFrameReach = 8.0f;
    constexpr std::size_t kFoesFillingFrame = 5;
    const auto botsAtElbow = [&](const engine::SceneObject& object) {
        return ObjectsNear(driver, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::Transform}),
                           object.transform().position(), kElbow)
            .size();
    };
    const auto foesInFrame = [&] {
        const auto hero = driver.game()->heroPosition();
        return hero ? ObjectsNear(driver, units::LivingEnemies().AllOf({GameMatcher::Transform}), *hero, kFrameReach)
                          .size()
                    : 0;
    };
    // Picked out by the aura among at least `foes` foes: `alone` asks for no other bot at all at its elbow.
    const auto pickedOut = [&](bool alone, std::size_t foes) {
        return [&, alone, foes](const engine::SceneObject& object) {
            const auto others = wearers();
            const engine::Vec3 at = object.transform().position();
            const bool mateWearsIt = std::ranges::any_of(others, [&](const Wearer& other) {
                return other.object != &object && Flat(other.object->transform().position(), at) < kElbow;
            });
            return others.size() <= kFewBuffed && !mateWearsIt && (!alone || botsAtElbow(object) <= 1) &&
                   foesInFrame() >= foes && InClearSight(driver, warrior(&object));
        };
    };
    // Out of the heap: no other bot within two steps of it, and the fight round it whole on the screen.
    const auto standsOut = [&](const engine::SceneObject& object) {
        return botsAtElbow(object) <= 1 && StandsOut(driver, warrior(&object), kFightReach);
    };
    const auto best = [&]() -> const engine::SceneObject* {
        for (const engine::SceneObject* found :
             {buffed(true, pickedOut(true, kFoesFillingFrame)), buffed(false, pickedOut(true, kFoesFillingFrame)),
              buffed(false, pickedOut(false, kFoesFillingFrame)), buffed(false, pickedOut(true, 1)),
              buffed(false, pickedOut(false, 1)), buffed(true, standsOut), buffed(false, standsOut)})
            if (found != nullptr)
                return found;
        return nullptr;
    };
    // Where the warriors that charged in beside the hero wear the aura round the foe they fight, the hero steps
    // back a few strides, still well within its reach, so that they stand ahead of him as a squad, each under its
    // mark, rather than pressed against him; the picture is of one of them in the open there, best as its slash
    // flies. Failing that, the fight goes on as below.
    constexpr std::size_t kSquadWearing = 3;
    constexpr float kStepBack = 3.0f;
    constexpr float kAheadOfHero = 2.5f;
    if (const auto hero = driver.game()->heroPosition(); hero && wearers().size() >= kSquadWearing) {
        Walk(driver, *hero - engine::Vec3(0, 0, kStepBack), 0.4f, 1.5);
        Settle(driver);
        const auto ahead = [&](const engine::SceneObject& object) {
            const auto from = driver.game()->heroPosition();
            return from && Flat(object.transform().position(), *from) >= kAheadOfHero &&
                   InClearSight(driver, warrior(&object)) && ClearOfHud(driver, {warrior(&object)});
        };
        for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame, driver.RunFrames(1)) {
            if (wearers().size() < kSquadWearing)
                continue;
            const engine::SceneObject* found = buffed(true, ahead);
            if (found == nullptr)
                found = buffed(false, ahead);
            if (found != nullptr && TakeInSight(driver, "battle_buffed_warrior", warrior(found)))
                return;
        }
    }
    // The moment lasts a few seconds of the fight: it is pictured while it holds once the finger is lifted, as every
    // picture is taken.
    const bool pictured = PlayUntil(
        driver, bot,
        [&] {
            if (buffed(false, pickedOut(false, kFoesFillingFrame)) == nullptr)
                return false;
            Settle(driver);
            const engine::SceneObject* found = best();
            return found != nullptr && TakeInSight(driver, "battle_buffed_warrior", warrior(found));
        },
        120);
    if (pictured)
        return;
    ShotOnceInSight(driver, "battle_buffed_warrior", [&] {
        if (const engine::SceneObject* found = best())
            return warrior(found);
        return warrior(buffed(true) != nullptr ? buffed(true) : buffed(false));
    });
}

// The last stage of level 6 with a hero of level 5 who has the gems for the wolf. The hero stops 3.5 m short of
// coins the fallen have left; on one of those walks the wolf, trailing behind, is held up a step short of the
// hero's side for over a second and teleports there. Landing while a coin lies within its reach it sets out at
// once, while it still grows back, so the teleport ends during the trip and the wolf goes on to its coin.
//
// What holds the wolf up is another unit standing on the spot it was sent to beside the hero (the hero himself is
// no obstacle to it), so whether a battle brings that about is its chance. As for the tiger, the game's seeds are
// tried in turn until one brings it about. That play then wins the stage, and the next level's camp is pictured:
// the wolf, left behind at the stage's end, teleports to the hero's side as the level loads and grows back beside him
// there, clear of the fight's crowd. Where beside him it comes to stand is chance too: on the camp's shop side the
// shop stands in front of it, and close at his heels he does. Then the same play goes on through that level to the
// next one's load, where the wolf teleports to him once more, and only when it is hidden there too does the search
// go on to the next seed. Those chances are rare on some screens, where the fights play
// out otherwise, so the row of seeds is a long one; a seed's battle plays without pictures in moments.
void Tour::WolfTeleported() {
    constexpr int kSeedsToTry = 160;
    bool hidden = false;
    for (int tried = 0; tried < kSeedsToTry; ++tried) {
        const WolfPlay play = WolfTeleports(settings_.seed + static_cast<std::uint32_t>(tried));
        if (play == WolfPlay::NotStarted || play == WolfPlay::TeleportedOnTrip)
            return;
        hidden = hidden || play == WolfPlay::HiddenAtLevelStart;
    }
    Miss("wolf_teleported",
         hidden ? fmt::format("in none of {} battles was the wolf seen growing back beside the hero", kSeedsToTry)
                : fmt::format("in none of {} battles did a teleport of the wolf end while it was out for a coin",
                              kSeedsToTry));
}

// One play of that scene from a seed: whether a teleport of the wolf ended during one of its trips. When one did,
// the same play goes on to the picture, unless the wolf comes back out of sight there.
Tour::WolfPlay Tour::WolfTeleports(std::uint32_t seed) {
    auto driver = NewDriver("accept", "", seed);
    campaign::CampaignBot bot(*driver, kTourBot);
    if (!WolfIntoBattle(*driver, bot, {.row = 15, .heroLevel = 5, .hardCurrency = 40}, "wolf_teleported")) {
        Finish(*driver, "wolf teleported");
        return WolfPlay::NotStarted;
    }
    GameContext& game = driver->game()->contexts().game;
    // The wolf's own size, as it stands whole in the battle, for the picture to tell it growing back.
    std::optional<float> wholeSize;
    bool tripInTeleport = false, endedOnTrip = false;
    FetchCoins(
        *driver, bot, 3.5f, [&] { return endedOnTrip; },
        [&] {
            if (!Teleporting(game)) {
                endedOnTrip = endedOnTrip || (tripInTeleport && OnTrip(game));
                tripInTeleport = false;
                if (const engine::SceneObject* model = AnimalSubject(*driver, "the wolf").object; model && !wholeSize)
                    wholeSize = model->transform().localScale().x;
                return;
            }
            tripInTeleport = tripInTeleport || OnTrip(game);
        });
    if (!endedOnTrip) {
        Finish(*driver, "wolf teleported");
        return WolfPlay::NotThisTime;
    }
    const WolfPlay play = WolfAtLevelStart(*driver, wholeSize.value_or(1.0f));
    Finish(*driver, "wolf teleported");
    return play;
}

// The stage won, the next level loads under the menu, and the wolf teleports from the flag to the hero's side in
// the camp. Play is started again at once, as a player eager to go on taps it, so that the wolf is seen growing
// back by the hero: at four fifths of its size it has plainly just come, and is big enough to read as the wolf.
// A wolf that grows back out of clear sight is looked for at the start of the level after, and hidden there too
// records no miss: another seed is tried. A play that goes wrong otherwise records its miss and ends the search.
Tour::WolfPlay Tour::WolfAtLevelStart(Driver& driver, float wholeSize) {
    constexpr int kLevelStartsToTry = 2;
    // Game time enough for the bot to win every stage of a level, some minutes each.
    constexpr double kLevelSeconds = 1800.0;
    GameContext& game = driver.game()->contexts().game;
    campaign::CampaignBot winner(driver, {.stages = 1, .stagePictures = false});
    if (!winner.Play()) {
        Miss("wolf_teleported", "the stage after the teleports was not won: " + winner.why());
        return WolfPlay::TeleportedOnTrip;
    }
    for (int start = 0; start < kLevelStartsToTry; ++start) {
        // The wolf teleports in a battle too when it is held up: only the one as a new level loads is this one.
        const int level = See(driver).levelNumber;
        const bool loaded =
            start == 0 ? PlayUntil(
                             driver, winner, [&] { return Teleporting(game); }, 60)
                       : PlayUntil(
                             driver, winner, [&] { return See(driver).levelNumber != level && Teleporting(game); },
                             kLevelSeconds);
        if (!loaded) {
            // The level after has to be won first, so there the bot may be what failed.
            const bool reached = start == 0 || See(driver).levelNumber != level;
            Miss("wolf_teleported", reached ? "the wolf did not teleport to the hero as the next level loaded"
                                            : "the bot did not win through to the level after: " + winner.why());
            return WolfPlay::TeleportedOnTrip;
        }
        // On the level after, the bot may have started play before the wolf teleports: that teleport is then one
        // of the battle's, not the load's, and this level start is let go like a hidden one.
        if (!WaitUntil(
                driver, [&] { return Tappable(driver, "PlayButton"); }, 5) &&
            start > 0 && See(driver).inBattle)
            continue;
        if (!Tap(driver, "PlayButton", "wolf_teleported"))
            return WolfPlay::TeleportedOnTrip;
        if (WolfGrowsBackInSight(driver, wholeSize))
            return WolfPlay::TeleportedOnTrip;
    }
    return WolfPlay::HiddenAtLevelStart;
}

// Play started at a level's start, the wolf seen growing back beside the hero is pictured; whether it was seen.
bool Tour::WolfGrowsBackInSight(Driver& driver, float wholeSize) {
    GameContext& game = driver.game()->contexts().game;
    constexpr float kMostlyGrown = 0.8f;
    constexpr float kBesideTheHero = 3.0f;
    const auto wolf = [&] { return AnimalSubject(driver, "the wolf coming back by the hero"); };
    // The shrink at the flag passes through the same sizes: only a wolf that grew since it was last looked at, beside
    // the hero, is coming back.
    float sizeBefore = -1.0f;
    const bool growing = WaitUntil(
        driver,
        [&] {
            const PictureSubject subject = wolf();
            const auto hero = driver.game()->heroPosition();
            if (!Teleporting(game) || subject.object == nullptr || !hero)
                return false;
            const float size = subject.object->transform().localScale().x;
            const bool grew = sizeBefore >= 0.0f && size > sizeBefore;
            sizeBefore = size;
            return grew && size >= kMostlyGrown * wholeSize &&
                   glm::distance(subject.object->transform().position(), *hero) <= kBesideTheHero &&
                   InClearSight(driver, subject);
        },
        3);
    if (growing)
        TakeInSight(driver, "wolf_teleported", wolf());
    return growing;
}

// A stage of the jungle from a hero of level 5 with gems for the tiger: the shop's first-visit chick
// follows the hero long enough to call out, then the tiger goes into the battle at the hero's side and strikes
// the enemies there. The hero turns its back on each squad, so that the tiger, which keeps behind it, takes the
// squad's blows and falls; its revival offer is taken for an advert. The same play from the same save brings
// the tiger down again at the same moment, and there the offer is turned down.
//
// Whether the tiger strikes before it falls is the battle's chance. From the same save the game's seeds are
// tried in turn, without pictures, until one brings both about; that seed then plays the two answers. The tiger
// falls in few battles, about one in ten. Nor is the battle of one seed the same on every screen: the walk there
// goes after coins that were taken already and fly to the screen's corner, whose place in the world follows the
// screen's shape, and the stick's lean, read against the stick as drawn, rounds a little otherwise on each
// screen. A fight magnifies the smallest such difference until the hero and his foes stand elsewhere, so the seed
// that brings the fall about differs from one screen's shape to the next, and it may be far down the row.
void Tour::CompanionInBattle() {
    constexpr int kSeedsToTry = 40;
    std::uint32_t seed = settings_.seed;
    for (int tried = 0; tried < kSeedsToTry; ++tried) {
        auto driver = NewDriver("accept", "", settings_.seed + tried);
        std::int64_t unused = -1;
        const TigerPlay play = TigerFalls(*driver, TigerAnswer::None, unused);
        Finish(*driver, "companion in battle");
        if (play == TigerPlay::NotStarted)
            return;
        if (play == TigerPlay::StruckAndFell) {
            seed = settings_.seed + tried;
            break;
        }
    }
    std::int64_t hurtUnderThumb = -1;
    for (const TigerAnswer answer : {TigerAnswer::Accept, TigerAnswer::Reject}) {
        auto driver = NewDriver("accept", "", seed);
        TigerFalls(*driver, answer, hurtUnderThumb);
        Finish(*driver, "companion in battle");
    }
    if (hurtUnderThumb >= 0) {
        auto driver = NewDriver("accept", "", seed);
        TigerFalls(*driver, TigerAnswer::PictureHurt, hurtUnderThumb);
        Finish(*driver, "companion in battle");
    }
}

namespace {

// The warrior animal's scene object, or null.
const engine::SceneObject* TigerObject(GameContext& game) {
    for (GameEntity animal : Members(game, GameMatcher::Animal))
        if (animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Warrior &&
            animal.hasAnimalView() && animal.animalView().value)
            return &animal.animalView().value->object();
    return nullptr;
}

// Whether the tiger's attack clip stands where its pounce is widest: reared up, about to spring.
bool Pouncing(const engine::SceneObject* tiger) {
    const auto* animator = tiger != nullptr ? tiger->GetBehaviour<engine::Animator>() : nullptr;
    if (animator == nullptr)
        return false;
    const engine::AnimatorStateInfo state = animator->currentStateInfo();
    return state.IsName("Attack") && state.normalizedTime >= kPounceFrom && state.normalizedTime <= kPounceTo;
}

// Whether the tiger stands whole where it is.
bool TigerWhole(GameContext& game) {
    for (GameEntity animal : Members(game, GameMatcher::Animal))
        if (animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Warrior)
            return StandsWhole(animal, TigerObject(game));
    return false;
}

// Whether the tiger's health bar shows whole on the screen: the bar is drawn against the scene's depth, so no other
// figure of the fight may stand over it nearer the camera, where it would hide the bar's end.
bool TigerBarClear(Driver& driver, GameContext& game) {
    const engine::SceneObject* tiger = TigerObject(game);
    const auto* animal = tiger != nullptr ? tiger->GetBehaviour<Animal>() : nullptr;
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    if (animal == nullptr || !animal->healthBar || camera == nullptr || !animal->healthBar->activeInHierarchy())
        return false;
    const engine::SceneTransform* drawn = animal->healthBar->transform().Find("Bar");
    const auto bar = ScreenRectOf(drawn != nullptr ? drawn->object() : *animal->healthBar, *camera);
    if (!bar)
        return false;
    const float barDepth = camera->WorldToScreenPoint(animal->healthBar->transform().position()).z;
    // A figure as the box a person of the fight fills, its effects aside, which spread far wider than what hides
    // the bar.
    const auto overBar = [&](engine::Vec3 feet) {
        engine::Vec2 lo{1e9f}, hi{-1e9f};
        float nearest = 1e9f;
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner = feet + engine::Vec3{(i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 2.0f : 0.0f,
                                                            (i & 4) != 0 ? 0.5f : -0.5f};
            const engine::Vec3 at = camera->WorldToScreenPoint(corner);
            lo = glm::min(lo, engine::Vec2{at.x, at.y});
            hi = glm::max(hi, engine::Vec2{at.x, at.y});
            nearest = std::min(nearest, at.z);
        }
        return nearest < barDepth && lo.x < bar->x + bar->width && bar->x < hi.x && lo.y < bar->y + bar->height &&
               bar->y < hi.y;
    };
    for (GameEntity unit : Members(game, GameMatcher::Unit)) {
        const engine::SceneTransform* at = TransformOf(unit);
        if (at != nullptr && &at->object() != tiger && at->object().activeInHierarchy() && overBar(at->position()))
            return false;
    }
    const auto hero = driver.game()->heroPosition();
    return !hero || !overBar(*hero);
}

}  // namespace

// One play of that scene, up to the tiger's fall and the answer to its revival offer.
Tour::TigerPlay Tour::TigerFalls(Driver& driver, TigerAnswer answer, std::int64_t& hurtUnderThumb) {
    const bool accept = answer == TigerAnswer::Accept;
    const bool trying = answer == TigerAnswer::None;
    if (!StartFrom(driver, {.row = kTigerRow, .heroLevel = 5, .silver = 400, .hardCurrency = 120})) {
        Miss("companion_in_battle", "the save did not start");
        return TigerPlay::NotStarted;
    }
    if (!Tap(driver, "ShopButton", "companion_in_battle") ||
        !Tap(driver, "SkinAnimalVendor/Tabs/TabAnimals", "companion_in_battle"))
        return TigerPlay::NotStarted;
    driver.RunFrames(40);
    TakeTutorialAnimal(driver, "companion_in_battle");
    Tap(driver, "SkinAnimalVendor/Exit", "companion_in_battle");
    // An animal calls out every 35 to 50 seconds while it goes along.
    driver.RunFrames(52 * kFramesPerSecond);
    if (!TakeAnimal(driver, "Tiger", "companion_in_battle"))
        return TigerPlay::NotStarted;
    GameContext& game = driver.game()->contexts().game;
    // The tiger is seen to strike as it rears up to pounce, claws out, at a foe close before it, and neither
    // stands buried in the fight, so the blow reads at a glance. The blow itself lands a moment after the clip has
    // played out, with the tiger at rest again, so the moment is chosen by the clip's own time; the foe it goes
    // for is let go of before then, so the foe is whichever stands within its claws' reach before it.
    auto tigerStrikes = [&] {
        for (GameEntity animal : Members(game, GameMatcher::Animal)) {
            if (!animal.hasAnimalEffectType() || animal.animalEffectType().value != AnimalEffectType::Warrior)
                continue;
            const engine::SceneObject* tiger = TigerObject(game);
            if (!animal.isAlive() || !Pouncing(tiger) || !InClearSight(driver, {.what = "the tiger", .object = tiger}))
                return false;
            const engine::Vec3 at = tiger->transform().position();
            const engine::Vec3 ahead = tiger->transform().forward();
            for (const engine::SceneObject* foe :
                 ObjectsNear(driver, units::LivingEnemies().AllOf({GameMatcher::Transform}), at, kTigerClawReach)) {
                engine::Vec3 to = foe->transform().position() - at;
                to.y = 0;
                const bool before = glm::length(to) > 0.01f && glm::dot(glm::normalize(to), ahead) > kClawsAhead;
                if (before && InClearSight(driver, {.what = "the tiger's foe", .object = foe}))
                    return true;
            }
            return false;
        }
        return false;
    };
    campaign::CampaignBot bot(driver, kTourBot);
    if (!IntoBattle(driver, bot, 600)) {
        Miss("companion_in_battle", "the bot started no battle: " + bot.why());
        return TigerPlay::NotStarted;
    }
    // A hit shows the tiger's health bar over it for a moment and a half.
    auto tigerHurt = [&] {
        for (GameEntity animal : Members(game, GameMatcher::Animal))
            if (animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Warrior)
                return animal.isAlive() && animal.hasAnimalHBTimer() && animal.hasHealth() && animal.hasMaxHealth() &&
                       animal.health().value < animal.maxHealth().value;
        return false;
    };
    // Whether the tiger has so little health left that the next blow or two bring it down: the hurt tiger's picture
    // waits no longer for a better moment then.
    auto tigerNearlyDown = [&] {
        for (GameEntity animal : Members(game, GameMatcher::Animal))
            if (animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Warrior)
                return animal.hasHealth() && animal.hasMaxHealth() &&
                       animal.health().value * kTigerNearlyDown <= animal.maxHealth().value;
        return false;
    };
    // Between battles the bot takes the army out again.
    const std::string offer = "AnimalResurrection/Window/";
    bool struck = false;
    std::int64_t struckAt = -1;
    bool hurtShown = false;
    std::int64_t hurtSince = -1;
    std::int64_t hurtFrames = 0;
    bool turned = false;
    const std::int64_t last = driver.frames() + 300 * kFramesPerSecond;
    while (driver.frames() < last && !Tappable(driver, offer + "Accept")) {
        if (!See(driver).inBattle) {
            bot.PlayFrames(10);
            continue;
        }
        for (int i = 0; i < 10; ++i) {
            if (!struck && TigerWhole(game) && tigerStrikes()) {
                struck = true;
                struckAt = driver.frames();
                if (accept)
                    Shot(driver, "companion_strikes", {.what = "the tiger as it strikes", .object = TigerObject(game)});
                else
                    Settle(driver);
            }
            // The bar grows in over a fifth of a second; the picture is taken between the frames the play runs
            // anyway, so the fight goes on exactly as without it. It waits up to ten seconds of the bar shown,
            // over however many hits, and no longer than the tiger has health to spare, for a moment when the tiger
            // stands whole in the open in the middle of the view, clear of the side buttons, and no other figure stands
            // over the bar: each hit shows the bar a moment and a half only, so a wait that starts again with every hit
            // would never end. It comes a second after the strike's picture at the soonest, which would else be the
            // same frame twice. The stick's ring, shown while the thumb is down, would lie over the pair, and the hero
            // is mostly on the move as he covers the tiger: the first such moment under the thumb is noted instead,
            // and a play of its own goes the same way up to it, lifts the thumb there and takes the picture, so that
            // this play goes on to the tiger's fall as the others do.
            const std::string stick = "Joystick/Background";
            // The tiger whole in the open in the middle of the view, and no other figure over its bar.
            const auto clearMoment = [&](const PictureSubject& hurt) {
                return TigerWhole(game) && TigerBarClear(driver, game) && InClearSight(driver, hurt) &&
                       InMiddleOfView(driver, hurt.object);
            };
            if (accept && !hurtShown && !TigerWhole(game))
                hurtSince = -1;  // a bar seen before a teleport says nothing of the one after it
            else if (accept && !hurtShown && (struckAt < 0 || driver.frames() >= struckAt + kFramesPerSecond)) {
                if (!tigerHurt())
                    hurtSince = -1;
                else if (hurtSince < 0)
                    hurtSince = driver.frames();
                else if (const PictureSubject hurt{.what = "the hurt tiger", .object = TigerObject(game)};
                         ++hurtFrames, driver.frames() >= hurtSince + 15 && InSight(driver, hurt)) {
                    const bool clear = clearMoment(hurt);
                    if (clear && Shown(driver, stick)) {
                        hurtShown = true;
                        hurtUnderThumb = driver.frames();
                    } else if (!Shown(driver, stick) &&
                               (clear || hurtFrames >= kHurtFramesAtMost || tigerNearlyDown())) {
                        hurtShown = true;
                        TakeInSight(driver, "companion_health_bar", hurt);
                    }
                }
            }
            if (answer == TigerAnswer::PictureHurt && driver.frames() == hurtUnderThumb) {
                driver.LiftFinger();
                driver.RunFrames(1);
                // The replay must come to the moment the first play noted: the ring gone, the tiger still whole
                // in the open with its bar clear, else it went another way and the picture is of something else.
                const PictureSubject hurt{.what = "the hurt tiger", .object = TigerObject(game)};
                if (Shown(driver, stick) || !tigerHurt() || !clearMoment(hurt))
                    Miss("companion_health_bar", "playing the same way again did not come to the moment noted");
                else
                    TakeInSight(driver, "companion_health_bar", hurt);
                return TigerPlay::NotThisTime;
            }
            Cover(driver, turned);
        }
    }
    const bool fell = Tappable(driver, offer + "Accept");
    driver.LiftFinger();
    if (answer == TigerAnswer::PictureHurt) {
        Miss("companion_health_bar", "playing the same way again never came to the moment noted under the thumb");
        return TigerPlay::NotThisTime;
    }
    if (trying)
        return struck && fell ? TigerPlay::StruckAndFell : TigerPlay::NotThisTime;
    if (accept && !struck)
        Miss("companion_strikes", "the tiger never struck an enemy");
    if (accept && !hurtShown)
        Miss("companion_health_bar", "the tiger was never hurt while it lived");
    if (!fell) {
        Miss("window_companion_revival", "the tiger did not fall");
        return TigerPlay::NotThisTime;
    }
    if (accept)
        Shot(driver, "window_companion_revival",
             WindowSubject(driver, "AnimalResurrection/Window", "the companion's revival window"));
    // The way to turn the offer down shows once its count-down has run out.
    const std::string button = offer + (accept ? "Accept" : "Reject");
    WaitUntil(
        driver, [&] { return Tappable(driver, button); }, 20);
    Tap(driver, button, "window_companion_revival");
    driver.RunFrames(5 * kFramesPerSecond);
    return struck ? TigerPlay::StruckAndFell : TigerPlay::NotThisTime;
}

}  // namespace playtest::tour
