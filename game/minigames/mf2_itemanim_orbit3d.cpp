/*
 * Turns a mini-game's pieces on a carousel by keeping, for each one, a record of its home place,
 * size, layer and scale beside its orbit state. AddItem hides a piece and records it. The next
 * Update drops the records of deleted pieces, runs Layout if one is due to derive the shared
 * centre, radius and layer range from the homes, then calls Step for each record. Layout and Step
 * depend on that order, since they need at least one record and live pieces. needsLayout_ also
 * decides whether ShowItem still takes pieces, and RemoveItem is the one way out that can put a
 * piece back.
 */
#include "game/minigames/mf2_itemanim_orbit3d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bounded_number.h"
#include "core/param_set.h"
#include "core/random.h"
#include "hom/data/hom_data.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kTiny = 0.00001f;
constexpr float kDefaultMinScale = 0.75f;
constexpr float kDefaultMaxScale = 1.25f;
// A smaller minimum is replaced by the default, not raised to this bound: 0.05 becomes 0.75, while
// 0.1 stays.
constexpr float kSmallestMinScale = 0.1f;
constexpr float kDefaultMinSpeed = 0.05f;
constexpr float kDefaultMaxSpeed = 0.1f;
constexpr float kDefaultHoverRate = 0.25f;
// Scales, speeds and times in seconds: far beyond honest ones, and finite, since the orbit's depth
// becomes the item's layer.
constexpr float kMaxOrbitParameter = 3600.0f;

}  // namespace

MF2Orbit3DAnim::MF2Orbit3DAnim(hom::HOMMinigameBase* minigame) : HOMMinigameItemAnim(minigame) {}

MF2Orbit3DAnim::~MF2Orbit3DAnim() = default;

hom::HOMMinigameItemAnim* MF2Orbit3DAnim::Make(hom::HOMMinigameBase* minigame) {
  return new MF2Orbit3DAnim(minigame);
}

// The corrections run in order, since each maximum is checked against a minimum already corrected.
// MinScale 2 with MaxScale 1 gives a maximum of 2, so that piece size no longer changes with
// depth. A hover rate of 0 is kept and holds the hovered piece still; only a negative one takes
// the default.
void MF2Orbit3DAnim::Setup() {
  Clear();
  needsLayout_ = true;
  if (!GetParameterText().empty()) ReadParameters();
  if (minScale_ < kSmallestMinScale) minScale_ = kDefaultMinScale;
  if (maxScale_ < minScale_) maxScale_ = std::max(minScale_, kDefaultMaxScale);
  if (minSpeed_ < kTiny) minSpeed_ = kDefaultMinSpeed;
  if (maxSpeed_ < minSpeed_) maxSpeed_ = std::max(minSpeed_, kDefaultMaxSpeed);
  if (globalTime_ < kTiny) globalTime_ = 1.0f;
  if (startTime_ < kTiny) startTime_ = 1.0f;
  if (hoverRate_ < 0.0f) hoverRate_ = kDefaultHoverRate;
}

// Each field's present value is passed as the default for its key, so a key left out keeps what
// the field held before.
void MF2Orbit3DAnim::ReadParameters() {
  const num::ParamSet params(GetParameterText());
  const hom::HOMMinigameBase* minigame = GetMinigame();
  const hom::MinigameInfo* record = minigame ? minigame->GetInfo() : nullptr;
  const num::DataPlace place{hom::tables::kMinigames.file, (record ? record->Name : std::string()) + " orbit3d"};
  const auto read = [&params, &place](const char* key, float current) {
    return num::ClampFloat(params.GetFloat(key, current), -kMaxOrbitParameter, kMaxOrbitParameter, current, place,
                           key);
  };
  minScale_ = read("MinScale", minScale_);
  maxScale_ = read("MaxScale", maxScale_);
  minSpeed_ = read("MinSpeed", minSpeed_);
  maxSpeed_ = read("MaxSpeed", maxSpeed_);
  globalTime_ = read("GlobalTime", globalTime_);
  startTime_ = read("StartTime", startTime_);
  hoverRate_ = read("HoverRate", hoverRate_);
  dir_ = params.GetInt("Dir", dir_);
}

// Each pass erases exactly one record, even when the last piece is dead: its null then matches a
// record whose piece is gone, so the loop still ends.
void MF2Orbit3DAnim::Clear() {
  while (!records_.empty()) RemoveItem(records_.back()->item.Get(), Restore::kYes);
}

// A piece that still waits for its layout counts as busy too, because its start counter runs only
// in Step.
bool MF2Orbit3DAnim::IsBusy() {
  return std::any_of(records_.begin(), records_.end(),
                     [](const std::unique_ptr<OrbitRecord>& record) { return !record->start.IsDone(); });
}

bool MF2Orbit3DAnim::IsItemBusy(hom::HOMItem* item, int /*mode*/) {
  if (!item) return false;
  return std::any_of(records_.begin(), records_.end(), [item](const std::unique_ptr<OrbitRecord>& record) {
    return record->item.Get() == item && !record->start.IsDone();
  });
}

void MF2Orbit3DAnim::AddItem(hom::HOMItem* item) {
  if (!item) return;
  // A piece already on the carousel goes home first; otherwise its present orbit position, layer
  // and scale would be recorded as its home.
  RemoveItem(item, Restore::kYes);
  auto record = std::make_unique<OrbitRecord>();
  record->item = item;
  record->home = item->GetPosition(hom::Placement::kRelative);
  record->size = item->GetSize();
  record->layer = record->homeLayer = item->GetLayer();
  record->scale = record->homeScale = item->GetScale();
  Random& random = Random::Instance();
  record->speed = random.RangeFloat(minSpeed_, maxSpeed_);
  // The sense is fixed here for the record's whole life; with dir_ at 0, neighbours may turn
  // opposite ways.
  record->forward = dir_ > 0 || (dir_ == 0 && random.RangeInt(0, 1) == 1);
  record->start = math::Counter(startTime_);
  record->orbit = math::Counter(globalTime_);
  minigames::HidePiece(item);
  records_.push_back(std::move(record));
}

void MF2Orbit3DAnim::RemoveItem(hom::HOMItem* item, Restore restore) {
  // A record whose piece has died goes with any removal: nothing of it is touched.
  const auto it = std::find_if(records_.begin(), records_.end(), [item](const std::unique_ptr<OrbitRecord>& record) {
    return record->item.Get() == item;
  });
  if (it == records_.end()) return;
  hom::HOMItem* piece = (*it)->item.Get();
  if (piece && restore == Restore::kYes) {
    const OrbitRecord& record = **it;
    piece->SetPosition(record.home, hom::Placement::kRelative);
    piece->SetLayer(record.homeLayer);
    piece->SetScale(record.homeScale);
    // Put back before its layout, the piece would otherwise stay hidden by the carousel.
    if (record.waitsForLayout) minigames::ShowPiece(piece);
  }
  records_.erase(it);
}

bool MF2Orbit3DAnim::ShowItem(hom::HOMItem* item, int /*value*/, int /*extra*/) {
  if (!needsLayout_ || !item) return false;
  AddItem(item);
  return true;
}

bool MF2Orbit3DAnim::HideItem(hom::HOMItem* item, int /*value*/, int /*extra*/) {
  return HideItemAt(item, nullptr);
}

bool MF2Orbit3DAnim::HideItemAt(hom::HOMItem* item, const Vec2* /*position*/) {
  if (item) RemoveItem(item, Restore::kYes);
  return false;
}

void MF2Orbit3DAnim::CancelItem(hom::HOMItem* item, bool /*flag*/) {
  if (item) RemoveItem(item, Restore::kNo);
}

void MF2Orbit3DAnim::SetItemList(std::vector<hom::HOMItem*>& items) {
  // The old records go without a restore, so a listed piece's home is wherever it stands now.
  records_.clear();
  needsLayout_ = true;
  for (hom::HOMItem* item : items) AddItem(item);
  items.clear();
}

// Needs at least one record and live pieces, which Update ensures. One pass over the homes finds
// the mean of the pieces' centres, the box around them and the layer range; the second pass needs
// those totals to set each piece's swing.
void MF2Orbit3DAnim::Layout() {
  needsLayout_ = false;
  Vec2 sum(0.0f, 0.0f);
  Vec2 low = records_.front()->home;
  Vec2 high = low + records_.front()->size;
  smallestLayer_ = largestLayer_ = static_cast<float>(records_.front()->homeLayer);
  for (const std::unique_ptr<OrbitRecord>& record : records_) {
    sum = sum + record->home + record->size * 0.5f;
    const Vec2 far = record->home + record->size;
    low = Vec2(std::min(low.x, record->home.x), std::min(low.y, record->home.y));
    high = Vec2(std::max(high.x, far.x), std::max(high.y, far.y));
    smallestLayer_ = std::min(smallestLayer_, static_cast<float>(record->homeLayer));
    largestLayer_ = std::max(largestLayer_, static_cast<float>(record->homeLayer));
  }
  centre_ = sum * (1.0f / static_cast<float>(records_.size()));
  // The mean need not lie in the middle of the box, so the longer side is taken: a box from 0.2 to
  // 0.8 with its mean at 0.4 gives 0.4.
  radius_ = std::max(high.x - centre_.x, centre_.x - low.x);
  const float height = high.y - low.y;
  Random& random = Random::Instance();
  for (const std::unique_ptr<OrbitRecord>& record : records_) {
    const float cy = record->home.y + record->size.y * 0.5f;
    // With a box 0.4 high, a piece whose centre is 0.1 off the mean height gets 1 - 0.1 / 0.4 =
    // 0.75 of the radius. A box without height would divide by zero, so its pieces get the full
    // radius.
    const float depth = height > 0.0f ? 1.0f - std::fabs(cy - centre_.y) / height : 1.0f;
    record->amplitude = depth * radius_;
    // A random time left in the lap keeps pieces of like speed from turning in step.
    record->orbit.remaining = random.RangeFloat(0.0f, 1.0f);
    record->waitsForLayout = false;
    minigames::ShowPiece(record->item.Get());
  }
}

void MF2Orbit3DAnim::Update(float dt) {
  // Dead pieces go first because Layout and Step use the item without a null test.
  records_.erase(std::remove_if(records_.begin(), records_.end(),
                                [](const std::unique_ptr<OrbitRecord>& record) { return !record->item.Get(); }),
                 records_.end());
  // With no pieces a due layout stays due, so ShowItem can still add some.
  if (records_.empty()) return;
  if (needsLayout_) Layout();
  hom::HOMRoom* room = GetMinigame() ? GetMinigame()->GetRoom() : nullptr;
  hom::HOMItem* hovered = room ? room->GetItemUnderMouse() : nullptr;
  bool layersChanged = false;
  for (const std::unique_ptr<OrbitRecord>& record : records_) {
    layersChanged |= Step(*record, *record->item.Get(), hovered, dt);
  }
  // One sort is asked for after all the pieces have moved, and only if some layer changed.
  if (layersChanged && room) room->SortItems(hom::SortTiming::kLater);
}

bool MF2Orbit3DAnim::Step(OrbitRecord& record, hom::HOMItem& item, hom::HOMItem* hovered, float dt) {
  const bool starting = !record.start.IsDone();
  if (starting) record.start.Update(dt);
  // The speed scales the time fed to the counter: with GlobalTime 1 and speed 0.05 a lap lasts 1 /
  // 0.05 = 20 seconds, and at a hover rate of 0.25 it would last 80.
  record.orbit.Update(&item == hovered ? dt * record.speed * hoverRate_ : dt * record.speed);
  // Refilling the counter takes progress from 1 back to 0. Sine and cosine agree at both ends, so
  // the piece does not jump.
  if (record.orbit.IsDone()) record.orbit.remaining = record.orbit.duration;
  const float progress = record.orbit.GetProgress();
  // The other sense runs the same lap mirrored: at progress 0.25 one piece is at its far right (e
  // = 0.25), the other at its far left (e = 0.75).
  const float e = record.forward ? progress : 1.0f - progress;
  const float depth = (std::cos(kTwoPi * e) + 1.0f) * 0.5f;
  Vec2 point(std::sin(kTwoPi * e) * record.amplitude + centre_.x, record.home.y + record.size.y * 0.5f);
  // With scales 0.75 to 1.25 and a home scale of 2, the back gives 1.5, the sides 2 and the front
  // 2.5.
  float scale = (minScale_ + depth * (maxScale_ - minScale_)) * record.homeScale;
  if (starting) {
    const float t = record.start.GetProgress();
    // Halfway through the start the piece stands midway between the centre and its orbit point, at
    // half its scale. The orbit runs on meanwhile, so it joins the lap without a break.
    point = centre_ + (point - centre_) * t;
    scale *= t;
  }
  // The front takes the smallest layer: for homes on layers 10 to 20, depth 1 gives 10, depth 0.5
  // gives 15 and depth 0 gives 20.
  const int layer = static_cast<int>(largestLayer_ + depth * (smallestLayer_ - largestLayer_));
  // Compared before SetLayer below, which would make the two equal.
  const bool layerChanged = layer != item.GetLayer();
  record.centre = point;
  record.layer = layer;
  record.scale = scale;
  // The point is the piece's centre, but positions are corners, as in Layout, so half the size
  // comes off.
  item.SetPosition(point - record.size * 0.5f, hom::Placement::kRelative);
  item.SetLayer(layer);
  item.SetScale(scale);
  return layerChanged;
}
