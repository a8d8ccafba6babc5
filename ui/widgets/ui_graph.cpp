/*
 * Draws a row of values as a graph that grows from a baseline and sinks back to it. Load reads the
 * keys, ComputeArea fixes the drawing rectangle, and ComputePoints turns nodes and level lines
 * into screen heights; Animate moves progress_ between 0 and 1 and recomputes them, and Render
 * only reads the results. So a change to nodes, range, level lines or progress needs ComputePoints
 * after it, and ComputePoints needs ComputeArea before it. Screen y grows downward throughout.
 */
#include "ui/widgets/ui_graph.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

uint32_t PackColour(const Vec4& colour) { return MakeColorARGB(colour.x, colour.y, colour.z, colour.w); }

// The colour with its alpha scaled.
uint32_t FadedColour(Vec4 colour, float alphaFactor) {
  // The colour is a copy, so the stored one keeps its full alpha: 0.8 at factor 0.5 gives 0.4 here
  // and stays 0.8 there.
  colour.w *= alphaFactor;
  return PackColour(colour);
}

// An image key loads its sprite when the name is not empty; its colour key colours the corners.
void LoadSpriteKeys(const luaplus::LuaObject& table, const char* imageKey, const char* colourKey,
                    const char* additiveKey, TrSprite* sprite) {
  const std::string image = script::GetString(table, imageKey, "");
  if (!image.empty()) sprite->Load(image);
  // A null key leaves the sprite alone; it is passed where the drawing sets the colour or blending
  // itself. A key that is named but absent from the table gives opaque white, or no additive
  // blending.
  if (colourKey) sprite->SetColour(PackColour(script::GetVec4(table, colourKey, Vec4(1.0f, 1.0f, 1.0f, 1.0f))));
  if (additiveKey) sprite->SetAdditive(script::GetBool(table, additiveKey, false));
}

}  // namespace

// The sizes are pixel counts turned into screen units, the same defaults as in LoadGraphKeys, so a
// graph built in code matches one loaded without those keys.
UIGraph::UIGraph(UIWidget* parent, const std::string& name)
    : UIWidget(parent, name),
      pointSize_(ScreenPixels(4.0f, 4.0f)),
      columnWidth_(ScreenPixels(1.0f, 0.0f).x),
      levelHeight_(ScreenPixels(0.0f, 1.0f).y),
      markSize_(ScreenPixels(8.0f, 8.0f)) {
  SetKind(kKindGraph);
}

bool UIGraph::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  LoadGraphKeys(table);
  // Animate keeps raising speed_, so the starting speed stays apart in heightSpeed_, which is also
  // what gets saved.
  speed_ = heightSpeed_;
  ComputeArea();
  ComputePoints();
  return true;
}

void UIGraph::LoadGraphKeys(const luaplus::LuaObject& table) {
  heightSpeed_ = script::GetFloat(table, "HeightSpeed", 1.0f);
  heightAcceleration_ = script::GetFloat(table, "HeightAxeleration", 1.0f);
  topLeftOffset_ = script::GetVec2(table, "TLOffset", Vec2());
  bottomRightOffset_ = script::GetVec2(table, "BROffset", Vec2());
  rangeAuto_ = script::GetBool(table, "RangeAuto", true);
  range_ = script::GetVec2(table, "Range", Vec2(0.0f, 100.0f));
  const luaplus::LuaObject nodes = script::GetField(table, "Nodes");
  // A line needs two ends, and NodeX divides by the point count minus one, so a shorter table
  // leaves the present nodes in place. Lua arrays count from 1.
  if (nodes.IsTable() && nodes.GetCount() >= 2) {
    nodes_.clear();
    for (int i = 1; i <= nodes.GetCount(); ++i) nodes_.push_back(script::ToFloat(nodes.RawGetAt(i), 0.0f));
  }
  zeroHeight_ = script::GetFloat(table, "ZeroHeight", 0.0f);
  LoadSpriteKeys(table, "GraphFillImage", "GraphFillColor", "GraphFillAdditive", &fill_);
  LoadSpriteKeys(table, "GraphPointImage", "GraphPointColor", "GraphPointAdditive", &point_);
  pointSize_ = script::GetVec2(table, "GraphPointSize", ScreenPixels(4.0f, 4.0f));
  LoadSpriteKeys(table, "GraphColumnImage", nullptr, "GraphColumnAdditive", &column_);
  columnColour_ = script::GetVec4(table, "GraphColumnColor", Vec4(1.0f, 1.0f, 1.0f, 1.0f));
  columnWidth_ = script::GetFloat(table, "GraphColumnWidth", ScreenPixels(1.0f, 0.0f).x);
  columnEvery_ = script::GetInt(table, "GraphColumnEvery", 1000);
  // Columns go at every multiple of the value: below 1 there is none to divide by, and only the
  // first and last column are drawn.
  if (columnEvery_ < 1) {
    LOG_BADDATA("Graph " << GetName() << ": GraphColumnEvery " << columnEvery_
                         << " is below 1; only the first and last column are drawn");
  }
  LoadSpriteKeys(table, "GraphLevelImage", nullptr, nullptr, &level_);
  levelHeight_ = script::GetFloat(table, "GraphLevelHeight", ScreenPixels(0.0f, 1.0f).y);
  levelYShift_ = script::GetFloat(table, "GraphLevelYShift", 0.0f);
  LoadSpriteKeys(table, "GraphMarkImage", nullptr, nullptr, &mark_);
  markSize_ = script::GetVec2(table, "GraphMarkSize", ScreenPixels(8.0f, 8.0f));
}

void UIGraph::SetProgress(float progress) {
  // Not clamped: the heights are blended in a straight line, so 1.5 would carry each point half
  // its rise beyond its place.
  progress_ = progress;
  ComputePoints();
}

void UIGraph::SetNodes(const std::vector<float>& nodes) {
  // Too short a list is ignored without a message, and the old nodes stay.
  if (nodes.size() < 2) return;
  nodes_ = nodes;
  ComputePoints();
}

// ComputeArea has taken zeroHeight_ off the area's height, so adding it gives back the lower edge
// of the inset rectangle. The lowest value of the range lies zeroHeight_ above this line.
float UIGraph::GetBaseline() const { return areaPosition_.y + areaSize_.y + zeroHeight_; }

void UIGraph::AddLevelLine(float value, Vec4 colour, bool additive) {
  LevelLine line;
  line.value = value;
  line.colour = colour;
  line.additive = additive;
  levelLines_.push_back(line);
  // Gives the new line its height; the heights of the others come out the same.
  ComputePoints();
}

void UIGraph::AddMark(int node, Vec4 colour, bool additive) {
  Mark mark;
  // The index is not checked here, so a mark may be added before its node exists; RenderMarks
  // skips it until then.
  mark.node = node;
  mark.colour = colour;
  mark.additive = additive;
  marks_.push_back(mark);
}

// The widget's position relative to its parent is taken as a screen position: panel files place
// graphs with that in mind.
void UIGraph::ComputeArea() {
  areaPosition_ = GetPos() + topLeftOffset_;
  // A widget of 0.5 by 0.4 with both offsets at (0.05, 0.05) and a zero height of 0.05 leaves an
  // area of 0.4 by 0.25.
  areaSize_ = GetSize() - topLeftOffset_ - bottomRightOffset_;
  areaSize_.y -= zeroHeight_;
  areaUsable_ = areaSize_.x > 0.0f && areaSize_.y - zeroHeight_ > 0.0f;
}

void UIGraph::ComputePoints() {
  // The earlier heights stay as they are in this case; Render makes its own checks before it uses
  // them.
  if (!areaUsable_ || nodes_.size() < 2) return;
  pointHeights_.resize(nodes_.size());
  if (rangeAuto_) {
    const auto [lowest, highest] = std::minmax_element(nodes_.begin(), nodes_.end());
    // Overwrites a loaded Range: nodes 10, 30 and 20 give 10 to 30. Level lines do not widen it,
    // so one at 40 would lie above the area.
    range_ = Vec2(*lowest, *highest);
  }
  float span = range_.y - range_.x;
  // Equal nodes in automatic mode give a span of 0; with 1 instead, the division works and they
  // all sit at the bottom of the area. The negated test also catches a NaN.
  if (!(span > 0.0f)) span = 1.0f;
  const float baseline = GetBaseline();
  for (size_t i = 0; i < nodes_.size(); ++i) {
    // Subtracted from 1 because a larger value must lie higher, at a smaller y. In an area from
    // 0.2 to 0.6, the value 20 in a range of 10 to 30 lands at 0.4.
    const float top = areaPosition_.y + areaSize_.y * (1.0f - (nodes_[i] - range_.x) / span);
    // At progress 0 a point lies on the baseline, at 1 in its own place: baseline 0.6 and top 0.4
    // give 0.5 at progress 0.5.
    pointHeights_[i] = (1.0f - progress_) * baseline + progress_ * top;
  }
  for (LevelLine& line : levelLines_) {
    // Progress plays no part here: level lines stand at their final height and fade in while the
    // graph rises.
    line.height = areaPosition_.y + areaSize_.y * (1.0f - (line.value - range_.x) / span);
  }
}

bool UIGraph::Update(float dt) {
  const bool updated = UIWidget::Update(dt);
  // Runs whatever the base update answered, so a hidden graph still rises or drops and fires its
  // event.
  Animate(dt);
  return updated;
}

void UIGraph::Animate(float dt) {
  if (state_ == kRising) {
    if (progress_ < 1.0f) {
      // Speed grows before it is used: with speed 1, acceleration 1 and dt 0.1 the step is 1.1
      // times 0.1, or 0.11.
      speed_ += dt * heightAcceleration_;
      progress_ += speed_ * dt;
    }
    if (progress_ >= 1.0f) {
      progress_ = 1.0f;
      // Leaving kRising makes the event fire once for a rise, and the handler already sees the
      // graph as risen. A rise begun at full progress gets here in its first update.
      state_ = kRisen;
      FireEvent(kEventGraphRisen);
    }
    ComputePoints();
  } else if (state_ == kDropping) {
    if (progress_ > 0.0f) {
      // The speed grows in this direction too and is taken off progress, so the drop also gets
      // faster as it goes on.
      speed_ += dt * heightAcceleration_;
      progress_ -= speed_ * dt;
    }
    if (progress_ <= 0.0f) {
      progress_ = 0.0f;
      state_ = kDropped;
      FireEvent(kEventGraphDropped);
    }
    ComputePoints();
  }
}

float UIGraph::NodeX(int index) const {
  // There is one gap fewer than there are points: five points across 0.4 lie 0.1 apart. Render
  // makes sure of at least two points before this is used.
  const float step = areaSize_.x / static_cast<float>(pointHeights_.size() - 1);
  return areaPosition_.x + static_cast<float>(index) * step;
}

bool UIGraph::Render(bool force) {
  const bool drawn = UIWidget::Render(force);
  // Only the graph's own parts are skipped here; the answer remains the base drawing's.
  if (!force && (!IsVisible() || manager_->GetDraggedWidget() == this)) return drawn;
  if (!areaUsable_ || pointHeights_.size() < 2) return drawn;
  RenderFill();
  RenderColumns();
  RenderLevelLines();
  RenderPoints();
  RenderMarks();
  return drawn;
}

void UIGraph::RenderFill() {
  if (!fill_.HasImage()) return;
  const float baseline = GetBaseline();
  for (size_t i = 0; i + 1 < pointHeights_.size(); ++i) {
    const float x0 = NodeX(static_cast<int>(i));
    const float x1 = NodeX(static_cast<int>(i + 1));
    // One quad for each gap between nodes: its upper edge slopes from one point to the next and
    // its lower edge lies on the baseline.
    fill_.SetCorner(TrSprite::kCornerA, Vec2(x0, pointHeights_[i]));
    fill_.SetCorner(TrSprite::kCornerB, Vec2(x1, pointHeights_[i + 1]));
    fill_.SetCorner(TrSprite::kCornerC, Vec2(x1, baseline));
    fill_.SetCorner(TrSprite::kCornerD, Vec2(x0, baseline));
    fill_.RenderPerspective(areaSize_.y);
  }
}

void UIGraph::RenderColumns() {
  if (!column_.HasImage() || !(progress_ > 0.0f)) return;
  // Columns fade in with progress as they grow, so the sprite's colour is set from columnColour_
  // at each drawing.
  column_.SetColour(FadedColour(columnColour_, progress_));
  const float baseline = GetBaseline();
  const int last = static_cast<int>(pointHeights_.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    // The lower limit is tested first, so the remainder never divides by zero. With 3 and eight
    // points, columns stand at 0, 3, 6 and, as the last one, 7.
    const bool every = columnEvery_ >= 1 && i % columnEvery_ == 0;
    if (i != 0 && i != last && !every) continue;
    const float top = pointHeights_[i];
    // Shifted left by half its width, so the column is centred on its node.
    column_.SetRect(Vec2(NodeX(i) - columnWidth_ * 0.5f, top), Vec2(columnWidth_, baseline - top));
    column_.Render();
  }
}

void UIGraph::RenderLevelLines() {
  if (levelLines_.empty() || !level_.HasImage() || !(progress_ > 0.0f)) return;
  for (const LevelLine& line : levelLines_) {
    level_.SetColour(FadedColour(line.colour, progress_));
    level_.SetAdditive(line.additive);
    // Spans the whole area, whatever the nodes are; the shift moves only the drawn line, not its
    // computed height.
    level_.SetRect(Vec2(areaPosition_.x, line.height + levelYShift_), Vec2(areaSize_.x, levelHeight_));
    level_.Render();
  }
}

void UIGraph::RenderPoints() {
  if (!point_.HasImage()) return;
  const float width = static_cast<float>(g_screen.width);
  const float height = static_cast<float>(g_screen.height);
  const Vec2 halfPixel = ScreenPixels(0.5f, 0.5f);
  const float stepPixels = areaSize_.x / static_cast<float>(pointHeights_.size() - 1) * width;
  for (size_t i = 0; i + 1 < pointHeights_.size(); ++i) {
    const Vec2 from(NodeX(static_cast<int>(i)), pointHeights_[i]);
    const Vec2 to(NodeX(static_cast<int>(i + 1)), pointHeights_[i + 1]);
    const int rise = static_cast<int>(std::fabs(to.y - from.y) * height);
    // Enough stamps for about one per pixel along the longer direction, so steep parts show no
    // gaps: a step of 10 pixels with a rise of 30 takes 32.
    const int samples = std::max({static_cast<int>(stepPixels) + 2, rise + 2, 2});
    for (int j = 0; j < samples; ++j) {
      // Stays below 1, because the next segment begins on the shared node and would draw it a
      // second time.
      const float f = static_cast<float>(j) / static_cast<float>(samples);
      point_.SetCentred(pointSize_, from * (1.0f - f) + to * f - halfPixel);
      point_.Render();
    }
  }
}

void UIGraph::RenderMarks() {
  // At progress 0 every mark would be wholly transparent.
  if (marks_.empty() || !mark_.HasImage() || !(progress_ > 0.0f)) return;
  for (const Mark& mark : marks_) {
    // Also guards the array access below, as nodes may have been replaced by a shorter list since
    // the mark was added.
    if (mark.node < 0 || mark.node >= static_cast<int>(pointHeights_.size())) continue;
    mark_.SetColour(FadedColour(mark.colour, progress_));
    mark_.SetAdditive(mark.additive);
    mark_.SetCentred(markSize_ * 0.5f, Vec2(NodeX(mark.node), pointHeights_[mark.node]));
    mark_.Render();
  }
}

bool UIGraph::SaveExtra(WriteLua& writer) const {
  UIWidget::SaveExtra(writer);
  writer.WriteString("GraphFillImage", fill_.GetFileName());
  // Loading gives all corners the same colour, so one corner stands for the sprite.
  writer.WriteVec4("GraphFillColor", UnpackColorARGB(fill_.GetColour(TrSprite::kCornerA)));
  writer.WriteInt("GraphFillAdditive", fill_.IsAdditive() ? 1 : 0);
  writer.WriteString("GraphPointImage", point_.GetFileName());
  writer.WriteVec4("GraphPointColor", UnpackColorARGB(point_.GetColour(TrSprite::kCornerA)));
  writer.WriteInt("GraphPointAdditive", point_.IsAdditive() ? 1 : 0);
  writer.WriteVec2("GraphPointSize", pointSize_);
  writer.WriteString("GraphColumnImage", column_.GetFileName());
  writer.WriteInt("GraphColumnAdditive", column_.IsAdditive() ? 1 : 0);
  writer.WriteFloat("GraphColumnWidth", columnWidth_);
  writer.WriteInt("GraphColumnEvery", columnEvery_);
  // Taken from the member, not the sprite, whose colour carries the fade of the last drawing.
  writer.WriteVec4("GraphColumnColor", columnColour_);
  writer.WriteVec2("TLOffset", topLeftOffset_);
  writer.WriteVec2("BROffset", bottomRightOffset_);
  writer.WriteFloat("ZeroHeight", zeroHeight_);
  writer.BeginTable("Nodes");
  for (float node : nodes_) writer.PrintLine("%s,", WriteLua::FormatNumber(node).c_str());
  writer.EndTable(true);
  writer.WriteFloat("HeightSpeed", heightSpeed_);
  writer.WriteFloat("HeightAxeleration", heightAcceleration_);
  return true;
}

}  // namespace ui
