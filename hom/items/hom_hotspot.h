#pragma once

#include <memory>
#include <string>

#include "core/vec.h"

namespace hom {

class HOMItem;

// A hit shape that replaces an item's rectangle in its hit test. Main thread only.
class HOMHotspot {
 public:
  virtual ~HOMHotspot() = default;
  // Whether the point (in room space) hits the shape, widened by the tolerance (a fraction).
  virtual bool Test(const Vec2& point, float tolerance) = 0;
  // Told the item's new image.
  virtual void SetImage(const std::string& /*image*/) {}
  // Whether the shape alone decides hits, before a kind's own pixel test.
  virtual bool DecidesAlone() const { return false; }
  // The drawing origin and scale of the last drawing, for the shape's debug view.
  void SetDrawTransform(const Vec2& offset, float zoom) {
    drawOffset_ = offset;
    drawZoom_ = zoom;
  }

 protected:
  Vec2 drawOffset_;
  float drawZoom_ = 1.0f;
};

// Builds an item's hit shape by the hotspot name of its record. The framework knows no shapes
// and answers none; a factory put in its place (the hotspot kinds, tests) answers its own. Main
// thread only.
class HOMHotspotFactory {
 public:
  virtual ~HOMHotspotFactory() = default;

  // The factory put in place, else the framework's.
  static HOMHotspotFactory& Instance();
  // Puts a factory (not owned, outliving its use) in place of the framework's; null puts the
  // framework's back. The system options' shutdown puts it back.
  static void Install(HOMHotspotFactory* factory);

  // The shape for the item, or null.
  virtual std::unique_ptr<HOMHotspot> Create(const std::string& name, HOMItem* item);
};

}  // namespace hom
