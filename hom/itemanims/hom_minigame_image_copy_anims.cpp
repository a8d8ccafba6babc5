/*
 * Plays short fades with copies of item images while the real items are placed at once or left to
 * the game. Both kinds work alike: a move request loads the images into a new entry, Update ages
 * the entries and drops those that run out, and RenderOver draws what is left. The teleport kind
 * hides the real item for that time, so its Update and Clear must show it again; the fade swap
 * leaves visibility alone and has nothing to restore. Entries refer to items without owning them,
 * so each reference is tested for null before the item is used.
 */
#include "hom/itemanims/hom_minigame_image_copy_anims.h"

#include <algorithm>

#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

constexpr float kTeleportHalfway = 0.5f;
constexpr float kFadeSwapSeconds = 1.0f;
constexpr float kFadeSwapFastSeconds = 0.5f;
constexpr float kFadeSwapFasterSeconds = 0.25f;

HOMMinigameItemAnim* MakeTeleportItemAnim(HOMMinigameBase* minigame) { return new HOMMinigameTeleportAnim(minigame); }
// The factory stores plain function pointers that take just the mini-game, so each duration needs
// a creator of its own.
HOMMinigameItemAnim* MakeFadeSwapItemAnim(HOMMinigameBase* minigame) {
  return new HOMMinigameFadeSwapAnim(minigame, kFadeSwapSeconds);
}
HOMMinigameItemAnim* MakeFadeSwapFastItemAnim(HOMMinigameBase* minigame) {
  return new HOMMinigameFadeSwapAnim(minigame, kFadeSwapFastSeconds);
}
HOMMinigameItemAnim* MakeFadeSwapFasterItemAnim(HOMMinigameBase* minigame) {
  return new HOMMinigameFadeSwapAnim(minigame, kFadeSwapFasterSeconds);
}

// Drops, last first, the entries whose timers run out with this step; done is told of each.
template <typename Entry, typename Done>
void AdvanceCopyEntries(std::vector<std::unique_ptr<Entry>>& entries, float dt, Done done) {
  // Walking down by index keeps an erase from skipping anything, as the entries that shift have
  // already been stepped.
  for (size_t i = entries.size(); i-- > 0;) {
    Entry& entry = *entries[i];
    entry.timer.Update(dt);
    if (!entry.timer.IsDone()) continue;
    // Must come before the erase, which destroys the entry that the reference names.
    done(entry);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// The origin is taken off before scaling, so it is in the same units as the position: 0.5 with
// origin 0.1 and scale 1000 is drawn at 400. Position, size and colour are all set again for each
// draw.
void DrawCopy(ui::UISprite& sprite, const Vec2& position, const Vec2& size, float alpha, const Vec2& origin,
              float scale) {
  sprite.SetPosition((position - origin) * scale);
  sprite.SetSize(size * scale);
  sprite.SetColour(WhiteWithAlpha(alpha));
  sprite.Render();
}

}  // namespace

// ---- teleport ----

HOMMinigameTeleportAnim::Entry::Entry() : sprite(std::make_unique<ui::UISprite>()) {
  // RenderOver tests the same constant to choose the place, so the break and that test must stay
  // equal or the alpha would jump in mid-fade.
  phases.AddBreak(kTeleportHalfway);
}

// Defined here because the header only forward-declares the sprite class, and unique_ptr needs the
// full type to delete it.
HOMMinigameTeleportAnim::Entry::~Entry() = default;

HOMMinigameTeleportAnim::HOMMinigameTeleportAnim(HOMMinigameBase* minigame) : HOMMinigameItemAnim(minigame) {}

HOMMinigameTeleportAnim::~HOMMinigameTeleportAnim() = default;

// Callers rule out null first, since a null argument would match an entry whose reference has
// become null.
HOMMinigameTeleportAnim::Entry* HOMMinigameTeleportAnim::FindEntry(const HOMItem* item) {
  for (const std::unique_ptr<Entry>& entry : entries_) {
    if (entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

bool HOMMinigameTeleportAnim::IsItemBusy(HOMItem* item, int /*mode*/) { return item && FindEntry(item); }

bool HOMMinigameTeleportAnim::MoveItem(HOMItem* item, Vec2 target, HOMItem* /*other*/,
                                       HOMLayoutWaypoint* /*waypoint*/) {
  if (!item) return false;
  if (Entry* running = FindEntry(item)) {
    // The timer, start and size stay as they were. If the copy is already fading in, it jumps to
    // the new target at its current alpha.
    running->target = target;
    item->SetPosition(target, Placement::kAbsolute);
    return true;
  }
  auto entry = std::make_unique<Entry>();
  // Loading comes before any change to the item, so a refusal leaves it neither moved nor hidden.
  if (!LoadItemSprite(*entry->sprite, *item)) return false;
  entry->item = item;
  // Read before SetPosition below, or the copy would fade out at the target instead of the old
  // place.
  entry->start = item->GetPosition(Placement::kAbsolute);
  entry->target = target;
  entry->size = entry->sprite->GetSize();
  item->SetPosition(target, Placement::kAbsolute);
  SetItemHiddenByAnim(*item, true);
  entries_.push_back(std::move(entry));
  return true;
}

bool HOMMinigameTeleportAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int /*a*/, int /*b*/,
                                           const Vec2& target1, const Vec2& target2, int /*c*/, int /*d*/) {
  if (!item1 && !item2) return false;
  if (item1) MoveItem(item1, target1, nullptr, nullptr);
  if (item2) MoveItem(item2, target2, nullptr, nullptr);
  return true;
}

void HOMMinigameTeleportAnim::CancelItem(HOMItem* item, bool /*flag*/) {
  // One match is enough, because MoveItem reuses a running entry and so keeps one per item.
  const auto it = std::find_if(entries_.begin(), entries_.end(), [item](const std::unique_ptr<Entry>& entry) {
    return item && entry->item.Get() == item;
  });
  if (it != entries_.end()) entries_.erase(it);
}

void HOMMinigameTeleportAnim::Clear() {
  // The items are shown first because the entries hold the only record here of which ones were
  // hidden.
  for (const std::unique_ptr<Entry>& entry : entries_) {
    if (HOMItem* item = entry->item.Get()) SetItemHiddenByAnim(*item, false);
  }
  entries_.clear();
}

void HOMMinigameTeleportAnim::Update(float dt) {
  AdvanceCopyEntries(entries_, dt, [](Entry& entry) {
    if (HOMItem* item = entry.item.Get()) SetItemHiddenByAnim(*item, false);
  });
}

void HOMMinigameTeleportAnim::RenderOver(const Vec2& origin, float scale) {
  for (const std::unique_ptr<Entry>& entry : entries_) {
    const float t = entry->timer.GetProgress();
    const float p = entry->phases.PhaseProgress(t);
    // t picks the place and p, the progress within the current half, gives the alpha. Midway
    // through either half p is 0.5, so the copy is half transparent at the start and later at the
    // target.
    if (t < kTeleportHalfway) {
      DrawCopy(*entry->sprite, entry->start, entry->size, 1.0f - p, origin, scale);
    } else {
      DrawCopy(*entry->sprite, entry->target, entry->size, p, origin, scale);
    }
  }
}

// ---- fade swap ----

HOMMinigameFadeSwapAnim::Entry::Entry()
    : sprite1(std::make_unique<ui::UISprite>()), sprite2(std::make_unique<ui::UISprite>()) {}

HOMMinigameFadeSwapAnim::Entry::~Entry() = default;

HOMMinigameFadeSwapAnim::HOMMinigameFadeSwapAnim(HOMMinigameBase* minigame, float seconds)
    : HOMMinigameItemAnim(minigame), seconds_(seconds) {}

HOMMinigameFadeSwapAnim::~HOMMinigameFadeSwapAnim() = default;

bool HOMMinigameFadeSwapAnim::IsItemBusy(HOMItem* item, int /*mode*/) {
  return item && std::any_of(entries_.begin(), entries_.end(), [item](const std::unique_ptr<Entry>& entry) {
           return entry->item1.Get() == item || entry->item2.Get() == item;
         });
}

bool HOMMinigameFadeSwapAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int /*a*/, int /*b*/,
                                           const Vec2& target1, const Vec2& target2, int /*c*/, int /*d*/) {
  if (!item1 || !item2) return false;
  auto entry = std::make_unique<Entry>();
  entry->item1 = item1;
  entry->item2 = item2;
  // An image that does not load leaves its sprite empty, and so undrawn.
  LoadItemSprite(*entry->sprite1, *item1);
  LoadItemSprite(*entry->sprite2, *item2);
  // In a swap each item's old place is the other item's target.
  entry->position1 = target2;
  // With item1 going from 0.2 to 0.7 and item2 the other way, target2 is 0.2, which is where the
  // first image must fade.
  entry->position2 = target1;
  entry->timer = math::Counter(seconds_);
  entries_.push_back(std::move(entry));
  // The entry is already in the list, so the fade plays either way; the result only tells the
  // caller whether the items still need placing.
  if (!IsInstant()) return false;
  item1->SetPosition(target1, Placement::kAbsolute);
  item2->SetPosition(target2, Placement::kAbsolute);
  return true;
}

void HOMMinigameFadeSwapAnim::CancelItem(HOMItem* item, bool /*flag*/) {
  if (!item) return;
  // Nothing stops an item from joining a second swap while the first still fades, so the whole
  // list is searched.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [item](const std::unique_ptr<Entry>& entry) {
                                  return entry->item1.Get() == item || entry->item2.Get() == item;
                                }),
                 entries_.end());
}

void HOMMinigameFadeSwapAnim::Update(float dt) {
  AdvanceCopyEntries(entries_, dt, [](Entry&) {});
}

void HOMMinigameFadeSwapAnim::RenderOver(const Vec2& origin, float scale) {
  for (const std::unique_ptr<Entry>& entry : entries_) {
    // Both images share one timer: at progress 0.25 each is drawn with alpha 0.75.
    const float alpha = 1.0f - entry->timer.GetProgress();
    for (const auto& [sprite, position] : {std::make_pair(entry->sprite1.get(), entry->position1),
                                           std::make_pair(entry->sprite2.get(), entry->position2)}) {
      // The size is asked for at each draw, unlike the teleport's, which is stored when the move
      // starts.
      Vec2 native;
      sprite->GetNativeSize(&native, 1.0f);
      DrawCopy(*sprite, position, native, alpha, origin, scale);
    }
  }
}

void RegisterImageCopyItemAnims(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&MakeTeleportItemAnim, "teleport", false);
  factory.Register(&MakeFadeSwapItemAnim, "fadeswap", false);
  factory.Register(&MakeFadeSwapFastItemAnim, "fadeswap_f", false);
  factory.Register(&MakeFadeSwapFasterItemAnim, "fadeswap_f2", false);
}

}  // namespace hom
