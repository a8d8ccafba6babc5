/*
 * Decides whether a point in room space hits an item whose hit area is a circle, an alpha mask or
 * its whole room. The factory splits the description into keyword and bracket text, creates the
 * shape for the keyword and hands it over only once Init has accepted the text. Each test reads
 * the owner's geometry afresh, so a shape follows an item that moves or changes size; the mask
 * also depends on the draw offset and zoom set beforehand.
 */
#include "hom/items/hom_hotspot.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/screen.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

HOMHotspotFactory* installedHotspotFactory = nullptr;

// The measure is a template argument, so that each keyword gets a plain function taking only the
// owner, as the factory's table needs.
template <HOMHotspotCircle::Measure measure>
HOMHotspot* MakeHotspotCircle(HOMItem* owner) {
  return new HOMHotspotCircle(owner, measure);
}

template <HOMHotspotMask::Fit fit>
HOMHotspot* MakeHotspotMask(HOMItem* owner) {
  return new HOMHotspotMask(owner, fit);
}

HOMHotspot* MakeHotspotRoom(HOMItem* owner) { return new HOMHotspotRoom(owner); }

// A normalised vector in pixels of the screen the renderer keeps.
Vec2 HotspotPixels(const Vec2& units) {
  // Normalised units differ in length between the axes unless the screen is square, so a circle
  // has to be measured in pixels to be round.
  return Vec2(units.x * static_cast<float>(g_screen.width), units.y * static_cast<float>(g_screen.height));
}

}  // namespace

// ---- circle ----

bool HOMHotspotCircle::Test(const Vec2& point, float tolerance) {
  const Vec2 size = HotspotPixels(owner_->GetSize());
  const Vec2 d = HotspotPixels(point - owner_->GetCenter(Placement::kAbsolute));
  float measure = 0.0f;
  switch (measure_) {
    case Measure::kDiagonal:
      measure = std::sqrt(size.x * size.x + size.y * size.y);
      break;
    case Measure::kLarger:
      measure = std::max(size.x, size.y);
      break;
    case Measure::kSmaller:
      measure = std::min(size.x, size.y);
      break;
    case Measure::kWidth:
      measure = size.x;
      break;
    case Measure::kHeight:
      measure = size.y;
      break;
  }
  // Half the widened measure: an owner of 100 by 60 pixels under kSmaller with tolerance 0.5 gives
  // 60 * 1.5 * 0.5 = 45 pixels.
  const float radius = measure * (tolerance + 1.0f) * 0.5f;
  return d.x * d.x + d.y * d.y < radius * radius;
}

// ---- mask ----

bool HOMHotspotMask::Init(const std::string& parameter) {
  // Load answers true for a name kept while texture loading is suspended: only a picture counts.
  if (!picture_.Load(parameter, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false) || !picture_.HasImage()) {
    LOG_BADDATA("Failed to create hotspot mask image '" << parameter << "' !!");
    return false;
  }
  picture_.BuildMask();
  return true;
}

bool HOMHotspotMask::Test(const Vec2& point, float tolerance) {
  Vec2 topLeft = owner_->GetPosition(Placement::kAbsolute);
  Vec2 size = owner_->GetSize();
  if (fit_ == Fit::kNativeSize) {
    picture_.GetNativeSize(&size, 1.0f);
    // The native size replaces the owner's, so the corner is worked out again from the centre to
    // keep the picture centred on the owner.
    topLeft = owner_->GetCenter(Placement::kAbsolute) - size * 0.5f;
  }
  // Room space becomes drawn space by subtracting the offset and then scaling. The point below
  // takes the same steps in the same order; changing one without the other would shift the mask
  // against the point.
  picture_.SetPosition((topLeft - drawOffset_) * drawZoom_);
  picture_.SetSize(size * drawZoom_);
  picture_.RefreshMask();
  if (!picture_.GetMask()) return false;
  // The picture lies where the owner was drawn; the point, in room space, goes there as well.
  return picture_.HitTestMask((point - drawOffset_) * drawZoom_, false, tolerance);
}

// ---- room ----

bool HOMHotspotRoom::Test(const Vec2& point, float /*tolerance*/) {
  const HOMRoom* room = owner_->GetRoom();
  if (!room) return false;
  Vec2 min, max;
  room->GetScrollLimits(&min, &max);
  return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y;
}

// ---- factory ----

HOMHotspotFactory::HOMHotspotFactory() {
  using Measure = HOMHotspotCircle::Measure;
  using Fit = HOMHotspotMask::Fit;
  shapes_.Register(&MakeHotspotCircle<Measure::kDiagonal>, "circle");
  shapes_.Register(&MakeHotspotCircle<Measure::kLarger>, "circle_l");
  shapes_.Register(&MakeHotspotCircle<Measure::kSmaller>, "circle_s");
  shapes_.Register(&MakeHotspotCircle<Measure::kWidth>, "circle_h");
  shapes_.Register(&MakeHotspotCircle<Measure::kHeight>, "circle_v");
  shapes_.Register(&MakeHotspotMask<Fit::kNativeSize>, "mask");
  shapes_.Register(&MakeHotspotMask<Fit::kScaleToItem>, "mask_scale");
  shapes_.Register(&MakeHotspotRoom, "room");
}

HOMHotspotFactory::~HOMHotspotFactory() = default;

HOMHotspotFactory& HOMHotspotFactory::Instance() {
  static HOMHotspotFactory framework;
  return installedHotspotFactory ? *installedHotspotFactory : framework;
}

void HOMHotspotFactory::Install(HOMHotspotFactory* factory) { installedHotspotFactory = factory; }

std::unique_ptr<HOMHotspot> HOMHotspotFactory::Create(const std::string& description, HOMItem* item) {
  if (description.empty() || !item) return nullptr;
  const auto [keyword, parameter] = SplitBrackets(description, '[', ']');
  std::unique_ptr<HOMHotspot> shape(shapes_.Create(keyword, item));
  // A refused shape is destroyed here, so a caller never gets one that is only half initialised.
  if (!shape || !shape->Init(parameter)) return nullptr;
  return shape;
}

}  // namespace hom
