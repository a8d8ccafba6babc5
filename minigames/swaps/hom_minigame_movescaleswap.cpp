/*
 * Turns weight changes of the scale groups into vertical glides of their pieces and platform
 * items. BuildPieces makes one Platform per group, RecomputeGroups sets a new target for those
 * whose weight changed, and Tick advances them. Items are moved by the difference between two
 * offsets, so Platform::current must match what its items have already been given.
 */
#include "minigames/swaps/hom_minigame_movescaleswap.h"

#include <memory>
#include <string>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

namespace {

constexpr float kDefaultShiftTime = 0.5f;
constexpr float kDefaultMaxShift = 0.1f;

// Adds to the item's present absolute position, so callers pass a step and not a total offset.
void MoveItemBy(HOMItem* item, const Vec2& offset) {
  if (item) item->SetPosition(item->GetPosition(Placement::kAbsolute) + offset, Placement::kAbsolute);
}

}  // namespace

void RegisterMoveScaleSwapGame(HOMMinigameFactory& factory) {
  factory.Register("movescaleswap", &HOMMinigameFactory::Make<HOMMinigameMoveScaleSwap>, false);
}

HOMMinigameMoveScaleSwap::HOMMinigameMoveScaleSwap(HOMRoom* room) : HOMMinigameMultiScaleSwap(room) {}

HOMMinigameMoveScaleSwap::~HOMMinigameMoveScaleSwap() = default;

void HOMMinigameMoveScaleSwap::ReadParameters() {
  HOMMinigameMultiScaleSwap::ReadParameters();
  shiftTime_ = GetParamFloat("ShiftTime", kDefaultShiftTime);
  // Zero and negative values fall back to the default, which keeps the glide's duration positive.
  if (shiftTime_ <= 0.0f) shiftTime_ = kDefaultShiftTime;
  maxShift_ = GetParamFloat("MaxShift", kDefaultMaxShift);
  if (maxShift_ <= 0.0f) maxShift_ = kDefaultMaxShift;
}

void HOMMinigameMoveScaleSwap::BuildPieces() {
  // Platforms point at group records of the parent, so they go before the parent rebuilds its
  // groups. The lists must also be empty by then, because AddPiece fills them during that build.
  platforms_.clear();
  platformLists_.Clear();
  moving_ = false;
  HOMMinigameMultiScaleSwap::BuildPieces();
  for (const auto& named : GetGroups()) {
    if (!named.second) continue;
    auto platform = std::make_unique<Platform>();
    platform->group = named.second;
    platform->timer = math::Counter(shiftTime_, -1.0f);
    platforms_.push_back(std::move(platform));
  }
}

HOMSwapPiece* HOMMinigameMoveScaleSwap::AddPiece(const std::string& name, const ItemListEntry* entry) {
  if (entry) {
    // "Platform[left]" gives the kind "Platform" and the group "left"; the kind is compared in
    // lower case.
    const auto [kind, group] = SplitBrackets(entry->CustomData, '[', ']');
    if (ToLower(kind) == "platform") {
      if (!group.empty()) {
        AddPlatformItem(name, group);
        return nullptr;
      }
      // Without a group the entry is only logged and goes on to become an ordinary piece.
      LOG_BADDATA("Platform item '" << entry->Item << "' has no group info in CustomData!!");
    }
  }
  return HOMMinigameMultiScaleSwap::AddPiece(name, entry);
}

void HOMMinigameMoveScaleSwap::AddPlatformItem(const std::string& name, const std::string& group) {
  PlatformList* list = platformLists_.Find(group);
  if (!list) {
    auto made = std::make_unique<PlatformList>();
    made->group = group;
    list = made.get();
    // Inserted before the item is looked up, so a group whose item is missing still has an empty
    // list.
    platformLists_.Insert(group, std::move(made));
  }
  HOMItem* item = FindLatestRoomItem(name);
  if (!item) {
    LOG_BADDATA("Could not find platform item '" << name << "' in room!!");
    return;
  }
  // The offsets are counted from the layout's place.
  item->SetPosition(item->GetHomePosition(), Placement::kRelative);
  list->items.push_back(item);
}

void HOMMinigameMoveScaleSwap::RecomputeGroups() {
  HOMMinigameMultiScaleSwap::RecomputeGroups();
  StartGlides();
}

void HOMMinigameMoveScaleSwap::StartGlides() {
  for (const auto& platform : platforms_) {
    if (!platform->group) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      continue;
    }
    const int32_t weight = platform->group->current;
    // An unchanged weight leaves a glide that is already running undisturbed.
    if (weight == platform->lastWeight) continue;
    platform->lastWeight = weight;
    // Starting from the offset reached so far lets a new target take over in mid-glide without a
    // jump.
    platform->start = platform->current;
    // A weight of 3 in a total of 12 with a "MaxShift" of 0.1 gives 0.025. The casts keep the
    // share from being cut to 0 by integer division.
    platform->target = Vec2(0.0f, static_cast<float>(weight) / static_cast<float>(GetTotalWeight()) * maxShift_);
    platform->timer = math::Counter(shiftTime_);
    moving_ = true;
  }
}

void HOMMinigameMoveScaleSwap::Tick(float dt) {
  HOMMinigameMultiScaleSwap::Tick(dt);
  Glide(dt);
}

void HOMMinigameMoveScaleSwap::Glide(float dt) {
  // The pans set off once the swapped pieces have landed on them.
  if (moving_ && IsAnyPieceAnimated()) return;
  // Cleared once the glides set off, so later piece animations don't hold them up until
  // StartGlides sets it again.
  moving_ = false;
  for (const auto& platform : platforms_) {
    if (platform->timer.IsDone() || !platform->group) continue;
    const Vec2 old = platform->current;
    platform->timer.Update(dt);
    if (platform->timer.IsDone()) {
      // The last step takes the target itself, so no remainder of the interpolation is left over.
      platform->current = platform->target;
    } else {
      platform->current = platform->start + (platform->target - platform->start) * platform->timer.GetProgress();
    }
    // If the offset goes from 0.010 to 0.015, the items move by 0.005.
    MovePan(*platform->group, platform->current - old);
  }
}

void HOMMinigameMoveScaleSwap::MovePan(const Group& group, const Vec2& offset) {
  const auto& pieces = GetPieces();
  for (int32_t member : group.members) {
    if (member >= 0 && static_cast<size_t>(member) < pieces.size()) MoveItemBy(pieces[member]->item.Get(), offset);
  }
  const PlatformList* list = platformLists_.Find(group.name);
  if (!list) return;
  for (const ItemRef& item : list->items) MoveItemBy(item.Get(), offset);
}

// StartGlides restarts the timers at once, so the game is already busy while the glides wait for
// pieces to land.
bool HOMMinigameMoveScaleSwap::IsBusy() const {
  for (const auto& platform : platforms_) {
    if (!platform->timer.IsDone()) return true;
  }
  return HOMMinigameMultiScaleSwap::IsBusy();
}

}  // namespace hom
