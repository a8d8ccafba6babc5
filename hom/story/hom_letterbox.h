#pragma once

class HOMStoryPlayer;
namespace ui {
class UIWidget;
}

// Told when a story starts and stops, with the story's panel.
class HOMStoryPanelListener {
 public:
  virtual ~HOMStoryPanelListener() = default;
  virtual void OnStoryStarted(HOMStoryPlayer* player, ui::UIWidget* panel) = 0;
  virtual void OnStoryStopped(HOMStoryPlayer* player, ui::UIWidget* panel) = 0;
};

// The letterbox bars of the story panel: its children "panel_top" and "panel_bottom" slide in
// from one screen height above and below when a story starts, and out again when it stops, after
// which the panel hides. A game switches the service on by hooking it to the story manager's
// started and stopped events once at start-up; without the hooks the bars are never moved.
// Main thread only.
class HOMLetterboxPanels : public HOMStoryPanelListener {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  // The panel stays until the bars have left.
  static constexpr float kHideSeconds = 0.6f;

  // Built on first use.
  static HOMLetterboxPanels& Instance();

  void HookStoryStart();
  void HookStoryStop();

  // Nothing without a panel.
  void OnStoryStarted(HOMStoryPlayer* player, ui::UIWidget* panel) override;
  void OnStoryStopped(HOMStoryPlayer* player, ui::UIWidget* panel) override;
};
