/*
 * Plays a list of pages read from a Lua table, holding one live page object at a time that Tick
 * advances and Render draws. The first Tick enters page 0; when a page reports that it is
 * finished, Tick ends it and moves to the next index, and past the last index done_ is set and
 * page work stops. Key and button releases end in Skip, which only moves the current page's timers
 * on, so the change of page still happens inside Tick.
 */
#include "app/flow/boot_loader.h"

#include <algorithm>

#include "app/shell/game_app.h"
#include "app/shell/window_cursor.h"
#include "app/shell/window_handler.h"
#include "audio/bass_audio.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "script/scripthelper.h"

namespace gameflow {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kClearTarget = 0x1;

// A time the entry leaves out becomes -1, which the page's SetTimes and SetSound read as "not
// given"; 0 counts as a real value.
BootPage ReadPage(const script::LuaObject& entry) {
  BootPage page;
  page.kind = script::GetString(entry, "Type", page.kind);
  page.image = script::GetString(entry, "Image", "");
  page.stayTime = script::GetFloat(entry, "StayTime", -1.0f);
  page.fadeIn = script::GetFloat(entry, "FadeIn", -1.0f);
  page.fadeOut = script::GetFloat(entry, "FadeOut", -1.0f);
  page.allowSkip = script::GetBool(entry, "AllowSkip", true);
  page.sound = script::GetString(entry, "Sound", "");
  page.soundTime = script::GetFloat(entry, "SoundTime", -1.0f);
  page.playDuringFadeIn = script::GetBool(entry, "PlayDuringFadeIn", false);
  page.fullscreen = script::GetBool(entry, "Fullscreen", false);
  return page;
}

}  // namespace

BootLoader::BootLoader(bool inputSkip, bool updatesFrameTimer)
    : updatesFrameTimer_(updatesFrameTimer), inputSkip_(inputSkip) {
  EnableInput(false);
}

BootLoader::~BootLoader() {
  // The page may call back into the loader while it ends (its skip button), so it goes first.
  state_.reset();
}

bool BootLoader::LoadPages(const std::string& file) {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    script::DestroyState(state);
    LOG_ERROR("Unable to load bootloader files from file " << file << "!");
    return false;
  }
  const script::LuaObject entries = script::GetGlobal(state, "Pages");
  // A file that runs but has no "Pages" table still loads: the list stays empty and the first tick
  // goes straight to done.
  const int count = entries.IsTable() ? entries.GetCount() : 0;
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = entries.RawGetAt(i);
    if (entry.IsTable()) pages_.push_back(ReadPage(entry));
  }
  script::DestroyState(state);
  return true;
}

void BootLoader::EnableInput(bool on) {
  input::KeyboardListener::SetEnabled(on);
  input::MouseListener::SetEnabled(on);
}

// A dropped page is erased without advancing index, so the loop retries the same index with the
// page that slid into it. With pages A, B, C and a bad B, index 1 next finds C. A negative index
// does nothing.
void BootLoader::GoToPage(int index) {
  while (index >= 0) {
    if (index >= static_cast<int>(pages_.size())) {
      EnableInput(false);
      done_ = true;
      return;
    }
    // The old page is destroyed before the next one is made, which also stops its sound.
    state_.reset();
    const BootPage& page = pages_[static_cast<size_t>(index)];
    std::unique_ptr<BootLoaderState> state = CreatePageState(page.kind, this);
    if (state) {
      state->SetImage(page.image);
      if (!state->IsValid()) state.reset();
    }
    if (state) {
      pageIndex_ = index;
      state_ = std::move(state);
      // TakePage must follow SetImage: a video page sets its stay from the film's length there,
      // and a StayTime of 0 or more then replaces it.
      state_->TakePage(page);
      state_->Start();
      skipRequested_ = false;
      return;
    }
    // page refers into pages_, so its kind is logged before the erase.
    LOG_ERROR("Invalid bootloader state : " << page.kind << " found. Dropping");
    pages_.erase(pages_.begin() + index);
  }
}

void BootLoader::Tick(float dt) {
  if (updatesFrameTimer_) {
    FrameTimer& timer = FrameTimer::Instance();
    timer.Update();
    dt = timer.GetDeltaTime();
  }
  if (!started_) {
    started_ = true;
    EnableInput(true);
  }
  // The application's frame already advances the audio and paces the window when it drives us.
  if (updatesFrameTimer_) audio::BassAudio::Instance().Update(dt);
  if (pageIndex_ < 0 && !done_) GoToPage(0);
  // When no page was valid there is no state_ to update, and this return keeps the lines below
  // from using it.
  if (done_) return;
  state_->Update(dt);
  if (state_->IsFinished()) {
    state_->End();
    GoToPage(pageIndex_ + 1);
  }
  GameApp* app = GameApp::Current;
  WindowHandler* window = app ? app->GetWindowHandler() : nullptr;
  if (window && updatesFrameTimer_) {
    window->PaceFrame();
    window->Tick(dt);
  }
  if (app && app->IsQuitting()) {
    EnableInput(false);
    done_ = true;
  }
}

// Having nothing to draw counts as success; false comes only from BeginScene.
bool BootLoader::Render() {
  Graphics* graphics = Graphics::Instance();
  if (done_ || !state_ || !graphics) return true;
  const bool linear = graphics->IsLinearFiltering();
  graphics->SetLinearFiltering(true);
  graphics->SetDefaultRenderStates();
  graphics->Clear(kOpaqueBlack, 1.0f, 0, kClearTarget, true, true);
  const bool began = graphics->BeginScene();
  if (began) {
    state_->Render();
    dd::DDMan::Instance().Render();
    WindowCursor::Instance().Draw();
    graphics->EndScene();
    graphics->Present();
  }
  graphics->SetLinearFiltering(linear);
  return began;
}

// The flag holds until GoToPage starts another page, so repeated releases act once per page.
void BootLoader::Skip() {
  if (skipRequested_ || !state_ || !state_->AllowsSkip()) return;
  state_->SkipToFadeOut();
  skipRequested_ = true;
}

void BootLoader::OnKeyUp(const input::KeyState& key) {
  if (!inputSkip_) return;
  if (skipKeys_.empty() || std::find(skipKeys_.begin(), skipKeys_.end(), key.code) != skipKeys_.end()) Skip();
}

void BootLoader::OnButtonUp(const input::ButtonState& /*button*/, const input::PointerState& /*pointer*/) {
  if (inputSkip_) Skip();
}

}  // namespace gameflow
