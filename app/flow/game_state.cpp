#include "app/flow/game_state.h"

#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/shell/window_cursor.h"
#include "audio/bass_audio.h"
#include "core/frame_timer.h"
#include "core/log.h"

namespace gameflow {

namespace {

// What the first entry of the run learnt from the application: whether the first state entered
// after start-up shows the notices, until one has taken them.
struct FirstEntry {
  bool seen = false;
  bool noticesWaiting = false;
};

FirstEntry& RunFirstEntry() {
  static FirstEntry first;
  return first;
}

void ApplyDefaultCursor() {
  if (WindowCursorManager* cursors = WindowCursorManager::Current()) cursors->ApplyDefaultCursor();
}

}  // namespace

void GameState::ForgetFirstEntry() { RunFirstEntry() = FirstEntry(); }

bool GameState::OnEnter() {
  GameApp* app = GameApp::Current;
  FirstEntry& first = RunFirstEntry();
  if (!first.seen) {
    first.seen = true;
    first.noticesWaiting = app && app->ShowsNoticesOnFirstState();
  }
  LOG_COMMENT("Entering game state " << name_);
  entryTime_ = static_cast<float>(FrameTimer::GetTime());
  shown_ = true;
  ApplyDefaultCursor();
  // The loading screen is entered while the application still initialises; the notices wait
  // for the first state after it.
  if (first.noticesWaiting && app && !app->IsInitialising()) {
    showNotices_ = true;
    first.noticesWaiting = false;
  }
  return true;
}

bool GameState::OnExit() {
  LOG_COMMENT("Exiting game state " << name_);
  audio::BassAudio::Instance().PlaySound("screen_transition", 1.0f);
  ApplyDefaultCursor();
  shown_ = false;
  return true;
}

bool GameState::Update(float /*dt*/) {
  if (showNotices_) {
    GameApp* app = GameApp::Current;
    if (app) app->ShowPendingMessage();
    showNotices_ = app && app->HasPendingNotices();
  }
  if (WindowCursorManager* cursors = WindowCursorManager::Current()) cursors->Update(false);
  return true;
}

void GameState::GoBack() {
  if (returnState_.empty()) return;
  GameFlowManager::Instance().SwitchState("", returnState_, "", nullptr);
}

}  // namespace gameflow
