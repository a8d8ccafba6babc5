#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/flow/game_state.h"
#include "app/flow/screen_transitions.h"
#include "app/screens/ui_popup.h"
#include "core/vec.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_widget.h"
#include "ui/widget_ref.h"
#include "vfx/background/bg_scene.h"

namespace camera {
class AbstractCamera;
}

namespace gameflow {

// A screen made of UI panels: the panels read from one ".ui" file (hidden until the state is
// entered), a background scene read from the Lua file beside the panel file, console scripts run
// on entry and exit, and the drawing of a whole frame in a fixed order (background, the state's
// own layers, the UI, developer overlays, the console, queued texts, debug shapes, the running
// screen transition, the window overlay and the cursor). The widgets get their input from the UI
// manager; the state hands the mouse and keys it receives to its background scene, which uses
// them only for the background editor. Main thread only.
class UIState : public GameState, public input::MouseListener, public input::KeyboardListener {
 public:
  // Weight of the previous smoothed frame time.
  static constexpr float kSmoothingKeep = 0.9f;

  // The camera is not owned and may be null. A non-empty panel file is loaded at once; the state
  // takes no input until it is entered.
  UIState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
          const std::string& exitScript);
  ~UIState() override;

  bool OnEnter() override;
  bool OnExit() override;
  bool Update(float dt) override;
  bool Render() override;
  void PreEnter() override;
  void RenderContent(bool withUI, bool withFront) override;
  std::string GetTypeName() const override { return "ui_state"; }
  // kNavigateBack goes back to the return state (GoBack); the UI manager moves the keyboard
  // focus, so nothing else happens here.
  void NavigateFocus(int horizontal, int vertical, int action) override;

  // The state's own drawing between the background's back layer and the UI; true.
  virtual bool RenderUnderUI() { return true; }
  // The state's own drawing after the UI and the background's front layer; true.
  virtual bool RenderOverUI() { return true; }
  // Run by OnEnter after the panels are shown and before the enter script; true.
  virtual bool OnEntered() { return true; }
  virtual Vec2 GetMemoryReportPos() const { return Vec2(0.6f, 0.1f); }
  virtual float GetMemoryReportLineHeight() const { return 0.04f; }

  // Loads the panel through the UI manager, hidden, and the background scene of the same name
  // (".luac", then ".lua"); nothing when the UI manager cannot load it.
  void LoadPanel(const std::string& file);
  // The first widget of the name in the panels (any case); null, with an ERROR line, when none.
  ui::UIWidget* FindWidget(const std::string& name);
  // Binds the callback to the widget's event; nothing when the widget is not found.
  void SetWidgetCallback(const std::string& name, ui::UIWidget::EventCallback callback, int event);
  // A left-button release on the widget runs the click callback and shows the popup with the
  // popup callback.
  void AttachPopup(const std::string& name, const std::string& popupName, UIPopupManager::ClickCallback click,
                   UIPopup::Callback popupCallback);
  // A left-button release on the widget runs the click callback and switches to the target state
  // through a random transition; the missing widget is reported once more.
  void AttachTransition(const std::string& name, const std::string& targetState,
                        std::function<void()> click, TransitionCallback completion);
  void SetShowProfiling(bool on);
  // Runs the step once, at the next entry, once the panels are shown and before OnEntered: a
  // popup cannot open while the screens switch, so a screen that returns here with a popup to
  // open asks for it this way. A later request replaces one not yet run.
  void RunOnNextEntry(std::function<void()> step) { onNextEntry_ = std::move(step); }

  // Mouse and keys go to the background scene unless it is disabled: a press as its click, the
  // frames a button is held as its button-down event.
  void OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonHeld(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnWheel(int step, const input::PointerState& pointer) override;
  void OnMove(const Vec2& from, const Vec2& to) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyHeld(const input::KeyState& key) override;

  background::BGScene& GetScene() { return scene_; }
  // The loaded panels that still live, in load order.
  std::vector<ui::UIWidget*> GetPanels() const { return ui::LiveTargets(panels_); }
  // The first panel loaded, while it lives.
  ui::UIWidget* GetFirstPanel() const { return panels_.empty() ? nullptr : panels_.front().Get(); }
  camera::AbstractCamera* GetCamera() const { return camera_; }
  bool IsSceneDisabled() const { return sceneDisabled_; }
  void SetSceneDisabled(bool on) { sceneDisabled_ = on; }
  bool DrawsTransition() const { return drawTransition_; }
  void SetDrawTransition(bool on) { drawTransition_ = on; }
  void SetShowFrameRate(bool on) { showFrameRate_ = on; }
  bool ShowsFrameRate() const { return showFrameRate_; }
  void SetShowMouse(bool on) { showMouse_ = on; }
  bool ShowsMouse() const { return showMouse_; }
  bool ShowsProfiling() const { return showProfiling_; }
  int GetFrameCount() const { return frameCount_; }
  // Seconds per frame, smoothed; −1 until the first update after an entry.
  float GetSmoothedFrameTime() const { return smoothedFrameTime_; }

 protected:
  // For screens built on a scene of their own kind (the background editor's tests, rooms).
  UIState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
          const std::string& exitScript, std::unique_ptr<background::BGScene> scene);
  // Queues the frame-rate, mouse, profiling and memory texts that are switched on.
  void RenderDeveloperOverlays();

 private:
  void ReportMissingWidget(const std::string& name) const;
  bool IsEditorOpen() const;
  void UpdateFirstPanelActivity();
  void RenderRunningTransition();

  camera::AbstractCamera* camera_;
  // The UI manager owns the panels and may delete one at any time.
  std::vector<ui::WidgetRef> panels_;
  std::vector<std::string> panelFiles_;
  std::string enterScript_;
  std::string exitScript_;
  std::unique_ptr<background::BGScene> ownScene_;
  background::BGScene& scene_;
  bool sceneDisabled_ = false;
  bool drawTransition_ = true;
  bool showFrameRate_ = false;
  bool showMouse_ = false;
  bool showProfiling_ = false;
  int frameCount_ = 0;
  float smoothedFrameTime_ = -1.0f;
  float entryElapsed_ = 0.0f;
  std::function<void()> onNextEntry_;
};

}  // namespace gameflow
