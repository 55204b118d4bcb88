#pragma once
// The warrior pool as the `UnitPool` component holds it: the core's scene-object pool under the plain name the
// component record uses.

#include "core/tools/object_pool.h"

template <class T>
class ObjectPool : public GameLogic::ObjectPool<T> {
public:
    using GameLogic::ObjectPool<T>::ObjectPool;
};
