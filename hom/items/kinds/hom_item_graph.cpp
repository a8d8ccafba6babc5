/*
 * Plays a particle-grid set as a room item, with one condition, active and visible, deciding
 * whether it runs, draws and can be hit.
 */
#include "hom/items/kinds/hom_item_graph.h"

#include <memory>

#include "hom/items/hom_item_factory.h"

namespace hom {

HOMItemGraph::HOMItemGraph(HOMRoom* room) : HOMItem(room) {}

HOMItemGraph::~HOMItemGraph() = default;

void HOMItemGraph::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                        int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  if (!IsPreviewLoad()) SetImageFromInit(name, image, params);
}

void HOMItemGraph::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  grids_.Load(name);
}

void HOMItemGraph::Update(float dt) {
  HOMItem::Update(dt);
  // Asked after the base Update, so a change of state made there counts in the same frame.
  if (IsPlaying()) grids_.Update(dt);
}

// The position is ignored, so the lines stay at their room coordinates.
void HOMItemGraph::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) { RenderGraph(offset, zoom); }

void HOMItemGraph::RenderGraph(const Vec2& offset, float zoom) {
  if (IsPlaying()) grids_.Render(offset, zoom);
}

bool HOMItemGraph::HitTest(const Vec2& point) {
  if (!IsPlaying()) return false;
  // The lines lie in the room, where they are drawn; the point comes in screen units.
  Vec2 roomPoint = point;
  // Without a room the point is tested as it came, since roomPoint starts as a copy of it.
  if (GetRoom()) ToRoomPoint(point, &roomPoint);
  for (int index = 0; index < grids_.GetGridCount(); ++index) {
    // The first grid hit is enough.
    if (grids_.GetGrid(index)->HitTest(roomPoint)) return true;
  }
  return false;
}

void HOMItemGraph::ClearGraph() { grids_.Clear(); }

void RegisterGraphItemKind(HOMItemFactory& factory) {
  factory.Register(HOMItemGraph::kKind, [](HOMRoom* room) { return std::make_unique<HOMItemGraph>(room); });
}

}  // namespace hom
