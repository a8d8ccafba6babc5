#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"

namespace hom {

class HOMMinigameNodepathBase;

// The item that draws a node-path game's paths at its layer among the room's items. Made by the
// game only; the room owns it once added. Never hit, no record, so it never glows. The game
// forgets itself here before it goes, so the helper never draws for a game that is gone.
class HOMNodepathRenderHelper : public HOMItem {
 public:
  static constexpr const char* kTypeName = "__nodepath_render_helper";

  HOMNodepathRenderHelper(HOMRoom* room, HOMMinigameNodepathBase* game) : HOMItem(room), game_(game) {}

  void ForgetGame() { game_ = nullptr; }
  // The game's paths, unless flagged for removal.
  void Draw(const Vec2& position, const Vec2& origin, float scale) override;
  bool HitTest(const Vec2& /*point*/) override { return false; }
  std::string GetTypeName() const override { return kTypeName; }

 private:
  HOMMinigameNodepathBase* game_;
};

}  // namespace hom
