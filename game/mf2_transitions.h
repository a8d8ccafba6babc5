#pragma once

#include <memory>

#include "core/math_steps.h"
#include "core/vec.h"
#include "hom/transitions/hom_room_transition_inkblot.h"
#include "hom/transitions/hom_transition.h"
#include "hom/transitions/hom_transition_found_to_ui.h"
#include "hom/transitions/hom_transition_gen_sprite.h"
#include "ui/ui_sprite.h"

namespace hom {
class HOMEffect;
}
namespace part2d {
class Part2DSystem;
}
namespace vfx {
class VFXShatterRectFX;
}

// The game's item transitions into the framework's factory, in this order: "go_map",
// "go_locket", "found_gem", "collectible", "found_item_ui" (over the framework's kind, which then
// has no record creator), "go_to_journal". Each is made from a scene item only; a key other than
// "found_item_ui" that is present already keeps its creators. From the system options' third
// phase.
void MF2RegisterItemTransitions();

// "go_map": an item of a room gives up its icon, which pulses 0.7 s where the item was (hidden
// meanwhile) and flies 0.7 s to the centre of the HUD's map button, or to (0.95, 0.95) without
// one. An item without a room draws nothing and ends after the base's 0.7 s. Main thread only.
class MF2ItemTransitionGoMap : public hom::HOMItemTransitionGenSprite {
 public:
  using HOMItemTransitionGenSprite::HOMItemTransitionGenSprite;

  void Start() override;
};

// "go_locket": "go_map" towards the locket button, or (0.5, 0.95) without one.
class MF2ItemTransitionGoLocket : public hom::HOMItemTransitionGenSprite {
 public:
  using HOMItemTransitionGenSprite::HOMItemTransitionGenSprite;

  void Start() override;
};

// "go_to_journal": the item's icon pulses 0.8 s and flies 0.8 s from the item (hidden by its
// "HIDE_ITEM" action) to the centre of the HUD's journal button, or to (0.5, 0.9) without one,
// trailing the room effect "vfx_add_journal" that the item owns and that goes with it on arrival.
// Without an item it starts at (0, 0), hides nothing and leaves its ownerless effect where it
// was made. Main thread only.
class MF2ItemTransitionGoToJournal : public hom::HOMItemTransitionGenSprite {
 public:
  static constexpr const char* kEffect = "vfx_add_journal";
  static constexpr const char* kHideAction = "HIDE_ITEM";

  using HOMItemTransitionGenSprite::HOMItemTransitionGenSprite;

  // The flight, then the trail on its path.
  void Tick(float dt) override;
  void Start() override;
  // The item's effects stop and go.
  void OnArrive() override;

  // The trail the transition made; not owned (the effect manager keeps it), null before Start.
  hom::HOMEffect* GetEffect() const { return effect_; }

 private:
  hom::HOMEffect* effect_ = nullptr;
};

// "found_item_ui": the framework's flight to the find list, bowed towards the screen's edge the
// item is nearer (+0.1 right of the middle, -0.1 otherwise) and turning once. It does not block
// input.
class MF2ItemTransitionFoundToUI : public hom::HOMItemTransitionFoundToUI {
 public:
  static constexpr float kArc = 0.1f;

  // The item is not owned.
  MF2ItemTransitionFoundToUI(hom::HOMItem& item, hom::HOMRoom* room);

  float GetArcHeight() const override { return arc_; }
  int GetSpinCount() const override { return 1; }

 private:
  float arc_;
};

// "found_gem": the flight to the find list bowed by 0.1 and turning once; where it lands the
// image bursts as the room effect "shatter" for a second.
class MF2ItemTransitionFoundGem : public hom::HOMItemTransitionFoundToUI {
 public:
  static constexpr float kArc = 0.1f;
  static constexpr float kShatterSeconds = 1.0f;

  // The item is not owned.
  MF2ItemTransitionFoundGem(hom::HOMItem& item, hom::HOMRoom* room) : HOMItemTransitionFoundToUI(item, room) {}

  void OnArrive() override;
  float GetArcHeight() const override { return kArc; }
  int GetSpinCount() const override { return 1; }
};

// "collectible[actions]": a show of 2.5 s in three phases. The item's picture glides to the
// screen's centre (0.5 s); it bursts into 3 × 3 shards while the collectible icon grows with two
// turns, sprayed with particles along its outline, and settles (1.5 s); the icon rises with two
// turns to the top edge (0.5 s). On arrival the bracket text runs as an action string on the
// item, or in the room once the item is gone. Without an item, or when its picture does not
// load, it ends on the next frame and runs nothing. A missing particle file leaves out the
// particles. Main thread only.
class MF2ItemTransitionCollectible : public hom::HOMItemTransition {
 public:
  static constexpr float kDuration = 2.5f;
  static constexpr const char* kBurstFile = "effects/collectibles_burst.p2d";
  static constexpr const char* kShatterFile = "effects/collectibles_shatter.p2d";
  static constexpr const char* kIcon = "collectible_icon";
  static constexpr unsigned kGrid = 3;

  // The item is not owned; a null item ends the transition at its start.
  MF2ItemTransitionCollectible(hom::HOMItem* item, hom::HOMRoom* room);
  // The burst particles go back to their cache.
  ~MF2ItemTransitionCollectible() override;

  // The timer, the particles and the shards, then the change of phase.
  void Tick(float dt) override;
  // The shards, the picture, then the particles.
  void Render(const Vec2& offset, float scale) override;
  void Start() override;
  void OnArrive() override;

  // 0 before a successful start, then 1 to 3.
  int GetPhase() const { return phase_; }
  const ui::UISprite& GetSprite() const { return sprite_; }
  // Null until the second phase.
  const vfx::VFXShatterRectFX* GetShatter() const { return shatter_.get(); }
  // Null without the particle file.
  const part2d::Part2DSystem* GetBursts() const { return bursts_.get(); }

 private:
  // The shards of the item's picture, then the icon in its place sprayed along its outline.
  void BurstIntoIcon();
  void EnterPhase(int phase);

  math::Phases phases_;
  int phase_ = 0;
  ui::UISprite sprite_;
  hom::HOMItemObjectEdge outline_;
  std::unique_ptr<part2d::Part2DSystem> bursts_;
  std::unique_ptr<vfx::VFXShatterRectFX> shatter_;
  Vec2 from_;
  Vec2 to_;
};
