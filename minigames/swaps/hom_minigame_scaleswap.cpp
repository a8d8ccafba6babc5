/*
 * Runs a weighing puzzle in which the board is solved by the sums of its groups, not by each
 * piece's own slot. BuildPieces parses the entries into groups_, the pans with their target sums
 * and member indexes, and weights_, which those indexes address. SwapPair moves indexes between
 * pans, lets the base exchange the pieces, then calls RecomputeGroups, which sums each pan and has
 * CheckBalance set balanced_. IsPieceHome answers from that flag for the whole board, except while
 * ShowHint sets realHomeTest_ to get the base's slot test.
 */
#include "minigames/swaps/hom_minigame_scaleswap.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"

namespace hom {

namespace {

// The shuffle's exchanges, and the piece count from which it makes half as many as pieces.
constexpr int kShuffleBudget = 20;
// From this size on, half the piece count is at least the fixed budget: 40 pieces give 20
// exchanges, 50 give 25.
constexpr size_t kLargeScale = 40;
// Longer digit runs could overflow the weight sums.
constexpr size_t kMaxWeightDigits = 6;

// A non-negative whole number of at most kMaxWeightDigits digits; -1 for anything else.
int32_t ReadWeight(const std::string& text) {
  if (text.empty() || text.size() > kMaxWeightDigits) return -1;
  for (char c : text) {
    // isdigit is undefined for negative values, which a plain char may hold, hence the cast. Signs
    // and decimal points fail the test, so "-5" and "2.5" are refused.
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  }
  // The checks above leave one to six digits, so the conversion can neither throw nor overflow:
  // the largest result is 999999.
  return static_cast<int32_t>(std::stoi(text));
}

bool RemoveMember(std::vector<int32_t>& members, int32_t index) {
  auto it = std::find(members.begin(), members.end(), index);
  if (it == members.end()) return false;
  members.erase(it);
  return true;
}

bool HasMember(const std::vector<int32_t>& members, int32_t index) {
  return std::find(members.begin(), members.end(), index) != members.end();
}

}  // namespace

void RegisterScaleSwapGame(HOMMinigameFactory& factory) {
  factory.Register("scaleswap", &HOMMinigameFactory::Make<HOMMinigameScaleSwap>, false);
}

HOMMinigameScaleSwap::HOMMinigameScaleSwap(HOMRoom* room) : HOMMinigameSwapBase(room) {}

HOMMinigameScaleSwap::~HOMMinigameScaleSwap() = default;

void HOMMinigameScaleSwap::ReadParameters() {
  HOMMinigameSwapBase::ReadParameters();
  sameGroupSwap_ = GetParamFloat("SameGroupSwap", -1.0f) > 0.0f;
  unbalancedGroups_ = GetParamFloat("UnbalancedGroups", -1.0f) > 0.0f;
}

int HOMMinigameScaleSwap::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  // The base's hint needs to know which pieces are really out of place. With the flag off each
  // piece would get the same answer, the state of the balance. It must be cleared again
  // afterwards, or play would ask for real home slots instead of level pans.
  realHomeTest_ = true;
  const int result = HOMMinigameSwapBase::ShowHint(target);
  realHomeTest_ = false;
  return result;
}

// Puts pieces into their own slots over as many calls as it takes. The finishing flag is raised
// for any piece with an item found out of its slot, even when this call exchanges it, so only a
// call that finds them all in order leaves it down. Busy items are passed over and keep the flag
// up.
void HOMMinigameScaleSwap::FixRotations() {
  auto& pieces = GetPieces();
  SetFinishing(false);
  for (size_t i = 0; i < pieces.size(); ++i) {
    HOMSwapPiece* piece = pieces[i].get();
    HOMItem* item = piece->item.Get();
    if (!item || piece->slot == static_cast<int32_t>(i)) continue;
    SetFinishing(true);
    if (IsItemBusy(item, true)) continue;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      HOMSwapPiece* other = pieces[j].get();
      HOMItem* otherItem = other->item.Get();
      const int32_t slot = static_cast<int32_t>(j);
      // Looks for the piece at the position this one's slot names: if piece 0 has slot 2, the
      // search stops at j = 2 and exchanges the two unless the other is busy. Only later positions
      // are searched.
      if (!otherItem || other->slot == slot || slot != piece->slot) continue;
      if (!IsItemBusy(otherItem, true)) SwapPair(piece, other);
      break;
    }
  }
}

void HOMMinigameScaleSwap::BuildPieces() {
  // Targets grow by addition while parsing, so sums left from an earlier build would be counted
  // twice.
  groups_.Clear();
  weights_.clear();
  balanced_ = false;
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) AddEntryPieces(entry);
  for (const auto& piece : GetPieces()) ParsePieceData(piece.get());
}

void HOMMinigameScaleSwap::AddEntryPieces(const ItemListEntry& entry) {
  if (entry.CustomData.empty()) {
    if (!AcceptsEntriesWithoutData()) {
      LOG_BADDATA("Warning: List item " << entry.Item
                                        << " does not contain CustomData; excluding from groupswap game!");
    }
    return;
  }
  if (entry.VariationC < 2) {
    AddPiece(entry.Item, &entry);
    return;
  }
  // Each variation becomes a piece with the entry's full weight: "left|5" with a count of 3 adds
  // 15 to the target of "left".
  for (int i = 1; i <= entry.VariationC; ++i) AddPiece(SwapVariationName(entry.Item, i), &entry);
}

// Every path appends exactly one weight, 0 if need be, because a skipped piece would shift all
// later weights against the slot indexes kept in the groups.
void HOMMinigameScaleSwap::ParsePieceData(HOMSwapPiece* piece) {
  const int32_t slot = static_cast<int32_t>(GetSlotIndex(piece));
  const ItemListEntry* entry = piece ? piece->entry : nullptr;
  if (!entry) {
    weights_.push_back(0);
    return;
  }
  const std::string& data = entry->CustomData;
  const size_t bar = data.find('|');
  const std::string name = bar == std::string::npos ? data : data.substr(0, bar);
  const std::string rest = bar == std::string::npos ? std::string() : data.substr(bar + 1);
  // Only the first two fields are used: "left|12|x" gives the pan "left" and the weight 12.
  const std::string weightText = rest.substr(0, rest.find('|'));
  if (name.empty() || weightText.empty()) {
    LOG_BADDATA("Warning: List item " << entry->Item << " does not contain proper CustomData for scaleswap.");
    // Without a name or weight text the piece joins no pan, so SwapPair will refuse it. An
    // unreadable weight is milder: that piece still joins its pan and weighs 0.
    weights_.push_back(0);
    return;
  }
  int32_t weight = ReadWeight(weightText);
  if (weight < 0) {
    LOG_BADDATA("Warning: List item " << entry->Item << " contains invalid weight " << weightText
                                      << " for scaleswap.");
    weight = 0;
  }
  weights_.push_back(weight);
  if (Group* group = groups_.Find(name)) {
    group->target += weight;
    group->members.push_back(slot);
    return;
  }
  auto made = std::make_unique<Group>();
  made->name = name;
  made->target = weight;
  made->members.push_back(slot);
  groups_.Insert(name, std::move(made));
}

// Each index is filed under one pan when parsed and SwapPair moves it rather than copying it, so
// the first match is the only one.
HOMMinigameScaleSwap::Group* HOMMinigameScaleSwap::FindGroupOfMember(int index) const {
  for (const auto& named : groups_) {
    if (named.second && HasMember(named.second->members, index)) return named.second;
  }
  return nullptr;
}

bool HOMMinigameScaleSwap::CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) {
  if (!a || !b || a == b) return false;
  if (sameGroupSwap_) return true;
  const Group* groupA = FindGroupOfMember(GetSlotIndex(a));
  const Group* groupB = FindGroupOfMember(GetSlotIndex(b));
  // An exchange within one pan would change no sum, so it is allowed only with SameGroupSwap; a
  // piece in no pan is refused here too.
  return groupA && groupB && ToLower(groupA->name) != ToLower(groupB->name);
}

void HOMMinigameScaleSwap::SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) {
  if (!a || !b) return;
  const int32_t indexA = static_cast<int32_t>(GetSlotIndex(a));
  const int32_t indexB = static_cast<int32_t>(GetSlotIndex(b));
  Group* groupA = FindGroupOfMember(indexA);
  Group* groupB = FindGroupOfMember(indexB);
  if (!groupA || !groupB) return;
  // With weights 5, 3, 4, 4 and pans {0, 1} and {2, 3}, exchanging 1 and 2 gives {0, 2} and {1,
  // 3}, and the sums go from 8 and 8 to 9 and 7. Within one pan the member list stays the same.
  if (groupA != groupB) {
    RemoveMember(groupA->members, indexA);
    groupA->members.push_back(indexB);
    RemoveMember(groupB->members, indexB);
    groupB->members.push_back(indexA);
  }
  HOMMinigameSwapBase::SwapPair(a, b);
  // The call is virtual and comes last, so that derived kinds update their displays from member
  // lists that already reflect the exchange.
  RecomputeGroups();
}

bool HOMMinigameScaleSwap::IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) {
  // The swap base's home test comes back here for its slot test.
  if (realHomeTest_) return HOMMinigameSwapBase::IsPieceHomeIgnoringTurn(piece, slot, turned);
  return IsPieceHome(piece, slot);
}

bool HOMMinigameScaleSwap::IsPieceHome(HOMSwapPiece* piece, int slot) {
  if (realHomeTest_) return HOMMinigameSwapBase::IsPieceHome(piece, slot);
  // Slot -1 stands for the piece's own slot, so a piece that has none cannot be home even on a
  // level board.
  if (!piece || (slot == -1 && GetSlotIndex(piece) < 0)) return false;
  return balanced_;
}

void HOMMinigameScaleSwap::RecomputeGroups() {
  // The "group" command reports whether a pan has met its own target, which decides the game only
  // with UnbalancedGroups; shuffling exchanges are kept from the animation.
  HOMMinigameItemAnim* anim = unbalancedGroups_ && !IsShuffling() ? GetItemAnim() : nullptr;
  for (const auto& named : groups_) {
    Group* group = named.second;
    if (!group) continue;
    group->current = 0;
    for (int32_t member : group->members) {
      if (member >= 0 && static_cast<size_t>(member) < weights_.size()) group->current += weights_[member];
    }
    if (anim) anim->ItemCommand("group", group->name, group->current == group->target, 0);
  }
  CheckBalance();
}

void HOMMinigameScaleSwap::CheckBalance() {
  balanced_ = false;
  const Group* first = nullptr;
  bool balanced = true;
  for (const auto& named : groups_) {
    const Group* group = named.second;
    if (!group) continue;
    if (!first) first = group;
    // Without UnbalancedGroups all pans must match the first: 8, 8, 8 is level and 8, 8, 7 is not.
    // With it, each pan is held to its own target, so 5 and 9 can be a solution.
    const int32_t goal = unbalancedGroups_ ? group->target : first->current;
    if (group->current != goal) balanced = false;
  }
  // No groups at all is never a balance; a single group without UnbalancedGroups always is, being
  // compared with itself.
  balanced_ = first && balanced;
}

bool HOMMinigameScaleSwap::HasSwappablePair() {
  const auto& pieces = GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i]->item.Get()) continue;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      if (pieces[j]->item.Get() && CanSwapPieces(pieces[i].get(), pieces[j].get())) return true;
    }
  }
  return false;
}

// Needs a non-empty board, since the pick is taken modulo the piece count. Returns false when the
// picked piece has no item or no partner, and the caller then picks again without spending budget.
bool HOMMinigameScaleSwap::ShuffleOnce() {
  const auto& pieces = GetPieces();
  HOMSwapPiece* piece = pieces[static_cast<size_t>(CRand()) % pieces.size()].get();
  if (!piece->item.Get()) return false;
  std::vector<HOMSwapPiece*> partners;
  for (const auto& other : pieces) {
    if (other.get() != piece && other->item.Get() && CanSwapPieces(piece, other.get())) partners.push_back(other.get());
  }
  if (partners.empty()) return false;
  SwapPair(piece, partners.size() == 1 ? partners.front()
                                       : partners[static_cast<size_t>(CRand()) % partners.size()]);
  return true;
}

void HOMMinigameScaleSwap::ShufflePieces() {
  auto& pieces = GetPieces();
  if (pieces.size() < 2) {
    LOG_BADDATA("Warning: too few items for scaleswap to shuffle!");
    return;
  }
  // Without any allowed exchange the picks below would never spend the budget.
  if (!HasSwappablePair()) {
    LOG_BADDATA("Warning: no items of scaleswap " << (GetInfo() ? GetInfo()->Name : std::string())
                                                  << " may be exchanged; not shuffled!");
    return;
  }
  int budget = pieces.size() >= kLargeScale ? static_cast<int>(pieces.size() / 2) : kShuffleBudget;
  int retry = budget;
  SetShuffling(true);
  while (budget > 0) {
    // Failed picks leave the budget alone, and the balance is judged only once the budget is
    // spent.
    if (!ShuffleOnce() || --budget > 0) continue;
    RecomputeGroups();
    // A kind may count a nearly level scale as balanced, so that the shuffle goes on.
    if (!IsBalanced()) break;
    balanced_ = false;
    // Each further round is shorter, so a board that keeps ending level cannot hold the loop
    // forever. From a budget of 20 the extra rounds have 20, 19 and so on down to 1 exchanges, at
    // most 230 in all; then the budget becomes 0 and the loop ends.
    budget = retry--;
  }
  SetShuffling(false);
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (size_t i = 0; i < pieces.size(); ++i) {
    HOMSwapPiece* piece = pieces[i].get();
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    // The displays are renewed only after the shuffling flag is down, so each item is shown once
    // in its final place rather than at each exchange.
    UpdatePieceRotation(piece);
    if (anim) anim->ShowItem(item, IsPieceHome(piece, static_cast<int>(i)) ? 1 : 0, 0);
  }
}

}  // namespace hom
