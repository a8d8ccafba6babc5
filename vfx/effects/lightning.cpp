/*
 * Turns pairs of points into flickering, branching lines and draws them as batches of textured
 * triangles. AddBolt and Strike pass each new bolt to Shape, which fills its segments through
 * BuildBolt and then works off the branches queued on the way. Update runs the delay and hold of
 * each bolt, reshapes it between strikes and removes it after the last. Render writes the shown
 * bolts into the renderer's scratch vertices and flushes them whenever the batch is nearly full.
 */
#include "vfx/effects/lightning.h"

#include <algorithm>

#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "vfx/effects/vfx_lighting.h"

namespace vfx {
namespace {

// A batch is drawn before the next strip would take it past this many vertices.
constexpr int kBoltBatchLimit = 19999;
constexpr int kBoltStripLookahead = 12;

}  // namespace

Lightning::Lightning(uint32_t owner) : SFXSet(owner) {
  sprite.Load(kDefaultImage, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

Lightning::~Lightning() { sprite.Release(); }

// The main line gets 2 to the power of this depth segments: a bolt 0.15 long has depth 4 and so 16
// segments, one of 0.4 or more has 64.
int Lightning::DepthFor(float length) {
  if (length < 0.1f) return 3;
  if (length < 0.2f) return 4;
  if (length < 0.4f) return 5;
  return 6;
}

// Strike time and count are copied into the bolt, so changing those fields later reaches new bolts
// only; the amplitude and branch fields are read again at each Shape. The returned pointer
// survives growth of the list and ends when Update removes the bolt.
Lightning::BOLT* Lightning::AddBolt(const Vec2& from, const Vec2& to) {
  auto bolt = std::make_unique<BOLT>();
  bolt->delay = math::Counter(strikeTime * 0.5f);
  bolt->hold = math::Counter(strikeTime);
  bolt->strikesTotal = strikes;
  bolt->from = from;
  bolt->to = to;
  Shape(*bolt);
  bolts_.push_back(std::move(bolt));
  return bolts_.back().get();
}

Lightning::BOLT* Lightning::Strike(const Vec2& from, const Vec2& to, StrikeCallback callback, void* userData) {
  BOLT* first = AddBolt(from, to);
  first->callback = callback;
  first->userData = userData;
  first->delay.remaining = -1.0f;
  BOLT* second = AddBolt(from, to);
  second->callback = callback;
  second->userData = userData;
  second->notify = false;
  return second;
}

void Lightning::Shape(BOLT& bolt) const {
  bolt.segments.clear();
  bolt.pendingBranches.clear();
  BuildBolt(bolt, bolt.from, bolt.to, mainAmplitude, DepthFor((bolt.to - bolt.from).Length()), 1.0f);
  while (!bolt.pendingBranches.empty()) {
    const BRANCH branch = bolt.pendingBranches.front();
    bolt.pendingBranches.pop_front();
    BuildBolt(bolt, branch.from, branch.to, branch.amplitude, branch.depth, branch.intensity);
  }
}

void Lightning::BuildBolt(BOLT& bolt, const Vec2& from, const Vec2& to, float amplitude, int depth,
                          float intensity) const {
  if (depth <= 0) {
    SEGMENT segment;
    segment.from = from;
    segment.to = to;
    segment.normal = Vec2(-(to.y - from.y), to.x - from.x);
    segment.normal.Normalize();
    segment.intensity = intensity;
    segment.amplitude = amplitude;
    bolt.segments.push_back(segment);
    return;
  }
  const Vec2 d = to - from;
  const Vec2 perpendicular(-d.y, d.x);
  // The perpendicular is as long as the piece itself, so the displacement follows the length: at
  // amplitude 0.14 a piece 0.5 long has its middle moved by up to 0.07 to either side.
  const Vec2 middle = from + d * 0.5f + perpendicular * Random::Instance().RangeFloat(-amplitude, amplitude);
  const float nextAmplitude = amplitude * amplitudeDecay;
  // The half nearer the start goes first, which leaves the segments in order along the line;
  // AddStrips needs that to join neighbours.
  BuildBolt(bolt, from, middle, nextAmplitude, depth - 1, intensity);
  BuildBolt(bolt, middle, to, nextAmplitude, depth - 1, intensity);
  if (CRand() % 100 >= branchChance) return;
  const float spread = (CRand() & 1) != 0 ? -branchSpread : branchSpread;
  BRANCH branch;
  branch.from = middle;
  // From (0, 0) to (1, 0) with an undisplaced middle, the default fields send the branch from
  // (0.5, 0) to (0.775, 0.2) or (0.775, -0.2). Its depth is one less than this level's, so
  // branches of branches run out and the loop in Shape ends.
  branch.to = middle + (middle - from) * branchLength + perpendicular * spread;
  branch.amplitude = nextAmplitude;
  branch.intensity = intensity * branchIntensity;
  branch.depth = depth - 1;
  bolt.pendingBranches.push_back(branch);
}

void Lightning::Update(float dt) {
  for (auto it = bolts_.rbegin(); it != bolts_.rend(); ++it) {
    BOLT& bolt = **it;
    // A strike counts once its hold has run out, not when it appears. With 3 strikes, counts 1 and
    // 2 lead to a new shape below and count 3 to removal.
    if (!bolt.delay.IsDone() || !bolt.hold.IsDone()) continue;
    ++bolt.strikesDone;
    if (bolt.notify && bolt.callback) bolt.callback(bolt.from, bolt.to, bolt.strikesDone, bolt.userData);
  }
  // Going by index from the back keeps the indices still to be visited valid after an erase.
  for (size_t i = bolts_.size(); i-- > 0;) {
    BOLT& bolt = *bolts_[i];
    if (!bolt.delay.IsDone()) {
      bolt.delay.Update(dt);
    } else if (!bolt.hold.IsDone()) {
      bolt.hold.Update(dt);
    } else if (bolt.strikesDone < bolt.strikesTotal) {
      bolt.hold.remaining = bolt.hold.duration;
      Shape(bolt);
    } else {
      bolts_.erase(bolts_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

bool Lightning::HasVisibleBolts() const {
  return std::any_of(bolts_.begin(), bolts_.end(), [](const auto& bolt) { return bolt->delay.IsDone(); });
}

void Lightning::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  // Untextured strips would show as plain white bars: without its image a bolt draws nothing.
  if (!graphics || bolts_.empty() || !sprite.HasImage()) return;
  const Vec2 jitter = LightingRandom().RangeVec2Same(2.0f * scale / static_cast<float>(g_screen.width),
                                                     2.0f * scale / static_cast<float>(g_screen.height));
  int count = 0;
  for (const auto& bolt : bolts_) {
    if (bolt->delay.IsDone()) AddStrips(*bolt, jitter, origin, scale, &count);
  }
  if (count > 0) Flush(count);
}

void Lightning::AddStrips(const BOLT& bolt, const Vec2& jitter, const Vec2& origin, float scale, int* count) const {
  const float fade = 1.0f - bolt.hold.GetProgress();
  const float halfWidth = width / static_cast<float>(g_screen.width);
  const Vec2 uv1 = sprite.GetUV1();
  const Vec2 uv2 = sprite.GetUV2();
  const Vec2 uvs[4] = {uv1, Vec2(uv1.x, uv2.y), Vec2(uv2.x, uv1.y), uv2};
  ScreenVertex* vertices = GetScratchVertices();
  const size_t segmentCount = bolt.segments.size();
  for (size_t i = 0; i < segmentCount; ++i) {
    const SEGMENT& segment = bolt.segments[i];
    const Vec2 a = (segment.from + jitter - origin) * scale;
    const Vec2 b = (segment.to + jitter - origin) * scale;
    // Neighbours average their normals at a joint, so both strips get the same two corners there
    // and the line stays closed at a bend.
    const Vec2 sideA = (i > 0 ? (segment.normal + bolt.segments[i - 1].normal) * 0.5f : segment.normal) * halfWidth;
    const Vec2 sideB =
        (i + 1 < segmentCount ? (segment.normal + bolt.segments[i + 1].normal) * 0.5f : segment.normal) * halfWidth;
    const uint32_t argb = MakeColorARGB(colour.x, colour.y, colour.z, fade * segment.intensity * colour.w);
    const uint32_t colours[4] = {argb, argb, argb, argb};
    const Vec2 corners[4] = {a - sideA, a + sideA, b - sideB, b + sideB};
    if (*count + kBoltStripLookahead > kBoltBatchLimit) {
      Flush(*count);
      *count = 0;
    }
    *count += MakeCornerQuad(vertices + *count, uvs, corners, colours);
  }
}

void Lightning::Flush(int count) const {
  Graphics* graphics = Graphics::Instance();
  graphics->SetTexture(0, sprite.GetImage());
  graphics->DrawVertices(GetScratchVertices(), count, kPrimitiveTriangles);
}

}  // namespace vfx
