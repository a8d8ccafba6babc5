/*
 * Puts process-wide state back to its starting values by calling each registry's own reset in a
 * fixed order; it keeps no state itself and reports no result. The caches come first because what
 * they hold depends on things reset later.
 */
#include "vfx/run_state.h"

#include "ui/run_state.h"
#include "vfx/background/bg_scene_cache.h"
#include "vfx/background/waypoint_symbol.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/bones/biped_instance.h"
#include "vfx/bones/vertex_anim.h"
#include "vfx/effects/sfx_softbody_cache.h"
#include "vfx/effects/vfx_book.h"
#include "vfx/effects/vfx_eye_behavior.h"
#include "vfx/effects/vfx_lightscene.h"
#include "vfx/effects/vfx_splashtrans.h"
#include "vfx/pack_folder.h"
#include "vfx/vfx_drop.h"
#include "vfx/particles/particle_cache.h"

namespace vfx {

void ResetVfxState() {
  // The caches hold sprites and surfaces: they go before the sprite set and the resources.
  background::BGSceneCache::Instance().Clear();
  part2d::Part2DCache::Instance().Clear();
  SFXSoftbodyCache::Instance().Clear();
  bones::BipedAnimationSet::Forget();
  BipedInstance::SetFitScale(1.0f);
  BipedInstance::SetDebugDraw(false);
  bones::VAnimSet::Instance().Clear();
  SetPackFolder("");
  VFXEyeBehaviorFactory::Instance().Reset();
  VFXBook::ResetPanelManager();
  VFXLightScene::ForgetAutomaticKind();
  InstallDropComponent({});
  background::ForgetWaypointSymbolSize();
  ResetSplashPrimitiveImage();
  // Stays last: it resets the layer below, which the sprites held by the caches above must not
  // outlive.
  ui::ResetUIState();
}

}  // namespace vfx
