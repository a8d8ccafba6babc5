#pragma once

#include <string>

#include "ui/ui_host.h"
#include "ui/dev/ui_notify_app_host.h"

namespace ui {
class UIWidget;
}

// This application as the UI manager sees it (ui::UIHost): the window handler's viewport and
// whether loaded panels pass through the version replacer, and as the notification panel sees it
// (its shutdown hook), both installed while the application exists; and the application's
// loading panel. Main thread only.
class GameUIServices : public ui::UIHost, public UINotifyAppHost {
 public:
  static GameUIServices& Instance();

  // Loads the loading screen's panel through the UI manager (a second load answers the panel
  // already loaded); its progress bar is the widget "LoadingProgress".
  void LoadLoadingPanel(const std::string& file);
  // Hides the loading panel, when loaded.
  void HideLoadingPanel();
  // One loading frame: the progress bar shows the fraction (0..1), and the panel, hidden, is
  // drawn with its force flag.
  void DrawLoadingPanel(float progress);
  // At shutdown: the UI manager deletes every panel and its tips panel.
  void DeletePanels();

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

// Installs GameUIServices::Instance as the UI host and the notification panel's application; the
// application's constructor calls it.
void InstallGameUIServices();
// Uninstalls the two where they are still installed; the application's destructor calls it.
void UninstallGameUIServices();
