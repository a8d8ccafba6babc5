#pragma once

namespace gameflow {
class GameState;
}

// A developer task the application runs beside the game (the game's room test, made by
// GameApp::CreateServerObject): started once made, updated every frame until it reports itself
// finished, and told of every state change. The application owns it. Main thread only.
class AppTask {
 public:
  virtual ~AppTask() = default;

  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Every frame with the frame's delta; the finished flag is read right after.
  virtual void Update(float dt) = 0;
  // After a state change: the new current state and the one before it (null when none).
  virtual void OnStateChanged(gameflow::GameState* current, gameflow::GameState* previous) = 0;
  // Before a state change: the state about to exit (null when none) and the one about to enter.
  virtual void OnStateChanging(gameflow::GameState* leaving, gameflow::GameState* entering) = 0;
  // Every frame after Update, while not finished.
  virtual void OnFrame(float dt) = 0;
  // Draws over the screen's UI, once per frame of a UI screen.
  virtual void Render() {}
  virtual bool IsFinished() const = 0;
};
