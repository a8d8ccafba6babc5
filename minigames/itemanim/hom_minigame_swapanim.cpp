/*
 * Carries two pieces between two targets along mirrored arcs, and can flash a piece on arrival.
 * MoveItemPair turns a request into an entry of swaps_, Update advances the entry's counter, and
 * EndSwap sets both pieces on their targets before it tells of the arrivals through OnSwapDone. In
 * between, drawing_ decides whether RenderOver draws the hidden pieces at computed places or
 * Update moves the real ones. The lock variant hooks into OnSwapDone to add its flashes, which it
 * ages and draws after the base's swaps.
 */
#include "minigames/itemanim/hom_minigame_swapanim.h"

#include <cmath>

#include "core/math_angle.h"
#include "hom/items/hom_item.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace hom {

namespace {

// The arcs' shape: 0 at both ends, 1 half way (the constant is the original's).
float SwapArcBulge(float t) { return std::sin(3.141f * t); }

// Draws a piece at a place other than its own: the room's drawing puts an item at
// (position − origin) × scale, so the origin moves by what separates the two places.
void DrawPieceAt(HOMItem* item, const Vec2& place, const Vec2& origin, float scale) {
  // With origin (0, 0), a piece standing at (300, 100) and a wanted place of (250, 100), the
  // origin passed is (50, 0), so the piece appears at 300 − 50 = 250 without its position being
  // touched.
  item->Render(origin + item->GetPosition(Placement::kAbsolute) - place, scale);
}

// Draws a piece the room does not draw: shown for the draw and hidden again after it.
void DrawHiddenPieceAt(HOMItem* item, const Vec2& place, const Vec2& origin, float scale) {
  if (!item) return;
  minigames::ShowPiece(item);
  DrawPieceAt(item, place, origin, scale);
  // The hidden flag has to be back on before the room's next drawing, or the piece would also
  // appear at its real position.
  minigames::HidePiece(item);
}

}  // namespace

// ---- picswap ----

HOMMinigamePicSwapAnim::HOMMinigamePicSwapAnim(HOMMinigameBase* minigame, TravelDrawing drawing)
    : HOMMinigameItemAnim(minigame), drawing_(drawing) {}

HOMMinigamePicSwapAnim::~HOMMinigamePicSwapAnim() = default;

HOMMinigameItemAnim* HOMMinigamePicSwapAnim::Make(HOMMinigameBase* minigame) {
  // This constructor is inherited from the base and leaves drawing_ at its default, kByAnimation.
  return new HOMMinigamePicSwapAnim(minigame);
}

// For targetB (0, 0), targetA (200, 0) and t = 0.5, both position formulas start from (100, 0). A
// then adds practically the whole arc and B subtracts it, so the pieces pass on opposite sides.
Vec2 HOMMinigamePicSwapAnim::PositionA(const SwapEntry& entry, float t) {
  return entry.targetB + (entry.targetA - entry.targetB) * t + entry.arc * SwapArcBulge(t);
}

Vec2 HOMMinigamePicSwapAnim::PositionB(const SwapEntry& entry, float t) {
  return entry.targetA + (entry.targetB - entry.targetA) * t - entry.arc * SwapArcBulge(t);
}

void HOMMinigamePicSwapAnim::Clear() {
  // Only the entry hook runs here; no swap-finished event is sent for a dropped swap.
  for (const std::unique_ptr<SwapEntry>& entry : swaps_) OnEntryEnded(*entry);
  swaps_.clear();
}

bool HOMMinigamePicSwapAnim::IsItemBusy(HOMItem* item, int) {
  for (const std::unique_ptr<SwapEntry>& entry : swaps_) {
    // Without the test of item, a null argument would match an entry whose reference yields null.
    if (item && (entry->itemA.Get() == item || entry->itemB.Get() == item)) return true;
  }
  return false;
}

// Expired swaps end through the ordinary Update path, so placing, showing and events all happen as
// usual. Update is virtual, so the lock variant's runs too, but only the counters of swaps_ are
// expired: running flashes play on.
void HOMMinigamePicSwapAnim::FinishAll() {
  minigames::ExpireCounters(swaps_, &SwapEntry::counter);
  Update(0.0f);
}

bool HOMMinigamePicSwapAnim::MoveItemPair(HOMItem* itemA, HOMItem* itemB, int flagA, int flagB, const Vec2& targetA,
                                          const Vec2& targetB, int, int) {
  if (!itemA || !itemB || itemA == itemB) return false;
  auto entry = std::make_unique<SwapEntry>();
  entry->itemA = itemA;
  entry->itemB = itemB;
  entry->targetA = targetA;
  entry->targetB = targetB;
  entry->flagA = flagA != 0;
  entry->flagB = flagB != 0;
  entry->counter = math::Counter(kSwapSeconds);
  math::AngleTracker direction;
  direction.angle = math::DirectionAngle(targetB, targetA);
  // The bulge grows with the journey: targets 200 units apart scale the side direction by 100.
  entry->arc = direction.SideDirection() * ((targetA - targetB).Length() * 0.5f);
  minigames::HidePiece(itemA);
  minigames::HidePiece(itemB);
  if (drawing_ == TravelDrawing::kByRoom) {
    minigames::ShowPiece(itemA);
    minigames::ShowPiece(itemB);
  }
  // The hook sees a complete entry that is not yet in swaps_.
  OnEntryStarted(*entry);
  swaps_.push_back(std::move(entry));
  return true;
}

void HOMMinigamePicSwapAnim::EndSwap(SwapEntry& entry) {
  HOMItem* itemA = entry.itemA.Get();
  HOMItem* itemB = entry.itemB.Get();
  // Both pieces are placed and shown before the first event, so a listener told of A already finds
  // B at its target.
  minigames::PlacePiece(itemA, entry.targetA);
  minigames::PlacePiece(itemB, entry.targetB);
  minigames::ShowPiece(itemA);
  minigames::ShowPiece(itemB);
  OnSwapDone(itemA, entry.flagA);
  OnSwapDone(itemB, entry.flagB);
  OnEntryEnded(entry);
}

void HOMMinigamePicSwapAnim::Update(float dt) {
  minigames::UpdateEntries(swaps_, [&](SwapEntry& entry) {
    entry.counter.Update(dt);
    // A finished swap takes the exact targets instead of the path's last point: the sine of 3.141
    // is about 0.0006, which would leave an arc of 100 units 0.06 off.
    if (entry.counter.IsDone()) {
      EndSwap(entry);
      return minigames::EntryFate::kEnded;
    }
    if (drawing_ == TravelDrawing::kByRoom) {
      const float t = entry.counter.GetProgress();
      minigames::PlacePiece(entry.itemA.Get(), PositionA(entry, t));
      minigames::PlacePiece(entry.itemB.Get(), PositionB(entry, t));
    }
    return minigames::EntryFate::kRunning;
  });
}

void HOMMinigamePicSwapAnim::RenderOver(const Vec2& origin, float scale) {
  for (const std::unique_ptr<SwapEntry>& entry : swaps_) {
    const float t = entry->counter.GetProgress();
    DrawHiddenPieceAt(entry->itemA.Get(), PositionA(*entry, t), origin, scale);
    DrawHiddenPieceAt(entry->itemB.Get(), PositionB(*entry, t), origin, scale);
  }
}

void HOMMinigamePicSwapAnim::CancelItem(HOMItem* item, bool) {
  if (!item) return;
  for (auto it = swaps_.begin(); it != swaps_.end(); ++it) {
    SwapEntry& entry = **it;
    const bool isA = entry.itemA.Get() == item;
    if (!isA && entry.itemB.Get() != item) continue;
    HOMItem* other = isA ? entry.itemB.Get() : entry.itemA.Get();
    // The partner skips the rest of its arc and sends no swap-finished event.
    minigames::ShowPiece(other);
    minigames::PlacePiece(other, isA ? entry.targetB : entry.targetA);
    // The hook must run before the erase, which destroys the entry and invalidates the iterator;
    // hence also the return straight after it.
    OnEntryEnded(entry);
    swaps_.erase(it);
    return;
  }
}

num::NotifyEvent<HOMItem>* HOMMinigamePicSwapAnim::GetItemEvent(int kind) { return kind == 0 ? &swapDone_ : nullptr; }

void HOMMinigamePicSwapAnim::OnSwapDone(HOMItem* item, bool) {
  if (item) swapDone_.Notify(item);
}

// ---- itemswap ----

HOMMinigameItemSwapAnim::HOMMinigameItemSwapAnim(HOMMinigameBase* minigame)
    : HOMMinigamePicSwapAnim(minigame, TravelDrawing::kByRoom) {}

HOMMinigameItemAnim* HOMMinigameItemSwapAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameItemSwapAnim(minigame);
}

// ---- picswaplock ----

HOMMinigamePicSwapLockAnim::~HOMMinigamePicSwapLockAnim() = default;

HOMMinigameItemAnim* HOMMinigamePicSwapLockAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigamePicSwapLockAnim(minigame);
}

void HOMMinigamePicSwapLockAnim::Update(float dt) {
  // Swaps go first because their ends may append to flashes_, which must not happen while that
  // list is being walked. Flashes do not keep the animation busy, since IsBusy looks at swaps_
  // alone.
  HOMMinigamePicSwapAnim::Update(dt);
  minigames::UpdateEntries(flashes_, [dt](LockFlash& flash) {
    flash.counter.Update(dt);
    return flash.counter.IsDone() ? minigames::EntryFate::kEnded : minigames::EntryFate::kRunning;
  });
}

void HOMMinigamePicSwapLockAnim::RenderOver(const Vec2& origin, float scale) {
  HOMMinigamePicSwapAnim::RenderOver(origin, scale);
  for (const std::unique_ptr<LockFlash>& flash : flashes_) {
    const float t = flash->counter.GetProgress();
    // 191.25 is three quarters of full alpha: 0xBF at the start.
    const uint32_t alpha = static_cast<uint32_t>((1.0f - t) * 191.25f);
    // Half way, at t = 0.5, the alpha is 95 (95.625 cut off) and the size 1.25 times the piece's.
    // Growth is around the centre, so the flash spreads evenly.
    flash->sprite.SetTransform((flash->centre - origin) * scale, flash->size * (scale * (1.0f + 0.5f * t)), 0.0f,
                               (alpha << 24) | 0x00FFFFFFu);
    flash->sprite.RenderRotated();
  }
}

void HOMMinigamePicSwapLockAnim::OnSwapDone(HOMItem* item, bool flag) {
  // Listeners run before the flash is built, so it takes the picture, place and size they leave
  // the piece with.
  HOMMinigamePicSwapAnim::OnSwapDone(item, flag);
  if (!item || !flag || item->GetImage().empty()) return;
  bool isPlainName = false;
  auto flash = std::make_unique<LockFlash>();
  // A picture that does not load gives no flash; the swap has ended all the same.
  if (!flash->sprite.Load(item->GetImageFile(&isPlainName), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return;
  Vec2 native;
  flash->sprite.GetNativeSize(&native, 1.0f);
  // A picture with an empty side keeps its native size and is not stretched to the piece.
  flash->size = native.x > 0.0f && native.y > 0.0f ? item->GetSize() : native;
  flash->centre = item->GetPosition(Placement::kAbsolute) + item->GetSize() * 0.5f;
  flash->counter = math::Counter(kFlashSeconds);
  flashes_.push_back(std::move(flash));
}

// No animation is built here; the factory is given each Make as a function pointer.
void RegisterSwapItemAnims(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigamePicSwapAnim::Make, "picswap", false);
  factory.Register(&HOMMinigamePicSwapLockAnim::Make, "picswaplock", false);
  factory.Register(&HOMMinigameItemSwapAnim::Make, "itemswap", false);
}

}  // namespace hom
