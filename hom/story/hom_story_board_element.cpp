/*
 * Carries one story from request to end, mostly through the per-frame update. Setup stores the
 * request and suspends the room's audio, then Start begins the story at once or leaves that to a
 * later Update. Update feeds the shared story manager until the story has finished, then asks for
 * the overlay to be closed; Close stops the story and resumes the audio. The storyStarted_ and
 * closing_ flags decide which of these steps an update takes.
 */
#include "hom/story/hom_story_board_element.h"

#include <vector>

#include "audio/audio_manager.h"
#include "core/string_utils.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/room_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_story.h"
#include "ui/dev/console.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

HOMStoryBoardElement::HOMStoryBoardElement(HOMRoom* room) : HOMOverlay(kName, nullptr), room_(room) {
  SetType(kOverlayStory);
  // The object's address is the listener key, so two overlays alive together keep separate
  // entries. The destructor must remove this one, or a later room release would call back into a
  // deleted object.
  HOMRoomManager::Instance().SetRoomListener(ListenerId(), &OnRoomReleased, this);
}

HOMStoryBoardElement::~HOMStoryBoardElement() {
  HOMStory& story = HOMStory::Instance();
  if (storyStarted_) {
    story.Stop();
    storyStarted_ = false;
  }
  // A newer story overlay that replaced this one may already play its story: that player stays.
  if (!story.IsPlaying()) story.Release();
  if (room_) {
    RunEndActions();
    const RoomInfo* record = room_->GetInfo();
    // The room's own music is tried first; the record's track is started when that gives anything
    // but kPlayed.
    if (HOMAudioManager::Instance().PlayRoomMusic(room_) != HOMAudioManager::kPlayed && record &&
        !record->Music.empty()) {
      audio::AudioManager::Instance().PlayMusic(record->Music, true);
    }
  }
  HOMRoomManager::Instance().RemoveRoomListener(ListenerId());
}

void HOMStoryBoardElement::OnRoomReleased(HOMRoom* room, void* /*listener*/, void* userData) {
  auto* self = static_cast<HOMStoryBoardElement*>(userData);
  if (room && room == self->room_) self->room_ = room->GetParentRoom();
}

bool HOMStoryBoardElement::Setup(const std::string& request, const std::string& endActions,
                                 const std::string& animations) {
  storyStarted_ = false;
  storyRequest_ = request;
  endActions_ = endActions;
  if (!animations.empty()) {
    const std::vector<std::string> names = Tokenize(animations, ",;|", true);
    // A list "fade,drop" opens with fade and closes with drop. A lone "fade" leaves closeAnim_ as
    // it was, and names after the second are ignored.
    if (!names.empty()) openAnim_ = names[0];
    if (names.size() > 1) closeAnim_ = names[1];
  }
  if (room_) room_->SuspendAudio(AmbientLoops::kWith);
  return true;
}

void HOMStoryBoardElement::RunEndActions() {
  if (endActionsRun_ || endActions_.empty() || !room_) return;
  std::string actions;
  // The swap moves the text into a local, which outlives the overlay if an action deletes it.
  actions.swap(endActions_);
  // Marked first: an action may delete this overlay.
  endActionsRun_ = true;
  room_->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
}

bool HOMStoryBoardElement::IsSeeThrough() const {
  if (GetEffect() && !GetEffect()->IsSeeThrough()) return false;
  return !storyStarted_;
}

background::BGScene* HOMStoryBoardElement::GetScene() const {
  HOMStory& story = HOMStory::Instance();
  if (!story.IsPlaying() || story.IsFinished() || !story.GetPlayer()) return nullptr;
  return story.GetPlayer()->GetScene();
}

bool HOMStoryBoardElement::Start(const std::string& /*openAnimation*/, const std::string& effect) {
  HOMInteractionManager::Instance().RequestDefaultCursor(true, false);
  // Must be set before MayStartStory reads it. When the story cannot begin here, Update asks again
  // each frame.
  waitsForEffect_ = !effect.empty();
  if (!waitsForEffect_ && MayStartStory()) StartStory();
  return HOMOverlay::Start(openAnim_, effect);
}

bool HOMStoryBoardElement::MayStartStory() const {
  if (waitsForEffect_ && GetEffect() && !GetEffect()->IsReady()) return false;
  // Begun during a room change (a chapter's film queued as its room slides in), the story's
  // frame and caption would lie over the sliding rooms.
  const HOMGameState* state = HOMGameState::GetCurrent();
  return !state || !state->IsChangingRooms();
}

void HOMStoryBoardElement::StartStory() {
  HOMStory::Instance().Start(storyRequest_, StoryUI::kWith);
  storyStarted_ = true;
}

void HOMStoryBoardElement::Close(const std::string& /*closeAnimation*/) {
  // The manager asks again every frame until the overlay is closed: one close is enough.
  if (closing_) return;
  closing_ = true;
  HOMOverlay::Close(closeAnim_);
  HOMStory::Instance().Stop();
  // With the flag down, Update no longer feeds the story and can reach its close-request branch,
  // which runs the end actions when there is an effect.
  storyStarted_ = false;
  if (!waitsForEffect_) RunEndActions();
  if (room_) room_->ResumeAudio(AmbientLoops::kWith);
}

void HOMStoryBoardElement::Update(float dt) {
  HOMOverlay::Update(dt);
  // Close runs once; what it left running has gone now.
  if (closing_ && !IsClosed() && !GetEffect() && !IsAnimating()) MarkClosed();
  HOMStory& story = HOMStory::Instance();
  if (storyStarted_) {
    // Story time does not advance during an overlay animation, so the opening one costs the story
    // nothing.
    if (IsAnimating() || !IsStarted() || IsCloseRequested() || IsClosed()) return;
    // Passed on at each update, so a pause set by UpdateIdle is lifted by the next ordinary frame.
    if (HOMStoryPlayer* player = story.GetPlayer()) player->SetPaused(paused_);
    story.Update(dt);
    if (!story.IsFinished()) return;
    if (!waitsForEffect_) RunEndActions();
    RequestClose();
  } else if (IsCloseRequested()) {
    if (waitsForEffect_ && IsEffectDone()) RunEndActions();
  } else if (MayStartStory()) {
    StartStory();
  }
}

// Update still runs with a zero step, so a waiting story can begin or a close can complete in an
// idle frame.
void HOMStoryBoardElement::UpdateIdle() {
  paused_ = true;
  Update(0.0f);
  paused_ = false;
}

void HOMStoryBoardElement::Render(const Vec2& /*origin*/, float /*scale*/) {
  // The story draws itself under its overlay animations too, and only while it plays.
  HOMStory::Instance().Render(StoryRender::kWhilePlaying);
}

bool HOMStoryBoardElement::OnKeyDown(int key) {
  if (console::Console::IsConsoleOpen() || ui::UIManager::Instance().GetFocusedTextWidget()) return true;
  HOMStory& story = HOMStory::Instance();
  if (!story.IsPlaying()) return false;
  story.OnKey(key);
  return true;
}

bool HOMStoryBoardElement::OnClick(const Vec2& /*position*/, PointerButton /*button*/) {
  HOMStory& story = HOMStory::Instance();
  ui::UIWidget* frame = story.GetMainFrame();
  math::Counter& delay = story.GetNextDelay();
  if (frame && !frame->IsVisible() && delay.IsDone()) {
    story.Next();
    // Restarts the wait, so a quick second click cannot skip the page just turned to.
    delay.remaining = delay.duration;
  }
  return true;
}

}  // namespace hom
