/*
 * Runs the bars from a few pieces of state: the client list says whether a scene plays, amount_ is
 * the fade between 0 and 1, and the flags record what was taken from the UI, the cursor and input,
 * so that it is given back once. AddClient takes the locks at once; Update then fades and either
 * takes the screen or yields it to popups, and the scene locks go back only when the fade-out
 * reaches 0. The list of scene names further down works apart from the bars and is read from Lua
 * when it is built.
 */
#include "hom/states/hom_cutscene_bars.h"

#include <algorithm>

#include "core/log.h"
#include "core/string_utils.h"
#include "core/vec.h"
#include "cutscene/vfx_entry.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "script/scripthelper.h"
#include "ui/ui_manager.h"

namespace hom {
namespace {

// The locks the bars take besides lock 0, which they give to popups while those are up.
constexpr int kSceneLocks[] = {1, 2, 3};

std::unique_ptr<HOMCutsceneBars>& BarsSlot() {
  static std::unique_ptr<HOMCutsceneBars> bars;
  return bars;
}

std::unique_ptr<HOMNonInteractiveScenes>& ScenesSlot() {
  static std::unique_ptr<HOMNonInteractiveScenes> scenes;
  return scenes;
}

bool PopupsUp() { return !HOMPopupManager::Instance().HasNoPopups(); }

}  // namespace

// ---- HOMCutsceneBars ----

HOMCutsceneBars& HOMCutsceneBars::Instance() {
  std::unique_ptr<HOMCutsceneBars>& bars = BarsSlot();
  if (!bars) bars = std::make_unique<HOMCutsceneBars>();
  return *bars;
}

void HOMCutsceneBars::ResetInstance() {
  std::unique_ptr<HOMCutsceneBars>& bars = BarsSlot();
  // The locks and the hidden UI live in other singletons, so they are handed back before the
  // object goes; destroying it alone would leave input locked.
  if (bars) bars->Clear(true);
  bars.reset();
}

void HOMCutsceneBars::AddClient(HOMItem* item) {
  // An item counts once however often it registers, so a single RemoveClient is enough to take it
  // out.
  if (std::find(clients_.begin(), clients_.end(), item) != clients_.end()) return;
  clients_.push_back(item);
  // Only a list that grows to one client starts a scene; later clients join silently. During a
  // fade-out active_ is still true, so SetActive does nothing, yet OnStarted fires again.
  if (clients_.size() != 1) return;
  SetActive(true);
  OnStarted.Notify(this);
}

void HOMCutsceneBars::RemoveClient(HOMItem* item) {
  const auto found = std::find(clients_.begin(), clients_.end(), item);
  if (found == clients_.end()) return;
  clients_.erase(found);
  if (clients_.empty()) OnEnding.Notify(this);
}

void HOMCutsceneBars::Clear(bool immediate) {
  clients_.clear();
  // Fires even when no client was registered, so a handler can hear an ending without a start
  // before it.
  OnEnding.Notify(this);
  if (!immediate) return;
  if (uiHidden_) ShowUI();
  SetActive(false);
  amount_ = 0.0f;
  OnGone.Notify(this);
}

void HOMCutsceneBars::SetActive(bool on) {
  if (on == active_) return;
  HOMInteractionManager& input = HOMInteractionManager::Instance();
  if (on) {
    for (int kind : kSceneLocks) input.AddInputLock(kind);
    // Lock 0 has its own flag because popups may hold it at this moment; adding or removing it
    // unchecked would unbalance the locks.
    if (!lockHeld_) {
      input.AddInputLock(0);
      lockHeld_ = true;
    }
    if (hideCursor && !cursorHidden_) {
      input.ShowSystemCursor(false);
      cursorHidden_ = true;
    }
  } else {
    for (int kind : kSceneLocks) input.RemoveInputLock(kind);
    if (lockHeld_) {
      input.RemoveInputLock(0);
      lockHeld_ = false;
    }
    if (hideCursor && cursorHidden_) ShowCursor();
  }
  active_ = on;
}

void HOMCutsceneBars::ShowUI() {
  ui::UIManager::Instance().SetUIActive(true);
  uiHidden_ = false;
}

void HOMCutsceneBars::ShowCursor() {
  HOMInteractionManager& input = HOMInteractionManager::Instance();
  input.ShowSystemCursor(true);
  input.RequestDefaultCursor(false, false);
  cursorHidden_ = false;
}

void HOMCutsceneBars::YieldToPopups() {
  if (uiHidden_) ShowUI();
  if (cursorHidden_) ShowCursor();
  if (lockHeld_) {
    HOMInteractionManager::Instance().RemoveInputLock(0);
    lockHeld_ = false;
  }
}

void HOMCutsceneBars::TakeScreen() {
  ui::UIManager& uiManager = ui::UIManager::Instance();
  // The UI goes only when the bars are almost opaque, and only if it was active, so ShowUI does
  // not later switch on a UI that something else had turned off.
  if (hideUI && amount_ > 0.99f && uiManager.IsUIActive()) {
    uiManager.SetUIActive(false);
    uiHidden_ = true;
  }
  HOMInteractionManager& input = HOMInteractionManager::Instance();
  if (hideCursor) {
    if (!cursorHidden_) input.ShowSystemCursor(false);
    cursorHidden_ = true;
  } else if (!cursorName.empty()) {
    input.RequestCursorByName(cursorName, true, false);
  }
  if (!lockHeld_) {
    input.AddInputLock(0);
    lockHeld_ = true;
  }
}

bool HOMCutsceneBars::FadeIn(float dt) {
  // True only on the frame that reaches 1, so OnFullyIn fires once per fade: 0.98 plus a step of
  // 0.05 is clamped to 1 and reported, and the next frame returns false.
  if (amount_ >= 1.0f) return false;
  amount_ += dt * fadeSpeed;
  if (amount_ < 1.0f) return false;
  amount_ = 1.0f;
  return true;
}

bool HOMCutsceneBars::FadeOut(float dt) {
  if (holdTime > 0.0f && amount_ > 0.0f) {
    holdCounter_.Update(dt);
    if (!holdCounter_.IsDone()) return false;
  }
  // Twice the speed of the fade-in: with fadeSpeed 1 the bars come in over one second and leave in
  // half a second.
  amount_ -= 2.0f * dt * fadeSpeed;
  if (amount_ > 0.0f) return false;
  amount_ = 0.0f;
  return true;
}

void HOMCutsceneBars::Update(float dt) {
  if (HasClients()) {
    // Destroyed clients are dropped before the second test, so losing the last one starts the
    // fade-out in this same frame.
    num::EraseDead(clients_);
    if (clients_.empty()) OnEnding.Notify(this);
  }
  if (HasClients()) {
    const bool fullyIn = FadeIn(dt);
    // Refilled on each frame with clients, so the hold starts running only after the last one has
    // left.
    if (holdTime > 0.0f) holdCounter_.remaining = holdCounter_.duration = holdTime;
    if (PopupsUp()) {
      YieldToPopups();
    } else {
      TakeScreen();
    }
    if (fullyIn) OnFullyIn.Notify(this);
    return;
  }
  if (!active_ || HOMPopupManager::Instance().anyOverlayAnimating) return;
  const bool gone = FadeOut(dt);
  // The UI returns early in the fade-out, below 0.9, which at fadeSpeed 1 is about 0.05 seconds
  // after it begins.
  if (uiHidden_ && amount_ < 0.9f) ShowUI();
  if (!gone) return;
  SetActive(false);
  OnGone.Notify(this);
}

void HOMCutsceneBars::Render() const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || amount_ <= 0.0f) return;
  // Black with the fade as its alpha in the top byte: 0.5 gives 127, or 0x7F000000.
  const uint32_t colour = static_cast<uint32_t>(amount_ * 255.0f) << 24;
  const Vec2 noUV(0.0f, 0.0f);
  ScreenVertex* vertices = GetScratchVertices();
  int count = MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, barHeight), noUV, noUV, colour, vertices);
  // The bottom bar runs a full screen down; what lies below the screen is clipped.
  count += MakeQuad(Vec2(0.0f, 1.0f - barHeight), Vec2(1.0f, 1.0f), noUV, noUV, colour, vertices + count);
  graphics->SetTexture(0, nullptr);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

void HOMCutsceneBars::SkipIfFullyIn() {
  if (HasClients() && amount_ >= 0.99999f && amount_ <= 1.00001f) SkipVideos(forceSkip);
}

bool HOMCutsceneBars::OnKey(uint32_t key) {
  // A skipKey of 0 means none is set. A matching key is reported as used even when the bars are
  // not fully in and nothing is skipped.
  if (!skipOnAnyKey && (skipKey == 0 || skipKey != key)) return false;
  SkipIfFullyIn();
  return true;
}

bool HOMCutsceneBars::OnClick() {
  if (!skipOnClick) return false;
  SkipIfFullyIn();
  return true;
}

void HOMCutsceneBars::SkipVideos(bool force) {
  for (HOMItem* client : clients_) {
    // The type name is what makes the static_cast below valid; a client destroyed since the last
    // update reads as null and is passed over.
    if (!client || ToLower(client->GetTypeName()) != "video") continue;
    auto* video = static_cast<cutscene::VFXEntry*>(client->GetEffectObject());
    if (video && (video->canSkip || force)) video->skipRequested = true;
  }
}

// ---- HOMNonInteractiveScenes ----

HOMNonInteractiveScenes& HOMNonInteractiveScenes::Instance() {
  std::unique_ptr<HOMNonInteractiveScenes>& scenes = ScenesSlot();
  if (!scenes) scenes = std::make_unique<HOMNonInteractiveScenes>();
  return *scenes;
}

void HOMNonInteractiveScenes::ResetInstance() { ScenesSlot().reset(); }

HOMNonInteractiveScenes::HOMNonInteractiveScenes() { Load(); }

int HOMNonInteractiveScenes::PositionOf(const std::string& sceneName) const {
  const int* position = scenes_.Find(sceneName);
  return position ? *position : -1;
}

void HOMNonInteractiveScenes::Load() {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, kFile)) {
    script::DestroyState(state);
    LOG_WARNING("Error loading script " << kFile << "!!");
    return;
  }
  const script::LuaObject names = script::GetGlobal(state, "Cutscenes");
  const int count = names.IsTable() ? names.GetCount() : 0;
  for (int i = 1; i <= count; ++i) {
    const std::string name = script::ToString(names.RawGetAt(i), "");
    // The first of two equal names wins, and passed-over entries still use up a position: "a", "",
    // "b" gives a 0 and b 2.
    if (name.empty() || scenes_.HasEntry(name)) continue;
    scenes_.Insert(name, std::make_unique<int>(i - 1));
  }
  script::DestroyState(state);
}

}  // namespace hom
