#pragma once

#include <string>

namespace gameflow {
class GameState;
}

// A developer task the application runs beside the game (the game's run of every room, made by
// GameApp::CreateServerObject): started once made, updated every frame with the real frame time
// until it reports itself finished, and told of every state change and every room a game state
// enters. While it runs, the rest of each frame sees the frame time it scales. The application
// owns it and deletes it in the frame it finishes. Main thread only.
class AppTask {
 public:
  virtual ~AppTask() = default;

  // The task's kind, for the log.
  virtual std::string GetTypeName() const { return "unknown"; }
  // How much faster than real time the game runs while the task does.
  virtual float GetTimeScale() const { return 1.0f; }

  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Every frame with the real frame time; the finished flag is read right after.
  virtual void Update(float dt) = 0;
  // After a state change: the new current state and the one before it (null when none).
  virtual void OnStateChanged(gameflow::GameState* /*current*/, gameflow::GameState* /*previous*/) {}
  // Before a state change: the state about to exit (null when none) and the one about to enter.
  virtual void OnStateChanging(gameflow::GameState* /*leaving*/, gameflow::GameState* /*entering*/) {}
  // A game state entered a room: the room is an object of the kind the text names (the
  // hidden-object state's rooms come as "homroom"); the application layer does not know rooms.
  virtual void OnRoomEntered(void* /*room*/, const std::string& /*kind*/) {}
  // Draws over the screen's UI, once per frame of a UI screen.
  virtual void Render() {}
  // The frame time the rest of the frame runs with, after Update while not finished.
  virtual float ScaleFrameTime(float dt) { return dt * GetTimeScale(); }

  bool IsFinished() const { return finished_; }

 protected:
  // The host stops and deletes the task at its next look.
  void Finish() { finished_ = true; }

 private:
  bool finished_ = false;
};
