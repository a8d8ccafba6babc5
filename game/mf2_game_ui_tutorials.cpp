// The HUD's own tutorials (the map, locket and instructions buttons explained once each) and
// the statistics behind the no-hint achievements and the story-skip count.
#include <strings.h>

#include <string>
#include <vector>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "hom/data/hint_data.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item_queue.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_story.h"
#include "hom/transitions/hom_transition_manager.h"
#include "ui/ui_widget.h"

namespace {

// The framework's family numbers: the find-list scenes, the close-ups, and the find-list kind
// that counts with them for the scene achievement.
constexpr int kFindListKind = 1;
constexpr int kCloseUpKind = 2;
constexpr int kOtherFindListKind = 19;
constexpr const char* kSlaveSceneType = "ho_slave";

// The tutorial values the HUD reads and writes.
constexpr int kArmed = 1;
// ArmTutorials turns a stored kArmed back into a raised flag; kDone, like any other value, leaves
// the flag down.
constexpr int kDone = 2;
// The stage is written as a tutorial starts: 2 for the locket, 3 for the map. ArmLocketTutorial
// wants stage 1, so the locket cannot be armed while either of these stands.
constexpr int kLocketStage = 2;
constexpr int kMapStage = 3;

// A mini-game that counts for the hint statistics: one with a record, neither a close-up nor
// the find-list game of one.
const hom::MinigameInfo* CountedRecord(const hom::HOMMinigameBase* minigame) {
  // A null mini-game and one without a record both end as null, so the handlers need a single
  // test.
  const hom::MinigameInfo* record = minigame ? minigame->GetInfo() : nullptr;
  if (!record || minigame->GetTag() == kCloseUpKind) return nullptr;
  return strcasecmp(record->Type.c_str(), kSlaveSceneType) == 0 ? nullptr : record;
}

// OnMinigameStarted stores this value and OnMinigameCompleted compares with it, so both must hash
// the name the same way and in the same signed 32-bit form.
int32_t NameHash(const hom::MinigameInfo& record) { return static_cast<int32_t>(HashName(record.Name, true)); }

// Any mode above 0 passes here, while the map tutorial asks for exactly 2: in mode 1 the locket
// and help tutorials can be armed but the map's cannot.
bool TutorialMode() { return GetProfileValue(profile::kTutorialMode) > 0; }

}  // namespace

// --- Arming ------------------------------------------------------------------------------------

void MF2GameUI::ArmMapTutorial() {
  const ui::UIWidget* button = mapButton_.Get();
  if (!button || !button->IsVisible() || GetProfileValue(profile::kTutorialMode) != 2) return;
  mapTutorialArmed_ = true;
  // The flag drives the poll; the profile value lets ArmTutorials raise that flag again later.
  SetProfileValue(profile::kMapTutorial, kArmed);
  tutorialPoll_ = math::Counter(kTutorialPollTime);
}

void MF2GameUI::ArmLocketTutorial() {
  const ui::UIWidget* button = locketButton_.Get();
  if (!button || !button->IsVisible() || !TutorialMode() || GetProfileValue(profile::kTutorialStage) != 1) return;
  locketTutorialArmed_ = true;
  SetProfileValue(profile::kLocketTutorial, kArmed);
  // The room is remembered because the tutorial waits for a different one: armed in "hall",
  // TryLocketTutorial keeps declining in "Hall" and may go ahead in "attic".
  HOMGameState* state = HOMGameState::GetCurrent();
  const hom::HOMRoom* room = state ? state->GetRoom() : nullptr;
  locketTutorialRoom_ = room ? room->GetName() : std::string();
  tutorialPoll_ = math::Counter(kTutorialPollTime);
}

// Nothing goes into the profile here, so unlike the other two this arming is dropped by the next
// ArmTutorials. Once the tutorial has started, kHelpTutorialDone refuses further arming.
void MF2GameUI::ArmHelpTutorial() {
  if (!hintsEnabled_ || GetProfileValue(profile::kHelpTutorialDone) != 0 || !TutorialMode()) return;
  helpTutorialArmed_ = true;
  tutorialPoll_ = math::Counter(kTutorialPollTime);
}

void MF2GameUI::DisarmMapTutorial() {
  mapTutorialArmed_ = false;
  // Written whether or not the tutorial was armed, so that ArmTutorials will not raise the flag
  // again.
  SetProfileValue(profile::kMapTutorial, kDone);
}

void MF2GameUI::DisarmLocketTutorial() {
  locketTutorialArmed_ = false;
  SetProfileValue(profile::kLocketTutorial, kDone);
}

// Both stored flags are assigned, not merely raised, so a flag left up under other profile values
// comes down.
void MF2GameUI::ArmTutorials() {
  locketTutorialArmed_ = GetProfileValue(profile::kLocketTutorial) == kArmed;
  mapTutorialArmed_ = GetProfileValue(profile::kMapTutorial) == kArmed;
  helpTutorialArmed_ = false;
  tutorialPoll_ = math::Counter(kTutorialPollTime);
}

// --- The poll ----------------------------------------------------------------------------------

void MF2GameUI::UpdateTutorialPoll(float dt) {
  // One tutorial is attempted per interval, in the order locket, map, help. An armed locket
  // tutorial holds the others back even while its own attempts fail, for instance until the player
  // changes rooms.
  void (MF2GameUI::*attempt)() = nullptr;
  if (locketTutorialArmed_) {
    attempt = &MF2GameUI::TryLocketTutorial;
  } else if (mapTutorialArmed_) {
    attempt = &MF2GameUI::TryMapTutorial;
  } else if (helpTutorialArmed_) {
    attempt = &MF2GameUI::TryHelpTutorial;
  }
  if (!attempt) return;
  // The counter runs only while something is armed.
  tutorialPoll_.Update(dt);
  if (!tutorialPoll_.IsDone()) return;
  // Restarted before the attempt, so a failed attempt is repeated after a whole interval and not
  // on the next frame.
  tutorialPoll_ = math::Counter(kTutorialPollTime);
  (this->*attempt)();
}

// A missing, hidden or moving button gives the same answer, and the caller tries again at the next
// poll.
bool MF2GameUI::IsButtonStill(const ui::WidgetRef& button) {
  const ui::UIWidget* widget = button.Get();
  return widget && widget->IsVisible() && !widget->IsAnimating();
}

bool MF2GameUI::NoPopups() {
  const hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  // Requests are counted as well, so a popup asked for but not yet up also holds the tutorials
  // back.
  return !popups.PopupsUp() && popups.GetEntries().empty() && popups.GetRequestCount() == 0;
}

// Returns the current state when nothing in it is pending, otherwise null. A non-null result has a
// room, which TryLocketTutorial relies on when it reads the room's name without a test.
HOMGameState* MF2GameUI::QuietGameState(StateInput input) const {
  HOMGameState* state = HOMGameState::GetCurrent();
  hom::HOMRoom* room = state ? state->GetRoom() : nullptr;
  if (!room) return nullptr;
  // Nothing of the state's own is under way while it takes the player's input.
  if (input == StateInput::kFree && state->GetInputBlock() != HOMGameState::InputBlock::kFree) return nullptr;
  // These tests apply to both kinds of input. kHeldByOverlay skips just the input block test
  // above, as the help tutorial starts over an open mini-game overlay.
  if (state->IsStateChangeQueued(true) || state->IsChangePending() || state->GetTutorial()) return nullptr;
  if (hom::HOMItemQueue::Instance().GetWaitingCount() > 0 || !room->GetDeferredActions().empty()) return nullptr;
  return state;
}

void MF2GameUI::TryMapTutorial() {
  if (!IsButtonStill(mapButton_) || hom::HOMItemTransitionManager::Instance().HasActive() || !NoPopups()) return;
  HOMGameState* state = QuietGameState(StateInput::kFree);
  if (!state) return;
  // Disarming comes after every test that can fail and before the start: a failed attempt stays
  // armed for the next poll, and a started tutorial is not polled again.
  DisarmMapTutorial();
  SetProfileValue(profile::kTutorialStage, kMapStage);
  state->StartTutorial(kMapTutorial);
}

void MF2GameUI::TryLocketTutorial() {
  if (!IsButtonStill(locketButton_) || hom::HOMItemTransitionManager::Instance().HasActive() || !NoPopups()) return;
  HOMGameState* state = QuietGameState(StateInput::kFree);
  // In the room where it was armed, compared without regard to case, the tutorial stays armed and
  // waits.
  if (!state || strcasecmp(state->GetRoom()->GetName().c_str(), locketTutorialRoom_.c_str()) == 0) return;
  DisarmLocketTutorial();
  SetProfileValue(profile::kTutorialStage, kLocketStage);
  state->StartTutorial(kLocketTutorial);
}

void MF2GameUI::TryHelpTutorial() {
  if (!hintsEnabled_ || !IsButtonStill(instructionsButton_) || hom::HOMItemTransitionManager::Instance().HasActive()) {
    return;
  }
  const hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  const std::vector<hom::HOMPopupManager::OverlayEntry>& overlays = popups.GetEntries();
  // The other two tutorials want no overlay at all; this one wants the first entry to be a
  // mini-game's. The test for an empty list must precede front(), which is undefined on an empty
  // vector.
  if (popups.PopupsUp() || overlays.empty() || !overlays.front().overlay ||
      overlays.front().overlay->GetType() != hom::kOverlayMinigame) {
    return;
  }
  HOMGameState* state = QuietGameState(StateInput::kHeldByOverlay);
  if (!state) return;
  helpTutorialArmed_ = false;
  hintWidgetCleanup_ = true;
  // Marked done at the start, not at the end, so a tutorial cut short is not armed again.
  SetProfileValue(profile::kHelpTutorialDone, 1);
  state->StartTutorial(kHelpTutorial);
}

// --- Listeners ---------------------------------------------------------------------------------

void MF2GameUI::RegisterListeners() {
  // Drops an earlier registration first, so this may be called again. The handlers get this HUD as
  // a raw pointer, so StopEventListeners must run before the HUD is destroyed.
  StopEventListeners();
  HOMStory& story = HOMStory::Instance();
  story.OnStoryStarted().SetListener(this, &OnStoryOpened, nullptr);
  story.OnStoryStopped().SetListener(this, &OnStoryClosed, nullptr);
  story.OnStorySkipped().SetListener(this, &OnStorySkipped, nullptr);
  hom::HOMChapter::Instance().OnCardShown.SetListenerEx(this, &OnChapterCompleted, nullptr);
  hom::HOMMinigameManager& minigames = hom::HOMMinigameManager::Instance();
  minigames.GetEvent(hom::HOMMinigameManager::kStarted).SetListenerEx(this, &OnMinigameStarted, nullptr);
  minigames.GetEvent(hom::HOMMinigameManager::kFinished).SetListenerEx(this, &OnMinigameCompleted, nullptr);
  // Marks the registration as made: while this is null, StopEventListeners returns at once and
  // removes nothing.
  listenedStory_ = &story;
}

void MF2GameUI::StopEventListeners() {
  if (!listenedStory_) return;
  // A story manager made since is not the one told of this HUD.
  if (HOMStory* story = HOMStory::Existing(); story && story == listenedStory_) {
    story->OnStoryStarted().RemoveListener(this);
    story->OnStoryStopped().RemoveListener(this);
    story->OnStorySkipped().RemoveListener(this);
  }
  // Cleared so that a second call does nothing. The old pointer is only compared above, never
  // followed, since its manager may be gone.
  listenedStory_ = nullptr;
  hom::HOMChapter::Instance().OnCardShown.RemoveListener(this);
  hom::HOMMinigameManager& minigames = hom::HOMMinigameManager::Instance();
  minigames.GetEvent(hom::HOMMinigameManager::kStarted).RemoveListener(this);
  minigames.GetEvent(hom::HOMMinigameManager::kFinished).RemoveListener(this);
}

void MF2GameUI::OnStoryOpened(HOMStoryPlayer* /*player*/, void* listener, void* /*user*/) {
  // The listener is the pointer RegisterListeners passed, so the cast must name the same class.
  auto* hud = static_cast<MF2GameUI*>(listener);
  hud->HidePanel(kTopPanel);
  hud->HidePanel(kBottomPanel);
}

void MF2GameUI::OnStoryClosed(HOMStoryPlayer* /*player*/, void* listener, void* /*user*/) {
  auto* hud = static_cast<MF2GameUI*>(listener);
  hud->ShowPanel(kTopPanel);
  hud->ShowPanel(kBottomPanel);
}

void MF2GameUI::OnStorySkipped(HOMStoryPlayer* /*player*/, void* /*listener*/, void* /*user*/) {
  SetProfileValue(profile::kStorySkips, GetProfileValue(profile::kStorySkips) + 1);
}

void MF2GameUI::OnMinigameStarted(hom::HOMMinigameBase* minigame, hom::HOMMinigameBase* /*extra*/,
                                  void* /*listener*/, void* /*user*/) {
  const hom::MinigameInfo* record = CountedRecord(minigame);
  if (!record) return;
  const int32_t hash = NameHash(*record);
  // Starting the same game again keeps its hint count, so leaving and returning does not wipe out
  // a hint already used. A game with another name takes over the hash and starts from zero hints.
  if (hash == GetProfileValue(profile::kMinigameHash)) return;
  SetProfileValue(profile::kMinigameHash, hash);
  SetProfileValue(profile::kMinigameHints, 0);
}

void MF2GameUI::OnMinigameCompleted(hom::HOMMinigameBase* minigame, hom::HOMMinigameBase* /*extra*/,
                                    void* /*listener*/, void* /*user*/) {
  const hom::MinigameInfo* record = CountedRecord(minigame);
  // A game that finishes without its round ended changes nothing: the hash and the hint count stay
  // for the next start.
  if (!record || !minigame->IsRoundEnded()) return;
  Achievements* achievements = GameApp::CurrentAchievements();
  if (!achievements) {
    LOG_ERROR("No achievements class to set minigame completion triggers!!");
    return;
  }
  // Only the game last recorded by OnMinigameStarted can count.
  if (NameHash(*record) != GetProfileValue(profile::kMinigameHash)) return;
  // Cleared before the hints are judged, so a game finished with hints is closed too. A second
  // finish without a new start does not match, and a replay begins with a fresh count.
  SetProfileValue(profile::kMinigameHash, 0);
  if (GetProfileValue(profile::kMinigameHints) != 0) return;
  achievements->IncCounter(kNoHintMinigameCounter);
  const int kind = minigame->GetTag();
  // With no hints used, kind 1 or 19 raises both counters, while kind 5 raises just the mini-game
  // counter.
  if (kind == kFindListKind || kind == kOtherFindListKind) achievements->IncCounter(kNoHintSceneCounter);
}

void MF2GameUI::OnChapterCompleted(hom::HOMOverlay* /*card*/, const hom::ChapterInfo* chapter, void* /*listener*/,
                                   void* /*user*/) {
  // The epilogue leaves before the hint count is touched.
  if (IsEpilogueMode()) return;
  const int hints = GetProfileValue(profile::kChapterHints);
  // Read first, then reset for whatever follows, even when nothing is earned. With 2 hints the
  // keyword is not set but counting restarts at 0; with 0 hints and chapter index 3 it is set.
  // Index 0 resets the count and earns nothing.
  SetProfileValue(profile::kChapterHints, 0);
  if (hints != 0 || !chapter || chapter->index == 0) return;
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->SetKeyword(kNoHintChapterKeyword);
}
