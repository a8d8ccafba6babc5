/*
 * Runs scripted actions that play or show something: sounds, cutscenes, videos, dialogs, stories
 * and journal entries, plus following an object inside a video. Most of them finish within Execute
 * and set done first, so that an early return still leaves them finished. Two can outlive it: the
 * video sync clears done again and copies values on Tick until its video is released, and the
 * story start retries on Tick while another story is open. Overlays are built and configured here,
 * then their ownership moves to the popup manager's queue; a cutscene item moves to its room in
 * the same way.
 */
#include "hom/actions/hom_actions_media.h"

#include <string>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "audio/audio_manager.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_manager.h"
#include "cutscene/video/video.h"
#include "graphics/theora_stream.h"
#include "hom/actions/hom_actions.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/action_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_cutscene.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_video.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_video_state.h"
#include "hom/story/hom_dialog_element.h"
#include "hom/story/hom_story_board_element.h"

namespace hom {
namespace {

// The full-screen cutscene is drawn in front of the room's items.
constexpr int kFullScreenCutsceneLayer = -2;
// A story clears the room's message line for as long as it could show.
constexpr float kClearMessageSeconds = 0.1f;
constexpr int kClearMessageNumber = 9999;

// A flag parameter is on when given and not beginning with 0.
bool IsOn(const std::string& flag) { return !flag.empty() && flag[0] != '0'; }

// Overlays the actions open wait behind those already running.
void QueueModal(std::unique_ptr<HOMOverlay> overlay, const std::string& effect) {
  // Takes ownership of the overlay, so callers must finish configuring it first; their pointer is
  // empty afterwards.
  HOMPopupManager::Instance().QueuePopup(std::move(overlay), OverlayPlace::kBack, std::string(), std::string(),
                                         effect);
}

// Does nothing when there is no journal screen, so callers need no check of their own.
void OpenJournalScreen() {
  if (HOMJournalUI* screen = HOMJournalUI::Instance()) screen->Open(std::string(), -1);
}

}  // namespace

// Var2 picks the kind of playback and Var1 names what to play. An unknown kind is no error: Var1
// "door" with Var2 "xyz" plays "door" as a plain sound.
void HOMActionTriggerSound::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  const std::string& name = record.value1;
  // Lower-cased, so "Loop" and "loop" choose the same branch.
  const std::string kind = ToLower(record.value2);
  audio::AudioManager& audio = audio::AudioManager::Instance();
  if (kind == "event") {
    // A room sound event: the sound the event record of that name plays when activated.
    HOMAudioManager::Instance().PlayNamedEvent(name, kSoundOnActivate);
  } else if (kind == "loop") {
    LogActionMessage(MSG_COMMENT, "You are using TRIGGER_SOUND to start a loop -- are you sure you know what you are doing?");
    audio.PlayLoop(name);
  } else if (kind == "sting") {
    audio.PlaySting(name);
  } else if (kind == "music") {
    audio.PlayMusic(name, true);
  } else if (kind == "set") {
    // Here Var3 is a switch by presence; any text, even "0", turns it on.
    HOMAudioManager::Instance().PlaySoundSet(name, !record.value3.empty());
  } else if (!kind.empty() || !name.empty()) {
    // Reached with no kind or one not matched above. The complaint below is left for a record
    // where both Var1 and Var2 are empty.
    audio.PlaySound(name, false);
  } else {
    Complain(*this, " Sound need at least Var1 set!");
  }
}

// Builds a temporary cutscene item and gives it to the room. A room is required, a target is not:
// the target only supplies a rectangle and a layer.
void HOMActionStartCutscene::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (!room) {
    Complain(*this, " Start cutscene needs valid room!");
    return;
  }
  if (record.value1.empty()) {
    Complain(*this, " Start cutscene need at least Var1 set!");
    return;
  }
  // The whole screen, or the target's rectangle; InitRelative turns it into screen pixels.
  Vec2 position(0.0f, 0.0f);
  // Sizes are fractions here, so 1 by 1 from the origin covers everything.
  Vec2 size(1.0f, 1.0f);
  int layer = kFullScreenCutsceneLayer;
  // Var2 can force the full screen although there is a target. With a target on layer 5, an empty
  // Var2 or "0" gives that item's rectangle on layer 6, while "1" gives the full screen on layer
  // -2.
  if (item && !IsOn(record.value2)) {
    position = item->GetPosition(Placement::kAbsolute);
    size = item->GetSize();
    layer = item->GetLayer() + 1;
  }
  std::unique_ptr<HOMItemCutscene> cutscene = HOMItemCutscene::Create(room);
  if (!cutscene) return;
  // A cutscene comes and goes with its action: the item state store never keeps it.
  cutscene->SetSavesState(false);
  cutscene->SetRestoresState(false);
  cutscene->InitRelative(record.value1, record.value1, position, size, layer, record.value1);
  // Ownership passes to the room, so all setup has to be done above this line.
  room->AddItem(std::move(cutscene));
  // The new item brings its own layer, so the room's order must be sorted again; this asks for it
  // later and not during the action.
  room->SortItems(SortTiming::kLater);
}

// Loads the video's room into the video state and switches the game to that state. Var2 names
// actions that run in either case: at once when loading fails, deferred when the video plays.
void HOMActionPlayVideo::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty()) {
    Complain(*this, " play_video action requires at least Var1 set!");
    return;
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  HOMVideoState* videoState = options ? options->GetVideoState() : nullptr;
  if (!videoState) return;
  // The follow-up actions still run on failure, so a script waiting on them is not stuck behind a
  // video that cannot be loaded.
  if (!videoState->LoadRoom(record.value1)) {
    if (room) room->RunActions(record.value2, nullptr, ActionTiming::kNow, std::string());
    return;
  }
  // The room's next update comes after the video, when the game is back.
  if (room && !record.value2.empty()) {
    room->RunActions(record.value2, nullptr, ActionTiming::kDeferred, std::string());
  }
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // Read before the switch is requested, while the flow still names the state the game is leaving
  // and must come back to.
  videoState->SetReturnState(flow.GetCurrentStateName());
  flow.SwitchState(std::string(), videoState->GetName(), std::string(), nullptr);
}

// The release signal holds a plain pointer to this action, so it must be withdrawn before the
// object goes away. This also runs when no listener was ever set.
HOMActionSyncToVideo::~HOMActionSyncToVideo() { StopListening(); }

void HOMActionSyncToVideo::StopListening() {
  cutscene::VFXEntryManager::Instance().EntryReleased.RemoveListener(this);
}

// Validates everything while done is true, so each failed check can simply return. Once a video
// item is found, done is cleared and the action lives on through Tick.
void HOMActionSyncToVideo::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  done = true;
  if (!item) {
    Complain(*this, " video sync action must have a valid ItemID!!");
    return;
  }
  if (!room) {
    Complain(*this, " video sync action must be in a valid room!!");
    return;
  }
  if (record.value1.empty() || record.value2.empty()) {
    Complain(*this, " video sync action must have valid VAR1, VAR2!!");
    return;
  }
  HOMItem* found = room->FindItem(record.value1, NeighbourSearch::kThisRoom);
  if (!found) {
    Complain(*this, " video sync could not find item '" + record.value1 + "' in room!!");
    return;
  }
  // LookUp casts the item's untyped effect pointer, so the item's type is checked here first.
  if (found->GetTypeName() != cutscene::Video::kTypeKey) {
    Complain(*this, " item '" + record.value1 + "' is not a valid video object!!");
    return;
  }
  done = false;
  videoItem = found;
  // Tried at once, so a video that is already there is followed without waiting for a tick.
  LookUp();
}

// Has three outcomes: no effect yet leaves videoItem set so that Tick tries again, a missing
// object ends the action, and a found object starts the following.
void HOMActionSyncToVideo::LookUp() {
  void* effect = videoItem->GetEffectObject();
  if (!effect) return;
  // A video item's visual is a cutscene entry; only a video has objects to follow.
  video = dynamic_cast<cutscene::Video*>(static_cast<cutscene::VFXEntry*>(effect));
  videoObject = video ? video->FindObject(ActionRecord(*this).value2) : nullptr;
  // A null videoItem marks the search as over; Tick would otherwise repeat it.
  videoItem = nullptr;
  if (!videoObject) {
    Complain(*this, " video sync could not find video object '" + ActionRecord(*this).value2 + "' in the video!!");
    video = nullptr;
    done = true;
    return;
  }
  // From here on video and videoObject point into an entry owned elsewhere. Without this notice
  // they would dangle once that entry is released.
  cutscene::VFXEntryManager::Instance().EntryReleased.SetListener(this, &HOMActionSyncToVideo::OnEntryReleased,
                                                                  nullptr);
}

// First settles a pending lookup, then copies the object's current state into this action's
// values.
void HOMActionSyncToVideo::Tick(float seconds) {
  HOMAction::Tick(seconds);
  // Expired differs from null: null means the lookup has ended, expired means the item vanished
  // while still being waited for.
  if (videoItem.IsExpired()) {
    // The video item died before its video came: there is nothing left to follow.
    videoItem = nullptr;
    done = true;
    return;
  }
  if (videoItem) LookUp();
  // Covers both the wait for the video and a target that is gone; the values then keep their last
  // contents.
  if (!videoObject || !item) return;
  // Scales alpha from 0..255 to 0..1, so 255 becomes 1.0 and 51 becomes 0.2.
  value1 = videoObject->GetAlpha() / 255.0f;
  value2 = videoObject->rotation;
  value3 = videoObject->keyframeScale;
  // Centres the target on the video object. On one axis, position 100, object size 200 and item
  // size 50 give 100 + 150 * 0.5 = 175, so both centres lie at 200.
  offset = videoObject->position + (videoObject->size - item->GetSize()) * 0.5f;
}

// Gets the action back from the listener pointer registered in LookUp.
void HOMActionSyncToVideo::OnEntryReleased(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMActionSyncToVideo*>(listener);
  // Releases of other entries arrive here too and must not end this action.
  if (!self->video || entry != self->video) return;
  self->video = nullptr;
  self->videoObject = nullptr;
  // Both pointers are cleared before this, so a later Tick stops at its null check.
  self->done = true;
}

// Loads the video before anything is queued; on failure the overlay is destroyed here and the
// queue never sees it.
void HOMActionStartVideoOverlay::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty()) {
    Complain(*this, " start_video_overlay action requires at least Var1 set!");
    return;
  }
  const std::string kind = record.value2.empty() ? std::string(HOMOverlayVideo::kName) : record.value2;
  std::unique_ptr<HOMOverlayVideo> overlay = HOMOverlayVideo::Create();
  if (!overlay || !overlay->Load(record.value1, kind)) {
    LogActionMessage(MSG_BADDATA, "Failed to start video overlay '" + record.value1 + "' !!");
    return;
  }
  // The action's room comes first, then the room of the target item. With neither, the overlay is
  // queued without a room.
  HOMRoom* where = room ? room.Get() : (item ? item->GetRoom() : nullptr);
  if (where) overlay->SetRoom(where);
  QueueModal(std::move(overlay), std::string());
}

void HOMActionStartDialog::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty()) {
    Complain(*this, " Start dialog need at least Var1 to be set!");
    return;
  }
  // Asks about overlays whether or not they have started, so a dialog still waiting in the queue
  // counts as a duplicate too.
  if (HOMPopupManager::Instance().IsOverlayOpen(record.value1, StartedOnly::kNo)) {
    Complain(*this, " Adding the same dialog twice.");
    return;
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  // The options object builds the dialog, with Var2 passed along to it; without options no dialog
  // opens.
  std::unique_ptr<HOMDialogElement> dialog = options ? options->CreateDialogElement(room, record.value2) : nullptr;
  if (!dialog) return;
  dialog->SetDialog(record.value1);
  // Only the hiding variant links the target to the dialog.
  if (hideItem && item) dialog->SetLinkedItem(item);
  QueueModal(std::move(dialog), record.value3);
}

void HOMActionEndDialog::Execute() {
  done = true;
  const std::string& name = ActionRecord(*this).value1;
  // The search is limited to dialogs, so another overlay of the same name is not closed. Finding
  // none is not an error.
  if (HOMOverlay* dialog = HOMPopupManager::Instance().FindPopup(name, kOverlayDialog, nullptr)) {
    dialog->Close(std::string());
  }
}

// Unlike its neighbours it does not set done up front: only a missing Var1 or a story that was
// really queued ends it.
void HOMActionStartStory::Execute() {
  if (ActionRecord(*this).value1.empty()) {
    Complain(*this, " Start story needs at least Var1 to be set!");
    done = true;
    return;
  }
  TryOpen();
}

void HOMActionStartStory::Tick(float seconds) {
  HOMAction::Tick(seconds);
  // Waits for started so that nothing opens ahead of Execute, and stops at done so that the story
  // is not queued twice.
  if (started && !done) TryOpen();
}

void HOMActionStartStory::TryOpen() {
  // Returns with done unset, which is what makes Tick try again. Of two story actions run
  // together, the second waits until no story overlay is left.
  if (HOMPopupManager::Instance().HasOverlayOfTypes({kOverlayStory}, nullptr)) return;
  const ActionInfo& record = ActionRecord(*this);
  auto story = std::make_unique<HOMStoryBoardElement>(room);
  if (room) room->ShowMessage(std::string(), kClearMessageSeconds, kClearMessageNumber);
  story->Setup(record.value1, record.value2, record.value3);
  // The fading variant names its effect; the plain one passes an empty string. Setup has to come
  // first because the story is moved away here.
  QueueModal(std::move(story), fade ? "fadetoblack" : std::string());
  done = true;
}

// Without Var1 the show variant merely opens the journal, while the add variant has nothing to add
// and complains.
void HOMActionJournal::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty()) {
    if (show) {
      OpenJournalScreen();
    } else {
      Complain(*this, " Add Journal needs at least Var1 to be set!");
    }
    return;
  }
  if (!HOMJournal::IsEnabled()) {
    Complain(*this, " Journal not enabled! If you want journals for this game, please inform programmer to enable it.");
    return;
  }
  HOMJournal* journal = HOMJournal::GetCurrent();
  HOMJournalEntry* entry = journal ? journal->AddEntry(record.value1, record.value2, HOMJournal::Select::kYes) : nullptr;
  if (!entry) return;
  // The screen opens only when the entry brought new pages: with a count of 0 it stays closed, yet
  // the room is still told below.
  if (show && entry->CountNewPages() > 0) OpenJournalScreen();
  // Passes the target named in the record, not this action's item pointer, so it works without a
  // live item.
  if (room) room->OnJournalEntry(record.targetItem);
}

std::unique_ptr<HOMAction> CreateTriggerSoundAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTriggerSound>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStartCutsceneAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartCutscene>(target, record, room);
}

std::unique_ptr<HOMAction> CreatePlayVideoAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionPlayVideo>(target, record, room);
}

std::unique_ptr<HOMAction> CreateSyncToVideoAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionSyncToVideo>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStartVideoOverlayAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartVideoOverlay>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStartDialogAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // The two dialog creators build the same class; this one never links the target, the hiding one
  // does if there is a target.
  return std::make_unique<HOMActionStartDialog>(target, record, room, HOMActionStartDialog::Hide::kNo);
}

std::unique_ptr<HOMAction> CreateStartDialogHideAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartDialog>(target, record, room, HOMActionStartDialog::Hide::kYes);
}

std::unique_ptr<HOMAction> CreateEndDialogAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionEndDialog>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStartStoryAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // Fade only chooses the queue effect; waiting for an open story is the same in both variants.
  return std::make_unique<HOMActionStartStory>(target, record, room, HOMActionStartStory::Fade::kNo);
}

std::unique_ptr<HOMAction> CreateStartStoryFadeAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartStory>(target, record, room, HOMActionStartStory::Fade::kYes);
}

std::unique_ptr<HOMAction> CreateAddJournalAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // Adds without opening the journal screen; the show creator below also opens it when there are
  // new pages.
  return std::make_unique<HOMActionJournal>(target, record, room, HOMActionJournal::Show::kNo);
}

std::unique_ptr<HOMAction> CreateShowJournalAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionJournal>(target, record, room, HOMActionJournal::Show::kYes);
}

}  // namespace hom
