#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_angle.h"
#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"
#include "vfx/bones/biped_instance.h"

namespace hom {

class HOMAnimSpriteObject;
class HOMItemFactory;
class HOMLayout;

// The animated-sprite item's settings, the keys of its "anim/" file; every object of the item
// reads them.
struct HOMAnimSpriteSettings {
  // The layout "layouts/" + Layout + ".lua"; without one the item makes no objects.
  std::string Layout;
  // Suffixes of the object's image name: the one shown while travelling, and the one shown at
  // rest and after placing.
  std::string IdlePostcat;
  std::string MovePostcat;
  // "biped" (any case) makes biped objects, anything else sprite objects.
  std::string Type = "sprite";
  // The movement behaviour's name in the behaviour factory; empty for the default movement.
  std::string Behaviour;
  // Travel speed in screen pixels per second.
  float MoveSpeed = 5.0f;
  // Bob phase speed in degrees per second (0 or less: no bobbing) and amplitude in screen pixels.
  float BobSpeed = 0.0f;
  float BobAmplitude = 0.0f;
  // Turning speed in degrees per second, used when above 0.
  float RotateSpeed = 360.0f;
  // Upper bound of a rest in seconds; a rest lasts between a tenth of it and all of it.
  float IdleTime = 1.0f;
  // Seconds between two trail copies, the life of one copy, the opacity of a new copy and the
  // most copies one object keeps.
  float TrailTime = 0.0f;
  float TrailDuration = 0.0f;
  float TrailTransparency = 0.1f;
  int TrailCount = 0;
  int ObjectCount = 0;
  // The object (not its trail) draws additively.
  bool IsAdditive = false;
  // Inverts the mirroring of objects and trail copies.
  bool ReverseFlip = false;
  // The item is never hit.
  bool ClickThru = false;
  // Objects turn toward their heading and are never mirrored.
  bool CanRotate = false;
  // A waypoint whose straight path from the object crosses a volume of the layout is not chosen.
  bool AvoidVolumes = false;
  // Departures and arrivals ripple the room's water.
  bool DisturbWater = false;
  // The object image names ("Image", split at any of ",;/|", each piece trimmed).
  std::vector<std::string> Images;
  bool IsBiped() const;
};

// Takes over parts of one object's movement: its rest, its travel or the choice of its next
// target. Created with the object it steers and deleted with it.
class HOMAnimSpriteBehavior {
 public:
  HOMAnimSpriteBehavior() = default;
  virtual ~HOMAnimSpriteBehavior() = default;
  HOMAnimSpriteBehavior(const HOMAnimSpriteBehavior&) = delete;
  HOMAnimSpriteBehavior& operator=(const HOMAnimSpriteBehavior&) = delete;

  // True when it took over this frame's rest step; rest is the object's remaining rest time.
  virtual bool OnRest(float dt, float& rest) = 0;
  // True when it moved the object itself.
  virtual bool OnMove(HOMAnimSpriteObject& /*object*/, float /*dt*/) { return false; }
  // True when it chose the object's next target.
  virtual bool PickTarget(HOMAnimSpriteObject& /*object*/, HOMLayout* /*layout*/, Vec2& /*target*/) {
    return false;
  }
  virtual void RenderDebug() {}
};

// Item kind "animsprite": a small flock of creatures (butterflies, fish, birds) that rest on the
// waypoints of a layout for a random while and travel in straight lines between them, bobbing,
// turning, leaving fading copies behind and rippling the room's water as their "anim/" file
// asks; a named behaviour may steer them instead. Objects move whether or not the item is
// visible. A missing or broken file leaves the item without objects, silently. Main thread only.
class HOMItemAnimSprite : public HOMItem {
 public:
  using BehaviorFactoryType = num::MetaFactory1<HOMAnimSpriteBehavior, HOMAnimSpriteObject*>;
  using Objects = std::vector<std::unique_ptr<HOMAnimSpriteObject>>;
  static constexpr const char* kKind = "animsprite";

  // Built on first use, destroyed at exit; names ignore case.
  static BehaviorFactoryType& BehaviorFactory();
  // The framework's behaviours: "flee_mouse", "flee_mouse_idle" and "spline_move".
  static void RegisterBehaviors();

  // The room is not owned and may be null.
  explicit HOMItemAnimSprite(HOMRoom* room);
  ~HOMItemAnimSprite() override;

  // The base Init, then (unless the room is loaded for preview) the data file named by the
  // params, else the image, else the item's name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // The base image, then the objects of "anim/" + name + ".lua" replace the old ones.
  void SetImage(const std::string& name) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // Never with "ClickThru"; else an active, visible item whose object lies under the point.
  bool HitTest(const Vec2& point) override;
  void RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) override;
  std::string GetTypeName() const override { return kKind; }
  // The object list.
  void* GetEffectObject() override { return &objects_; }

  // Deletes every object and the layout.
  virtual void ClearObjects();

  // The object's next target: a random waypoint's placement point farther than the object's
  // smaller side (and, with "AvoidVolumes", not behind a volume); its own position without one.
  Vec2 PickTarget(const HOMAnimSpriteObject& object) const;
  // Ripples the room's "water" effect at the point, without the item check.
  enum class Motion { kArriving, kDeparting };
  void DisturbWater(const Vec2& point, Motion motion);

  HOMAnimSpriteSettings& GetSettings() { return settings_; }
  const HOMAnimSpriteSettings& GetSettings() const { return settings_; }
  // Null while the item has no layout.
  HOMLayout* GetLayout() const { return layout_.get(); }
  void SetLayout(std::unique_ptr<HOMLayout> layout);
  const Objects& GetObjects() const { return objects_; }

 private:
  // Step 1 of loading: the data file's settings; false without a file or a table.
  bool ReadSettings(const std::string& name);
  void MakeObjects();
  std::unique_ptr<HOMAnimSpriteObject> MakeObject();
  bool CrossesVolume(const Vec2& from, const Vec2& to) const;

  HOMAnimSpriteSettings settings_;
  std::unique_ptr<HOMLayout> layout_;
  Objects objects_;
};

// One moving thing of an animated-sprite item. Positions are normalised screen units in the
// room: position is the object's anchor (a sprite's centre, a biped's bottom centre), size its
// extent, target where it travels to; rest is the seconds it still waits (it waits while above
// 0). It creates the behaviour its owner's settings name (an unknown name leaves none) and
// deletes it with itself. Main thread only.
class HOMAnimSpriteObject {
 public:
  using Motion = HOMItemAnimSprite::Motion;
  // One fading copy left behind while travelling.
  struct Trail {
    Vec2 position;
    math::Counter life;
    float frame = 0.0f;
    bool mirrored = false;
  };
  // How Draw shows the visual.
  struct Look {
    bool mirrored = false;
    bool additive = false;
    uint32_t colour = 0xFFFFFFFFu;
  };

  explicit HOMAnimSpriteObject(HOMItemAnimSprite& owner);
  virtual ~HOMAnimSpriteObject();
  HOMAnimSpriteObject(const HOMAnimSpriteObject&) = delete;
  HOMAnimSpriteObject& operator=(const HOMAnimSpriteObject&) = delete;

  // Puts the object, at rest, on the point with a random image of the settings.
  virtual void Place(const Vec2& point) = 0;
  // The travel, the turning, the bobbing, the trail, then the rest.
  virtual void Update(float dt);
  // The trail copies, oldest first, then the object, at (place − offset) × scale.
  virtual void Render(const Vec2& offset, float scale);
  // With the pointer near the object: its box, its target's and the line between.
  virtual void RenderDebug(const Vec2& offset, float scale);
  // Inclusive bounds; the point in room units.
  virtual bool HitTest(const Vec2& point) const = 0;
  // The visual's playback time.
  virtual float GetFrame() const = 0;
  virtual void SetFrame(float frame) = 0;
  // Ends a rest that ran out with a new target and the travelling image.
  virtual void UpdateRest(float dt);
  virtual void DisturbWater(const Vec2& point, Motion motion);
  // The visual at the screen position.
  virtual void Draw(const Vec2& at, float scale, const Look& look) = 0;
  // Shows the travelling image when departing, the resting one when arriving.
  virtual void ApplyPostcat(Motion motion) = 0;

  HOMItemAnimSprite& GetOwner() const { return owner_; }
  const HOMAnimSpriteSettings& GetSettings() const { return owner_.GetSettings(); }
  HOMAnimSpriteBehavior* GetBehavior() const { return behavior_.get(); }
  const std::string& GetImage() const { return image_; }
  const std::vector<Trail>& GetTrail() const { return trail_; }
  float GetBobOffset() const { return bobOffset_; }
  bool IsMirrored() const { return mirrored_; }
  // The mirroring the object itself is drawn with.
  bool IsDrawnMirrored() const;

  Vec2 position;
  Vec2 size;
  Vec2 target;
  float rest = 0.0f;
  math::AngleTracker heading;

 protected:
  // A random image of the settings (empty without one).
  void PickImage();
  // The image name with the suffix of the motion.
  std::string PostcatImage(Motion motion) const;
  // A uniform random rest between a tenth of "IdleTime" and all of it.
  void StartRest();
  void RestartTrailTimer();

 private:
  void Travel(float dt, bool* moving);
  void Bob(float dt);
  void AgeTrail(float dt);
  void LeaveTrail(float dt);

  HOMItemAnimSprite& owner_;
  std::unique_ptr<HOMAnimSpriteBehavior> behavior_;
  std::string image_;
  math::Counter trailTimer_;
  std::vector<Trail> trail_;
  float bobOffset_ = 0.0f;
  float bobPhase_ = 0.0f;
  bool mirrored_ = false;
};

// An object drawn as a sprite; its position is the sprite's centre and its size the picture's
// native size.
class HOMAnimSpriteSpriteObject : public HOMAnimSpriteObject {
 public:
  using HOMAnimSpriteObject::HOMAnimSpriteObject;

  void Place(const Vec2& point) override;
  void Update(float dt) override;
  bool HitTest(const Vec2& point) const override;
  float GetFrame() const override { return sprite_.GetAnimationTime(); }
  // Shows that time's frame without advancing the animation.
  void SetFrame(float frame) override;
  void Draw(const Vec2& at, float scale, const Look& look) override;
  void ApplyPostcat(Motion motion) override;

  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  ui::UISprite sprite_;
};

// An object drawn as a biped animation named by its image; its position is the biped's bottom
// centre and its size the extent of the animation's bounds.
class HOMAnimSpriteBipedObject : public HOMAnimSpriteObject {
 public:
  using HOMAnimSpriteObject::HOMAnimSpriteObject;

  void Place(const Vec2& point) override;
  void Update(float dt) override;
  bool HitTest(const Vec2& point) const override;
  float GetFrame() const override { return biped_.GetSeconds(); }
  void SetFrame(float frame) override { biped_.SetSeconds(frame); }
  void Draw(const Vec2& at, float scale, const Look& look) override;
  // The first call forces the animation and loads the part sprites.
  void ApplyPostcat(Motion motion) override;

  const BipedInstance& GetBiped() const { return biped_; }

 private:
  BipedInstance biped_;
  bool firstUse_ = true;
};

// Registers the "animsprite" kind with the factory.
void RegisterAnimSpriteItemKind(HOMItemFactory& factory);

}  // namespace hom
