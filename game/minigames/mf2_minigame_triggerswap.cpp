/*
 * Turns clicks on button items into cyclic moves of other pieces. BuildPieces makes the records,
 * reads groups and ids, and then the triggers, whose id lists are resolved into slots and so need
 * the ids in place. Clicks, shuffle steps and FireRandomTriggerFor run through FireTrigger, which
 * collects whatever stands in the slots now and hands it to CycleGroup; the swap hint reaches
 * CycleGroup through SwapPair. CycleGroup passes slot, group and id from record to record while
 * each record keeps its item, and the home test compares a record's index with the slot it carries
 * or with its group's slots.
 */
#include "game/minigames/mf2_minigame_triggerswap.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace {

constexpr int kShuffleUses = 25;
// The click and hint answers.
constexpr int kNotHandled = 0;
constexpr int kHandled = 1;
constexpr int kHintShown = 2;
// The item-state bit that leaves an item out of the mini-game's count of items done.
constexpr uint32_t kUncountedState = 4;
// FireTrigger's answers.
constexpr int kTriggerRefused = 0;
constexpr int kTriggerFired = 1;
constexpr uint32_t kDebugLineColour = 0xFFFF00FFu;
// The group name is printed this far below the target's centre, its id at the centre.
constexpr float kDebugGroupOffset = 0.01f;

using Piece = MF2MinigameTriggerSwap::Piece;

// The unchecked cast relies on CreatePiece, which makes each record of this game a Piece.
Piece* AsPiece(hom::HOMSwapPiece* piece) { return static_cast<Piece*>(piece); }

bool HasItemAndEntry(const hom::HOMSwapPiece& piece) { return piece.item.Get() && piece.entry; }

// The random pick the game makes among several: the only one, else one at C rand.
template <typename T>
T PickOne(const std::vector<T>& candidates) {
  // A single candidate uses up no random number. The list must not be empty, since the modulo
  // below would divide by zero; both hint callers return before that.
  if (candidates.size() == 1) return candidates.front();
  return candidates[static_cast<size_t>(CRand()) % candidates.size()];
}

}  // namespace

void MF2RegisterTriggerSwap(hom::HOMMinigameFactory& factory) {
  factory.Register(MF2MinigameTriggerSwap::kTypeName, &hom::HOMMinigameFactory::Make<MF2MinigameTriggerSwap>, true);
}

MF2MinigameTriggerSwap::MF2MinigameTriggerSwap(hom::HOMRoom* room) : HOMMinigameTriggerSwap(room) {}

MF2MinigameTriggerSwap::~MF2MinigameTriggerSwap() = default;

void MF2MinigameTriggerSwap::Setup(const hom::MinigameInfo* record) {
  HOMMinigameTriggerSwap::Setup(record);
  noHintGroup_ = GetParamString("NoHintAtGroup", "");
}

std::unique_ptr<hom::HOMSwapPiece> MF2MinigameTriggerSwap::CreatePiece() { return std::make_unique<Piece>(); }

// ---- reading the pieces, groups and triggers ----

void MF2MinigameTriggerSwap::BuildPieces() {
  // The triggers hold plain pointers to piece records, so old ones must go before new pieces are
  // read. Clearing ahead of the list test also leaves a game without an item list with no triggers
  // or groups.
  cycleTriggers_.clear();
  groups_.Clear();
  const hom::ItemListInfo* list = GetItemList();
  if (!list) return;
  hom::VisitItemListNames(
      *this, list->Entries,
      [this](const std::string& name, const hom::ItemListEntry& entry) { AddPiece(name, &entry); },
      hom::kListThisRound);
  // All ids have to be read before the first trigger, because a trigger may name a piece that
  // comes later in the list.
  ReadGroupsAndIds();
  ReadTriggers();
  if (cycleTriggers_.empty()) {
    LOG_BADDATA("Warning! No triggers found in minigame " << (GetInfo() ? GetInfo()->Name : std::string())
                                                          << " !!!");
  }
}

void MF2MinigameTriggerSwap::ReadGroupsAndIds() {
  auto& pieces = GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    Piece* piece = AsPiece(pieces[i].get());
    // A skipped record still uses up its index, so the numbers stored in homes stay positions in
    // the full piece list.
    if (!HasItemAndEntry(*piece)) continue;
    const num::ParamSet& params = piece->entry->Params;
    const std::string group = params.GetString("group", "");
    if (!group.empty()) {
      GROUPSWAP_INFO* info = groups_.Find(group);
      if (!info) {
        auto made = std::make_unique<GROUPSWAP_INFO>();
        made->name = group;
        info = made.get();
        groups_.Insert(group, std::move(made));
      }
      info->homes.push_back(static_cast<int>(i));
      piece->group = group;
    }
    piece->id = params.GetString("id", "");
  }
}

void MF2MinigameTriggerSwap::ReadTriggers() {
  for (const auto& owned : GetPieces()) {
    Piece* piece = AsPiece(owned.get());
    if (!HasItemAndEntry(*piece)) continue;
    std::vector<int> targets;
    if (ReadTargets(*piece, &targets)) cycleTriggers_.push_back(CycleTrigger{piece, targets});
  }
}

bool MF2MinigameTriggerSwap::ReadTargets(const Piece& trigger, std::vector<int>* targets) const {
  const hom::ItemListEntry& entry = *trigger.entry;
  const std::string text = entry.Params.GetString("trigger", "");
  if (text.empty()) return false;
  const std::vector<std::string> ids = Tokenize(text, ",", true);
  // A cycle needs two places, so a single id makes the piece no trigger at all. Ids that fail
  // further down are merely dropped.
  if (ids.size() < 2) {
    LOG_BADDATA("Warning! Trigger item " << entry.Item << " contains invalid CustomData!!!");
    return false;
  }
  const auto& pieces = const_cast<MF2MinigameTriggerSwap*>(this)->GetPieces();
  for (const std::string& id : ids) {
    const int index = FindPieceById(id);
    const hom::HOMSwapPiece* target = index < 0 ? nullptr : pieces[static_cast<size_t>(index)].get();
    // A trigger that moved its own button would leave the player chasing it.
    const bool usable = target && target != &trigger &&
                        std::find(targets->begin(), targets->end(), target->slot) == targets->end();
    // A bad id costs just itself. With "a,b,b,x" and no piece x, the second b and the x are logged
    // and skipped, and the trigger cycles a and b.
    if (!usable) {
      LOG_BADDATA("Warning! Trigger item " << entry.Item << " contains incorrect parameters!!!");
      continue;
    }
    // The slot is kept rather than the piece, because records trade slots with each move while the
    // trigger goes on working the same places.
    targets->push_back(target->slot);
  }
  return true;
}

Piece* MF2MinigameTriggerSwap::FindPieceByHome(int home) const { return AsPiece(GetPieceInSlot(home)); }

int MF2MinigameTriggerSwap::FindPieceById(const std::string& id) const {
  const std::string wanted = ToLower(id);
  const auto& pieces = const_cast<MF2MinigameTriggerSwap*>(this)->GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece* piece = AsPiece(pieces[i].get());
    if (HasItemAndEntry(*piece) && ToLower(piece->id) == wanted) return static_cast<int>(i);
  }
  return -1;
}

// ---- the placement test ----

bool MF2MinigameTriggerSwap::IsPieceHomeIgnoringTurn(hom::HOMSwapPiece* piece, int slot, bool turned) {
  if (!piece) return false;
  const int index = slot == -1 ? GetSlotIndex(piece) : slot;
  // A wrong turn spoils the place only when pieces have more than one rotation step.
  if (index < 0 || (GetSteps() > 1 && turned)) return false;
  if (index == piece->slot) return true;
  // The group belongs to the slot the record now carries. If the group's homes are 2 and 5, the
  // record with index 2 carrying slot 5 fails the test above but is home here, since 2 is in the
  // list.
  const std::string& group = AsPiece(piece)->group;
  const GROUPSWAP_INFO* info = group.empty() ? nullptr : groups_.Find(group);
  return info && std::find(info->homes.begin(), info->homes.end(), index) != info->homes.end();
}

bool MF2MinigameTriggerSwap::GetItemState(hom::HOMItem* item, uint32_t* flags) const {
  if (!HOMMinigameTriggerSwap::GetItemState(item, flags)) return false;
  const bool trigger = std::any_of(cycleTriggers_.begin(), cycleTriggers_.end(), [item](const CycleTrigger& cycle) {
    return cycle.trigger && cycle.trigger->item.Get() == item;
  });
  // The bit is added to what the base answered, so the other state bits of a button survive.
  if (trigger && flags) *flags |= kUncountedState;
  return true;
}

// ---- moving ----

int MF2MinigameTriggerSwap::FireTrigger(const CycleTrigger& trigger) {
  std::vector<hom::HOMSwapPiece*> pieces;
  // Slots are turned into pieces at the moment of firing, since earlier moves may have changed who
  // stands there. Nothing is moved inside this loop, so a refusal at the last target leaves the
  // whole arrangement as it was.
  for (int home : trigger.targets) {
    hom::HOMSwapPiece* piece = FindPieceByHome(home);
    if (!piece) continue;
    hom::HOMItem* item = piece->item.Get();
    if (!IsShuffling() && item && IsItemBusy(item, true)) return kTriggerRefused;
    pieces.push_back(piece);
  }
  CycleGroup(pieces);
  if (!IsShuffling()) FlagSwappedPieces(pieces);
  return kTriggerFired;
}

void MF2MinigameTriggerSwap::CycleGroup(const std::vector<hom::HOMSwapPiece*>& list) {
  std::vector<Piece*> cycle;
  for (hom::HOMSwapPiece* piece : list) {
    if (piece && piece->item.Get()) cycle.push_back(AsPiece(piece));
  }
  // Also covers a trigger that kept fewer than two usable targets: firing it changes nothing.
  if (cycle.size() < 2) return;
  // What each piece takes over is read before any of it changes: the last takes the first's.
  const Piece first = *cycle.front();
  // Layers and positions belong to the places, not the items, so they are noted before the loop
  // below overwrites the first layer.
  std::vector<int> layers;
  std::vector<Vec2> positions;
  for (Piece* piece : cycle) {
    layers.push_back(piece->item.Get()->GetLayer());
    positions.push_back(piece->item.Get()->GetPosition(hom::Placement::kRelative));
  }
  // With records A, B, C carrying slots 0, 1, 2, the result is A 1, B 2, C 0. Going upwards, each
  // source is still unchanged when it is read, except for the last piece, whose source was
  // overwritten at k = 0 and therefore comes from the copy. The item and rotationStep stay with
  // their record.
  for (size_t k = 0; k < cycle.size(); ++k) {
    const size_t next = (k + 1) % cycle.size();
    const Piece& source = next == 0 ? first : *cycle[next];
    Piece* piece = cycle[k];
    piece->entry = source.entry;
    piece->slot = source.slot;
    piece->group = source.group;
    piece->id = source.id;
    piece->slotAngle = source.slotAngle;
    piece->item.Get()->SetLayer(layers[next]);
  }
  // Moved in a second pass, because MoveOrPlace asks whether the piece is home and needs its new
  // slot and group for that.
  for (size_t k = 0; k < cycle.size(); ++k) MoveOrPlace(cycle[k], positions[(k + 1) % cycle.size()]);
  if (hom::HOMRoom* room = GetRoom()) room->SortItems(hom::SortTiming::kLater);
}

void MF2MinigameTriggerSwap::MoveOrPlace(hom::HOMSwapPiece* piece, const Vec2& target) {
  hom::HOMItem* item = piece->item.Get();
  hom::HOMMinigameItemAnim* anim = GetItemAnim();
  const int home = IsPieceHome(piece, -1) ? 1 : 0;
  // The item travels alone, so the partner is null and both end positions are the same target. A
  // false answer from the animation falls through to direct placement.
  if (!IsShuffling() && anim && anim->MoveItemPair(item, nullptr, home, 0, target, target, 0, 0)) return;
  item->SetPosition(target, hom::Placement::kRelative);
}

void MF2MinigameTriggerSwap::SwapPair(hom::HOMSwapPiece* a, hom::HOMSwapPiece* b) {
  // A cycle of two is a plain exchange.
  if (a && b) CycleGroup({a, b});
}

void MF2MinigameTriggerSwap::ShufflePieces() {
  // Without a trigger the modulo below would divide by zero.
  if (cycleTriggers_.empty()) return;
  SetShuffling(true);
  for (int use = 0; use < kShuffleUses; ++use) {
    // Mixing by real trigger moves keeps the puzzle solvable, as each move can be undone by
    // repeating it: a trigger over three slots fired once is back where it began after two more.
    FireTrigger(cycleTriggers_[static_cast<size_t>(CRand()) % cycleTriggers_.size()]);
  }
  SetShuffling(false);
  ShowShuffledPieces();
}

bool MF2MinigameTriggerSwap::MovesItem(const CycleTrigger& trigger, const hom::HOMItem* item) const {
  return std::any_of(trigger.targets.begin(), trigger.targets.end(), [this, item](int home) {
    const Piece* piece = FindPieceByHome(home);
    return piece && piece->item.Get() == item;
  });
}

hom::HOMItem* MF2MinigameTriggerSwap::FireRandomTriggerFor(hom::HOMItem* item) {
  if (!item) return nullptr;
  std::vector<const CycleTrigger*> moving;
  for (const CycleTrigger& trigger : cycleTriggers_) {
    if (MovesItem(trigger, item)) moving.push_back(&trigger);
  }
  if (moving.empty()) return nullptr;
  const CycleTrigger* picked = moving[static_cast<size_t>(CRand()) % moving.size()];
  // The button can be read after the move, even if its own piece was among those moved, because
  // records keep their items. A refusal is final: no other trigger is tried.
  return FireTrigger(*picked) == kTriggerFired ? picked->trigger->item.Get() : nullptr;
}

// ---- clicks ----

int MF2MinigameTriggerSwap::OnItemClicked(hom::HOMItem* item) {
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  const CycleTrigger* trigger = FindCycleTrigger(item);
  if (!trigger) return kNotHandled;
  // The answer is dropped on purpose of the return value: a click on a button counts as handled
  // even when a busy target refused the move.
  FireTrigger(*trigger);
  InitUI();
  return kHandled;
}

const MF2MinigameTriggerSwap::CycleTrigger* MF2MinigameTriggerSwap::FindCycleTrigger(const hom::HOMItem* item) const {
  // Without this test a null item would match a trigger whose own item reference has become null.
  if (!item) return nullptr;
  for (const CycleTrigger& trigger : cycleTriggers_) {
    if (trigger.trigger->item.Get() == item) return &trigger;
  }
  return nullptr;
}

bool MF2MinigameTriggerSwap::CanMovePiece(hom::HOMSwapPiece* piece) {
  return piece && FindCycleTrigger(piece->item.Get()) != nullptr;
}

// ---- the hint ----

bool MF2MinigameTriggerSwap::IsHintCandidate(Piece* piece) const {
  hom::HOMItem* item = piece->item.Get();
  auto* self = const_cast<MF2MinigameTriggerSwap*>(this);
  if (!item || self->IsPieceHome(piece, -1) || IsItemBusy(item, true)) return false;
  // The empty setting is tested first, since pieces without a group have an empty name too and
  // would otherwise all be barred from hints.
  return noHintGroup_.empty() || ToLower(piece->group) != ToLower(noHintGroup_);
}

int MF2MinigameTriggerSwap::ShowHint(std::unique_ptr<hom::HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false)) return kNotHandled;
  std::vector<hom::HOMSwapPiece*> candidates;
  for (const auto& owned : GetPieces()) {
    if (IsHintCandidate(AsPiece(owned.get()))) candidates.push_back(owned.get());
  }
  if (candidates.empty()) return kNotHandled;
  ForgetPieceRefs();
  hom::HOMSwapPiece* piece = PickOne(candidates);
  // A candidate is not home, so if its place is right once the turn is ignored, the turn is all
  // that is left to correct. Otherwise it needs a partner to change places with.
  if (IsPieceHomeIgnoringTurn(piece, GetSlotIndex(piece), false)) return ShowTurnHint(piece);
  return ShowSwapHint(piece);
}

int MF2MinigameTriggerSwap::ShowTurnHint(hom::HOMSwapPiece* piece) {
  hom::HOMItem* item = piece->item.Get();
  if (hom::HOMRoom* room = GetRoom()) room->ShowHintOnItems({item});
  UpdatePieceRotation(piece);
  piece->correctPending = true;
  const int steps = GetSteps();
  if (piece->rotationStep > 0 && steps > 0) {
    // The same item is listed once per click. With four steps, a piece at step 3 gets (4 - 3) % 4
    // + 1 = 2 clicks and one at step 1 gets 4.
    const size_t clicks = static_cast<size_t>((steps - piece->rotationStep) % steps + 1);
    QueueItemAnim(hom::CreateAutoClickStep(this, std::vector<hom::HOMItem*>(clicks, item), kHintClickInterval, false));
  }
  return kHintShown;
}

int MF2MinigameTriggerSwap::ShowSwapHint(hom::HOMSwapPiece* piece) {
  std::vector<hom::HOMSwapPiece*> partners;
  auto& pieces = GetPieces();
  for (size_t j = 0; j < pieces.size(); ++j) {
    hom::HOMSwapPiece* other = pieces[j].get();
    // A partner already in place is passed over, so the hint does not break a correct piece to
    // mend another.
    if (other == piece || !other->item.Get() || IsPieceHomeIgnoringTurn(other, -1, false)) continue;
    // After the swap the partner's record carries this piece's slot, so the test asks whether that
    // slot suits index j. If the piece has index 0 and slot 3, the partner at index 3 qualifies.
    if (IsPieceHomeIgnoringTurn(piece, static_cast<int>(j), false) && CanSwapPieces(piece, other)) {
      partners.push_back(other);
    }
  }
  if (partners.empty()) return kNotHandled;
  hom::HOMSwapPiece* partner = PickOne(partners);
  // The tests look crossed because identities are about to be exchanged: whether this piece will
  // be home depends on the partner's slot and group. They must run before SwapPair, after which
  // the same calls would describe the reverse. Only a piece that lands home is turned.
  if (piece->rotationStep != 0 && IsPieceHomeIgnoringTurn(partner, GetSlotIndex(piece), false)) TurnHome(piece);
  if (partner->rotationStep != 0 && IsPieceHomeIgnoringTurn(piece, GetSlotIndex(partner), false)) TurnHome(partner);
  SetSelectionGlow(piece, false);
  SetSelectionGlow(partner, false);
  SwapPair(piece, partner);
  FlagSwappedPieces({piece, partner});
  ForgetPieceRefs();
  if (hom::HOMRoom* room = GetRoom()) room->ShowHintOnItems({piece->item.Get(), partner->item.Get()});
  return kHintShown;
}

// ---- drawing ----

void MF2MinigameTriggerSwap::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameTriggerSwap::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  FontManager& fonts = FontManager::Instance();
  for (const CycleTrigger& trigger : cycleTriggers_) {
    const hom::HOMItem* button = trigger.trigger->item.Get();
    if (!button) continue;
    const Vec2 to = button->GetCenter(hom::Placement::kAbsolute);
    // Slots are looked up at each drawing, so the lines follow the pieces as they move.
    for (int home : trigger.targets) {
      const Piece* piece = FindPieceByHome(home);
      const hom::HOMItem* item = piece ? piece->item.Get() : nullptr;
      if (!item) continue;
      const Vec2 at = item->GetCenter(hom::Placement::kAbsolute);
      dd.AddLine2D(at, to, kDebugLineColour, false);
      fonts.Print(at + Vec2(0.0f, kDebugGroupOffset), "%s", piece->group.c_str());
      fonts.Print(at, "%s", piece->id.c_str());
    }
  }
}
