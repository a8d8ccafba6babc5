/*
 * Turns item-list parameters into ids, surfaces and combinations, then plays the crafting game
 * from them. ParseCustomData fills the tables, a drop runs through ApplyKey, and a click with
 * nothing selected goes to Collect or CombineOn, depending on SurfaceCombi. Both ways of making
 * something, and the hints, ask MakeableResult whether a result may be made, so the correct flags
 * and the surfaces' disabled ids steer all of them. Surfaces and hint steps hold plain pointers to
 * the base's entries, and hint plans point into combinations_, so they must be dropped whenever
 * those are rebuilt or deleted.
 */
#include "minigames/drops/hom_minigame_drop_combi.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr float kWrongMessageSeconds = 4.0f;
// Above any cost a step can have in data of a sane size.
constexpr int kNoHintCost = 1000;
constexpr const char* kProgrammerAssert = "--- PROGRAMMER ASSERT!!! ---";

using DropEntry = HOMMinigameDropBase::DropEntry;
using HintStep = HOMMinigameDropCombi::HintStep;

// An entry without a list entry yields a shared empty string, so the returned reference stays
// valid after the call.
const std::string& NameOf(const DropEntry& entry) {
  static const std::string none;
  return entry.listEntry ? entry.listEntry->Item : none;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Order does not matter: "a+b" is made by a on b and by b on a.
bool IdsMatch(const std::vector<std::string>& combination, const std::vector<std::string>& ids) {
  if (combination.size() != ids.size()) return false;
  return std::all_of(combination.begin(), combination.end(), [&](const std::string& id) { return Contains(ids, id); });
}

// The list must not be empty, since the remainder is taken by its size. Callers check this first
// or pass lists already known to hold something.
template <typename T>
T PickRandom(const std::vector<T>& list) {
  return list[static_cast<size_t>(CRand()) % list.size()];
}

}  // namespace

HOMMinigameDropCombi::HOMMinigameDropCombi(HOMRoom* room) : HOMMinigameColorDropper(room) {}

HOMMinigameDropCombi::~HOMMinigameDropCombi() {
  surfaces_.Clear();
  combinations_.clear();
  hintPlans_.clear();
}

// Each switch is on for a value above 0; a missing key reads as -1 and leaves it off.
void HOMMinigameDropCombi::ReadParameters() {
  HOMMinigameColorDropper::ReadParameters();
  clearOnCorrect_ = GetParamFloat("ClearOnCorrect", -1.0f) > 0.0f;
  surfaceCombi_ = GetParamFloat("SurfaceCombi", -1.0f) > 0.0f;
  wrongCombiTooltip_ = GetParamFloat("WrongCombiTooltip", -1.0f) > 0.0f;
}

// ---- the pieces ----

void HOMMinigameDropCombi::InitEntries() {
  // ParseCustomData appends to these tables, so they are emptied before the base reads the
  // entries; otherwise a second start would keep the old combinations. ResetCombinations comes
  // last because it needs the entries and their items.
  hintPlans_.clear();
  combinations_.clear();
  surfaces_.Clear();
  parsedParams_.clear();
  HOMMinigameColorDropper::InitEntries();
  ResetCombinations();
}

// The list entry's own Params win, then the set parsed from CustomData, then a shared empty set.
// References into parsedParams_ survive later insertions because it is a std::map.
const num::ParamSet& HOMMinigameDropCombi::ParamsOf(const DropEntry& entry) const {
  static const num::ParamSet none;
  if (!entry.listEntry) return none;
  if (entry.listEntry->Params.Count() > 0) return entry.listEntry->Params;
  const auto parsed = parsedParams_.find(entry.listEntry);
  return parsed == parsedParams_.end() ? none : parsed->second;
}

bool HOMMinigameDropCombi::ParseCustomData(DropEntry* entry, const std::string& text) {
  if (!entry || !entry->listEntry) {
    LOG_FATAL(kProgrammerAssert);
    return false;
  }
  const ItemListEntry& listEntry = *entry->listEntry;
  const std::string& name = listEntry.Item;
  // Has to happen before ParamsOf is asked, which would otherwise return the empty set and have
  // the entry refused.
  if (listEntry.Params.Count() == 0) parsedParams_[&listEntry].Parse(text, true);
  const num::ParamSet& params = ParamsOf(*entry);
  if (params.Count() == 0) {
    LOG_ERROR("Cannot add " << name << " CustomData or Params must contain data.");
    return false;
  }
  entry->isSource = params.GetBool("src", false);
  entry->key = params.GetString("id", std::string());
  if (listEntry.IsStatic) {
    auto surface = std::make_unique<Surface>();
    surface->entry = entry;
    surface->singleActive = params.GetBool("single_active", false);
    surfaces_.Insert(name, std::move(surface));
  }
  // A "combi" of "a+b|c+d" on the entry "cake" gives two combinations, {a, b} and {c, d}, both
  // with the result name "cake". An alternative with a single id is logged and skipped, while the
  // others still count.
  for (const std::string& alternative : Tokenize(params.GetString("combi", std::string()), ",;|", true)) {
    std::vector<std::string> ids = Tokenize(alternative, "+", true);
    if (ids.size() < 2) {
      LOG_ERROR("Cannot add " << name << " combination: must contain more than one property.");
      continue;
    }
    combinations_.push_back({std::move(ids), name});
  }
  // A goal starts as not correct and everything else as correct, so that only goals remain open.
  // OnWin relies on this to pass over the ingredients.
  entry->correct = !params.GetBool("correct", false);
  return true;
}

bool HOMMinigameDropCombi::BindItem(DropEntry* entry) {
  HOMRoom* room = GetRoom();
  if (!room || !entry || !entry->listEntry) return false;
  const std::string& name = NameOf(*entry);
  if (HOMItem* item = room->FindItem(name, NeighbourSearch::kThisRoom)) {
    entry->item = item;
    return true;
  }
  LOG_BADDATA("Could not find item " << name << " in room!");
  // The base drops the entry now; its surface must not outlive it.
  const Surface* surface = surfaces_.Find(name);
  // The pointer comparison spares a surface that was registered under the same name by another
  // entry.
  if (surface && surface->entry == entry) surfaces_.Remove(name);
  return false;
}

void HOMMinigameDropCombi::ResetCombinations() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (!item) continue;
    // An entry with a "combi" has to be made first, so it starts hidden; ingredients and surfaces
    // start visible.
    item->SetVisible(!HasCombi(*entry));
    item->SetActive(true);
    if (anim) anim->ReleaseItem(item, false);
  }
  for (const auto& [hash, surface] : surfaces_) {
    surface->contents.Clear();
    surface->disabledIds.clear();
    if (HOMItem* item = surface->entry->item.Get()) item->SetActive(true);
  }
}

// ---- what the entries are ----

bool HOMMinigameDropCombi::IsGoal(const DropEntry& entry) const { return ParamsOf(entry).GetBool("correct", false); }

bool HOMMinigameDropCombi::HasCombi(const DropEntry& entry) const {
  return !ParamsOf(entry).GetString("combi", std::string()).empty();
}

// Becomes true when the goal is reported, not when its item appears: a goal made by a drop stays
// open until it is clicked.
bool HOMMinigameDropCombi::IsDone(const DropEntry& entry) const { return IsGoal(entry) && entry.correct; }

DropEntry* HOMMinigameDropCombi::ResultOf(const Combination& combination) const {
  const std::string wanted = ToLower(combination.resultName);
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    if (ToLower(NameOf(*entry)) == wanted) return entry.get();
  }
  return nullptr;
}

// An intermediate result can be made again and again, because IsDone holds for goals alone. A
// disabled id is refused everywhere, even when another surface recorded it.
DropEntry* HOMMinigameDropCombi::MakeableResult(const Combination& combination) const {
  DropEntry* result = ResultOf(combination);
  if (!result || IsDone(*result) || IsIdDisabled(result->key)) return nullptr;
  return result;
}

bool HOMMinigameDropCombi::IsIdDisabled(const std::string& id) const {
  for (const auto& [hash, surface] : surfaces_) {
    if (Contains(surface->disabledIds, id)) return true;
  }
  return false;
}

bool HOMMinigameDropCombi::IsCombination(const DropEntry* first, const DropEntry* second) const {
  if (!first || !second) return false;
  const std::vector<std::string> ids = {first->key, second->key};
  for (const Combination& combination : combinations_) {
    if (IdsMatch(combination.ids, ids) && MakeableResult(combination)) return true;
  }
  return false;
}

HOMMinigameDropCombi::Surface* HOMMinigameDropCombi::SurfaceOf(const DropEntry& entry) const {
  if (!entry.listEntry || !entry.listEntry->IsStatic) return nullptr;
  Surface* surface = surfaces_.Find(NameOf(entry));
  return surface && surface->entry == &entry ? surface : nullptr;
}

// Looks the entry up by name, then compares pointers, so a different entry of the same name on a
// surface is not taken for this one.
HOMMinigameDropCombi::Surface* HOMMinigameDropCombi::SurfaceHolding(const DropEntry& entry) const {
  for (const auto& [hash, surface] : surfaces_) {
    if (surface->contents.Find(NameOf(entry)) == &entry) return surface;
  }
  return nullptr;
}

// ---- the drop ----

void HOMMinigameDropCombi::SetShown(DropEntry& entry, bool shown) {
  HOMItem* item = entry.item.Get();
  if (!item) return;
  HOMMinigameItemAnim* anim = GetItemAnim();
  // Visibility is set directly only when there is no item animation or it declines the item.
  const bool animated = anim && (shown ? anim->ShowItemAt(item, nullptr) : anim->HideItemAt(item, nullptr));
  if (!animated) item->SetVisible(shown);
}

// A goal also disables its own id. A goal with the id "cake" and "disable" set to "dough|icing"
// adds dough, icing and cake to the surface's list, which stays until ResetCombinations or the end
// of the game.
void HOMMinigameDropCombi::DisableOn(Surface& surface, const DropEntry& result) {
  for (std::string& id : Tokenize(ParamsOf(result).GetString("disable", std::string()), "|,", true)) {
    surface.disabledIds.push_back(std::move(id));
  }
  if (IsGoal(result)) surface.disabledIds.push_back(result.key);
}

// Does not stop at the first match: two results sharing the same pair of ids are both made.
// MakeableResult is asked anew for each combination, so ids disabled by an earlier result already
// hold for the later ones. A drop that matches nothing just clears the selection, with no wrong
// report.
void HOMMinigameDropCombi::ApplyKey(DropEntry* target, const std::string& key) {
  if (!target) return;
  Surface* onto = SurfaceOf(*target);
  const std::vector<std::string> dropped = {target->key, key};
  for (const Combination& combination : combinations_) {
    if (!IdsMatch(combination.ids, dropped)) continue;
    DropEntry* result = MakeableResult(combination);
    if (!result) continue;
    Surface* involved = onto;
    if (onto) {
      // A surface stays visible and gains the result as content, whereas any other target is
      // hidden and replaced by it.
      onto->contents.InsertBorrowed(NameOf(*result), result);
      HOMItem* surfaceItem = target->item.Get();
      if (onto->singleActive && surfaceItem) surfaceItem->SetActive(false);
    } else {
      // When the target itself lies on a surface, the result takes its place there, so the
      // surface's contents follow what the player sees.
      involved = SurfaceHolding(*target);
      if (involved) {
        involved->contents.Remove(NameOf(*target));
        involved->contents.InsertBorrowed(NameOf(*result), result);
      }
      SetShown(*target, false);
    }
    SetShown(*result, true);
    HOMItem* resultItem = result->item.Get();
    // Without SurfaceCombi the result is collected by a click of its own, so it has to be active.
    if (!surfaceCombi_ && resultItem) resultItem->SetActive(true);
    if (involved) DisableOn(*involved, *result);
  }
  Select(nullptr);
}

// ---- clicks with nothing selected ----

void HOMMinigameDropCombi::OnTargetWithoutSource(DropEntry* entry) {
  if (!entry) {
    LOG_FATAL(kProgrammerAssert);
    return;
  }
  if (!surfaceCombi_) {
    Collect(*entry);
    return;
  }
  // A click on something lying on a surface counts as a click on that surface. Entries that
  // neither lie on one nor are one ignore the click.
  Surface* surface = SurfaceHolding(*entry);
  if (!surface) surface = SurfaceOf(*entry);
  if (surface) CombineOn(*surface);
}

// A goal is marked correct and reported, and stays visible unless ClearOnCorrect is set. Anything
// else is reported as wrong; if it lay on a surface it is also taken off and hidden, and the
// surface becomes active again.
void HOMMinigameDropCombi::Collect(DropEntry& entry) {
  HOMItem* item = entry.item.Get();
  Surface* surface = SurfaceHolding(entry);
  HOMItem* surfaceItem = surface ? surface->entry->item.Get() : nullptr;
  if (IsGoal(entry)) {
    if (surfaceItem && surface->singleActive) surfaceItem->SetActive(true);
    entry.correct = true;
    ReportCorrect(item, true);
    if (clearOnCorrect_) SetShown(entry, false);
    return;
  }
  if (surface) {
    surface->contents.Remove(NameOf(entry));
    SetShown(entry, false);
    if (surfaceItem) surfaceItem->SetActive(true);
  }
  OnItemWrong(item);
}

// The contents must match a combination in number too: with flour, egg and salt on the surface,
// "flour+egg" fails on 3 against 2. Unlike a drop, the first makeable result ends the search. A
// failed attempt, including one on an empty surface, costs the player the contents.
void HOMMinigameDropCombi::CombineOn(Surface& surface) {
  std::vector<std::string> ids;
  for (const auto& [hash, content] : surface.contents) ids.push_back(content->key);
  DropEntry* result = nullptr;
  for (const Combination& combination : combinations_) {
    if (!IdsMatch(combination.ids, ids)) continue;
    result = MakeableResult(combination);
    if (result) break;
  }
  if (!result) {
    OnItemWrong(surface.entry->item.Get());
    // Follows the "_wrong" message that OnItemWrong has just requested, so a record named
    // "kitchen" asks for "kitchen_wrong" and then "kitchen_wrong_combi".
    if (wrongCombiTooltip_) ShowWrongMessage("_wrong_combi");
    Empty(surface);
    return;
  }
  const bool goal = IsGoal(*result);
  if (goal) {
    // A goal made this way counts as correct at once, with no collecting click.
    SetShown(*result, true);
    result->correct = true;
    ReportCorrect(result->item.Get(), true);
    surface.disabledIds.push_back(result->key);
  }
  if (!result->isSource) surface.contents.InsertBorrowed(NameOf(*result), result);
  if (goal && clearOnCorrect_) Empty(surface);
}

void HOMMinigameDropCombi::Empty(Surface& surface) {
  for (const auto& [hash, content] : surface.contents) {
    HOMItem* item = content->item.Get();
    // Items already hidden are skipped, so no hide animation is started for them.
    if (item && item->IsVisible()) SetShown(*content, false);
  }
  surface.contents.Clear();
}

void HOMMinigameDropCombi::OnItemWrong(HOMItem* item) {
  HOMMinigameColorDropper::OnItemWrong(item);
  ShowWrongMessage("_wrong");
}

void HOMMinigameDropCombi::ShowWrongMessage(const char* suffix) {
  HOMRoom* room = GetRoom();
  const MinigameInfo* record = GetInfo();
  if (room && record) room->ShowMessage(record->Name + suffix, kWrongMessageSeconds, 0);
}

// ---- life cycle ----

void HOMMinigameDropCombi::EndGame() {
  HOMMinigameColorDropper::EndGame();
  hintPlans_.clear();
  // The base has deleted the pieces the surfaces and their contents point at.
  surfaces_.Clear();
  combinations_.clear();
}

void HOMMinigameDropCombi::OnWin() {
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    // Ingredients were parsed as correct and drop out here. A goal that is still visible is passed
    // over too, and its flag stays as it was.
    if (!item || entry->correct || item->IsVisible()) continue;
    entry->correct = true;
    item->SetVisible(true);
  }
}

void HOMMinigameDropCombi::ResetGame(int /*flag*/) { ResetCombinations(); }

void HOMMinigameDropCombi::SkipEffects() {
  if (GetSelected()) Select(nullptr);
}

// ---- hints ----

int HOMMinigameDropCombi::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (!surfaceCombi_ || IsEffectRunning(false) || IsBusy()) return 0;
  BuildHintPlans();
  std::vector<HintStep*> removalSteps;
  std::vector<HintStep*> goalSteps;
  std::vector<HintStep*> intermediateSteps;
  int best = kNoHintCost;
  for (const std::unique_ptr<HintPlan>& plan : hintPlans_) {
    for (const std::unique_ptr<HintStep>& step : plan->steps) {
      const bool removes = !step->removals.empty();
      // A step qualifies when all its ids are visible or when it has strays of its own to remove.
      // The second half rejects a step that merely inherited a removal count: the strays of the
      // goal above it must go first.
      if (!(step->missingIds.empty() || removes) || !(step->removal <= 0 || removes)) continue;
      // Lower is better. A goal "a+b" with both parts on the surface costs 0 + 0 - 2 = -2; one
      // stray beside them raises it to -1. Steps of equal cost are gathered for a random pick.
      const int cost = step->removal + step->missing - step->present;
      if (cost > best) continue;
      if (cost < best) {
        best = cost;
        removalSteps.clear();
        intermediateSteps.clear();
      }
      if (removes) {
        removalSteps.push_back(step.get());
      } else if (step->goal) {
        goalSteps.push_back(step.get());
      } else {
        intermediateSteps.push_back(step.get());
      }
    }
  }
  if (removalSteps.empty() && goalSteps.empty() && intermediateSteps.empty()) return 0;
  // Strays come first because CombineOn would fail while they lie on the surface; after that a
  // goal is preferred to an intermediate result.
  if (!removalSteps.empty()) return HintRemoval(removalSteps);
  return HintCombination(goalSteps.empty() ? intermediateSteps : goalSteps);
}

void HOMMinigameDropCombi::BuildHintPlans() {
  hintPlans_.clear();
  for (const auto& [hash, surface] : surfaces_) {
    for (const Combination& combination : combinations_) {
      // A goal the drop would refuse (made already, or disabled on another surface) is no hint.
      const DropEntry* result = MakeableResult(combination);
      if (!result || !IsGoal(*result) || Contains(surface->disabledIds, result->key)) continue;
      auto plan = std::make_unique<HintPlan>();
      plan->combination = &combination;
      // The goal's own combination opens the plan; ExpandPlan fills in its counts and adds the
      // steps leading to it.
      auto first = std::make_unique<HintStep>();
      first->combination = &combination;
      first->goal = true;
      plan->steps.push_back(std::move(first));
      if (ExpandPlan(*plan, *surface)) hintPlans_.push_back(std::move(plan));
    }
  }
}

bool HOMMinigameDropCombi::ExpandPlan(HintPlan& plan, const Surface& surface) {
  const auto planned = [&plan](const Combination* combination) {
    return std::any_of(plan.steps.begin(), plan.steps.end(),
                       [combination](const std::unique_ptr<HintStep>& step) { return step->combination == combination; });
  };
  // The list grows while it is walked: each step may add the steps that make its missing parts.
  for (size_t index = 0; index < plan.steps.size(); ++index) {
    // Appending may move the vector's storage, but each step is a separate heap object, so this
    // reference stays valid while the list grows. For the same reason the loop walks by index.
    HintStep& step = *plan.steps[index];
    CountStep(step, surface);
    for (const std::string& id : step.combination->ids) {
      for (const Combination& maker : combinations_) {
        const DropEntry* result = ResultOf(maker);
        if (!result || result->key != id) continue;
        const HOMItem* item = result->item.Get();
        if (item && item->IsVisible()) continue;
        // A goal may be a direct part of the plan's own goal, but an intermediate step that needs
        // an uncollected goal makes the whole plan unusable.
        if (index > 0 && IsGoal(*result) && !result->correct) return false;
        // Each combination enters a plan once, which ends the walk even when x is made from y and
        // y from x.
        if (planned(&maker)) continue;
        auto next = std::make_unique<HintStep>();
        next->combination = &maker;
        next->goal = IsGoal(*result);
        // The counts carry over and CountStep adds to them. If "a+b" has a on the surface and b
        // missing, the step making b from visible parts starts with present 1 and missing 1, and
        // so costs 0.
        next->present = step.present;
        next->missing = step.missing;
        next->removal = step.removal;
        plan.steps.push_back(std::move(next));
      }
    }
  }
  return true;
}

void HOMMinigameDropCombi::CountStep(HintStep& step, const Surface& surface) const {
  const std::vector<std::string>& ids = step.combination->ids;
  for (const std::string& id : ids) {
    // An id counts as available when any visible item carries it, on a surface or off.
    if (HasVisibleId(id)) continue;
    step.missingIds.push_back(id);
    ++step.missing;
  }
  if (!step.goal) return;
  for (const auto& [hash, content] : surface.contents) {
    if (Contains(ids, content->key)) {
      ++step.present;
      continue;
    }
    const bool listed = std::find(step.removals.begin(), step.removals.end(), content) != step.removals.end();
    // Sources are never treated as strays, nor are entries without an item, which could not be
    // hidden.
    if (content->isSource || !content->item.Get() || listed) continue;
    step.removals.push_back(content);
    ++step.removal;
  }
}

bool HOMMinigameDropCombi::HasVisibleId(const std::string& id) const {
  const std::string wanted = ToLower(id);
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    const HOMItem* item = entry->item.Get();
    if (item && item->IsVisible() && ToLower(entry->key) == wanted) return true;
  }
  return false;
}

// Carries the removal out instead of pointing at it: the stray is hidden, released and taken off
// its surface, and no item is highlighted. Every step passed in has at least one removal.
int HOMMinigameDropCombi::HintRemoval(const std::vector<HintStep*>& steps) {
  DropEntry* stray = PickRandom(PickRandom(steps)->removals);
  SetShown(*stray, false);
  HOMItem* item = stray->item.Get();
  if (HOMMinigameItemAnim* anim = GetItemAnim(); anim && item) anim->ReleaseItem(item, false);
  if (Surface* surface = SurfaceHolding(*stray)) surface->contents.Remove(NameOf(*stray));
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({});
  return 2;
}

int HOMMinigameDropCombi::HintCombination(const std::vector<HintStep*>& steps) {
  if (steps.empty()) {
    LOG_FATAL(kProgrammerAssert);
    return 0;
  }
  const HintStep* step = PickRandom(steps);
  std::vector<HOMItem*> items;
  for (const std::string& id : step->combination->ids) {
    const std::string wanted = ToLower(id);
    std::vector<HOMItem*> carriers;
    for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
      HOMItem* item = entry->item.Get();
      if (item && item->IsVisible() && ToLower(entry->key) == wanted) carriers.push_back(item);
    }
    // One visible carrier per id is highlighted, chosen at random when several items share the id.
    // The steps that arrive here have no missing ids.
    if (!carriers.empty()) items.push_back(PickRandom(carriers));
  }
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems(items);
  return 2;
}

}  // namespace hom
