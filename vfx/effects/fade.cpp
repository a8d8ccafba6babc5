/*
 * Fades a picture in by drawing it as one or more quads whose offset, scale and corner alphas
 * follow a progress from 0 to 1. Flat fades shape one new quad per render; quads fades lay out
 * their pieces in the constructor and let Apply change a scratch copy of them. FadeQuad::Build
 * then maps each quad from unit coordinates to the target rectangle, trims what hangs over and
 * writes the vertices. The table near the end ties names to creator functions, from which
 * FadeFactory makes a fade by name or at random.
 */
#include "vfx/effects/fade.h"

#include <algorithm>
#include <utility>

#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace vfx {

namespace {

// Quads fades shape a copy of their quads here, so that rendering allocates nothing once the
// list has grown to the largest fade's size.
constexpr size_t kFadeScratchReserve = 900;
// Two triangles of three vertices: the room Render makes sure of before it builds a quad.
constexpr int kFadeQuadVertices = 6;
// Shared by the quads fades and overwritten at the start of each Render, so nothing may rely on
// its contents between calls.
std::vector<FadeQuad> g_fadeScratchQuads;

const Vec2 kFadeCentre(0.5f, 0.5f);

float FadeClamp01(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

uint32_t FadeWhite(float alpha) {
  return (static_cast<uint32_t>(FadeClamp01(alpha) * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
}

// The point at fraction t of the way from one corner to the other.
Vec2 FadeLerp(const Vec2& from, const Vec2& to, const Vec2& t) { return from + (to - from) * t; }

}  // namespace

// ---- quads ----

void FadeQuad::ScaleAbout(const Vec2& factor, const Vec2& pivot) {
  // The pivot is a fraction of the quad, not of the whole rectangle. With offset 0.4, scale 0.2,
  // factor 0.5 and pivot 0.5 the scale becomes 0.1 and the offset 0.45, so the quad's centre stays
  // at 0.5.
  const Vec2 old = scale;
  scale = scale * factor;
  offset += (old - scale) * pivot;
}

void FadeQuad::SetCornerAlpha(int corner, float a) {
  if (corner >= 0 && corner < 4) alpha[corner] = FadeClamp01(a);
}

void FadeQuad::SetAlpha(float a) {
  // Build reads just the first alpha of a uniform quad, so the other three may hold old values.
  if (uniform) {
    alpha[0] = FadeClamp01(a);
    return;
  }
  for (float& corner : alpha) corner = FadeClamp01(a);
}

void FadeQuad::SetEdgeAlpha(float progress, int horizontal, int vertical) {
  // Must come before SetAlpha, which would otherwise set the first corner alone.
  uniform = false;
  SetAlpha(2.0f * progress);
  // The leading edge runs half the progress behind the rest: at 0.25 the other corners have 0.5
  // and the leading ones 0; at 0.75 they have 1 and 0.5. With both directions set, three corners
  // lag and one stays ahead.
  const float leading = 2.0f * progress - 1.0f;
  // Corners: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
  if (horizontal == kSlideForward) {
    SetCornerAlpha(1, leading);
    SetCornerAlpha(2, leading);
  } else if (horizontal == kSlideBackward) {
    SetCornerAlpha(0, leading);
    SetCornerAlpha(3, leading);
  }
  if (vertical == kSlideForward) {
    SetCornerAlpha(2, leading);
    SetCornerAlpha(3, leading);
  } else if (vertical == kSlideBackward) {
    SetCornerAlpha(0, leading);
    SetCornerAlpha(1, leading);
  }
}

int FadeQuad::Build(const Vec2& position, const Vec2& size, const Vec2& uvStart, const Vec2& uvEnd,
                    ScreenVertex* out) const {
  // Quads without area or wholly outside the unit square give no vertices. One that only touches
  // an edge passes and ends up with no extent.
  if (scale.x <= 0.0f || scale.y <= 0.0f || offset.x > 1.0f || offset.y > 1.0f) return 0;
  if (offset.x + scale.x < 0.0f || offset.y + scale.y < 0.0f) return 0;
  const bool visible = uniform ? alpha[0] > 0.0f
                               : std::any_of(std::begin(alpha), std::end(alpha), [](float a) { return a > 0.0f; });
  if (!visible) return 0;
  Vec2 start = offset;
  Vec2 end = offset + scale;
  Vec2 uv0, uv1;
  // A clamped quad is a window onto a picture that stands still: its texture part follows from
  // where it lies, so an offset of 0.4 and a scale of 0.2 show the part from 0.4 to 0.6. An
  // unclamped quad carries its own source piece along wherever it moves.
  if (clamped) {
    start = Vec2(FadeClamp01(start.x), FadeClamp01(start.y));
    end = Vec2(FadeClamp01(end.x), FadeClamp01(end.y));
    uv0 = FadeLerp(uvStart, uvEnd, start);
    uv1 = FadeLerp(uvStart, uvEnd, end);
  } else {
    // What hangs over the rectangle's edges is cut from the carried piece (not divided by the
    // quad's scale).
    const Vec2 before(std::max(-start.x, 0.0f), std::max(-start.y, 0.0f));
    // With a source of 0 to 1, scale 1 and offset 0.25, the end lies at 1.25; 0.25 is cut, and the
    // source from 0 to 0.75 fills the rectangle from 0.25 to 1.
    const Vec2 after(std::max(end.x - 1.0f, 0.0f), std::max(end.y - 1.0f, 0.0f));
    start = Vec2(std::max(start.x, 0.0f), std::max(start.y, 0.0f));
    end = Vec2(std::min(end.x, 1.0f), std::min(end.y, 1.0f));
    uv0 = FadeLerp(uvStart, uvEnd, sourceStart + before);
    uv1 = FadeLerp(uvStart, uvEnd, sourceEnd - after);
  }
  const Vec2 at = position + size * start;
  const Vec2 extent = size * (end - start);
  if (uniform) return MakeQuad(at, extent, uv0, uv1, FadeWhite(alpha[0]), out);
  return MakeGradientQuad(at, extent, uv0, uv1, FadeWhite(alpha[0]), FadeWhite(alpha[1]), FadeWhite(alpha[2]),
                          FadeWhite(alpha[3]), out);
}

void FadeQuad::Draw(const Vec2& position, const Vec2& size, const Vec2& uvStart, const Vec2& uvEnd) const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  // No texture is chosen here, so the caller must have set it before drawing.
  ScreenVertex* vertices = GetScratchVertices();
  const int count = Build(position, size, uvStart, uvEnd, vertices);
  if (count > 0) graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

// ---- flat fades ----

void BaseFlatFade::Render(float progress, Vec2 position, Vec2 size, Vec2 uvStart, Vec2 uvEnd) {
  // A new quad each time, so the result depends on the progress alone and not on earlier frames.
  FadeQuad quad;
  Apply(progress, quad);
  quad.Draw(position, size, uvStart, uvEnd);
}

void AlphaFade::Apply(float progress, FadeQuad& quad) const { quad.SetAlpha(progress); }

void ZoomFade::Apply(float progress, FadeQuad& quad) const {
  quad.clamped = false;
  // The factor falls from 2 at the start to 1 at the end, so the picture shrinks into place around
  // its centre.
  quad.ScaleUniform(kFadeCentre, 2.0f - progress);
  quad.SetAlpha(progress);
}

void SlideFade::Apply(float progress, FadeQuad& quad) const {
  // The movement takes only the first half of the progress: at 0.25 a forward slide has offset
  // -0.5, and from 0.5 on it is 0. The second half is left for the leading edge to become opaque.
  const float opened = FadeClamp01(2.0f * progress);
  if (horizontal_ == kSlideForward) quad.offset.x = opened - 1.0f;
  if (horizontal_ == kSlideBackward) quad.offset.x = 1.0f - opened;
  if (vertical_ == kSlideForward) quad.offset.y = opened - 1.0f;
  if (vertical_ == kSlideBackward) quad.offset.y = 1.0f - opened;
  quad.SetEdgeAlpha(progress, horizontal_, vertical_);
  quad.clamped = true;
}

void PanFade::Apply(float progress, FadeQuad& quad) const {
  SlideFade::Apply(progress, quad);
  // Set after the base call, which turns clamping on. The quad moves as in SlideFade, but the
  // picture now travels with it instead of being uncovered in place.
  quad.clamped = false;
}

// ---- quads fades ----

void BaseQuadsFade::Render(float progress, Vec2 position, Vec2 size, Vec2 uvStart, Vec2 uvEnd) {
  if (g_fadeScratchQuads.empty()) g_fadeScratchQuads.reserve(kFadeScratchReserve);
  // Apply works relative to the laid-out quads, so it needs a fresh copy each frame; scaling
  // quads_ itself would add up from render to render.
  g_fadeScratchQuads.assign(quads_.begin(), quads_.end());
  Apply(progress, g_fadeScratchQuads);
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  // The quads go out together, in list order, a scratch array at a time.
  ScreenVertex* vertices = GetScratchVertices();
  int used = 0;
  for (const FadeQuad& quad : g_fadeScratchQuads) {
    // Checked before building, since Build writes straight into the array. After a draw the array
    // is filled again from its start.
    if (used + kFadeQuadVertices > kScratchVertexCount) {
      graphics->DrawVertices(vertices, used, kPrimitiveTriangles);
      used = 0;
    }
    used += quad.Build(position, size, uvStart, uvEnd, vertices + used);
  }
  if (used > 0) graphics->DrawVertices(vertices, used, kPrimitiveTriangles);
}

float BaseQuadsFade::Staggered(float progress, int k, int n) {
  // Each quad needs half the progress, and the starts are spread over the other half. With n = 5,
  // quad 2 runs from 0.25 to 0.75, the first from 0 to 0.5 and the last from 0.5 to 1. n must be
  // at least 2, or the division is by zero; the slice and box constructors see to that.
  return FadeClamp01(2.0f * progress - static_cast<float>(k) / static_cast<float>(n - 1));
}

BaseSliceFade::BaseSliceFade(int columns, int rows, StripOrientation orientation, StripOrder order)
    : BaseQuadsFade(columns, rows), orientation_(orientation), order_(order) {
  const bool vertical = orientation == StripOrientation::kVertical;
  const int n = std::max(vertical ? columns : rows, 2);
  std::vector<int> place(static_cast<size_t>(n));
  // The index i is the strip's turn in time, its value the position on screen. Four descending
  // strips get 3, 2, 1, 0, so the last position moves first.
  for (int i = 0; i < n; ++i) place[static_cast<size_t>(i)] = order == StripOrder::kDescending ? n - 1 - i : i;
  if (order == StripOrder::kRandom) {
    // Swaps only move entries about, so each position still occurs exactly once and the strips
    // cover the whole picture.
    for (int i = 0; i < n; ++i) std::swap(place[static_cast<size_t>(i)], place[static_cast<size_t>(CRand() % (n - i))]);
  }
  const float width = 1.0f / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    FadeQuad quad;
    const float at = static_cast<float>(place[static_cast<size_t>(i)]) * width;
    quad.offset = vertical ? Vec2(at, 0.0f) : Vec2(0.0f, at);
    quad.scale = vertical ? Vec2(width, 1.0f) : Vec2(1.0f, width);
    // Each strip carries the part of the picture at its own resting place, so the strips join up
    // seamlessly once they arrive.
    quad.sourceStart = quad.offset;
    quad.sourceEnd = quad.offset + quad.scale;
    quads_.push_back(quad);
  }
}

void CurtainFade::Apply(float progress, std::vector<FadeQuad>& quads) const {
  const int n = static_cast<int>(quads.size());
  const bool vertical = orientation_ == StripOrientation::kVertical;
  for (int k = 0; k < n; ++k) {
    FadeQuad& quad = quads[static_cast<size_t>(k)];
    const float t = Staggered(progress, k, n);
    quad.clamped = true;
    // The pivot is the strip's own centre, so each strip opens from its middle line: at t = 0.5
    // one lying from 0.2 to 0.4 covers 0.25 to 0.35. At t = 0 it has no area and Build skips it.
    quad.ScaleAbout(vertical ? Vec2(t, 1.0f) : Vec2(1.0f, t), kFadeCentre);
    quad.SetAlpha(t);
  }
}

void SliceToFade::Apply(float progress, std::vector<FadeQuad>& quads) const {
  const int n = static_cast<int>(quads.size());
  const bool vertical = orientation_ == StripOrientation::kVertical;
  for (int k = 0; k < n; ++k) {
    FadeQuad& quad = quads[static_cast<size_t>(k)];
    const float t = Staggered(progress, k, n);
    quad.SetAlpha(t);
    // In cross mode even strips come from the far side and odd ones from the near side.
    const bool fromAfter = mode_ == SliceMode::kFromAfter || (mode_ == SliceMode::kCross && k % 2 == 0);
    // A strip starts one full rectangle away and ends at 0: at t = 0.25 it is at 0.75 or -0.75.
    const float across = fromAfter ? 1.0f - t : t - 1.0f;
    // Strips move along their length, where their resting offset is 0, so this may overwrite the
    // offset without losing their place across.
    if (vertical) {
      quad.offset.y = across;
    } else {
      quad.offset.x = across;
    }
  }
}

BaseBoxFade::BaseBoxFade(int columns, int rows, BoxOrder columnOrder, BoxOrder rowOrder)
    : BaseQuadsFade(columns, rows), boxColumns_(std::max(columns, 2)), boxRows_(std::max(rows, 2)) {
  const Vec2 box(1.0f / static_cast<float>(boxColumns_), 1.0f / static_cast<float>(boxRows_));
  for (int r = 0; r < boxRows_; ++r) {
    for (int c = 0; c < boxColumns_; ++c) {
      // Reversal changes where a box lies, not its index in the list. With four reversed columns,
      // c = 0 lies at offset 0.75, so timing that counts c upwards runs from right to left.
      const int column = columnOrder == BoxOrder::kReversed ? boxColumns_ - 1 - c : c;
      const int row = rowOrder == BoxOrder::kReversed ? boxRows_ - 1 - r : r;
      FadeQuad quad;
      quad.offset = Vec2(static_cast<float>(column) * box.x, static_cast<float>(row) * box.y);
      quad.scale = box;
      quad.sourceStart = quad.offset;
      quad.sourceEnd = quad.offset + box;
      quads_.push_back(quad);
    }
  }
}

void BoxSlideFade::Apply(float progress, std::vector<FadeQuad>& quads) const {
  const bool byRow = timing_ == BoxTiming::kByRow;
  const int n = byRow ? boxRows_ : boxColumns_;
  for (int r = 0; r < boxRows_; ++r) {
    for (int c = 0; c < boxColumns_; ++c) {
      // Relies on the row-by-row order in which the BaseBoxFade constructor adds the boxes.
      FadeQuad& quad = quads[static_cast<size_t>(r * boxColumns_ + c)];
      // Boxes of the same row, or of the same column, share one t and move together.
      const float t = Staggered(progress, byRow ? r : c, n);
      // Outward boxes begin at twice their size and shrink to it, the others grow from nothing; at
      // t = 0.5 the factors are 1.5 and 0.5.
      quad.ScaleUniform(kFadeCentre, growth_ == BoxGrowth::kOut ? 2.0f - t : t);
      quad.SetAlpha(t);
    }
  }
}

// ---- the factory ----

namespace {

// These templates fix a fade's class and options at compile time, leaving plain functions of
// columns and rows that fit the factory's creator type. The fade they return is owned by the
// caller.
template <typename Kind>
Fade* MakeFlatFade(int columns, int rows) {
  return new Kind(columns, rows);
}

template <typename Kind, SlideDirection H, SlideDirection V>
Fade* MakeSlidingFade(int columns, int rows) {
  return new Kind(columns, rows, H, V);
}

template <StripOrientation O, StripOrder Order>
Fade* MakeCurtainFade(int columns, int rows) {
  return new CurtainFade(columns, rows, O, Order);
}

template <StripOrientation O, StripOrder Order, SliceMode Mode>
Fade* MakeSliceToFade(int columns, int rows) {
  return new SliceToFade(columns, rows, O, Order, Mode);
}

template <BoxOrder Columns, BoxOrder Rows, BoxTiming Timing, BoxGrowth Growth>
Fade* MakeBoxSlideFade(int columns, int rows) {
  return new BoxSlideFade(columns, rows, Columns, Rows, Timing, Growth);
}

struct FadeKindEntry {
  const char* key;
  FadeFactory::Creator creator;
};

constexpr StripOrientation kFadeVertical = StripOrientation::kVertical;
constexpr StripOrientation kFadeHorizontal = StripOrientation::kHorizontal;
// Ascending starts at the left or top strip, descending at the right or bottom one.
constexpr StripOrder kFadeUp = StripOrder::kAscending;
constexpr StripOrder kFadeDown = StripOrder::kDescending;
constexpr StripOrder kFadeShuffled = StripOrder::kRandom;
constexpr BoxOrder kBoxFwd = BoxOrder::kForward;
constexpr BoxOrder kBoxRev = BoxOrder::kReversed;
constexpr BoxTiming kBoxCol = BoxTiming::kByColumn;
constexpr BoxTiming kBoxRow = BoxTiming::kByRow;
constexpr BoxGrowth kBoxGrow = BoxGrowth::kGrow;
constexpr BoxGrowth kBoxOut = BoxGrowth::kOut;

// In the slice names the first direction is the strips' movement and the second the order they
// start in: SliceDownRight drops vertical strips from above, the left one first. BoxUp reverses
// the rows and times by row, so the bottom row starts.
const FadeKindEntry kFadeLibraryKinds[] = {
    {"Alpha", &MakeFlatFade<AlphaFade>},
    {"Zoom", &MakeFlatFade<ZoomFade>},
    {"SlideRight", &MakeSlidingFade<SlideFade, kSlideForward, kSlideStill>},
    {"SlideLeft", &MakeSlidingFade<SlideFade, kSlideBackward, kSlideStill>},
    {"SlideDown", &MakeSlidingFade<SlideFade, kSlideStill, kSlideForward>},
    {"SlideUp", &MakeSlidingFade<SlideFade, kSlideStill, kSlideBackward>},
    {"PanRight", &MakeSlidingFade<PanFade, kSlideForward, kSlideStill>},
    {"PanLeft", &MakeSlidingFade<PanFade, kSlideBackward, kSlideStill>},
    {"PanDown", &MakeSlidingFade<PanFade, kSlideStill, kSlideForward>},
    {"PanUp", &MakeSlidingFade<PanFade, kSlideStill, kSlideBackward>},
    {"CurtainRight", &MakeCurtainFade<kFadeVertical, kFadeUp>},
    {"CurtainLeft", &MakeCurtainFade<kFadeVertical, kFadeDown>},
    {"CurtainDown", &MakeCurtainFade<kFadeHorizontal, kFadeUp>},
    {"CurtainUp", &MakeCurtainFade<kFadeHorizontal, kFadeDown>},
    {"SliceDownRight", &MakeSliceToFade<kFadeVertical, kFadeUp, SliceMode::kFromBefore>},
    {"SliceDownLeft", &MakeSliceToFade<kFadeVertical, kFadeDown, SliceMode::kFromBefore>},
    {"SliceDownRandom", &MakeSliceToFade<kFadeVertical, kFadeShuffled, SliceMode::kFromBefore>},
    {"SliceUpRight", &MakeSliceToFade<kFadeVertical, kFadeUp, SliceMode::kFromAfter>},
    {"SliceUpLeft", &MakeSliceToFade<kFadeVertical, kFadeDown, SliceMode::kFromAfter>},
    {"SliceUpRandom", &MakeSliceToFade<kFadeVertical, kFadeShuffled, SliceMode::kFromAfter>},
    {"SliceCrossRight", &MakeSliceToFade<kFadeVertical, kFadeUp, SliceMode::kCross>},
    {"SliceCrossLeft", &MakeSliceToFade<kFadeVertical, kFadeDown, SliceMode::kCross>},
    {"SliceRightDown", &MakeSliceToFade<kFadeHorizontal, kFadeUp, SliceMode::kFromBefore>},
    {"SliceRightUp", &MakeSliceToFade<kFadeHorizontal, kFadeDown, SliceMode::kFromBefore>},
    {"SliceRightRandom", &MakeSliceToFade<kFadeHorizontal, kFadeShuffled, SliceMode::kFromBefore>},
    {"SliceLeftDown", &MakeSliceToFade<kFadeHorizontal, kFadeUp, SliceMode::kFromAfter>},
    {"SliceLeftUp", &MakeSliceToFade<kFadeHorizontal, kFadeDown, SliceMode::kFromAfter>},
    {"SliceLeftRandom", &MakeSliceToFade<kFadeHorizontal, kFadeShuffled, SliceMode::kFromAfter>},
    {"SliceCrossDown", &MakeSliceToFade<kFadeHorizontal, kFadeUp, SliceMode::kCross>},
    {"SliceCrossUp", &MakeSliceToFade<kFadeHorizontal, kFadeDown, SliceMode::kCross>},
    {"BoxRight", &MakeBoxSlideFade<kBoxFwd, kBoxFwd, kBoxCol, kBoxGrow>},
    {"BoxLeft", &MakeBoxSlideFade<kBoxRev, kBoxFwd, kBoxCol, kBoxGrow>},
    {"BoxDown", &MakeBoxSlideFade<kBoxFwd, kBoxFwd, kBoxRow, kBoxGrow>},
    {"BoxUp", &MakeBoxSlideFade<kBoxFwd, kBoxRev, kBoxRow, kBoxGrow>},
    {"BoxOutRight", &MakeBoxSlideFade<kBoxFwd, kBoxFwd, kBoxCol, kBoxOut>},
    {"BoxOutLeft", &MakeBoxSlideFade<kBoxRev, kBoxFwd, kBoxCol, kBoxOut>},
    {"BoxOutDown", &MakeBoxSlideFade<kBoxFwd, kBoxFwd, kBoxRow, kBoxOut>},
    {"BoxOutUp", &MakeBoxSlideFade<kBoxFwd, kBoxRev, kBoxRow, kBoxOut>},
};

}  // namespace

FadeFactory& FadeFactory::Instance() {
  static FadeFactory factory;
  // The initializer of a local static runs once, on the first call, so the library kinds are
  // registered before Instance first returns.
  static const bool registered = (factory.RegisterLibraryKinds(), true);
  (void)registered;
  return factory;
}

void FadeFactory::RegisterLibraryKinds() {
  for (const FadeKindEntry& kind : kFadeLibraryKinds) Register(kind.creator, kind.key);
}

std::unique_ptr<Fade> FadeFactory::CreateNamed(const std::string& name, int columns, int rows) const {
  return std::unique_ptr<Fade>(Create(name, columns, rows));
}

std::unique_ptr<Fade> FadeFactory::CreateRandom(int columns, int rows) const {
  // Also keeps the modulo below from dividing by zero.
  if (IsEmpty()) return nullptr;
  size_t skip = static_cast<size_t>(CRand()) % Count();
  for (const auto& [hash, kind] : *this) {
    (void)hash;
    // Passes over the drawn number of entries: with skip = 2 the third one is made. The decrement
    // wraps at 0, but the function then returns without reading skip again.
    if (skip-- > 0) continue;
    return std::unique_ptr<Fade>(Create(kind->name, columns, rows));
  }
  return nullptr;
}

}  // namespace vfx
