#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "editor/cutscene/particle_timeline_panel.h"
#include "editor/sub_editor.h"

namespace cutscene {

class ParticleCutscene;
class ParticleGroup;
class VFXEntry;
class VFXEntryEditor;

// The editor of a particle cutscene (not owned): N adds a group, a left click on a group selects
// it and a right click offers to delete it, the brushes edit the selected group, and the timeline
// panel shows one row per group and moves the cutscene's frame. Without a brush the panel takes
// the pointer over its widget and the row and window keys. Main thread only.
class ParticleCutsceneEditor : public editor::SubEditor {
 public:
  static constexpr const char* kHelp =
      "PARTICLE CUTSCENE EDITOR\n\t\t\t\t\t\nN : New Group\n1 : Edit source emitter\n2 : Edit initial velocity\n3 : "
      "Edit gravity\n4 : Auto position tool\n5 : Color key\nF : Filter timelines visibility \n";
  static constexpr const char* kGroupNameFormat = "GROUP_%i";
  static constexpr const char* kDeleteQuestion = "Delete Particle Group?";
  static constexpr int kKeyTextureReport = 'M';
  static constexpr int kKeyNewGroup = 'N';
  static constexpr int kKeyEmitter = '1';
  static constexpr int kKeyVelocity = '2';
  static constexpr int kKeyGravity = '3';
  static constexpr int kKeyAutoPosition = '4';
  static constexpr int kKeyColor = '5';
  static constexpr int kKeySettings = 'F';

  explicit ParticleCutsceneEditor(ParticleCutscene* cutscene);
  ~ParticleCutsceneEditor() override;

  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void OnKeyDown(int key) override;
  void OnMouseClick(int button, const Vec2& position) override;
  void OnMouseDown(int button, const Vec2& position) override;
  void OnMouseUp(int button, const Vec2& position) override;
  // The framework's, then the timeline panel is shown.
  void ResetRepeatTimer() override;
  // The timeline panel is hidden.
  void OnClose() override;

  // Binds the panel's frame changes and gives every group of the cutscene its row, the first
  // group selected.
  void Attach(ParticleCutscene* cutscene);
  // A group with a pool of 100, the first effects texture and the next "GROUP_n" name, selected
  // and given the last row.
  ParticleGroup& NewGroup();
  // The cutscene drops its groups: no rows, no selection, no brush.
  virtual void Reset();
  // The yes/no box with the text; onYes runs when Yes is picked.
  virtual void AskYesNo(const std::string& text, std::function<void()> onYes);
  // The frame the panel moved to: the cutscene's time and the brush follow it.
  void OnFrame(int frame);

  ParticleCutscene* GetCutscene() const { return cutscene_; }
  ParticleGroup* GetSelectedGroup() const { return selected_; }
  void SetSelectedGroup(ParticleGroup* group) { selected_ = group; }
  ParticleTimelinePanel& GetTimelinePanel() { return panel_; }

  // The group-name counter starts again from 1, the default texture is looked up again and the
  // shared settings panel goes.
  static void ResetGroupCounter();

 private:
  void PickGroup(int button, const Vec2& position);
  void DeleteGroup(ParticleGroup* group);
  void WriteTextureReport() const;

  ParticleCutscene* cutscene_;
  ParticleGroup* selected_ = nullptr;
  ParticleTimelinePanel panel_;
  std::string help_;
};

// The editor of a "PartCutscene" entry; null for an entry of another kind.
std::unique_ptr<VFXEntryEditor> MakeParticleCutsceneEditor(VFXEntry& entry);

}  // namespace cutscene
