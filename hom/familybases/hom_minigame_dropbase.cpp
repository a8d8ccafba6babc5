/*
 * Runs a puzzle in which a clicked source lends its key to the targets clicked after it, until
 * each target carries the key it needs. InitEntries turns the item list into entries,
 * ScrambleTargets hands out the starting keys, and OnItemClicked either changes the selection or
 * passes a key on through ApplyKey and CheckTarget. CheckGameOver then polls the correct marks
 * those steps leave behind. The shared state is entries_, which owns the pieces, and selected_, a
 * raw pointer into it that has to be cleared before the pieces go. Setup must come before
 * StartGame, because scrambling works on pieces that already exist.
 */
#include "hom/familybases/hom_minigame_dropbase.h"

#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

constexpr float kDropContinueSeconds = 4.0f;
// The auto-click step's own default interval.
constexpr float kDropAutoClickDefault = -1.0f;

template <typename T>
T* PickRandomDropEntry(const std::vector<T*>& list) {
  // The list must not be empty, since the modulo would divide by zero; callers test for that
  // first. A draw of 7 from 3 entries gives index 1.
  return list[static_cast<size_t>(CRand()) % list.size()];
}

void SetDropItemHidden(HOMItem& item, bool hidden) {
  item.SetHidden(hidden);
  item.UpdateVisibility(false);
}

// Letter case does not matter, so "SRC[red]" makes a source. Any other word before the bracket
// makes a target, so a misspelt kind is accepted silently as a target.
bool IsSourceKind(const std::string& outer) {
  const std::string kind = ToLower(outer);
  return kind == "source" || kind == "src" || kind == "s";
}

}  // namespace

HOMMinigameDropBase::HOMMinigameDropBase(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamilyKind); }

HOMMinigameDropBase::~HOMMinigameDropBase() = default;

// ---- the pieces ----

void HOMMinigameDropBase::InitEntries() {
  // The selection points into entries_, so it is dropped before the list is emptied.
  selected_ = nullptr;
  entries_.clear();
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& listEntry : list->Entries) {
    if (listEntry.CustomData.empty()) {
      LOG_BADDATA("Item " << listEntry.Item << " from ItemList does not have valid CustomData property!");
      continue;
    }
    auto entry = std::make_unique<DropEntry>();
    // This points into the item list itself, so that list has to outlive the entries.
    entry->listEntry = &listEntry;
    // The tests run in this order because BindItem may need what ParseCustomData filled in. The
    // last one also rejects a family that reports success without storing an item.
    if (!ParseCustomData(entry.get(), listEntry.CustomData) || !BindItem(entry.get()) || !entry->item.Get()) {
      LOG_BADDATA("Unable to initialize CustomData for item " << listEntry.Item << " !");
      continue;
    }
    entry->item.Get()->SetActive(true);
    entries_.push_back(std::move(entry));
  }
}

bool HOMMinigameDropBase::ParseCustomData(DropEntry* entry, const std::string& text) {
  const auto [outer, inner] = SplitBrackets(text, '[', ']');
  if (!inner.empty()) {
    entry->key = inner;
    entry->isSource = IsSourceKind(outer);
    return true;
  }
  // Without a bracketed key the text describes a target. "red;blue" gives key "red" and initial
  // "blue", while plain "red" leaves initial empty and so gets a drawn starting key. Tokens after
  // the second are ignored.
  entry->isSource = false;
  const std::vector<std::string> tokens = Tokenize(outer, ",;|", true);
  if (tokens.size() >= 2) {
    entry->key = tokens[0];
    entry->initial = tokens[1];
  } else {
    entry->key = outer;
  }
  return true;
}

bool HOMMinigameDropBase::KeysMatch(const DropEntry* entry, const std::string& key) const {
  return entry && ToLower(entry->key) == ToLower(key);
}

// Judges the key passed in, not target->current, so the caller applies the same key first. The
// mark is rewritten on each call, which lets a correct target become wrong again when another key
// lands on it.
void HOMMinigameDropBase::CheckTarget(DropEntry* target, const std::string& key) {
  HOMItem* item = target->item.Get();
  target->correct = KeysMatch(target, key);
  if (!target->correct) {
    OnItemWrong(item);
    return;
  }
  ReportCorrect(item, true);
  ShowItemInPlace(item);
}

// The pointers stay valid until entries_ is cleared. Sources whose item is gone are left out, so
// callers can use the item without a null test.
std::vector<HOMMinigameDropBase::DropEntry*> HOMMinigameDropBase::CollectSources() const {
  std::vector<DropEntry*> sources;
  for (const std::unique_ptr<DropEntry>& entry : entries_) {
    if (entry->isSource && entry->item.Get()) sources.push_back(entry.get());
  }
  return sources;
}

std::string HOMMinigameDropBase::DrawStartKey(const DropEntry& target, const std::vector<DropEntry*>& sources) const {
  if (!target.initial.empty()) return target.initial;
  if (sources.empty()) return target.current;
  // Drawing only among the sources that leave the target wrong is the same as redrawing until
  // one does, and it ends when every source would make it correct.
  std::vector<DropEntry*> wrong;
  for (DropEntry* source : sources) {
    if (!KeysMatch(&target, source->key)) wrong.push_back(source);
  }
  // With sources red and blue and a target needing red, only blue is in the draw. If red is the
  // sole source, wrong is empty and the target starts out correct.
  return PickRandomDropEntry(wrong.empty() ? sources : wrong)->key;
}

void HOMMinigameDropBase::ScrambleTargets() {
  const std::vector<DropEntry*> sources = CollectSources();
  // Whatever was not collected as a source counts as a target here: 5 entries with 3 sources leave
  // 2.
  const bool anyTarget = entries_.size() > sources.size();
  if (sources.empty()) {
    LOG_BADDATA("No valid source items found!");
    return;
  }
  if (!anyTarget) {
    LOG_BADDATA("No valid target items found!");
    return;
  }
  for (const std::unique_ptr<DropEntry>& target : entries_) {
    HOMItem* item = target->item.Get();
    if (target->isSource || !item) continue;
    // The key is remembered as well as applied, so that ResetGame can return to the same starting
    // position instead of drawing a new one.
    target->start = DrawStartKey(*target, sources);
    ApplyKey(target.get(), target->start);
    // An initial key may equal the needed one, so a target can be correct before the first click.
    target->correct = KeysMatch(target.get(), target->start);
    if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->ShowItem(item, 0, 0);
  }
}

// The old source is shown again before the new one is hidden. Selecting the same entry twice
// therefore leaves it hidden, and passing null just brings the old one back.
void HOMMinigameDropBase::Select(DropEntry* entry) {
  if (hideSelected_ && selected_) {
    if (HOMItem* item = selected_->item.Get()) SetDropItemHidden(*item, false);
  }
  selected_ = entry;
  if (hideSelected_ && selected_) {
    if (HOMItem* item = selected_->item.Get()) SetDropItemHidden(*item, true);
  }
}

HOMMinigameDropBase::DropEntry* HOMMinigameDropBase::FindEntry(const HOMItem* item) const {
  // An entry whose item is gone also yields null, so without this test a null item would match
  // such an entry.
  if (!item) return nullptr;
  for (const std::unique_ptr<DropEntry>& entry : entries_) {
    if (entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

void HOMMinigameDropBase::ShowItemInPlace(HOMItem* item) {
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->ShowItemAt(item, nullptr);
}

// ---- life cycle ----

void HOMMinigameDropBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  PlayEndDelayFX(false);
  if (!GetItemList()) return;
  // A restored game keeps its saved keys: clearing the inactive state makes StartGame skip the
  // scramble that would overwrite them.
  if (RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  InitEntries();
}

void HOMMinigameDropBase::ReadParameters() {
  // The default of -1 and the test against 0 make a missing parameter, 0 and negative values all
  // mean off; the four switches below work the same way.
  lockCorrect_ = GetParamFloat("LockCorrect", -1.0f) > 0.0f;
  keepCursor_ = GetParamFloat("KeepCursor", -1.0f) > 0.0f;
  enableFX_ = GetParamFloat("EnableFX", -1.0f) > 0.0f;
  highlightHint_ = GetParamFloat("HighlightHint", -1.0f) > 0.0f;
  hideSelected_ = GetParamFloat("HideSelected", -1.0f) > 0.0f;
}

void HOMMinigameDropBase::StartGame() {
  if (IsInactive()) ScrambleTargets();
  PlayEndDelayFX(false);
  HOMMinigameBase::StartGame();
}

void HOMMinigameDropBase::EndGame() {
  // The closing overlay may still draw the game after this; the selection goes with the pieces.
  selected_ = nullptr;
  entries_.clear();
  HOMMinigameBase::EndGame();
}

void HOMMinigameDropBase::Tick(float dt) {
  // Assigning directly instead of calling Select leaves a source hidden by hideSelected_ out of
  // sight while the effect plays.
  if (IsEffectRunning(false)) selected_ = nullptr;
  HOMMinigameBase::Tick(dt);
}

// ---- play ----

int HOMMinigameDropBase::OnItemClicked(HOMItem* item) {
  // The base screens the click first; when it returns an answer, that answer stands and no piece
  // reacts.
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  DropEntry* entry = FindEntry(item);
  if (!entry) return 0;
  if (entry->isSource) {
    Select(entry);
  } else if (!selected_) {
    OnTargetWithoutSource(entry);
  } else if (!(lockCorrect_ && entry->correct)) {
    // This is a copy, so ApplyKey and CheckTarget get the same key even if a family changes the
    // selection in between.
    const std::string key = selected_->key;
    ApplyKey(entry, key);
    CheckTarget(entry, key);
  }
  InitUI();
  return 1;
}

int HOMMinigameDropBase::OnItemMouseDown(HOMItem* /*item*/) {
  if (keepCursor_) return 0;
  Select(nullptr);
  return 1;
}

// Works in phases over repeated calls. While the game is not stopped, one wrong target is enough
// to answer false; once none is left, EndRound runs, and a game it does not stop plays on. A
// stopped game waits until it is no longer busy, then starts the win effect and hides the pieces.
// From then on the first line answers with the state of the end delay.
bool HOMMinigameDropBase::CheckGameOver() {
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsStopped()) {
    for (const std::unique_ptr<DropEntry>& entry : entries_) {
      if (!entry->isSource && entry->item.Get() && !entry->correct) return false;
    }
    EndRound();
    if (!IsStopped()) return false;
  }
  if (IsBusy()) return false;
  PlayWinEffect(false);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    for (const std::unique_ptr<DropEntry>& entry : entries_) {
      HOMItem* item = entry->item.Get();
      if (item && item->IsVisible()) anim->HideItem(item, 1, 0);
    }
  }
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (record && record->ClickContinue && room) room->ShowMessage(room->GetContinueKey(), kDropContinueSeconds, 0);
  return false;
}

// Called during the end effect, this skips the effect. Otherwise it solves the board by giving
// each wrong target its own key, after which CheckGameOver finds nothing left to wait for.
void HOMMinigameDropBase::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  Select(nullptr);
  for (const std::unique_ptr<DropEntry>& target : entries_) {
    HOMItem* item = target->item.Get();
    // Targets already correct are passed over, so they are not reported a second time.
    if (target->isSource || !item || target->correct) continue;
    ApplyKey(target.get(), target->key);
    target->correct = true;
    ReportCorrect(item, true);
    ShowItemInPlace(item);
  }
}

void HOMMinigameDropBase::ResetGame(int flag) {
  if (IsEffectRunning(false) || IsBusy()) return;
  // Going through Select brings a hidden source back before the targets are reset.
  Select(nullptr);
  const std::vector<DropEntry*> sources = CollectSources();
  for (const std::unique_ptr<DropEntry>& target : entries_) {
    HOMItem* item = target->item.Get();
    if (target->isSource || !item) continue;
    // A target that started with a random key goes back to that key, not to no key at all; one
    // restored from a save never drew one and draws it now.
    if (target->start.empty()) target->start = DrawStartKey(*target, sources);
    ApplyKey(target.get(), target->start);
    // Compares current, so this relies on the family's ApplyKey having written the key there.
    target->correct = KeysMatch(target.get(), target->current);
    ShowItemInPlace(item);
  }
  HOMMinigameBase::ResetGame(flag);
}

// ---- hints ----

int HOMMinigameDropBase::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || IsBusy()) return 0;
  const std::vector<DropEntry*> sources = CollectSources();
  std::vector<DropEntry*> targets;
  for (const std::unique_ptr<DropEntry>& entry : entries_) {
    if (!entry->isSource && entry->item.Get() && !entry->correct) targets.push_back(entry.get());
  }
  if (sources.empty() || targets.empty()) return 0;
  // The player's own selection is preferred, so that the hint continues what they are doing.
  DropEntry* source = selected_ ? selected_ : PickRandomDropEntry(sources);
  DropEntry* target = nullptr;
  std::vector<DropEntry*> matching;
  for (DropEntry* candidate : targets) {
    if (KeysMatch(candidate, source->key)) matching.push_back(candidate);
  }
  if (!matching.empty()) {
    target = PickRandomDropEntry(matching);
  } else {
    // No wrong target needs this source's key, so the first wrong target that some source can
    // satisfy is taken, and the source changes with it. With red selected, sources red and green,
    // and targets needing blue and green, blue finds no source and the hint becomes green on
    // green.
    for (size_t i = 0; i < targets.size() && !target; ++i) {
      for (DropEntry* other : sources) {
        if (!KeysMatch(targets[i], other->key)) continue;
        target = targets[i];
        source = other;
        break;
      }
    }
  }
  if (!target) return 0;
  HOMRoom* room = GetRoom();
  if (highlightHint_) {
    if (room) {
      room->ShowHintOnItem(target->item.Get(), 0);
      room->ShowHintOnItem(source->item.Get(), 0);
    }
    return 2;
  }
  // The source has to be selected before the queued click reaches the target, because
  // OnItemClicked takes the key from selected_.
  if (source != selected_) {
    Select(source);
    InitUI();
  }
  QueueItemAnim(CreateAutoClickStep(this, {target->item.Get()}, kDropAutoClickDefault, false));
  if (room) room->ShowHintOnItem(target->item.Get(), 0);
  return 2;
}

void HOMMinigameDropBase::SkipEffects() {
  if (!hideSelected_) return;
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  for (DropEntry* source : CollectSources()) {
    HOMItem* item = source->item.Get();
    if (!item->IsHidden() || !item->IsVisibleFlagSet()) continue;
    // The item is shown just for the hit test. A hit deselects and leaves it visible; a miss hides
    // it again below.
    SetDropItemHidden(*item, false);
    if (item->HitTest(mouse)) {
      Select(nullptr);
      return;
    }
    SetDropItemHidden(*item, true);
  }
}

// ---- interface and drawing ----

void HOMMinigameDropBase::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  if (!ui->HasFindList()) {
    ui->RefreshNoList();
    return;
  }
  std::vector<ItemCell> items;
  for (const std::unique_ptr<DropEntry>& entry : entries_) {
    // Only sources are listed, since they are what the player picks from.
    if (entry->isSource) items.push_back({entry->item.Get(), entry->correct});
  }
  SetItemCells(*ui, items);
}

void HOMMinigameDropBase::RenderOver(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderOver(origin, scale);
  if (selected_) RenderSelected(selected_, origin, scale);
}

bool HOMMinigameDropBase::GetItemState(HOMItem* item, uint32_t* flags) const {
  const DropEntry* entry = FindEntry(item);
  if (!entry) return false;
  // Bits are added to what the caller passed in and none are cleared, so the caller sets the
  // starting value. A selected source adds 1 and 8, making 9 from zero.
  if (flags) {
    if (entry->correct) *flags |= 2u;
    if (entry->isSource) *flags |= 1u;
    if (entry == selected_) *flags |= 8u;
  }
  return true;
}

float HOMMinigameDropBase::GetProgress(int* done, int* total) const {
  int right = 0;
  int targets = 0;
  for (const std::unique_ptr<DropEntry>& entry : entries_) {
    // Targets without an item are skipped here as in CheckGameOver, so one that cannot be clicked
    // does not hold progress below full. Three right out of four passes 3 and 4 on.
    if (entry->isSource || !entry->item.Get()) continue;
    ++targets;
    if (entry->correct) ++right;
  }
  return ProgressShare(right, targets, done, total);
}

}  // namespace hom
