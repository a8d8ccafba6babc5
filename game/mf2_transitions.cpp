/*
 * Sends found items to the HUD's buttons or the find list and plays the collectible's show, each
 * as a transition made by its registered name. The button flights measure the item's centre, ask
 * the running HUD for the target and leave the motion to the base class. The collectible runs its
 * own course instead: Start loads the picture, Tick moves the timer and changes phase, Render
 * works out the pose from the timer, and OnArrive runs the item's actions. Effects started on the
 * way belong to the effect manager, while the collectible's shards and bursts are its own.
 */
#include "game/mf2_transitions.h"

#include <string>
#include <utility>

#include "core/log.h"
#include "core/object_edge.h"
#include "game/mf2_game_ui.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite.h"
#include "hom/rooms/hom_room.h"
#include "hom/transitions/hom_transition_factory.h"
#include "vfx/effects/shatter_fx.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace {

using hom::HOMItem;
using hom::HOMItemTransitionFactory;

// The icon flights to the HUD's buttons hold and fly for these seconds.
constexpr float kButtonHold = 0.7f;
constexpr float kButtonFlight = 0.7f;
constexpr float kJournalHold = 0.8f;
constexpr float kJournalFlight = 0.8f;
// Where they go when the HUD lacks the button.
const Vec2 kMapFallback(0.95f, 0.95f);
const Vec2 kLocketFallback(0.5f, 0.95f);
const Vec2 kJournalFallback(0.5f, 0.9f);
// The trail and the shatter lie one layer over the room's own effects.
constexpr int kTransitionEffectLayer = 1;
constexpr const char* kGemShatterKind = "shatter";

// The collectible's phases end at these fractions of its show.
constexpr float kGlideEnd = 0.2f;
constexpr float kBurstEnd = 0.8f;
const Vec2 kScreenCentre(0.5f, 0.5f);
const Vec2 kTopEdge(0.5f, 0.0f);
// The shards: speeds in screen units per second, lives in seconds, turns in degrees per second.
const Vec2 kShardSpeed(0.4f, 0.6f);
const Vec2 kShardLife(1.5f, 2.0f);
const Vec2 kShardSpin(45.0f, 90.0f);
// The shards of the room's shatter effect fade as they go; these do too.
constexpr bool kShardsFade = true;
// The icon's outline: a radial edge 2 pixels apart, from its mask.
constexpr float kOutlineSpacing = 2.0f;
constexpr float kOutlinePush = 0.0f;
constexpr bool kOutlineMidpoints = true;
// The icon grows to 1.25 with two turns over the first half of the burst, then settles to 1.
constexpr float kGrowRate = 2.5f;
// This must stay half of kGrowRate: growth reaches 2.5 * 0.5 = 1.25 at the middle of the burst,
// and settling starts from this value, so a change to one alone makes the icon jump in size.
constexpr float kSettleFrom = 1.25f;
constexpr float kSettleRate = 0.5f;
constexpr float kGrowTurns = 1440.0f;
constexpr float kRiseTurns = 720.0f;

// Null when there is no HUD or when it is of another class, so callers test the result.
MF2GameUI* RunningHUD() { return dynamic_cast<MF2GameUI*>(hom::HOMGameUI::Instance()); }

using HUDButtonQuery = bool (MF2GameUI::*)(Vec2& out, bool centre) const;

// The centre of the HUD's button, else the fallback.
Vec2 ButtonCentre(HUDButtonQuery target, const Vec2& fallback) {
  Vec2 centre;
  const MF2GameUI* hud = RunningHUD();
  // The fallback serves both a missing HUD and a query that returns false, so a flight has a
  // target in either case.
  return hud && (hud->*target)(centre, true) ? centre : fallback;
}

Vec2 ItemCentreOf(const HOMItem& item) { return item.GetPosition(hom::Placement::kAbsolute) + item.GetSize() * 0.5f; }

std::string ItemIconOf(const HOMItem* item) {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  return options && item ? options->GetItemIconName(item) : std::string();
}

// An item of a room sends its icon to the button and is hidden while the copy flies.
void FlyIconToButton(hom::HOMItemTransitionGenSprite& transition, HUDButtonQuery target, const Vec2& fallback) {
  HOMItem* item = transition.GetItem();
  // Without an item in a room no flight is set up and nothing is hidden.
  if (!item || !item->GetRoom()) return;
  transition.SetupFlight(ItemIconOf(item), ItemCentreOf(*item), ButtonCentre(target, fallback), kButtonHold,
                         kButtonFlight);
  transition.HideItem();
}

template <typename Kind>
HOMItemTransitionFactory::ItemCreator CreatorOf() {
  return [](HOMItem* item, hom::HOMRoom* room) { return std::make_unique<Kind>(item, room); };
}
// For kinds whose constructor takes a reference: the creator dereferences the item, so it must not
// be called with null, unlike CreatorOf, which passes the pointer on.
template <typename Kind>
HOMItemTransitionFactory::ItemCreator CreatorOfRef() {
  return [](HOMItem* item, hom::HOMRoom* room) { return std::make_unique<Kind>(*item, room); };
}

}  // namespace

void MF2RegisterItemTransitions() {
  using Present = HOMItemTransitionFactory::Present;
  HOMItemTransitionFactory& factory = HOMItemTransitionFactory::Instance();
  factory.Register("go_map", CreatorOf<MF2ItemTransitionGoMap>(), nullptr, Present::kKeep);
  factory.Register("go_locket", CreatorOf<MF2ItemTransitionGoLocket>(), nullptr, Present::kKeep);
  factory.Register("found_gem", CreatorOfRef<MF2ItemTransitionFoundGem>(), nullptr, Present::kKeep);
  factory.Register("collectible", CreatorOf<MF2ItemTransitionCollectible>(), nullptr, Present::kKeep);
  // MF2SysOpt::GetDefaultItemTransition returns this same key, so the two strings must change
  // together.
  factory.Register("found_item_ui", CreatorOfRef<MF2ItemTransitionFoundToUI>(), nullptr, Present::kReplace);
  factory.Register("go_to_journal", CreatorOf<MF2ItemTransitionGoToJournal>(), nullptr, Present::kKeep);
}

// ---- go_map, go_locket ----------------------------------------------------------------------

void MF2ItemTransitionGoMap::Start() { FlyIconToButton(*this, &MF2GameUI::GetMapButtonTarget, kMapFallback); }

void MF2ItemTransitionGoLocket::Start() {
  FlyIconToButton(*this, &MF2GameUI::GetLocketButtonTarget, kLocketFallback);
}

// ---- go_to_journal --------------------------------------------------------------------------

void MF2ItemTransitionGoToJournal::Start() {
  HOMItem* item = item_;
  Vec2 start;
  if (item) {
    // The centre is taken before the hide action runs, so the flight's start does not depend on
    // what that action does to the item.
    start = ItemCentreOf(*item);
    item->RunActions(kHideAction);
  }
  SetupFlight(ItemIconOf(item), start, ButtonCentre(&MF2GameUI::GetJournalButtonTarget, kJournalFallback), kJournalHold,
              kJournalFlight);
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  // The item is passed along because Tick and OnArrive later find the trail through it.
  effect_ = hom::HOMEffectManager::Instance().CreateEffectByName(kEffect, start_, native, kTransitionEffectLayer, item);
  HOMItemTransitionGenSprite::Start();
}

void MF2ItemTransitionGoToJournal::Tick(float dt) {
  HOMItemTransitionGenSprite::Tick(dt);
  HOMItem* item = item_;
  const hom::HOMEffectManager& effects = hom::HOMEffectManager::Instance();
  // The trail is looked up before it is touched: the manager deletes effects whose time ran out.
  if (!effect_ || !item || !effects.HasEffectOf(item) || !effects.HasEffect(effect_)) return;
  // The trail follows the straight line between the ends: from x 0.2 to 0.6, a progress of 0.25
  // gives 0.3. Place then gets that point less half the sprite's size, so a sprite 0.1 wide puts
  // the trail's x at 0.25.
  const Vec2 point = start_ + (end_ - start_) * timer_.GetProgress();
  effect_->Place(point - sprite_.GetSize() * 0.5f, effect_->GetSize());
}

void MF2ItemTransitionGoToJournal::OnArrive() {
  // Removal goes by item and not through effect_, which may already point to an effect the manager
  // has deleted.
  if (HOMItem* item = item_) hom::HOMEffectManager::Instance().RemoveEffectsOf(item);
  effect_ = nullptr;
  HOMItemTransitionGenSprite::OnArrive();
}

// ---- found_item_ui, found_gem ---------------------------------------------------------------

MF2ItemTransitionFoundToUI::MF2ItemTransitionFoundToUI(HOMItem& item, hom::HOMRoom* room)
    : HOMItemTransitionFoundToUI(item, room), arc_(ItemCentreOf(item).x > 0.5f ? kArc : -kArc) {}

void MF2ItemTransitionFoundGem::OnArrive() {
  HOMItemTransitionFoundToUI::OnArrive();
  // A gem without a picture still arrives through the base, but has nothing to shatter.
  if (!sprite_.HasImage()) return;
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  auto record = std::make_unique<hom::EffectInfo>();
  record->Name = kGemShatterKind;
  record->Type = kGemShatterKind;
  record->Duration = kShatterSeconds;
  // The effect adopts the record made for it.
  const std::string params = "image['" + sprite_.GetFileName() + "']";
  // The shatter is centred on the flight's end at the picture's native size. It is tied to no
  // item, so removing an item's effects does not name it.
  hom::HOMEffectManager::Instance().CreateEffect(std::move(record), end_ - native * 0.5f, native, params,
                                                 kTransitionEffectLayer, nullptr);
}

// ---- collectible ----------------------------------------------------------------------------

MF2ItemTransitionCollectible::MF2ItemTransitionCollectible(HOMItem* item, hom::HOMRoom* room)
    : HOMItemTransition(item, room), phases_(0.0f, 1.0f) {
  // Two breaks cut the progress from 0 to 1 into phases 1 to 3: glide, burst and rise. A progress
  // of 0.5 lies in phase 2, halfway through it, since (0.5 - 0.2) / 0.6 = 0.5.
  phases_.AddBreak(kGlideEnd);
  phases_.AddBreak(kBurstEnd);
}

MF2ItemTransitionCollectible::~MF2ItemTransitionCollectible() {
  // The burst system was acquired from this cache in Start, so it goes back there instead of being
  // destroyed with the transition.
  part2d::Part2DCache::Instance().Release(std::move(bursts_));
}

void MF2ItemTransitionCollectible::Start() {
  HOMItem* item = item_;
  if (!item) {
    LOG_WARNING("Collectible transition has no valid item!!");
    // A failed start sets finished_ directly and does not go through Arrive, so the collectible's
    // actions do not run.
    finished_ = true;
    return;
  }
  if (!hom::LoadItemSprite(sprite_, *item)) {
    LOG_WARNING("Collectible transition failed to create image " << item->GetName());
    finished_ = true;
    return;
  }
  bursts_ = part2d::Part2DCache::Instance().Acquire(kBurstFile, 0);
  from_ = item->GetCenter(hom::Placement::kAbsolute);
  to_ = kScreenCentre;
  // Phase 0 means not started, and Render draws nothing then; the number is set only once the
  // picture has loaded.
  phase_ = 1;
  timer_ = math::Counter(kDuration);
  // Hiding comes last, so the failing paths above leave the item as it was.
  HideItem();
}

void MF2ItemTransitionCollectible::Tick(float dt) {
  // A failed start runs nothing: its item has nothing to collect.
  if (finished_) return;
  timer_.Update(dt);
  if (timer_.IsDone()) Arrive();
  if (bursts_) bursts_->Update(dt);
  if (shatter_) shatter_->Update(dt);
  // Tested a second time because Arrive may have finished the transition in this very tick; the
  // particles above still get their step.
  if (finished_) return;
  const int phase = phases_.FindPhase(timer_.GetProgress());
  // Acting only on a change of number keeps the shards and bursts from being made anew on each
  // tick.
  if (phase != phase_) EnterPhase(phase);
}

void MF2ItemTransitionCollectible::EnterPhase(int phase) {
  if (phase == 2) {
    // Equal ends hold the picture still at the centre while Render changes only its size and
    // angle.
    from_ = to_ = kScreenCentre;
    BurstIntoIcon();
  } else if (phase == 3) {
    from_ = kScreenCentre;
    to_ = kTopEdge;
  }
  phase_ = phase;
}

void MF2ItemTransitionCollectible::BurstIntoIcon() {
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  // Render leaves the sprite at a scaled size, so the native size is restored before the shards
  // are cut from it.
  sprite_.SetSize(native);
  shatter_ = std::make_unique<vfx::VFXShatterRectFX>(kShardsFade);
  shatter_->AddSprite(sprite_, kGrid, kGrid);
  shatter_->SetPosition(kScreenCentre - native * 0.5f);
  shatter_->SetParticleSystem(kShatterFile);
  shatter_->Launch(kShardSpeed, kShardLife, kShardSpin, Vec2(0.0f, 0.0f));

  // Loading the icon replaces the item's picture in sprite_, so it has to follow the shatter
  // set-up above. If the load fails or there is no burst system, the shards fly without the
  // sparkling outline.
  if (!sprite_.Load(kIcon, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false) || !bursts_ || !sprite_.HasImage()) return;
  const int count = bursts_->GetParticleLimit(part2d::Part2DSystem::Limit::kLargest);
  sprite_.GetNativeSize(&native, 1.0f);
  const Vec2 corner = kScreenCentre - native * 0.5f;
  sprite_.SetPosition(corner);
  // The outline is built from this mask, so the mask has to exist first.
  sprite_.BuildMask();
  outline_.BuildFromSprite(sprite_, kOutlineSpacing, kOutlinePush, kOutlineMidpoints, math::ObjectEdge::RADIAL);
  // With no outline points there is nothing for RandomPoint to choose from.
  if (outline_.GetPoints().empty()) return;
  // One burst is asked for per particle the system allows, each at a random outline point. The
  // points are relative to the picture, hence the added corner.
  for (int i = 0; i < count; ++i) bursts_->Burst(corner + outline_.RandomPoint());
}

void MF2ItemTransitionCollectible::Render(const Vec2& offset, float scale) {
  if (phase_ == 0) return;
  // This is the fraction of the current phase, not of the whole show, so it starts again from 0 in
  // each phase.
  const float t = phases_.PhaseProgress(timer_.GetProgress());
  const Vec2 position = from_ + (to_ - from_) * t;
  float factor = 1.0f;
  float angle = 0.0f;
  if (phase_ == 2) {
    if (t <= 0.5f) {
      // The icon starts from size zero, which covers the change from the item's picture. At t =
      // 0.2 the factor is 0.5 and the angle 288 degrees.
      factor = kGrowRate * t;
      angle = kGrowTurns * t;
    } else {
      // At t = 0.75 the factor is 1.125, and at 1 it is 1. The angle falls back from 720 to 0
      // here, which shows no jump because both are whole turns.
      factor = kSettleFrom - kSettleRate * (t - 0.5f);
    }
  } else if (phase_ == 3) {
    angle = kRiseTurns * t;
  }
  // Drawing order sets the layers: shards behind the icon, bursts in front of it.
  if (shatter_) shatter_->Render(offset, scale);
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  // The size is worked out from the native one at each draw, so factor and scale do not pile up
  // from frame to frame.
  sprite_.SetSize(native * (factor * scale));
  // The view's offset comes off before scaling: 0.5 with an offset of 0.1 and a scale of 2 gives
  // 0.8.
  sprite_.SetPosition((position - offset) * scale);
  sprite_.SetRotation(angle);
  sprite_.RenderRotated();
  if (bursts_) bursts_->Render(offset, scale);
}

void MF2ItemTransitionCollectible::OnArrive() {
  const std::string& actions = params_;
  // The actions come from the transition's parameters; when these are empty the show still plays,
  // but ends with a warning and runs nothing.
  if (actions.empty()) {
    LOG_WARNING("Warning!! Collectible item transition ended without executing any achievement action!!");
    return;
  }
  if (HOMItem* item = item_) {
    // The item is preferred as the one to run the actions; the room steps in only when the item is
    // gone, and then passes no item.
    item->RunActions(actions);
  } else if (hom::HOMRoom* room = room_) {
    room->RunActions(actions, nullptr, hom::ActionTiming::kNow, std::string());
  } else {
    LOG_FATAL("Unable to add action '" << actions << "' to either item or room!!");
  }
}
