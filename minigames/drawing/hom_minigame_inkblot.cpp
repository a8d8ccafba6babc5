/*
 * Lets the player uncover one picture beneath another by drawing blots, and measures progress with
 * a list of sample points that shrinks as they are covered. Loading the blot image sizes and fills
 * that list; building the targets picks the two pictures and hands the room a splash item laid
 * over them. Accepted points add growing blots to the splash. The solved test asks the splash
 * which sample points are covered, erases them and compares what is left with the original total.
 * The line games reuse this with one coordinate pinned to the stroke's start.
 */
#include "minigames/drawing/hom_minigame_inkblot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "minigames/drawing/hom_inkblot_splash_item.h"

namespace hom {

namespace {

constexpr uint32_t kSamplePointColour = 0x7fff0000u;
// The ratio arrives as a float, whose share of a whole count lands a hair below the count meant
// (0.2 of 1000 is 199.99999): the allowance keeps that count in.
constexpr double kRemainingSlack = 1e-3;

std::string InkblotName(const MinigameInfo* record) { return record ? record->Name : std::string(); }

float ScreenWidthPixels() { return static_cast<float>(g_screen.width); }

// A number of grid steps over the span, none for a span or step that makes no count.
int GridSteps(float span, float step) {
  // The negated test below also turns a count that is not a number into 0, and the cap is compared
  // before the cast, as a float too large for an int has no defined cast. A span of 1.0 with a
  // step of 0.3 gives ceil(3.33) = 4 steps, at 0, 0.3, 0.6 and 0.9.
  const float steps = std::ceil(span / step);
  if (!(steps > 0.0f)) return 0;
  return steps < static_cast<float>(HOMMinigameInkblot::kMaxSamplePoints) ? static_cast<int>(steps)
                                                                          : HOMMinigameInkblot::kMaxSamplePoints;
}

HOMMinigameBase* MakeHorizontalInkblot(HOMRoom* room) {
  return new HOMMinigameInkblotLine(room, HOMMinigameInkblotLine::Axis::kHorizontal);
}

HOMMinigameBase* MakeVerticalInkblot(HOMRoom* room) {
  return new HOMMinigameInkblotLine(room, HOMMinigameInkblotLine::Axis::kVertical);
}

}  // namespace

void RegisterInkblotGames(HOMMinigameFactory& factory) {
  factory.Register("inkblot", &HOMMinigameFactory::Make<HOMMinigameInkblot>, false);
  factory.Register("inkblot_h", &MakeHorizontalInkblot, false);
  factory.Register("inkblot_v", &MakeVerticalInkblot, false);
}

// ---- set-up ----

void HOMMinigameInkblot::ReadParameters() {
  HOMMinigameDrawBase::ReadParameters();
  minTime_ = std::max(0.01f, GetParamFloat("MinTime", 0.5f));
  // Raising the maximum to the minimum keeps the random range in order: a MinTime of 2 without a
  // MaxTime gives 2 to 2, not 2 to 1. The scales follow the same rule.
  maxTime_ = std::max(minTime_, GetParamFloat("MaxTime", 1.0f));
  minScale_ = std::max(0.01f, GetParamFloat("MinScale", 1.0f));
  maxScale_ = std::max(minScale_, GetParamFloat("MaxScale", 2.0f));
  // At most 0.9, so that the lower factor 1 - variance stays near 0.1 or above and no blot gets a
  // scale of zero or less.
  scaleVariance_ = std::clamp(GetParamFloat("ScaleVariance", 0.1f), 0.0f, 0.9f);
  correctRatio_ = GetParamFloat("CorrectRatio", 0.8f);
  proximityFactor_ = std::clamp(GetParamFloat("ProximityFactor", 1.0f), 0.1f, 1.0f);
  enableSound_ = GetParamFloat("EnableSound", -1.0f) > 0.0f;
}

void HOMMinigameInkblot::BuildTargets() {
  const ItemListInfo* list = GetItemList();
  if (!list || list->Entries.size() < 2) {
    LOG_BADDATA("Error: Inkblot minigame " << InkblotName(GetInfo())
                                           << " requires valid ItemList with at least 2 items to specify sprites!!");
    return;
  }
  for (const ItemListEntry& entry : list->Entries) {
    if (!SkipsEntry(entry)) TakePicture(entry);
  }
  HOMItem* from = from_.Get();
  HOMItem* to = to_.Get();
  HOMRoom* room = GetRoom();
  if (!from || !to || !room) {
    LOG_BADDATA("Error: Could not find a complete FROM and/or TO image to use for inkblot game!!");
    return;
  }
  auto splash = std::make_unique<HOMInkblotSplashItem>(room);
  splash->SetupSplash(from, to);
  if (enableSound_) splash->SetSoundName(InkblotName(GetInfo()) + "_splash");
  // The raw pointer is taken before the move, which leaves the local pointer empty. The room owns
  // the item from then on; splashItem_ only refers to it.
  splashItem_ = splash.get();
  room->AddItem(std::move(splash));
  room->SortItems();
}

bool HOMMinigameInkblot::TakePicture(const ItemListEntry& entry) {
  if (entry.CustomData.empty()) {
    LOG_BADDATA("Item in list " << entry.Item << " does not have any CustomData for inkblot!!");
    return false;
  }
  HOMRoom* room = GetRoom();
  HOMItem* item = room ? room->FindItem(entry.Item, NeighbourSearch::kThisRoom) : nullptr;
  if (!item) {
    LOG_BADDATA("Could not find item " << entry.Item << " in room!!");
    return false;
  }
  // The cast also succeeds for classes derived from HOMItemSprite, so the type name has to match
  // as well; its case does not matter.
  auto* sprite = dynamic_cast<HOMItemSprite*>(item);
  if (!sprite || ToLower(item->GetTypeName()) != "sprite") {
    LOG_BADDATA("Invalid item specified, expecting item " << entry.Item << " to be a sprite!!");
    return false;
  }
  const std::string side = ToLower(entry.CustomData);
  if (side != "from" && side != "to") {
    LOG_BADDATA("Unrecognized CustomData " << entry.CustomData << ", expecting either 'from' or 'to' !!");
    return false;
  }
  if (!sprite->GetPicture().HasImage()) {
    LOG_BADDATA("Item " << entry.Item << " does not have a valid sprite loaded!!");
    return false;
  }
  (side == "from" ? from_ : to_) = item;
  return true;
}

// The grid is built nowhere else, so loading the image again also brings back the sample points
// that CheckSolved has erased.
void HOMMinigameInkblot::LoadLineTexture() {
  HOMMinigameDrawBase::LoadLineTexture();
  BuildSampleGrid();
}

void HOMMinigameInkblot::BuildSampleGrid() {
  sampleGrid_.clear();
  gridTotal_ = 0;
  const ui::UISprite& blot = GetLineTexture();
  HOMRoom* room = GetRoom();
  if (!blot.HasImage() || !room) return;
  const float screenPixels = ScreenWidthPixels();
  // A quarter of width plus height is half their mean: sizes of 0.15 and 0.25 on a screen 1280
  // pixels wide give 0.4 * 1280 * 0.25 = 128, and so a spacing of 64.
  blotSize_ = (blot.GetSize().x + blot.GetSize().y) * screenPixels * 0.25f;
  float spacing = blotSize_ * 0.5f;
  if (!(spacing >= kMinGridPixels)) {
    LOG_BADDATA("Warning!! Grid size too small -- please use a larger inkblot texture!!");
    spacing = kMinGridPixels;
    blotSize_ = 2.0f * kMinGridPixels;
  }
  // One spacing serves both axes, in screen widths.
  const float step = spacing / screenPixels;
  Vec2 low;
  Vec2 high;
  room->GetScrollLimits(&low, &high);
  const int columns = GridSteps(high.x - low.x, step);
  const int rows = GridSteps(high.y - low.y, step);
  const HOMLayout* layout = GetLayout();
  const bool volumesOnly = layout && !layout->GetVolumes().empty();
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      if (static_cast<int>(sampleGrid_.size()) >= kMaxSamplePoints) {
        LOG_BADDATA("The sample grid of inkblot minigame " << InkblotName(GetInfo()) << " reaches the limit of "
                                                           << kMaxSamplePoints << " points; the rest is left out");
        // The total has to be set on this early way out too, because CheckSolved measures the
        // remaining points against it.
        gridTotal_ = static_cast<int>(sampleGrid_.size());
        return;
      }
      const Vec2 point = low + Vec2(static_cast<float>(i) * step, static_cast<float>(j) * step);
      if (!volumesOnly || layout->IsPointInVolume(point, -1)) sampleGrid_.push_back(point);
    }
  }
  gridTotal_ = static_cast<int>(sampleGrid_.size());
}

// The static cast relies on BuildTargets being the one place that sets splashItem_, and on it
// storing a splash item. Without one the result is null, which callers have to test.
HOMInkblotSplashItem* HOMMinigameInkblot::GetSplashItem() const {
  return static_cast<HOMInkblotSplashItem*>(splashItem_.Get());
}

// ---- drawing ----

bool HOMMinigameInkblot::IsInAnyVolume(const Vec2& position) const {
  const HOMLayout* layout = GetLayout();
  return layout && layout->IsPointInVolume(position, -1);
}

// Where the layout has volumes the splash is not asked, so a spot that is already covered still
// takes new blots.
bool HOMMinigameInkblot::AcceptsPoint(const Vec2& position) {
  const HOMLayout* layout = GetLayout();
  if (layout && !layout->GetVolumes().empty()) return IsInAnyVolume(position);
  HOMInkblotSplashItem* splash = GetSplashItem();
  return splash && !splash->HitTest(position);
}

void HOMMinigameInkblot::OnPointAdded(DrawPoint& point) {
  HOMInkblotSplashItem* splash = GetSplashItem();
  const ui::UISprite& blot = GetLineTexture();
  if (!splash || !blot.HasImage()) return;
  Random& random = Random::Instance();
  // With a MinScale of 1, a MaxScale of 2 and a variance of 0.1, a blot starts between 0.9 and 1.1
  // and ends between 1.8 and 2.2.
  const float startScale = random.RangeFloat(minScale_ * (1.0f - scaleVariance_), minScale_ * (1.0f + scaleVariance_));
  const float endScale = random.RangeFloat(maxScale_ * (1.0f - scaleVariance_), maxScale_ * (1.0f + scaleVariance_));
  const float duration = random.RangeFloat(minTime_, maxTime_);
  const std::string image = GetInfo() ? GetInfo()->CustomData : std::string();
  splash->AddBlot(GetBlotKind(), image, point.position - splash->GetPosition(Placement::kAbsolute), startScale,
                  endScale, duration);
}

bool HOMMinigameInkblot::CheckSolved() {
  HOMInkblotSplashItem* splash = GetSplashItem();
  if (splash) {
    // Going backwards keeps the indices still to be visited valid after an erase. Erased points
    // are not tested again, so progress adds up from one check to the next.
    for (size_t i = sampleGrid_.size(); i-- > 0;) {
      if (splash->HitTest(sampleGrid_[i])) sampleGrid_.erase(sampleGrid_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Measured against the total at build time, as the list itself shrinks: of 50 points with a
  // ratio of 0.8, 10 may remain uncovered but not 11.
  const double allowed = (1.0 - static_cast<double>(correctRatio_)) * static_cast<double>(gridTotal_);
  const bool solved = static_cast<double>(sampleGrid_.size()) <= allowed + kRemainingSlack;
  if (solved && splash) splash->StartFade();
  return solved;
}

void HOMMinigameInkblot::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameDrawBase::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  const Vec2 pixel(g_screen.inverseWidth, g_screen.inverseHeight);
  for (const Vec2& point : sampleGrid_) {
    const Vec2 at = (point - origin) * scale;
    dd.AddLine2D(at, at + pixel, kSamplePointColour, false);
  }
}

// ---- the line games ----

HOMMinigameInkblotLine::HOMMinigameInkblotLine(HOMRoom* room, Axis axis)
    : HOMMinigameInkblot(room), vertical_(axis == Axis::kVertical) {}

void HOMMinigameInkblotLine::StartStroke(const Vec2& position) {
  HOMMinigameInkblot::StartStroke(position);
  strokeStart_ = position;
}

// In the horizontal game a stroke started at (0.2, 0.5) turns a pointer at (0.6, 0.8) into (0.6,
// 0.5). The base's clamp runs last so that its limits hold for the pinned coordinate too.
void HOMMinigameInkblotLine::ClampDrawPosition(Vec2* position) {
  if (vertical_) {
    position->x = strokeStart_.x;
  } else {
    position->y = strokeStart_.y;
  }
  HOMMinigameInkblot::ClampDrawPosition(position);
}

}  // namespace hom
