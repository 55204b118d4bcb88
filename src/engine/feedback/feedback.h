#pragma once
// A feedback: a named, ordered list of items (sounds, haptic pulses, camera shakes) played together for one event.
//
// Promises:
// - Play runs the switched-on items in list order, at a position and with an intensity (0..1).
// - After a play, further plays within the cool-down are refused and play nothing; the cool-down runs on the
//   clock the caller passes (the feedback player passes the audio system's real time, so it runs during a pause).
// - Stop ends the sounds and haptic patterns its items started.
// - A setting switches single items, not the whole feedback: FirstItem finds the item a switch should reach.
// - Haptic levels are drawn from a random source of the feedback's own, seeded, so runs repeat.

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/feedback/feedback_item.h"

namespace engine {

class Feedback {
public:
    explicit Feedback(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Seconds; 0 lets every play through.
    float cooldown() const { return cooldown_; }
    void SetCooldown(float seconds) { cooldown_ = seconds < 0 ? 0 : seconds; }

    template <class Item>
    Item& Add() {
        auto owned = std::make_unique<Item>();
        Item& item = *owned;
        items_.push_back(std::move(owned));
        return item;
    }
    const std::vector<std::unique_ptr<FeedbackItem>>& items() const { return items_; }

    // The first item of a kind, switched on or not; nullptr when there is none.
    FeedbackItem* FirstItem(FeedbackItemKind kind) const;
    template <class Item>
    Item* FirstItem() const {
        return static_cast<Item*>(FirstItem(Item::kKind));
    }

    // How many plays went through (refused ones do not count).
    int plays() const { return plays_; }

    // False, and nothing played, while the cool-down of the last play runs.
    bool Play(const FeedbackServices& services, double now, Vec3 position, float intensity = 1.0f);
    void Stop(const FeedbackServices& services);

private:
    std::string name_;
    float cooldown_ = 0;
    std::optional<double> lastPlay_;
    int plays_ = 0;
    std::vector<std::unique_ptr<FeedbackItem>> items_;
    std::minstd_rand random_{0x5eed};
};

}  // namespace engine
