/*
 * Draws the part of a room around a lens into a render target and shows it enlarged inside the
 * lens. The constructor registers for room and item events, Init looks up the record and builds
 * the magnifier, and the room's loaded event gathers the items whose visibility differs inside and
 * outside the lens. From then on Update captures the room, and Draw shows the captured picture
 * with the frame over it. A capture changes state shared with the room, such as item visibility
 * and the layout used for picking, and puts it back before it ends.
 */
#include "hom/items/kinds/hom_item_zoom.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_vertgrid.h"
#include "vfx/effects/vfx_zoom.h"

namespace hom {
namespace {

// A distortion this close to 0 is none.
constexpr float kNoDistortion = 0.00001f;
// The distortion grid's cells on each side.
constexpr int kZoomGridCells = 5;

// Null means the shared ZoomData instance. The table is consulted in Init alone, so replacing it
// leaves items already initialised with the record they have.
const ZoomData* g_zoomTable = nullptr;

const ZoomData& ZoomTable() { return g_zoomTable ? *g_zoomTable : ZoomData::Instance(); }

bool ZoomNamesMatch(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

bool ZoomListHolds(const std::vector<num::WeakRef<HOMItem>>& list, const HOMItem* item) {
  return std::any_of(list.begin(), list.end(), [item](const num::WeakRef<HOMItem>& held) { return held == item; });
}

// The hidden flag set without a visibility event; the room takes the change on at its next pass.
void SetZoomHidden(HOMItem& item, bool hidden) {
  item.SetHidden(hidden);
  item.UpdateVisibility(false);
}

}  // namespace

HOMItemZoom::HOMItemZoom(HOMRoom* room) : HOMItem(room) {
  Graphics* graphics = Graphics::Instance();
  renderTargets_ = graphics && graphics->RenderTargetsSupported();
  HOMRoomManager::Instance().GetLoadedEvent().SetListener(this, &OnRoomLoaded, nullptr);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnInitialised.SetListener(this, &OnItemInitialised, nullptr);
  registry.OnDestroyed.SetListener(this, &OnItemDestroyed, nullptr);
}

HOMItemZoom::~HOMItemZoom() {
  // The three events hold this item as their listener, so each has to be dropped before it is
  // gone.
  HOMRoomManager::Instance().GetLoadedEvent().RemoveListener(this);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnInitialised.RemoveListener(this);
  registry.OnDestroyed.RemoveListener(this);
}

void HOMItemZoom::UseZoomTable(const ZoomData* table) { g_zoomTable = table; }

void* HOMItemZoom::GetEffectObject() { return zoom_.get(); }

void HOMItemZoom::LoadLensFrame(const std::string& image) {
  frame_.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void HOMItemZoom::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                       int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  // A lens does not glow.
  SetGlowsOnHover(false);
  HOMRoom* room = GetRoom();
  if (!room) return;
  const std::string folderImage = room->GetBasePath() + "/" + image;
  if (!image.empty()) LoadLensFrame(folderImage);
  const std::string& key = params.empty() ? name : params;
  record_ = ZoomTable().Find(key);
  if (!record_) {
    LOG_BADDATA(key << " entry doesn't exist in infos/zoom.lua");
    return;
  }
  zoom_ = std::make_unique<vfx::VFXZoom>();
  zoom_->Setup(Vec2(0.0f, 0.0f), SourceSize(), GetPosition(Placement::kAbsolute), GetSize(), record_->Mask);
  if (std::fabs(record_->Distortion) > kNoDistortion) {
    auto grid = std::make_unique<vfx::VFXVertGrid>();
    grid->SetVertexHook(&vfx::VFXZoom::LensDistortionHook,
                        std::make_unique<vfx::VFXZoom::LensDistortion>(record_->Distortion));
    zoom_->SetGrid(std::move(grid), vfx::VFXZoom::GridLayout::kResize, kZoomGridCells, kZoomGridCells);
  }
  // The picture from the room's folder goes first. The record's picture is tried only when that
  // one is missing or did not load.
  if (!frame_.HasImage() && !record_->Image.empty()) LoadLensFrame(record_->Image);
  if (!image.empty() && !frame_.HasImage()) LOG_BADDATA(GetName() << ": Cannot load zoom image " << folderImage);
  if (!record_->Image.empty() && !frame_.HasImage()) {
    LOG_BADDATA(GetName() << ": Cannot load zoom image " << record_->Image);
  }
  if (image.empty() && record_->Image.empty()) LOG_WARNING(GetName() << ": no zoom image set.");
}

Vec2 HOMItemZoom::SourceSize() const {
  // The source shrinks as the scale grows: a lens of 200 by 200 with a scale of 2 in both
  // directions reads an area of 100 by 100. Without a record the scale is 1.
  const Vec2 scale = record_ ? record_->Scale : Vec2(1.0f, 1.0f);
  return Vec2(GetSize().x / scale.x, GetSize().y / scale.y);
}

void HOMItemZoom::SetZoomCenter(const Vec2& point) { zoomCentre_ = point; }

// ---- the lists ----

void HOMItemZoom::OnRoomLoaded(HOMRoom* room, void* listener, void* /*userData*/) {
  auto* zoom = static_cast<HOMItemZoom*>(listener);
  if (room && room == zoom->GetRoom()) zoom->GatherItems();
}

void HOMItemZoom::GatherItems() {
  HOMRoom* room = GetRoom();
  if (!record_ || !room) return;
  otherZooms_.clear();
  std::vector<HOMItem*> zooms;
  if (room->FindItemsOfKind(GetTypeName(), &zooms, VisibleOnly::kNo) > 1) {
    for (HOMItem* other : zooms) {
      if (other != this) otherZooms_.emplace_back(other);
    }
  }
  hiddenItems_.clear();
  pendingNames_.clear();
  for (const std::string& name : record_->HiddenItems) {
    if (HOMItem* item = room->FindItem(name, NeighbourSearch::kThisRoom)) {
      hiddenItems_.emplace_back(item);
      continue;
    }
    // A missing hidden item may be created later, so its name is kept for OnItemInitialised; a
    // missing HideItems name is only logged.
    pendingNames_.push_back(name);
    LOG_COMMENT("Hidden item named '" << name << "' not found in room now, added to pending list");
  }
  hideItems_.clear();
  for (const std::string& name : record_->HideItems) {
    if (HOMItem* item = room->FindItem(name, NeighbourSearch::kThisRoom)) {
      hideItems_.emplace_back(item);
    } else {
      LOG_BADDATA("Item named '" << name << "' was not found in room! Item will not hide.");
    }
  }
  ApplyVisibility(Pass::kRoom);
  // Set last, so items initialised before the lists were gathered are left to GatherItems.
  setUp_ = true;
}

void HOMItemZoom::OnItemInitialised(HOMItem* item, void* listener, void* /*userData*/) {
  auto* zoom = static_cast<HOMItemZoom*>(listener);
  if (item == zoom || item->GetRoom() != zoom->GetRoom() || !zoom->setUp_ || zoom->pendingNames_.empty()) return;
  if (ZoomListHolds(zoom->hiddenItems_, item)) return;
  const std::vector<std::string>& pending = zoom->pendingNames_;
  const bool named = std::any_of(pending.begin(), pending.end(),
                                 [item](const std::string& name) { return ZoomNamesMatch(name, item->GetName()); });
  if (!named) return;
  // The name stays on the pending list, so an item that is destroyed and created again under it is
  // hidden again.
  zoom->hiddenItems_.emplace_back(item);
  SetZoomHidden(*item, true);
  item->SetHiddenByZoom(true);
}

void HOMItemZoom::OnItemDestroyed(HOMItem* /*item*/, void* listener, void* /*userData*/) {
  // The dying item's references already read null.
  auto* zoom = static_cast<HOMItemZoom*>(listener);
  for (ItemList* list : {&zoom->hiddenItems_, &zoom->hideItems_, &zoom->otherZooms_}) num::EraseDead(*list);
}

std::vector<HOMItem*> HOMItemZoom::GetHiddenItems() const { return num::LiveTargets(hiddenItems_); }
std::vector<HOMItem*> HOMItemZoom::GetHideItems() const { return num::LiveTargets(hideItems_); }
std::vector<HOMItem*> HOMItemZoom::GetOtherZooms() const { return num::LiveTargets(otherZooms_); }

void HOMItemZoom::ApplyVisibility(Pass pass) {
  // With render targets, the capture pass shows the hidden items and hides the HideItems, and the
  // room pass does the opposite.
  const bool capture = pass == Pass::kCapture;
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  // Without render targets nothing is captured: the hidden items show under the pointer instead.
  for (HOMItem* item : GetHiddenItems()) {
    if (!renderTargets_ && !capture) {
      // The item is shown before the test, so that its own hidden flag cannot decide the answer.
      SetZoomHidden(*item, false);
      SetZoomHidden(*item, !item->HitTest(mouse));
    } else {
      SetZoomHidden(*item, !capture);
    }
  }
  for (HOMItem* item : GetHideItems()) {
    if (!renderTargets_ && capture) {
      SetZoomHidden(*item, false);
      SetZoomHidden(*item, item->HitTest(mouse));
    } else {
      SetZoomHidden(*item, capture);
    }
  }
  // capturing_ is still set in the room pass that closes a capture, so the other lenses shown for
  // the capture are hidden again there. Room passes outside a capture leave them alone.
  if (!capturing_) return;
  for (HOMItem* other : GetOtherZooms()) SetZoomHidden(*other, !capture);
}

// ---- the frame ----

void HOMItemZoom::Update(float dt) {
  if (!GetRoom() || !zoom_) return;
  if (firstUpdate_) {
    // A video or stream among the hidden items keeps running.
    for (HOMItem* item : GetHiddenItems()) item->SetHiddenByZoom(true);
    firstUpdate_ = false;
  }
  if (!zoom_->GetSourceTarget()) {
    if (!renderTargets_) ApplyVisibility(Pass::kRoom);
    return;
  }
  // The capture serves this frame's picture alone: a frame nobody sees keeps the last one.
  const Graphics* graphics = Graphics::Instance();
  if (!graphics || graphics->IsScreenShown()) Capture();
  zoom_->SetDisplayPosition(GetPosition(Placement::kAbsolute));
  zoom_->Update(dt);
}

void HOMItemZoom::Capture() {
  ImageCache* target = zoom_->GetSourceTarget();
  HOMRoom* room = GetRoom();
  // This comes before any change of visibility or layout, so a target that cannot be begun leaves
  // both as they were.
  if (!target->BeginRender()) return;
  target->Clear(0u);
  const Vec2 source = SourceSize();
  const Vec2 centre = zoomCentre_.value_or(GetPosition(Placement::kAbsolute) + GetSize() * 0.5f);
  // The flag goes up before the capture pass and comes down after the room pass, because
  // ApplyVisibility needs it in both to switch the other lenses, and Draw needs it to leave this
  // lens out.
  capturing_ = true;
  ApplyVisibility(Pass::kCapture);
  room->SetCapturing(true);
  // The room is drawn at zoom 1; enlarging comes from showing the small source in the larger lens.
  // A lens at 300,200 of size 200 by 200 has its middle at 400,300, and a source of 100 by 100
  // puts the origin at 350,250.
  room->Render(centre - source * 0.5f, 1.0f);
  room->SetCapturing(false);
  RestoreScreenLayout();
  ApplyVisibility(Pass::kRoom);
  capturing_ = false;
  target->EndRender();
}

void HOMItemZoom::RestoreScreenLayout() {
  HOMRoom* room = GetRoom();
  // Until the lens has been drawn on the screen once, the room's own position and zoom stand in.
  const ScreenLayout screen = screenLayout_.value_or(ScreenLayout{room->GetPosition(), room->GetZoom()});
  for (HOMItem* item : room->GetItems()) item->PrepareDraw(screen.origin, screen.zoom);
}

void HOMItemZoom::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  // The lens never shows inside its own capture.
  if (capturing_ || !zoom_) return;
  // Another lens's capture draws this one too, away from where the screen shows it.
  if (!GetRoom()->IsCapturing()) screenLayout_ = ScreenLayout{offset, zoom};
  zoom_->Render(offset, zoom);
  if (!frame_.HasImage()) return;
  // Rendered last so that the frame lies over the lens picture.
  frame_.SetTransform(GetPosition(Placement::kAbsolute), GetSize(), 0.0f, 0xFFFFFFFFu);
  frame_.Render();
}

void RegisterZoomItemKind(HOMItemFactory& factory) {
  factory.Register("zoom", [](HOMRoom* room) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemZoom>(room);
  });
}

}  // namespace hom
