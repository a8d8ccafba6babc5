#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/window_cursor.h"
#include "core/vec.h"

namespace part2d {
class Part2DSystem;
}

namespace hom {

class CursorFXData;
struct CursorFXInfo;
class HOMCursorEffects;

// The particle systems of one cursor record in play: an idle glow at the cursor, a trail while
// it moves (another while the button is held), bursts on press and release, and bursts when the
// effect begins and ends. Each system is a copy of "effects/" + part name + ".p2d" from the
// particle cache, returned to it when the effect goes; a part without a name or whose file does
// not load stays silent. Owned by its HOMCursorEffects. Main thread only.
class HOMCursorEffect {
 public:
  enum Part { kIdle, kMove, kDrag, kMouseDown, kMouseUp, kBegin, kEnd, kPartCount };

  // The owner and the record outlive the effect.
  HOMCursorEffect(const HOMCursorEffects& owner, const CursorFXInfo& record);
  ~HOMCursorEffect();
  HOMCursorEffect(const HOMCursorEffect&) = delete;
  HOMCursorEffect& operator=(const HOMCursorEffect&) = delete;

  // While active the idle glow (or, with the button held, the drag trail) emits at the owner's
  // position unless a trail already emitted this frame; then every system advances.
  void Update(float dt, bool active);
  // Every system at its own positions, scale 1.
  void Render();
  // No system has a live particle.
  bool IsFinished() const;
  void PlayBegin();
  void OnMouseDown(const Vec2& position);
  void OnMouseUp(const Vec2& position);
  // The drag trail while the button is held and there is one, else the move trail, emits at the
  // new position.
  void OnMove(float dt, const Vec2& from, const Vec2& to, bool down);
  void PlayEnd();

  const CursorFXInfo& GetRecord() const { return record_; }
  // Null for a silent part.
  part2d::Part2DSystem* GetSystem(Part part) const { return systems_[part].get(); }

 private:
  // With a count above 0, one particle per group count times; else each group's own burst.
  // False when the part is silent.
  bool Burst(Part part, int count, const Vec2& position);
  void Emit(Part part, float dt, const Vec2& position);

  const HOMCursorEffects& owner_;
  const CursorFXInfo& record_;
  std::array<std::unique_ptr<part2d::Part2DSystem>, kPartCount> systems_;
  bool emitted_ = false;
  bool down_ = false;
};

// The particle effects that follow the cursor, from the table "CursorFX" of
// "infos/cursorfx.lua": one record per cursor name. The system options' third start-up phase
// makes it when the table has records and hands it to the window cursor, which owns it, names
// the cursor shown and passes the cursor position every frame before Update. A cursor of
// another record ends the current effect with its end burst (it retires and is deleted once its
// particles died) and begins the new record's; a cursor of the same record, or of none, keeps
// the current effect. Main thread only.
class HOMCursorEffects : public WindowCursorEffect {
 public:
  // Over the process's cursor-effect table.
  HOMCursorEffects();
  // Over that table, which must outlive the effects.
  explicit HOMCursorEffects(const CursorFXData& table);
  ~HOMCursorEffects() override;
  HOMCursorEffects(const HOMCursorEffects&) = delete;
  HOMCursorEffects& operator=(const HOMCursorEffects&) = delete;

  // The last position becomes the mouse position, the button up.
  void Start() override;
  // Presses, releases and moves since the last update go to the current effect, which then
  // advances; retiring effects advance and go once finished.
  void Update(float dt, bool visible) override;
  // When visible: the retiring effects, then the current one.
  void DrawUnder(bool visible) override;
  void DrawOver(bool /*visible*/) override {}
  // Deletes the current and the retiring effects.
  void Stop() override;
  // The effect of the cursor's name; null changes nothing.
  void SetCursor(const WindowCursor::CursorData* cursor) override;
  void SetPosition(const Vec2& position) override { position_ = position; }

  // Switches to the record of that name (see the class comment).
  void SetEffect(const std::string& name);
  const std::string& GetEffectName() const { return name_; }
  const Vec2& GetPosition() const { return position_; }
  HOMCursorEffect* GetCurrent() const { return current_.get(); }
  size_t GetRetiringCount() const { return retiring_.size(); }

 private:
  const CursorFXData& Table();
  void UpdateCurrent(float dt, bool down);
  void UpdateRetiring(float dt);

  const CursorFXData* table_ = nullptr;
  std::string name_;
  Vec2 position_;
  Vec2 lastPosition_;
  bool lastDown_ = false;
  std::unique_ptr<HOMCursorEffect> current_;
  std::vector<std::unique_ptr<HOMCursorEffect>> retiring_;
};

}  // namespace hom
