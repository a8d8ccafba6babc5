#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/math_angle.h"
#include "core/meta_factory.h"
#include "core/vec.h"

class PuzzlePath;
class PuzzleSystem;
class PuzzleVis;
class PuzzleVolume;
class WriteLua;
namespace luaplus {
class LuaObject;
}

// The common base of a puzzle's movable pieces: place, size, turn, visual and links to target
// volumes, the keys every piece has in the puzzle file, the hit test, the debug drawing and the
// default answers of the kinds' operations. Its box is the size centred on the position; its
// turned box has the same corners turned by the angle. Owned by its system.
class PuzObjBase {
 public:
  // The animation states of the visual; states 0 and 1 share the file key "idle".
  static constexpr int kStateCount = 6;
  static constexpr int kStartState = 2;
  // The pivot an object starts with (the editor's "centre pivot").
  static constexpr float kDefaultPivotX = 0.5f;
  static constexpr float kDefaultPivotY = 0.2f;
  struct VolumeLink {
    PuzzleVolume* volume;  // not owned
    bool correct;
  };

  explicit PuzObjBase(PuzzleSystem* system);
  virtual ~PuzObjBase();
  PuzObjBase(const PuzObjBase&) = delete;
  PuzObjBase& operator=(const PuzObjBase&) = delete;

  // The visual's drawing.
  virtual void Render(const Vec2& origin, float scale);
  // The turned box in white, a yellow stroke up from its centre, then the visual's.
  virtual void RenderDebug(const Vec2& origin, float scale);
  // A line from each linked volume's centre: green when correct, red otherwise.
  virtual void RenderLinks(const Vec2& origin, float scale);
  // The visual, then the turn.
  virtual void Update(float dt);
  // One anonymous table of the common keys, the kind's, then the links.
  virtual void Write(WriteLua& writer) const;
  // Places and turns past their bounds are clamped, one line each naming place.
  virtual void Read(const luaplus::LuaObject& table, const num::DataPlace& place);
  virtual void SetState(int state);
  virtual bool IsRemoved() const { return removed_; }
  virtual void SetAnimName(int state, const std::string& name);
  // Replaces the visual by a new one of the kind (none for an unknown kind), in the current state.
  virtual void SetVisual(const std::string& kind);
  virtual bool IsCorrect() const { return false; }
  // Puts the object in a correct place; false when it cannot.
  virtual bool Solve() { return false; }
  virtual bool AcceptsVolumes() const { return true; }
  // Links the volume (once: a second link replaces the first); nothing for null.
  virtual void AddVolume(PuzzleVolume* volume, bool correct);
  virtual void RemoveVolume(PuzzleVolume* volume);
  // To the volume's centre; nothing for null.
  virtual void MoveToVolume(PuzzleVolume* volume);
  virtual bool UsesPath() const { return false; }
  virtual void AttachToPath(PuzzlePath* /*path*/, const Vec2& /*point*/) {}
  virtual void OnPathRemoved(PuzzlePath* /*path*/) {}
  virtual bool HasTargetRotation() const { return false; }
  // The visual to state 1 (the object is on top) and back to 0.
  virtual void Raise();
  virtual void Lower();
  virtual void OnStateChanged(int /*oldState*/, int /*newState*/) {}
  // The kind's own keys.
  virtual void WriteExtra(WriteLua& /*writer*/) const {}
  virtual void ReadExtra(const luaplus::LuaObject& /*table*/) {}

  void SetPosition(const Vec2& position);
  // The visuals set it from their image.
  void SetSize(const Vec2& size) { size_ = size; }
  // Inside the unturned box (edges included), then the visual's test; without a visual the box
  // alone answers.
  bool HitTest(const Vec2& point);
  // The linked volume whose centre is nearest; the first of equals; null without links.
  PuzzleVolume* GetClosestVolume() const;
  // Some correct link's volume holds the whole turned box.
  bool IsInCorrectVolume() const;
  // Takes the smallest non-negative ID no object of the system has.
  void AssignID();
  // The turned box's corners: (−x, y), (−x, −y), (x, y), (x, −y) of the half size, turned.
  void GetCorners(Vec2 corners[4]) const;

  PuzzleSystem* GetSystem() const { return system_; }
  const std::string& GetTypeName() const { return typeName_; }
  void SetTypeName(const std::string& name) { typeName_ = name; }
  const Vec2& GetPosition() const { return position_; }
  const Vec2& GetSize() const { return size_; }
  const Vec2& GetPivot() const { return pivot_; }
  void SetPivot(const Vec2& pivot) { pivot_ = pivot; }
  int GetState() const { return state_; }
  void SetRemoved(bool removed) { removed_ = removed; }
  math::AngleTracker& GetTurn() { return turn_; }
  const math::AngleTracker& GetTurn() const { return turn_; }
  // Handed to a biped visual as it draws; −1 unless the object editor sets it.
  int GetBipedExtra() const { return bipedExtra_; }
  void SetBipedExtra(int value) { bipedExtra_ = value; }
  int GetID() const { return id_; }
  void SetID(int id) { id_ = id; }
  float GetSnapDistance() const { return snapDistance_; }
  void SetSnapDistance(float distance) { snapDistance_ = distance; }
  PuzzleVis* GetVisual() const { return visual_.get(); }
  const std::vector<VolumeLink>& GetLinks() const { return links_; }

 protected:
  // The position alone, the visual left where it is (a slider's run along its path).
  void SetPositionOnly(const Vec2& position) { position_ = position; }

 private:
  void ReadLinks(const luaplus::LuaObject& list);

  PuzzleSystem* system_;
  std::string typeName_;
  Vec2 size_{0.1f, 0.1f};
  Vec2 position_{0.5f, 0.5f};
  Vec2 pivot_{kDefaultPivotX, kDefaultPivotY};
  int state_ = kStartState;
  bool removed_ = false;
  math::AngleTracker turn_;
  int bipedExtra_ = -1;
  int id_ = -1;
  float snapDistance_ = 0.0f;
  std::unique_ptr<PuzzleVis> visual_;
  std::vector<VolumeLink> links_;
};

// The object kinds by their file "Type", compared without case: one process-wide set the kinds
// register with at start-up and the run reset empties.
class PuzObjFactory : public num::MetaFactory1<PuzObjBase, PuzzleSystem*> {
 public:
  static PuzObjFactory& Instance();
  // An object of the kind for the system, named after the kind; null (logged) for an unknown one.
  std::unique_ptr<PuzObjBase> Create(const std::string& kind, PuzzleSystem* system) const;
  // Appends the registered kind names.
  void GetKindNames(std::vector<std::string>& names) const;
};
