#pragma once

#include <string>

#include "app/game_flow_services.h"
#include "ui/ui_host.h"

// The UI manager as the game flow sees it (gameflow::UIService), and this application as the UI
// manager sees it (ui::UIHost): the window handler's viewport and whether loaded panels pass
// through the version replacer. The application installs both while it exists. Main thread only.
class GameUIServices : public gameflow::UIService, public ui::UIHost {
 public:
  static GameUIServices& Instance();

  // The UI manager's update, language, capture release and input switch.
  void Update(float dt) override;
  void SetLanguage(const std::string& language) override;
  void ReleaseCapture() override;
  void SetInputEnabled(bool on) override;

  // The application's window handler's viewport; the whole screen while there is none.
  void GetViewport(Vec2* min, Vec2* max) override;
  bool UsesVersionReplacer() override { return usesVersionReplacer_; }
  // The application's own answer, handed over when it initialises; true until then.
  void SetUsesVersionReplacer(bool on) { usesVersionReplacer_ = on; }

 private:
  GameUIServices() = default;

  bool usesVersionReplacer_ = true;
};

// Installs GameUIServices::Instance as the UI service and the UI host; the application's
// constructor calls it.
void InstallGameUIServices();
// Uninstalls both where they are still installed; the application's destructor calls it.
void UninstallGameUIServices();
