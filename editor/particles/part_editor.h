#pragma once

#include <memory>
#include <string>

#include "core/game_base.h"
#include "core/vec.h"
#include "editor/editor_main.h"

namespace part2d {

class Part2DEmitter;
class Part2DGroup;
class Part2DSystem;

// The particle editor's edited object: the framework's saves, loads and snapshots go to the
// particle editor that exists (PartEditor::GetCurrent). Each answers what it did.
class PartScene : public editor::GameBase {
 public:
  // Writes the system as a ".p2d" file; false without an editor or a group, or when the file
  // could not be written.
  bool Save(const std::string& path) override;
  // PartEditor::LoadSystem: true when the file's system replaced the edited one.
  bool Load(const std::string& path) override;
  // A system is only ever replaced by a load: nothing to clear.
  bool Clear() override { return false; }
};

// The particle-system editor: the system is emitted at the centre of the screen every frame while
// the brushes (keys 0 to 7) change the current group. TAB steps the emitter's kind; A, R and S
// toggle the current group's additive blending, square particles and constant size; F forces
// every group's offset to (0, 0). The status of the current group is printed with the help.
// On a host's system (a cutscene entry's) the host keeps owning it, and a load copies the file's
// groups into it, so that the host goes on drawing what is edited; otherwise the editor owns its
// system. Saves, loads and snapshots are ".p2d" files named "p2d". Main thread only.
class PartEditor : public editor::EditorMain {
 public:
  static constexpr float kEmitInterval = 0.01f;
  static constexpr int kKeyTab = 9;
  static constexpr int kKeyAdditive = 'A';
  static constexpr int kKeyLockRect = 'R';
  static constexpr int kKeyLockSize = 'S';
  static constexpr int kKeyCentreGroups = 'F';
  static const Vec2 kSystemPosition;

  // The host's system (not owned), or null for a new empty system of the editor's own.
  explicit PartEditor(Part2DSystem* hostSystem);
  ~PartEditor() override;

  // The particle editor made last that still exists; null when none does.
  static PartEditor* GetCurrent();

  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void OnKeyDown(int key) override;

  // The file's system, when it has a group, replaces the edited one (or fills the host's) with a
  // new emitter; the current group is forgotten. True when it did.
  bool LoadSystem(const std::string& path);
  // The group's birth box grown by 20 pixels on every side, around the system position plus the
  // group's offset; false without such a group.
  bool GetGroupRect(int index, Vec2* min, Vec2* max) const;
  // The status of the current group as printed; empty without one.
  std::string FormatStatus() const;

  Part2DSystem* GetSystem() const { return system_; }
  bool OwnsSystem() const { return ownedSystem_ != nullptr; }
  Part2DEmitter* GetEmitter() const { return emitter_.get(); }
  Part2DGroup* GetCurrentGroup() const { return currentGroup_; }
  void SetCurrentGroup(Part2DGroup* group) { currentGroup_ = group; }
  bool IsCentringGroups() const { return centreGroups_; }

 private:
  void MakeEmitter();
  void RegisterBrushes();

  PartScene scene_;
  std::unique_ptr<Part2DSystem> ownedSystem_;
  Part2DSystem* system_;
  std::unique_ptr<Part2DEmitter> emitter_;
  Part2DGroup* currentGroup_ = nullptr;
  bool centreGroups_ = false;
};

}  // namespace part2d
