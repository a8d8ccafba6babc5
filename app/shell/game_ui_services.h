#pragma once

#include <string>

#include "app/flow/game_flow_services.h"
#include "ui/ui_host.h"
#include "ui/dev/ui_notify_app_host.h"

namespace ui {
class UIWidget;
}

// The UI manager as the game flow sees it (gameflow::UIService), this application as the UI
// manager sees it (ui::UIHost): the window handler's viewport and whether loaded panels pass
// through the version replacer, and as the notification panel sees it (its shutdown hook). The
// application installs all three while it exists. Main thread only.
class GameUIServices : public gameflow::UIService, public ui::UIHost, public UINotifyAppHost {
 public:
  static GameUIServices& Instance();

  // The UI manager's update, capture release and input switch.
  void Update(float dt) override;
  void ReleaseCapture() override;
  void SetInputEnabled(bool on) override;
  // The UI manager's text and font refreshes.
  void RefreshTexts() override;
  void ApplyFonts() override;
  // The loading panel, through the UI manager (a second load answers the panel already loaded).
  void LoadLoadingPanel(const std::string& file) override;
  void HideLoadingPanel() override;
  void DrawLoadingPanel(float progress) override;
  // The UI manager deletes its panels and its tips panel.
  void DeletePanels() override;

  // The application's window handler's viewport; the whole screen while there is none.
  void GetViewport(Vec2* min, Vec2* max) override;
  bool UsesVersionReplacer() override { return usesVersionReplacer_; }
  // The application's own answer, handed over when it initialises; true until then.
  void SetUsesVersionReplacer(bool on) { usesVersionReplacer_ = on; }

  // The current application's shutdown callbacks, run early in its shutdown (before the UI's
  // panels go); nothing while there is no application.
  void AddShutdownCallback(ShutdownCallback callback) override;
  void RemoveShutdownCallback(ShutdownCallback callback) override;

 private:
  GameUIServices() = default;

  // The loading panel while one is loaded; the UI manager owns it.
  ui::UIWidget* LoadingPanel() const;

  bool usesVersionReplacer_ = true;
  std::string loadingPanelName_;
};

// Installs GameUIServices::Instance as the UI service, the UI host and the notification panel's
// application; the application's constructor calls it.
void InstallGameUIServices();
// Uninstalls the three where they are still installed; the application's destructor calls it.
void UninstallGameUIServices();
