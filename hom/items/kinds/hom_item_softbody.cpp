/*
 * Drives a soft body from a room item, and lets a rope variant fit that body between other items.
 * SetImage looks up a record and loads the body it names; updates step the body, and drawing lends
 * it a position. The rope adds a layout pass ahead of the shared update: it finds its ends once,
 * then turns, stretches and places the body, in that order, because each step depends on the one
 * before. Unless the record asks for constant updates, a countdown restarted by moving ends holds
 * the layout back.
 */
#include "hom/items/kinds/hom_item_softbody.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/log.h"
#include "core/math_angle.h"
#include "core/profile_run.h"
#include "hom/data/softbody_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {
namespace {

const SoftbodyData* g_softbodyTable = nullptr;

const SoftbodyData& SoftbodyTable() { return g_softbodyTable ? *g_softbodyTable : SoftbodyData::Instance(); }

// Ends that moved less than this have not moved.
constexpr float kRopeEndStill = 0.00001f;
// Degrees the rope's angle must change by before its mesh is turned and rebuilt.
constexpr float kRopeTurnDegrees = 1.0f;
// Spans shorter than this cannot be stretched along that axis.
constexpr float kRopeLeastSpan = 1e-6f;

bool EndMoved(const Vec2& now, const Vec2& before) {
  return std::fabs(now.x - before.x) > kRopeEndStill || std::fabs(now.y - before.y) > kRopeEndStill;
}

// A missing end yields the same default position every time, so it does not count as moving.
Vec2 EndPosition(const HOMItem* end) { return end ? end->GetPosition(Placement::kRelative) : Vec2(); }

// The stretch that makes a span cover a distance along one axis; none along an axis the span
// does not cover.
float RopeStretch(float distance, float span) {
  // The sign is dropped because only a size is wanted here: a distance of -120 over a span of 60
  // gives 2, and a span of 0 gives 1.
  return std::fabs(span) > kRopeLeastSpan ? std::fabs(distance / span) : 1.0f;
}

}  // namespace

HOMItemSoftbody::HOMItemSoftbody(HOMRoom* room) : HOMItem(room) {}

void HOMItemSoftbody::UseSoftbodyTable(const SoftbodyData* table) { g_softbodyTable = table; }

void HOMItemSoftbody::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                           int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  SetImageFromInit(name, image, params);
}

void HOMItemSoftbody::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  // Replaced before the check, so an unknown name also clears the previous record.
  record_ = SoftbodyTable().Find(name);
  if (!record_) {
    LOG_BADDATA("Rope data " << name << " does not exist!!");
    return;
  }
  // A preview load still has its record, but no body is built from it.
  if (IsPreviewLoad()) return;
  if (!softbody_.LoadFromFile(record_->Softbody, vfx::SoftbodyCacheUse::kApply)) {
    LOG_BADDATA("Cannot load softbody: " << record_->Softbody);
  }
}

void HOMItemSoftbody::Update(float dt) {
  if (!IsPaused()) softbody_.Update(dt);
  HOMItem::Update(dt);
}

void HOMItemSoftbody::RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) {
  HOMItem::RenderDebugInfo(offset, zoom, detail);
  softbody_.RenderDebug(offset, zoom);
  FontManager::Instance().Print(GetPosition(Placement::kAbsolute), "a = %.3f", softbody_.GetScaleVector().x);
}

void HOMItemSoftbody::PrepareDraw(const Vec2& /*offset*/, float /*zoom*/) {
  softbody_.SetPosition(GetPosition(Placement::kAbsolute));
}

void HOMItemSoftbody::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  // The given position is borrowed for this one draw; putting the old one back keeps hit tests and
  // later steps on the position the body had.
  const Vec2 kept = softbody_.GetPosition();
  softbody_.SetPosition(position);
  softbody_.Render(offset, zoom);
  softbody_.SetPosition(kept);
}

bool HOMItemSoftbody::HitTest(const Vec2& point) {
  if (HotspotDecides()) return HOMItem::HitTest(point);
  if (!IsActive() || !IsVisible()) return false;
  return softbody_.HitTest(point);
}

void HOMItemSoftbody::OnUse(const Vec2& point) {
  softbody_.Poke();
  HOMItem::OnUse(point);
}

// ---- the rope ----

void HOMItemRope::SetPosition(const Vec2& position, Placement placement) {
  HOMItemSoftbody::SetPosition(position, placement);
  // The countdown is not restarted here, so a moved rope is laid out at the next update that finds
  // it run out.
  layoutPending_ = true;
}

void HOMItemRope::ResolveEnds() {
  // Set before the lookup, so a missing room or item is not searched for again at later layouts.
  endsResolved_ = true;
  if (!record_ || !room_) return;
  HOMItem* first = room_->FindItem(record_->Params.GetString("item1", ""), NeighbourSearch::kThisRoom);
  HOMItem* second = room_->FindItem(record_->Params.GetString("item2", ""), NeighbourSearch::kThisRoom);
  // A single end is moved to the second slot. From here on, a null second means the rope is tied
  // to nothing, which is all Layout has to test.
  if (first && !second) std::swap(first, second);
  firstEnd_ = first;
  secondEnd_ = second;
  if (!second) return;
  if (first) {
    first->AddChild(this);
  } else {
    // Saved before the first layout moves the rope; later layouts hang it from this point and not
    // from its current position, which would drift.
    anchor_ = GetPosition(Placement::kAbsolute);
  }
}

void HOMItemRope::Layout() {
  if (!endsResolved_) ResolveEnds();
  const HOMItem* second = secondEnd_;
  if (!second) return;
  const HOMItem* first = firstEnd_;
  const Vec2 start = first ? first->GetPosition(Placement::kRelative) + first->GetSize() : anchor_;
  const Vec2 end = second->GetPosition(Placement::kRelative) + second->GetSize() * 0.5f;
  float angle = 90.0f - math::ScreenDirectionAngle(end, start);
  // Brings a negative result into the positive turn: a direction of 120 gives -30, hence 330.
  if (angle < 0.0f) angle += 360.0f;
  if (std::fabs(angle - softbody_.GetTilt()) > kRopeTurnDegrees) softbody_.SetTilt(angle, vfx::TiltRebuild::kRebuild);
  // Read after the turn, since rebuilding the mesh at another angle can change how far it reaches
  // along each axis.
  const Vec2 span = softbody_.GetSpan();
  const Vec2 d = start - end;
  // A span of (0, 200) that has to cover (0, 300) gets the stretch (1, 1.5).
  softbody_.SetScaleVector(Vec2(RopeStretch(d.x, span.x), RopeStretch(d.y, span.y)));
  // The body's first point goes on the first end's centre, or on the anchor: taken as the turn and
  // the stretch above leave it, since both move it.
  const Vec2 firstPoint = softbody_.GetFirstPoint();
  if (first) {
    // Relative, because the rope is the first end's child and moves along with it; the anchored
    // rope below has no such parent and is placed absolutely.
    SetPositionUnrecorded(first->GetSize() * 0.5f - firstPoint, Placement::kRelative);
  } else {
    SetPositionUnrecorded(anchor_ - firstPoint, Placement::kAbsolute);
  }
}

void HOMItemRope::Update(float dt) {
  util::ProfileScope profile("rope");
  if (record_ && record_->AlwaysUpdate) {
    Layout();
  } else {
    const Vec2 firstNow = EndPosition(firstEnd_);
    const Vec2 secondNow = EndPosition(secondEnd_);
    if (EndMoved(firstNow, lastFirstEnd_) || EndMoved(secondNow, lastSecondEnd_)) {
      // Each update that sees movement starts the wait again, so a swinging end keeps postponing
      // the costly layout.
      settle_.remaining = settle_.duration;
      layoutPending_ = true;
    }
    if (layoutPending_) {
      settle_.Update(dt);
      if (settle_.IsDone()) {
        Layout();
        layoutPending_ = false;
      }
    }
    // These hold the positions read before Layout. The first layout is what finds the ends, so the
    // following update usually sees them jump from the default position and schedules a second
    // layout.
    lastFirstEnd_ = firstNow;
    lastSecondEnd_ = secondNow;
  }
  // Runs after the layout, so the body steps with its new angle, stretch and place.
  HOMItemSoftbody::Update(dt);
}

void RegisterSoftbodyItemKinds(HOMItemFactory& factory) {
  factory.Register("softbody", [](HOMRoom* room) { return std::make_unique<HOMItemSoftbody>(room); });
  factory.Register("rope", [](HOMRoom* room) { return std::make_unique<HOMItemRope>(room); });
}

}  // namespace hom
