/*
 * Runs one screen from entry to exit: its panel is loaded hidden, shown between two console
 * scripts, and updated and drawn through the shared UI manager. The state holds bare panel
 * pointers that the manager may delete, so ShowPanels asks the manager before touching one.
 * Derived classes hook their drawing into the fixed sequence in Render.
 */
#include "app/ui_state.h"

#include "app/game_flow_services.h"
#include "app/window_cursor.h"
#include "graphics/graphics.h"
#include "ui/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace gameflow {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kClearTarget = 0x1;

void RunScript(const std::string& script) {
  ConsoleService* console = ConsoleService::Current();
  if (console && !script.empty()) console->Execute(script);
}

}  // namespace

UIState::UIState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
                 const std::string& exitScript)
    : camera_(camera), enterScript_(enterScript), exitScript_(exitScript) {
  if (panelFile.empty()) return;
  if (ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(panelFile)) {
    panels_.push_back(panel);
    panel->SetVisible(false);
  }
}

UIState::~UIState() = default;

void UIState::ShowPanels(bool on) {
  ui::UIManager& manager = ui::UIManager::Instance();
  for (ui::UIWidget* panel : panels_) {
    // The UI manager may have deleted the panel (a reset at shutdown).
    if (manager.HasPanel(panel)) panel->SetVisible(on);
  }
}

bool UIState::OnEnter() {
  GameState::OnEnter();
  // Shown before the entry script runs, so that the script finds the panels visible.
  ShowPanels(true);
  RunScript(enterScript_);
  return true;
}

bool UIState::OnExit() {
  ShowPanels(false);
  RunScript(exitScript_);
  return GameState::OnExit();
}

bool UIState::Update(float dt) {
  GameState::Update(dt);
  ui::UIManager::Instance().Update(dt);
  return true;
}

bool UIState::Render() {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return true;
  graphics->Clear(kOpaqueBlack, 1.0f, 0, kClearTarget, true, true);
  // A scene that did not begin is neither ended nor presented.
  if (!graphics->BeginScene()) return false;
  RenderUnderUI();
  ui::UIManager::Instance().Render();
  RenderOverUI();
  FontManager::Instance().RenderPrints();
  // Drawn last, so that the cursor lies over everything else.
  WindowCursor::Instance().Draw();
  graphics->EndScene();
  graphics->Present();
  return true;
}

}  // namespace gameflow
