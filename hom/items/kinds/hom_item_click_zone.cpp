/*
 * Keeps an invisible rectangle fitted to the part of the room that is on screen. Init and SetImage
 * only choose the alignment and fill flags and raise the pending flag; the next Update lowers it
 * and runs Layout, which sizes the zone before placing it. A settings event skips that wait and
 * calls Layout directly. Because the event holds a raw pointer to the zone, the constructor's
 * registration is paired with a removal in the destructor.
 */
#include "hom/items/kinds/hom_item_click_zone.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/screens/game_settings.h"
#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "core/hash_name.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

using ZoneAlignment = HOMItemClickZone::Alignment;

constexpr const char* kClickZoneKind = "clickzone";

// The keywords of alignments 1 to 9, in code order.
constexpr const char* kClickZoneAlignments[] = {"topleft", "topright",   "top",         "left",  "center",
                                                "right",   "bottomleft", "bottomright", "bottom"};

// Looked up afresh on each call, so the destructor can compare the answer with the pointer the
// constructor kept.
GameSettings* CurrentClickZoneSettings() { return GameApp::Current ? GameApp::Current->GetSettings() : nullptr; }

// Top, center and bottom fail both horizontal tests, which is how Layout comes to centre them
// across.
bool AlignsRight(ZoneAlignment a) {
  return a == ZoneAlignment::kTopRight || a == ZoneAlignment::kRight || a == ZoneAlignment::kBottomRight;
}
bool AlignsLeft(ZoneAlignment a) {
  return a == ZoneAlignment::kTopLeft || a == ZoneAlignment::kLeft || a == ZoneAlignment::kBottomLeft;
}
// Left, center and right fail both vertical tests and are centred in height.
bool AlignsTop(ZoneAlignment a) {
  return a == ZoneAlignment::kTopLeft || a == ZoneAlignment::kTopRight || a == ZoneAlignment::kTop;
}
bool AlignsBottom(ZoneAlignment a) {
  return a == ZoneAlignment::kBottomLeft || a == ZoneAlignment::kBottomRight || a == ZoneAlignment::kBottom;
}

}  // namespace

HOMItemClickZone::HOMItemClickZone(HOMRoom* room) : HOMItem(room), settings_(CurrentClickZoneSettings()) {
  if (settings_) settings_->GetSettingsEvent().SetListener(this, &HOMItemClickZone::OnSettingsChanged, nullptr);
}

HOMItemClickZone::~HOMItemClickZone() {
  // Settings that went with their application took their listeners along.
  if (settings_ && settings_ == CurrentClickZoneSettings()) settings_->GetSettingsEvent().RemoveListener(this);
}

void HOMItemClickZone::OnSettingsChanged(GameSettings* /*settings*/, void* listener, void* /*userData*/) {
  // The listener is the pointer handed over at registration, so the cast gets the zone back. If
  // the room is still loading, Layout itself defers to the next Update.
  static_cast<HOMItemClickZone*>(listener)->Layout();
}

HOMItemClickZone::Alignment HOMItemClickZone::AlignmentOf(const std::string& keyword) {
  const uint32_t hash = HashName(keyword, true);
  for (size_t i = 0; i < std::size(kClickZoneAlignments); ++i) {
    // The table index is one below the enum value, since 0 means no alignment: "center" sits at
    // index 4 and gives kCenter, 5. The table and the enum must keep the same order.
    if (HashName(kClickZoneAlignments[i], true) == hash) return static_cast<Alignment>(i + 1);
  }
  return Alignment::kNone;
}

void HOMItemClickZone::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                            int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  if (info_) SetFill(info_->Properties.GetBool("FillW", false), info_->Properties.GetBool("FillH", false));
  // The first text that is not empty wins, even if it names no alignment: params "none" gives
  // kNone and the image is not consulted.
  SetImage(!params.empty() ? params : !image.empty() ? image : name);
}

void HOMItemClickZone::SetImage(const std::string& name) {
  alignment_ = AlignmentOf(name);
  layoutPending_ = true;
}

void HOMItemClickZone::Update(float dt) {
  if (layoutPending_) {
    // Lowered before the call, because Layout raises it again while the room loads; lowering it
    // afterwards would lose that retry.
    layoutPending_ = false;
    Layout();
  }
  HOMItem::Update(dt);
}

void HOMItemClickZone::Layout() {
  if (!room_) return;
  if (room_->IsLoading()) {
    layoutPending_ = true;
    return;
  }
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  if (!window) return;
  float viewLeft = 0.0f, viewTop = 0.0f, viewRight = 0.0f, viewBottom = 0.0f;
  window->GetViewport(&viewLeft, &viewTop, &viewRight, &viewBottom);
  Vec2 roomMin, roomMax;
  room_->GetLayerBounds(&roomMin, &roomMax);
  // The overlap of viewport and room: a view of 0 to 1000 over a room of 100 to 1500 leaves 100 to
  // 1000.
  const float left = std::max(viewLeft, roomMin.x);
  const float top = std::max(viewTop, roomMin.y);
  const float right = std::min(viewRight, roomMax.x);
  const float bottom = std::min(viewBottom, roomMax.y);
  Vec2 size = GetSize();
  if (fillWidth_) size.x = right - left;
  if (fillHeight_) size.y = bottom - top;
  // Filling applies even without an alignment; the size is settled first because the placing below
  // subtracts it.
  SetSize(size);
  if (alignment_ == Alignment::kNone) return;
  Vec2 position;
  // With a visible span of 100 to 900 and a width of 200, right gives 700, left 100 and centred
  // (900 + 100 - 200) * 0.5 = 400.
  if (AlignsRight(alignment_)) {
    position.x = right - size.x;
  } else if (AlignsLeft(alignment_)) {
    position.x = left;
  } else {
    position.x = (right + left - size.x) * 0.5f;
  }
  if (AlignsTop(alignment_)) {
    position.y = top;
  } else if (AlignsBottom(alignment_)) {
    position.y = bottom - size.y;
  } else {
    position.y = (top + bottom - size.y) * 0.5f;
  }
  // The view decides the place, so the item state store keeps none.
  SetPositionUnrecorded(position, Placement::kAbsolute);
}

void RegisterClickZoneItemKind(HOMItemFactory& factory) {
  factory.Register(kClickZoneKind, [](HOMRoom* room) { return std::make_unique<HOMItemClickZone>(room); });
}

}  // namespace hom
