#pragma once

#include <string>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "ui/ui_sprite.h"

namespace vfx {

class VFXGridSet;
class VFXPartGrid;

// The developer's editor of a particle-grid set over a background picture: it keeps a current
// grid, offers the line brush ("NewGrid", key 1) and the sprite brush ("SetSprite", key 2), and
// runs the set continuously at a chosen rate on demand. Keys do nothing while the set has no
// grid. The set is not owned and must outlive the editor. Main thread only.
class VFXPartGridEditor : public editor::EditorMain {
 public:
  static constexpr float kMinRate = -1.0f;
  static constexpr float kMaxRate = 300.0f;

  // The current grid is the set's first, or a new one added to an empty set.
  explicit VFXPartGridEditor(VFXGridSet* set);
  ~VFXPartGridEditor() override;

  // The current grid alone selected; in continuous mode the rate is shown and becomes the set's
  // spawn count, else the count is −1.
  void Update(float dt) override;
  // The background, the brush and help, then the set's debug view while debug drawing is on.
  void Render(const Vec2& origin, float scale) override;
  void OnKeyDown(int key) override;
  // Up and Down change the rate by 10 a second in continuous mode.
  void OnKeyRepeat(int key) override;
  // The current grid becomes the set's first.
  void ClearSelection() override;
  void RenderContent(const Vec2& origin, float scale) override;

  VFXGridSet* GetGridSet() const { return set_; }
  VFXPartGrid* GetCurrentGrid() const { return current_; }
  int GetCurrentIndex() const { return index_; }
  bool IsContinuous() const { return continuous_; }
  float GetRate() const { return rate_; }
  const ui::UISprite& GetBackground() const { return background_; }

 private:
  // Makes the grid at the index current and drops the brush.
  void MakeCurrent(int index);
  void DeleteCurrentGrid();
  // Every grid takes the current grid's system and timings, then restarts.
  void SyncAllToCurrent();
  void ChooseParticleSystem();
  void ChooseBackground();

  VFXGridSet* set_;
  VFXPartGrid* current_ = nullptr;
  int index_ = 0;
  ui::UISprite background_;
  bool continuous_ = false;
  float rate_ = 100.0f;
};

// Draws the current grid's path: a click places a point, each further click a line (joined to
// the path in continuous mode, a separate line every two clicks in discrete mode); Shift and the
// left button drag points; the right button deletes the lines under the cursor; Ctrl switches
// the mode; the arrows held change the pass duration and the delay.
class VFXPartGridBrush : public editor::EditorBrush {
 public:
  static constexpr float kMinDuration = 0.5f;
  static constexpr float kMaxDuration = 20.0f;
  static constexpr float kMaxDelay = 20.0f;

  explicit VFXPartGridBrush(VFXPartGridEditor* editor);

  void Render(const Vec2& origin, float scale) override;
  void Apply() override;
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;
  void OnMouseMove(const Vec2& delta) override;
  // Up (−1) lengthens the pass, Down (+1) shortens it, by 10 s a second.
  void MoveY(int step) override;
  // Left (−1) shortens the delay, Right (+1) lengthens it, by 10 s a second.
  void MoveX(int step) override;
  void OnCtrlKey() override;

  bool IsContinuous() const { return continuous_; }
  bool IsStartingNewLine() const { return startNew_; }
  const Vec2& GetLastPoint() const { return lastPoint_; }
  bool IsMoving() const { return moving_; }

 private:
  VFXPartGridEditor* grids_;
  bool continuous_ = true;
  bool startNew_ = true;
  Vec2 lastPoint_;
  bool moving_ = false;
};

// Gives the current grid a sprite chosen from the side panel "Sprites" of the loaded sprite sets;
// the right button clears it. Either finishes the brush.
class VFXPartGridSpriteBrush : public editor::EditorBrush {
 public:
  explicit VFXPartGridSpriteBrush(VFXPartGridEditor* editor);

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  bool OnRightClick(const Vec2& position) override;
  void SetSelection(const std::string& name) override;

 private:
  VFXPartGridEditor* grids_;
};

}  // namespace vfx
