/*
 * Holds game events as a name and a list of typed key and value pairs, which services read through
 * the IGameEvent interface without knowing the concrete class. GameEvent stores both parts, and
 * its protected setters leave the filling to derived constructors. Base constructors run first, so
 * parameters shared by a family stand before those a concrete event adds. The name may be set
 * before or after the parameters, as the two are stored apart.
 */
#pragma once
// An analytics event: its name and its parameters in the order they were added, which is the order the services
// receive them in. Each event class fills both in its constructor and nothing changes them afterwards.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Adapters {

using EventValue = std::variant<int, float, double, bool, std::string>;
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

// The read-only view of an event. GameEvent answers both calls with references into the object, so
// a reader that needs the name or the list after the event is gone must copy them.
class IGameEvent {
public:
    virtual ~IGameEvent() = default;
    virtual const std::string& Message() const = 0;
    virtual const EventParameters& Parameters() const = 0;
};

class GameEvent : public IGameEvent {
public:
    const std::string& Message() const override { return message_; }
    const EventParameters& Parameters() const override { return parameters_; }

    // A new list each call: difficulty, level type, game mode and start type, read by position.
    static EventParameters DefaultEvents() {
        // The order is part of the contract, because DefaultText picks entries by number:
        // DefaultText(2) gives "classic". Valid indexes are 0 to 3 and nothing checks them. Each
        // entry must stay a string, since std::get throws std::bad_variant_access on another type.
        return {{"level_diff", std::string("normal")},
                {"level_type", std::string("normal")},
                {"game_mode", std::string("classic")},
                {"level_start_type", std::string("default")}};
    }
    // The text of default entry `index`.
    static std::string DefaultText(int index) { return std::get<std::string>(DefaultEvents()[index].second); }

protected:
    void SetMessage(std::string message) { message_ = std::move(message); }
    // Appends without looking for the key, so a key put twice appears twice. The type of the
    // argument picks the variant alternative, and with it how the value is written later: an int
    // stays an int, a bool stays a bool.
    void Put(std::string key, EventValue value) { parameters_.emplace_back(std::move(key), std::move(value)); }

private:
    std::string message_;
    EventParameters parameters_;
};

// The advert funnel's three events share their parameters.
class GameEventAdv : public GameEvent {
protected:
    // Runs before the body of the derived constructor, which then only has to set the name. The
    // parameters are therefore the same for all three events, and the name alone tells the stages
    // apart.
    GameEventAdv(const std::string& adType, const std::string& placement, const std::string& result, bool connection) {
        Put("ad_type", adType);
        Put("placement", placement);
        Put("result", result);
        Put("connection", connection);
    }
};

class GameEventAdAvailable final : public GameEventAdv {
public:
    GameEventAdAvailable(const std::string& t, const std::string& p, const std::string& r, bool c)
        : GameEventAdv(t, p, r, c) {
        SetMessage("video_ads_available");
    }
};
class GameEventAdStarted final : public GameEventAdv {
public:
    GameEventAdStarted(const std::string& t, const std::string& p, const std::string& r, bool c)
        : GameEventAdv(t, p, r, c) {
        SetMessage("video_ads_started");
    }
};
class GameEventAdWatch final : public GameEventAdv {
public:
    GameEventAdWatch(const std::string& t, const std::string& p, const std::string& r, bool c)
        : GameEventAdv(t, p, r, c) {
        SetMessage("video_ads_watch");
    }
};

// The values shared by a level's start and finish events, gathered so that both constructors take
// them as one argument. Fields left alone are sent as 0, false or empty text; none is left out of
// the event.
struct LevelEventFields {
    int number = 0;
    std::string name;
    int count = 0;
    std::string diff;
    int loop = 0;
    bool random = false;
    std::string type;
    std::string mode;
};

// The level events open with the same eight parameters.
class GameEventLevel : public GameEvent {
protected:
    GameEventLevel(std::string message, const LevelEventFields& f);
};

// Adds start_type as the ninth parameter, behind the eight level fields.
class GameEventLevelStart final : public GameEventLevel {
public:
    GameEventLevelStart(const LevelEventFields& f, const std::string& startType);
};

// Adds the outcome behind the eight level fields. continueForAd is sent under the shorter key
// "continue" and as an int, not a bool.
class GameEventLevelFinish final : public GameEventLevel {
public:
    GameEventLevelFinish(const LevelEventFields& f, const std::string& result, int time, int progress,
                         int continueForAd);
};

class GameEventTutorial final : public GameEvent {
public:
    explicit GameEventTutorial(const std::string& stepName) {
        SetMessage("tutorial");
        Put("step_name", stepName);
    }
};

// A skin or an animal unlocked in the shop; `kind` is "skin" or "animal".
class GameEventUnlock : public GameEvent {
protected:
    GameEventUnlock(const std::string& kind, const std::string& type, const std::string& name,
                    const std::string& rarity, const std::string& unlockType, bool reUnlock) {
        // The kind is the prefix of the name and of three keys: "skin" gives skin_unlock with
        // skin_type, skin_name and skin_rarity. The last two keys carry no prefix, so they read
        // the same for both kinds.
        SetMessage(kind + "_unlock");
        Put(kind + "_type", type);
        Put(kind + "_name", name);
        Put(kind + "_rarity", rarity);
        Put("unlock_type", unlockType);
        Put("is_reunlock", reUnlock);
    }
};
class GameEventSkinUnlock final : public GameEventUnlock {
public:
    // Only supplies the kind; the name and all five parameters are made in the base constructor.
    GameEventSkinUnlock(const std::string& t, const std::string& n, const std::string& r, const std::string& u,
                        bool again)
        : GameEventUnlock("skin", t, n, r, u, again) {}
};
class GameEventAnimalUnlock final : public GameEventUnlock {
public:
    GameEventAnimalUnlock(const std::string& t, const std::string& n, const std::string& r, const std::string& u,
                          bool again)
        : GameEventUnlock("animal", t, n, r, u, again) {}
};

class GameEventMoneyOfferedAccept final : public GameEvent {
public:
    GameEventMoneyOfferedAccept() {
        SetMessage("money_offered_accept");
        // The text is wrapped in std::string on purpose: under older variant conversion rules a
        // bare literal is a pointer that turns into bool, and the event would carry true instead
        // of the word.
        Put("money_type", std::string("silver"));
        Put("value", 10);
    }
};

class GameEventAbilityButtonUsed final : public GameEvent {
public:
    GameEventAbilityButtonUsed(const std::string& type, float duration) {
        SetMessage("ability_button_used");
        Put("ability_button_type", type);
        // Stays a float in the variant, separate from the double that the advert revenue event
        // uses.
        Put("ability_duration", duration);
    }
};

class GameEventMetaAttended final : public GameEvent {
public:
    explicit GameEventMetaAttended(int playtime) {
        SetMessage("meta_attended");
        Put("meta_playtime", playtime);
    }
};

class GameEventMetaBuildingUpgraded final : public GameEvent {
public:
    GameEventMetaBuildingUpgraded(const std::string& buildingType, int buildingLevel, int upgradeCost) {
        SetMessage("meta_building_upgraded");
        Put("building_type", buildingType);
        Put("building_level", buildingLevel);
        Put("upgrade_cost", upgradeCost);
    }
};

class GameEventMetaIncomeCollected final : public GameEvent {
public:
    GameEventMetaIncomeCollected(int amountOfCollectedCurrency, float incomeCollectionMultiplier) {
        SetMessage("meta_income_collected");
        Put("amount", amountOfCollectedCurrency);
        Put("multiplier", incomeCollectionMultiplier);
        // The type is derived from the multiplier, so the two cannot disagree: 1.0 or less gives
        // "common", while 1.5 or 2.0 gives "rewarded".
        Put("type", std::string(incomeCollectionMultiplier <= 1.0f ? "common" : "rewarded"));
    }
};

class GameEventMetaRewardClaimed final : public GameEvent {
public:
    GameEventMetaRewardClaimed(const std::string& rewardType, int rewardId, bool isVipReward) {
        SetMessage("meta_reward_claimed");
        Put("reward_type", rewardType);
        Put("reward_id", rewardId);
        // The flag is sent as a word, "vip" or "common", under a rarity key; no bool reaches the
        // service.
        Put("reward_rarity", std::string(isVipReward ? "vip" : "common"));
    }
};

// Sent to the revenue service only; it has no name of its own.
class GameEventAdRevenuePaid final : public GameEvent {
public:
    GameEventAdRevenuePaid(const std::string& adUnitIdentifier, const std::string& currency,
                           const std::string& networkName, double revenue, const std::string& countryCode) {
        SetMessage("");
        Put("adUnitIdentifier", adUnitIdentifier);
        Put("currency", currency);
        Put("networkName", networkName);
        // Kept as a double, so a very small revenue for one advert is not rounded to float on its
        // way into the event.
        Put("value", revenue);
        Put("location", countryCode);
    }
};

}  // namespace Adapters
