/*
 * Gathers what the room effects share: registering the kinds, measuring a room's items, sizing
 * render targets, drawing the room for a capture, reading the pointer and handling light requests.
 * The functions keep no state between calls; they work on their arguments and on the singletons
 * they look up.
 */
#include "hom/effects/hom_room_effects.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/effects/hom_room_alpha_grid.h"
#include "hom/effects/hom_room_blur.h"
#include "hom/effects/hom_room_fade_story.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/effects/hom_room_light_scene.h"
#include "hom/effects/hom_room_lighting.h"
#include "hom/effects/hom_room_page_flip.h"
#include "hom/effects/hom_room_shake.h"
#include "hom/effects/hom_room_snow.h"
#include "hom/effects/hom_room_water.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {
namespace {

constexpr float kRoomBoundsStart = 99999.0f;
constexpr float kRoomBoundsEmpty = 0.00001f;
constexpr const char* kDefaultRoomLight = "decals/spr_glow_007.png";

// Wraps the kind's constructor in a creator for the factory. With kKeep a keyword that is already
// registered stays as it is, so registering the framework's kinds does not displace a game's own.
template <typename Kind>
void RegisterRoomEffectKind(HOMRoomFXFactory& factory, const char* keyword) {
  factory.Register(
      keyword, [](HOMRoom* room) -> std::unique_ptr<HOMRoomFX> { return std::make_unique<Kind>(room); },
      HOMRoomFXFactory::Present::kKeep);
}

}  // namespace

void RegisterRoomEffectKinds(HOMRoomFXFactory& factory) {
  RegisterRoomEffectKind<HOMRoomWater>(factory, HOMWaterFX::kKeyword);
  RegisterRoomEffectKind<HOMRoomBlur>(factory, "blur");
  RegisterRoomEffectKind<HOMRoomLighting>(factory, "lighting");
  RegisterRoomEffectKind<HOMRoomAlphaGrid>(factory, "alphagrid");
  RegisterRoomEffectKind<HOMRoomLightScene>(factory, "lightscene");
  RegisterRoomEffectKind<HOMRoomPageFlip>(factory, "pageflip");
  RegisterRoomEffectKind<HOMRoomSnow>(factory, "snow");
  RegisterRoomEffectKind<HOMRoomFadeStory>(factory, "fadestory");
  RegisterRoomEffectKind<HOMRoomShake>(factory, "shake");
}

bool MeasureRoomItems(const HOMRoom& room, Vec2* position, Vec2* size) {
  // The inverted start values lose to ordinary coordinates, so the first item sets both corners.
  // Without items each side comes out as -199998 and the test at the end fails.
  Vec2 low(kRoomBoundsStart, kRoomBoundsStart);
  Vec2 high(-kRoomBoundsStart, -kRoomBoundsStart);
  for (const HOMItem* item : room.GetItems()) {
    Vec2 at;
    Vec2 extent;
    item->GetRect(&at, &extent);
    const Vec2 end = at + extent;
    // Both ends of the rectangle enter both comparisons, so a negative extent is still covered: x
    // 0.5 with extent -0.2 gives low 0.3 and high 0.5.
    low = Vec2(std::min({low.x, at.x, end.x}), std::min({low.y, at.y, end.y}));
    high = Vec2(std::max({high.x, at.x, end.x}), std::max({high.y, at.y, end.y}));
  }
  *position = low;
  *size = high - low;
  // Without items the start values stay, and the size is negative.
  return size->x > kRoomBoundsEmpty && size->y > kRoomBoundsEmpty;
}

// Rounding up first keeps a fraction from being lost: 256.5 becomes 257 and then 512, where
// truncation would give 256.
int RoomTargetSide(float pixels) { return NextPowerOfTwo(static_cast<int32_t>(std::ceil(std::max(pixels, 2.0f)))); }

void DrawRoomScene(HOMRoom& room, const Vec2& origin, float scale) {
  room.SetCapturing(true);
  room.Render(origin, scale);
  room.SetCapturing(false);
}

Vec2 RoomEffectPointer() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  return pointer ? pointer->position : Vec2(0.0f, 0.0f);
}

RoomLightRequest ParseRoomLightRequest(const std::string& params, const char* kindName) {
  RoomLightRequest request;
  if (params.empty()) {
    LOG_COMMENT("No sprite specified for " << kindName << "; defaulting to '" << kDefaultRoomLight << "'!!");
    request.sprite = kDefaultRoomLight;
    return request;
  }
  const auto [sprite, item] = SplitBrackets(params, '[', ']');
  request.sprite = sprite;
  // An unknown name leaves the item null, which IsRoomLightOn treats as a light that is always on.
  if (!item.empty()) request.item = HOMItem::GetItemTable().Find(item);
  return request;
}

bool IsRoomLightOn(const ItemInfo* item) { return !item || HOMDragItem::Instance().GetItem() == item; }

}  // namespace hom
