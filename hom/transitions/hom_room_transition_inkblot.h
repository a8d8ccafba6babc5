#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/transitions/hom_room_transition.h"
#include "ui/ui_object_edge.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace part2d {
class Part2DSystem;
}

namespace hom {

class HOMItem;
class HOMRoomTransitionInkblot;

// An object edge along a scene item's shape (its hit test) as well as a sprite's or a widget's.
class HOMItemObjectEdge : public ui::UIObjectEdge {
 public:
  // The points along the item's shape, at its position in the room; parameters and kinds as
  // math::ObjectEdge::Build (0 line, 1 edge, 2 radial, 3 radial_rev, 4 outline).
  virtual void BuildFromItem(HOMItem& item, float a, float b, bool c, int32_t kind);
  // Offers random points of the edge, scaled by the scale and moved to the origin, to the
  // system as this frame's emission points until it spawns nothing more (the frame's time goes
  // with the first offer only); at most the system's particle limit offers. Nothing without
  // points.
  void EmitAlong(part2d::Part2DSystem& system, float dt, const Vec2& origin, const Vec2& scale) const;
};

// The ink-blot transition's splash: the old scene's picture (taken at set-up) is the background,
// the room showing through the growing shapes the foreground, and particle emitters follow the
// shapes' outlines.
class HOMRoomTransitionSplash : public vfx::VFXSplash {
 public:
  HOMRoomTransitionSplash(HOMRoomTransitionInkblot& owner, int width, int height);
  ~HOMRoomTransitionSplash() override;

  // The picture of the game state's whole scene.
  void TakePicture();
  void Render(const Vec2& origin, float scale) override;
  void Update(float dt) override;
  // The picture and the splash's target.
  bool IsReady() const override;
  // The old scene's picture, then the owner's hook.
  void DrawBackground() override;
  // The room, then the owner's hook.
  void DrawForeground() override;

  // Particles of "effects/<effect>.p2d" sprayed along the outline image's shape, following the
  // shape as it grows; nothing when the image or the particle file does not load.
  void AddParticleEffect(vfx::VFXSplashPrimitive* primitive, const std::string& effect, const std::string& outline);
  size_t GetEmitterCount() const { return emitters_.size(); }
  ImageCache* GetPicture() const { return picture_.Get(); }

 private:
  struct Emitter {
    std::unique_ptr<HOMItemObjectEdge> edge;
    std::unique_ptr<part2d::Part2DSystem> system;
    vfx::VFXSplashPrimitive* primitive;
    Vec2 offset;
  };

  HOMRoomTransitionInkblot& owner_;
  TransitionSnapshot picture_;
  std::vector<Emitter> emitters_;
};

// The base of the game's ink-blot transition (not registered by the framework): the new room
// shows through a few growing ink blots laid over a picture of the old scene. The outgoing half
// ends at once. A deriving kind gives each zone's parameters and may change the zones, the
// picture's alpha and what is drawn after the picture or the room. Never sped up.
class HOMRoomTransitionInkblot : public HOMRoomTransition {
 public:
  HOMRoomTransitionInkblot(const TransitionInfo& record, const std::string& roomName, HOMGameState* state);
  ~HOMRoomTransitionInkblot() override;

  void Render() override;
  void Update(float dt) override;
  bool AllowsStateUpdate() const override { return false; }
  // The scene shows under the picture only when the picture is not opaque.
  bool DrawsSceneUnder() const override { return snapshotAlpha_ < 1.0f; }
  float GetSpeedUp() const override { return -1.0f; }
  void OnFromCompleted() override;

  // Called by the splash after it has drawn the old scene's picture, and after the room.
  virtual void AfterSnapshotDrawn() {}
  virtual void AfterRoomDrawn() {}
  // The splash for the window's size, set up over the old scene.
  virtual void CreateSplash();
  // One splash shape per zone: its picture named by the zone's parameter text, stretched by the
  // zone scale, growing from nothing to a random growth over the first phase.
  virtual void SetupZones();
  // The picture of the zone's shape.
  virtual std::string GetZoneParams(int zone) = 0;
  virtual std::string GetZoneKind(int /*zone*/) { return "inkblot"; }
  virtual int GetZoneCount() { return 3; }
  virtual Vec2 GetZoneScale() { return Vec2(1.0f, 1.0f); }
  // The range of each shape's random growth.
  virtual Vec2 GetZoneGrowth() { return Vec2(1.0f, 1.0f); }
  // A random point of the screen's central part.
  virtual Vec2 GetZonePosition(int zone);

  HOMRoomTransitionSplash* GetSplash() const { return splash_.get(); }
  float GetSnapshotAlpha() const { return snapshotAlpha_; }

 protected:
  void SetSnapshotAlpha(float alpha) { snapshotAlpha_ = alpha; }

 private:
  std::unique_ptr<HOMRoomTransitionSplash> splash_;
  float snapshotAlpha_ = 1.0f;
};

}  // namespace hom
