/*
 * Runs the plain combination lock from set-up to win. Setup turns item-list entries into dials;
 * StartGame shuffles a game that is still inactive. A click passes through HandleDialClick, which
 * finds the dial, lets StepDial change its value, shows the new image and reports the dial right
 * or wrong. The dial's value and, in combination mode, the watcher's combination change together
 * in TurnCombination, and IsDialCorrect chooses which of the two decides. CheckGameOver is polled:
 * it ends the round once all dials are correct, starts the win effect, and on later calls waits
 * for that effect to finish.
 */
#include "minigames/locks/hom_minigame_combi.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/combination.h"
#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "minigames/locks/hom_combination_watcher.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

constexpr int kCombiClickIgnored = 0;
constexpr int kCombiClickTaken = 1;
constexpr int kCombiHintShown = 2;
constexpr int kCombiNoHint = 0;

// GetItemState's bits: a dial that still takes clicks, a correct dial.
constexpr uint32_t kCombiStateTakesClicks = 1u;
// Bits, not values: GetItemState ORs them together, so a correct dial without LockCorrect yields
// 3.
constexpr uint32_t kCombiStateCorrect = 2u;

constexpr float kCombiContinueSeconds = 4.0f;
// The hint's auto-click step takes its default interval.
constexpr float kCombiDefaultClickInterval = -1.0f;
// A start variation beyond any dial's count means none; the bound keeps the truncation defined.
constexpr float kCombiLargestVariation = 1.0e6f;

// The number truncated towards zero; -1 for anything not a number.
int CombiTruncated(float value) {
  // Tested first because clamp passes a NaN through and converting one to int is undefined.
  // Otherwise the clamp keeps the cast in range: 2.9 gives 2, -7 gives -1, and -0.5 truncates to
  // 0.
  if (std::isnan(value)) return -1;
  return static_cast<int>(std::clamp(value, -1.0f, kCombiLargestVariation));
}

// Accepts a null record so that log messages can be built before the record has been checked.
std::string CombiGameName(const MinigameInfo* record) { return record ? record->Name : std::string(); }

// Variation v of a dial without an image list: name + "_001" for 0, and so on.
std::string CombiVariationImage(const std::string& name, int value) {
  if (HOMSysOpt* options = HOMSysOpt::Instance()) return options->FormatIndexedName(name, -1, value + 1);
  // The fallback while no options object exists. The precision pads with zeros to at least three
  // digits: value 11 of "dial" becomes "dial_012".
  return FormatString("%s_%.3i", name.c_str(), value + 1);
}

HOMMinigameBase* MakeCombiGame(HOMRoom* room) { return new HOMMinigameCombi(room); }

}  // namespace

void RegisterCombiGame(HOMMinigameFactory& factory) { factory.Register("combi", &MakeCombiGame, false); }

HOMMinigameCombi::HOMMinigameCombi(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamilyKind); }

// Defined here, where HOMCombinationWatcher is a complete type; the header only declares it, and
// the unique_ptr member could not be destroyed there.
HOMMinigameCombi::~HOMMinigameCombi() {
  DeleteDials();
  watcher_.reset();
}

// Every Dial pointer handed out by FindDial dies here. Between two calls such pointers stay valid
// even while dials_ grows, since each dial is its own heap object.
void HOMMinigameCombi::DeleteDials() { dials_.clear(); }

// ---- set-up ----

void HOMMinigameCombi::ReadParameters() {
  reverseDirection_ = IsSwitchOn("ReverseDirection");
  alternateDirection_ = IsSwitchOn("AlternateDirection");
  // Counted from 1, as the entry's own InitialVariation is. Anything below 1, including the -1 of
  // an absent parameter, means the lock sets no fixed start.
  initialVariation_ = GetParamTruncated("InitialVariation");
  lockCorrect_ = IsSwitchOn("LockCorrect");
  altClick_ = IsSwitchOn("AltClick");
  isCombinationLock_ = IsSwitchOn("IsCombinationLock");
}

int HOMMinigameCombi::GetParamTruncated(const char* key) const { return CombiTruncated(GetParamFloat(key, -1.0f)); }

// The item list is looked up first because both the check below and BuildDials depend on it.
// Without a list no dials are made, and CheckGameOver then reports the game over at its first
// call.
void HOMMinigameCombi::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  PlayEndDelayFX(false);
  if (!GetItemList()) {
    LOG_BADDATA("Warning: No valid list " << (record ? record->ItemList : std::string()) << " for minigame "
                                          << CombiGameName(record) << " !!!");
    return;
  }
  // A restored game is marked active and returns before BuildDials. StartGame shuffles only an
  // inactive game, so it leaves this one as it is.
  if (RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  BuildDials();
}

void HOMMinigameCombi::CollectDialEntries(std::vector<const ItemListEntry*>& out) {
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    if (IsSpecialEntry(entry)) continue;
    // An entry with CustomData passes even with a single variation, because its count may come
    // from the image list instead. If the lock kind refuses image lists, such a dial keeps a count
    // of 1, which is why StepDial and ShuffleDials check the count again.
    if (entry.VariationC > 1 || !entry.CustomData.empty()) {
      out.push_back(&entry);
      continue;
    }
    LOG_BADDATA("Item " << entry.Item << " does not have enough variations for combination minigame!!!");
  }
}

bool HOMMinigameCombi::LoadDialImages(Dial& dial, const std::string& list) {
  std::vector<std::string> names = Tokenize(list, ",;|", true);
  // Walks backwards so that erasing a name does not shift those still to be tested. The sprite is
  // a throwaway used to test the load; just the names are kept, in their listed order.
  for (size_t i = names.size(); i-- > 0;) {
    ui::UISprite sprite;
    if (sprite.Load(names[i], Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) continue;
    LOG_BADDATA("Warning: could not load and use sprite image " << names[i] << " !!");
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
  }
  dial.images = std::move(names);
  return !dial.images.empty();
}

// Returns null when no listed image loads or the room lacks the item; BuildDials then leaves the
// entry out and carries on with the rest.
std::unique_ptr<HOMMinigameCombi::Dial> HOMMinigameCombi::BuildDial(const ItemListEntry& entry) {
  auto dial = std::make_unique<Dial>();
  dial->entry = &entry;
  dial->name = entry.Item;
  dial->count = entry.VariationC;
  const bool withImages = UsesImageLists() && !entry.CustomData.empty();
  if (withImages) {
    if (!LoadDialImages(*dial, entry.CustomData)) return nullptr;
    usesImageLists_ = true;
    // One more than the listed images, for the item's own image inserted at the front below. With
    // "a,b,c" where b fails to load, the count is 3: value 0 shows the item's own image, 1 shows a
    // and 2 shows c.
    dial->count = static_cast<int>(dial->images.size()) + 1;
  }
  // With an image list the item bears the entry's plain name; otherwise the scene item is the one
  // named after the first variation, "dial_001" for the entry "dial".
  const std::string itemName = withImages ? entry.Item : entry.Item + "_001";
  HOMRoom* room = GetRoom();
  HOMItem* item = room ? room->FindItem(itemName, NeighbourSearch::kThisRoom) : nullptr;
  if (!item) {
    LOG_BADDATA("Warning: Could not find switch " << itemName << " in room!!!");
    return nullptr;
  }
  // Inserting here makes the images' size equal to count, so a dial value indexes the list
  // directly and 0, the solution, is the item's own image.
  if (withImages) dial->images.insert(dial->images.begin(), item->GetImage());
  // A state change asked for before the lock opened is entered now, so the dial starts from it.
  if (HOMItemState* state = item->GetItemState(); state && !state->GetPendingName().empty()) state->Update(0.0f);
  dial->item = item;
  return dial;
}

// Starts from an empty row, so it can be run again. Entries that fail to build leave no gap: a
// dial's index, and so its even or odd place, counts the dials built and not the entries in the
// list.
void HOMMinigameCombi::BuildDials() {
  usesImageLists_ = false;
  DeleteDials();
  std::vector<const ItemListEntry*> entries;
  CollectDialEntries(entries);
  for (const ItemListEntry* entry : entries) {
    if (std::unique_ptr<Dial> dial = BuildDial(*entry)) dials_.push_back(std::move(dial));
  }
  if (entries.empty()) LOG_BADDATA("Warning: No switches found for minigame " << CombiGameName(GetInfo()) << " !!!");
  for (const std::unique_ptr<Dial>& dial : dials_) {
    if (HOMItem* item = dial->item.Get()) item->ResetToDefaults();
  }
  // Comes last, since the combinations are matched against the finished dials by item name and
  // count.
  if (isCombinationLock_) SetupCombinations();
}

// When the CustomData is missing or does not load, the lock falls back to a plain one:
// isCombinationLock_ goes off and the dials are judged by their values.
void HOMMinigameCombi::SetupCombinations() {
  const MinigameInfo* record = GetInfo();
  const std::string name = CombiGameName(record);
  if (!record || record->CustomData.empty()) {
    LOG_BADDATA("Warning!! Minigame " << name << " requires CustomData in order to use combination lock properly!!");
    isCombinationLock_ = false;
    return;
  }
  watcher_ = std::make_unique<HOMCombinationWatcher>(GetRoom());
  if (!watcher_->GetCombinations().Load(record->CustomData)) {
    watcher_.reset();
    isCombinationLock_ = false;
    LOG_BADDATA("Warning!! Minigame " << name << " unable to load combination " << record->CustomData << " !!");
    return;
  }
  MatchCombinations();
  // Combination mode overrides both parameters: every dial turns the same way on a plain click,
  // and the secondary button must work because a combination may need turns in both directions.
  alternateDirection_ = false;
  altClick_ = true;
}

void HOMMinigameCombi::MatchCombinations() {
  num::CombinationSet& set = watcher_->GetCombinations();
  // A differing number is logged and no more; the loop below still pairs whatever names agree. A
  // dial left without a combination is judged by its value.
  if (set.GetCount() != static_cast<int>(dials_.size())) {
    LOG_ERROR("Warning!! Number of switches and combination locks for minigame " << CombiGameName(GetInfo())
                                                                                 << " do not match!!");
  }
  for (size_t i = 0; i < dials_.size(); ++i) {
    const Dial& dial = *dials_[i];
    const HOMItem* item = dial.item.Get();
    if (!item) continue;
    // The key is the scene item's name, not dial.name, which lacks the "_001" of a dial without
    // images. FindCombination uses the same key.
    num::Combination* combination = set.Find(item->GetName());
    if (!combination) {
      LOG_BADDATA("Warning!! Could not find combination data for item " << item->GetName() << " !!");
      continue;
    }
    if (combination->GetPositions() != dial.count) {
      LOG_BADDATA("Warning!! Number of positions for combination index " << i << " does not math data " << dial.name
                                                                         << " that has " << dial.count
                                                                         << " variations!!");
      // The dial's count wins over the file's, so that both wrap at the same number of positions.
      combination->SetPositionCount(dial.count);
    }
  }
  // Binding walks the loaded combinations and refreshing walks the bindings, so the order of load,
  // bind and refresh is fixed.
  watcher_->BindDisplays();
  watcher_->RefreshDisplays();
}

// ---- life ----

void HOMMinigameCombi::StartGame() {
  if (IsInactive()) ShuffleDials();
  PlayEndDelayFX(false);
  HOMMinigameBase::StartGame();
}

void HOMMinigameCombi::EndGame() {
  HOMMinigameBase::EndGame();
  // The watcher outlives the dials here and goes with the lock itself.
  DeleteDials();
}

// Needs a count of at least 2, as the random branch takes a remainder by count - 1; ShuffleDials
// makes sure of it. Fixed starts count from 1: with 5 variations an own value of 3 starts at 2,
// while 7 is out of range and falls through to the lock's, then to chance. With count 5 the random
// start lies in 1 to 4.
int HOMMinigameCombi::ChooseStartValue(const Dial& dial) const {
  const int own = dial.entry ? dial.entry->InitialVariation : -1;
  if (own > 0 && own <= dial.count) return own - 1;
  if (initialVariation_ > 0 && initialVariation_ <= dial.count) return initialVariation_ - 1;
  // Never the solution, 0.
  return CRand() % (dial.count - 1) + 1;
}

void HOMMinigameCombi::ShuffleDials() {
  // While this is set, TurnCombination places a combination at the dial's value instead of
  // counting a turn, so shuffling neither advances a combination nor reports a dial right or
  // wrong.
  shuffling_ = true;
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (const std::unique_ptr<Dial>& dial : dials_) {
    HOMItem* item = dial->item.Get();
    if (dial->count > 1) {
      dial->current = ChooseStartValue(*dial);
      if (item) {
        item->SetActive(true);
        ShowDialValue(item, dial->name, dial->current);
      }
      TurnCombination(*dial, 0, dial->current);
    }
    if (anim && item) anim->ShowItem(item, 0, 0);
  }
  shuffling_ = false;
  RefreshDisplays();
}

void HOMMinigameCombi::ResetGame(int /*flag*/) {
  ShuffleDials();
  if (!isCombinationLock_ || !watcher_) return;
  // Runs after the shuffle, which has already reset each combination to its dial's new value; the
  // displays are then refreshed once more to show the outcome.
  watcher_->GetCombinations().ResetAll(false);
  RefreshDisplays();
}

void HOMMinigameCombi::OnTriggerFailed(HOMItem* item) {
  if (isCombinationLock_ && watcher_) {
    watcher_->GetCombinations().ResetAll(true);
    RefreshDisplays();
  }
  // Dials move back just when the lock itself has a fixed start; otherwise they stay where the
  // player left them and the combinations alone are reset.
  if (initialVariation_ > 0) ShuffleDials();
  HOMMinigameBase::OnTriggerFailed(item);
}

void HOMMinigameCombi::RefreshDisplays() {
  if (isCombinationLock_ && watcher_) watcher_->RefreshDisplays();
}

// ---- dials ----

HOMMinigameCombi::Dial* HOMMinigameCombi::FindDial(const HOMItem* item) const {
  // A dial whose item has gone also yields null, so without this test a null item would match that
  // dial.
  if (!item) return nullptr;
  for (const std::unique_ptr<Dial>& dial : dials_) {
    if (dial->item.Get() == item) return dial.get();
  }
  return nullptr;
}

int HOMMinigameCombi::IndexOf(const Dial& dial) const {
  for (size_t i = 0; i < dials_.size(); ++i) {
    if (dials_[i].get() == &dial) return static_cast<int>(i);
  }
  // A dial outside the row gives -1, and callers that test the remainder by 2 against 1 then treat
  // it as even.
  return -1;
}

num::Combination* HOMMinigameCombi::FindCombination(const Dial& dial) const {
  const HOMItem* item = dial.item.Get();
  if (!isCombinationLock_ || !watcher_ || !item) return nullptr;
  return watcher_->GetCombinations().Find(item->GetName());
}

int HOMMinigameCombi::PlainDirection(DialPlace place) const {
  int direction = reverseDirection_ ? -1 : 1;
  // Odd places turn against even ones: with ReverseDirection also on, even dials step by -1 and
  // odd dials by +1.
  if (alternateDirection_ && place == DialPlace::kOdd) direction = -direction;
  return direction;
}

void HOMMinigameCombi::StepDial(Dial& dial, DialPlace place, DialTurn turn) {
  if (dial.count < 2) return;
  int direction = PlainDirection(place);
  if (turn == DialTurn::kOtherWay) direction = -direction;
  const int old = dial.current;
  if (direction > 0) {
    dial.current = (dial.current + 1) % dial.count;
  } else {
    // Wraps by hand because the remainder of a negative number is not positive in C++. With 5
    // variations, 0 steps back to 4, and in the branch above 4 steps on to 0.
    dial.current = dial.current > 0 ? dial.current - 1 : dial.count - 1;
  }
  // The value before the step goes along so the combination can be set to it before it turns.
  TurnCombination(dial, direction, old);
}

void HOMMinigameCombi::TurnCombination(Dial& dial, int step, int old) {
  num::Combination* combination = FindCombination(dial);
  if (!combination) return;
  // The step and old value are ignored here; the dial's current value is all a shuffle passes on.
  if (shuffling_) {
    combination->Reset(dial.current);
    RefreshDisplays();
    return;
  }
  // Lines the combination up with the dial before turning it, in case the dial was moved without
  // it. A negative old value skips this.
  if (old >= 0) combination->SetPosition(old);
  const int result = combination->Turn(reverseDirection_ ? -step : step);
  RefreshDisplays();
  HOMItem* item = dial.item.Get();
  if (result == num::Combination::TURN_ADVANCED || result == num::Combination::TURN_SOLVED) {
    ReportCorrect(item, true);
  } else if (result == num::Combination::TURN_WRONG) {
    OnItemWrong(item);
  }
}

// In combination mode a dial is correct when its whole combination has been dialled, whatever
// value it shows. Without a combination, the shown value is compared with the solution.
bool HOMMinigameCombi::IsDialCorrect(const Dial& dial) const {
  if (const num::Combination* combination = FindCombination(dial)) return combination->IsSolved();
  return dial.current == dial.correct;
}

bool HOMMinigameCombi::AreAllDialsCorrect() const {
  // A dial whose item has gone counts as solved, so a lost item cannot keep the lock shut; in
  // AreNoDialsCorrect such a dial is ignored as well.
  return std::all_of(dials_.begin(), dials_.end(),
                     [this](const std::unique_ptr<Dial>& dial) { return !dial->item.Get() || IsDialCorrect(*dial); });
}

bool HOMMinigameCombi::AreNoDialsCorrect() const {
  return std::none_of(dials_.begin(), dials_.end(),
                      [this](const std::unique_ptr<Dial>& dial) { return dial->item.Get() && IsDialCorrect(*dial); });
}

std::string HOMMinigameCombi::GetDialImageName(HOMItem* item, int value) const {
  if (!usesImageLists_) return std::string();
  const Dial* dial = FindDial(item);
  // Dials with and without image lists may share one lock. A dial without a list has no images, so
  // the size test returns an empty name and ShowDialValue falls back to the numbered one.
  if (!dial || value < 0 || value >= static_cast<int>(dial->images.size())) return std::string();
  return dial->images[static_cast<size_t>(value)];
}

void HOMMinigameCombi::ShowDialValue(HOMItem* item, const std::string& name, int value) {
  if (!item) return;
  std::string image = GetDialImageName(item, value);
  if (image.empty()) image = CombiVariationImage(name, value);
  HOMMinigameItemAnim* anim = GetItemAnim();
  // The item animation gets the first chance to change the image; the item is set directly when
  // there is no animation or it returns false.
  if (!anim || !anim->SetItemImage(item, image, 0, 0)) item->SetImage(image);
}

// ---- clicks ----

int HOMMinigameCombi::HandleDialClick(HOMItem* item, DialTurn turn) {
  // A value from the base's screening ends the click with that result; an empty one lets the dial
  // handle it.
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  Dial* dial = FindDial(item);
  // With LockCorrect a solved dial ignores clicks from both buttons, since both arrive here.
  if (!dial || (lockCorrect_ && IsDialCorrect(*dial))) return kCombiClickIgnored;
  StepDial(*dial, IndexOf(*dial) % 2 == 1 ? DialPlace::kOdd : DialPlace::kEven, turn);
  ShowDialValue(item, dial->name, dial->current);
  if (IsDialCorrect(*dial)) {
    ReportCorrect(item, true);
  } else {
    OnItemWrong(item);
  }
  // Rebuilds the find list after the step, so its cells show whether the dial is correct now.
  InitUI();
  return kCombiClickTaken;
}

int HOMMinigameCombi::OnItemClicked(HOMItem* item) { return HandleDialClick(item, DialTurn::kPlain); }

int HOMMinigameCombi::OnItemMouseDown(HOMItem* /*item*/) { return kCombiClickIgnored; }

Vec2 HOMMinigameCombi::GetPointerInRoom() {
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  const Vec2 point = mouse ? mouse->position : Vec2();
  // The hidden-object game state scrolls and zooms the rooms it shows, as for the holder's clicks.
  return HOMGameState::GetCurrent() ? HOMGameState::ScreenToRoom(point, 1.0f) : point;
}

int HOMMinigameCombi::HandleEvent58(int /*arg*/) {
  HOMRoom* room = GetRoom();
  if (!altClick_ || !room) return kCombiClickIgnored;
  const Vec2 point = GetPointerInRoom();
  const std::vector<HOMItem*>& items = room->GetItems();
  // Searches from the back, so among overlapping dials the one latest in the room's list is taken.
  // Items that are not dials are passed over and do not block one beneath them.
  const auto hit = std::find_if(items.rbegin(), items.rend(),
                                [&](HOMItem* item) { return FindDial(item) && item->HitTest(point); });
  if (hit == items.rend()) return kCombiClickIgnored;
  return HandleDialClick(*hit, DialTurn::kOtherWay);
}

// ---- the end ----

bool HOMMinigameCombi::CheckGameOver() {
  if (dials_.empty()) return true;
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsStopped()) {
    if (!AreAllDialsCorrect()) return false;
    EndRound();
    // EndRound may leave the game unstopped; the win effect then waits for a later call.
    if (!IsStopped()) return false;
  }
  if (IsBusy()) return false;
  // Reached once the round is stopped and nothing is busy. While the effect runs, later calls
  // leave at the test near the top, so the hiding and the message are not repeated.
  PlayWinEffect(false);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    for (const std::unique_ptr<Dial>& dial : dials_) {
      HOMItem* item = dial->item.Get();
      if (item && item->IsVisible()) anim->HideItem(item, 1, 0);
    }
  }
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (record && record->ClickContinue && room) room->ShowMessage(room->GetContinueKey(), kCombiContinueSeconds, 0);
  return false;
}

void HOMMinigameCombi::OnWin() {
  // During an effect the call skips just that effect and leaves the dials alone.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  for (const std::unique_ptr<Dial>& dial : dials_) {
    HOMItem* item = dial->item.Get();
    if (!item) continue;
    // Sets the value directly, without StepDial, so no combination turns here; SolveAll below
    // brings them into line, which IsDialCorrect relies on in combination mode.
    dial->current = dial->correct;
    ShowDialValue(item, dial->name, dial->current);
    ReportCorrect(item, true);
  }
  if (isCombinationLock_ && watcher_) {
    watcher_->GetCombinations().SolveAll();
    RefreshDisplays();
  }
  InitUI();
}

// ---- the hint ----

int HOMMinigameCombi::ClicksToSolution(const Dial& dial) const {
  return ClicksToSolution(dial, IndexOf(dial) % 2 == 1 ? DialPlace::kOdd : DialPlace::kEven);
}

// Counts clicks in the direction a plain click takes. With 5 variations, solution 0 and the dial
// at 2, forward takes 0 + 5 - 2 = 3 clicks (3, 4, 0) and backward takes 2 (1, 0). A dial already
// correct would give 5, a full turn, so callers pass wrong dials.
int HOMMinigameCombi::ClicksToSolution(const Dial& dial, DialPlace place) const {
  const int direction = PlainDirection(place);
  if (direction > 0) {
    return dial.current < dial.correct ? dial.correct - dial.current : dial.correct + dial.count - dial.current;
  }
  return dial.correct < dial.current ? dial.current - dial.correct : dial.current + dial.count - dial.correct;
}

int HOMMinigameCombi::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || IsBusy() || isCombinationLock_) return kCombiNoHint;
  std::vector<Dial*> wrong;
  for (const std::unique_ptr<Dial>& dial : dials_) {
    if (dial->item.Get() && !IsDialCorrect(*dial)) wrong.push_back(dial.get());
  }
  // Also keeps the remainder below from dividing by zero.
  if (wrong.empty()) return kCombiNoHint;
  Dial& dial = *wrong[static_cast<size_t>(CRand()) % wrong.size()];
  HOMItem* item = dial.item.Get();
  const int steps = ClicksToSolution(dial);
  if (hintByAutoClick_) {
    // The same item is queued once per click needed, so a dial three clicks away appears three
    // times. The count uses the same place and direction as HandleDialClick, which makes the last
    // click land on the solution.
    QueueItemAnim(CreateAutoClickStep(this, std::vector<HOMItem*>(static_cast<size_t>(steps), item),
                                      kCombiDefaultClickInterval, false));
  } else {
    dial.current = dial.correct;
    ShowDialValue(item, dial.name, dial.current);
    ReportCorrect(item, true);
  }
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({item});
  return kCombiHintShown;
}

// ---- interface ----

void HOMMinigameCombi::BuildUIEntries() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  std::vector<ItemCell> cells;
  for (const std::unique_ptr<Dial>& dial : dials_) {
    if (const HOMItem* item = dial->item.Get()) cells.push_back({item, IsDialCorrect(*dial)});
  }
  SetItemCells(*ui, cells);
}

void HOMMinigameCombi::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (ui && ui->HasFindList()) BuildUIEntries();
}

// Bits are added to whatever the caller's flags hold, and nothing is cleared. A null flags pointer
// merely asks whether the item is a dial.
bool HOMMinigameCombi::GetItemState(HOMItem* item, uint32_t* flags) const {
  const Dial* dial = FindDial(item);
  if (!dial) return false;
  if (flags) {
    if (IsDialCorrect(*dial)) {
      *flags |= kCombiStateCorrect;
      if (!lockCorrect_) *flags |= kCombiStateTakesClicks;
    } else {
      *flags |= kCombiStateTakesClicks;
    }
  }
  return true;
}

void HOMMinigameCombi::RenderOver(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderOver(origin, scale);
  const HOMGameState* state = HOMGameState::GetCurrent();
  if (!isCombinationLock_ || !watcher_ || !state || !state->IsDebugRendering()) return;
  FontManager& fonts = FontManager::Instance();
  for (const std::unique_ptr<Dial>& dial : dials_) {
    const HOMItem* item = dial->item.Get();
    const num::Combination* combination = FindCombination(*dial);
    if (!item || !combination) continue;
    // Progress counts from 0 and is printed from 1, so an untouched combination of three reads
    // "step 1 / 3".
    fonts.Print(item->GetPosition(Placement::kAbsolute), "Combi Lock: %s\nStatus: %d / %d / %d\nWe're at step %d / %d",
                combination->GetName().c_str(), combination->GetCurrent(), combination->GetExpectedValue(),
                combination->GetPositions(), combination->GetProgress() + 1, combination->GetCount());
  }
}

}  // namespace hom
