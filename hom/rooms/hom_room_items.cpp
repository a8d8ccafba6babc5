/*
 * Builds effect items for a room and stops them again. CreateRoomItem does the making; the
 * from-item form works out a rectangle and layer from its source and passes them on, and hints and
 * sparkles use that form with the item as both source and parent. StopRoomItemEffects later finds
 * such items by effect name plus the parent or followed-item link, so no list of them is kept
 * here.
 */
#include "hom/rooms/hom_room_items.h"

#include <memory>
#include <utility>

#include "core/hash_name.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/items/hom_item_effect.h"
#include "hom/rooms/hom_room.h"

namespace hom {

HOMItem* CreateRoomItem(HOMRoom& room, const std::string& image, const Vec2& position, const Vec2& size, int layer,
                        HOMItem* parent, HOMItem* source) {
  auto item = std::make_unique<HOMItemEffect>(&room, source);
  // A passing effect is no part of the player's progress.
  item->SetSavesState(false);
  item->SetRestoresState(false);
  item->InitRelative(image, image, position, size, layer, std::string());
  // Tested before AddChild and AddItem run: on this return the unique_ptr deletes the item, and
  // neither parent nor room has taken it on.
  if (!item->GetEffect()) return nullptr;
  HOMItemEffect* made = item.get();
  if (parent) parent->AddChild(made);
  room.AddItem(std::move(item));
  room.SortItems(SortTiming::kLater);
  return made;
}

HOMItem* CreateRoomItemFromItem(HOMRoom& room, const std::string& image, HOMItem& source, HOMItem* parent,
                                int depth) {
  Vec2 position;
  Vec2 size;
  source.GetRect(&position, &size);
  // A larger depth gives a lower layer: a source on layer 20 gets its sparkle on 19 and its hint
  // effect on -9979.
  HOMItem* made = CreateRoomItem(room, image, position, size, source.GetLayer() - depth, parent, &source);
  // The downcast holds because CreateRoomItem makes nothing but HOMItemEffect.
  if (made && parent == &source) static_cast<HOMItemEffect*>(made)->SetFollowsRect(true);
  return made;
}

void HintRoomItem(HOMRoom& room, HOMItem& item) {
  // While the room loads only the sound is left out; the effect below is still made.
  if (!room.IsLoading()) {
    HOMAudioManager::Instance().PlayItemSound(&item, static_cast<SoundEventId>(kHintSoundEvent),
                                              HOMAudioManager::GenericSound::kAllowed);
  }
  const ItemInfo* record = item.GetInfo();
  if (record && !record->HintFX.empty()) CreateRoomItemFromItem(room, record->HintFX, item, &item, kHintEffectDepth);
}

void AddRoomSparkle(HOMRoom& room, HOMItem& item) {
  const ItemInfo* record = item.GetInfo();
  if (record && !record->SparkleFX.empty()) CreateRoomItemFromItem(room, record->SparkleFX, item, &item, kSparkleDepth);
}

void StopRoomItemEffects(HOMRoom& room, const std::string& effectName, const HOMItem& item, EffectEnd end) {
  const uint32_t hash = HashName(effectName, true);
  for (HOMItem* candidate : room.GetItems()) {
    auto* effectItem = dynamic_cast<HOMItemEffect*>(candidate);
    if (!effectItem || !effectItem->GetEffect() || HashName(effectItem->GetImage(), true) != hash) continue;
    // Either link is enough, so an item that follows this one without being its child is stopped
    // too.
    if (effectItem->GetParent() != &item && effectItem->GetFollowedItem() != &item) continue;
    if (end == EffectEnd::kNow) {
      effectItem->Detach();
      effectItem->GetEffect()->Kill();
    } else {
      effectItem->StopFollowing();
    }
  }
}

}  // namespace hom
