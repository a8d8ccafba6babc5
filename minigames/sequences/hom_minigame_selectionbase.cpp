/*
 * Runs a round-based clicking game over the entries built from an item list. Setup restores a save
 * or builds the entries, StartGame picks the first correct set, and clicks then move entries in
 * and out of the selection. A click that completes or fails a round only marks the change; Tick
 * carries it out later, after effects and messages. The selection and the correct set are plain
 * pointers into the owned entries, so both have to be emptied whenever the entries are. Virtual
 * hooks decide what counts as correct, done or selectable.
 */
#include "minigames/sequences/hom_minigame_selectionbase.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr uint32_t kStateUnselected = 1;
constexpr uint32_t kStateCorrect = 2;
constexpr uint32_t kStateToggle = 1;
constexpr uint32_t kStateDecoy = 4;
constexpr uint32_t kStateSelected = 8;

// A whole decimal integer; anything else reads 0, as the list data always has.
int32_t ReadInt(const std::string& text) {
  const std::string trimmed = Trim(text);
  char* end = nullptr;
  const long value = std::strtol(trimmed.c_str(), &end, 10);
  // The whole text has to be a number: "12a" reads 0, not 12.
  if (trimmed.empty() || !end || *end != '\0') return 0;
  return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// Only a value above 0 switches a flag on; 0 and negative values leave it off.
bool Flag(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

// Counts of entries are small, but a hostile float must not overflow the conversion.
int ReadCount(const HOMMinigameBase& game, const char* key, int fallback) {
  const float value = game.GetParamFloat(key, -1.0f);
  if (value < 0.0f) return fallback;
  return static_cast<int>(std::min(value, 100000.0f));
}

}  // namespace

HOMMinigameSelectionBase::HOMMinigameSelectionBase(HOMRoom* room)
    : HOMMinigameBase(room), walkFlags_(kListThisRound) {
  SetTag(kFamily);
}

HOMMinigameSelectionBase::~HOMMinigameSelectionBase() = default;

// ---- set-up ----

std::vector<HOMMinigameSelectionBase::ROUND_VALUE> HOMMinigameSelectionBase::ParseRoundValues(const std::string& text) {
  // The list writes rounds from 1 and they are stored from 0: "2:5,7" gives the value 5 for round
  // 1 and the value 7 with the default round. Blank text gives an empty list, which the callers
  // treat differently from a list without a match.
  std::vector<ROUND_VALUE> values;
  if (Trim(text).empty()) return values;
  for (const std::string& token : Tokenize(text, ",", true)) {
    ROUND_VALUE value;
    const size_t colon = token.find(':');
    if (colon == std::string::npos) {
      value.value = ReadInt(token);
    } else {
      const int32_t round = ReadInt(token.substr(0, colon));
      // Subtracting 1 from the smallest integer would overflow, so that value is kept as it is.
      value.round = round == INT32_MIN ? round : round - 1;
      value.value = ReadInt(token.substr(colon + 1));
    }
    values.push_back(value);
  }
  return values;
}

void HOMMinigameSelectionBase::ReadSelectionParameters() {
  resetAllRounds_ = Flag(*this, "ResetAllRounds");
  customSprite_ = Flag(*this, "CustomSprite");
  disableMessage_ = Flag(*this, "DisableMessage");
  allowDuplicates_ = Flag(*this, "AllowDuplicates");
  enableFX_ = Flag(*this, "EnableFX");
  roundScaling_ = ReadCount(*this, "RoundScaling", 0);
  const int itemCount = GetInfo() ? GetInfo()->ItemC : 0;
  // The cap is never below ItemC. With ItemC 5, a MaxScaling of 3 still gives 5, and without
  // MaxScaling the cap is 5 too, so RoundScaling alone does not enlarge the set.
  maxScaling_ = std::max(ReadCount(*this, "MaxScaling", itemCount), itemCount);
  enableWrong_ = Flag(*this, "EnableWrong");
  highlightHint_ = Flag(*this, "HighlightHint");
  useSelectedFX_ = Flag(*this, "UseSelectedFX");
}

void HOMMinigameSelectionBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  // This has to come before BuildEntries, because AddEntry reads CustomData differently depending
  // on customSprite_.
  ReadSelectionParameters();
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  PlayEndDelayFX(UsesDefaultEndDelay());
  if (!GetItemList()) return;
  if (RestoreSave(record)) {
    // StartGame then keeps the restored round and set instead of starting at round 0 with a new
    // draw.
    freshStart_ = false;
    return;
  }
  BuildEntries();
}

void HOMMinigameSelectionBase::ShowEntryItem(HOMItem* item) {
  if (!item->IsVisibleFlagSet()) {
    item->SetVisible(true);
    item->UpdateVisibility(false);
  }
  item->SetActive(true);
}

void HOMMinigameSelectionBase::BuildEntries() {
  // The selection goes first, while its pointers still lead to live entries: DeselectItem reads
  // the entry to reset the item's look.
  DeselectAll();
  entries_.clear();
  correct_.clear();
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  VisitItemListNames(
      *this, list->Entries,
      [this](const std::string& name, const ItemListEntry& listEntry) {
        const bool decoy = listEntry.Params.GetBool("decoy", false);
        // A hook that returns true has dealt with the item itself, so no ordinary entry is added
        // for it.
        if (decoy ? TakeDecoyItem(name, &listEntry) : TakeListItem(name, &listEntry)) return;
        AddEntry(name, listEntry);
      },
      walkFlags_);
}

void HOMMinigameSelectionBase::AddEntry(const std::string& name, const ItemListEntry& listEntry) {
  HOMRoom* room = GetRoom();
  HOMItem* item = room ? room->FindItem(name, NeighbourSearch::kThisRoom) : nullptr;
  if (!item) {
    LOG_BADDATA("Could not find item " << name << " in room!!!");
    return;
  }
  std::unique_ptr<SELECTION_ENTRY> entry = CreateEntry();
  entry->item = ItemRef(item);
  // The entry points into the item list rather than copying from it, so the list has to outlive
  // the entries.
  entry->listEntry = &listEntry;
  entry->decoy = listEntry.Params.GetBool("decoy", false);
  std::string pairs = listEntry.CustomData;
  if (customSprite_ && !pairs.empty()) {
    const size_t open = pairs.find('[');
    const size_t close = pairs.rfind(']');
    // With CustomSprite, "_on[1:2,2:4]" splits into the suffix "_on" and the pairs "1:2,2:4".
    // Without brackets the whole text is the suffix and no pairs remain.
    entry->spriteSuffix = pairs.substr(0, open);
    pairs = open != std::string::npos && close != std::string::npos && close > open
                ? pairs.substr(open + 1, close - open - 1)
                : std::string();
  }
  entry->roundValues = ParseRoundValues(pairs);
  ShowEntryItem(item);
  // The entry is kept all the same; with no suffix, ShowSelection makes it glow instead of
  // changing its image.
  if (customSprite_ && entry->spriteSuffix.empty()) {
    LOG_BADDATA("CustomSprite is ON, but item " << name << " does not have valid CustomData!!!");
  }
  entries_.push_back(std::move(entry));
}

// ---- the game's life ----

void HOMMinigameSelectionBase::StartGame() {
  PlayEndDelayFX(UsesDefaultEndDelay());
  roundChangePending_ = false;
  if (!disableMessage_) {
    pendingMessage_ = GetStartMessage();
    // The start message sets its remaining time directly and so does not get the kMessageDelay
    // that SetPendingMessage gives to the others.
    messageDelay_.remaining = -1.0f;
  }
  if (freshStart_) {
    // The round has to be set before the draw, since the set's size and its candidates both depend
    // on it.
    round_ = 0;
    ChooseCorrectSet();
    if (GetItemAnim()) ShowItemsInItemAnim();
  }
  HOMMinigameBase::StartGame();
}

void HOMMinigameSelectionBase::EndGame() {
  DeselectAll();
  entries_.clear();
  correct_.clear();
  HOMMinigameBase::EndGame();
}

int HOMMinigameSelectionBase::GetRoundCount() const { return GetInfo() ? GetInfo()->Rounds : 0; }

// True only once the rounds are used up: round_ counts from 0, so with 3 rounds this holds at 3,
// not while round 2 is being played.
bool HOMMinigameSelectionBase::IsLastRound() const { return round_ >= GetRoundCount(); }

// The bounds count from 1 and round_ from 0, so bounds of 2 to 3 allow round_ 1 and 2. A minimum
// below 1, a maximum below the minimum or a game of fewer than two rounds lifts the limit.
bool HOMMinigameSelectionBase::IsRoundAllowed(int roundMin, int roundMax) const {
  if (roundMin <= 0 || roundMax < roundMin || GetRoundCount() < 2) return true;
  return roundMin <= round_ + 1 && round_ + 1 <= roundMax;
}

// There is a single slot, so a new message replaces one still waiting, and an empty text leaves
// nothing to show.
void HOMMinigameSelectionBase::SetPendingMessage(const std::string& text) {
  pendingMessage_ = text;
  messageDelay_ = math::Counter(kMessageDelay);
}

void HOMMinigameSelectionBase::SetMessages(const std::string& start, const std::string& nextRound,
                                           const std::string& fail, const std::string& win) {
  startMessage_ = start;
  nextRoundMessage_ = nextRound;
  failMessage_ = fail;
  winMessage_ = win;
}

// ---- the correct set ----

int HOMMinigameSelectionBase::CountIn(const std::vector<SELECTION_ENTRY*>& list, const SELECTION_ENTRY* entry) {
  return static_cast<int>(std::count(list.begin(), list.end(), entry));
}

int HOMMinigameSelectionBase::CountMatchingValues(const SELECTION_ENTRY* entry) const {
  return static_cast<int>(std::count_if(entry->roundValues.begin(), entry->roundValues.end(),
                                        [this](const ROUND_VALUE& value) { return MatchesRound(value); }));
}

int HOMMinigameSelectionBase::GetSetSize(int round) const {
  const int itemCount = GetInfo() ? GetInfo()->ItemC : 0;
  // Round 0 gets ItemC itself. With ItemC 3, RoundScaling 2 and a cap of 6, rounds 0, 1 and 2 get
  // 3, 5 and 6. The sum is made in 64 bits so that large settings cannot overflow before the cap
  // applies.
  const int64_t scaled = static_cast<int64_t>(itemCount) + static_cast<int64_t>(roundScaling_) * round;
  return static_cast<int>(std::min<int64_t>(scaled, maxScaling_));
}

// Static entries take their places first, in list order, and random draws fill what is left. The
// result is appended to correct_, so the set has to be empty on entry; BuildEntries and
// ChangeRound see to that.
void HOMMinigameSelectionBase::ChooseCorrectSet() {
  int count = GetSetSize(round_);
  const bool duplicates = AllowsDuplicates();
  std::vector<SELECTION_ENTRY*> candidates;
  for (const auto& owned : entries_) {
    SELECTION_ENTRY* entry = owned.get();
    const ItemListEntry* listEntry = entry->listEntry;
    if (!entry->item.Get() || !listEntry || entry->decoy || !IsRoundAllowed(listEntry->RoundMin, listEntry->RoundMax)) {
      continue;
    }
    const int matching = CountMatchingValues(entry);
    if (listEntry->IsStatic) {
      // A static entry without values takes one place; one that has values but none for this round
      // is passed over. Where duplicates are allowed it takes a place for each matching value: two
      // matches out of a count of 3 leave one place to draw.
      int n = entry->roundValues.empty() ? 1 : matching;
      if (n < 1) continue;
      if (duplicates && n > 1) {
        for (; count > 0 && n > 0; --count, --n) correct_.push_back(entry);
      } else {
        correct_.push_back(entry);
        --count;
      }
      if (count < 1) break;
      continue;
    }
    if (!entry->roundValues.empty() && matching == 0) continue;
    candidates.push_back(entry);
  }
  if (!duplicates) count = std::min(count, static_cast<int>(candidates.size()));
  while (count > 0 && !candidates.empty()) {
    --count;
    const size_t index = static_cast<size_t>(CRand()) % candidates.size();
    SELECTION_ENTRY* entry = candidates[index];
    correct_.push_back(entry);
    const int matching = CountMatchingValues(entry);
    // The new place is already counted here, so an entry with two matching values leaves after its
    // second draw. An entry without values has no such limit and can be drawn again and again when
    // duplicates are allowed.
    if (!duplicates || (matching > 0 && CountIn(correct_, entry) >= matching)) {
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  if (correct_.empty()) {
    LOG_BADDATA("Correct set is empty!!!");
    return;
  }
  OrderCorrectSet();
}

// Each repeat of an entry in the set uses its next matching value. With matching values 4 and 9,
// occurrence 0 gives 4, occurrence 1 gives 9, and anything beyond gives 0.
int HOMMinigameSelectionBase::OrderKey(const SELECTION_ENTRY* entry, int occurrence) const {
  for (const ROUND_VALUE& value : entry->roundValues) {
    if (!MatchesRound(value)) continue;
    if (occurrence-- == 0) return value.value;
  }
  return 0;
}

// The occurrence is found by counting the entry up to and including this place: in A, B, A, index
// 2 is the second A and so uses its second matching value.
int HOMMinigameSelectionBase::OrderKeyAt(size_t index, bool duplicates) const {
  const SELECTION_ENTRY* entry = correct_[index];
  const auto end = correct_.begin() + static_cast<std::ptrdiff_t>(index) + 1;
  return OrderKey(entry, duplicates ? static_cast<int>(std::count(correct_.begin(), end, entry)) - 1 : 0);
}

// An insertion sort by key, in which equal keys keep the order they were chosen in. Entries
// without a matching value are held back and put in at random places afterwards; earlier, they
// would read as key 0 and upset the comparisons.
void HOMMinigameSelectionBase::OrderCorrectSet() {
  if (correct_.size() < 2) return;
  const bool duplicates = AllowsDuplicates();
  std::vector<SELECTION_ENTRY*> members = std::move(correct_);
  correct_.clear();
  std::vector<SELECTION_ENTRY*> unkeyed;
  for (SELECTION_ENTRY* member : members) {
    if (CountMatchingValues(member) == 0) {
      unkeyed.push_back(member);
      continue;
    }
    const int key = OrderKey(member, duplicates ? CountIn(correct_, member) : 0);
    size_t at = 0;
    while (at < correct_.size() && OrderKeyAt(at, duplicates) <= key) ++at;
    correct_.insert(correct_.begin() + static_cast<std::ptrdiff_t>(at), member);
  }
  for (SELECTION_ENTRY* member : unkeyed) {
    // The extra 1 lets an entry land behind the last member as well as before any other.
    const size_t at = static_cast<size_t>(CRand()) % (correct_.size() + 1);
    correct_.insert(correct_.begin() + static_cast<std::ptrdiff_t>(at), member);
  }
}

int HOMMinigameSelectionBase::CountCorrectSelected() const {
  return static_cast<int>(std::count_if(selected_.begin(), selected_.end(),
                                        [this](const SELECTION_ENTRY* entry) { return IsInCorrectSet(entry); }));
}

int HOMMinigameSelectionBase::CountWrongSelected() const {
  return static_cast<int>(selected_.size()) - CountCorrectSelected();
}

// ---- selection ----

HOMMinigameSelectionBase::SELECTION_ENTRY* HOMMinigameSelectionBase::FindEntry(const HOMItem* item) const {
  // Without this check a null item would match an entry whose own item is gone.
  if (!item) return nullptr;
  for (const auto& entry : entries_) {
    if (entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

void HOMMinigameSelectionBase::SelectItem(SELECTION_ENTRY* entry) {
  selected_.push_back(entry);
  ShowSelection(entry, true);
}

void HOMMinigameSelectionBase::DeselectItem(SELECTION_ENTRY* entry) {
  ShowSelection(entry, false);
  // Only one place is removed, so an entry selected twice stays in the list once. DeselectAll
  // relies on each call removing one place to come to an end.
  const auto it = std::find(selected_.begin(), selected_.end(), entry);
  if (it != selected_.end()) selected_.erase(it);
}

void HOMMinigameSelectionBase::DeselectAll() {
  while (!selected_.empty()) DeselectItem(selected_.front());
}

void HOMMinigameSelectionBase::ShowSelection(SELECTION_ENTRY* entry, bool selected) {
  HOMItem* item = entry ? entry->item.Get() : nullptr;
  if (!item) return;
  if (entry->spriteSuffix.empty()) {
    item->SetGlowing(selected, useSelectedFX_ ? GlowListing::kListed : GlowListing::kUnlisted, GlowActions::kKeep, "");
    return;
  }
  // For an item named "key" with the suffix "_on", the selected image is "key_on" and the plain
  // one "key". The item animation gets the first chance to change it, and the item is set directly
  // only if that declines.
  const std::string image = selected ? item->GetName() + entry->spriteSuffix : item->GetName();
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (anim && anim->SetItemImageEx(item, image, !selected, 0, 0)) return;
  item->SetImage(image);
}

void HOMMinigameSelectionBase::ShowItemsInItemAnim() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  for (const auto& entry : entries_) {
    HOMItem* item = entry->item.Get();
    if (item && item->IsVisible()) anim->ShowItem(item, 0, 0);
  }
}

void HOMMinigameSelectionBase::HideItemsInItemAnim() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  for (const auto& entry : entries_) {
    HOMItem* item = entry->item.Get();
    // This reads the correct set of the round that is ending, so it has to run before ChangeRound
    // clears it.
    if (item && item->IsVisible()) anim->HideItem(item, IsInCorrectSet(entry.get()) ? 1 : 0, 0);
  }
}

// ---- clicks ----

int HOMMinigameSelectionBase::OnItemClicked(HOMItem* item) {
  if (IsSkipRequested()) return kNotHandled;
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  // Between a finished round and ChangeRound the old selection is still in place, so clicks are
  // turned away until the new set is drawn.
  if (roundChangePending_ || round_ >= GetRoundCount() || entries_.empty()) return kNotHandled;
  SELECTION_ENTRY* entry = FindEntry(item);
  if (!entry) return kNotHandled;
  if (IsSelected(entry) && !AllowsDuplicates()) {
    if (TogglesSelection()) {
      DeselectItem(entry);
      // Taking off a correct entry counts as a mistake, while taking off a wrong one is silent.
      // The round is checked either way, because removing a surplus item can be what completes it.
      if (IsCorrect(entry)) OnItemWrong(item);
      AdvanceRound();
    }
  } else {
    if (!CanSelect(entry)) return kNotHandled;
    if (IsCorrect(entry)) {
      ReportCorrect(item, true);
      SelectItem(entry);
      AdvanceRound();
    } else {
      OnItemWrong(item);
      // With EnableWrong a wrong click is only reported: the round does not fail and the item is
      // not selected. Otherwise failing takes precedence over keeping the wrong selection.
      if (!enableWrong_) {
        if (FailsOnWrong()) {
          FailRound();
        } else if (TogglesSelection() || KeepsWrongSelection()) {
          SelectItem(entry);
        }
      }
    }
  }
  InitUI();
  return kHandled;
}

void HOMMinigameSelectionBase::FailRound() {
  if (!disableMessage_) SetPendingMessage(GetFailMessage());
  RestartRound();
}

// Nothing is cleared here. Tick later calls ChangeRound, which draws a new set for round_, so a
// repeated round need not ask for the same items.
void HOMMinigameSelectionBase::RestartRound() {
  if (resetAllRounds_) round_ = 0;
  roundChangePending_ = true;
  roundWon_ = false;
}

void HOMMinigameSelectionBase::ReportCorrect(HOMItem* item, bool playSound) {
  HOMMinigameBase::ReportCorrect(item, playSound);
  if (enableFX_ && item) PlayItemEffect("_oncorrectselect", item, item->GetPosition(Placement::kAbsolute));
}

void HOMMinigameSelectionBase::OnItemWrong(HOMItem* item) {
  HOMMinigameBase::OnItemWrong(item);
  if (enableFX_ && item) PlayItemEffect("_onwrongselect", item, item->GetPosition(Placement::kAbsolute));
}

// ---- rounds ----

void HOMMinigameSelectionBase::AdvanceRound() {
  if (!IsRoundDone()) return;
  const int rounds = GetRoundCount();
  // The number moves on at once, while the selection and correct set still belong to the solved
  // round until ChangeRound. Solving the last of 3 rounds makes it 3 and returns with no change
  // pending, which leaves the final selection standing for CheckGameOver.
  round_ = IsEndedEarly() ? rounds : round_ + 1;
  if (round_ >= rounds) return;
  if (!disableMessage_) SetPendingMessage(GetNextRoundMessage());
  roundChangePending_ = true;
  roundWon_ = true;
  if (GetInfo() && !GetInfo()->WinRoundFX.empty()) PlayWinRoundFX();
}

void HOMMinigameSelectionBase::Tick(float dt) {
  HOMMinigameBase::Tick(dt);
  if (IsEffectRunning(false)) return;
  // Messages hold back a round change: the change comes at the earliest on the tick after the
  // message has been dealt with.
  if (!pendingMessage_.empty()) {
    if (disableMessage_) {
      pendingMessage_.clear();
      return;
    }
    messageDelay_.Update(dt);
    if (!messageDelay_.IsDone()) return;
    HOMMinigameUIBase* ui = GetUI();
    if (ui && ui->CanShowMessage()) ui->ShowMessage(std::string(), pendingMessage_);
    // The text is dropped even if the UI could not show it, so the game does not wait on it
    // forever.
    pendingMessage_.clear();
    return;
  }
  if (roundChangePending_) ChangeRound();
  TickRefresh();
}

// The order matters: the animation releases the selected items and OnRoundOver reads both lists
// before they are emptied, and the set is cleared before ChooseCorrectSet appends to it. By now
// round_ is already the round to be played next.
void HOMMinigameSelectionBase::ChangeRound() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (anim) {
    for (SELECTION_ENTRY* entry : selected_) {
      if (HOMItem* item = entry->item.Get()) anim->ReleaseItem(item, false);
    }
  }
  if (!IsLastRound()) OnRoundOver(false, roundWon_);
  DeselectAll();
  correct_.clear();
  ChooseCorrectSet();
  if (anim) refreshPending_ = true;
  roundChangePending_ = false;
  roundWon_ = false;
  if (HOMMinigameHolder* holder = GetHolder()) holder->ShowRoomItems(round_, false);
}

void HOMMinigameSelectionBase::TickRefresh() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  // Leaving the flag set makes the next tick try again, until the animation and every entry's item
  // are idle.
  if (!refreshPending_ || !anim || anim->IsBusy()) return;
  for (const auto& entry : entries_) {
    HOMItem* item = entry->item.Get();
    if (item && IsItemBusy(item, false)) return;
  }
  ShowItemsInItemAnim();
  refreshPending_ = false;
}

void HOMMinigameSelectionBase::OnRoundOver(bool last, bool won) {
  if (won && !last) HideItemsInItemAnim();
  if (enableFX_) {
    for (const auto& owned : entries_) {
      SELECTION_ENTRY* entry = owned.get();
      HOMItem* item = entry->item.Get();
      if (!item) continue;
      const char* suffix = nullptr;
      if (!won) {
        // After a lost round only the selected items play an effect; after a won one each entry
        // with an item does, selected or not.
        suffix = IsSelected(entry) ? "_onreset" : nullptr;
      } else {
        suffix = IsInCorrectSet(entry) ? "_oncorrect" : "_onwrong";
      }
      if (suffix) PlayItemEffect(suffix, item, item->GetPosition(Placement::kAbsolute));
    }
  }
  HOMMinigameBase::OnRoundOver(last, won);
}

// Asked repeatedly until the game may finish. Once the rounds are used up it ends the round, waits
// until the game is stopped and idle, and starts the win effect. If no effect runs the answer is
// true at once; otherwise later calls follow the end delay through the first line.
bool HOMMinigameSelectionBase::CheckGameOver() {
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (roundChangePending_) return false;
  if (!IsStopped() && IsLastRound()) EndRound();
  if (!IsStopped() || IsBusy() || !FinishesAfterLastRound()) return false;
  PlayWinEffect(UsesDefaultEndDelay());
  return !IsEffectRunning(false);
}

void HOMMinigameSelectionBase::FinishGame() {
  if (!disableMessage_) SetPendingMessage(GetWinMessage());
  HOMMinigameBase::FinishGame();
}

bool HOMMinigameSelectionBase::IsBusy() const {
  const HOMMinigameUIBase* ui = GetUI();
  // A waiting message keeps the game busy only if the UI can show it, which also holds back
  // CheckGameOver.
  if (!pendingMessage_.empty() && ui && ui->CanShowMessage()) return true;
  return HOMMinigameBase::IsBusy();
}

// ---- hint, win and reset ----

std::vector<HOMMinigameSelectionBase::SELECTION_ENTRY*> HOMMinigameSelectionBase::HintCandidates() {
  const bool toggles = TogglesSelection();
  const bool duplicates = AllowsDuplicates();
  std::vector<SELECTION_ENTRY*> candidates;
  for (const auto& owned : entries_) {
    SELECTION_ENTRY* entry = owned.get();
    if (!entry->item.Get()) continue;
    const int selections = CountIn(selected_, entry);
    if (toggles) {
      // A click helps in both directions: on a correct entry not yet selected and on a wrong one
      // that is. With A and B correct and A and C selected, the candidates are B and C.
      if (IsCorrect(entry) != (selections > 0)) candidates.push_back(entry);
      continue;
    }
    // An entry already selected as often as it stands in the set would take a spent click.
    const bool open = selections == 0 || (duplicates && selections < CountIn(correct_, entry));
    if (open && IsCorrect(entry)) candidates.push_back(entry);
  }
  return candidates;
}

int HOMMinigameSelectionBase::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || roundChangePending_ || round_ >= GetRoundCount()) return kNotHandled;
  const std::vector<SELECTION_ENTRY*> candidates = HintCandidates();
  if (candidates.empty()) return kNotHandled;
  HOMItem* item = candidates[static_cast<size_t>(CRand()) % candidates.size()]->item.Get();
  // With HighlightHint the item is only pointed out; otherwise a click on it is queued as well.
  if (!highlightHint_) QueueItemAnim(CreateAutoClickStep(this, {item}, 0.0f, false));
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItem(item, 0);
  return kHintGiven;
}

void HOMMinigameSelectionBase::OnWin() {
  // The first call during an effect only cuts it short; the selection is completed by a call made
  // when none is running.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(false);
    return;
  }
  // Using up the rounds lets CheckGameOver end the game, and the loop then makes the selection
  // agree with the set without reporting any clicks.
  round_ = GetRoundCount();
  for (const auto& owned : entries_) {
    SELECTION_ENTRY* entry = owned.get();
    if (!entry->item.Get()) continue;
    const bool selected = IsSelected(entry);
    const bool correct = IsInCorrectSet(entry);
    if (selected && !correct) {
      DeselectItem(entry);
    } else if (!selected && correct) {
      SelectItem(entry);
    }
  }
  InitUI();
}

void HOMMinigameSelectionBase::ResetGame(int flag) {
  // Without the flag or ResetAllRounds the current round is played again. Either way Tick does the
  // clearing and drawing through ChangeRound.
  if (resetAllRounds_ || flag != 0) round_ = 0;
  roundChangePending_ = true;
  roundWon_ = false;
  HOMMinigameBase::ResetGame(flag);
}

void HOMMinigameSelectionBase::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  const bool listed = ui->HasFindList();
  std::vector<ItemCell> cells;
  if (listed) {
    for (const auto& entry : entries_) {
      if (HOMItem* item = entry->item.Get()) cells.push_back({item, IsCorrect(entry.get())});
    }
  }
  SetItemCells(*ui, cells);
  // A UI without a list shows the progress instead, which the click has just changed.
  if (!listed) ui->RefreshNoList();
}

bool HOMMinigameSelectionBase::GetItemState(HOMItem* item, uint32_t* flags) const {
  const SELECTION_ENTRY* entry = FindEntry(item);
  if (!entry) return false;
  // A null flags pointer just asks whether the item belongs to the game. The values add up: a
  // selected, correct item in a toggling game gives 8 + 2 + 1 = 11, and an unselected decoy 1 + 4
  // = 5.
  if (!flags) return true;
  if (IsSelected(entry)) {
    *flags += kStateSelected;
    if (IsInCorrectSet(entry)) *flags += kStateCorrect;
    if (const_cast<HOMMinigameSelectionBase*>(this)->TogglesSelection()) *flags += kStateToggle;
  } else {
    *flags += kStateUnselected;
  }
  if (entry->decoy) *flags += kStateDecoy;
  return true;
}

}  // namespace hom
