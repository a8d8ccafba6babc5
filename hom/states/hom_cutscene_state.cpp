/*
 * Plays a story in place of a room: LoadRoom starts it, OnFreeFrame advances it while the base
 * state is free, and OnExit stops it.
 */
#include "hom/states/hom_cutscene_state.h"

#include "hom/story/hom_story.h"

bool HOMCutsceneState::OnEnter() {
  finished_ = false;
  return HOMGameState::OnEnter();
}

bool HOMCutsceneState::OnExit() {
  HOMStory::Instance().Stop();
  return HOMGameState::OnExit();
}

bool HOMCutsceneState::RenderUnderUI() {
  const bool result = HOMGameState::RenderUnderUI();
  HOMStory::Instance().Render(StoryRender::kWhilePlaying);
  return result;
}

bool HOMCutsceneState::LoadRoom(const std::string& name) {
  HOMStory& story = HOMStory::Instance();
  story.Start(name, StartsStoryForced() ? StoryUI::kWithout : StoryUI::kWith);
  return story.IsPlaying();
}

void HOMCutsceneState::OnFreeFrame(float dt, int /*flag*/) {
  if (finished_) return;
  HOMStory& story = HOMStory::Instance();
  story.Update(dt);
  if (!story.IsFinished() || PopupsUp()) return;
  // Set before the callbacks, so the end is announced once even if a handler leads back here.
  finished_ = true;
  onFinished.Notify(this);
  OnCutsceneFinished();
}
