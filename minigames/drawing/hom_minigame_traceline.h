#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/familybases/hom_minigame_traceline_savedata.h"
#include "minigames/drawing/hom_minigame_drawbase.h"

namespace math {
class SplineCache2D;
}

namespace hom {

class HOMMinigameFactory;
struct HOMLayoutLink;

// The trace-line game (type "traceline"): the player traces, with the mouse, a hidden path of a
// layout. Each item-list entry is one path: its item is the picture shown while it is traced and
// its "CustomData" names the layout holding the path (spline paths, or else straight links). The
// path is sampled into target points that the drawn line covers when it passes near; after each
// stroke the drawing is scored segment by segment. An accepted drawing starts the next path after
// a pause; too much wrong drawing, or a shortfall after the last stroke allowed, fails the
// attempt and clears the drawing. The path index is what the "traceline" snapshot keeps: -1
// before the first path, the number of paths once all are done. Sizes are in screen pixels, so
// the sampling does not depend on the window. Main thread only.
class HOMMinigameTraceLine : public HOMMinigameDrawBase, public HOMTraceLineSegments {
 public:
  // One target point of the current path, in screen units.
  struct PATH_POINT {
    float x = 0.0f;
    float y = 0.0f;
    // The index of the spline path or link it was sampled from.
    int32_t tag = 0;
    uint8_t covered = 0;
  };

  static constexpr int kMaxDrawPoints = 1000;
  // The most target points one path samples: a layout's positions are not bounded, and a huge
  // curve would otherwise fill memory.
  static constexpr int kMaxPathPoints = 100000;

  using HOMMinigameDrawBase::HOMMinigameDrawBase;

  // ---- base operations ----
  bool IsResettable() const override { return true; }
  // The drawing base's options, then "CorrectRatio", "WrongRatio", "DrawnWrongRatio",
  // "DrawCount", "UseSpriteSize", "MustClose", "EnableLoop", "CorrectThreshold" and "SegmentC".
  void ReadParameters() override;
  // The drawing base's tick; then, unless the game ended early, the pause counts down and the
  // next path starts when it runs out.
  void Tick(float dt) override;
  // With no stroke in progress every target point is covered and every path done.
  void OnWin() override;
  void ResetGame(int flag) override;
  // The base's, then the target points and the drawn points as circles.
  void RenderDebug(const Vec2& origin, float scale) override;
  // The game plays its own paths: only a game without a path takes a round.
  bool StartRound(int round) override;
  // Before the first path or once all are done.
  bool IsLastRound() const override;
  int GetRound() const override;
  // Bursts of the hint system along the links, or on random uncovered points: 2; 0 without it.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  // ---- the drawing family's part ----
  // One path per item-list entry with a layout and a room item, then the current path starts.
  void BuildTargets() override;
  int GetMaxPoints() const override { return kMaxDrawPoints; }
  // The brush: the line sprite's size in screen pixels with "UseSpriteSize", else 4 pixels.
  float GetMinPointSpacing() const override;
  float GetLineHalfWidth() const override;
  // With "EnableLoop" the game's name followed by "_loop".
  std::string GetLoopSoundName() const override;
  // With a layout and a constraining volume type, inside a volume of that type; else anywhere.
  bool IsPointAllowed(const Vec2& position) override;
  // Not while the pause before the next path runs.
  bool CanStartStroke() override;
  // The strokes go, and with them every target point's coverage ("reset_all").
  void RemoveStroke(int stroke) override;
  // Covers the target points near the drawing and judges it; a failed drawing is cleared.
  bool CheckSolved() override;
  // Before the last path: the pause starts and the round is won; at the last, all paths are done.
  void OnSolved() override;
  bool EndsWhenSolved() const override { return IsLastRound(); }
  // Flags the point as on the path when a target point lies within the matching radius.
  void OnPointAdded(DrawPoint& point) override;

  // ---- own operations ----
  // Clears the drawing, loads the path's layout, shows its picture and samples its targets.
  virtual void StartPath(int index);
  // Pixels added to the matching radius.
  virtual float GetCorrectThreshold() const { return correctThreshold_; }
  virtual float GetNextPathDelay() const { return 1.0f; }
  // Whether one of the drawn line's first segments crosses one of its last ones, as many of each
  // as the share of the line the ratio leaves open.
  virtual bool IsClosed(float ratio) const;
  // A wrong report without an item, the drawing cleared and the round lost.
  virtual void FailDrawing();

  // ---- the snapshot's view ----
  int32_t GetSegmentIndex() const override { return pathIndex_; }
  void SetSegmentIndex(int32_t index) override { pathIndex_ = index; }
  void InitSegments() override { BuildTargets(); }

  // ---- state ----
  const std::vector<PATH_POINT>& GetPathPoints() const { return pathPoints_; }
  int GetPathIndex() const { return pathIndex_; }
  int GetPathCount() const { return static_cast<int>(GetTargets().size()); }
  bool IsPausing() const { return !nextPathPause_.IsDone(); }
  // In screen units.
  float GetMatchingRadius() const;
  float GetSamplingStep() const;
  // The target points per scoring segment.
  int GetSegmentLength() const;

 private:
  // The layout name of the path's item-list entry; empty when it has none.
  std::string PathLayoutName(int index) const;
  void ShowPathPicture(int index);
  void SamplePaths(const HOMLayout& layout);
  // The spline paths along their length, or without them the links end to end.
  void SampleTargets(const std::vector<math::SplineCache2D*>& splines, const std::vector<const HOMLayoutLink*>& links);
  void AddPathPoint(const Vec2& position, int32_t tag);
  // Covers the target point when a drawn point lies within the matching radius.
  void CoverPoint(PATH_POINT& point);
  int CountOffPathPoints() const;
  // Whether the drawing fails for a coverage below the ratio: the last stroke allowed is drawn.
  bool IsOutOfStrokes() const;

  std::vector<PATH_POINT> pathPoints_;
  float correctRatio_ = 0.9f;
  float wrongRatio_ = 0.0f;
  float drawnWrongRatio_ = 0.0f;
  int32_t drawCount_ = -1;
  int32_t pathIndex_ = -1;
  // Made run out: it runs only between an accepted path and the next.
  math::Counter nextPathPause_{1.0f, -1.0f};
  bool useSpriteSize_ = false;
  bool mustClose_ = false;
  bool enableLoop_ = false;
  float correctThreshold_ = 15.0f;
  int32_t segmentC_ = 0;
};

// Puts the trace-line game into the factory under "traceline".
void RegisterTraceLineGame(HOMMinigameFactory& factory);

}  // namespace hom
