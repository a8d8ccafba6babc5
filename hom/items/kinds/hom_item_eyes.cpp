/*
 * Shows eyes whose look comes from a data record, and keeps them centred on the item. SetImage
 * finds the record and sets the eyes up from it; Update then moves the pupils and the centre, and
 * Draw shifts the eyes only for the length of one render. The table the records come from is
 * shared by all items of this kind and can be swapped.
 */
#include "hom/items/kinds/hom_item_eyes.h"

#include <memory>

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item_factory.h"

namespace hom {
namespace {

const EyesData* g_eyesTable = nullptr;

// Items keep a pointer to the record found here, so a table put in place must outlive the items
// that read from it.
const EyesData& EyesTable() { return g_eyesTable ? *g_eyesTable : EyesData::Instance(); }

}  // namespace

HOMItemEyes::HOMItemEyes(HOMRoom* room) : HOMItem(room) {}

void HOMItemEyes::UseEyesTable(const EyesData* table) { g_eyesTable = table; }

void HOMItemEyes::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                       int layer, const std::string& params) {
  // The base Init comes first because the eyes' setup reads the item's position and size through
  // EyesCentre.
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  SetImageFromInit(name, image, params);
}

// An item at (100, 50) with size (40, 20) has its eyes' centre at (120, 60).
Vec2 HOMItemEyes::EyesCentre() const { return GetPosition(Placement::kAbsolute) + GetSize() * 0.5f; }

void HOMItemEyes::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  record_ = EyesTable().Find(name);
  if (!record_) {
    LOG_BADDATA("Eyes data " << name << " does not exist!!");
    return;
  }
  eyes_.Setup(ResolveImagePath(record_->Background), ResolveImagePath(record_->Pupil),
              ResolveImagePath(record_->Foreground), EyesCentre(),
              record_->UseMask ? vfx::VFXEyes::BackMask::kBuild : vfx::VFXEyes::BackMask::kNone,
              record_->IsAdditive ? vfx::VFXEyes::EyeBlend::kAdditive : vfx::VFXEyes::EyeBlend::kNormal);
  eyes_.SetLookDuration(record_->Duration);
  eyes_.SetRangeX(record_->MaxRangeH);
  eyes_.SetRangeY(record_->MaxRangeV);
  eyes_.SetBehavior(record_->Behavior);
  for (const Vec2& offset : record_->Offsets) eyes_.AddEyeOffset(offset);
}

void HOMItemEyes::Update(float dt) {
  if (!IsPaused()) eyes_.Update(dt);
  // The eyes follow the item; moving them shifts their look target alike.
  eyes_.SetPosition(EyesCentre());
  HOMItem::Update(dt);
}

void HOMItemEyes::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  // The drawn position can differ from the item's own, so the centre is put back after rendering;
  // otherwise a later HitTest would test the eyes where they were last drawn.
  const Vec2 centre = eyes_.GetCentre();
  eyes_.SetPosition(position + GetSize() * 0.5f);
  eyes_.Render(offset, zoom);
  eyes_.SetPosition(centre);
}

bool HOMItemEyes::HitTest(const Vec2& point) {
  // The base test comes first, so a point it refuses is no hit even in a mini-game.
  if (!HOMItem::HitTest(point)) return false;
  // Inside a running mini-game the item is hit wherever its rectangle is.
  return IsInActiveMinigame() || eyes_.HitTest(point);
}

void RegisterEyesItemKind(HOMItemFactory& factory) {
  factory.Register("eyes", [](HOMRoom* room) { return std::make_unique<HOMItemEyes>(room); });
}

}  // namespace hom
