#pragma once

#include <atomic>

// Every GL call the layer makes goes through D3D_GL, so that a driver's refusal can be traced to
// the call that met it: with the check on, GL's errors are read after each call and logged
// (through D3DReportError) with the call's name. It is on when the environment variable
// RVL_GL_CHECK is "1" as the process starts; off, a call pays one test of a cached flag. The
// calls whose failure the caller must hear of (read-back, the buffer swap, making the context
// current) are checked whether it is on or not. D3DInjectGlFault (d3d9_fault.h) makes the check
// of a named call meet a failure.
//
// Render thread only (GL's error flags belong to the current context), like the calls checked;
// D3DSetGlCheck from the render thread too, or before it draws.

extern std::atomic<bool> g_d3dGlCheck;

// Turns the check on or off for the rest of the process.
void D3DSetGlCheck(bool on);
bool D3DGlCheckIsOn();

// Reads GL's errors after the named call and logs each; true when there was none. Errors read
// are kept for D3DTakeGlErrors, so a check never hides a failed creation from its caller.
bool D3DCheckGlCall(const char* call);
// The same for errors that calls made with the check off left behind, so that the next check
// blames only its own call.
void D3DReportEarlierGlErrors();

// The errors met since the last call of this, by the checks and by reading GL now: 0 when none,
// GL_OUT_OF_MEMORY when that was among them, else the first.
unsigned D3DTakeGlErrors();

inline void D3DAfterGlCall(const char* call) {
  if (g_d3dGlCheck.load(std::memory_order_relaxed)) D3DCheckGlCall(call);
}

// Calls the GL function with the arguments, then checks it when the check is on.
#define D3D_GL(function, ...) (function(__VA_ARGS__), D3DAfterGlCall(#function))
