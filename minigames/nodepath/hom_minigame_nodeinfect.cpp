/*
 * Runs a flood-fill puzzle in which clicking an infector recolours the connected beads that share
 * one value. UseInfector collects that region into queue_ and orders it by distance from the
 * infector's target; Tick then changes it wave by wave through StepInfection, and at the end
 * checks for a win before it checks for a dead end. infectionValue_ doubles as the running flag:
 * zero or more means a flood is under way and clicks are refused, -1 means idle. The queue and the
 * infectors point to beads and waypoints of the current round, so both are cleared when the round
 * goes.
 */
#include "minigames/nodepath/hom_minigame_nodeinfect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_widget.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "minigames/nodepath/hom_nodepath_graph.h"

namespace hom {

namespace {

constexpr int kInfectClickIgnored = 0;
constexpr int kInfectClickTaken = 1;
constexpr int kInfectClickRefused = 3;
// Lower bound for InfectTime, which keeps the step time in UseInfector above zero.
constexpr float kShortestInfectTime = 0.00001f;

// A limit below 1, such as the default -1, means unlimited use.
bool HasInfectorUsesLeft(const HOMNodeInfector& infector) { return infector.maxUse < 1 || infector.uses < infector.maxUse; }

bool IsInfectorName(const std::string& name) { return ToLower(name) == "infector"; }

}  // namespace

void RegisterNodeInfectGame(HOMMinigameFactory& factory) {
  factory.Register("node_infect", &HOMMinigameFactory::Make<HOMMinigameNodeInfect>, false);
}

HOMMinigameNodeInfect::HOMMinigameNodeInfect(HOMRoom* room)
    : HOMMinigameNodepathBase(room), self_(std::make_shared<HOMMinigameNodeInfect*>(this)) {}

// Only items that still show the used cursor are given their own back; the room's items are not
// owned here.
HOMMinigameNodeInfect::~HOMMinigameNodeInfect() {
  if (usedCursor_.empty()) return;
  for (const auto& infector : infectors_) {
    HOMItem* item = infector->item.Get();
    if (item && infector->usedCursorShown) item->ResetCursor();
  }
}

// ---- set-up and options ----

void HOMMinigameNodeInfect::ReadParameters() {
  HOMMinigameNodepathBase::ReadParameters();
  usedCursor_ = GetParamString("UsedCursor", "");
  visibleLinks_ = GetParamFloat("VisibleLinks", -1.0f) > 0.0f;
  infectTime_ = GetParamFloat("InfectTime", 1.0f);
  // Written as a negated comparison so that a NaN fails it too and falls back to 1.
  if (!(infectTime_ >= kShortestInfectTime)) infectTime_ = 1.0f;
  correctInfection_ =
      GetParamInt("CorrectInfection", -1, -num::kMaxDataId, num::kMaxDataId, num::OutOfRange::kRefuse);
  immediateIndicator_ = GetParamFloat("ImmediateIndicator", -1.0f) > 0.0f;
  variableInfectTime_ = GetParamFloat("VariableInfectTime", -1.0f) > 0.0f;
  usePathSpread_ = GetParamFloat("UsePathSpread", -1.0f) > 0.0f;
}

void HOMMinigameNodeInfect::Setup(const MinigameInfo* record) {
  HOMMinigameNodepathBase::Setup(record);
  HOMRoom* room = GetRoom();
  if (!room) return;
  // The first indicator set in the room's list is taken; RefreshInfector manages without one.
  for (HOMItem* item : room->GetItems()) {
    if (item && item->GetTypeName() == "indicatorset") {
      indicatorSet_ = item;
      break;
    }
  }
}

// Each static_cast to HOMNodeInfectPiece in this class relies on pieces being made here.
std::unique_ptr<HOMNodepathPiece> HOMMinigameNodeInfect::CreatePiece() { return std::make_unique<HOMNodeInfectPiece>(); }

// False means the entry is not an infector. An infector entry with bad data still returns true: it
// is logged and dropped rather than passed on as something else.
bool HOMMinigameNodeInfect::ConsumeEntry(const ItemListEntry* entry) {
  if (!entry || entry->CustomData.empty()) return false;
  const std::pair<std::string, std::string> split = SplitBrackets(entry->CustomData, '[', ']');
  if (!IsInfectorName(split.first)) return false;
  const num::ParamSet params(split.second, num::ParamSet::ROUND_TRUNCATE);
  if (params.Count() == 0) {
    LOG_BADDATA("Infector item '" << entry->Item << "' does not contain any valid parameters!!");
    return true;
  }
  HOMRoom* room = GetRoom();
  auto infector = std::make_unique<HOMNodeInfector>();
  infector->item = room ? room->FindItem(entry->Item, NeighbourSearch::kThisRoom) : nullptr;
  // Kept as a plain pointer and read again in SetupRound, so the item list must outlive the
  // infector.
  infector->entry = entry;
  infector->indicator = params.GetString("indicator", "");
  infector->uid = params.GetInt("uid", -1);
  infector->value = params.GetInt("value", -1);
  infector->maxUse = params.GetInt("maxuse", -1);
  infector->noInit = params.GetBool("noninit", false);
  const std::string textName = params.GetString("text", "");
  if (!textName.empty()) {
    HOMItem* text = room ? room->FindItem(textName, NeighbourSearch::kThisRoom) : nullptr;
    if (!text) {
      LOG_BADDATA("Could not find item '" << textName << "' in room!!");
    } else if (text->GetTypeName() != "text") {
      LOG_BADDATA("Item '" << textName << "' is not a valid text layer!!");
    } else {
      infector->textItem = text;
    }
  }
  if (!infector->item) {
    LOG_BADDATA("Could not find item '" << entry->Item << "' in room!!");
  } else if (infector->value < 0) {
    // Negative values are refused because infectionValue_ uses them for "no flood running".
    LOG_BADDATA("Undefined infector value for item '" << entry->Item << "' !!");
  } else {
    infectors_.push_back(std::move(infector));
  }
  return true;
}

// ---- rounds ----

void HOMMinigameNodeInfect::ShowInfectorItem(HOMNodeInfector& infector) {
  HOMItem* item = infector.item.Get();
  if (!item) return;
  if (infector.usable && item->IsHidden()) {
    item->SetHidden(false);
    item->UpdateVisibility(false);
  } else if (!infector.usable && item->IsVisible()) {
    item->SetHidden(true);
    item->UpdateVisibility(false);
  }
}

void HOMMinigameNodeInfect::SetupRound(int round) {
  // The values are gathered ahead of the base set-up because OnPieceCreated draws random starting
  // values from them.
  values_.clear();
  for (const auto& infector : infectors_) {
    const ItemListEntry* entry = infector->entry;
    infector->usable = !UsesRoundFilter() || !entry || IsRoundInRange(entry->RoundMin, entry->RoundMax);
    infector->target = nullptr;
    infector->uses = 0;
    if (HOMItem* text = infector->textItem.Get()) text->SetImage("");
    ShowInfectorItem(*infector);
    if (!infector->usable) continue;
    // Each value is listed once, so infectors with values 1, 1 and 2 give {1, 2} and a bead is not
    // drawn towards 1 twice as often. A noninit infector adds nothing to the list, though it can
    // be used in play.
    if (!infector->noInit && std::find(values_.begin(), values_.end(), infector->value) == values_.end()) {
      values_.push_back(infector->value);
    }
    RefreshInfector(infector.get());
  }
  if (values_.empty()) LOG_BADDATA("No valid infector values found for this round (" << (round + 1) << ") !!");
  HOMMinigameNodepathBase::SetupRound(round);
  HOMLayout* layout = GetRoundLayout(round);
  if (!layout) return;
  for (const auto& infector : infectors_) {
    if (!infector->usable) continue;
    // Waypoints belong to the round's layout, so targets are looked up anew each round. An
    // infector without one stays visible, but UseInfector ignores it.
    infector->target = layout->FindWaypoint(infector->uid);
    if (!infector->target) {
      LOG_BADDATA("Could not find waypoint UID " << infector->uid << " for infection trigger '"
                                                 << (infector->entry ? infector->entry->Item : std::string()) << "' !!");
    }
  }
}

void HOMMinigameNodeInfect::OnPieceCreated(HOMNodepathPiece* created) {
  auto* piece = static_cast<HOMNodeInfectPiece*>(created);
  if (!piece) return;
  const std::string name = piece->entry ? piece->entry->Item : std::string();
  const std::string image = piece->params ? piece->params->GetString("image", "") : std::string();
  // Base name of the bead's pictures; SetPieceValue appends the value, so "bead" with value 3
  // shows "bead3".
  piece->image = image.empty() ? name : image;
  int32_t value = piece->params ? piece->params->GetInt("value", -1) : -1;
  // No fixed value in the parameters means a random one from the usable infectors.
  if (value < 0 && !values_.empty()) value = values_[static_cast<size_t>(CRand()) % values_.size()];
  if (value < 0) {
    LOG_BADDATA("Could not setup starting Value for itemlist entry '" << name << "' !!");
    return;
  }
  // Remembered so that ResetGame restores the same board instead of drawing new random values.
  piece->startValue = value;
  SetPieceValue(piece, value, true);
}

void HOMMinigameNodeInfect::ClearRound() {
  // The queue holds raw bead pointers, so it is emptied before the base clears the round.
  EndInfection();
  HOMMinigameNodepathBase::ClearRound();
  for (const auto& infector : infectors_) {
    infector->target = nullptr;
    infector->usable = false;
  }
}

void HOMMinigameNodeInfect::ResetGame(int flag) {
  // Stops the flood first: with infectionValue_ at -1, the forced value changes below draw no
  // links.
  EndInfection();
  for (const auto& piece : GetPieces()) {
    auto* bead = static_cast<HOMNodeInfectPiece*>(piece.get());
    // A bead set-up gave no value keeps no image, as it started.
    if (bead->startValue >= 0) SetPieceValue(bead, bead->startValue, true);
    bead->infectCount = 0;
  }
  for (const auto& infector : infectors_) {
    infector->uses = 0;
    RefreshInfector(infector.get());
  }
  ClearPaths();
  HOMMinigameNodepathBase::ResetGame(flag);
}

// ---- the graph ----

HOMNodeInfectPiece* HOMMinigameNodeInfect::InfectPieceOn(const HOMLayoutWaypoint* node) const {
  return static_cast<HOMNodeInfectPiece*>(FindPieceOnNode(node));
}

// Appends to out without clearing it. Links count in both directions, whichever end the node is.
// With sameValueOnly a node without a bead is left out; without it, such nodes are included.
void HOMMinigameNodeInfect::GetNeighbours(HOMLayoutWaypoint* node, std::vector<HOMLayoutWaypoint*>& out,
                                          bool sameValueOnly) {
  HOMLayout* layout = GetLayout();
  if (!layout || !node) return;
  std::vector<HOMLayoutLink*> links;
  layout->CollectLinks(node, links);
  const HOMNodeInfectPiece* here = sameValueOnly ? InfectPieceOn(node) : nullptr;
  for (const HOMLayoutLink* link : links) {
    HOMLayoutWaypoint* other = link->from == node ? link->to : link->from;
    if (sameValueOnly) {
      const HOMNodeInfectPiece* there = InfectPieceOn(other);
      if (!here || !there || here->value != there->value) continue;
    }
    out.push_back(other);
  }
}

// ---- values and the flood ----

void HOMMinigameNodeInfect::SetPieceValue(HOMNodeInfectPiece* piece, int32_t value, bool force) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item || (!force && piece->value == value)) return;
  const std::string name = piece->image + std::to_string(value);
  piece->value = value;
  HOMMinigameItemAnim* anim = force ? nullptr : GetItemAnim();
  if (!anim || !anim->SetItemImage(item, name, false, 0)) item->SetImage(name);
  // Links are drawn only during a flood. The new value is already stored, so the search finds
  // neighbours that have been converted or held that value before, and FindSegment prevents a
  // second line between the same two beads.
  if (!visibleLinks_ || infectionValue_ < 0 || !piece->node) return;
  std::vector<HOMLayoutWaypoint*> neighbours;
  GetNeighbours(piece->node, neighbours, true);
  for (HOMLayoutWaypoint* node : neighbours) {
    HOMNodeInfectPiece* other = InfectPieceOn(node);
    if (FindSegment(piece, other) < 0) AddSegment(piece, other);
  }
}

// Distance from the bead at the front of the queue, which must stay the flood's origin while the
// region is collected. The origin itself gets 0 because the queue is still empty. Path spread
// counts links, so a route of 4 waypoints gives 3, and no route gives 0. Otherwise the straight
// distance is scaled and rounded up; on a 1600 by 900 screen a vertical 0.2 counts as 0.1125.
int32_t HOMMinigameNodeInfect::StepTo(const HOMNodeInfectPiece* piece) const {
  if (queue_.empty() || !queue_.front().piece->node || !piece->node) return 0;
  HOMLayoutWaypoint* from = queue_.front().piece->node;
  if (HOMNodepathGraph* graph = GetGraph(); graph && usePathSpread_) {
    std::vector<HOMLayoutWaypoint*> route;
    if (!graph->FindPath(from, piece->node, route)) return 0;
    return static_cast<int32_t>(route.size()) - 1;
  }
  const Graphics* graphics = Graphics::Instance();
  const float width = graphics ? static_cast<float>(graphics->GetScreenWidth()) : 0.0f;
  const float height = graphics ? static_cast<float>(graphics->GetScreenHeight()) : 0.0f;
  Vec2 between = piece->node->GetPos() - from->GetPos();
  // Measured as the screen shows it: a normalised unit down is shorter than one across.
  if (width > 0.0f) between.y *= height / width;
  return static_cast<int32_t>(std::ceil(kStepsPerUnit * between.Length()));
}

// Depth-first search through neighbours of equal value. Each bead is queued before its neighbours
// are visited, which ends the recursion on loops. No values change until the search is over, so
// the region is judged by its old value.
void HOMMinigameNodeInfect::AddToInfection(HOMNodeInfectPiece* piece) {
  if (!piece) return;
  queue_.push_back({piece, StepTo(piece)});
  if (!piece->node) return;
  std::vector<HOMLayoutWaypoint*> neighbours;
  GetNeighbours(piece->node, neighbours, true);
  for (HOMLayoutWaypoint* node : neighbours) {
    HOMNodeInfectPiece* other = InfectPieceOn(node);
    const bool queued = std::any_of(queue_.begin(), queue_.end(),
                                    [other](const HOMNodeInfection& entry) { return entry.piece == other; });
    if (other && !queued) AddToInfection(other);
  }
}

// Needs a sorted, non-empty queue. Closes the gaps between distances: steps 0, 3, 3, 7 become 0,
// 1, 1, 2. The old step is saved before it is overwritten, since the next entry compares against
// it.
void HOMMinigameNodeInfect::RankQueue() {
  int32_t rank = 0;
  int32_t previous = queue_.front().step;
  for (HOMNodeInfection& entry : queue_) {
    if (entry.step > previous) ++rank;
    previous = entry.step;
    entry.step = rank;
  }
}

// Expects an empty queue, which OnItemClicked ensures by refusing clicks during a flood. If the
// target bead already has the infector's value, nothing is queued and no use is spent.
void HOMMinigameNodeInfect::UseInfector(HOMNodeInfector* infector) {
  if (!infector || !HasInfectorUsesLeft(*infector) || !infector->target) return;
  HOMNodeInfectPiece* piece = InfectPieceOn(infector->target);
  if (piece && piece->value != infector->value) {
    infectionValue_ = infector->value;
    AddToInfection(piece);
  }
  if (queue_.empty()) return;
  std::stable_sort(queue_.begin(), queue_.end(),
                   [](const HOMNodeInfection& a, const HOMNodeInfection& b) { return a.step < b.step; });
  if (!usePathSpread_) RankQueue();
  // With variable time each step lasts the full infectTime_, so larger regions take longer.
  // Otherwise the time is shared out: a last step of 2 means three waves, and 1.2 seconds gives
  // 0.4 each, subject to the kMaxStepSeconds cap.
  stepTime_ = variableInfectTime_
                  ? infectTime_
                  : std::min(infectTime_ / static_cast<float>(queue_.back().step + 1), kMaxStepSeconds);
  stepElapsed_ = 0.0f;
  ++infector->uses;
  RefreshInfector(infector);
}

bool HOMMinigameNodeInfect::StepInfection(float dt) {
  stepElapsed_ += dt;
  if (stepElapsed_ < stepTime_) return false;
  stepElapsed_ -= stepTime_;
  if (!queue_.empty()) {
    const int32_t step = queue_.front().step;
    while (!queue_.empty() && queue_.front().step == step) {
      HOMNodeInfectPiece* piece = queue_.front().piece;
      queue_.erase(queue_.begin());
      SetPieceValue(piece, infectionValue_, false);
      ++piece->infectCount;
    }
  }
  return queue_.empty();
}

// Beads still waiting in the queue keep their old value.
void HOMMinigameNodeInfect::EndInfection() {
  infectionValue_ = -1;
  queue_.clear();
}

void HOMMinigameNodeInfect::Tick(float dt) {
  HOMMinigameNodepathBase::Tick(dt);
  if (infectionValue_ < 0 || !StepInfection(dt)) return;
  // Ends the flood before the outcome is handled, so that IsBusy no longer reports it when the
  // round completes or the prompt opens.
  EndInfection();
  // The win is tested first because the winning click may also have spent the last use, which
  // NoMovesLeft would report as stuck.
  if (IsSolved()) {
    CompleteRound();
  } else if (NoMovesLeft()) {
    ShowNoMovesPopup();
  }
}

bool HOMMinigameNodeInfect::IsSolved() {
  const std::vector<std::unique_ptr<HOMNodepathPiece>>& pieces = GetPieces();
  if (pieces.empty()) return true;
  // With CorrectInfection at -1 any uniform board wins, so the first bead sets the value the
  // others must match.
  const int32_t wanted =
      correctInfection_ != -1 ? correctInfection_ : static_cast<const HOMNodeInfectPiece*>(pieces.front().get())->value;
  return std::all_of(pieces.begin(), pieces.end(), [wanted](const std::unique_ptr<HOMNodepathPiece>& piece) {
    return static_cast<const HOMNodeInfectPiece*>(piece.get())->value == wanted;
  });
}

// ---- no moves ----

bool HOMMinigameNodeInfect::NoMovesLeft() const {
  for (const auto& infector : infectors_) {
    if (!infector->usable) continue;
    if (infector->value == correctInfection_ && infector->maxUse >= 1 && infector->uses >= infector->maxUse) {
      return true;
    }
    // Only a use that changes a bead is a move: an infector without a target, or whose node holds
    // no bead, does nothing when clicked and must not keep a stuck player from the prompt.
    const HOMNodeInfectPiece* piece = InfectPieceOn(infector->target);
    if (HasInfectorUsesLeft(*infector) && piece && piece->value != infector->value) return false;
  }
  return true;
}

void HOMMinigameNodeInfect::ShowNoMovesPopup() {
  // The prompt can outlive the game. self_ owns only a small cell holding the game's address, and
  // it goes with the game, so lock() then fails and the callback does nothing.
  const std::weak_ptr<HOMMinigameNodeInfect*> self = self_;
  HOMPopupManager::Instance().ShowPrompt(
      L"nodeinfect_no_moves_header", L"nodeinfect_no_moves_txt", L"OK_TXT",
      [self](int, ui::UIWidget*) {
        if (const auto game = self.lock()) (*game)->OnNoMovesConfirmed();
      },
      gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal);
}

void HOMMinigameNodeInfect::GetStatusFlags(int* flags) const {
  HOMMinigameNodepathBase::GetStatusFlags(flags);
  if (flags && NoMovesLeft()) *flags |= kMinigameStatusStuck;
}

// ---- infectors ----

bool HOMMinigameNodeInfect::GetRemainingUses(const HOMNodeInfector* infector, int32_t* count, float* fraction) const {
  if (!infector || (!count && !fraction)) return false;
  const bool limited = infector->maxUse >= 1;
  if (count) *count = limited ? infector->maxUse - infector->uses : -1;
  if (fraction) {
    *fraction = limited ? static_cast<float>(infector->maxUse - infector->uses) / static_cast<float>(infector->maxUse)
                        : 1.0f;
  }
  return true;
}

void HOMMinigameNodeInfect::RefreshInfector(HOMNodeInfector* infector) {
  if (!infector) return;
  int32_t count = -1;
  float fraction = 1.0f;
  GetRemainingUses(infector, &count, &fraction);
  // Unlimited use has a count of -1 and clears the text instead of showing a number.
  if (HOMItem* text = infector->textItem.Get()) text->SetImage(count >= 0 ? std::to_string(count) : std::string());
  auto* set = dynamic_cast<HOMItemIndicatorSet*>(indicatorSet_.Get());
  if (set && !infector->indicator.empty()) set->SetValue(infector->indicator, fraction, immediateIndicator_);
  HOMItem* item = infector->item.Get();
  if (usedCursor_.empty() || !item) return;
  // Runs after each change of uses, so a reset also brings back the normal cursor of a spent
  // infector. The flag tells the destructor which cursors to restore.
  if (HasInfectorUsesLeft(*infector)) {
    item->ResetCursor();
    infector->usedCursorShown = false;
  } else {
    item->SetCursor(usedCursor_);
    infector->usedCursorShown = true;
  }
}

// ---- the click ----

bool HOMMinigameNodeInfect::IsBusy() const { return infectionValue_ >= 0 || HOMMinigameNodepathBase::IsBusy(); }

int HOMMinigameNodeInfect::OnItemClicked(HOMItem* item) {
  if (IsRoundAdvancePending() || IsPuzzleSolved() || infectionValue_ >= 0) return kInfectClickRefused;
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  // The null check matters for the loop below: an infector whose item is gone would otherwise
  // match a null click.
  if (infectors_.empty() || !item) return kInfectClickIgnored;
  for (const auto& infector : infectors_) {
    if (infector->item.Get() != item) continue;
    if (!infector->usable) return kInfectClickRefused;
    // The click counts as taken even when UseInfector finds nothing to change.
    UseInfector(infector.get());
    InitUI();
    return kInfectClickTaken;
  }
  return kInfectClickIgnored;
}

}  // namespace hom
