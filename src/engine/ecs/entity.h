#pragma once
// The common part of the generated entity handles: a context and an entity id, copied by value.
//
// Promise: a null or destroyed handle reads every component as absent, ignores Destroy() and clearing a flag, and
// raises DeadEntityError on every other access. Handles compare equal when they name the same entity.

#include <cstdint>

#include "engine/ecs/context.h"
#include "engine/ecs/errors.h"
#include "engine/ecs/listeners.h"

namespace engine::ecs {

class EntityBase {
public:
    EntityBase() = default;
    EntityBase(Context& context, EntityId id) : context_(&context), id_(id) {}

    EntityId id() const { return id_; }
    bool null() const { return context_ == nullptr || id_.null(); }
    bool alive() const { return context_ != nullptr && context_->IsAlive(id_); }
    void Destroy() const {
        if (context_ != nullptr)
            context_->DestroyEntity(id_);
    }
    std::uint64_t creationIndex() const { return Require().CreationIndex(id_); }
    bool operator==(const EntityBase& other) const { return context_ == other.context_ && id_ == other.id_; }

protected:
    bool HasSlot(int slot) const { return context_ != nullptr && context_->Has(id_, slot); }
    const void* GetSlot(int slot) const { return Require().Get(id_, slot); }
    void* BeginWrite(int slot) const { return Require().Acquire(id_, slot); }
    void CommitAdd(int slot, void* record) const { context_->CommitAdd(id_, slot, record); }
    void CommitReplace(int slot, void* record) const { context_->CommitReplace(id_, slot, record); }
    // A replace fills the held record in place where it can, else a pooled one as an add does; the values are
    // the caller's own copies, so writing them in place reads nothing it overwrites.
    struct ReplaceWrite {
        void* record;
        bool inPlace;
    };
    ReplaceWrite BeginReplace(int slot) const {
        if (void* held = Require().HeldForReplace(id_, slot))
            return {held, true};
        return {BeginWrite(slot), false};
    }
    void CommitReplace(int slot, ReplaceWrite write) const {
        if (write.inPlace)
            context_->CommitReplaceInPlace(id_, slot);
        else
            context_->CommitReplace(id_, slot, write.record);
    }
    void RemoveSlot(int slot) const { Require().Remove(id_, slot); }
    void SetFlagSlot(int slot, bool value) const {
        if (context_ == nullptr && !value)
            return;
        Require().SetFlag(id_, slot, value);
    }
    // Registering appends and replaces the listener component with the longer list; unregistering drops the
    // first registration and, if asked, the component once its list is empty.
    void AddListener(int slot, ErasedListener listener) const;
    void RemoveListener(int slot, const void* target, bool removeComponentWhenEmpty) const;
    Context& Require() const {
        if (context_ == nullptr)
            throw DeadEntityError("use of a null entity handle");
        return *context_;
    }

    Context* context_ = nullptr;
    EntityId id_;
};

}  // namespace engine::ecs
