#include "platform/d3d9/d3d9_fault.h"

#include <array>

namespace {

struct Fault {
  HRESULT code = D3D_OK;
  int remaining = 0;
};

std::array<Fault, static_cast<size_t>(D3DCall::kCount)> g_faults;

}  // namespace

void D3DInjectFault(D3DCall call, HRESULT code, int times) {
  g_faults[static_cast<size_t>(call)] = Fault{code, times};
}

void D3DClearFaults() { g_faults.fill(Fault{}); }

HRESULT D3DTakeFault(D3DCall call) {
  Fault& fault = g_faults[static_cast<size_t>(call)];
  if (fault.remaining == 0) return D3D_OK;
  if (fault.remaining > 0) --fault.remaining;
  return fault.code;
}
