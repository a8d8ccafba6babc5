/*
 * Holds one process-wide error function in an atomic pointer and passes lines to it.
 */
#include "platform/d3d9/d3d9_log.h"

#include <atomic>

namespace {

std::atomic<D3DErrorLog> g_errorLog{nullptr};

}  // namespace

void D3DSetErrorLog(D3DErrorLog log) { g_errorLog.store(log); }

void D3DReportError(const std::string& line) {
  // Loaded once, so the pointer tested is the pointer called.
  if (const D3DErrorLog log = g_errorLog.load()) log(line.c_str());
}
