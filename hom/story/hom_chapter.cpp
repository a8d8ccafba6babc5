/*
 * Starts a story chapter: it brings the save up to the point the chapter assumes, records the
 * chapter, moves the player to its room, shows a card and queues the cutscene. Start does the
 * first part directly, while the rest is driven by events: the room's load shows the card, the
 * card's start queues the cutscene, and its closing or removal frees the manager. current_ marks a
 * presentation in progress and blocks another start; three flags let the room change, card and
 * cutscene happen once per presentation. Reset clears them together.
 */
#include "hom/story/hom_chapter.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "hom/data/hint_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_profile_data.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_story_board_element.h"
#include "tutorial/tutorial.h"
#include "ui/ui_version_replacer.h"

namespace hom {

namespace {

constexpr const char* kChapterInfoSet = "chapter_info";

// Lets ResetInstance and ShutdownInstance return without building a manager merely to clear it.
bool instanceBuilt = false;

// Ignores case, so "Attic" and "attic" name the same chapter, room or mode.
bool SameChapterText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

bool Holds(HOMGameRMS& store, const std::string& keyword) {
  return store.TestKeywords(keyword, HOMGameRMS::KeywordMatch::All, nullptr);
}

// Sets each keyword of the list that does not hold yet.
void RaiseKeywords(HOMGameRMS& store, const std::vector<std::string>& keywords) {
  for (const std::string& keyword : keywords) {
    // A keyword that already holds is not written again, which also avoids a second notification
    // for it.
    if (!Holds(store, keyword)) {
      store.SetKeywords(keyword, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
    }
  }
}

// Runs the actions on the current state's room; what is missing is logged with the label
// ("chapter actions", "chapter cheat actions", "chapter end actions").
void RunOnStateRoom(const std::string& actions, const char* label) {
  // The actions need both a state and a room. Without them the call is logged and the actions are
  // dropped, not kept for later.
  HOMGameState* state = HOMGameState::GetCurrent();
  if (!state) {
    LOG_ERROR("Error!! There is no active state to execute " << label << "!!");
  } else if (!state->GetRoom()) {
    LOG_ERROR("Error!! There is no room loaded in the active state to execute " << label << "!!");
  } else {
    state->GetRoom()->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
  }
}

}  // namespace

HOMChapter& HOMChapter::Instance() {
  static HOMChapter manager(ChapterData::Instance(), GlobalHintData::Instance(), GoalData::Instance(),
                            RoomData::Instance());
  instanceBuilt = true;
  return manager;
}

void HOMChapter::ResetInstance() {
  if (instanceBuilt) Instance().Reset();
}

// The object itself lives on after this; a later Start registers its listeners again. The card
// maker is cleared even when no manager was built.
void HOMChapter::ShutdownInstance() {
  if (instanceBuilt) {
    HOMChapter& manager = Instance();
    manager.Shutdown();
    manager.RestoreCardSettings();
  }
  SetCardMaker(nullptr);
}

bool HOMChapter::StartChapter(const std::string& name, Reached reached, RoomLoad load) {
  return Instance().Start(name, reached, load);
}

HOMChapter::HOMChapter(const ChapterData& chapters, GlobalHintData& hints, const GoalData& goals,
                       const RoomData& rooms)
    : chapters_(chapters), hints_(hints), goals_(goals), rooms_(rooms) {
  Listen();
}

// The events hold a plain pointer to this object, so the listeners have to go before it does.
HOMChapter::~HOMChapter() { Shutdown(); }

// The handlers are static and get this back as their listener pointer; Shutdown removes them by
// the same pointer.
void HOMChapter::Listen() {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.OnStarted.SetListener(this, &OnOverlayStarted, nullptr);
  popups.OnClosing.SetListener(this, &OnOverlayClosing, nullptr);
  popups.OnRemoved.SetListener(this, &OnOverlayRemoved, nullptr);
  HOMRoomManager::Instance().GetLoadedEvent().SetListener(this, &OnRoomLoaded, nullptr);
}

// Reset leaves these settings alone, so they carry over from one chapter to the next until the
// instance is shut down.
void HOMChapter::RestoreCardSettings() {
  cardTime = kCardTime;
  cardTimeScale = kCardTimeScale;
  cardSkipSpeed = kCardSkipSpeed;
  fadeTextWithCard = syncFades = fadeInFromBlack = clickSpeedsFade = false;
}

// Frees the manager for the next chapter. The card is not destroyed here, since the popup manager
// owns it. forcingRoomLoad_ is left out because ForceRoomLoad restores it itself.
void HOMChapter::Reset() {
  current_ = nullptr;
  card_ = nullptr;
  roomChangeStarted_ = cardShown_ = cutsceneStarted_ = false;
}

void HOMChapter::Shutdown() {
  Reset();
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.OnStarted.RemoveListener(this);
  popups.OnClosing.RemoveListener(this);
  popups.OnRemoved.RemoveListener(this);
  HOMRoomManager::Instance().GetLoadedEvent().RemoveListener(this);
}

bool HOMChapter::Start(const std::string& name, Reached reached, RoomLoad load) {
  // A chapter counts as started until its card closes or is removed, or a step calls Reset, not
  // just until Start returns.
  if (current_) {
    LOG_WARNING("Already started chapter '" << current_->name << "', cannot start another chapter '" << name
                                            << "' !!");
    return false;
  }
  const ChapterInfo* chapter = chapters_.Find(name);
  if (!chapter) {
    LOG_BADDATA("Could not find data for chapter '" << name << "' !!");
    return false;
  }
  // Set before the steps below because the event handlers and ShowChapterCard depend on it.
  current_ = chapter;
  // The run-reset path may have emptied the events since this manager was built.
  Listen();
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (chapter->collectorsEdition && options && !options->IsCollectorsEdition()) {
    LOG_WARNING("Warning -- starting a CE chapter '" << name << "' in a non-CE game!!");
  }
  // Read before anything below changes the progress; RecordChapter later stores it as the previous
  // chapter.
  const ChapterInfo* previous = chapters_.GetCurrentChapter();
  if (previous == chapter) LOG_WARNING("Warning -- restarting the current chapter '" << name << "' !!");
  // Comes first because ApplyGoals compares the subgame of goals with the current mode.
  SwitchProfileMode(*chapter);
  // Done before the actions, which run on whatever room the current state holds.
  if (load == RoomLoad::kLoad) ForceRoomLoad(*chapter);
  ApplyGlobalHints(*chapter);
  ApplyGoals(*chapter);
  // Missing items or keywords are worth a warning when the player got here by playing; after a
  // jump they are expected and filled in silently.
  const Warnings warnings = reached == Reached::kByPlay ? Warnings::kLogged : Warnings::kSilent;
  ApplyItems(*chapter, warnings);
  ApplyKeywords(*chapter, warnings);
  if (!chapter->actions.empty()) RunOnStateRoom(chapter->actions, "chapter actions");
  if (!chapter->cheatActions.empty() && reached == Reached::kByJump) {
    RunOnStateRoom(chapter->cheatActions, "chapter cheat actions");
  }
  RecordChapter(*chapter, previous);
  // An action above may have reset the manager.
  if (current_ != chapter) return true;
  // Without a room there is no load to wait for, so the card comes up at once.
  if (chapter->room.empty()) {
    ShowChapterCard();
  } else {
    ChangeToChapterRoom();
  }
  return true;
}

void HOMChapter::SwitchProfileMode(const ChapterInfo& chapter) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!options || !options->UsesRoomProfileModes() || chapter.room.empty()) return;
  const RoomInfo* room = rooms_.Find(chapter.room);
  HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent();
  if (!room || room->Subgame.empty() || !profile) return;
  const HOMProfileData::ProfileMode* mode = profile->GetCurrentMode();
  // A profile without a mode counts as being in the main mode, so a room of that mode causes no
  // switch.
  const std::string oldName = mode ? mode->name : options->GetMainModeName();
  if (!oldName.empty() && SameChapterText(oldName, room->Subgame)) return;
  profile->SetMode(room->Subgame);
  // The state is told after the switch, so it already sees the new mode.
  if (HOMGameState* state = HOMGameState::GetCurrent()) state->OnProfileModeChanged();
  LOG_COMMENT("Changing profile mode from '" << oldName << "' to '" << room->Subgame << "' when starting chapter '"
                                             << chapter.name << "' ...");
}

void HOMChapter::ForceRoomLoad(const ChapterInfo& chapter) {
  HOMGameState* state = HOMGameState::GetCurrent();
  if (chapter.room.empty() || !state) return;
  // The old value is put back at the end, so a nested call does not end the outer one's forcing.
  const bool wasForcing = forcingRoomLoad_;
  // current_ is already set and the room's name matches, so without this flag OnRoomLoaded would
  // show the card before items, keywords and actions are applied.
  forcingRoomLoad_ = true;
  state->LoadRoom(chapter.room);
  if (!state->GetRoom()) LOG_ERROR("Failed to force room load '" << chapter.room << "' !!");
  forcingRoomLoad_ = wasForcing;
}

// Raises keywords as if the hints up to the chapter's own had been played through. With hints 1, 2
// and 3 and target 2, hint 1 gets its include and exclude keywords, hint 2 its include keywords
// and hint 3 nothing.
void HOMChapter::ApplyGlobalHints(const ChapterInfo& chapter) {
  if (chapter.globalHint.empty()) {
    // No hint named, or below one that is not found, puts the cursor back to 0 and raises no
    // keywords.
    hints_.SetCursor(0);
    return;
  }
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  const GlobalHintInfo* target = hints_.Find(chapter.globalHint);
  if (!target) {
    hints_.SetCursor(0);
    return;
  }
  for (int i = 0; i < hints_.ListCount(); ++i) {
    const GlobalHintInfo* hint = hints_.GetByIndex(i);
    // Stopping here relies on the list being in rising index order.
    if (hint->index > target->index) break;
    if (!hint->version.empty() && !UIVersionReplacer::Instance().MatchVersion(hint->version)) continue;
    // Skips hints of sibling chapters, those in the same group as this one. Hints of chapters
    // outside the group still count as passed.
    if (!hint->chapter.empty() && !SameChapterText(hint->chapter, chapter.name) &&
        chapters_.SameGroup(hint->chapter, chapter.name)) {
      continue;
    }
    RaiseKeywords(*store, hint->includeKeywords);
    // The target's exclude keywords stay unset because they would mark it as done.
    if (hint != target) RaiseKeywords(*store, hint->excludeKeywords);
  }
  // Reached only with a known target, after the keywords before it are in place.
  hints_.SetCursor(target->index);
}

// Does for goals what ApplyGlobalHints does for hints, but group by group: groups with a lower id
// are completed and the target group is completed up to the named goal.
void HOMChapter::ApplyGoals(const ChapterInfo& chapter) {
  if (chapter.goal.empty()) return;
  const size_t open = chapter.goal.find('[');
  // For "act1[key]" open is 4 and the closing bracket is at 8, giving group "act1" and the 3
  // characters "key". Without a bracket the whole text is the group.
  const std::string groupName = chapter.goal.substr(0, open);
  std::string goalName;
  if (open != std::string::npos) {
    const size_t close = chapter.goal.find(']', open);
    // Without a closing bracket the rest of the text is taken as the goal.
    goalName = chapter.goal.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }
  const GoalGroupInfo* targetGroup = goals_.Find(groupName);
  if (!targetGroup) {
    LOG_BADDATA("Goal " << groupName << "for chapter " << chapter.name << " doesn't exist!");
    return;
  }
  const GoalInfo* targetGoal = nullptr;
  if (!goalName.empty()) {
    for (const std::unique_ptr<GoalInfo>& goal : targetGroup->goals) {
      if (SameChapterText(goal->name, goalName)) {
        targetGoal = goal.get();
        break;
      }
    }
    // A goal that is not found is logged and then treated like a chapter that names just the
    // group.
    if (!targetGoal) LOG_BADDATA("Goal '" << goalName << "' was not found in group '" << groupName << "' !!");
  }
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  for (const auto& [hash, group] : goals_.Records()) {
    // Skips instead of stopping, so the result does not depend on the order of the records.
    if (group->id > targetGroup->id) continue;
    const bool isTargetGroup = group == targetGroup;
    size_t walked = 0;
    bool cut = false;
    for (; walked < group->goals.size(); ++walked) {
      const GoalInfo& goal = *group->goals[walked];
      const bool otherSubgame = !goal.subgame.empty() && !HOMGameRMS::IsCurrentMode(goal.subgame, true);
      // As with hints, a goal of another chapter matters only when that chapter shares this one's
      // group.
      const bool otherChapter = !goal.chapter.empty() && !SameChapterText(goal.chapter, chapter.name) &&
                                chapters_.SameGroup(goal.chapter, chapter.name);
      if (otherSubgame || otherChapter) {
        // The first such goal ends the walk of its group. Include keywords raised before it stay,
        // but the group gets no exclude keywords.
        cut = true;
        break;
      }
      RaiseKeywords(*store, goal.includeKeywords);
      // The target's own include keywords are raised before stopping. With goals a, b, c and
      // target b, a and b are included and below only a is excluded.
      if (isTargetGroup && &goal == targetGoal) break;
    }
    // A target group without a named goal has its goals opened but none of them marked as done.
    if (cut || (isTargetGroup && !targetGoal)) continue;
    // Every goal before the target (all of a group without it) counts as done.
    for (const std::unique_ptr<GoalInfo>& goal : group->goals) {
      if (isTargetGroup && goal.get() == targetGoal) break;
      RaiseKeywords(*store, goal->excludeKeywords);
    }
  }
}

void HOMChapter::ApplyItems(const ChapterInfo& chapter, Warnings warnings) {
  HOMInventory& inventory = HOMInventory::Instance();
  for (const num::HashedValue& entry : chapter.gainItems) {
    const std::string item = entry.name.GetName();
    // A count of 0 or less in the data means one item.
    const int wanted = std::max(entry.value, 1);
    // The entry is looked up first, so the count is asked only for items the inventory knows.
    const int held = inventory.FindEntry(item) ? inventory.GetCount(item) : 0;
    if (held >= wanted) continue;
    if (warnings == Warnings::kLogged) {
      LOG_WARNING("Warning!! Reached chapter '" << chapter.name << "' without enough of items '" << item << "' !!");
    }
    // Adds just the shortfall: 3 wanted and 1 held adds 2. A larger stock is left as it is.
    inventory.Add(item, HOMInventory::Arrival::kArrived, wanted - held);
  }
  // Runs after the gains, so an item in both lists ends up removed.
  for (const std::string& item : chapter.usedItems) {
    if (!inventory.HasItem(item, HOMInventory::UnitCheck::kAtLeastOne, HOMInventory::CompleteCheck::kAny)) continue;
    if (warnings == Warnings::kLogged) {
      LOG_WARNING("Warning!! Reached chapter '" << chapter.name << "', item '" << item
                                                << "' should have been completely used up!!");
    }
    inventory.Remove(item, HOMInventory::Units::kAll, HOMInventory::Reuse::kCounted);
  }
}

void HOMChapter::ApplyKeywords(const ChapterInfo& chapter, Warnings warnings) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  for (const num::HashedValue& entry : chapter.keywords) {
    const std::string keyword = entry.name.GetName();
    const int level = std::max(entry.value, 1);
    // A keyword already at a higher level is not lowered.
    if (store->GetKeywordLevel(keyword) >= level) continue;
    if (warnings == Warnings::kLogged) {
      LOG_WARNING("Warning!! Reached chapter '" << chapter.name << "' without having keyword '" << keyword
                                                << "' being set!!");
    }
    // The level travels in the text: keyword "door" at level 2 is set as "door[2]".
    store->SetKeywords(keyword + "[" + std::to_string(level) + "]", HOMGameRMS::KeywordStorage::Permanent, 0,
                       HOMGameRMS::KeywordNotify::Notify);
  }
}

void HOMChapter::RecordChapter(const ChapterInfo& chapter, const ChapterInfo* previous) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  GenStringData& strings = store->GetStringData();
  // The name is empty when no chapter came before, which replaces any older entry.
  strings.SetString(kChapterInfoSet, "prev", previous ? previous->name : std::string());
  strings.SetString(kChapterInfoSet, "current", chapter.name);
}

// Fills in the record for progress that has none. An existing record is left alone, so repeated
// calls do not overwrite it.
void HOMChapter::RecordChapterOfProgress() {
  if (chapters_.GetRecordedChapter()) return;
  if (const ChapterInfo* chapter = chapters_.GetCurrentChapter()) RecordChapter(*chapter, nullptr);
}

void HOMChapter::ChangeToChapterRoom() {
  if (roomChangeStarted_) return;
  roomChangeStarted_ = true;
  HOMGameState* state = HOMGameState::GetCurrent();
  if (!state) {
    LOG_ERROR("Error!! There is no active state for chapter room change!!");
    return;
  }
  // The room may already be there, for example after ForceRoomLoad. The card is then shown
  // directly instead of waiting for a load event.
  if (state->GetRoom() && SameChapterText(state->GetRoom()->GetName(), current_->room)) {
    ShowChapterCard();
    return;
  }
  const tutorial::Tutorial* tutorial = state->GetTutorial();
  if (tutorial && tutorial->IsNavigationBlocked()) {
    LOG_ERROR("Cutscene unable to continue because tutorial blocks navigation!!");
    // No room change will follow, so the chapter is given up and another can be started.
    Reset();
    return;
  }
  // The card is not shown here; OnRoomLoaded does that once the room has loaded.
  state->GoToRoom(current_->room, -1.0f, HOMGameState::ClosePopups::kYes);
}

// Reacts to any load of the chapter's room, whoever asked for it; cardShown_ keeps a later load
// from showing a second card.
void HOMChapter::OnRoomLoaded(HOMRoom* room, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMChapter*>(listener);
  if (room && self->current_ && !self->forcingRoomLoad_ && SameChapterText(room->GetName(), self->current_->room)) {
    self->ShowChapterCard();
  }
}

void HOMChapter::ShowChapterCard() {
  if (cardShown_) return;
  // Set before the work below, so a call arriving in the meantime does nothing.
  cardShown_ = true;
  ReleaseOtherRoomResources();
  std::unique_ptr<HOMOverlay> card = cardMaker_ ? cardMaker_(current_->name) : nullptr;
  if (!card) {
    // Nothing would ever close the presentation: the next chapter must still be able to start.
    LOG_ERROR("No chapter card for chapter '" << current_->name << "' !!");
    Reset();
    return;
  }
  // Taken before the move empties the owner. The pointer does not own the card and is only
  // compared with removed overlays.
  card_ = card.get();
  HOMPopupManager::Instance().QueuePopup(std::move(card), OverlayPlace::kFront, std::string(), std::string(),
                                         std::string());
}

// The card hides the room while it shows: a quiet moment to let go of what other rooms left
// loaded and this one does not use.
void HOMChapter::ReleaseOtherRoomResources() {
  HOMGameState* state = HOMGameState::GetCurrent();
  HOMRoomResMan* resources = HOMRoomResMan::Instance();
  if (state && state->GetRoom() && resources) resources->FlushOtherRooms(state->GetRoom());
}

// Goes by the overlay's type, so other popups that start during a presentation do not launch the
// cutscene.
void HOMChapter::OnOverlayStarted(HOMOverlay* overlay, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMChapter*>(listener);
  if (self->current_ && overlay && overlay->GetType() == kOverlayChapter) self->StartChapterCutscene();
}

void HOMChapter::StartChapterCutscene() {
  if (cutsceneStarted_) return;
  cutsceneStarted_ = true;
  HOMGameState* state = HOMGameState::GetCurrent();
  if (!state) {
    LOG_ERROR("Error!! There is no active state for chapter cutscene to start!!");
    return;
  }
  HOMRoom* room = state->GetRoom();
  if (!room) {
    LOG_ERROR("Error!! There is no room in the active state for chapter cutscene to start!!");
    return;
  }
  // A chapter without a cutscene shows its card alone.
  if (current_->cutscene.empty()) return;
  auto story = std::make_unique<HOMStoryBoardElement>(room);
  // Shows an empty text for 0.1 seconds at priority 9999.
  room->ShowMessage(std::string(), 0.1f, 9999);
  // Set up while this function still owns the element; the next call hands it to the popup
  // manager.
  story->Setup(current_->cutscene, std::string(), std::string());
  HOMPopupManager::Instance().QueuePopup(std::move(story), OverlayPlace::kFront, std::string(), std::string(),
                                         std::string());
}

void HOMChapter::OnOverlayClosing(HOMOverlay* overlay, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMChapter*>(listener);
  // Reset also clears card_, so the removal event that follows for the same card does nothing
  // more.
  if (self->current_ && overlay && overlay->GetType() == kOverlayChapter) self->Reset();
}

// A card closed at once (CloseAll without animation) is removed without a closing event: its
// removal ends the presentation too, or no chapter could start again.
void HOMChapter::OnOverlayRemoved(HOMOverlay* overlay, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMChapter*>(listener);
  if (overlay && overlay == self->card_) self->Reset();
}

void HOMChapter::ShowChapterMessage() {
  HOMGameState* state = HOMGameState::GetCurrent();
  if (!current_ || current_->description.empty() || !state) return;
  // The index counts from 0 and the player sees numbers from 1.
  const int number = current_->index + 1;
  HOMRoom* room = state->GetRoom();
  // The state gets the first chance, even without a room; the room's own message is the fallback
  // when the state declines.
  if (state->ShowChapterMessage(*current_, number, room) || !room) return;
  // The number is appended to the description: description "chapter" with index 2 gives
  // "chapter3".
  room->ShowMessage(current_->description + std::to_string(number), HOMGameState::kGlobalHintSeconds,
                    HOMGameState::kGlobalHintPriority);
}

// Works only while a presentation is running, because Reset clears current_.
void HOMChapter::RunEndActions() {
  if (current_ && !current_->endActions.empty()) RunOnStateRoom(current_->endActions, "chapter end actions");
}

}  // namespace hom
