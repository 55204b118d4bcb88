#pragma once
// The tour's one class, whose scenes are kept by feature in this folder's files; each scene plays one or more
// new installs through the driver and records its pictures and what it missed in the report.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "driver/tour.h"
#include "driver/tour/picture_subject.h"
#include "driver/tour/shot_list.h"
#include "driver/tour/tour_helpers.h"

namespace playtest::tour {

// The last stage of the last level holds the most squads: the largest battle.
inline constexpr int kLargestBattleRow = 27;

// The forest's one stage, whose trader a hero of level 3 with gold in hand meets once it is cleared.
inline const ReturningPlayer kForestTrader{.row = 1, .heroLevel = 3, .gold = 60};

class Tour {
public:
    Tour(const RunSettings& settings, const BootFn& boot, const TourOptions& options)
        : settings_(settings), boot_(boot), options_(options) {}

    // Plays the chosen scenes in the order of the scene table.
    TourReport Run();

    // One driver for each scene, and what a scene records (tour.cpp).
    std::unique_ptr<Driver> NewDriver(const std::string& consent = "accept", const std::string& adverts = "",
                                      std::uint32_t seed = 0);
    void Finish(Driver& driver, const std::string& scene);
    bool StartFrom(Driver& driver, const ReturningPlayer& save);
    // Saves the picture as it stands, and fails the tour on each label, bar or marker in it that runs into the
    // heads-up display or off the screen; false when it could not be taken.
    bool TakePicture(Driver& driver, const std::string& name);
    // A picture of a subject, settled as every picture is; refused, as a failure of the tour, unless the subject is
    // in sight (picture_subject.h).
    void Shot(Driver& driver, const std::string& name, const PictureSubject& subject);
    // The same with the finger kept down where it is, for a button caught while it is pressed in: settling would
    // lift the finger and so press the button.
    void ShotWithFingerDown(Driver& driver, const std::string& name, const PictureSubject& subject);
    // A finger pressed on `button` and held while it sinks in, then `name` taken of `subject` with the finger still
    // down (lifting it is the caller's, and makes the choice). False, with nothing pressed, when the button is not
    // on screen; a button that does not take the finger is missed as `notTaken`.
    bool ShotWithButtonHeld(Driver& driver, const engine::SceneObject* button, const std::string& name,
                            const std::string& notTaken, const PictureSubject& subject);
    // A picture of a subject of the world that walks about: settled, then held for up to three seconds until
    // the subject, as `subject` names it at that frame, is in sight; the game plays on meanwhile.
    void ShotOnceInSight(Driver& driver, const std::string& name, const std::function<PictureSubject()>& subject);
    // The same picture taken at once, without settling; false when it was refused or could not be taken.
    bool TakeInSight(Driver& driver, const std::string& name, const PictureSubject& subject);
    bool Moving(Driver& driver, const PictureSubject& subject);
    bool Miss(const std::string& what, const std::string& why);
    bool Tap(Driver& driver, const std::string& name, const std::string& purpose);

    // The main levels: the first start, play on each level, the large battle, defeats, resuming and the menu
    // (levels.cpp).
    void FirstStart();
    void FirstCampAtWork();
    void AskForTheRating(Driver& driver);
    void MainLevels();
    bool IntoLargestBattle(Driver& driver, campaign::CampaignBot& bot, const std::string& shot);
    void LargeBattleAndStrikes();
    void AskToLeaveBonusLevel(Driver& driver);
    bool FallInCave(Driver& driver);
    void DefeatAndRevival();
    void DefeatAndRestart();
    void StageResumed();
    void HeroSwordEffects();
    void HeroBigSwords();
    void PigRide();
    // From play through a settings button to the main menu and back; the menu's picture is of the hero when
    // `heroInMenu`, else of the play button.
    bool ThroughSettingsToMenu(Driver& driver, const std::string& button, const std::string& windowShot,
                               const std::string& menuShot, const std::string& backShot, bool heroInMenu);
    void MainMenuReturn();
    void SettingsRestart();
    void RateUsRated();

    // The camp's buildings and what they make (camp.cpp).
    void SkinChest();
    void CampBuildings();
    void ArmouryUpgradeZone();
    void ArmouryUpgraded();
    void UpgradesSparking();
    void GolemBattle();
    // The armoury's own camps start alike: a camp with silver enough for the armoury and its first upgrade, the
    // armoury bought there. Empty, with a miss for each of the camp's `shots`, where the save did not start.
    struct ArmouryCamp {
        GameEntity armoury;
        GameEntity zone;
        bool zoneOpen = false;
    };
    std::optional<ArmouryCamp> StartArmouryCamp(Driver& driver, const std::vector<std::string>& shots);
    GameEntity UpgradedSwordBearer(Driver& driver, engine::Vec3 besidePickup, double seconds);
    void FlagMarker(Driver& driver, campaign::CampaignBot& bot);
    bool IntoBattle(Driver& driver, campaign::CampaignBot& bot, double seconds);
    void TakeTutorialAnimal(Driver& driver, const std::string& shot);

    // The bonus levels: their list, chests, play and leaving (bonus_levels.cpp).
    // Opens the chests that `wanted` picks; with a `picture` named, each is pictured with the hero standing in its
    // zone, `standOff` from the zone's middle, as its ring all but fills.
    void OpenBonusChests(Driver& driver, const std::function<bool(GameEntity)>& wanted, const std::string& shot,
                         const std::string& picture = "", engine::Vec3 standOff = {});
    bool EnterBonusLevel(Driver& driver, int row, const std::string& shot);
    void BonusLevelPlayed();
    void ExitByPortal(Driver& driver);
    void EventChests();
    void BonusLevelsAndShop();
    void BonusLevelLeft();

    // The animal companions (companions.cpp).
    bool TakeAnimal(Driver& driver, const std::string& animal, const std::string& shot,
                    const std::function<void()>& taken = {});
    void AnimalCompanion();
    bool WolfIntoBattle(Driver& driver, campaign::CampaignBot& bot, const ReturningPlayer& save,
                        const std::string& shot);
    void FetchCoins(Driver& driver, campaign::CampaignBot& bot, float standOff, const std::function<bool()>& done,
                    const std::function<void()>& watch);
    void WolfCoinRun();
    // How a play of the wolf's coin run pictures it: not at all (a try), with the wolf out in the open at both its
    // moments, or at the looser moments where it is at least in clear sight.
    enum class WolfCoinPass { Try, InTheOpen, InClearSight };
    enum class WolfCoinPlay { NotStarted, Crowded, InTheOpen };
    WolfCoinPlay WolfCoinsFrom(std::uint32_t seed, WolfCoinPass pass);
    void LionCompanion();
    void BuffedWarrior(Driver& driver, campaign::CampaignBot& bot);
    void WolfTeleported();
    enum class WolfPlay { NotStarted, NotThisTime, HiddenAtLevelStart, TeleportedOnTrip };
    WolfPlay WolfTeleports(std::uint32_t seed);
    WolfPlay WolfAtLevelStart(Driver& driver, float wholeSize);
    bool WolfGrowsBackInSight(Driver& driver, float wholeSize);
    void CompanionInBattle();
    // What a play of that scene does at the revival offer: nothing (a try, which records no picture and no miss of
    // chance), take it with the pictures, or turn it down; or it stops short of it, at the hurt tiger's moment
    // that the play with the pictures noted under the thumb (`hurtUnderThumb`, a frame), to picture it there.
    enum class TigerAnswer { None, Accept, Reject, PictureHurt };
    enum class TigerPlay { NotStarted, NotThisTime, StruckAndFell };
    TigerPlay TigerFalls(Driver& driver, TigerAnswer answer, std::int64_t& hurtUnderThumb);

    // The strikes: from the air, the ground, the bonus column and the warden (strikes.cpp).
    void StrikeZonesAndWarden();
    void BladeFuryInBattle();
    void CryptAndTnt();
    void StrikeRecharge();
    void TntOfferAhead();
    void AirStrikes();
    void BonusStrike(Driver& driver, const std::string& button, const std::string& name,
                     const std::function<bool()>& underWay, int framesIn, const std::function<bool()>& inSight = {},
                     const std::function<void()>& steer = {}, int sightSeconds = 10, const PictureSubject& subject = {},
                     bool sightRequired = false);
    // The bonus column's TNT thrown and pictured as `name` once it has landed.
    void GroundStrike(Driver& driver, const std::string& name = "strike_tnt");
    // The block the launcher has thrown, pictured as `name` as it leaves the catapult or, `comingDown`, as it comes
    // down short of its landing, the hero who threw it in the view.
    void PictureThrownTnt(Driver& driver, const std::string& name, const std::string& what, bool comingDown = false);
    void GliderAndDragon(Driver& driver);
    // `landingShot`, when given, names the picture of the airport taken as the glider comes down onto it.
    void GliderStrike(Driver& driver, const std::string& name, bool pictured = true,
                      const std::string& landingShot = {});
    void BladeFury(Driver& driver, campaign::CampaignBot& bot);
    std::optional<engine::Vec3> OntoCryptPad(Driver& driver, const std::string& shot);
    void WardenForm(Driver& driver, bool pictures = true);

    // The village and its villagers (village.cpp).
    void VillagerRescue();
    // Each of these plays on from the start of its cage's stage.
    void VillagerLocked(Driver& driver, campaign::CampaignBot& bot);
    void VillagerMarker(Driver& driver, campaign::CampaignBot& bot);
    void VillagerChest(Driver& driver, campaign::CampaignBot& bot);
    void Village();
    void LivedInVillage();
    void IncomeAfterAway();
    bool EnterVillage(Driver& driver, const std::string& shot);
    void ScrollToEnd(Driver& driver, const std::string& scroll);
    void VillageOffers();
    void IncomeAdvertFailed();

    // The trader's offers and the bonus column's (trader.cpp).
    void AcceptMoneyOffer(Driver& driver);
    bool VisitShopFirstTime(Driver& driver, const std::string& shot);
    bool OpenTraderPanel(Driver& driver, campaign::CampaignBot& bot, const std::string& shot,
                         const ReturningPlayer& save = kForestTrader);
    void TraderOffers();
    void BonusOffers();
    void SkinTrader();
    void TraderPads();

private:
    RunSettings settings_;
    BootFn boot_;
    TourOptions options_;
    TourReport report_;
};

}  // namespace playtest::tour
