/*
 * Keeps a last error code for each thread and passes log lines to one callback shared by all
 * threads.
 */
#include "platform/bass/diagnostics.h"

#include <atomic>

#include "platform/bass/bass.h"

namespace bass {
namespace {

thread_local int tError = kOk;
std::atomic<LogCallback> gCallback{nullptr};
std::atomic<void*> gUserData{nullptr};

}  // namespace

void SetError(int code) { tError = code; }

void LogMessage(int level, const std::string& text) {
  const LogCallback callback = gCallback.load();
  if (callback) callback(level, text.c_str(), gUserData.load());
}

void SetLogCallback(LogCallback callback, void* userData) {
  // Stored before the callback, so a thread that loads the new callback then finds its data.
  gUserData.store(userData);
  gCallback.store(callback);
}

int ErrorGetCode() { return tError; }

}  // namespace bass
