/*
 * Moves an item by hiding it and flying its small icon in its place. MoveItem queues the flights,
 * Update advances them and lands those whose time is up, and RenderOver draws them. With a second
 * item both fly to the point halfway between, and a waypoint adds a further flight for the first
 * item that waits until its first flight has landed. The list owns the flights through pointers,
 * so the raw pointers between them stay valid while it grows.
 */
#include "hom/itemanims/hom_minigame_icon_move_anim.h"

#include <cmath>
#include <cstdlib>

#include "graphics/dd_man.h"
#include "hom/data/minigame_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

constexpr float kIconFullTurn = 360.0f;

HOMMinigameItemAnim* MakeIconMoveItemAnim(HOMMinigameBase* minigame) { return new HOMMinigameIconMoveAnim(minigame); }

// The item's small icon, empty without system options.
std::string SmallIconOfItemImage(const HOMItem& item) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetSmallIconName(item.GetImage()) : std::string();
}

// Where an item of that size stands on the waypoint, else the target.
Vec2 IconMoveDestination(const HOMItem& item, const Vec2& target, const HOMLayoutWaypoint* waypoint) {
  return waypoint ? waypoint->GetAlignedPos(item.GetSize()) : target;
}

}  // namespace

HOMMinigameIconMoveAnim::Flight::Flight()
    : icon(std::make_unique<ui::UISprite>()), image(std::make_unique<ui::UISprite>()) {}

HOMMinigameIconMoveAnim::Flight::~Flight() = default;

HOMMinigameIconMoveAnim::HOMMinigameIconMoveAnim(HOMMinigameBase* minigame) : HOMMinigameItemAnim(minigame) {}

HOMMinigameIconMoveAnim::~HOMMinigameIconMoveAnim() {
  HOMEffectManager& effects = HOMEffectManager::Instance();
  for (const std::unique_ptr<Flight>& flight : flights_) {
    // A follow effect may have ended by itself, so the manager is asked before the pointer is
    // used. One still running would otherwise stay behind with nothing to move it.
    if (flight->followEffect && effects.HasEffect(flight->followEffect)) effects.RemoveEffect(flight->followEffect);
  }
}

HOMEffect* HOMMinigameIconMoveAnim::StartEffect(const std::string& suffix, const Vec2& position, const Vec2& size,
                                                int layer) const {
  // The effect's name is the mini-game record's name with the suffix added. Without a mini-game or
  // a record there is no effect, and callers get null.
  const HOMMinigameBase* minigame = GetMinigame();
  const MinigameInfo* record = minigame ? minigame->GetInfo() : nullptr;
  if (!record) return nullptr;
  return HOMEffectManager::Instance().CreateEffectByName(record->Name + suffix, position, size, layer, nullptr);
}

HOMMinigameIconMoveAnim::Flight* HOMMinigameIconMoveAnim::AddFlight(HOMItem& item, const Vec2& start,
                                                                    const Vec2& end, WithImage image) {
  auto flight = std::make_unique<Flight>();
  const Vec2 half = item.GetSize() * 0.5f;
  // Item positions are corners while the sprites are placed by their centres, so half the item's
  // size is added at both ends.
  flight->startCentre = start + half;
  flight->endCentre = end + half;
  // The time grows with the distance, so flights share one speed. The two flights of a pair each
  // cover half the way and take equally long.
  flight->flightTimer = math::Counter((flight->endCentre - flight->startCentre).Length() * kItemAnimSecondsPerUnit);
  flight->startAngle = item.GetRotation();
  flight->effectLayer = item.GetLayer();
  // A missing icon or image leaves its sprite empty, and so undrawn.
  if (flight->icon->Load(SmallIconOfItemImage(item), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) {
    Vec2 native;
    flight->icon->GetNativeSize(&native, 1.0f);
    flight->icon->SetTransform(flight->startCentre, native, flight->startAngle, WhiteWithAlpha(1.0f));
  }
  if (image == WithImage::kYes) {
    bool isPlainName = false;
    flight->image->Load(item.GetImageFile(&isPlainName), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    flight->image->SetTransform(flight->startCentre, item.GetSize(), flight->startAngle, WhiteWithAlpha(1.0f));
  } else {
    // Without an image Fly skips the fade, and the icon sets off at once.
    flight->image.reset();
  }
  flights_.push_back(std::move(flight));
  return flights_.back().get();
}

void HOMMinigameIconMoveAnim::PlaceAtOnce(HOMItem* item, const Vec2& target, HOMItem* other,
                                          const HOMLayoutWaypoint* waypoint) {
  if (item) item->SetPosition(target, Placement::kAbsolute);
  if (other) other->SetPosition(IconMoveDestination(*other, target, waypoint), Placement::kAbsolute);
}

bool HOMMinigameIconMoveAnim::MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) {
  if (!GetAnimateMoves()) {
    PlaceAtOnce(item, target, other, waypoint);
    return true;
  }
  if (!item) return false;
  const Vec2 from = item->GetPosition(Placement::kAbsolute);
  if (other) {
    // From (0.2, 0.4) to (0.6, 0.4) the items meet at (0.4, 0.4).
    const Vec2 middle = (from + target) * 0.5f;
    Flight* itemFlight = AddFlight(*item, from, middle, WithImage::kYes);
    AddFlight(*other, target, middle, WithImage::kYes);
    StartEffect("_onbegin", from, item->GetSize(), item->GetLayer());
    StartEffect("_onbegin", other->GetPosition(Placement::kAbsolute), other->GetSize(), other->GetLayer());
    // Set on one flight of the pair only, so that the match effect plays once.
    itemFlight->matchEffectAtEnd = true;
    SetItemHiddenByAnim(*other, true);
    if (waypoint) {
      Flight* onward = AddFlight(*item, middle, waypoint->GetAlignedPos(item->GetSize()), WithImage::kNo);
      // Held back until Land wakes it through the first flight's next pointer. Until then it is
      // neither advanced nor drawn, or a second icon would stand at the meeting point.
      onward->active = false;
      onward->removeWhenDone = false;
      itemFlight->next = onward;
    }
  } else {
    AddFlight(*item, from, IconMoveDestination(*item, target, waypoint), WithImage::kNo)->removeWhenDone = false;
  }
  SetItemHiddenByAnim(*item, true);
  busy_ = true;
  return true;
}

bool HOMMinigameIconMoveAnim::Land(Flight& flight) {
  HOMEffectManager& effects = HOMEffectManager::Instance();
  if (flight.followEffect && effects.HasEffect(flight.followEffect)) effects.RemoveEffect(flight.followEffect);
  flight.followEffect = nullptr;
  if (flight.matchEffectAtEnd) StartEffect("_onmatch", flight.endCentre, Vec2(0.0f, 0.0f), flight.effectLayer);
  if (flight.next) {
    // The waiting flight was added later, so this backward pass of Update has already gone by it.
    // Raising the flag here keeps the animation busy until the next Update flies it.
    busy_ = true;
    flight.next->active = true;
  } else {
    // Fly places the icon before it advances the timer, so its last step can stop short of the
    // end. A flight that stays listed comes here on every Update and keeps its icon on the end
    // point.
    flight.icon->SetPosition(flight.endCentre);
  }
  return flight.removeWhenDone;
}

void HOMMinigameIconMoveAnim::Fly(Flight& flight, float dt) {
  ui::UISprite& icon = *flight.icon;
  // The item's image first fades into the icon on the spot. The flight timer stands still
  // meanwhile, so the flight keeps its full time.
  if (flight.image && !flight.fadeTimer.IsDone()) {
    const float faded = flight.fadeTimer.GetProgress();
    icon.SetColour(WhiteWithAlpha(faded));
    flight.image->SetColour(WhiteWithAlpha(1.0f - faded));
    flight.fadeTimer.Update(dt);
    if (flight.fadeTimer.IsDone()) {
      // The effect starts as the fade ends. It is placed by its corner, hence the half size taken
      // off the centre.
      flight.followEffect =
          StartEffect("_onfollow", flight.startCentre - icon.GetSize() * 0.5f, icon.GetSize(), flight.effectLayer);
    }
    return;
  }
  const float t = flight.flightTimer.GetProgress();
  if (flight.turns != 0) {
    const float fullTurns = static_cast<float>(std::abs(flight.turns)) * kIconFullTurn;
    // Ends on a whole number of turns whatever the start angle. With 2 turns from 90, halfway
    // gives 90 + 630 * 0.5 = 405, which wraps to 45, and the end gives 720, which wraps to 0.
    const float angle = std::fmod(flight.startAngle + (fullTurns - flight.startAngle) * t, kIconFullTurn);
    icon.SetRotation(flight.turns < 0 ? kIconFullTurn - angle : angle);
  }
  icon.SetPosition(flight.startCentre + (flight.endCentre - flight.startCentre) * t);
  if (flight.followEffect) {
    if (HOMEffectManager::Instance().HasEffect(flight.followEffect)) {
      flight.followEffect->Place(icon.GetPosition() - icon.GetSize() * 0.5f, flight.followEffect->GetSize());
    } else {
      flight.followEffect = nullptr;
    }
  }
  flight.flightTimer.Update(dt);
}

void HOMMinigameIconMoveAnim::Update(float dt) {
  // Worked out anew each frame: one flight under way is enough to raise it again.
  busy_ = false;
  // Runs backwards so that erasing a landed flight shifts only those already handled.
  for (size_t i = flights_.size(); i-- > 0;) {
    Flight& flight = *flights_[i];
    if (!flight.active) continue;
    if (!flight.flightTimer.IsDone()) {
      busy_ = true;
      Fly(flight, dt);
      continue;
    }
    if (Land(flight)) flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigameIconMoveAnim::RenderOver(const Vec2& /*origin*/, float /*scale*/) {
  // Later flights are drawn first, so in a pair the first item lies over the second. Within a
  // flight the icon covers the image.
  for (size_t i = flights_.size(); i-- > 0;) {
    const Flight& flight = *flights_[i];
    if (!flight.active) continue;
    if (flight.image) flight.image->RenderRotated();
    flight.icon->RenderRotated();
  }
}

void HOMMinigameIconMoveAnim::RenderDebug(const Vec2& /*origin*/, float /*scale*/) {
  dd::DDMan& dd = dd::DDMan::Instance();
  for (const std::unique_ptr<Flight>& flight : flights_) {
    if (flight->active) dd.AddLine2D(flight->startCentre, flight->endCentre, kDebugLineColour, false);
  }
}

void RegisterIconMoveItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&MakeIconMoveItemAnim, "icon_move", false);
}

}  // namespace hom
