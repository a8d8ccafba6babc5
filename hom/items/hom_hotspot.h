#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItem;

// A hit shape that replaces an item's rectangle in its hit test: made from the item record's
// "Hotspot" text by the item's Init, owned by the item and destroyed with it. Main thread only.
class HOMHotspot {
 public:
  // The owner is not owned; it outlives the shape.
  explicit HOMHotspot(HOMItem* owner) : owner_(owner) {}
  virtual ~HOMHotspot() = default;
  HOMHotspot(const HOMHotspot&) = delete;
  HOMHotspot& operator=(const HOMHotspot&) = delete;

  // Takes the text in the description's brackets; false refuses the shape.
  virtual bool Init(const std::string& parameter) = 0;
  // Whether the point (in room space) hits the shape, widened by the tolerance (a fraction).
  virtual bool Test(const Vec2& point, float tolerance) = 0;
  // Told the item's new image.
  virtual void SetImage(const std::string& /*image*/) {}
  // Whether the shape alone decides hits, so that a kind skips its own picture test.
  virtual bool DecidesAlone() const { return true; }
  // The drawing origin and zoom of the owner's last drawing, for shapes tested where they were
  // drawn.
  void SetDrawTransform(const Vec2& offset, float zoom) {
    drawOffset_ = offset;
    drawZoom_ = zoom;
  }
  // The drawing origin of the owner's last drawing.
  const Vec2& GetDrawOffset() const { return drawOffset_; }

 protected:
  HOMItem* owner_;
  Vec2 drawOffset_;
  float drawZoom_ = 1.0f;
};

// A circle about the owner's centre whose diameter is a measure of the owner's size in screen
// pixels (its scale left out), widened by (tolerance + 1); a point on the circle misses.
class HOMHotspotCircle : public HOMHotspot {
 public:
  enum class Measure { kDiagonal, kLarger, kSmaller, kWidth, kHeight };

  HOMHotspotCircle(HOMItem* owner, Measure measure) : HOMHotspot(owner), measure_(measure) {}
  bool Init(const std::string& /*parameter*/) override { return true; }
  bool Test(const Vec2& point, float tolerance) override;
  Measure GetMeasure() const { return measure_; }

 private:
  Measure measure_;
};

// An alpha-mask picture over the owner: at its native size centred on the owner's centre, or
// stretched over the owner. It is placed as the owner was last drawn and tests the point there.
class HOMHotspotMask : public HOMHotspot {
 public:
  enum class Fit { kNativeSize, kScaleToItem };

  HOMHotspotMask(HOMItem* owner, Fit fit) : HOMHotspot(owner), fit_(fit) {}
  // Loads the picture and builds its mask; false, with a line of the log, when it does not load.
  bool Init(const std::string& parameter) override;
  bool Test(const Vec2& point, float tolerance) override;
  // Only while the picture has its mask.
  bool DecidesAlone() const override { return picture_.GetMask() != nullptr; }
  Fit GetFit() const { return fit_; }
  ui::UISprite& GetPicture() { return picture_; }

 private:
  Fit fit_;
  ui::UISprite picture_;
};

// The owner's whole room: everything within its scroll bounds, edges included.
class HOMHotspotRoom : public HOMHotspot {
 public:
  explicit HOMHotspotRoom(HOMItem* owner) : HOMHotspot(owner) {}
  bool Init(const std::string& /*parameter*/) override { return true; }
  bool Test(const Vec2& point, float tolerance) override;
};

// Builds an item's hit shape from its description, "keyword" or "keyword[parameter]": "circle",
// "circle_l", "circle_s", "circle_h", "circle_v", "mask[picture]", "mask_scale[picture]" and
// "room", keywords compared without case. A factory put in its place (tests) answers its own.
// Main thread only.
class HOMHotspotFactory {
 public:
  // Knows the eight shapes.
  HOMHotspotFactory();
  virtual ~HOMHotspotFactory();
  HOMHotspotFactory(const HOMHotspotFactory&) = delete;
  HOMHotspotFactory& operator=(const HOMHotspotFactory&) = delete;

  // The factory put in place, else the framework's.
  static HOMHotspotFactory& Instance();
  // Puts a factory (not owned, outliving its use) in place of the framework's; null puts the
  // framework's back. The system options' shutdown puts it back.
  static void Install(HOMHotspotFactory* factory);

  // The initialised shape for the item; null for an empty description, a missing item, an unknown
  // keyword or a shape that refuses its parameter.
  virtual std::unique_ptr<HOMHotspot> Create(const std::string& description, HOMItem* item);

 private:
  num::MetaFactory1<HOMHotspot, HOMItem*> shapes_;
};

}  // namespace hom
