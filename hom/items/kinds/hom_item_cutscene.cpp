/*
 * Plays an actor cutscene as a room item and hands the actions its frames ask for to the item, the
 * room or another item. The constructor ties the cutscene to RouteActions, Init picks the source
 * name and SetImage loads the script. After that Update advances the cutscene and the draw methods
 * render it. Creation has two ways in: the factory entry calls Make directly, while Create goes
 * through a replaceable maker slot.
 */
#include "hom/items/kinds/hom_item_cutscene.h"

#include <utility>

#include "core/hash_name.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// A function-local static is built on first use, so SetMaker works whatever the order of static
// initialisation.
HOMItemCutscene::Maker& CutsceneMaker() {
  static HOMItemCutscene::Maker maker;
  return maker;
}

// The text that names what a kind loads: the params, else the image, else the item's name.
const std::string& CutsceneSourceName(const std::string& name, const std::string& image, const std::string& params) {
  // With name "door", image "intro" and empty params the result is "intro", which SetImage turns
  // into "cutscenes/intro.lua". The result refers to one of the arguments and is valid only as
  // long as they are.
  if (!params.empty()) return params;
  return image.empty() ? name : image;
}

}  // namespace

void HOMItemCutscene::SetMaker(Maker maker) { CutsceneMaker() = std::move(maker); }

std::unique_ptr<HOMItemCutscene> HOMItemCutscene::Create(HOMRoom* room) {
  // An empty std::function throws when called, hence the test first.
  return CutsceneMaker() ? CutsceneMaker()(room) : nullptr;
}

std::unique_ptr<HOMItemCutscene> HOMItemCutscene::Make(HOMRoom* room) {
  return std::make_unique<HOMItemCutscene>(room);
}

HOMItemCutscene::HOMItemCutscene(HOMRoom* room) : HOMItem(room) {
  // The callback gets this as its user data; cutscene_ is a member, so the pointer holds as long
  // as the cutscene does.
  cutscene_.SetCustomActionCallback(&RouteActions, this);
}

void HOMItemCutscene::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                           int layer, const std::string& params) {
  if (!IsPreviewLoad()) SetImage(CutsceneSourceName(name, image, params));
  HOMItem::Init(name, image, x, y, width, height, layer, params);
}

void HOMItemCutscene::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  cutscene_.Load("cutscenes/" + name + ".lua");
}

void HOMItemCutscene::Update(float dt) {
  if (IsHidden() || !IsVisibleFlagSet()) return;
  if (!IsPaused()) cutscene_.Update(dt);
  HOMItem::Update(dt);
}

// The position is ignored: the cutscene follows the view's offset and zoom, not the item's place.
void HOMItemCutscene::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) { cutscene_.Render(offset, zoom); }

void HOMItemCutscene::DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) {
  HOMItem::DrawOverlay(position, offset, zoom);
  cutscene_.Render(offset, zoom);
}

void HOMItemCutscene::RouteActions(const std::string& actions, const std::string& target,
                                   cutscene::CutsceneActor* /*actor*/, void* userData) {
  auto* item = static_cast<HOMItemCutscene*>(userData);
  if (target.empty()) {
    item->RunActions(actions);
    return;
  }
  HOMRoom* room = item->GetRoom();
  if (!room) return;
  const RoomInfo* record = room->GetInfo();
  // The room's name is tried before its items, so an item named like the room is not reached by
  // target.
  if (record && HashName(record->Name, true) == HashName(target, true)) {
    room->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
    return;
  }
  if (HOMItem* targetItem = room->FindItem(target, NeighbourSearch::kThisRoom)) targetItem->RunActions(actions);
}

void RegisterCutsceneItemKind(HOMItemFactory& factory) {
  factory.Register("cutscene", [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return HOMItemCutscene::Make(room); });
}

}  // namespace hom
