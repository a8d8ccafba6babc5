/*
 * Emits particles along the outline of an item, a widget or a plain rectangle. Start reads the
 * outline's params, builds the outline once and takes the particle system, then either bursts
 * every group or sets the timer for steady emission. Update moves the effect and its particles,
 * and goes on emitting along that same outline until it is time to let the last particles die.
 */
#include "hom/effects/hom_effect_edges.h"

#include <cstdlib>
#include <string>

#include "core/object_edge.h"
#include "hom/data/room_presentation_data.h"
#include "hom/transitions/hom_room_transition_inkblot.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace hom {

namespace {

// Pixels between outline points when the params give none.
constexpr float kItemGranularity = 4.0f;
constexpr float kPlainGranularity = 2.0f;

// The outline's build parameters as the params give them.
struct EdgeParams {
  float granularity;
  float offset = 0.0f;
  bool interpolate = true;
  int32_t kind = math::ObjectEdge::LINE;
};

// Reads name[value] items separated by ",", ";" or "|"; unknown names are ignored.
EdgeParams ReadEdgeParams(const std::string& text, float granularity) {
  // Only the spacing comes from the caller; the other members keep their initial values until an
  // item names them.
  EdgeParams params{granularity};
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of(",;|", start);
    const std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    const size_t open = item.find('[');
    const size_t close = item.rfind(']');
    // An item without a well-formed pair of brackets is skipped, and the reading goes on with the
    // next one.
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    const size_t first = item.find_first_not_of(" \t");
    // Leading blanks are dropped: " offset[2.5]" has first 1 and open 7, which gives the name
    // "offset" and the value "2.5". Blanks before the bracket stay in the name, so "offset [2.5]"
    // matches nothing.
    const std::string name = item.substr(first, open - first);
    const std::string value = item.substr(open + 1, close - open - 1);
    if (name == "granularity") params.granularity = std::strtof(value.c_str(), nullptr);
    if (name == "offset") params.offset = std::strtof(value.c_str(), nullptr);
    if (name == "interpolate") params.interpolate = std::atoi(value.c_str()) != 0;
    if (name == "type") params.kind = math::ObjectEdge::KindFromName(value);
  }
  return params;
}

}  // namespace

HOMEdgeEffect::HOMEdgeEffect(const EffectInfo* record, Trigger trigger)
    : HOMParticleEffect(record, trigger, Placement::kPoint), edge_(std::make_unique<HOMItemObjectEdge>()),
      trigger_(trigger) {}

// The header only forward-declares HOMItemObjectEdge, and unique_ptr needs the full type to delete
// it, so the destructor is defined here.
HOMEdgeEffect::~HOMEdgeEffect() = default;

void HOMEdgeEffect::BuildEdge() {
  HOMItem* item = GetOwnerItem();
  ui::UIWidget* widget = GetOwnerWidget();
  const EdgeParams params = ReadEdgeParams(GetParams(), item ? kItemGranularity : kPlainGranularity);
  if (item) {
    edge_->BuildFromItem(*item, params.granularity, params.offset, params.interpolate, params.kind);
  } else if (widget) {
    edge_->BuildFromWidget(*widget, params.granularity, params.offset, params.interpolate, params.kind);
  } else {
    // A rectangle takes no outline kind, so the "type" param has no effect here.
    edge_->BuildRect(GetPosition(), GetSize(), params.granularity, params.offset, params.interpolate);
  }
}

void HOMEdgeEffect::Start() {
  if (!GetRecord()) {
    Finish();
    return;
  }
  BuildEdge();
  if (!TakeSystem()) return;
  if (trigger_ == kBursts) {
    for (int i = 0; i < System()->GetGroupCount(); ++i) {
      part2d::Part2DGroup* group = System()->GetGroup(i);
      // A group is asked for its whole capacity at once: one of 30 gets 30 spawns, each at its own
      // random point.
      for (int n = group->GetCapacity(); n > 0; --n) group->SpawnParticle(GetPosition() + edge_->RandomPoint());
    }
  } else if (GetRecord()->Duration > 0.0f) {
    SetDuration(GetRecord()->Duration);
  }
  // Goes straight to the base, past HOMParticleEffect::Start, since the system is already taken.
  // Coming last, it plays no sound for an effect that had no record or got no system.
  HOMEffect::Start();
}

void HOMEdgeEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  if (IsFinished() || !System()) return;
  System()->Update(deltaTime);
  if (trigger_ == kBursts || IsStopping()) {
    EndWhenParticlesDie();
    return;
  }
  // Stopping early lets the last particles fade within the effect's time: with 5 seconds and a
  // longest life of 2, emission lasts about 3.
  if (IsEndless() || Timer().remaining > LongestLife()) {
    edge_->EmitAlong(*System(), deltaTime, GetPosition(), Vec2(1.0f, 1.0f));
  }
}

}  // namespace hom
