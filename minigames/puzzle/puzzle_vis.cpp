/*
 * Puts a puzzle object on screen through one of three visuals: a sprite, a biped or an item of the
 * current room. State changes go through SetState, which looks up the state's animation name,
 * loads it and writes the resulting size back to the owning object. Position and angle flow the
 * other way, read from the owner while drawing or updating, except that the item visual is placed
 * by SetPosition. The factory makes visuals by kind name and gives null until RegisterKinds has
 * run.
 */
#include "minigames/puzzle/puzzle_vis.h"

#include "core/log.h"
#include "graphics/screen.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "minigames/puzzle/puzobj_base.h"

// ---- the base ----

void PuzzleVis::SetAnimName(int state, const std::string& name) {
  // An index outside the table is dropped here, before it can reach names_.
  if (!IsState(state)) return;
  names_[state] = name;
  // SetState gets the newly named state, so that state becomes current. With state 0 current and
  // unnamed, naming state 2 moves state_ to 2.
  if (state == state_ || names_[state_].empty()) SetState(state);
}

const std::string& PuzzleVis::GetAnimName(int state) const {
  // The reference points into names_, so a later SetAnimName on that slot changes what the caller
  // sees.
  if (IsState(state) && !names_[state].empty()) return names_[state];
  return names_[0];
}

// ---- sprite ----

void PuzzleVisSprite::Render(const Vec2& /*origin*/, float /*scale*/) {
  if (!sprite_.HasImage()) return;
  sprite_.SetPosition(owner_->GetPosition());
  sprite_.SetRotation(owner_->GetTurn().angle);
  sprite_.RenderRotated();
}

void PuzzleVisSprite::Update(float dt) { sprite_.UpdateFrame(dt); }

bool PuzzleVisSprite::HitTest(const Vec2& point) { return sprite_.HitTestMask(point, true, 0.0f); }

void PuzzleVisSprite::SetState(int state) {
  if (!IsState(state)) return;
  // The state is recorded before loading, so a failed load still changes state_ but leaves the
  // owner's size alone.
  state_ = state;
  if (!sprite_.Load(GetAnimName(state), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return;
  Vec2 size = owner_->GetSize();
  sprite_.GetNativeSize(&size, 1.0f);
  owner_->SetSize(size);
  // The mask belongs to the loaded image and has to be rebuilt with each one, since HitTest reads
  // it.
  sprite_.BuildMask();
}

// ---- biped ----

void PuzzleVisBiped::Render(const Vec2& origin, float scale) {
  // With position (0.5, 0.4), origin (0.1, 0.2) and scale 2, the biped is drawn at (0.8, 0.4).
  biped_.origin = (owner_->GetPosition() - origin) * scale;
  biped_.scale = scale;
  biped_.Render(Vec2(0.0f, 0.0f));
}

void PuzzleVisBiped::Update(float dt) { biped_.Update(dt); }

bool PuzzleVisBiped::HitTest(const Vec2& point) { return biped_.PickPart(point, 0.0f) != nullptr; }

void PuzzleVisBiped::SetState(int state) {
  if (!IsState(state)) return;
  state_ = state;
  biped_.SetAnimation(GetAnimName(state), false);
  biped_.LoadSprites();
  // A biped that did not load has no box to give: the object keeps its own size.
  if (!biped_.GetAnimation()) return;
  Vec2 min;
  Vec2 max;
  biped_.GetBoundingBox(&min, &max);
  owner_->SetSize(max - min);
}

// ---- item ----

PuzzleVisItem::~PuzzleVisItem() { DropOwnedItem(); }

void PuzzleVisItem::Update(float /*dt*/) {
  if (hom::HOMItem* item = item_.Get()) item->SetRotation(owner_->GetTurn().angle, hom::RotationTarget::kItem);
}

bool PuzzleVisItem::HitTest(const Vec2& point) {
  hom::HOMItem* item = item_.Get();
  return item && item->HitTest(point);
}

void PuzzleVisItem::SetPosition(const Vec2& point) {
  // SetPosition on the item takes its corner, so half the size comes off: point (0.5, 0.5) and
  // size (0.2, 0.1) give (0.4, 0.45).
  if (hom::HOMItem* item = item_.Get()) item->SetPosition(point - item->GetSize() * 0.5f, hom::Placement::kAbsolute);
}

void PuzzleVisItem::SetState(int state) {
  if (!IsState(state)) return;
  state_ = state;
  const std::string& idle = GetAnimName(0);
  // Binding happens in state 0 only; until then the other states just record state_. The name test
  // keeps the bound item on later returns to idle.
  if (state == 0 && !idle.empty() && (!item_.Get() || item_->GetName() != idle)) BindItem(idle);
  hom::HOMItem* item = item_.Get();
  if (!item) return;
  // The state's own name is passed, possibly empty, without the fallback to state 0 that the
  // sprite and biped use.
  item->SetImage(GetOwnAnimName(state));
  owner_->SetSize(item->GetSize());
  item->SetLayer(state == 1 ? 0 : savedLayer_);
  // The layer may have just changed, so the room has to sort its items again.
  if (hom::HOMRoom* room = item->GetRoom()) room->SortItems(hom::SortTiming::kLater);
}

void PuzzleVisItem::BindItem(const std::string& name) {
  if (hom::HOMItem* item = item_.Get(); item && item->GetName() == name) return;
  hom::HOMRoom* room = hom::HOMRoomManager::Instance().GetRoom(nullptr);
  if (!room) return;
  // This comes after the room check, so without a current room the old item stays bound. Past this
  // point a failed creation leaves nothing bound.
  DropOwnedItem();
  if (hom::HOMItem* found = room->FindItem(name, hom::NeighbourSearch::kThisRoom)) {
    item_ = found;
    savedLayer_ = found->GetLayer();
    ownsItem_ = false;
    return;
  }
  hom::ItemDescriptor descriptor;
  std::unique_ptr<hom::HOMItem> made = hom::HOMItemFactory::Instance().CreateItem(name, room, &descriptor);
  if (!made) return;
  const Vec2 position = owner_->GetPosition();
  // Puzzle positions are fractions of the screen and Init takes whole pixels: x 0.5 on a 1024 wide
  // screen gives 512.
  made->Init(descriptor.name, name, static_cast<int>(position.x * static_cast<float>(g_screen.width)),
             static_cast<int>(position.y * static_cast<float>(g_screen.height)), 0, 0, 1, descriptor.params);
  // The reference is taken before the move, which leaves made empty; SetPosition below works
  // through item_ and needs it set.
  item_ = made.get();
  room->AddItem(std::move(made));
  SetPosition(position);
  item_->SetLayer(1);
  savedLayer_ = 1;
  ownsItem_ = true;
}

void PuzzleVisItem::DropOwnedItem() {
  hom::HOMItem* item = item_.Get();
  // The reference and the flag are cleared before the room deletes the item, so a second call does
  // nothing. An item that was the room's own is merely let go.
  item_ = nullptr;
  if (!ownsItem_) return;
  ownsItem_ = false;
  if (item && item->GetRoom()) item->GetRoom()->RemoveItem(item);
}

// ---- the factory ----

PuzzleVisFactory& PuzzleVisFactory::Instance() {
  static PuzzleVisFactory factory;
  return factory;
}

void PuzzleVisFactory::RegisterKinds(PuzzleVisFactory& factory) {
  factory.Register(&Make<PuzzleVisSprite>, PuzzleVisSprite::kKind);
  factory.Register(&Make<PuzzleVisBiped>, PuzzleVisBiped::kKind);
  factory.Register(&Make<PuzzleVisItem>, PuzzleVisItem::kKind);
}

std::unique_ptr<PuzzleVis> PuzzleVisFactory::Create(const std::string& kind, PuzObjBase* owner) const {
  std::unique_ptr<PuzzleVis> made(MetaFactory1::Create(kind.c_str(), owner));
  if (!made) {
    LOG_ERROR("unable to create visual object " << kind);
    return nullptr;
  }
  // The name is kept as the caller spelled it: "Sprite" finds the sprite kind but is stored as
  // "Sprite".
  made->SetKindName(kind);
  return made;
}
