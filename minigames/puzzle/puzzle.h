#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/game_base.h"
#include "core/safe_list.h"
#include "core/spline2d.h"
#include "core/vec.h"
#include "hom/items/kinds/hom_item_puzzle.h"

class PuzObjBase;
class PuzzleSystem;
class WriteLua;
namespace luaplus {
class LuaObject;
}

// Puzzle places, sizes and pivots are screen fractions. Ten thousand screens either way is more
// than any puzzle wants and keeps the items made over them within their whole pixels.
constexpr float kMaxPuzzleCoordinate = 1.0e4f;
// The key's pair held within kMaxPuzzleCoordinate either way, one line naming place for a pair
// outside; a part that is no number takes fallback's.
Vec2 ReadPuzzlePlace(const luaplus::LuaObject& table, const char* key, const Vec2& fallback,
                     const num::DataPlace& place);

// The object editor a puzzle system holds while it is open. The editor library builds it and
// installs its maker in minigames::MinigameEditors; the system only updates and draws it. Every
// editor tells its system when it goes (PuzzleSystem::CloseEditor), also when it is asked to
// close.
class PuzzleSystemEditor {
 public:
  virtual ~PuzzleSystemEditor() = default;
  virtual void Update(float dt) = 0;
  // Drawn after the objects, with the view of the system's last Render.
  virtual void Render() = 0;
};

// A target area of a puzzle: a union of rectangles in puzzle space, known to objects by its ID.
// A volume that loses its last rectangle is removed: the objects unlink it at once and the
// system deletes it at its next update.
class PuzzleVolume {
 public:
  struct Rect {
    Vec2 min;
    Vec2 max;
  };

  explicit PuzzleVolume(PuzzleSystem* system) : system_(system) {}

  // An element {"ID", "Volumes" = {{"Min", "Max"}, …}}; a rectangle counts only when its Min.y
  // lies below its Max.y. Ends with UpdateBounds.
  void Read(const luaplus::LuaObject& table, const num::DataPlace& place);
  void Write(WriteLua& writer) const;
  // Each rectangle in dark grey with the ID at its centre.
  void RenderDebug(const Vec2& origin, float scale) const;

  Vec2 GetCenter() const { return boundsMin_ + (boundsMax_ - boundsMin_) * 0.5f; }
  // The first rectangle holding the point, edges included; null when none does.
  const Rect* FindRect(const Vec2& point) const;
  bool Contains(const Vec2& point) const { return FindRect(point) != nullptr; }
  // Every corner of the object's turned box lies in some rectangle (not necessarily one).
  bool ContainsObject(const PuzObjBase& object) const;
  // The rectangle spanned by the two corners, in any order.
  void AddRect(const Vec2& a, const Vec2& b);
  // Nothing for a rectangle not of this volume.
  void RemoveRect(const Rect* rect);
  void Translate(const Vec2& offset);
  // Grows every rectangle by amount / 2 to each side (shrinks for a negative amount).
  void Resize(const Vec2& amount);
  void UpdateBounds();
  // Takes the smallest non-negative ID no volume of the system has.
  void AssignID();
  void AddOccupant(PuzObjBase* object);
  void RemoveOccupant(PuzObjBase* object);

  bool IsRemoved() const { return removed_; }
  int GetID() const { return id_; }
  void SetID(int id) { id_ = id; }
  const std::vector<Rect>& GetRects() const { return rects_; }
  Vec2 GetBoundsMin() const { return boundsMin_; }
  Vec2 GetBoundsMax() const { return boundsMax_; }
  // The swap pieces sitting in it (not owned).
  const std::vector<PuzObjBase*>& GetOccupants() const { return occupants_; }

 private:
  PuzzleSystem* system_;
  bool removed_ = false;
  Vec2 boundsMin_;
  Vec2 boundsMax_;
  std::vector<Rect> rects_;
  int id_ = -1;
  std::vector<PuzObjBase*> occupants_;
};

// A curve of a puzzle that sliders run along, known to them by its ID.
class PuzzlePath {
 public:
  explicit PuzzlePath(PuzzleSystem* system);

  // An element {"ID", "Spline" = {{"Pos"}, …}}; a spline of fewer than two nodes is not taken.
  void Read(const luaplus::LuaObject& table, const num::DataPlace& place);
  void Write(WriteLua& writer) const;
  // The curve in yellow.
  void RenderDebug(const Vec2& origin, float scale) const;

  // The spline's nodes and closed setting in place of the curve's.
  void SetNodes(const math::Spline2D& spline);
  // Within 15 screen pixels of the curve.
  bool IsNear(const Vec2& point);
  // Removing tells every object of the system to let go of the path.
  void SetRemoved(bool removed);
  // Takes the smallest non-negative ID no path of the system has.
  void AssignID();

  bool IsRemoved() const { return removed_; }
  int GetID() const { return id_; }
  void SetID(int id) { id_ = id; }
  math::SplineCache2D& GetCurve() { return curve_; }
  const math::SplineCache2D& GetCurve() const { return curve_; }

 private:
  PuzzleSystem* system_;
  int id_ = -1;
  bool removed_ = false;
  math::SplineCache2D curve_;
};

// A physics puzzle: movable objects over a room, target volumes and paths, loaded from and saved
// to "puzzle/" + name + ".lua". Positions are in puzzle space: a point p is on screen at
// (p − origin) × scale with the view of the last Render. The last object is the top one, drawn
// last and hit first. Owned and driven by a puzzle item (or the puzzle mini-game's editor); the
// objects read the mouse themselves each update. Main thread only.
class PuzzleSystem : public hom::HOMPuzzleSystem, public editor::GameBase {
 public:
  static constexpr const char* kTypeName = "puzzle";
  // The key code that opens the object editor over a puzzle (F4).
  static constexpr int kEditorKey = 115;
  // Who keeps an object editor once it is open.
  enum class EditorHolder { kSystem, kCaller };

  PuzzleSystem();
  ~PuzzleSystem() override;
  // The puzzle items' maker of their systems.
  static std::unique_ptr<hom::HOMPuzzleSystem> Make() { return std::make_unique<PuzzleSystem>(); }

  // "Volumes", "Paths" and "Objects", in that order; false when the file cannot be written.
  bool Save(const std::string& path) override;
  // Adds the file's volumes, paths and objects to those held; false, adding nothing, when the
  // file does not run.
  bool Load(const std::string& path) override;
  // Deletes the volumes, the objects, then the paths.
  bool Clear() override;
  std::string GetTypeName() const override { return kTypeName; }
  // Clear, then the last loaded file again.
  void Reset() override;

  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;
  void OnMouseDown(const input::ButtonState& button, const Vec2& point) override;
  void OnMouseUp(const input::ButtonState& button, const Vec2& point) override;
  void OnMouseMove(const Vec2& /*from*/, const Vec2& /*to*/) override {}
  void OnKeyDown(int key);

  PuzObjBase* GetHeldObject() const override { return selected_; }
  PuzObjBase* FindObjectAt(const Vec2& point, SearchOrder order) const override;
  // Every object is correct; an empty puzzle is solved.
  bool IsSolved() const override;
  // Solves the first incorrect object; false when it cannot be solved or none is incorrect.
  bool SolveNext();
  // Solves the incorrect objects in order until one cannot be solved; true when all were.
  bool SolveAll();

  // Opens an object editor through the editor slot and drops the selection. Held by the system,
  // it is deleted once it closes and null is answered; otherwise it is handed over. Null and
  // nothing changed without an editor maker.
  std::unique_ptr<PuzzleSystemEditor> OpenEditor(EditorHolder holder);
  // Forgets the open editor; one the system holds is deleted at the end of the next update.
  void CloseEditor();
  PuzzleSystemEditor* GetEditor() const { return editor_; }

  num::SafeList<PuzObjBase>& GetObjects() { return objects_; }
  const num::SafeList<PuzObjBase>& GetObjects() const { return objects_; }
  num::SafeList<PuzzleVolume>& GetVolumes() { return volumes_; }
  const num::SafeList<PuzzleVolume>& GetVolumes() const { return volumes_; }
  num::SafeList<PuzzlePath>& GetPaths() { return paths_; }
  const num::SafeList<PuzzlePath>& GetPaths() const { return paths_; }
  // The last volume or path with the ID; null when none has it.
  PuzzleVolume* FindVolume(int id) const;
  PuzzlePath* FindPath(int id) const;
  PuzObjBase* GetSelected() const { return selected_; }
  void SetSelected(PuzObjBase* object) { selected_ = object; }
  const Vec2& GetOrigin() const { return origin_; }
  float GetScale() const { return scale_; }
  // The screen point in puzzle space, with the view of the last Render.
  Vec2 ToPuzzle(const Vec2& screen) const { return origin_ + screen / scale_; }

 private:
  void ReadVolumes(const luaplus::LuaObject& list, const std::string& file);
  void ReadPaths(const luaplus::LuaObject& list, const std::string& file);
  void ReadObjects(const luaplus::LuaObject& list, const std::string& file);
  void DeleteRemoved();
  void RaiseSelected();
  bool IsNearScreen(const PuzObjBase& object) const;

  num::SafeList<PuzObjBase> objects_;
  num::SafeList<PuzzleVolume> volumes_;
  num::SafeList<PuzzlePath> paths_;
  PuzObjBase* selected_ = nullptr;
  Vec2 origin_;
  float scale_ = 1.0f;
  PuzzleSystemEditor* editor_ = nullptr;
  // The editor the system holds while open, and one that closed, deleted after its update.
  std::unique_ptr<PuzzleSystemEditor> heldEditor_;
  std::unique_ptr<PuzzleSystemEditor> closedEditor_;
  std::string loadedPath_;
};
