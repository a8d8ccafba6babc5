/*
 * Carries out the abrupt end of a run and the per-thread guard that triggers it when an armed
 * thread exits.
 */
#include "app/shell/exit_guard.h"

#include <unistd.h>

#include "app/save/game_rms.h"
#include "app/shell/game_app.h"
#include "core/log.h"

namespace app {
namespace {

constexpr int kAbruptExitStatus = 1;

struct ExitGuard {
  bool armed = false;
  ~ExitGuard() {
    if (armed) EndRunAbruptly(kExitBeforeShutdownReason);
  }
};

ExitGuard& Guard() {
  thread_local ExitGuard guard;
  return guard;
}

bool g_ending = false;

}  // namespace

void ArmExitGuard() { Guard().armed = true; }

void DisarmExitGuard() { Guard().armed = false; }

bool IsExitGuardArmed() { return Guard().armed; }

void EndRunAbruptly(const char* reason) {
  if (g_ending) _exit(kAbruptExitStatus);
  g_ending = true;
  GameRMS* store = GameRMS::Instance();
  const bool saves = !GameApp::Current || GameApp::Current->SavesOnShutdown();
  // A store that was not loaded is left unwritten, so a run ending before its load does not put
  // unread contents on disk. Without a current application, a loaded store is saved.
  if (store && store->IsLoaded() && saves) store->Save();
  LOG_ERROR(reason);
  Log::Instance().Flush();
  _exit(kAbruptExitStatus);
}

}  // namespace app
