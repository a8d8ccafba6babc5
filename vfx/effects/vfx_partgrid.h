#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_base.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "platform/luaplus/lua_object.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace part2d {
class Part2DSystem;
}

namespace vfx {

// Whether AddLine may fit a new line into the path it touches.
enum class LineJoin { kAppend, kJoin };

// A path of line segments along which a point travels once per pass (by arc length, after a
// delay); a particle system from the cache emits at that point, or at random points of the whole
// path, and a sprite may ride on it. Positions are normalised screen units. Main thread only.
class VFXPartGrid {
 public:
  struct LINE {
    Vec2 from;
    Vec2 to;
    float length = 1.0f;
    float share = 1.0f;  // length ÷ the path's total, once the lengths are computed
  };

  VFXPartGrid();
  // Gives the particle system back to its cache and releases the sprite.
  virtual ~VFXPartGrid();
  VFXPartGrid(const VFXPartGrid&) = delete;
  VFXPartGrid& operator=(const VFXPartGrid&) = delete;

  // One grid table of a grid-set file: its emitter, delay, pass time and lines (appended).
  void Read(const luaplus::LuaObject& table);
  // The grid table's keys and its "Lines"; the caller opens and closes the grid's own table.
  void Write(WriteLua& writer) const;
  // Every line's length and share of the path; the pass starts again.
  void ComputeLengths();
  // The point at the fraction t of the path: (0, 0) without lines, the last end past the end.
  Vec2 PointAt(float t) const;
  // The delay, then the pass; the emitter runs once the delay is over and emits at the moving
  // point (spawn count 0 or less) or at spawn count + 1 random points of the path.
  void Update(float dt, bool looping, int spawnCount);
  void Render(const Vec2& origin, float scale);
  // The lines, the moving point and, while selected, the point numbers and timings.
  void RenderDebug(const Vec2& origin, float scale) const;
  // Some line passes within 10 pixels of the point.
  bool HitTest(const Vec2& point) const;

  // ---- editing ----

  // A line from `from` to `to`; joined, it snaps to the path's start, end or a gap within 10
  // pixels, turned round when only that fits, else it is appended as given. The lengths are
  // left for ComputeLengths.
  void AddLine(const Vec2& from, const Vec2& to, LineJoin join);
  // Every line end within 10 pixels of the point (its start first) moves to the place.
  void MovePoint(const Vec2& point, const Vec2& place);
  // Removes every line passing within 10 pixels of the point; whether any was.
  bool DeleteLinesAt(const Vec2& point);
  // The emitter becomes a cache copy of the file (none for an empty name or one that does not
  // load).
  void SetParticleSystem(const std::string& file);
  // A non-empty name loads the sprite; an empty one releases it.
  void SetSprite(const std::string& file);
  // The other grid's emitter file and timings; its lines stay its own.
  void CopyFrom(const VFXPartGrid& other);

  const std::vector<LINE>& GetLines() const { return lines_; }
  math::Counter& GetMovement() { return movement_; }
  const math::Counter& GetMovement() const { return movement_; }
  math::Counter& GetDelay() { return delay_; }
  const math::Counter& GetDelay() const { return delay_; }
  part2d::Part2DSystem* GetParticleSystem() const { return system_.get(); }
  const std::string& GetParticleSystemFile() const { return systemFile_; }
  const std::string& GetSpriteFile() const { return spriteFile_; }
  const ui::UISprite& GetSprite() const { return sprite_; }
  bool IsSelected() const { return selected_; }
  void SetSelected(bool on) { selected_ = on; }

 private:
  // Fits the line into the path where one of its ends meets it; false when none does.
  bool OfferLine(LINE line);
  void ReleaseSystem();
  void PrintPointNumbers(const Vec2& origin, float scale) const;

  std::vector<LINE> lines_;
  math::Counter movement_{10.0f};
  math::Counter delay_{0.0f};
  std::unique_ptr<part2d::Part2DSystem> system_;
  bool selected_ = false;
  std::string systemFile_;
  std::string spriteFile_;
  ui::UISprite sprite_;
};

// Grids saved together in one Lua file ("SFXGridData" and "SFXGrid"), played and edited
// together. It owns its grids. Main thread only.
class VFXGridSet : public editor::GameBase {
 public:
  VFXGridSet();
  ~VFXGridSet() override;

  // Writes the file; grids without lines are left out. False (logged) when it cannot be written.
  bool Save(const std::string& path) override;
  // Runs the file and reads its grids; false (logged) when it does not run, leaving no grids.
  bool Load(const std::string& path) override;
  bool Clear() override;

  virtual void ClearGrids();
  virtual void Render(const Vec2& origin, float scale);
  virtual void RenderDebug(const Vec2& origin, float scale);
  virtual void Update(float dt);

  // Every pass has ended (an empty set is finished).
  bool IsFinished() const;
  // Ends every pass at once.
  void Stop();
  // Every grid waits its delay and runs its pass again.
  void Restart();

  // A new empty grid at the end; the set owns it.
  VFXPartGrid* AddGrid();
  // Takes the grid out and hands it over; null when the index is out of range.
  std::unique_ptr<VFXPartGrid> RemoveGrid(int index);
  VFXPartGrid* GetGrid(int index) const;
  int GetGridCount() const { return static_cast<int>(grids_.size()); }
  // That grid selected, every other not.
  void SelectGrid(const VFXPartGrid* grid);

  bool IsLooping() const { return looping_; }
  void SetLooping(bool on) { looping_ = on; }
  int GetSpawnCount() const { return spawnCount_; }
  void SetSpawnCount(int count) { spawnCount_ = count; }

 private:
  std::vector<std::unique_ptr<VFXPartGrid>> grids_;
  bool looping_ = true;
  int spawnCount_ = -1;
};

}  // namespace vfx
