#pragma once

#include <string>

#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMRoom;
enum class EffectEnd;

// The effect items a room makes on request (actions, hints, sparkles) and stops again. Each new
// item is an effect item ("effect" kind) that neither saves nor restores its state; the room
// adopts it and sorts it in at its next update. Main thread only.

// Sound kind of a hinted item.
constexpr int kHintSoundEvent = 7;
// Layers between an item and its hint effect (far behind) and its sparkle (just behind).
constexpr int kHintEffectDepth = 9999;
constexpr int kSparkleDepth = 1;

// An effect item showing the effect named by image at a normalised position and size on that
// layer, a child of parent (when given), made for source (its owner item, when given). Null when
// the effect table has no such effect.
HOMItem* CreateRoomItem(HOMRoom& room, const std::string& image, const Vec2& position, const Vec2& size, int layer,
                        HOMItem* parent, HOMItem* source);
// The same on source's rectangle, depth layers behind it; made as the parent's own effect it
// follows the parent's rectangle.
HOMItem* CreateRoomItemFromItem(HOMRoom& room, const std::string& image, HOMItem& source, HOMItem* parent,
                                int depth);

// Points the player at the item: its hint sound, and its record's "HintFX" effect item far behind
// it.
void HintRoomItem(HOMRoom& room, HOMItem& item);
// The item's record's "SparkleFX" effect item just behind it; nothing without one.
void AddRoomSparkle(HOMRoom& room, HOMItem& item);
// Stops the effect items made for the item that show the named effect, at once or letting them
// fade.
void StopRoomItemEffects(HOMRoom& room, const std::string& effectName, const HOMItem& item, EffectEnd end);

}  // namespace hom
