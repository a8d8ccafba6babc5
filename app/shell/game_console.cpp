#include "app/shell/game_console.h"

#include "app/shell/game_app.h"
#include "core/log.h"
#include "ui/dev/console.h"

namespace {

constexpr const char* kConsoleScript = "scripts/console.lua";
constexpr const char* kConsoleFont = "verdana";

}  // namespace

void StartGameConsole(const GameApp& app) {
  console::Console& console = console::Console::Instance();
  const int toggleKey = app.GetConfigInt("RemapConsole", 0);
  if (toggleKey != 0) console.SetToggleKey(toggleKey);
  console.Init(kConsoleScript, kConsoleFont);
}

void StopGameConsole() {
  console::Console::Instance().Shutdown();
  LOG_INIT("Console shutdown");
}
