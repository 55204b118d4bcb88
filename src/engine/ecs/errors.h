#pragma once
// Typed errors for misuse of the entity runtime. Every message names the context, the component and the entity,
// so a failure in a long frame can be traced to its cause without a debugger.

#include <stdexcept>
#include <string>

namespace engine::ecs {

class EcsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Reading, removing or replacing through a handle whose component is absent, or any write through a dead handle.
class MissingComponentError : public EcsError {
public:
    using EcsError::EcsError;
};

class DuplicateComponentError : public EcsError {
public:
    using EcsError::EcsError;
};

class DeadEntityError : public EcsError {
public:
    using EcsError::EcsError;
};

// A second holder of a unique component, or a unique accessor that finds more than one.
class UniqueComponentError : public EcsError {
public:
    using EcsError::EcsError;
};

// A key presented to a primary index that another live entity already holds.
class EntityIndexError : public EcsError {
public:
    using EcsError::EcsError;
};

// A span lent by a walk read after the walk was dropped (found only in a checked build, engine/ecs/entity_span.h).
class StaleWalkError : public EcsError {
public:
    using EcsError::EcsError;
};

}  // namespace engine::ecs
