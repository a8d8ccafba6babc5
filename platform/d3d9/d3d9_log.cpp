#include "platform/d3dx9/d3dx9_log.h"

#include <atomic>

namespace {

std::atomic<D3DXErrorLog> g_errorLog{nullptr};

}  // namespace

void D3DXSetErrorLog(D3DXErrorLog log) { g_errorLog.store(log); }

void D3DXReportError(const std::string& line) {
  if (const D3DXErrorLog log = g_errorLog.load()) log(line.c_str());
}
