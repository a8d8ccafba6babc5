#pragma once

#include "core/weak_ref.h"

namespace hom {

class HOMItem;
class HOMRoom;

// The target's shared block, made on first use; null once it has started dying.
num::WeakLife* LifeOf(HOMItem* item);
num::WeakLife* LifeOf(HOMRoom* room);

// Weak references to a scene item and to a room: each reads null from the moment its target's
// destructor begins (an item's before the item registry's destroyed event fires, a room's before
// it unloads its items), and never takes a later object at the same address for the dead one.
// Every holder that keeps an item or a room beyond the call that handed it over holds it so; a
// pointer held for one call, or into the structure that owns it (an item's room, its parent),
// stays plain. Main thread only, like the items and rooms.
using ItemRef = num::WeakRef<HOMItem>;
using RoomRef = num::WeakRef<HOMRoom>;

}  // namespace hom
