#pragma once

#include <string>
#include <vector>

#include "app/game_state.h"

namespace camera {
class AbstractCamera;
}
namespace ui {
class UIWidget;
}

namespace gameflow {

// A screen made of UI panels: the panel file is loaded at construction and its panel stays
// hidden until the state is entered; entry and exit run their console scripts. Drawing clears
// the screen, then draws RenderUnderUI, the UI manager's panels, RenderOverUI, the cursor, and
// presents. Main thread only.
class UIState : public GameState {
 public:
  // An empty panel file or script means none.
  UIState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
          const std::string& exitScript);
  ~UIState() override;

  bool OnEnter() override;
  bool OnExit() override;
  bool Update(float dt) override;
  bool Render() override;
  void PreEnter() override {}

  // Drawing under and over the panels; true.
  virtual bool RenderUnderUI() { return true; }
  virtual bool RenderOverUI() { return true; }

  // Null outside the loaded panels.
  ui::UIWidget* GetPanel(size_t index) const { return index < panels_.size() ? panels_[index] : nullptr; }
  camera::AbstractCamera* GetCamera() const { return camera_; }

 private:
  void ShowPanels(bool on);

  camera::AbstractCamera* camera_;
  std::vector<ui::UIWidget*> panels_;
  std::string enterScript_;
  std::string exitScript_;
};

}  // namespace gameflow
