#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/flow/boot_states.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

namespace gameflow {

// Plays the boot pages of a page file one after another; a key or button release skips the
// current page when the input-skip switch is on. Both listeners stay disabled until the first
// tick and are disabled again when the last page has ended. Main thread only.
//
// Use: LoadPages, then Tick and Render once per frame until IsDone.
class BootLoader : public input::KeyboardListener, public input::MouseListener {
 public:
  // inputSkip: keys and buttons may skip. updatesFrameTimer: the loader runs its own loop, so its
  // tick also advances the frame timer, the audio back end and the window's frame pacing.
  BootLoader(bool inputSkip, bool updatesFrameTimer);
  ~BootLoader() override;

  // Reads the "Pages" table of a Lua file; false (logged) when the file does not run.
  bool LoadPages(const std::string& file);
  // One frame with the frame's delta (replaced by the frame timer's when it updates it itself).
  void Tick(float dt);
  // Draws and presents the current page; false when the scene could not begin (a lost device).
  bool Render();
  // Jumps the current page to its fade-out, unless it disallows skipping or a skip is pending.
  void Skip();
  // Plays page index, dropping pages whose kind or file is invalid; past the last page: done.
  void GoToPage(int index);
  bool IsDone() const { return done_; }

  int GetPageIndex() const { return pageIndex_; }
  const std::vector<BootPage>& GetPages() const { return pages_; }
  BootLoaderState* GetPageState() const { return state_.get(); }
  bool IsSkipRequested() const { return skipRequested_; }
  // Key codes that skip; empty: any key.
  std::vector<int>& SkipKeys() { return skipKeys_; }

  void OnKeyUp(const input::KeyState& key) override;
  void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;

 private:
  void EnableInput(bool on);

  std::vector<BootPage> pages_;
  int pageIndex_ = -1;
  bool updatesFrameTimer_;
  std::unique_ptr<BootLoaderState> state_;
  bool done_ = false;
  bool inputSkip_;
  bool skipRequested_ = false;
  std::vector<int> skipKeys_;
  bool started_ = false;
};

}  // namespace gameflow
