/*
 * Forwards the helper item's draw call to the game's RenderPaths until ForgetGame clears the
 * pointer.
 */
#include "minigames/nodepath/hom_nodepath_renderhelper.h"

#include "minigames/nodepath/hom_minigame_nodepathbase.h"

namespace hom {

void HOMNodepathRenderHelper::Draw(const Vec2& /*position*/, const Vec2& origin, float scale) {
  if (game_ && !IsDeleted()) game_->RenderPaths(origin, scale);
}

}  // namespace hom
