/*
 * Carries the rounds, clicks and path drawing shared by games whose pieces stand on layout nodes.
 * Setup turns the item list into specs; for each round SetupNode picks a fitting spec per waypoint
 * and makes a piece from it. A click goes through TryPiece and IsSolved to CompleteRound, which
 * either leaves the next round to Tick or sets solved_ for CheckGameOver. Segments hold bare
 * pointers to pieces, and pieces hold bare pointers into the specs and the item list, so each must
 * go before what it points to. Path changes mark refreshPending_, and Tick then updates the glow.
 */
#include "minigames/nodepath/hom_minigame_nodepathbase.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/numbered_range.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "minigames/nodepath/hom_nodepath_graph.h"
#include "minigames/nodepath/hom_nodepath_renderhelper.h"
#include "vfx/effects/simple_text_sfx.h"

namespace hom {

namespace {

constexpr int kNotHandled = 0;
constexpr int kHandled = 1;
constexpr int kRefused = 3;
// Paths a multi-path game draws at once.
constexpr int kMaxPathCount = 16;

bool IsEffectKind(const std::string& kind) {
  static const std::string kEffect = "effect";
  // The size test must come first: std::equal reads as many characters of the second string as the
  // first one has. The cast is needed because std::tolower is undefined for most negative values.
  return kind.size() == kEffect.size() && std::equal(kind.begin(), kind.end(), kEffect.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

bool Contains(const std::vector<int32_t>& values, int32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Adds every value of every range of the text, shifted. A range wider than any honest list of
// waypoints would only fill memory, so it is logged and left out.
void AddRanges(const std::string& text, int64_t shift, std::vector<int32_t>* out) {
  for (const std::pair<int, int>& range : ParseNumberRanges(text)) {
    // Widened to 64 bits before the shift so that a limit near INT32_MIN can't overflow. A range
    // of 3 to 5 with shift -1 adds 2, 3 and 4.
    const int64_t low = static_cast<int64_t>(range.first) + shift;
    const int64_t high = static_cast<int64_t>(range.second) + shift;
    if (high - low >= num::kMaxNumberedCount) {
      LOG_BADDATA("Range " << range.first << "-" << range.second << " in '" << text << "' is too wide, ignored !!");
      continue;
    }
    // Values outside 32 bits are dropped, and the 64-bit counter lets the loop end even at
    // INT32_MAX. A reversed range adds nothing.
    for (int64_t value = std::max<int64_t>(low, INT32_MIN); value <= high && value <= INT32_MAX; ++value) {
      out->push_back(static_cast<int32_t>(value));
    }
  }
}

// A text value adds its ranges; a number adds itself when it is at least the minimum.
void ReadValues(const num::ParamSet* params, const std::string& key, int64_t shift, int minimum,
                std::vector<int32_t>* out) {
  // An entry without custom data leaves both lists empty, and such a spec fits every waypoint.
  if (!params) return;
  if (const num::ParamSet::ParamSetData* text = params->FindTyped(key, num::ParamSet::TYPE_STRING)) {
    AddRanges(text->text, shift, out);
    return;
  }
  // A missing key reads as -1, which is below both minimums in use, so nothing is added. Type 1
  // becomes 0 with its shift of -1.
  const int value = params->GetInt(key, -1);
  if (value >= minimum) out->push_back(static_cast<int32_t>(value + shift));
}

}  // namespace

HOMNodepathItemSpec::HOMNodepathItemSpec() = default;
HOMNodepathItemSpec::~HOMNodepathItemSpec() = default;

// One hit in either list is enough. A spec with neither list fits every waypoint; one with just
// uids doesn't fit others through its empty type list.
bool HOMNodepathItemSpec::Matches(const HOMLayoutWaypoint& waypoint) const {
  if (Contains(uids, waypoint.uid) || Contains(types, waypoint.type)) return true;
  return types.empty() && uids.empty();
}

HOMNodepathPath::HOMNodepathPath() = default;
HOMNodepathPath::~HOMNodepathPath() = default;

HOMMinigameNodepathBase::HOMMinigameNodepathBase(HOMRoom* room) : HOMMinigameBase(room) {
  SetTag(kFamily);
  // Registers the bare this pointer, so the destructor has to take it out again before the
  // registry can call a deleted game.
  HOMItemRegistry::Instance().OnRemoved.SetListener(this, &OnItemRemovedFromRoom, nullptr);
}

HOMMinigameNodepathBase::~HOMMinigameNodepathBase() {
  HOMItemRegistry::Instance().OnRemoved.RemoveListener(this);
  // A game deleted without EndGame must not leave the room drawing a helper whose game is gone.
  if (auto* helper = static_cast<HOMNodepathRenderHelper*>(renderHelper_.Get())) {
    // The room owns the helper, so it is cut off from the game and marked as deleted here, not
    // destroyed directly.
    helper->ForgetGame();
    helper->SetDeleted(true);
  }
}

// ---- set-up and options ----

void HOMMinigameNodepathBase::ReadParameters() {
  // Zero or less means no size was given; customPathSize_ then keeps RenderPath from setting a
  // width on the line.
  const float size = GetParamFloat("PathSize", -1.0f);
  customPathSize_ = size > 0.0f;
  pathSize_ = customPathSize_ ? size : GetDefaultPathSize();
  pathLayer_ = GetParamInt("PathLayer", kDerivedLayer, -num::kMaxDataId, num::kMaxDataId, num::OutOfRange::kClamp);
  pathOnTop_ = GetParamFloat("PathOnTop", -1.0f) > 0.0f;
  pathCount_ = 1;
  if (UsesMultiplePaths()) {
    pathCount_ = GetParamInt("PathCount", 1, 1, kMaxPathCount, num::OutOfRange::kClamp);
  }
}

void HOMMinigameNodepathBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  // The lookup logs a list the table lacks.
  LookUpItemList();
  // The layout comes first: CreatePaths places the drawing helper by the layout's bounds and
  // waypoint layers.
  if (record && !record->Layout.empty()) LoadLayout(record->Layout);
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  SetupRules();
  PlayEndDelayFX(false);
  CreatePaths();
  if (!GetItemList()) return;
  if (RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  BuildItemSpecs();
}

// Turns each list entry that the derived game doesn't claim through ConsumeEntry into a spec.
// Specs are added to those already there, so a second call would double them.
void HOMMinigameNodepathBase::BuildItemSpecs() {
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    if (ConsumeEntry(&entry)) continue;
    auto wanted = std::make_unique<HOMNodepathItemSpec>();
    // The spec keeps a pointer to the entry, so the list must stay in place as long as the spec is
    // used.
    wanted->entry = &entry;
    if (!entry.CustomData.empty()) {
      wanted->params = std::make_unique<num::ParamSet>(entry.CustomData, num::ParamSet::ROUND_TRUNCATE);
    }
    // Types are written from 1 and kept from 0.
    ReadValues(wanted->params.get(), "type", -1, 1, &wanted->types);
    ReadValues(wanted->params.get(), "uid", 0, 0, &wanted->uids);
    if (AcceptItemSpec(wanted.get())) specs_.push_back(std::move(wanted));
  }
  if (specs_.empty()) {
    LOG_BADDATA("Warning: No itemlist data loaded into minigame " << (GetInfo() ? GetInfo()->Name : "") << " !!");
  }
}

void HOMMinigameNodepathBase::CreatePaths() {
  paths_.clear();
  for (int32_t i = 0; i < pathCount_; ++i) paths_.push_back(std::make_unique<HOMNodepathPath>());
  currentPath_ = 0;
  if (UsesTexturedLines()) CreatePathLines();
  if (GetItemList()) SetupPathDrawing();
}

void HOMMinigameNodepathBase::CreatePathLines() {
  const MinigameInfo* record = GetInfo();
  for (size_t i = 0; i < paths_.size(); ++i) {
    HOMNodepathPath& path = *paths_[i];
    path.line.reset();
    if (!record || record->CustomData.empty()) continue;
    std::string image = record->CustomData;
    // With several paths each has its own numbered image: a base name of rope gives rope1, rope2
    // and so on. A lone path takes the name as it is.
    if (paths_.size() > 1) image += std::to_string(i + 1);
    path.line = std::make_unique<vfx::VFXTexturedLine>();
    if (!path.line->SetTexture(image, vfx::VFXTexturedLine::kFittedPieces, 0.0f)) {
      LOG_BADDATA("Failed to initialize textured line with image '" << image << "' !!");
      path.line.reset();
    }
  }
}

int HOMMinigameNodepathBase::DerivePathLayer() const {
  if (pathLayer_ != kDerivedLayer) return pathLayer_;
  const std::vector<HOMLayoutWaypoint*>& waypoints = GetLayout()->GetWaypoints();
  bool any = false;
  int lowest = 0;
  int highest = 0;
  for (const HOMLayoutWaypoint* waypoint : waypoints) {
    if (!waypoint) continue;
    // The first waypoint seeds both limits, so the initial 0 doesn't count. Layers 3, 5 and 8 give
    // 9, behind them, or 2 with PathOnTop.
    lowest = any ? std::min(lowest, waypoint->layer) : waypoint->layer;
    highest = any ? std::max(highest, waypoint->layer) : waypoint->layer;
    any = true;
  }
  if (!any) return 0;
  // Lower layers draw in front.
  return pathOnTop_ ? lowest - 1 : highest + 1;
}

void HOMMinigameNodepathBase::SetupPathDrawing() {
  HOMRoom* room = GetRoom();
  if (!HasPaths() || !room || !GetLayout() || !GetInfo() || paths_.empty()) return;
  const int layer = DerivePathLayer();
  auto helper = std::make_unique<HOMNodepathRenderHelper>(room, this);
  helper->SetSavesState(false);
  helper->SetRestoresState(false);
  Vec2 min;
  Vec2 max;
  GetLayoutBounds(&min, &max);
  const Graphics* graphics = Graphics::Instance();
  const float width = graphics ? static_cast<float>(graphics->GetScreenWidth()) : 0.0f;
  const float height = graphics ? static_cast<float>(graphics->GetScreenHeight()) : 0.0f;
  // Layout bounds are fractions of the screen: at a width of 1000, min.x 0.25 and max.x 0.75 give
  // x 250 and width 500.
  helper->Init(HOMNodepathRenderHelper::kTypeName, std::string(), static_cast<int>(min.x * width),
               static_cast<int>(min.y * height), static_cast<int>((max.x - min.x) * width),
               static_cast<int>((max.y - min.y) * height), layer, std::string());
  renderHelper_ = helper.get();
  room->AddItem(std::move(helper));
  room->MarkDrawOrderStale();
}

// ---- the life cycle ----

void HOMMinigameNodepathBase::StartGame() {
  PlayEndDelayFX(false);
  SetupRound(0);
  HOMMinigameBase::StartGame();
}

void HOMMinigameNodepathBase::EndGame() {
  HOMMinigameBase::EndGame();
  if (auto* helper = static_cast<HOMNodepathRenderHelper*>(renderHelper_.Get())) {
    helper->ForgetGame();
    helper->SetDeleted(true);
  }
  // Without this the destructor could mark the same helper a second time.
  renderHelper_ = nullptr;
}

void HOMMinigameNodepathBase::Tick(float dt) {
  if (roundAdvancePending_) {
    // ClearRound deletes the items, so the change of round waits until their hide animations and
    // other work are over.
    const bool pieceBusy = std::any_of(pieces_.begin(), pieces_.end(), [this](const auto& piece) {
      return piece->item && IsItemBusy(piece->item, false);
    });
    if (!IsBusy() && !pieceBusy) {
      roundAdvancePending_ = false;
      // SetupRound appends to pieces_, so the old round has to be cleared first.
      ClearRound();
      ++round_;
      SetupRound(round_);
    }
  } else if (refreshPending_) {
    // RefreshPieceStates sets refreshPending_ again while an item is busy, so this repeats until
    // the glow of each piece is settled.
    RefreshPieceStates();
  }
  HOMMinigameBase::Tick(dt);
}

void HOMMinigameNodepathBase::InitUI() {
  if (HOMMinigameUIBase* ui = GetUI()) ui->RefreshNoList();
}

void HOMMinigameNodepathBase::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderDebug(origin, scale);
  if (HOMLayout* layout = GetLayout()) layout->RenderDebug(origin, scale);
}

bool HOMMinigameNodepathBase::IsRoundInRange(int from, int to) const {
  const MinigameInfo* record = GetInfo();
  // RoundMin and RoundMax count from 1, round_ from 0: a range of 2 to 3 fits round_ 1 and 2. An
  // unset or reversed range, or a game of one round, puts no limit on the entry.
  if (from <= 0 || to < from || !record || record->Rounds < 2) return true;
  return from <= round_ + 1 && round_ + 1 <= to;
}

// ---- rounds ----

void HOMMinigameNodepathBase::SetupRound(int round) {
  roundAdvancePending_ = false;
  refreshPending_ = RefreshesOnPathChange();
  graph_.reset();
  if (UsesPathFinder()) graph_ = std::make_unique<HOMNodepathGraph>(this);
  HOMLayout* layout = GetRoundLayout(round);
  if (!layout) return;
  // A copy, so adding items to the layout inside the loop can't disturb the iteration.
  const std::vector<HOMLayoutWaypoint*> waypoints = layout->GetWaypoints();
  if (waypoints.empty()) {
    LOG_BADDATA("No waypoints found in layout file " << layout->GetName() << " !!");
  } else {
    for (HOMLayoutWaypoint* waypoint : waypoints) SetupNode(waypoint);
    if (pieces_.empty()) {
      LOG_BADDATA("No items were added to minigame " << (GetInfo() ? GetInfo()->Name : "") << " !!");
    }
  }
  InitUI();
}

void HOMMinigameNodepathBase::SetupNode(HOMLayoutWaypoint* waypoint) {
  if (!waypoint) return;
  std::vector<HOMNodepathItemSpec*> candidates;
  for (const auto& wanted : specs_) {
    if (!wanted->Matches(*waypoint)) continue;
    if (UsesRoundFilter() && wanted->entry && !IsRoundInRange(wanted->entry->RoundMin, wanted->entry->RoundMax)) continue;
    candidates.push_back(wanted.get());
  }
  if (candidates.empty()) {
    LOG_BADDATA("No valid itemlist data found, unable to setup waypoint UID " << waypoint->uid << ", type "
                                                                              << waypoint->type + 1 << " !!");
    return;
  }
  // Picks at random among the fitting specs, and one spec can serve several nodes. With three
  // candidates a random value of 7 picks index 1.
  HOMNodepathItemSpec* wanted = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  HOMLayout* layout = GetLayout();
  const std::string& name = wanted->entry->Item;
  HOMItem* item = layout ? layout->AddLayeredItem(name, name, waypoint) : nullptr;
  if (!item) return;
  std::unique_ptr<HOMNodepathPiece> piece = CreatePiece();
  piece->item = item;
  piece->entry = wanted->entry;
  piece->node = waypoint;
  // Owned by the spec and shared by the pieces made from it; null without custom data.
  piece->params = wanted->params.get();
  item->SetSavesState(false);
  item->SetRestoresState(false);
  item->SetActive(!HasInactivePieces());
  // The uid keeps names apart when several nodes use one item: bead on node 12 becomes bead_12.
  item->SetName(name + "_" + std::to_string(waypoint->uid));
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->ShowItem(item, false, 0);
  // Taken before the move, which empties the unique_ptr. The hook runs last so that a derived game
  // finds the piece complete and in pieces_.
  HOMNodepathPiece* added = piece.get();
  pieces_.push_back(std::move(piece));
  OnPieceCreated(added);
}

std::unique_ptr<HOMNodepathPiece> HOMMinigameNodepathBase::CreatePiece() { return std::make_unique<HOMNodepathPiece>(); }

void HOMMinigameNodepathBase::CompleteRound() {
  const MinigameInfo* record = GetInfo();
  const int rounds = UsesRoundFilter() && record ? record->Rounds : 1;
  // round_ counts from 0: of three rounds, 0 and 1 lead on to another and 2 solves the game.
  // Without the round filter there is just one.
  if (round_ < rounds - 1 && !IsEndedEarly()) {
    if (HOMMinigameItemAnim* anim = GetItemAnim()) {
      for (const auto& piece : pieces_) {
        if (piece->item) anim->HideItem(piece->item, true, 0);
      }
    }
    // The swap itself is left to Tick, since the items are still being hidden; until then
    // OnItemClicked refuses clicks on pieces.
    roundAdvancePending_ = true;
    OnRoundOver(false, true);
    return;
  }
  solved_ = true;
}

void HOMMinigameNodepathBase::ClearRound() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  HOMLayout* layout = GetLayout();
  for (const auto& piece : pieces_) {
    // The hook and the animation's release come while the item still exists; RemoveLayeredItem
    // then deletes it.
    OnPieceRemoved(piece.get());
    if (piece->item && piece->node) {
      if (anim) anim->ReleaseItem(piece->item, false);
      if (layout) layout->RemoveLayeredItem(piece->node, Removal::kDelete);
      piece->item = nullptr;
    }
  }
  // Segments point at the pieces, so they go first.
  for (const auto& path : paths_) path->segments.clear();
  pieces_.clear();
  if (layout) layout->RemoveAllLayeredItems();
}

// ---- the glow ----

void HOMMinigameNodepathBase::RefreshPieceStates() {
  bool busy = false;
  for (const auto& piece : pieces_) {
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    // A busy item keeps its glow for now; the pending flag makes Tick try again.
    if (item->GetActionRunner().HasRunningWork()) {
      busy = true;
      continue;
    }
    const bool onPath = IsPieceOnAnyPath(piece.get());
    if (item->IsGlowing() != onPath) {
      item->SetGlowing(onPath, onPath ? GlowListing::kListed : GlowListing::kUnlisted, GlowActions::kKeep, "");
    }
  }
  refreshPending_ = busy;
}

void HOMMinigameNodepathBase::OnItemRemovedFromRoom(HOMItem* item, void* game, void* /*userData*/) {
  auto* self = static_cast<HOMMinigameNodepathBase*>(game);
  if (!item || !self->RefreshesOnPathChange()) return;
  if (item->GetRoom() != self->GetRoom() || !IsEffectKind(item->GetTypeName())) return;
  // The end of an effect in this game's room may leave the glow out of date, so a later Tick
  // checks it again.
  self->refreshPending_ = true;
}

// ---- the click and the win ----

int HOMMinigameNodepathBase::OnItemClicked(HOMItem* item) {
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  if (roundAdvancePending_ || solved_) return kRefused;
  HOMNodepathPiece* piece = FindPieceOfItem(item);
  if (!piece) return kNotHandled;
  if (DisconnectsOnClick() && IsPieceOnPath(piece)) {
    // A piece on the path that can't be taken off still counts as handled and doesn't reach
    // TryPiece.
    if (CanDisconnect(piece)) DisconnectNode(piece);
    InitUI();
    return kHandled;
  }
  if (TryPiece(piece)) {
    ReportPiece(piece, true);
    if (IsSolved()) CompleteRound();
  } else {
    ReportPiece(piece, false);
  }
  InitUI();
  return kHandled;
}

void HOMMinigameNodepathBase::ReportPiece(HOMNodepathPiece* piece, bool correct) {
  if (!piece || !piece->item) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  if (correct) {
    ReportCorrect(piece->item, true);
  } else {
    OnItemWrong(piece->item);
  }
}

// Works over repeated calls: after the win the first ones end the round and wait for the game to
// fall idle, then the win effect starts and the pieces are hidden. While an effect runs, the
// answer is whether the end delay is over.
bool HOMMinigameNodepathBase::CheckGameOver() {
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!solved_) return false;
  if (!IsStopped()) EndRound();
  if (IsBusy() || !solved_) return false;
  PlayWinEffect(false);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    for (const auto& piece : pieces_) {
      HOMItem* item = piece->item.Get();
      if (item && item->IsVisible()) anim->HideItem(item, true, 0);
    }
  }
  HOMRoom* room = GetRoom();
  const MinigameInfo* record = GetInfo();
  if (record && record->ClickContinue && room) room->ShowMessage(room->GetContinueKey(), kContinueSeconds, 0);
  return false;
}

// ---- helpers of the kinds ----

int HOMMinigameNodepathBase::ShowPieceHint(HOMNodepathPiece* piece, std::unique_ptr<HOMGameItem>* target) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return kHintNone;
  // With a target the caller gets the hint item to use; without one the room shows the hint
  // itself.
  if (target) {
    *target = std::make_unique<HOMGameItem>(item);
  } else if (HOMRoom* room = GetRoom()) {
    room->ShowHintOnItem(item, 0);
  }
  return kHintShown;
}

// A backstop for automatic clicks that ran out without solving the game: it sets solved_ so that
// CheckGameOver can go on. Nothing happens while steps are still queued or before the win.
void HOMMinigameNodepathBase::FinishAutoCompletion() {
  if (!IsWon() || GetQueuedStepCount() > 0 || solved_ || warnedIncomplete_) return;
  LOG_WARNING("Warning: automators have completed but minigame " << (GetInfo() ? GetInfo()->Name : std::string())
                                                                 << " did not auto-complete!!");
  warnedIncomplete_ = true;
  solved_ = true;
}

// ---- segments ----

HOMNodepathPiece* HOMMinigameNodepathBase::FindPieceOnNode(const HOMLayoutWaypoint* node) const {
  if (!node) return nullptr;
  for (const auto& piece : pieces_) {
    if (piece->node == node) return piece.get();
  }
  return nullptr;
}

HOMNodepathPiece* HOMMinigameNodepathBase::FindPieceOfItem(const HOMItem* item) const {
  // Needed because a piece whose item is gone holds a null reference, which would match a null
  // item.
  if (!item) return nullptr;
  for (const auto& piece : pieces_) {
    if (piece->item == item) return piece.get();
  }
  return nullptr;
}

HOMNodepathPath* HOMMinigameNodepathBase::GetCurrentPath() const {
  if (currentPath_ < 0 || static_cast<size_t>(currentPath_) >= paths_.size()) return nullptr;
  return paths_[static_cast<size_t>(currentPath_)].get();
}

// Direction doesn't matter: a segment from A to B is found for B and A too. With a null b the
// first segment touching a is returned.
int HOMMinigameNodepathBase::FindSegment(const HOMNodepathPiece* a, const HOMNodepathPiece* b) const {
  const HOMNodepathPath* path = GetCurrentPath();
  if (!a || !path) return -1;
  for (size_t i = 0; i < path->segments.size(); ++i) {
    const HOMNodepathSegment& segment = path->segments[i];
    if (segment.first != a && segment.second != a) continue;
    const HOMNodepathPiece* other = segment.first == a ? segment.second : segment.first;
    if (!b || other == b) return static_cast<int>(i);
  }
  return -1;
}

bool HOMMinigameNodepathBase::IsPieceOnAnyPath(const HOMNodepathPiece* piece) {
  const int32_t kept = currentPath_;
  bool found = false;
  for (size_t i = 0; i < paths_.size() && !found; ++i) {
    // FindSegment reads the current path alone, so the index is moved through the paths and put
    // back; leaving early without that would switch the player's path.
    currentPath_ = static_cast<int32_t>(i);
    found = FindSegment(piece, nullptr) >= 0;
  }
  currentPath_ = kept;
  return found;
}

bool HOMMinigameNodepathBase::IsPieceOnPath(HOMNodepathPiece* piece) { return FindSegment(piece, nullptr) >= 0; }

int HOMMinigameNodepathBase::AddSegment(HOMNodepathPiece* a, HOMNodepathPiece* b) {
  HOMNodepathPath* path = GetCurrentPath();
  // A pair already joined, in either direction, isn't added twice; -1 tells the caller that no
  // segment was added.
  if (!a || !b || a == b || !path || FindSegment(a, b) >= 0) return -1;
  path->segments.emplace_back(a, b);
  refreshPending_ = RefreshesOnPathChange();
  return static_cast<int>(path->segments.size()) - 1;
}

void HOMMinigameNodepathBase::UnlinkSegment(const HOMNodepathSegment& segment) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (anim && segment.first && segment.second) anim->UnlinkItems(segment.first->item, segment.second->item);
}

void HOMMinigameNodepathBase::DisconnectNode(HOMNodepathPiece* piece) {
  HOMNodepathPath* path = GetCurrentPath();
  if (!piece || !path) return;
  std::vector<HOMNodepathSegment>& segments = path->segments;
  // Goes backwards so that an erase doesn't shift the segments still to be looked at.
  // UnlinkSegment comes before the erase because it reads the segment through a reference.
  for (size_t i = segments.size(); i-- > 0;) {
    if (segments[i].first != piece && segments[i].second != piece) continue;
    UnlinkSegment(segments[i]);
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i));
    refreshPending_ = RefreshesOnPathChange();
  }
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->ReleaseItem(piece->item, false);
}

void HOMMinigameNodepathBase::ReleasePieceItems() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  for (const auto& piece : pieces_) {
    if (piece->item) anim->ReleaseItem(piece->item, false);
  }
}

void HOMMinigameNodepathBase::ClearPaths() {
  for (const auto& path : paths_) {
    if (path->segments.empty()) continue;
    for (auto it = path->segments.rbegin(); it != path->segments.rend(); ++it) UnlinkSegment(*it);
    path->segments.clear();
    refreshPending_ = RefreshesOnPathChange();
  }
  ReleasePieceItems();
}

void HOMMinigameNodepathBase::ReleaseCurrentPath() {
  HOMNodepathPath* path = GetCurrentPath();
  if (!path) return;
  std::vector<HOMNodepathPiece*> released;
  const auto note = [&released](HOMNodepathPiece* piece) {
    if (piece && std::find(released.begin(), released.end(), piece) == released.end()) released.push_back(piece);
  };
  for (auto it = path->segments.rbegin(); it != path->segments.rend(); ++it) {
    note(it->first);
    note(it->second);
    UnlinkSegment(*it);
  }
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  for (HOMNodepathPiece* piece : released) {
    if (!IsPieceOnAnyPath(piece)) anim->ReleaseItem(piece->item, false);
  }
}

// ---- drawing ----

void HOMMinigameNodepathBase::RenderPaths(const Vec2& origin, float scale) {
  for (const auto& path : paths_) RenderPath(path.get(), origin, scale);
}

void HOMMinigameNodepathBase::RenderPath(HOMNodepathPath* path, const Vec2& origin, float scale) {
  if (!path || !path->line || path->segments.empty()) return;
  const Graphics* graphics = Graphics::Instance();
  const int screenWidth = graphics ? graphics->GetScreenWidth() : 0;
  // Pixels become a fraction of the screen width: 20 on a screen of 1000 is 0.02. Without a screen
  // it is 0.
  const float width = screenWidth > 0 ? pathSize_ / static_cast<float>(screenWidth) : 0.0f;
  const HOMItem* helper = renderHelper_.Get();
  const float alpha = helper ? std::clamp(helper->GetAlpha(), 0.0f, 1.0f) : 1.0f;
  // White with the helper's alpha in the top byte, so fading the helper fades the paths: 0.5 gives
  // 127, or 0x7FFFFFFF.
  const uint32_t colour = (static_cast<uint32_t>(alpha * 255.0f) << 24) | 0x00FFFFFFu;
  vfx::VFXTexturedLine& line = *path->line;
  if (customPathSize_) line.SetWidth(width);
  for (const HOMNodepathSegment& segment : path->segments) {
    if (!segment.first || !segment.second) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      continue;
    }
    if (!segment.first->node || !segment.second->node) continue;
    // One line object draws the whole path, so its ends are set anew before each Render.
    line.SetEnds(segment.first->node->GetPos(), segment.second->node->GetPos());
    line.SetColour(colour);
    line.Render(origin, scale);
  }
}

}  // namespace hom
