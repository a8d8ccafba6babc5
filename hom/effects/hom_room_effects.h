#pragma once

#include <string>

#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMRoom;
class HOMRoomFXFactory;
struct ItemInfo;

// Enters the room-effect kinds into the factory, in this order: "water", "blur", "lighting",
// "alphagrid", "lightscene", "pageflip", "snow", "fadestory", "shake". The factory does it when
// it is made and again after its reset.
void RegisterRoomEffectKinds(HOMRoomFXFactory& factory);

// The rectangle (screen units) the room's items cover, each item's rectangle taken whole; false
// when either side is not above zero, as for a room without items.
bool MeasureRoomItems(const HOMRoom& room, Vec2* position, Vec2* size);
// The side of a render target holding that many pixels: the smallest power of two from 2 up not
// below them (0 beyond 2^30).
int RoomTargetSide(float pixels);
// Draws the room's scene (its items and effects, as every frame) with the capture flag set, for
// an effect that copies the room into the render target it has begun.
void DrawRoomScene(HOMRoom& room, const Vec2& origin, float scale);

// The current position of the first pointer.
Vec2 RoomEffectPointer();
// The sprite and the switching item of a "lighting" or "lightscene" request, "sprite[item]": an
// empty request logs the COMMENT line naming the kind and takes the default glow. The item is
// looked up in the item table (null when none is named or it is unknown).
struct RoomLightRequest {
  std::string sprite;
  const ItemInfo* item = nullptr;
};
RoomLightRequest ParseRoomLightRequest(const std::string& params, const char* kindName);
// Whether a light switched by the item record shines now: always without a record, else only
// while the held item is of that record.
bool IsRoomLightOn(const ItemInfo* item);

}  // namespace hom
