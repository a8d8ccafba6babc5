/*
 * Shows how near the mouse pointer is to a set of room items by changing an item's picture, alpha
 * and scale. Init finds the record and loads a first picture, and the first enabled Update turns
 * the record's item names into pointers. From then on each Update measures the nearest target and
 * sets the alpha, the scale and the pair of pictures that Draw blends. Without targets or a record
 * the look is left alone.
 */
#include "hom/items/kinds/hom_item_proximity_indicator.h"

#include <algorithm>
#include <memory>

#include "core/hash_name.h"
#include "core/log.h"
#include "graphics/screen.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {
namespace {

// Null stands for the shared instance. Indicators keep a pointer to their record, so a table put
// here must outlive them.
const MinigameIndicatorData* g_indicatorTable = nullptr;

const MinigameIndicatorData& IndicatorTable() {
  return g_indicatorTable ? *g_indicatorTable : MinigameIndicatorData::Instance();
}

bool SameIndicatorName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

}  // namespace

void HOMItemProximityIndicator::UseIndicatorTable(const MinigameIndicatorData* table) { g_indicatorTable = table; }

void HOMItemProximityIndicator::Init(const std::string& name, const std::string& image, int x, int y, int width,
                                     int height, int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  const std::string key = !params.empty() ? params : !image.empty() ? image : name;
  info_ = IndicatorTable().Find(key);
  // The extension is cut, so "hot.png" gives "hot". Without a dot rfind returns npos and the whole
  // text is kept. The record key above keeps the extension.
  const std::string picture = image.empty() ? name : image.substr(0, image.rfind('.'));
  for (ui::UISprite* sprite : {&current_, &next_}) sprite->Load(picture, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (current_.HasImage()) {
    const Vec2 place = ScreenPixels(static_cast<float>(x), static_cast<float>(y));
    for (ui::UISprite* sprite : {&current_, &next_}) {
      sprite->SetPosition(place);
      sprite->UpdateFrame(0.0f);
    }
    PrecacheResources();
  }
  if (!info_) {
    LOG_BADDATA("Cannot find data for proximity indicator " << name);
    return;
  }
  targetsPending_ = !info_->ItemSet.empty();
  if (info_->ScaleIn.Count() > 0) {
    // A record that gives only one of the two bounds gets 0 or 1 for the other.
    scaleMin_ = info_->ScaleIn.GetFloat("min", 0.0f);
    scaleMax_ = info_->ScaleIn.GetFloat("max", 1.0f);
  }
}

void HOMItemProximityIndicator::LoadPicture(ui::UISprite& picture, const std::string& name) {
  picture.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!picture.HasImage()) return;
  const Vec2 size = GetSize();
  picture.SetPosition(GetPosition(Placement::kAbsolute));
  picture.SetSize(size);
  Vec2 native;
  picture.GetNativeSize(&native, 1.0f);
  // Texture coordinates are the item's size over the picture's. A 100 by 100 picture on a 200 by
  // 100 item gets (2, 1) and repeats across; on a 50 by 100 item it gets (0.5, 1) and is cut.
  if (native.x > 0.0f && native.y > 0.0f) picture.SetUV(Vec2(0.0f, 0.0f), Vec2(size.x / native.x, size.y / native.y));
}

void HOMItemProximityIndicator::SetImage(const std::string& name) { LoadPicture(current_, name); }

// The pointers are not owned, so the items must live as long as they are targets. An empty result
// stops the proximity rule from changing anything.
bool HOMItemProximityIndicator::SetTargets(const std::vector<HOMItem*>& items) {
  targets_.clear();
  for (HOMItem* item : items) {
    if (item) targets_.push_back(item);
  }
  return !targets_.empty();
}

void HOMItemProximityIndicator::Disable() {
  enabled_ = false;
  if (!info_ || info_->SpriteSet.empty()) return;
  current_.Load(info_->SpriteSet.front(), current_.GetUV1(), current_.GetUV2(), false);
  next_.Release();
}

void HOMItemProximityIndicator::Update(float dt) {
  HOMItem::Update(dt);
  if (enabled_) ApplyProximity();
}

void HOMItemProximityIndicator::ResolveTargets() {
  // Cleared first, so the names are looked up once; an item added to the room later is not picked
  // up. The caller has checked room_ and info_.
  targetsPending_ = false;
  std::vector<HOMItem*> found;
  for (const std::string& name : info_->ItemSet) {
    // A name missing from the room is skipped.
    if (HOMItem* item = room_->FindItem(name, NeighbourSearch::kThisRoom)) found.push_back(item);
  }
  SetTargets(found);
}

void HOMItemProximityIndicator::ApplyProximity() {
  if (targetsPending_ && room_ && info_) ResolveTargets();
  if (targets_.empty() || !info_) return;
  const float reach = info_->MaxDistance;
  // The reach divides the distance further down, so it must be above zero.
  if (reach <= 0.0f) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  const Vec2 pointer = mouse ? mouse->position : Vec2();
  // Starting from the reach caps the result: targets farther away all count as exactly that far.
  float distance = reach;
  for (const HOMItem* target : targets_) {
    // Each target counts as a circle with half its diagonal as radius. A 60 by 80 item has radius
    // 50, so a pointer 120 from its centre is 70 away, and one inside the circle gets a negative
    // distance.
    const float toEdge = (target->GetCenter(Placement::kRelative) - pointer).Length() - target->GetSize().Length() * 0.5f;
    distance = std::min(distance, toEdge);
  }
  const std::vector<std::string>& pictures = info_->SpriteSet;
  const int count = static_cast<int>(pictures.size());
  const int steps = count == 0 ? -1 : count <= 2 ? 1 : count - 1;
  // The whole part of e picks the picture and the fraction sets the fade. Five pictures and a
  // reach of 400 make four steps of 100; at distance 250 e is 2.5, so picture 2 shows at alpha 0.5
  // over picture 3.
  const float e = std::max(distance / (reach / static_cast<float>(steps)), 0.0f);
  const int index = static_cast<int>(e);
  if (info_->FadeIn) SetAlpha(1.0f - (e - static_cast<float>(index)));
  if (info_->ScaleIn.Count() > 0) {
    const float g = std::clamp(distance / reach, 0.0f, 1.0f);
    // With bounds 0.5 and 1.5, a quarter of the reach gives 1.5 - 0.25 * 1 = 1.25.
    SetScale(scaleMax_ - g * (scaleMax_ - scaleMin_));
  }
  if (count <= 2 || index >= count) return;
  // The rule runs every frame, so pictures are loaded only when the step changes.
  if (SameIndicatorName(current_.GetFileName(), pictures[index])) return;
  LoadPicture(current_, pictures[index]);
  // At the full reach index equals steps, and there is no farther picture to load.
  if (index < steps) LoadPicture(next_, pictures[index + 1]);
}

void HOMItemProximityIndicator::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  const Vec4& colour = GetColor();
  const ItemSpriteBlend blend = IsAdditive() ? ItemSpriteBlend::kAdditive : ItemSpriteBlend::kNormal;
  const auto draw = [&](ui::UISprite& picture, float alpha) {
    DrawItemSprite(*this, picture, position, GetSize(), GetRotation(), GetScale(),
                   MakeColorARGB(colour.x, colour.y, colour.z, colour.w * alpha), blend, offset, zoom,
                   ItemSpritePivot::kRotationCentre);
  };
  // Drawn first so that it lies beneath; at alpha 1 its weight is 0.
  draw(next_, 1.0f - GetAlpha());
  draw(current_, GetAlpha());
}

void RegisterProximityIndicatorItemKind(HOMItemFactory& factory) {
  factory.Register("indicatordist", [](HOMRoom* room) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemProximityIndicator>(room);
  });
}

}  // namespace hom
