/*
 * Draws a line through a list of points by stretching one sprite over each horizontal or vertical
 * segment. Render sets the sprite's colour once, then moves its corners from segment to segment.
 * Points stay relative to the widget, whose absolute position is added on each draw.
 */
#include "ui/widgets/ui_poly_line.h"

#include <algorithm>

#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

UIPolyLine::UIPolyLine(UIWidget* parent, const std::string& name)
    : UIWidget(parent, name), lineWidth_(ScreenPixels(1.0f, 1.0f)) {
  SetKind(kKindPolyLine);
}

bool UIPolyLine::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  lineWidth_ = script::GetVec2(table, "LineWidth", ScreenPixels(1.0f, 1.0f));
  const luaplus::LuaObject points = script::GetField(table, "Points");
  // A list of fewer than two points leaves the earlier points in place. Lua arrays count from 1.
  if (points.IsTable() && points.GetCount() >= 2) {
    points_.clear();
    for (int i = 1; i <= points.GetCount(); ++i) points_.push_back(script::ToVec2(points.RawGetAt(i), Vec2()));
  }
  const std::string image = script::GetString(table, "SegmentImage", "");
  if (!image.empty()) segment_.Load(image);
  segmentColour_ = script::GetVec4(table, "SegmentColor", Vec4(1.0f, 1.0f, 1.0f, 1.0f));
  segment_.SetAdditive(script::GetBool(table, "SegmentAdditive", false));
  segment_.SetTextureRange(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  return true;
}

bool UIPolyLine::Render(bool force) {
  const bool drawn = UIWidget::Render(force);
  if (!force && (!IsVisible() || manager_->GetDraggedWidget() == this)) return drawn;
  segment_.SetEnabled(true);
  Vec4 colour = segmentColour_;
  // Scales a local copy, so the factor does not build up over frames and SaveExtra writes the
  // unscaled colour.
  colour.w *= alphaFactor_;
  segment_.SetColour(MakeColorARGB(colour.x, colour.y, colour.z, colour.w));
  const Vec2 origin = GetAbsolutePos();
  const Vec2 half = lineWidth_ * 0.5f;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const Vec2 a = points_[i] + origin;
    const Vec2 b = points_[i + 1] + origin;
    // A segment that differs in both axes, or in neither, is skipped.
    const bool vertical = a.x == b.x && a.y != b.y;
    const bool horizontal = a.y == b.y && a.x != b.x;
    if (!vertical && !horizontal) continue;
    // Sorting the corners makes the drawing direction irrelevant. With a width of 0.01, (0.3, 0.2)
    // to (0.1, 0.2) covers (0.095, 0.195) to (0.305, 0.205), and the overhang fills the corner
    // where two segments meet.
    const Vec2 first(std::min(a.x, b.x), std::min(a.y, b.y));
    const Vec2 last(std::max(a.x, b.x), std::max(a.y, b.y));
    segment_.SetCorners(first - half, last + half);
    segment_.Render();
  }
  return drawn;
}

bool UIPolyLine::SaveExtra(WriteLua& writer) const {
  UIWidget::SaveExtra(writer);
  writer.WriteVec2("LineWidth", lineWidth_);
  writer.WriteString("SegmentImage", segment_.GetFileName());
  writer.WriteVec4("SegmentColor", segmentColour_);
  return true;
}

}  // namespace ui
