#pragma once

#include <memory>
#include <string>

#include "editor/editor_main.h"
#include "hom/hom_dev_tools.h"

namespace editor {

// An editor opened over the game state: the state's frame, keys and pointer go to the editor,
// which draws at the screen's origin and scale. The host opens the editor it adopts (its held
// keys act at once) and closes it before it goes.
class DevEditorHost : public hom::HOMDevEditor {
 public:
  explicit DevEditorHost(std::unique_ptr<EditorMain> editor) : editor_(std::move(editor)) {
    editor_->Open();
    editor_->ResetRepeatTimer();
  }
  ~DevEditorHost() override { editor_->OnClose(); }

  void Update(float dt) override { editor_->Update(dt); }
  void OnKeyDown(int key) override { editor_->OnKeyDown(key); }
  void OnKeyHeld(int key) override { editor_->OnKeyRepeat(key); }
  void OnButtonDown(int button, const Vec2& point) override { editor_->OnMouseClick(button, point); }
  void OnButtonHeld(int button, const Vec2& point) override { editor_->OnMouseDown(button, point); }
  void OnButtonUp(int button, const Vec2& point) override { editor_->OnMouseUp(button, point); }
  void OnMove(const Vec2& from, const Vec2& to) override { editor_->OnMouseMove(from, to); }
  void OnWheel(int step) override { editor_->OnMouseWheel(step, editor_->GetMousePosition()); }
  void Render() override { editor_->Render(Vec2(), 1.0f); }

  EditorMain& GetEditor() const { return *editor_; }

 private:
  std::unique_ptr<EditorMain> editor_;
};

// The editor library's developer tools: the layout editor on a layout, the particle-grid editor
// on the game state's grids, the cheat scene of the find-list games with its look into a slave
// game's room, the run of every room, and the data tests (the room test, the asset check and the
// keyword check).
class EditorDevTools : public hom::HOMDevTools {
 public:
  std::unique_ptr<hom::HOMDevEditor> OpenLayoutEditor(hom::HOMLayout& layout) override;
  std::unique_ptr<hom::HOMDevEditor> OpenGridEditor(HOMGameState& state) override;
  int RunRoomDataTest(hom::HOMRoomTestHook& hook) override;
  int RunAssetCheck() override;
  int RunKeywordsCheck() override;
  int RunDataTests(const std::string& findingsFile) override;
  void BeginCheatHO(hom::HOMMinigameHO& game) override;
  void RequestCheatHOStop() override;
  bool IsCheatHOStartKey(int key) override;
  bool IsCheatHOStopKey(int key) override;
  bool SlaveRoomHoldsNeededItem(const std::string& minigame, const hom::HOMMinigameHO& game) override;
  std::unique_ptr<AppTask> CreateRunAllRoomsTest() override;
};

// Installs the editors at start-up: the developer tools, the drop effect's brush creator, the
// background scenes' editor host, the rooms' particle editor, the "P2DVFX", "SnowVFX" and
// "video" entry editors, the console's "edit" command and the mini-game editors' makers. The run
// resets of hom (the system options' shutdown), vfx, cutscene, minigames and editor take them
// out again.
void InstallEditorTools();

}  // namespace editor
