/*
 * Shows a creature from a table as either an animated biped or a single picture, and slides it
 * between two points. Init picks the form from the record and takes the item's size from it; the
 * later methods branch on whether the biped exists. A move needs SetMove for the points and,
 * unless the record moves when idle, StartMove for the flag; Update then steps it. Without a
 * record, Update stops after the base part and Draw does nothing.
 */
#include "hom/items/kinds/hom_item_critter.h"

#include <algorithm>

#include "hom/data/critter_data.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "vfx/bones/biped_instance.h"

namespace hom {
namespace {

// Not owned. Items keep raw pointers to the records they found, so a substituted table must
// outlive them.
const CritterData* g_critterTable = nullptr;

const CritterData& CritterTable() { return g_critterTable ? *g_critterTable : CritterData::Instance(); }

}  // namespace

HOMItemCritter::HOMItemCritter(HOMRoom* room) : HOMItem(room) { heading_.Init(kTurnSpeed, 180.0f); }

// Defined here, where BipedInstance is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
HOMItemCritter::~HOMItemCritter() = default;

void HOMItemCritter::UseCritterTable(const CritterData* table) { g_critterTable = table; }

void HOMItemCritter::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                          int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  // Leaving early keeps the record null, which the other methods test before using the biped or
  // the picture.
  if (LightLoading::IsOn() || params.empty()) return;
  record_ = CritterTable().Find(params);
  if (!record_) return;
  if (record_->IsBiped) {
    biped_ = std::make_unique<BipedInstance>();
    biped_->SetAnimation(record_->IdleAnim, false);
    biped_->LoadSprites();
    Vec2 min, max;
    biped_->GetBoundingBox(&min, &max);
    SetSize(max - min);
    // An active critter is hit only where it is drawn.
    if (info_ && info_->IsActive) biped_->SetUseMasks(true, false);
  } else {
    // The params text serves twice: as the key of the record and as the name of the picture.
    sprite_.Load(params, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    Vec2 size;
    sprite_.GetNativeSize(&size, 1.0f);
    SetSize(size);
    sprite_.BuildMask();
  }
  move_ = math::Counter(record_->MoveTime);
}

bool HOMItemCritter::StartMove() {
  if (!record_) return false;
  const bool was = moving_;
  moving_ = true;
  return was;
}

void HOMItemCritter::SetMove(const Vec2& start, const Vec2& end) {
  moveStart_ = start;
  moveEnd_ = end;
  // Only rewinds the clock; the moving flag is left as it was.
  move_.remaining = move_.duration;
}

void HOMItemCritter::Update(float dt) {
  HOMItem::Update(dt);
  if (!record_) return;
  if (biped_) {
    biped_->Update(dt);
  } else {
    sprite_.UpdateFrame(dt);
  }
  if (moving_ || record_->MoveIdle) StepMove(dt);
}

void HOMItemCritter::StepMove(float dt) {
  move_.Update(dt);
  // With a MoveTime of 2 and 0.5 remaining, progress is 1 - 0.25 = 0.75. A MoveTime of zero skips
  // the division and puts the critter at the end point at once.
  const float progress = record_->MoveTime > 0.0f ? std::clamp(1.0f - move_.remaining / record_->MoveTime, 0.0f, 1.0f)
                                                  : 1.0f;
  SetPositionUnrecorded(moveStart_ + (moveEnd_ - moveStart_) * progress, Placement::kAbsolute);
  if (!record_->AlignPath) return;
  heading_.target = math::DirectionAngle(moveStart_, moveEnd_);
  // The heading closes in on the path's direction at a limited rate: a 90 degree turn takes half a
  // second.
  heading_.Update(dt);
  SetRotationUnrecorded(heading_.angle, RotationTarget::kItem);
}

void HOMItemCritter::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  if (!record_) return;
  if (biped_) {
    // The biped's origin is the middle of the item's top edge. At position (100, 50), width 40,
    // offset (20, 0) and zoom 2 it lands at (200, 100).
    biped_->origin = (position + Vec2(GetSize().x * 0.5f, 0.0f) - offset) * zoom;
    const float kept = biped_->scale;
    biped_->scale = zoom;
    biped_->Render(Vec2(0.0f, 0.0f));
    biped_->scale = kept;
    return;
  }
  const Vec2 keptPosition = sprite_.GetPosition();
  const Vec2 keptSize = sprite_.GetSize();
  const float keptRotation = sprite_.GetRotation();
  const Vec4& colour = GetColor();
  // Rotated rendering takes the sprite's position as its centre, hence the half size.
  sprite_.SetPosition((position + GetSize() * 0.5f - offset) * zoom);
  sprite_.SetSize(GetSize() * zoom);
  sprite_.SetRotation(GetRotation());
  sprite_.SetColour(MakeColorARGB(colour.x, colour.y, colour.z, colour.w * GetAlpha()));
  sprite_.RenderRotated();
  // The zoomed view values serve this one render; the sprite gets its former placement back.
  sprite_.SetPosition(keptPosition);
  sprite_.SetSize(keptSize);
  sprite_.SetRotation(keptRotation);
}

bool HOMItemCritter::HitTest(const Vec2& point) {
  if (!HOMItem::HitTest(point)) return false;
  // A running mini-game of the room takes the whole item, not only its drawn pixels.
  if (room_ && HOMMinigameManager::Instance().FindInRoom(room_, HOMMinigameManager::Search::kFromLast, nullptr)) {
    return true;
  }
  if (!record_) return false;
  if (biped_) return biped_->PickPart(point, GetClickTolerance()) != nullptr;
  sprite_.RefreshMask();
  // The mask is laid over the item's current centre, size and rotation, without the view's offset
  // and zoom that Draw applies.
  sprite_.SetPosition(GetCenter(Placement::kAbsolute));
  sprite_.SetSize(GetSize());
  sprite_.SetRotation(GetRotation());
  return sprite_.HitTestMask(point, true, GetClickTolerance());
}

void RegisterCritterItemKind(HOMItemFactory& factory) {
  factory.Register("critter", [](HOMRoom* room) { return std::make_unique<HOMItemCritter>(room); });
}

}  // namespace hom
