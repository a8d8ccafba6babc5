#include "platform/d3d9/d3d9_fault.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>

namespace {

struct Fault {
  HRESULT code = D3D_OK;
  int remaining = 0;
};

// Calls come from the render thread and from threads that create resources; the table is read
// under its lock, but only while some fault was injected since the last clear, so that the
// product, which injects none, pays one atomic load per call.
std::mutex g_lock;
std::array<Fault, static_cast<size_t>(D3DCall::kCount)> g_faults;
std::atomic<bool> g_anyInjected{false};
// The GL call whose check the fault of D3DCall::kGlCall is for.
std::string g_glCall;

// Consumes one of the fault's times; the table's lock is held.
HRESULT Consume(Fault& fault) {
  if (fault.remaining == 0) return D3D_OK;
  if (fault.remaining > 0) --fault.remaining;
  return fault.code;
}

}  // namespace

void D3DInjectFault(D3DCall call, HRESULT code, int times) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_faults[static_cast<size_t>(call)] = Fault{code, times};
  g_anyInjected = true;
}

void D3DClearFaults() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_faults.fill(Fault{});
  g_glCall.clear();
  g_anyInjected = false;
}

HRESULT D3DTakeFault(D3DCall call) {
  if (!g_anyInjected.load(std::memory_order_acquire)) return D3D_OK;
  std::lock_guard<std::mutex> hold(g_lock);
  return Consume(g_faults[static_cast<size_t>(call)]);
}

void D3DInjectGlFault(const std::string& call, HRESULT code, int times) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_faults[static_cast<size_t>(D3DCall::kGlCall)] = Fault{code, times};
  g_glCall = call;
  g_anyInjected = true;
}

HRESULT D3DTakeGlFault(const char* call) {
  if (!g_anyInjected.load(std::memory_order_acquire)) return D3D_OK;
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_glCall != call) return D3D_OK;
  return Consume(g_faults[static_cast<size_t>(D3DCall::kGlCall)]);
}
