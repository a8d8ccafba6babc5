#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_trsprite.h"
#include "ui/ui_widget.h"

namespace ui {

// The graph widget (kind "graph"): plots its values ("Nodes") inside its rectangle, inset by
// TLOffset and BROffset, as a filled area under the curve, a chain of point images along it,
// columns at every n-th value, horizontal level lines and marks on chosen points. The curve rises
// from its baseline to its values and drops back, firing "graph_risen" and "graph_dropped" at the
// ends. The plot area is laid out once, at the end of Load. Main thread only.
class UIGraph : public UIWidget {
 public:
  enum AnimationState { kRising = 0, kDropping = 1, kRisen = 2, kDropped = 3 };

  // A horizontal line across the plot area at a value.
  struct LevelLine {
    float value = 0.0f;
    float height = 0.0f;  // screen height, computed
    Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    bool additive = false;
  };
  // The mark image on the point of a node.
  struct Mark {
    int node = 0;
    Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    bool additive = false;
  };

  explicit UIGraph(UIWidget* parent = nullptr, const std::string& name = "");

  // The widget's keys, then the graph's; lays the plot area and the points out.
  bool Load(const luaplus::LuaObject& table) override;
  // The widget's update, then a step of the rise or drop.
  bool Update(float dt) override;
  // The widget's drawing, then fill, columns, level lines, points and marks.
  bool Render(bool force) override;
  // "Tip", then the graph's keys.
  bool SaveExtra(WriteLua& writer) const override;

  // A rise or drop starts from the progress and speed as they are.
  void SetAnimationState(AnimationState state) { state_ = state; }
  AnimationState GetAnimationState() const { return state_; }
  // 0: the curve lies on the baseline; 1: the curve shows its values.
  float GetProgress() const { return progress_; }
  void SetProgress(float progress);
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Fewer than two values are ignored. The points follow.
  void SetNodes(const std::vector<float>& nodes);
  const std::vector<float>& GetNodes() const { return nodes_; }
  // The minimum and maximum value of the plot.
  Vec2 GetRange() const { return range_; }
  // The screen height of each node's point.
  const std::vector<float>& GetPointHeights() const { return pointHeights_; }
  // The height below the plot area where fill and columns end.
  float GetBaseline() const;
  Vec2 GetAreaPosition() const { return areaPosition_; }
  Vec2 GetAreaSize() const { return areaSize_; }
  bool IsAreaUsable() const { return areaUsable_; }

  void AddLevelLine(float value, Vec4 colour, bool additive);
  void ClearLevelLines() { levelLines_.clear(); }
  const std::vector<LevelLine>& GetLevelLines() const { return levelLines_; }
  void AddMark(int node, Vec4 colour, bool additive);
  void ClearMarks() { marks_.clear(); }

  int GetColumnEvery() const { return columnEvery_; }
  TrSprite& GetFillSprite() { return fill_; }
  TrSprite& GetPointSprite() { return point_; }
  TrSprite& GetColumnSprite() { return column_; }
  TrSprite& GetLevelSprite() { return level_; }
  TrSprite& GetMarkSprite() { return mark_; }

 private:
  void LoadGraphKeys(const luaplus::LuaObject& table);
  // The plot area from the widget's rectangle, the offsets and ZeroHeight.
  void ComputeArea();
  // The value range, the points' and the level lines' heights at the current progress.
  void ComputePoints();
  // One step of a rise or drop; fires the event at its end.
  void Animate(float dt);
  float NodeX(int index) const;
  void RenderFill();
  void RenderColumns();
  void RenderLevelLines();
  void RenderPoints();
  void RenderMarks();

  float heightSpeed_ = 1.0f;
  float heightAcceleration_ = 1.0f;
  bool rangeAuto_ = true;
  Vec2 range_{0.0f, 100.0f};
  Vec2 topLeftOffset_;
  Vec2 bottomRightOffset_;
  std::vector<float> nodes_{0.0f, 0.0f};
  float zeroHeight_ = 0.0f;
  Vec2 pointSize_;
  float columnWidth_;
  Vec4 columnColour_{1.0f, 1.0f, 1.0f, 1.0f};
  int columnEvery_ = 1000;
  float levelHeight_;
  float levelYShift_ = 0.0f;
  Vec2 markSize_;
  TrSprite fill_;
  TrSprite point_;
  TrSprite column_;
  TrSprite level_;
  TrSprite mark_;
  Vec2 areaPosition_;
  Vec2 areaSize_;
  bool areaUsable_ = false;
  std::vector<float> pointHeights_{0.0f, 0.0f};
  float progress_ = 0.0f;
  float speed_ = 1.0f;
  AnimationState state_ = kDropped;
  std::vector<LevelLine> levelLines_;
  std::vector<Mark> marks_;
};

}  // namespace ui
