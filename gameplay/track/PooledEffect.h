#pragma once
// Marks an effect made by a pooled prefab: when its showing is over it is hidden instead of destroyed, and the
// prefab shows it again for the next request. Effects made many times a second in play (score pop-ups, contact
// pops) are built once each, so play allocates nothing for them once the pool has grown.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {
class GameObject;
}

class PooledEffect : public engine::Component {
public:
    // A prefab giving a hidden object it made before (shown again, moved under parent when one is given, last among
    // its siblings as a new one would be, and not interpolated from where it was) or, when none is free, a new one
    // from make. Copies of the prefab share one pool.
    static engine::Prefab Pool(engine::Prefab make);
    // An effect's end: a pooled object is hidden for the next use, any other destroyed.
    static void Finish(engine::GameObject* effect);
    static bool IsPooled(const engine::GameObject* effect);
};
