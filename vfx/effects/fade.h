#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "graphics/vertex.h"

namespace vfx {

// One quad of a fade. Coordinates are fractions of the target rectangle (0 to 1 across it).
struct FadeQuad {
  // Top-left corner and size on the target rectangle.
  Vec2 offset{0.0f, 0.0f};
  Vec2 scale{1.0f, 1.0f};
  // True: a window onto the unmoved image; false: the quad carries its own piece of the image.
  bool clamped = false;
  // The piece of the image an unclamped quad carries.
  Vec2 sourceStart{0.0f, 0.0f};
  Vec2 sourceEnd{1.0f, 1.0f};
  // True: one opacity for the whole quad, the first corner's.
  bool uniform = true;
  // Top-left, top-right, bottom-right, bottom-left; 0 to 1.
  float alpha[4] = {1.0f, 1.0f, 1.0f, 1.0f};

  // Multiplies scale by factor, keeping the point at fraction pivot of the quad in place.
  void ScaleAbout(const Vec2& factor, const Vec2& pivot);
  void ScaleUniform(const Vec2& pivot, float s) { ScaleAbout(Vec2(s, s), pivot); }
  void SetCornerAlpha(int corner, float a);
  // The first corner when uniform, else all four.
  void SetAlpha(float a);
  // Per-corner opacity for a wipe: every corner clamp(2 × progress), the edge leading the
  // movement (codes as SlideFade's) clamp(2 × progress − 1).
  void SetEdgeAlpha(float progress, int horizontal, int vertical);
  // Draws the quad over the rectangle with the bound texture (uvStart–uvEnd the image's corners);
  // nothing when it lies outside the rectangle, has no area or is fully transparent.
  void Draw(const Vec2& position, const Vec2& size, const Vec2& uvStart, const Vec2& uvEnd) const;
  // Draw's six vertices into out; 0 when nothing is to be drawn.
  int Build(const Vec2& position, const Vec2& size, const Vec2& uvStart, const Vec2& uvEnd, ScreenVertex* out) const;
};

// A transition pattern: draws the texture bound on stage 0 over a rectangle so that it shows
// step by step as a progress runs from 0 (nothing visible) to 1 (the whole image, unchanged).
// Made by name through the FadeFactory with a grid of columns × rows; the owner deletes it.
class Fade {
 public:
  Fade(int columns, int rows) : columns_(columns), rows_(rows) {}
  virtual ~Fade() = default;
  Fade(const Fade&) = delete;
  Fade& operator=(const Fade&) = delete;

  // Draws the bound texture, from uvStart to uvEnd, over position–position + size (normalised
  // screen units) at the progress, with the render states in force. Changes nothing in the fade,
  // so one fade may be drawn at any progress in any order.
  virtual void Render(float progress, Vec2 position, Vec2 size, Vec2 uvStart, Vec2 uvEnd) = 0;

  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }

 private:
  int columns_;
  int rows_;
};

// Direction codes of the wipes and pans: the image enters toward the right (or downward), toward
// the left (or upward), or does not move along that axis.
enum SlideDirection : int { kSlideForward = 0, kSlideBackward = 1, kSlideStill = 4 };
// Strips side by side (their count from columns) or one above the other (from rows).
enum class StripOrientation { kVertical, kHorizontal };
enum class StripOrder { kAscending, kDescending, kRandom };
// Where a slice comes from across the strips: before them (above, or the left), after them, or
// alternately after (even strips) and before.
enum class SliceMode { kFromBefore, kFromAfter, kCross };
enum class BoxOrder { kForward, kReversed };
// Whether boxes are timed by their column or their row.
enum class BoxTiming { kByColumn, kByRow };
// Boxes grow from nothing or shrink from double size.
enum class BoxGrowth { kGrow, kOut };

// A fade drawn as one quad.
class BaseFlatFade : public Fade {
 public:
  using Fade::Fade;
  void Render(float progress, Vec2 position, Vec2 size, Vec2 uvStart, Vec2 uvEnd) override;
  // Shapes a fresh quad for the progress.
  virtual void Apply(float progress, FadeQuad& quad) const = 0;
};

class AlphaFade : public BaseFlatFade {
 public:
  using BaseFlatFade::BaseFlatFade;
  void Apply(float progress, FadeQuad& quad) const override;
};

// Shrinks about the centre from double size onto the rectangle.
class ZoomFade : public BaseFlatFade {
 public:
  using BaseFlatFade::BaseFlatFade;
  void Apply(float progress, FadeQuad& quad) const override;
};

// A wipe: a window that opens from one edge over the first half of the progress.
class SlideFade : public BaseFlatFade {
 public:
  SlideFade(int columns, int rows, SlideDirection horizontal, SlideDirection vertical)
      : BaseFlatFade(columns, rows), horizontal_(horizontal), vertical_(vertical) {}
  void Apply(float progress, FadeQuad& quad) const override;

 private:
  SlideDirection horizontal_;
  SlideDirection vertical_;
};

// The whole image slides in from outside the rectangle.
class PanFade : public SlideFade {
 public:
  using SlideFade::SlideFade;
  void Apply(float progress, FadeQuad& quad) const override;
};

// A fade made of many quads, built once; rendering shapes a copy of them and draws them in as few
// draw calls as the renderer's scratch vertices allow.
class BaseQuadsFade : public Fade {
 public:
  using Fade::Fade;
  void Render(float progress, Vec2 position, Vec2 size, Vec2 uvStart, Vec2 uvEnd) override;
  virtual void Apply(float progress, std::vector<FadeQuad>& quads) const = 0;
  const std::vector<FadeQuad>& GetQuads() const { return quads_; }

 protected:
  // The k-th of n timed elements runs over its own part of the progress: the first over 0 to
  // 0.5, the last over 0.5 to 1.
  static float Staggered(float progress, int k, int n);

  std::vector<FadeQuad> quads_;
};

// The image cut into parallel strips (at least 2), listed in the order they move.
class BaseSliceFade : public BaseQuadsFade {
 public:
  BaseSliceFade(int columns, int rows, StripOrientation orientation, StripOrder order);

 protected:
  StripOrientation orientation_;
  StripOrder order_;
};

// Each strip opens from its centre line.
class CurtainFade : public BaseSliceFade {
 public:
  using BaseSliceFade::BaseSliceFade;
  void Apply(float progress, std::vector<FadeQuad>& quads) const override;
};

// Each strip carries its piece of the image in from outside, across the strips.
class SliceToFade : public BaseSliceFade {
 public:
  SliceToFade(int columns, int rows, StripOrientation orientation, StripOrder order, SliceMode mode)
      : BaseSliceFade(columns, rows, orientation, order), mode_(mode) {}
  void Apply(float progress, std::vector<FadeQuad>& quads) const override;

 private:
  SliceMode mode_;
};

// The image cut into a grid of boxes (at least 2 × 2), listed row by row.
class BaseBoxFade : public BaseQuadsFade {
 public:
  BaseBoxFade(int columns, int rows, BoxOrder columnOrder, BoxOrder rowOrder);
  int GetBoxColumns() const { return boxColumns_; }
  int GetBoxRows() const { return boxRows_; }

 protected:
  int boxColumns_;
  int boxRows_;
};

// Each box grows from its centre (or shrinks onto it), timed by its column or its row.
class BoxSlideFade : public BaseBoxFade {
 public:
  BoxSlideFade(int columns, int rows, BoxOrder columnOrder, BoxOrder rowOrder, BoxTiming timing, BoxGrowth growth)
      : BaseBoxFade(columns, rows, columnOrder, rowOrder), timing_(timing), growth_(growth) {}
  void Apply(float progress, std::vector<FadeQuad>& quads) const override;

 private:
  BoxTiming timing_;
  BoxGrowth growth_;
};

// The fade kinds by name (case ignored), each built from columns and rows. Made on first use
// with the library's 38 kinds ("Alpha", "Zoom", the slides, pans, curtains, slices and boxes);
// the walk order of the set is that of its hash table, which CreateRandom follows. Main thread
// only.
class FadeFactory : public num::MetaFactory2<Fade, int, int> {
 public:
  static FadeFactory& Instance();

  // A fade of the kind at position CRand() modulo the number of kinds in the set's walk order;
  // null while no kind is registered.
  std::unique_ptr<Fade> CreateRandom(int columns, int rows) const;
  // The fade of that name; null for a name not registered.
  std::unique_ptr<Fade> CreateNamed(const std::string& name, int columns, int rows) const;
  // Registers the library's kinds, in the order of their table (a name already there stays).
  void RegisterLibraryKinds();

 private:
  FadeFactory() = default;
};

}  // namespace vfx
