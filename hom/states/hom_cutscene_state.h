#pragma once

#include <string>

#include "hom/states/hom_game_state.h"

// A game state that plays one story on its own screen (the game's end scene, for example) where
// the hidden-object state would load a room, and announces through onFinished, once, when the
// story has ended and no popup is in the way. The game derives its end-scene state from it and
// decides what follows in OnCutsceneFinished. Main thread only.
class HOMCutsceneState : public HOMGameState {
 public:
  using HOMGameState::HOMGameState;

  // Clears `finished`, so that the story can be played again.
  bool OnEnter() override;
  // Stops the story.
  bool OnExit() override;
  // The story over the state's own drawing.
  bool RenderUnderUI() override;
  // Starts the story of that name; whether it is playing.
  bool LoadRoom(const std::string& name) override;
  bool UpdatesAchievements() override { return false; }
  bool CanShowPopups() override { return false; }
  bool UsesCutsceneBars() override { return false; }
  bool RunsRoomWithoutFocus() override { return false; }
  // Runs the story; announces its end on the first frame without popups.
  void OnFreeFrame(float dt, int flag) override;

  // What follows the story.
  virtual void OnCutsceneFinished() = 0;
  // The story is started without its panel.
  virtual bool StartsStoryForced() { return false; }

  bool IsFinished() const { return finished_; }

 private:
  bool finished_ = false;
};
