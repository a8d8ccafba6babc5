/*
 * Puts the shared graphics state back to its starting values, through each registry's own clearing
 * call or by overwriting globals.
 */
#include "graphics/run_state.h"

#include "graphics/alpha_mask_cache.h"
#include "graphics/dd_man.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "graphics/texture_loading.h"
#include "graphics/theora_stream.h"
#include "script/run_state.h"

void ResetGraphicsState() {
  AlphaMaskCache::Instance().Clear(true);
  dd::DDMan::Instance().Clear();
  res::ResMan::Instance().Reset();
  ForgetStreamInfo();
  g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
  g_screen.pixelSnap = 0;
  // A fresh default object turns both switches off.
  g_textureLoadingSuspended = TextureLoadingSuspended();
  script::ResetScriptState();
}
