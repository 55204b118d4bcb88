// Saving, loading and deleting entity records. A record that cannot be read in full never stops the game:
// what could not be taken is passed over, the rest loads, and the stored text is first copied aside, since the
// next save overwrites it.
#include "core/storage/data_storage_systems.h"

#include <memory>
#include <string>
#include <utility>

#include "core/storage/save_record.h"
#include "ecs/saving/save_slots.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace {

using engine::PreferenceStore;

// What differs between the Game and the Ui side of storage: the key component and the flags.
struct GameSide {
    using Entity = GameEntity;
    static std::span<const ecs::SaveSlot> Slots() { return ecs::GameSaveSlots(); }
    static bool HasKey(Entity e) { return e.hasDataKey(); }
    static const std::string& Key(Entity e) { return e.dataKey().value; }
    static void Loaded(Entity e) { e.systemTriggerLoadingDataSuccessful(true); }
    static void LoadFailed(Entity e) { e.systemTriggerLoadingDataFailed(true); }
    static void Erased(Entity e) { e.systemTriggerEraseDataSuccessful(true); }
};

struct UiSide {
    using Entity = UiEntity;
    static std::span<const ecs::SaveSlot> Slots() { return ecs::UiSaveSlots(); }
    static bool HasKey(Entity e) { return e.hasUIDataKey(); }
    static const std::string& Key(Entity e) { return e.uIDataKey().value; }
    static void Loaded(Entity e) { e.systemTriggerUILoadingDataSuccessful(true); }
    static void LoadFailed(Entity e) { e.systemTriggerUILoadingDataFailed(true); }
    static void Erased(Entity e) { e.systemTriggerUIEraseDataSuccessful(true); }
};

// Named by its request, so the rules of one class keep apart in the census.
template <class Side>
class KeyedRequestSystem : public engine::ecs::ReactiveSystem<typename Side::Entity>, public engine::ecs::INamedSystem {
public:
    using Entity = typename Side::Entity;
    KeyedRequestSystem(const char* name, typename Entity::ContextType& context, engine::ecs::Trigger trigger,
                       PreferenceStore& store, const core::storage::SavedBounds& bounds)
        : engine::ecs::ReactiveSystem<Entity>(context, trigger), store_(store), bounds_(bounds), name_(name) {}
    std::string_view name() const override { return name_; }

protected:
    // Only the key is tested: the request flag may already be cleaned up.
    bool Filter(Entity e) const override { return Side::HasKey(e); }
    PreferenceStore& store_;
    const core::storage::SavedBounds& bounds_;

private:
    const char* name_;
};

// Applies the stored record, answering loaded, or failed when nothing is stored or the text is no record.
template <class Side>
class LoadRecordSystem final : public KeyedRequestSystem<Side> {
public:
    using KeyedRequestSystem<Side>::KeyedRequestSystem;

private:
    using Entity = typename Side::Entity;
    void Execute(engine::ecs::EntitySpan<Entity> entities) override {
        for (Entity e : entities) {
            const std::string key = Side::Key(e);
            const std::string text = this->store_.GetString(key);
            if (text.empty()) {
                Side::LoadFailed(e);
                continue;
            }
            const core::storage::ReadOutcome outcome =
                core::storage::ApplySaveRecord(this->context(), e.id(), Side::Slots(), text, this->bounds_, key);
            if (!outcome.problems.empty())
                KeepUnreadableText(key, text, outcome);
            if (outcome.readable)
                Side::Loaded(e);
            else
                Side::LoadFailed(e);
        }
    }

    void KeepUnreadableText(const std::string& key, const std::string& text,
                            const core::storage::ReadOutcome& outcome) {
        const std::string aside = key + ".unreadable";
        this->store_.SetString(aside, text);
        std::string what;
        for (const std::string& problem : outcome.problems)
            what += (what.empty() ? "" : "; ") + problem;
        engine::Log::Warning("Saved record \"{}\" {}: {}; its text is kept under \"{}\"", key,
                             outcome.readable ? "was loaded in part" : "could not be read", what, aside);
    }
};

template <class Side>
class SaveRecordSystem final : public KeyedRequestSystem<Side> {
public:
    using KeyedRequestSystem<Side>::KeyedRequestSystem;

private:
    using Entity = typename Side::Entity;
    void Execute(engine::ecs::EntitySpan<Entity> entities) override {
        for (Entity e : entities) {
            core::storage::WriteSaveRecord(this->context(), e.id(), Side::Slots(), text_);
            this->store_.SetString(Side::Key(e), text_);
        }
    }

    std::string text_;  // the record being written, in the room of the records before it
};

// Deletes the record; `report` answers with the erase result.
template <class Side, bool report>
class DeleteRecordSystem final : public KeyedRequestSystem<Side> {
public:
    using KeyedRequestSystem<Side>::KeyedRequestSystem;

private:
    using Entity = typename Side::Entity;
    void Execute(engine::ecs::EntitySpan<Entity> entities) override {
        for (Entity e : entities) {
            this->store_.DeleteKey(Side::Key(e));
            if constexpr (report)
                Side::Erased(e);
        }
    }
};

}  // namespace

DataStorageGroupSystems::DataStorageGroupSystems(GameContext& game, UiContext& ui, PreferenceStore& store,
                                                 core::storage::SavedBounds bounds)
    : bounds_(std::make_unique<core::storage::SavedBounds>(std::move(bounds))) {
    const core::storage::SavedBounds& b = *bounds_;
    Add<LoadRecordSystem<GameSide>>("LoadDataSystem", game, GameMatcher::LoadData.Added(), store, b);
    Add<SaveRecordSystem<GameSide>>("SaveDataSystem", game, GameMatcher::SaveData.Added(), store, b);
    Add<DeleteRecordSystem<GameSide, false>>("ClearDataSystem", game, GameMatcher::ClearData.Added(), store, b);
    Add<DeleteRecordSystem<GameSide, true>>("EraseDataSystem", game, GameMatcher::EraseData.Added(), store, b);
    Add<LoadRecordSystem<UiSide>>("LoadDataUiSystem", ui, UiMatcher::UILoadData.Added(), store, b);
    Add<SaveRecordSystem<UiSide>>("SaveDataUiSystem", ui, UiMatcher::UISaveData.Added(), store, b);
    Add<DeleteRecordSystem<UiSide, true>>("EraseDataUiSystem", ui, UiMatcher::UIEraseData.Added(), store, b);
}
