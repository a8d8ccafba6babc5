#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "cutscene/vfx_entry.h"

namespace cutscene {

// The cutscene entry kind "PartCutscene": layered particle groups, each an emitter whose
// properties follow keyframed tracks, read from the global "ParticleCutscene" of its file. Its
// own time moves only by SetTime, Rewind, Clear and ToggleEditor; Tick advances the groups'
// frames while playing (or when forced) and moves the particles always. Main thread only.
class ParticleCutscene : public VFXEntry {
 public:
  static constexpr const char* kTypeKey = "PartCutscene";
  // Just under 30, so that a time on a frame boundary stays in the frame before it.
  static constexpr float kFramesPerSecond = 29.999998f;
  static constexpr int kKeySpace = 32;
  static constexpr int kKeyLooping = 76;
  static constexpr int kKeyRestart = 82;

  ParticleCutscene();
  ~ParticleCutscene() override;

  // Deletes the groups; time 0, looping and paused set.
  bool Clear() override;
  void Tick(float dt, bool force) override;
  void Render(const Vec2& origin, float scale) override;
  // Each group's debug drawing, its source's shape included.
  void RenderDebug(const Vec2& origin, float scale) override;
  bool WriteData(WriteLua& writer) override;
  // False, reading nothing, when the file has no "ParticleCutscene" table.
  bool ReadData(luaplus::LuaState* state) override;
  void OnMouseDown(const Vec2& point, int value) override;
  void OnMouseClick(const Vec2& point, int value) override;
  void OnMouseUp(const Vec2& point, int value) override;
  void OnMouseMove(const Vec2& point, int value) override;
  void OnMouseWheel(const Vec2& point, int value) override;
  // To an open editor; otherwise space toggles paused, L looping and R goes back to time 0.
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyRepeat(const input::KeyState& key) override;
  // Every group jumps to the frame of that time.
  void SetTime(float seconds) override;
  // Closing the editor goes back to time 0.
  void ToggleEditor() override;
  void Restart() override {}
  void Stop() override {}
  void Reset() override;
  void ReleaseResources() override {}
  // Time 0; the groups keep their frames.
  void Rewind() override { time_ = 0.0f; }
  std::string GetTypeKey() const override { return kTypeKey; }
  // The union of the groups' source areas; the anchor alone without a group that has a source.
  void GetBounds(Vec2* min, Vec2* max) const override;

  // Every group's properties at the frame, without moving its frame counter.
  virtual void ApplyFrame(int frame);

  // A new group with the defaults, appended to the list and owned by the entry.
  ParticleGroup& AddGroup();
  // The first group whose source the point hits; null when none does.
  ParticleGroup* GroupAt(const Vec2& point) const;
  // Deletes the group when it is one of this entry's; false, changing nothing, otherwise.
  bool RemoveGroup(const ParticleGroup* group);

  // The screen point, in fractions, that every group position is relative to.
  Vec2 GetAnchor() const { return anchor_; }
  const std::vector<std::unique_ptr<ParticleGroup>>& GetGroups() const { return groups_; }

 private:
  void RefreshEditorPanel();

  Vec2 anchor_{0.5f, 0.5f};
  std::vector<std::unique_ptr<ParticleGroup>> groups_;
};

}  // namespace cutscene
