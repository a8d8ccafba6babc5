/*
 * Runs a game state built from UI panels over a background scene. The constructor loads the panels
 * hidden, together with the scene scripts that belong to them; OnEnter shows them and turns input
 * on, and OnExit reverses this. Each frame Update advances the scene, the UI and the camera, and
 * Render draws the layers from back to front, with a running transition above them. RenderContent
 * draws a reduced set of the same layers for a transition's capture, and the input handlers pass
 * events on to the scene.
 */
#include "app/flow/ui_state.h"

#include <utility>

#include "app/shell/app_task.h"
#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/flow/transition.h"
#include "app/shell/window_cursor.h"
#include "app/shell/window_handler.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/profile_run.h"
#include "core/vfs.h"
#include "graphics/abstract_camera.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "ui/dev/console.h"
#include "ui/fonts/font_manager.h"
#include "ui/dev/memory_profile.h"
#include "ui/ui_manager.h"

namespace gameflow {

namespace {

// The time the scene is advanced before it is first seen, both after loading and ahead of an
// entry.
constexpr float kSceneSettleTime = 0.1f;
constexpr float kSceneScale = 1.0f;
constexpr uint32_t kMouseMarkerColour = 0xFFFF0000u;

void RunScript(const std::string& script) {
  if (!script.empty()) console::Console::Instance().Execute(script);
}

// Hiding skips panels that are already hidden, while showing sets every live panel. The mouse-over
// refresh is requested because the widget under a resting cursor may have changed.
void ShowPanels(const std::vector<ui::WidgetRef>& panels, bool on) {
  for (ui::UIWidget* panel : ui::LiveTargets(panels)) {
    if (on || panel->IsVisible()) panel->SetVisible(on);
  }
  ui::UIManager::Instance().SetMouseOverRefreshPending(true);
}

}  // namespace

UIState::UIState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
                 const std::string& exitScript)
    : UIState(camera, panelFile, enterScript, exitScript, std::make_unique<background::BGScene>()) {}

// The scene must not be null: scene_ is initialised from *ownScene_, which also requires ownScene_
// to be declared before it.
UIState::UIState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
                 const std::string& exitScript, std::unique_ptr<background::BGScene> scene)
    : camera_(camera),
      enterScript_(enterScript),
      exitScript_(exitScript),
      ownScene_(std::move(scene)),
      scene_(*ownScene_) {
  // A state that is built but not entered must not react to input; OnEnter turns both listeners
  // on. The calls are qualified because both bases have a SetEnabled.
  MouseListener::SetEnabled(false);
  KeyboardListener::SetEnabled(false);
  if (!panelFile.empty()) {
    panelFiles_.push_back(panelFile);
    LoadPanel(panelFile);
  }
  if (!sceneDisabled_) scene_.Update(kSceneSettleTime);
}

UIState::~UIState() = default;

void UIState::LoadPanel(const std::string& file) {
  ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(file);
  if (!panel) return;
  panel->SetVisible(false);
  panels_.push_back(panel);
  const std::string base = StripExtension(file);
  vfs::VFS& files = vfs::VFS::Instance();
  for (const char* extension : {".luac", ".lua"}) {
    if (files.FileExists(base + extension)) scene_.Load(base + extension);
  }
}

// The panels are searched in order, so the first match wins when a name occurs in several. A miss
// is logged and returns null.
ui::UIWidget* UIState::FindWidget(const std::string& name) {
  for (ui::UIWidget* panel : GetPanels()) {
    if (ui::UIWidget* found = panel->FindWidget(name)) return found;
  }
  ReportMissingWidget(name);
  return nullptr;
}

void UIState::ReportMissingWidget(const std::string& name) const {
  LOG_ERROR("No ui Widget " << name << " exists in the panel/state " << GetName());
}

void UIState::SetWidgetCallback(const std::string& name, ui::UIWidget::EventCallback callback, int event) {
  if (ui::UIWidget* widget = FindWidget(name)) widget->SetEventCallback(event, std::move(callback));
}

void UIState::AttachPopup(const std::string& name, const std::string& popupName,
                          UIPopupManager::ClickCallback click, UIPopup::Callback popupCallback) {
  UIPopupManager::Instance().AttachPopupToWidget(popupName, std::move(click), std::move(popupCallback),
                                                 FindWidget(name));
}

void UIState::AttachTransition(const std::string& name, const std::string& targetState,
                               std::function<void()> click, TransitionCallback completion) {
  ui::UIWidget* widget = FindWidget(name);
  if (!widget) {
    ReportMissingWidget(name);
    return;
  }
  // Binding widgets is not part of the ScreenTransitions interface, so the cast is needed. With no
  // transitions, or another implementation of them, no binding is made.
  auto* transitions = dynamic_cast<TransitionManager*>(GameFlowManager::Instance().GetTransitions());
  if (transitions) transitions->AttachToWidget(widget, targetState, std::move(click), std::move(completion));
}

void UIState::SetShowProfiling(bool on) {
  // One switch controls both the overlay and the collecting of its figures.
  showProfiling_ = on;
  util::ProfilingGroup::Instance().SetEnabled(on);
}

// ---- entry and exit ----

bool UIState::OnEnter() {
  GameState::OnEnter();
  ShowPanels(panels_, true);
  // The stored function is cleared before it is called, so it runs for one entry, and it may store
  // another for the next entry without losing it.
  if (onNextEntry_) std::exchange(onNextEntry_, nullptr)();
  OnEntered();
  // The script runs after the panels are shown and OnEntered has returned, so it can override what
  // they set up.
  RunScript(enterScript_);
  if (camera_) {
    ui::UIManager::Instance().SetCamera(camera_);
    camera_->SetLookAt(Vec3(0.0f, 0.0f, -20.0f), Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
  }
  MouseListener::SetEnabled(true);
  KeyboardListener::SetEnabled(true);
  frameCount_ = 0;
  // A negative value means there is no sample yet, and the next Update takes its dt unsmoothed.
  smoothedFrameTime_ = -1.0f;
  entryElapsed_ = FrameTimer::Instance().GetTotalTime();
  return true;
}

bool UIState::OnExit() {
  GameState::OnExit();
  // Input goes off before the panels are hidden, and the exit script runs last, when they are no
  // longer visible.
  MouseListener::SetEnabled(false);
  KeyboardListener::SetEnabled(false);
  ShowPanels(panels_, false);
  RunScript(exitScript_);
  return true;
}

void UIState::PreEnter() {
  NavigateFocus(0, 0, 0);
  scene_.Update(kSceneSettleTime);
  Graphics* graphics = Graphics::Instance();
  // Drawing needs a frame that has already begun; outside one, the scene is advanced and the
  // panels' images rebound without drawing.
  if (graphics && graphics->IsInScene()) {
    scene_.RenderBack(kSceneScale);
    scene_.RenderFront(kSceneScale);
  }
  for (ui::UIWidget* panel : GetPanels()) panel->RebindImages();
}

void UIState::NavigateFocus(int /*horizontal*/, int /*vertical*/, int action) {
  if (action == kNavigateBack) GoBack();
}

// ---- frame ----

bool UIState::IsEditorOpen() const { return scene_.GetEditor() != nullptr; }

// While the editor is open the first panel is inactive, and a mouse state above 0 is cleared so
// that no hover or press stays stuck. Repeating this every update makes the panel active again
// once the editor closes.
void UIState::UpdateFirstPanelActivity() {
  ui::UIWidget* first = GetFirstPanel();
  if (!first) return;
  const bool active = !IsEditorOpen();
  first->SetActive(active);
  if (!active && first->GetMouseState() > 0) first->SetMouseState(0);
}

bool UIState::Update(float dt) {
  GameState::Update(dt);
  if (!sceneDisabled_) {
    scene_.Update(dt);
    if (IsEditorOpen()) {
      // The scroll uses the frame timer's delta instead of dt, so its speed does not depend on the
      // time the state is given, which is 0 when a swirl prepares its capture.
      scene_.EdgeScroll(input::MouseManager::Instance().GetCursorPos(0), FrameTimer::Instance().GetDeltaTime());
    }
  }
  UpdateFirstPanelActivity();
  ui::UIManager::Instance().Update(dt);
  if (camera_) camera_->Update(dt);
  if (MemoryProfile* report = MemoryProfile::Current()) report->Update(dt);
  // The two weights add up to 1, so a steady frame time is reproduced exactly while a single slow
  // frame shifts the average only in part.
  smoothedFrameTime_ = smoothedFrameTime_ < 0.0f ? dt : kSmoothingKeep * smoothedFrameTime_ + (1.0f - kSmoothingKeep) * dt;
  return true;
}

bool UIState::Render() {
  // When the camera cannot begin the frame, nothing is drawn, and End and Present are skipped with
  // it.
  if (camera_ && !camera_->Begin(true)) return false;
  Graphics* graphics = Graphics::Instance();
  if (graphics) graphics->SetDefaultRenderStates();
  if (!sceneDisabled_) scene_.RenderBack(kSceneScale);
  RenderUnderUI();
  // The caller's filtering is remembered here and restored after the text, as the UI, front layer
  // and prints are drawn with linear filtering.
  const bool linear = graphics && graphics->IsLinearFiltering();
  if (graphics) graphics->SetLinearFiltering(true);
  ui::UIManager::Instance().Render();
  if (!sceneDisabled_) scene_.RenderFront(kSceneScale);
  RenderOverUI();
  GameApp* app = GameApp::Current;
  if (app && app->GetTask()) app->GetTask()->Render();
  ++frameCount_;
  // This must come before the print and debug-draw passes below, which draw the text and the mouse
  // marker it adds.
  RenderDeveloperOverlays();
  console::Console::Instance().Render();
  FontManager::Instance().RenderPrints();
  if (graphics) graphics->SetLinearFiltering(linear);
  dd::DDMan::Instance().Render();
  // Drawn after the UI and developer overlays so that it covers them; the window's overlay and the
  // cursor stay on top.
  if (drawTransition_) RenderRunningTransition();
  if (app && app->GetWindowHandler()) app->GetWindowHandler()->RenderOverlay(0);
  WindowCursor::Instance().Draw();
  if (camera_) {
    camera_->End();
    camera_->Present();
  }
  return true;
}

void UIState::RenderDeveloperOverlays() {
  FontManager& fonts = FontManager::Instance();
  if (showFrameRate_) fonts.Print(Vec2(0.01f, 0.9f), "FPS: %.1f", FrameTimer::Instance().GetFramesPerSecond());
  if (showMouse_) {
    const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
    // The radius is two pixels in normalised units: 2 / 1280, about 0.0016, on a screen 1280 wide.
    dd::DDMan::Instance().AddCircle2D(mouse, 2.0f * g_screen.inverseWidth, kMouseMarkerColour, false, Vec2(1.0f, 1.0f));
    fonts.Print(Vec2(0.0f, 0.6f), "Mouse: %3.2f,%3.2f (%d,%d)", mouse.x, mouse.y,
                static_cast<int>(mouse.x * static_cast<float>(g_screen.width)),
                static_cast<int>(mouse.y * static_cast<float>(g_screen.height)));
  }
  if (showProfiling_) {
    for (const util::ProfilingOverlayLine& line : util::ProfilingGroup::Instance().GetOverlay()) {
      // The text goes through "%s" so that a percent sign in it is not read as a format.
      fonts.Print(Vec2(line.x, line.y), "%s", line.text.c_str());
    }
  }
  if (MemoryProfile* report = MemoryProfile::Current()) {
    report->Draw(GetMemoryReportPos(), GetMemoryReportLineHeight());
  }
}

void UIState::RenderRunningTransition() {
  ScreenTransitions* transitions = GameFlowManager::Instance().GetTransitions();
  if (!transitions || !transitions->IsRunning()) return;
  // The drawing before this may have left other render states behind, and the transition should
  // not inherit them.
  if (Graphics* graphics = Graphics::Instance()) graphics->SetDefaultRenderStates();
  transitions->Render();
}

// The camera, transition, cursor and developer overlays are left out: the caller has already begun
// its own render target, and a capture must not contain the transition that is taking it.
void UIState::RenderContent(bool withUI, bool withFront) {
  if (!sceneDisabled_) scene_.RenderBack(kSceneScale);
  RenderUnderUI();
  if (withUI) ui::UIManager::Instance().Render();
  if (withFront) {
    if (!sceneDisabled_) scene_.RenderFront(kSceneScale);
    RenderOverUI();
  }
}

// ---- input for the background editor ----

void UIState::OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) {
  // With the scene disabled the event is dropped, here and in the handlers below.
  if (!sceneDisabled_) scene_.OnMouseClick(button, pointer);
}

// The scene's names differ from the listener's: a held button goes to OnMouseDown, while the
// initial press goes to OnMouseClick.
void UIState::OnButtonHeld(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!sceneDisabled_) scene_.OnMouseDown(button, pointer);
}

void UIState::OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!sceneDisabled_) scene_.OnMouseUp(button, pointer);
}

void UIState::OnWheel(int step, const input::PointerState& pointer) {
  if (!sceneDisabled_) scene_.ForwardEditorInput(step, pointer);
}

void UIState::OnMove(const Vec2& from, const Vec2& to) {
  if (!sceneDisabled_) scene_.OnMouseMove(from, to);
}

void UIState::OnKeyDown(const input::KeyState& key) {
  if (!sceneDisabled_) scene_.OnKeyDown(key);
}

void UIState::OnKeyHeld(const input::KeyState& key) {
  if (!sceneDisabled_) scene_.OnKeyRepeat(key);
}

}  // namespace gameflow
