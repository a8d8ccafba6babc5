#pragma once

#include <string>

namespace gameflow {

// A screen of the state machine. The game-flow manager owns the states, names them when they are
// added and switches between them; the base logs every entry and exit, plays the screen-change
// sound on exit, resets the cursor on both and shows the start-up notices on the first state
// entered after start-up. Main thread only.
class GameState {
 public:
  // The navigation action that asks to go back to the return state.
  static constexpr int kNavigateBack = -1;

  GameState() = default;
  virtual ~GameState() = default;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  virtual bool OnEnter();
  virtual bool OnExit();
  // After a language change.
  virtual void Reload() {}
  // The per-frame update outside screen transitions.
  virtual bool Update(float dt);
  // The per-frame update while a screen transition runs.
  virtual bool UpdateInTransition(float /*dt*/) { return true; }
  // Draws the state; false when the device was lost, which the game flow then recovers.
  virtual bool Render() = 0;
  // Called by the game flow just before OnEnter.
  virtual void PreEnter() = 0;
  // Draws the state's content, with or without the UI and the front layers, for screens that
  // capture it.
  virtual void RenderContent(bool /*withUI*/, bool /*withFront*/) {}
  // The window gained or lost the focus.
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual std::string GetTypeName() const { return "state"; }
  // Keyboard focus navigation; kNavigateBack asks to go back.
  virtual void NavigateFocus(int /*horizontal*/, int /*vertical*/, int /*action*/) {}
  // The settings may change the display mode while this state is current.
  virtual bool CanChangeDisplayMode() { return true; }
  // The program is quitting and its save is about to be written while this state is current: a
  // state that holds part of the profile apart while it runs gives it back here.
  virtual void OnQuitting() {}

  // Switches to the return state through a random transition; nothing when there is none.
  void GoBack();

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // The frame timer's time at the last entry.
  float GetEntryTime() const { return entryTime_; }
  // Set from entry to exit; the game flow draws only a shown state.
  bool IsShown() const { return shown_; }
  // This state shows the pending start-up notices in its updates.
  bool ShowsNotices() const { return showNotices_; }
  const std::string& GetReturnState() const { return returnState_; }
  void SetReturnState(const std::string& name) { returnState_ = name; }

  // Forgets the first entry of the run, so that the next entry asks the application again
  // whether the first state shows the start-up notices (a new run starts).
  static void ForgetFirstEntry();

 private:
  std::string name_ = "Base State";
  float entryTime_ = 0.0f;
  bool shown_ = false;
  bool showNotices_ = false;
  std::string returnState_;
};

}  // namespace gameflow
