#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "editor/color_picker_brush.h"
#include "editor/editor_brush.h"
#include "ui/ui_sprite.h"

namespace editor {
class EditorMain;
}

namespace part2d {

class Part2DGroup;
class Part2DSystem;

// The tools of the particle editor. Each works on the particle editor that exists
// (PartEditor::GetCurrent), its system and its current group, and does nothing without them
// (the group brush's Ctrl+release needs only the system). The group centre is the system
// position plus the current group's offset; changes reach the group every frame.

// Creates (Ctrl+release), picks (release), deletes (right click), moves (Shift), sizes (Alt) the
// groups and, with Up or Down held, changes the current group's particle count by 100 a second
// within 1 to 2000.
class GroupBrush : public editor::EditorBrush {
 public:
  static constexpr float kCountPerSecond = 100.0f;
  static constexpr float kMinCount = 1.0f;
  static constexpr float kMaxCount = 2000.0f;
  static constexpr int kNewGroupCapacity = 100;
  static constexpr const char* kNewGroupImage = "effects/default_part.png";

  explicit GroupBrush(editor::EditorMain* editor);

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void Update(float dt) override;
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;

  float GetCount() const { return count_; }

 private:
  // The first group whose rectangle holds the pointer (edges included); -1 for none.
  int GroupAtPointer() const;

  float count_ = 100.0f;
};

// The current group's texture from the sprite panel; the brush stays after the panel closes.
class SpriteSelectBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kPanelTitle = "Sprites";
  static constexpr const char* kSpriteScript = "effects/sprites.lua";

  explicit SpriteSelectBrush(editor::EditorMain* editor) : EditorBrush(editor) {}
  // The brush with the editor's sprite panel opened for it and filled from the sprite script.
  static std::unique_ptr<editor::EditorBrush> Create(editor::EditorMain* editor);

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  // An empty name is ignored.
  void SetSelection(const std::string& name) override;
};

// Values from the distance and direction of nodes placed with the mouse to the group centre: the
// node at the index follows the pointer (those after it sit on the centre), a release fixes it
// and moves on, finishing at the count; a right click steps back.
class Force2Brush : public editor::EditorBrush {
 public:
  Force2Brush(editor::EditorMain* editor, int nodeCount);

  // A red arrow from the centre to every node placed so far, labelled at its middle.
  void Render(const Vec2& origin, float scale) override;
  void Update(float /*dt*/) override { Track(); }
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;
  virtual void Track();
  virtual std::string GetNodeLabel(int index) const = 0;
  virtual void ApplyNodes() = 0;

  int GetNodeIndex() const { return nodeIndex_; }
  const Vec2& GetNode(int index) const { return nodes_[static_cast<size_t>(index)]; }

 protected:
  const int nodeCount_;
  int nodeIndex_ = 0;
  std::vector<Vec2> nodes_;
};

// Lifespan (|node 0 − centre| × 50, |node 1 − centre| × 50).
class LifespanBrush : public Force2Brush {
 public:
  explicit LifespanBrush(editor::EditorMain* editor) : Force2Brush(editor, 2) {}
  std::string GetNodeLabel(int index) const override;
  void ApplyNodes() override;
};

// The speed range 3 × the per-axis minimum and maximum of the two nodes from the centre, so that
// the nodes' order does not matter; least speed 0.
class InitialForceBrush : public Force2Brush {
 public:
  explicit InitialForceBrush(editor::EditorMain* editor) : Force2Brush(editor, 2) {}
  std::string GetNodeLabel(int /*index*/) const override { return std::string(); }
  void ApplyNodes() override;
};

// The group's first linear force becomes 3 × (pointer − centre); a group without one gets one,
// which takes the value from the next frame on.
class GravityBrush : public Force2Brush {
 public:
  explicit GravityBrush(editor::EditorMain* editor);
  std::string GetNodeLabel(int /*index*/) const override { return "gravity"; }
  void ApplyNodes() override;
};

// Stretch speed 0.7 × |pointer − centre|; a right click sets 0 and ends the brush.
class StretchPartBrush : public Force2Brush {
 public:
  explicit StretchPartBrush(editor::EditorMain* editor);
  bool OnRightClick(const Vec2& position) override;
  std::string GetNodeLabel(int /*index*/) const override { return "Stretch force"; }
  void ApplyNodes() override;
};

// Sizes from boxes drawn around fixed screen points: the box at the index follows the pointer
// (those after it are empty), a release fixes it and moves on, finishing at the count; a right
// click steps back.
class Box2Brush : public editor::EditorBrush {
 public:
  Box2Brush(editor::EditorMain* editor, int boxCount);

  void Render(const Vec2& origin, float scale) override;
  void Update(float /*dt*/) override { Track(); }
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;
  virtual void Track();
  virtual Vec2 GetBoxCenter(int index) const = 0;
  virtual std::string GetBoxLabel(int index) const = 0;
  virtual void ApplyBoxes() = 0;

  int GetBoxIndex() const { return boxIndex_; }
  const Vec2& GetBoxSize(int index) const { return sizes_[static_cast<size_t>(index)]; }

 protected:
  const int boxCount_;
  int boxIndex_ = 0;
  std::vector<Vec2> sizes_;
};

// The four size ranges from boxes at (0.25, 0.25), (0.25, 0.75), (0.75, 0.25) and (0.75, 0.75).
class ParticleSizeBrush : public Box2Brush {
 public:
  explicit ParticleSizeBrush(editor::EditorMain* editor) : Box2Brush(editor, 4) {}
  Vec2 GetBoxCenter(int index) const override;
  std::string GetBoxLabel(int index) const override;
  void ApplyBoxes() override;
};

// The current group's colour ramp on the colour wheel: every change replaces the last colour
// (white is appended to an empty ramp), a swatch click appends a copy, a right click removes the
// last one. The ramp shows as a strip above the wheel.
class ColorRampBrush : public editor::ColorPickerBrush {
 public:
  static constexpr const char* kStripImage = "framework/color_current.png";

  explicit ColorRampBrush(editor::EditorMain* editor);

  void Render(const Vec2& origin, float scale) override;
  bool OnRightClick(const Vec2& position) override;
  // The current group's ramp becomes this brush's, its table rebuilt after every colour.
  void ApplyRamp();

  const std::vector<Vec4>& GetRamp() const { return ramp_; }
  // Where the strip's top-left corner lies and how large it is.
  Vec2 GetStripPosition() const;
  static Vec2 GetStripSize();

 protected:
  void OnColorChosen(float red, float green, float blue, float alpha) override;
  void OnColorChanged(float red, float green, float blue, float alpha) override;

 private:
  // The cells of the strip, one quad per colour (one white quad without colours), in one draw.
  void RenderStrip() const;

  std::vector<Vec4> ramp_;
  ui::UISprite strip_;
};

}  // namespace part2d
