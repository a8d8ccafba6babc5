#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_trsprite.h"
#include "ui/ui_widget.h"

namespace ui {

// The poly-line widget (kind "polyline"): a line through its points (relative to the widget's
// position) drawn with a stretched segment image of thickness LineWidth. Only horizontal and
// vertical segments are drawn; each reaches half a line width past both of its ends. Main thread
// only.
class UIPolyLine : public UIWidget {
 public:
  explicit UIPolyLine(UIWidget* parent = nullptr, const std::string& name = "");

  // The widget's keys, then "LineWidth", "Points", "SegmentImage", "SegmentColor" and
  // "SegmentAdditive"; the segment image then spans its whole texture.
  bool Load(const luaplus::LuaObject& table) override;
  // The widget's drawing, then the segments.
  bool Render(bool force) override;
  // "Tip", then "LineWidth", "SegmentImage" and "SegmentColor".
  bool SaveExtra(WriteLua& writer) const override;

  // Fewer than two points draw no line.
  void SetPoints(const std::vector<Vec2>& points) { points_ = points; }
  const std::vector<Vec2>& GetPoints() const { return points_; }
  Vec2 GetLineWidth() const { return lineWidth_; }
  void SetLineWidth(Vec2 width) { lineWidth_ = width; }
  void SetSegmentColour(Vec4 colour) { segmentColour_ = colour; }
  // Multiplied into the segment colour's alpha.
  void SetAlphaFactor(float factor) { alphaFactor_ = factor; }
  TrSprite& GetSegmentSprite() { return segment_; }

 private:
  Vec2 lineWidth_;
  std::vector<Vec2> points_;
  TrSprite segment_;
  Vec4 segmentColour_{1.0f, 1.0f, 1.0f, 1.0f};
  float alphaFactor_ = 1.0f;
};

}  // namespace ui
